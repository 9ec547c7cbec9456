#include "desktop/application/display_failure.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace risk {

namespace {

struct HeldMessage {
  QtMsgType type;
  // Copies: the context's texts need not outlive the call.
  QByteArray file, function, category;
  int line;
  QString text;
};

struct Watch {
  std::mutex lock;
  QtMessageHandler previous = nullptr;
  std::vector<HeldMessage> held;
  std::optional<std::string> xDisplay;  // as asked for by -display or $DISPLAY
  std::optional<std::string> waylandDisplay;
  bool triedX = false;
  bool triedWayland = false;
};

std::unique_ptr<Watch> watch;

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// A name from the environment in quotes, its control characters shown as "?", so that it
// cannot drive the terminal that shows the line.
std::string Quoted(std::string name) {
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return "\"" + name + "\"";
}

std::string XPart(const std::optional<std::string>& display) {
  if (!display) return "DISPLAY is not set";
  if (display->empty()) return "DISPLAY is empty";
  return "cannot open the X display " + Quoted(*display);
}

std::string WaylandPart(const std::optional<std::string>& display) {
  return "cannot connect to the Wayland display " + Quoted(display.value_or("wayland-0"));
}

// What was missing, on the platforms that Qt said it tried; where it said nothing of them (its
// logging turned off), on those that the environment names, as Qt would try them.
std::string NoDisplayLine(const Watch& state) {
  const bool told = state.triedX || state.triedWayland;
  const bool wayland =
      told ? state.triedWayland : state.waylandDisplay && !state.waylandDisplay->empty();
  const bool x = told ? state.triedX : true;
  std::string line = "risk: no display: ";
  if (wayland) line += WaylandPart(state.waylandDisplay);
  if (wayland && x) line += "; ";
  if (x) line += XPart(state.xDisplay);
  return line + "\n";
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::string_view category = context.category ? context.category : "";
  const std::lock_guard guard(watch->lock);
  // The X platform says that it could not connect; for Wayland only the plugin loader tells.
  if (category.starts_with("qt.qpa.xcb")) watch->triedX = true;
  if (category == "qt.qpa.plugin" && text.contains(QLatin1String("\"wayland"))) {
    watch->triedWayland = true;
  }
  if (type != QtFatalMsg) {
    watch->held.push_back(
        {type, context.file, context.function, context.category, context.line, text});
    return;
  }
  // Qt aborts after this call; leaving first spares the core dump and the misleading advice.
  const std::string line = NoDisplayLine(*watch);
  [[maybe_unused]] const auto written = write(STDERR_FILENO, line.data(), line.size());
  _exit(kNoDisplayExitCode);
}

}  // namespace

DisplayFailureWatch::DisplayFailureWatch(int argc, char** argv) {
  watch = std::make_unique<Watch>();
  watch->xDisplay = Environment("DISPLAY");
  watch->waylandDisplay = Environment("WAYLAND_DISPLAY");
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view option(argv[i]);
    if (option == "-display" || option == "--display") watch->xDisplay = argv[i + 1];
  }
  watch->previous = qInstallMessageHandler(Hold);
}

void DisplayFailureWatch::Stop() {
  if (!watch) return;
  qInstallMessageHandler(watch->previous);
  for (const HeldMessage& message : watch->held) {
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(), message.category.constData());
    watch->previous(message.type, context, message.text);
  }
  watch.reset();
}

}  // namespace risk
