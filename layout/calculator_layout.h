#pragma once

// The calculator window's layout: the kinds of its rows, the window itself, and every control's
// row from calculator_controls.h, the one list of the controls. Qt-free, so that the scorer
// reads the nomogram's bounds from the same rows that the window is built from.

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "layout/control_settings.h"
#include "scoring/line_direction.h"
#include "scoring/nomogram.h"

namespace risk::layout {

struct Rect {
  std::int32_t Left;
  std::int32_t Top;
  std::int32_t Width;
  std::int32_t Height;
};

struct Rgb {
  std::uint8_t Red;
  std::uint8_t Green;
  std::uint8_t Blue;
};

inline constexpr Rgb clRed{255, 0, 0};
inline constexpr Rgb clSilver{192, 192, 192};
inline constexpr Rgb clYellow{255, 255, 0};
inline constexpr Rgb clBlue{0, 0, 255};
inline constexpr Rgb clMaroon{128, 0, 0};

struct FontSetting {
  const char* Family;
  int PixelSize;
  bool Bold;
  std::optional<Rgb> Color;  // none: clWindowText, the parent's
};

// How a label lays out its caption; unless set, a label is left-justified, sizes itself to
// its caption, keeps to one line and is opaque.
enum LabelSetting : unsigned {
  Opaque = 0,
  RightJustified = 1u << 0,
  FixedSize = 1u << 1,
  WordWrapped = 1u << 2,
  Transparent = 1u << 3,
};

struct Label {
  Rect Place;
  std::string_view Caption;
  unsigned Settings;
  std::optional<FontSetting> Font;  // none: the parent's
  std::string_view Hint = {};       // shown on hovering; empty: none
  bool Visible = true;
  // For a screen reader: the label whose caption names this one, and what it shows.
  const Label* Heading = nullptr;
  std::string_view Description = {};
};

// A control that Tab reaches; Tab goes from the lowest Order up.
struct TabStop {
  int Order;
};

struct Line {
  Rect Place;
  LineDirection Direction;
  int LineWidth;
};

struct TrackBar {
  SliderBounds Bounds;  // Max is the range's top; the range stands before the position
  int Position;
  TTickMark Ticks;
  int Frequency;
  int SelStart;
  int SelEnd;
  TabStop Tab;
  std::string_view AccessibleName;  // what a screen reader calls it
};

struct ProgressBar {
  Rect Place;
  int Max;
  int Position;
  std::string_view AccessibleName;  // what a screen reader calls it
};

struct Background {
  Rect Place;
  Rgb ColorFrom;
  Rgb ColorTo;
};

struct SpeedButton {
  Rect Place;
  std::string_view Caption;
  risk::Picture Picture;
  std::string_view Hint;  // empty: none
};

struct BitBtn {
  Rect Place;
  BitBtnKind Kind;  // gives the caption and picture
  TabStop Tab;
};

struct GroupBox {
  Rect Place;
  std::string_view Caption;
  FontSetting Font;
};

struct Memo {
  Rect Place;  // always hidden
};

// The window itself: caption, client size and the font its controls take unless a row names one.
struct Form {
  std::string_view Caption;
  std::int32_t ClientWidth;
  std::int32_t ClientHeight;
  FontSetting Font;
};
inline constexpr Form mainRiskForm{
    "Talvoro Risk Score Calculator", 792, 573, {"MS Sans Serif", 11, false, {}}};

inline constexpr unsigned kScaleLabel = RightJustified | FixedSize | WordWrapped;
inline constexpr unsigned kRightTransparent = RightJustified | Transparent;
inline constexpr unsigned kCategoryLabel = FixedSize | WordWrapped | Transparent;
inline constexpr FontSetting kHeading{"MS Sans Serif", 13, true, {}};
inline constexpr FontSetting kCategoryYellow{"MS Sans Serif", 11, true, clYellow};
inline constexpr FontSetting kReadOut{"Arial Narrow", 13, false, {}};

// A read-out of the group: named by its heading's caption, described by what it shows.
constexpr Label ReadOut(Rect place, std::string_view caption, const Label& heading,
                        std::string_view meaning) {
  return {place, caption, Opaque, kReadOut, {}, true, &heading, meaning};
}

// Every control's row, a constant under the control's name.
#define RISK_CONTROL(Name, Kind, ...) inline constexpr Kind Name = __VA_ARGS__;
#define RISK_CONTROL_IN(Parent, Name, Kind, ...)                  \
  static_assert(std::is_same_v<decltype(Parent), const GroupBox>, \
                #Name " stands in a group, built before it");     \
  inline constexpr Kind Name = __VA_ARGS__;
#include "layout/calculator_controls.h"
#undef RISK_CONTROL
#undef RISK_CONTROL_IN

// What the nomogram geometry takes of the rows above. The window reads the same values back
// from its controls; the scorer's nomogram table uses these.
inline constexpr NomogramBounds kCalculatorNomogramBounds{
    .ProbabilitySlider = TrackBar1.Bounds,
    .ExposureSlider = TrackBar3.Bounds,
    .ConsequenceSlider = TrackBar2.Bounds,
    .TieLineLeft = abcLine2.Place.Left,
    .TieLineWidth = abcLine2.Place.Width,
    .RiskBarLeft = ProgressBar1.Place.Left,
    .RiskBarHeight = ProgressBar1.Place.Height,
    .RiskBarMax = ProgressBar1.Max,
};

}  // namespace risk::layout
