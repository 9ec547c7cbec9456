#pragma once
// Keeps the clipboard's contents after the program has ended, on X11 without a clipboard manager
// too: the program hands CLIPBOARD to risk-clipboard-holder, a small detached process that
// serves it until another program takes the clipboard.

#include <QString>

namespace risk {

struct HandOffResult {
  enum class Outcome {
    kNotNeeded,   // not xcb, or the program does not own the clipboard with SystemClipboard's contents
    kHandedOver,  // the holder owns CLIPBOARD now
    kFailed,      // the contents end with the program; `error` says why
  };
  Outcome outcome = Outcome::kNotNeeded;
  int holder_pid = 0;  // when handed over
  QString error;       // when failed
};

// Call after the event loop has returned and before QApplication is destroyed. On xcb, while
// the program owns CLIPBOARD with contents that SystemClipboard placed (text or image; what
// other code put there is not handed over): starts the holder with them, waits (at most 1 s)
// until it owns CLIPBOARD, then lets Qt notice that it lost it, so that Qt's own hand-over to a
// clipboard manager in ~QApplication does not run. A failure is returned and logged, not thrown.
HandOffResult HandClipboardToHolder();

}  // namespace risk
