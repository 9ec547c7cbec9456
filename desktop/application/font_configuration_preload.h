#pragma once
// Fontconfig reads its configuration and caches on a thread of its own while the display
// connection is made; the window's first caption would otherwise wait for both in turn.

#include <thread>

namespace risk {

class FontConfigurationPreload {
 public:
  // Call before the application object is made. Also keeps one heap for every thread: the
  // reading thread would otherwise leave an allocation arena of its own for the life of the
  // program.
  FontConfigurationPreload();
  // Call once the display connection is made, before the first caption is laid out.
  void Wait();
  ~FontConfigurationPreload() { Wait(); }

  FontConfigurationPreload(const FontConfigurationPreload&) = delete;
  FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

 private:
  std::thread reader_;
};

}  // namespace risk
