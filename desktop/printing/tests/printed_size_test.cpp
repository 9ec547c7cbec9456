/*
 * A table of cases checks PrintedSizeOf against hand-worked dot counts. Each row's label is
 * attached to any failure through SCOPED_TRACE, and width and height are compared separately, so a
 * failing row shows which axis went wrong.
 */
#include "desktop/printing/printed_size.h"

#include <gtest/gtest.h>

#include <array>

namespace risk {
namespace {

struct Case {
  const char* what;
  int width, height;
  int printerDpiX, printerDpiY;
  double screenDpiX, screenDpiY;
  PrintedSize expected;
};

TEST(PrintedSizeOf, KeepsTheScreenSizeOnPaper) {
  // For example, the design size at 600 dpi gives 792 × 600 ÷ 96 = 4950 and 573 × 600 ÷ 96 =
  // 3581.25, which rounds to 3581. The last digits of the half-way rows check the rounding rule: 5
  // × 48 ÷ 96 = 2.5 must give 3, and 47 ÷ 96 ≈ 0.49 must give 0.
  const std::array cases{
      Case{"design size, 600 dpi", 792, 573, 600, 600, 96, 96, {4950, 3581}},
      Case{"design size, 300 dpi: 1790.625 rounds up", 792, 573, 300, 300, 96, 96, {2475, 1791}},
      Case{"design size, 1200 dpi: 7162.5 rounds half up",
           792,
           573,
           1200,
           1200,
           96,
           96,
           {9900, 7163}},
      Case{"each axis its own printer resolution", 792, 573, 600, 300, 96, 96, {4950, 1791}},
      Case{"each axis its own screen resolution", 792, 573, 600, 600, 96, 72, {4950, 4775}},
      Case{"enlarged window on a 120 dpi screen", 990, 716, 600, 600, 120, 120, {4950, 3580}},
      Case{"2.5 goes to 3, not to the even 2", 5, 5, 48, 48, 96, 96, {3, 3}},
      Case{"just under a half goes down", 1, 1, 47, 47, 96, 96, {0, 0}},
      Case{"printer coarser than the screen", 792, 573, 72, 72, 96, 96, {594, 430}},
      Case{"empty image", 0, 0, 600, 600, 96, 96, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintedSize got =
        PrintedSizeOf(c.width, c.height, c.printerDpiX, c.printerDpiY, c.screenDpiX, c.screenDpiY);
    EXPECT_EQ(got.Width, c.expected.Width);
    EXPECT_EQ(got.Height, c.expected.Height);
  }
}

}  // namespace
}  // namespace risk
