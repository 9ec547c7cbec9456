#include "desktop/application/wayland_exit.h"

#include <unistd.h>

#include <cstdio>

#include <QGuiApplication>
#include <QLatin1StringView>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace risk {

void EndHereOnWayland(int exitCode) {
  if (QGuiApplication::platformName() != QLatin1StringView("wayland")) return;
  std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
  // The leak check that would run at exit: what is still in use is reachable from here.
  __lsan_do_leak_check();
#endif
  _exit(exitCode);
}

}  // namespace risk
