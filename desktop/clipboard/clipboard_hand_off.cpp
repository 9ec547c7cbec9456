#include "desktop/clipboard/clipboard_hand_off.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QWindow>
#include <QtDebug>
#include <QtGui/qguiapplication_platform.h>

#include "desktop/clipboard/holder_payload.h"
#include "desktop/clipboard/placed_mime_data.h"
#include "desktop/clipboard/x11_display_name.h"
#include "desktop/companion/companion_path.h"

namespace risk {
namespace {

constexpr int kReadyTimeoutMs = 1000;
constexpr int kReleaseTimeoutMs = 1000;

// One clipboard of the session and the holder that keeps it.
struct Holder {
  const char* clipboard;  // for the log
  const char* program;
  // The names that the text goes under, each with the same bytes: the X targets the way Qt's
  // xcb plugin offers them; on Wayland the MIME types that readers ask for, and the X targets
  // that XWayland's bridge and older clients use. No charset conversion anywhere (Qt turns
  // STRING and TEXT into Latin-1 from UTF-8).
  std::span<const std::string_view> textNames;
};

constexpr std::string_view kX11TextNames[] = {"UTF8_STRING", "STRING", "TEXT", "text/plain"};
constexpr std::string_view kWaylandTextNames[] = {"text/plain;charset=utf-8", "text/plain",
                                                  "UTF8_STRING", "STRING", "TEXT"};
constexpr Holder kX11Holder{"X11", "risk-clipboard-holder", kX11TextNames};
constexpr Holder kWaylandHolder{"Wayland", "risk-wayland-clipboard-holder", kWaylandTextNames};

class HandOffError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw HandOffError(what + ": " + std::strerror(errno));
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&&) = delete;
  ~Fd() { Close(); }
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

std::string PayloadOf(const QMimeData& data, std::span<const std::string_view> textNames) {
  const QStringList formats = data.formats();
  // Hold the bytes that the targets point into.
  std::vector<QByteArray> names;
  std::vector<QByteArray> contents;
  names.reserve(static_cast<std::size_t>(formats.size()));
  contents.reserve(static_cast<std::size_t>(formats.size()));
  const auto view = [](const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  };
  std::vector<holder::Target> targets;
  for (const QString& format : formats) {
    // Qt's wayland plugin adds text/plain;charset=utf-8 with the same bytes: the text goes
    // under the holder's own names only.
    if (format.startsWith(QLatin1String("text/plain;"))) continue;
    const std::string_view bytes = view(contents.emplace_back(data.data(format)));
    if (format == QLatin1String("text/plain")) {
      for (const std::string_view name : textNames) targets.push_back({name, bytes});
    } else {
      targets.push_back({view(names.emplace_back(format.toLatin1())), bytes});
    }
  }
  return holder::EncodePayload(targets);
}

QString FindHolder(const Holder& holder) {
  const QString path = CompanionPath(QLatin1String(holder.program));
  return !path.isEmpty() && QFileInfo(path).isExecutable() ? path : QString();
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write the clipboard payload");
    }
    done += static_cast<std::size_t>(written);
  }
}

// Our environment, with DISPLAY naming the display Qt uses on xcb, where the X11 holder has to
// be too (it differs from $DISPLAY after -display).
std::vector<std::string> HolderEnvironment() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const std::string display =
      clipboard_internal::X11DisplayName(x11 != nullptr ? x11->display() : nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (display.empty() || std::strncmp(*entry, "DISPLAY=", 8) != 0)
      environment.emplace_back(*entry);
  }
  if (!display.empty()) environment.push_back("DISPLAY=" + display);
  return environment;
}

// Starts the holder by exec, never running code of this multi-threaded process in a forked
// copy. It starts in a session of its own with /dev/null as its standard streams and no other
// descriptor of ours than the payload, the ready pipe and the go pipe's read end (`go`, where not
// -1); it then forks once more itself, so that it is nobody's child once the program has ended.
// Returns the ready pipe's read end.
Fd Spawn(const QString& path, const std::string& payload, int go, pid_t& first) {
  Fd memory(memfd_create("risk-clipboard-payload", MFD_CLOEXEC));
  if (memory.get() < 0) ThrowErrno("memfd_create");
  WriteAll(memory.get(), payload);
  if (lseek(memory.get(), 0, SEEK_SET) != 0) ThrowErrno("lseek");
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) ThrowErrno("pipe2");
  Fd readyRead(pipeFds[0]);
  Fd readyWriteLow(pipeFds[1]);
  // Numbered 10 or above, so that placing one at 3, 4 or 5 in the child cannot overwrite another.
  Fd payloadFd(fcntl(memory.get(), F_DUPFD_CLOEXEC, 10));
  Fd readyWrite(fcntl(readyWriteLow.get(), F_DUPFD_CLOEXEC, 10));
  Fd goRead(go >= 0 ? fcntl(go, F_DUPFD_CLOEXEC, 10) : -1);
  if (payloadFd.get() < 0 || readyWrite.get() < 0 || (go >= 0 && goRead.get() < 0))
    ThrowErrno("fcntl");
  memory.Close();
  readyWriteLow.Close();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_adddup2(&actions, payloadFd.get(), holder::kPayloadFd);
  posix_spawn_file_actions_adddup2(&actions, readyWrite.get(), holder::kReadyFd);
  if (go >= 0) posix_spawn_file_actions_adddup2(&actions, goRead.get(), holder::kGoFd);
  posix_spawn_file_actions_addclosefrom_np(&actions,
                                           (go >= 0 ? holder::kGoFd : holder::kReadyFd) + 1);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Dispositions that the caller or Qt may have changed and that exec would keep.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signalNumber : {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
    sigaddset(&defaults, signalNumber);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const std::string program = QFile::encodeName(path).toStdString();
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  std::vector<std::string> environment = HolderEnvironment();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const int failed = posix_spawn(&first, program.c_str(), &actions, &attributes, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    errno = failed;
    ThrowErrno("cannot start " + program);
  }
  return readyRead;
}

