#pragma once
// The design's settings of the controls, Qt-free: the layout table names them and the
// controls take them as they are.

namespace risk {

// Which side of a slider's channel carries the tick marks.
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };

// The buttons' pictures.
enum class Picture {
  Printer,      // 16 x 16, "Quick Print"
  FolderTree,   // 16 x 16, "Save to file"
  HandWriting,  // 16 x 16, "-->Clipboard"
  Tick,         // 18 x 18, OK
  Cross,        // 18 x 18, Cancel
};

// What a TBitBtn is: its caption and picture follow from it.
enum class BitBtnKind { bkOK, bkCancel };

}  // namespace risk
