#pragma once

// One maker per kind of layout row: it builds the row's control on the parent and sets what the
// row holds. What a maker returns is the type of the window's member for a row of its kind.

#include <utility>

#include "controls/bit_button.h"
#include "controls/group_box.h"
#include "controls/memo.h"
#include "controls/progress_bar.h"
#include "controls/speed_button.h"
#include "controls/tabc_background.h"
#include "controls/tabc_line.h"
#include "controls/text_label.h"
#include "controls/trackbar.h"
#include "layout/calculator_layout.h"

namespace risk {

TLabel* MakeControl(QWidget* parent, const layout::Label& row);
TabcLine* MakeControl(QWidget* parent, const layout::Line& row);
TabcBackground* MakeControl(QWidget* parent, const layout::Background& row);
TSpeedButton* MakeControl(QWidget* parent, const layout::SpeedButton& row);
TTrackBar* MakeControl(QWidget* parent, const layout::TrackBar& row);
TProgressBar* MakeControl(QWidget* parent, const layout::ProgressBar& row);
TGroupBox* MakeControl(QWidget* parent, const layout::GroupBox& row);
TMemo* MakeControl(QWidget* parent, const layout::Memo& row);
TBitBtn* MakeControl(QWidget* parent, const layout::BitBtn& row);

template <typename Row>
using ControlFor = decltype(MakeControl(nullptr, std::declval<const Row&>()));

}  // namespace risk