// The holder's one line: its PID once it owns CLIPBOARD, or why it could not.
int AwaitReady(int ready) {
  QDeadlineTimer deadline(kReadyTimeoutMs);
  std::string line;
  while (line.find('\n') == std::string::npos) {
    pollfd waiting{ready, POLLIN, 0};
    const int polled = poll(&waiting, 1, static_cast<int>(deadline.remainingTime()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled < 0) ThrowErrno("poll");
    if (polled == 0) throw HandOffError("the holder did not take the clipboard in time");
    char buffer[256];
    const ssize_t got = read(ready, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowErrno("read");
    if (got == 0) throw HandOffError("the holder ended without an answer");
    line.append(buffer, static_cast<std::size_t>(got));
  }
  line.erase(line.find('\n'));
  if (line.starts_with(holder::kReadyPrefix))
    return std::stoi(line.substr(holder::kReadyPrefix.size()));
  if (line.starts_with(holder::kErrorPrefix))
    throw HandOffError(line.substr(holder::kErrorPrefix.size()));
  throw HandOffError("unexpected answer from the holder: " + line);
}

void Reap(pid_t first) {
  while (waitpid(first, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Until Qt has seen the SelectionClear, it would still offer the contents to a clipboard
// manager when QApplication is destroyed, and wait for the manager's answer. On Wayland the
// holder's selection cancels Qt's source. Returns whether Qt has lost the clipboard.
bool LetQtNoticeTheLoss(QClipboard& clipboard) {
  QDeadlineTimer deadline(kReleaseTimeoutMs);
  QTimer wake;
  wake.setSingleShot(true);
  // Precise and started anew each round: a coarse timer may fire before the deadline, and the
  // next wait would then have nothing to end it.
  wake.setTimerType(Qt::PreciseTimer);
  while (clipboard.ownsClipboard() && !deadline.hasExpired()) {
    wake.start(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return !clipboard.ownsClipboard();
}

// Whether a local stream socket at `path` takes connections: a compositor or X server that
// has ended leaves its socket file behind.
bool SocketAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const Fd socketFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socketFd.get() < 0) return false;
  return connect(socketFd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// WAYLAND_DISPLAY as libwayland reads it: a path, or a name in XDG_RUNTIME_DIR.
bool WaylandDisplayLive() {
  const std::string name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) return false;
  if (name.starts_with('/')) return SocketAnswers(name);
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  return !runtime.empty() && SocketAnswers(runtime + "/" + name);
}

// DISPLAY as a local X server's socket; a display on another host is left to the holder to try.
bool X11DisplayReachable() {
  const std::string display = Environment("DISPLAY");
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return true;
  const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
  return SocketAnswers("/tmp/.X11-unix/X" + number);
}

// With `beforeServing`, that runs once the holder owns its clipboard and before it answers
// anyone (requests wait meanwhile).
HandOffResult HandTo(const Holder& holder, const QMimeData& data,
                     void (*beforeServing)() = nullptr) {
  HandOffResult result;
  try {
    const QString path = FindHolder(holder);
    if (path.isEmpty()) throw HandOffError(std::string(holder.program) + " not found");
    int goFds[2] = {-1, -1};
    if (beforeServing != nullptr && pipe2(goFds, O_CLOEXEC) != 0) ThrowErrno("pipe2");
    Fd goRead(goFds[0]);
    Fd goWrite(goFds[1]);
    pid_t first = 0;
    const Fd ready(Spawn(path, PayloadOf(data, holder.textNames), goRead.get(), first));
    goRead.Close();
    try {
      result.holderPid = AwaitReady(ready.get());
    } catch (...) {
      Reap(first);
      throw;
    }
    Reap(first);
    result.outcome = HandOffResult::Outcome::HandedOver;
    if (beforeServing != nullptr) beforeServing();
  } catch (const std::exception& error) {
    result.outcome = HandOffResult::Outcome::Failed;
    result.error = QString::fromLocal8Bit(error.what());
  }
  return result;
}

// Our windows go, with a round trip so that the server has handled it: a compositor drops the
// focus of a window only when it is destroyed (wlroots), not when it is unmapped.
void DestroyOurWindows() {
  for (QWindow* window : QGuiApplication::topLevelWindows()) window->destroy();
  QGuiApplication::sync();
}

bool Failed(const HandOffResult& result) {
  return result.outcome == HandOffResult::Outcome::Failed;
}

// One line per clipboard whose contents end with the program. Where the Wayland holder failed
// while the X11 one serves XWayland: on xcb, where the contents are kept instead; on wayland,
// only if Qt's source was not seen replaced in time (else nothing is logged). That is the one
// sign of the compositor taking the holder up, and it can fail to come although it did: mutter
// ignores Qt's selection when Qt gives it the serial of the one before (a copy, then OK at once).
void Report(const HandOffResults& results, bool onWayland) {
  const bool x11Kept = results.x11.outcome == HandOffResult::Outcome::HandedOver;
  const QByteArray wayland = results.wayland.error.toLocal8Bit();
  if (Failed(results.wayland) && x11Kept && !onWayland) {
    qWarning("Wayland clipboard: %s; the contents stay on the X11 clipboard (XWayland)",
             wayland.constData());
  } else if (Failed(results.wayland) && x11Kept) {
    qWarning(
        "Wayland clipboard: %s, and the compositor was not seen to take up the X11 clipboard "
        "within %d ms: the contents end with the program unless it did",
        wayland.constData(), kReleaseTimeoutMs);
  } else if (Failed(results.wayland)) {
    qWarning("Wayland clipboard contents end with the program: %s", wayland.constData());
  }
  if (Failed(results.x11)) {
    qWarning("X11 clipboard contents end with the program: %s",
             results.x11.error.toLocal8Bit().constData());
  }
}

}  // namespace

HandOffResults HandClipboardToHolders() {
  HandOffResults results;
  const QString platform = QGuiApplication::platformName();
  const bool onXcb = platform == QLatin1String("xcb");
  const bool onWayland = platform == QLatin1String("wayland");
  if (!onXcb && !onWayland) return results;
  // Lets Qt catch up with a loss of the clipboard that came while the event loop was ending.
  QCoreApplication::processEvents();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard()) return results;
  // On xcb, mimeData() asks the server who owns CLIPBOARD: only our own contents are handed
  // over, never read back from another program that has the clipboard now.
  const auto* data = dynamic_cast<const clipboard_internal::PlacedMimeData*>(clipboard->mimeData());
  if (data == nullptr || data->formats().isEmpty()) return results;

  // The Wayland selection first: a compositor's bridge that carries it over to X11 takes
  // CLIPBOARD for it, and the X11 holder then takes CLIPBOARD from the bridge, so both stay.
  if (onWayland || WaylandDisplayLive()) results.wayland = HandTo(kWaylandHolder, *data);
  if (onXcb || X11DisplayReachable()) {
    // A compositor's bridge takes CLIPBOARD for Qt's Wayland selection when it handles Qt's
    // request; handled late, after the X11 holder has taken CLIPBOARD, it would take it from
    // the holder. So the holder starts only once the compositor has handled all of Qt's (a
    // round trip on Qt's own connection).
    if (onWayland) QGuiApplication::sync();
    // On xcb, beside our Wayland holder: XWayland's bridge of wlroots answers X11 readers from
    // the Wayland selection only while an XWayland window has the focus, and asks a new X11
    // owner for its TARGETS to make it the selection, which it does only while one has the
    // focus at the answer. So our window keeps the focus until the X11 holder owns CLIPBOARD,
    // and goes before the holder's first answer: the selection stays the Wayland holder's,
    // which serves Wayland readers itself.
    const bool waylandHeld = results.wayland.outcome == HandOffResult::Outcome::HandedOver;
    results.x11 = HandTo(kX11Holder, *data, onXcb && waylandHeld ? DestroyOurWindows : nullptr);
  }
  const bool x11Kept = results.x11.outcome == HandOffResult::Outcome::HandedOver;
  if (onXcb) {
    if (x11Kept) LetQtNoticeTheLoss(*clipboard);
  } else if (results.wayland.outcome == HandOffResult::Outcome::HandedOver) {
    LetQtNoticeTheLoss(*clipboard);
  } else if (x11Kept && LetQtNoticeTheLoss(*clipboard)) {
    // A compositor without data-control (mutter) offers the X11 holder's CLIPBOARD as the
    // selection once it has asked the holder for its TARGETS, which cancels Qt's source. Until
    // then Qt's source is the selection, and mutter's clipboard manager would put back its own
    // copy of it, read from a program that has ended, over the holder's.
    results.wayland = {HandOffResult::Outcome::CarriedOver, 0, {}};
  }
  Report(results, onWayland);
  return results;
}

}  // namespace risk
