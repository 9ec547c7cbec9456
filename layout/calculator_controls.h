// The calculator window's controls, one row each, in creation order, which is also the drawing
// order: later controls are drawn over earlier ones. A row names the control, its kind and its
// layout row (place, size, caption, font, settings, tab stop, accessible name);
// RISK_CONTROL_IN puts it inside an earlier container, whose top-left corner its place is
// relative to. Places are client pixels.
//
// Included once per use, each time with its own meaning of the two macros: calculator_layout.h
// makes every row a constant of that name, the window a member of that name, built in this
// order. So this file has no include guard.

// Probability scale labels, then the consequence scale's right-hand labels.
RISK_CONTROL(Label1, Label,
             {{156, 150, 44, 31}, "      <6      ", kScaleLabel, {}})  // 14: 6 blanks, <6, 6 blanks
RISK_CONTROL(Label2, Label,
             {{156, 191, 44, 31}, "   6-12       ", kScaleLabel, {}})  // 14: 3, 6-12, 7
RISK_CONTROL(Label3, Label,
             {{138, 242, 62, 31}, "       12-18        ", kScaleLabel, {}})  // 20: 7, 12-18, 8
RISK_CONTROL(Label4, Label,
             {{138, 288, 62, 31}, "       18-24     ", kScaleLabel, {}})  // 17: 7, 18-24, 5
RISK_CONTROL(
    Label5, Label,
    {{132, 330, 68, 43}, "         24-30                 ", kScaleLabel, {}})  // 31: 9, 24-30, 17
RISK_CONTROL(Label6, Label,
             {{132, 390, 68, 31}, "            30+       ", kScaleLabel, {}})  // 22: 12, 30+, 7
RISK_CONTROL(Label7, Label, {{636, 177, 57, 13}, "Insolvent  ", Transparent, {}})
RISK_CONTROL(Label8, Label, {{636, 207, 38, 13}, "        ", Transparent, {}})  // 8 blanks
RISK_CONTROL(Label9, Label, {{636, 237, 59, 13}, "Judgement   ", Transparent, {}})
RISK_CONTROL(Label10, Label, {{636, 266, 35, 13}, "Default", Transparent, {}})
RISK_CONTROL(Label11, Label, {{636, 296, 44, 13}, "         ", Transparent, {}})  // 9 blanks
RISK_CONTROL(Label12, Label, {{636, 326, 51, 13}, "Trace Alrt", Transparent, {}})

// The connecting lines, placed by the recalculation, and the tie line between them.
RISK_CONTROL(abcLine1, Line, {{230, 468, 252, 103}, LineDirection::diBottomtoTop, 2})
RISK_CONTROL(abcLine2, Line, {{478, 12, 6, 553}, LineDirection::diVertical, 2})
RISK_CONTROL(abcLine3, Line, {{480, 396, 217, 169}, LineDirection::diBottomtoTop, 2})

// The consequence scale's left-hand labels (19, 19, 8, 14, 19, 19 blanks), then the exposure
// scale's.
RISK_CONTROL(Label13, Label, {{514, 177, 92, 13}, "                   ", kRightTransparent, {}})
RISK_CONTROL(Label14, Label, {{526, 207, 80, 13}, "                   ", kRightTransparent, {}})
RISK_CONTROL(Label15, Label, {{573, 237, 33, 13}, "        ", kRightTransparent, {}})
RISK_CONTROL(Label16, Label, {{543, 266, 63, 13}, "              ", kRightTransparent, {}})
RISK_CONTROL(Label17, Label, {{513, 296, 93, 13}, "                   ", kRightTransparent, {}})
RISK_CONTROL(Label18, Label, {{518, 326, 88, 13}, "                   ", kRightTransparent, {}})
RISK_CONTROL(Label19, Label, {{369, 219, 47, 13}, "Confirmed", Transparent, {}})
RISK_CONTROL(Label20, Label, {{369, 264, 48, 13}, "Unconfirm ", Transparent, {}})
RISK_CONTROL(Label21, Label, {{369, 286, 53, 13}, "          ", Transparent, {}})  // 10 blanks
RISK_CONTROL(Label22, Label, {{369, 309, 42, 13}, "        ", Transparent, {}})    // 8 blanks
RISK_CONTROL(Label23, Label, {{369, 331, 53, 13}, "Unknown   ", Transparent, {}})
RISK_CONTROL(Label24, Label, {{369, 241, 23, 13}, "    ", Transparent, {}})  // 4 blanks

// The category strip with its captions; its last two columns lie beyond the client area.
RISK_CONTROL(abcBackground1, Background, {{720, 12, 74, 553}, clRed, clSilver})
RISK_CONTROL(Label25, Label, {{724, 76, 63, 37}, "Very High Risk", kCategoryLabel, kCategoryYellow})
RISK_CONTROL(Label26, Label, {{724, 139, 39, 31}, "High Risk", kCategoryLabel, kCategoryYellow})
RISK_CONTROL(Label27, Label,
             {{724, 203, 66, 31}, "Substantial Risk", kCategoryLabel, kCategoryYellow})
