/*
 * Starts fontconfig's initialisation on a thread of its own, with a single malloc arena, and joins
 * that thread in Wait.
 */
#include "desktop/application/font_configuration_preload.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

namespace risk {

FontConfigurationPreload::FontConfigurationPreload() {
  mallopt(M_ARENA_MAX, 1);
  reader_ = std::thread([] { FcInit(); });
}

void FontConfigurationPreload::Wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace risk
