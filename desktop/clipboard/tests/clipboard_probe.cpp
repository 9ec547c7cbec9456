// Ends the way the calculator does after OK or "-->Clipboard": puts the contents on the
// clipboard, closes its window, hands the clipboard over after the event loop and, on Wayland,
// ends without Qt's teardown.
//   clipboard_probe [--timing] text FILE
//   clipboard_probe [--timing] image PNG_FILE BMP_FILE
//   clipboard_probe contended FILE
// Prints on standard output the PID of each holder that took the contents, the Wayland one
// first, one a line, or "not needed" when none was needed; exit code 0 only when the contents
// were placed and handed over wherever needed. A failure to place them prints "error: " and the
// message first and gives exit code 3. "contended" places the text only after it has printed
// "waiting" and read a line from standard input without handling events meanwhile, so that
// another program can take the clipboard later than Qt's last event.
// --timing adds, on standard error, the CLOCK_MONOTONIC time at which the contents were placed
// and how long the hand-over took.

#include <time.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include "desktop/application/wayland_exit.h"
#include "desktop/clipboard/clipboard.h"
#include "desktop/clipboard/clipboard_hand_off.h"

namespace {

QByteArray ReadFile(const char* path) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", path);
    std::exit(2);
  }
  return file.readAll();
}

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int first = 1;
  const bool timing = argc > first && std::strcmp(argv[first], "--timing") == 0;
  if (timing) ++first;
  const bool contended = argc == first + 2 && std::strcmp(argv[first], "contended") == 0;
  const bool text = contended || (argc == first + 2 && std::strcmp(argv[first], "text") == 0);
  const bool image = argc == first + 3 && std::strcmp(argv[first], "image") == 0;
  if (!text && !image) {
    std::fprintf(
        stderr,
        "usage: clipboard_probe [--timing] text FILE | image PNG_FILE BMP_FILE | contended FILE\n");
    return 2;
  }
  const QByteArray contents = ReadFile(argv[first + 1]);
  const QByteArray bmp = image ? ReadFile(argv[first + 2]) : QByteArray();

  QWidget window;
  window.resize(200, 100);
  window.show();
  long long placedAt = 0;
  bool failed = false;
  // Late enough for Qt to have handled the window's first events and so to know a server time.
  QTimer::singleShot(contended ? 100 : 0, &window, [&] {
    if (contended) {
      std::printf("waiting\n");
      std::fflush(stdout);
      char line[16];
      if (std::fgets(line, sizeof line, stdin) == nullptr) std::exit(2);
    }
    placedAt = MonotonicNs();
    risk::SystemClipboard clipboard;
    try {
      if (text) {
        clipboard.SetText(contents);
      } else {
        clipboard.SetImage(contents, bmp);
      }
    } catch (const std::exception& error) {
      std::printf("error: %s\n", error.what());
      failed = true;
    }
    window.close();
  });
  app.exec();

  QElapsedTimer handOff;
  handOff.start();
  const risk::HandOffResults results = risk::HandClipboardToHolders();
  if (timing) {
    std::fprintf(stderr, "placed-at-ns %lld\nhand-off-ns %lld\n", placedAt, handOff.nsecsElapsed());
  }
  bool handedOver = false;
  bool allHandedOver = true;
  for (const risk::HandOffResult& result : {results.wayland, results.x11}) {
    switch (result.outcome) {
      case risk::HandOffResult::Outcome::HandedOver:
        std::printf("%d\n", result.holderPid);
        handedOver = true;
        break;
      case risk::HandOffResult::Outcome::NotNeeded:
      case risk::HandOffResult::Outcome::CarriedOver:
        break;
      case risk::HandOffResult::Outcome::Failed:
        std::fprintf(stderr, "not handed over: %s\n", qPrintable(result.error));
        allHandedOver = false;
        break;
    }
  }
  if (!handedOver && allHandedOver) std::printf("not needed\n");
  const int exitCode = failed ? 3 : (handedOver && allHandedOver ? 0 : 1);
  risk::EndHereOnWayland(exitCode);
  return exitCode;
}
