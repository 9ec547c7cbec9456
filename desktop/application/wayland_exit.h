#pragma once
// The end of a run on Qt's Wayland platform. Qt 6.4's Wayland plugin can hang for good while
// the application object stops its two event threads: when the main thread has just asked its
// event thread to read and that thread is told to quit before it wakes, the read it was given
// stays pending, and the frame thread then waits for it in wl_display_read_events. The caller
// would wait on a program that never ends.

namespace risk {

// Call when everything the program owes is done: the answer written, the clipboard handed to
// its holders. On Qt's Wayland platform it ends the program here with `exitCode`, without
// Qt's teardown: the kernel frees the memory and the compositor what the connection held. On
// every other platform it returns, and the program ends as usual.
void EndHereOnWayland(int exitCode);

}  // namespace risk
