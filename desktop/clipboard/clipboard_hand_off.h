#pragma once
// Keeps the clipboard's contents after the program has ended, on every clipboard the session
// has: the program hands them to small detached processes that serve them until another program
// takes the clipboard: risk-clipboard-holder for the X11 CLIPBOARD, risk-wayland-clipboard-holder
// for the Wayland selection (through the compositor's data-control protocol).

#include <QString>

namespace risk {

struct HandOffResult {
  enum class Outcome {
    NotNeeded,   // no such clipboard in the session, or nothing of SystemClipboard's to hand over
    HandedOver,  // the holder owns that clipboard now
    // Wayland only: the compositor, which has no data-control manager, offers the X11 holder's
    // CLIPBOARD as the selection in place of Qt's.
    CarriedOver,
    Failed,  // the contents end with the program there; `error` says why
  };
  Outcome outcome = Outcome::NotNeeded;
  int holderPid = 0;  // when handed over
  QString error;      // when failed
};

struct HandOffResults {
  HandOffResult wayland;
  HandOffResult x11;
};

// Call after the event loop has returned and before QApplication is destroyed. While the
// program owns the clipboard with contents that SystemClipboard placed (text or image; what
// other code put there is not handed over), starts a holder for each clipboard of the session:
// the Wayland selection on Qt's wayland platform, or on xcb when WAYLAND_DISPLAY names a live
// socket; the X11 CLIPBOARD on xcb, or on wayland when DISPLAY names a reachable X server
// (XWayland). Each is waited for (at most 1 s) until it owns its clipboard; then Qt is let notice
// that it lost the clipboard (at most 1 s), so that its own hand-over to a clipboard manager in
// ~QApplication does not run. On wayland without a Wayland holder, the program goes on only once
// the compositor has made the X11 holder's CLIPBOARD the selection, or the wait is over. On xcb
// beside a Wayland holder, our windows are destroyed once the X11 holder owns CLIPBOARD and before
// it answers anyone, so that no compositor's bridge makes it the Wayland selection. Failures
// are returned and logged, not thrown; a Wayland failure that XWayland's CLIPBOARD makes up for is
// logged as such, or not at all where the compositor carried it over.
HandOffResults HandClipboardToHolders();

}  // namespace risk
