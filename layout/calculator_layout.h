#pragma once

// The calculator window's layout: every control with its place, size, caption, font and
// settings, in creation order, which is also the drawing order. Qt-free, so that the scorer
// reads the nomogram's bounds from the same rows that the window is built from.
// Places are client pixels; those of the read-out group's labels are relative to the group.

#include <cstdint>
#include <optional>
#include <string_view>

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
};

struct ProgressBar {
  Rect Place;
  int Max;
  int Position;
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

// Probability scale labels, then the consequence scale's right-hand labels.
inline constexpr Label Label1{
    {156, 150, 44, 31}, "      <6      ", kScaleLabel, {}};  // 14: 6 blanks, <6, 6 blanks
inline constexpr Label Label2{
    {156, 191, 44, 31}, "   6-12       ", kScaleLabel, {}};  // 14: 3, 6-12, 7
inline constexpr Label Label3{
    {138, 242, 62, 31}, "       12-18        ", kScaleLabel, {}};  // 20: 7, 12-18, 8
inline constexpr Label Label4{
    {138, 288, 62, 31}, "       18-24     ", kScaleLabel, {}};  // 17: 7, 18-24, 5
inline constexpr Label Label5{
    {132, 330, 68, 43}, "         24-30                 ", kScaleLabel, {}};  // 31: 9, 24-30, 17
inline constexpr Label Label6{
    {132, 390, 68, 31}, "            30+       ", kScaleLabel, {}};  // 22: 12, 30+, 7
inline constexpr Label Label7{{636, 177, 57, 13}, "Insolvent  ", Transparent, {}};
inline constexpr Label Label8{{636, 207, 38, 13}, "        ", Transparent, {}};  // 8 blanks
inline constexpr Label Label9{{636, 237, 59, 13}, "Judgement   ", Transparent, {}};
inline constexpr Label Label10{{636, 266, 35, 13}, "Default", Transparent, {}};
inline constexpr Label Label11{{636, 296, 44, 13}, "         ", Transparent, {}};  // 9 blanks
inline constexpr Label Label12{{636, 326, 51, 13}, "Trace Alrt", Transparent, {}};

// The connecting lines, placed by the recalculation, and the tie line between them.
inline constexpr Line abcLine1{{230, 468, 252, 103}, LineDirection::diBottomtoTop, 2};
inline constexpr Line abcLine2{{478, 12, 6, 553}, LineDirection::diVertical, 2};
inline constexpr Line abcLine3{{480, 396, 217, 169}, LineDirection::diBottomtoTop, 2};

// The consequence scale's left-hand labels (19, 19, 8, 14, 19, 19 blanks), then the exposure
// scale's.
inline constexpr Label Label13{{514, 177, 92, 13}, "                   ", kRightTransparent, {}};
inline constexpr Label Label14{{526, 207, 80, 13}, "                   ", kRightTransparent, {}};
inline constexpr Label Label15{{573, 237, 33, 13}, "        ", kRightTransparent, {}};
inline constexpr Label Label16{{543, 266, 63, 13}, "              ", kRightTransparent, {}};
inline constexpr Label Label17{{513, 296, 93, 13}, "                   ", kRightTransparent, {}};
inline constexpr Label Label18{{518, 326, 88, 13}, "                   ", kRightTransparent, {}};
inline constexpr Label Label19{{369, 219, 47, 13}, "Confirmed", Transparent, {}};
inline constexpr Label Label20{{369, 264, 48, 13}, "Unconfirm ", Transparent, {}};
inline constexpr Label Label21{{369, 286, 53, 13}, "          ", Transparent, {}};  // 10 blanks
inline constexpr Label Label22{{369, 309, 42, 13}, "        ", Transparent, {}};    // 8 blanks
inline constexpr Label Label23{{369, 331, 53, 13}, "Unknown   ", Transparent, {}};
inline constexpr Label Label24{{369, 241, 23, 13}, "    ", Transparent, {}};  // 4 blanks

// The category strip with its captions; its last two columns lie beyond the client area.
inline constexpr Background abcBackground1{{720, 12, 74, 553}, clRed, clSilver};
inline constexpr Label Label25{
    {724, 76, 63, 37}, "Very High Risk", kCategoryLabel, kCategoryYellow};
inline constexpr Label Label26{{724, 139, 39, 31}, "High Risk", kCategoryLabel, kCategoryYellow};
inline constexpr Label Label27{
    {724, 203, 66, 31}, "Substantial Risk", kCategoryLabel, kCategoryYellow};
inline constexpr Label Label28{{724, 272, 58, 25},
                               "Moderate Risk",
                               kCategoryLabel,
                               FontSetting{"MS Sans Serif", 11, true, clBlue}};
inline constexpr Label Label29{
    {724, 372, 53, 13}, "Low Risk", Transparent, FontSetting{"MS Sans Serif", 11, true, clMaroon}};

// The scale headings.
inline constexpr Label Label38{{168, 114, 76, 16}, "DEBT AGE M ", Opaque, kHeading};
inline constexpr Label Label39{{336, 174, 66, 16}, "EXPOSURE", Transparent, kHeading};
inline constexpr Label Label40{{570, 144, 96, 16}, "DATA       ", Transparent, kHeading};  // 7

// The output buttons and the status label, hidden at start.
inline constexpr SpeedButton SpeedButton1{{12, 12, 90, 25}, "Quick Print", Picture::Printer, {}};
inline constexpr SpeedButton SpeedButton2{
    {6, 396, 90, 25}, "Save to file", Picture::FolderTree, {}};
inline constexpr Label Label41{
    {6, 378, 38, 13}, "Label41", Opaque, {}, "Double click me to make me go away...", false};
inline constexpr SpeedButton SpeedButton3{
    {6, 456, 90, 25},
    "-->Clipboard",
    Picture::HandWriting,
    "Copy the image directly to the clipboard for use in, eg., Word"};

// The nomogram's sliders and the risk bar; the recalculation sets their selections and the
// bar's position.
inline constexpr TrackBar TrackBar1{
    {204, 144, 26, 265, 50}, 0, TTickMark::tmBottomRight, 10, 0, 50};
inline constexpr TrackBar TrackBar2{{607, 180, 30, 163, 50}, 40, TTickMark::tmTopLeft, 10, 0, 0};
inline constexpr TrackBar TrackBar3{{336, 216, 30, 133, 50}, 20, TTickMark::tmTopLeft, 10, 0, 20};
inline constexpr ProgressBar ProgressBar1{{696, 12, 24, 553}, 900, 800};

// The read-out group and its labels, relative to the group's top-left corner.
inline constexpr GroupBox GroupBox1{
    {6, 126, 115, 241}, "Risk Parameters", FontSetting{"Arial", 13, false, {}}};
inline constexpr Label Label30{{12, 24, 61, 16}, "Probability", Opaque, {}};
inline constexpr Label Label31{{18, 42, 38, 16}, "Label31", Opaque, kReadOut};
inline constexpr Label Label32{{12, 66, 55, 16}, "Exposure", Opaque, {}};
inline constexpr Label Label33{{18, 84, 38, 16}, "Label33", Opaque, kReadOut};
inline constexpr Label Label34{{12, 114, 79, 16}, "Consequence", Opaque, {}};
inline constexpr Label Label35{{18, 132, 38, 16}, "Label35", Opaque, kReadOut};
inline constexpr Label Label36{
    {12, 174, 26, 16}, "Risk", Opaque, FontSetting{"Arial", 13, true, {}}};
inline constexpr Label Label37{{18, 192, 38, 16}, "Label37", Opaque, kReadOut};
inline constexpr Label Label42{{18, 210, 38, 16}, "Label42", Opaque, kReadOut};

// The hidden result memo, then OK and Cancel.
inline constexpr Memo Memo1{{114, 6, 307, 79}};
inline constexpr BitBtn BitBtn1{{12, 46, 75, 31}, BitBtnKind::bkOK};
inline constexpr BitBtn BitBtn2{{12, 78, 75, 31}, BitBtnKind::bkCancel};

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