RISK_CONTROL(Label28, Label,
             {{724, 272, 58, 25},
              "Moderate Risk",
              kCategoryLabel,
              FontSetting{"MS Sans Serif", 11, true, clBlue}})
RISK_CONTROL(
    Label29, Label,
    {{724, 372, 53, 13}, "Low Risk", Transparent, FontSetting{"MS Sans Serif", 11, true, clMaroon}})

// The scale headings.
RISK_CONTROL(Label38, Label, {{168, 114, 76, 16}, "DEBT AGE M ", Opaque, kHeading})
RISK_CONTROL(Label39, Label, {{336, 174, 66, 16}, "EXPOSURE", Transparent, kHeading})
RISK_CONTROL(Label40, Label, {{570, 144, 96, 16}, "DATA       ", Transparent, kHeading})  // 7

// The output buttons and the status label, hidden at start.
RISK_CONTROL(SpeedButton1, SpeedButton, {{12, 12, 90, 25}, "Quick Print", Picture::Printer, {}})
RISK_CONTROL(SpeedButton2, SpeedButton, {{6, 396, 90, 25}, "Save to file", Picture::FolderTree, {}})
RISK_CONTROL(
    Label41, Label,
    {{6, 378, 38, 13}, "Label41", Opaque, {}, "Double click me to make me go away...", false})
RISK_CONTROL(SpeedButton3, SpeedButton,
             {{6, 456, 90, 25},
              "-->Clipboard",
              Picture::HandWriting,
              "Copy the image directly to the clipboard for use in, eg., Word"})

// The nomogram's sliders and the risk bar; the recalculation sets their selections and the
// bar's position. The consequence slider comes before the exposure slider in tab order.
RISK_CONTROL(TrackBar1, TrackBar,
             {{204, 144, 26, 265, 50},
              0,
              TTickMark::tmBottomRight,
              10,
              0,
              50,
              TabStop{0},
              "Probability: debt age in months"})
RISK_CONTROL(
    TrackBar2, TrackBar,
    {{607, 180, 30, 163, 50}, 40, TTickMark::tmTopLeft, 10, 0, 0, TabStop{1}, "Consequence"})
RISK_CONTROL(TrackBar3, TrackBar,
             {{336, 216, 30, 133, 50}, 20, TTickMark::tmTopLeft, 10, 0, 20, TabStop{2}, "Exposure"})
RISK_CONTROL(ProgressBar1, ProgressBar, {{696, 12, 24, 553}, 900, 800, "Risk"})

// The read-out group and its labels; each read-out is spoken with its heading.
RISK_CONTROL(GroupBox1, GroupBox,
             {{6, 126, 115, 241}, "Risk Parameters", FontSetting{"Arial", 13, false, {}}})
RISK_CONTROL_IN(GroupBox1, Label30, Label, {{12, 24, 61, 16}, "Probability", Opaque, {}})
RISK_CONTROL_IN(GroupBox1, Label31, Label,
                ReadOut({18, 42, 38, 16}, "Label31", Label30, "Probability"))
RISK_CONTROL_IN(GroupBox1, Label32, Label, {{12, 66, 55, 16}, "Exposure", Opaque, {}})
RISK_CONTROL_IN(GroupBox1, Label33, Label,
                ReadOut({18, 84, 38, 16}, "Label33", Label32, "Exposure"))
RISK_CONTROL_IN(GroupBox1, Label34, Label, {{12, 114, 79, 16}, "Consequence", Opaque, {}})
RISK_CONTROL_IN(GroupBox1, Label35, Label,
                ReadOut({18, 132, 38, 16}, "Label35", Label34, "Consequence"))
RISK_CONTROL_IN(GroupBox1, Label36, Label,
                {{12, 174, 26, 16}, "Risk", Opaque, FontSetting{"Arial", 13, true, {}}})
RISK_CONTROL_IN(GroupBox1, Label37, Label,
                ReadOut({18, 192, 38, 16}, "Label37", Label36, "Risk score"))
RISK_CONTROL_IN(GroupBox1, Label42, Label,
                ReadOut({18, 210, 38, 16}, "Label42", Label36, "Risk category"))

// The hidden result memo, then OK and Cancel.
RISK_CONTROL(Memo1, Memo, {{114, 6, 307, 79}})
RISK_CONTROL(BitBtn1, BitBtn, {{12, 46, 75, 31}, BitBtnKind::bkOK, TabStop{6}})
RISK_CONTROL(BitBtn2, BitBtn, {{12, 78, 75, 31}, BitBtnKind::bkCancel, TabStop{7}})
