#pragma once
// The main window's close ends the event loop with the window still on the screen: it goes
// with the program, once the clipboard has been handed to its holders. Until then:
// - a compositor's X11 bridge (wlroots) serves X11 readers only while an XWayland window has
//   the focus, so the hand-off through it must end while ours still has it;
// - Qt 6.4's Wayland plugin can abort when a window goes while the compositor answers its last
//   frame: its frame thread and the main thread then both free that frame's callback;
// - a compositor that paints in software (mutter here) can stall at a window's unmapping,
//   and would do so within the hand-off's bounded waits.

class QWidget;

namespace risk {

// From the close of `window` on, no input reaches the program: a second Enter would hand the
// answer back twice.
void EndLoopOnClose(QWidget& window);

}  // namespace risk
