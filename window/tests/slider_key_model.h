#pragma once

// What the calculator's keys do to the focus and the sliders' positions, without Qt: the
// offscreen random-use test holds the window against it, and the end-to-end test of the real
// window asks it through tests/tools/slider_keys.
//
// Keys by name: Up, Down, Left, Right, PgUp, PgDn, Home, End, Tab, BTab, and the closing keys
// Return, Enter (the keypad's), Esc and Space.

#include <algorithm>
#include <array>
#include <string_view>

#include "layout/calculator_layout.h"
#include "scoring/nomogram.h"

namespace risk {

// The sliders in tab order, with the places and ranges the layout gives them.
inline constexpr std::array<SliderBounds, 3> kSliders{
    layout::TrackBar1.Bounds, layout::TrackBar2.Bounds, layout::TrackBar3.Bounds};

struct SliderKeyModel {
  enum class Outcome {
    Unknown,  // a key the model does not know the outcome of here
    Kept,     // the window stays; the focus or a position may have changed
    Ok,       // the window closes and hands back the positions' lines
    Cancel,   // the window closes and hands back the cancellation
  };

  std::array<int, 3> position{0, 40, 20};  // tab order: probability, consequence, exposure
  int focus = 0;                           // tab order: 3 sliders, then OK and Cancel

  Outcome Press(std::string_view key) {
    const bool onSlider = focus < 3;
    if (key == "Return" || key == "Enter" || key == "Esc" || key == "Space") {
      if (key == "Esc" || focus == 4) return Outcome::Cancel;
      if (key == "Space" && onSlider) return Outcome::Kept;  // a slider has no use for Space
      return Outcome::Ok;
    }
    if (key == "Tab" || key == "BTab") {
      focus = (focus + (key == "Tab" ? 1 : 4)) % 5;
      return Outcome::Kept;
    }
    const bool buttonsLeaveAlone = key == "PgUp" || key == "PgDn" || key == "Home" || key == "End";
    // On OK or Cancel the arrows move the focus by Qt's own rules.
    if (!onSlider) return buttonsLeaveAlone ? Outcome::Kept : Outcome::Unknown;
    if (key == "Up" || key == "Left") {
      Step(focus, -1);
    } else if (key == "Down" || key == "Right") {
      Step(focus, 1);
    } else if (key == "PgUp") {
      Step(focus, -2);
    } else if (key == "PgDn") {
      Step(focus, 2);
    } else if (key == "Home") {
      position[focus] = 0;
    } else if (key == "End") {
      position[focus] = kSliders[focus].Max;
    } else {
      return Outcome::Unknown;
    }
    return Outcome::Kept;
  }

  void Step(int slider, int by) {
    position[slider] = std::clamp(position[slider] + by, 0, kSliders[slider].Max);
  }
};

}  // namespace risk
