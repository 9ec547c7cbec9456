#pragma once

#include <QPushButton>

#include "layout/control_settings.h"

namespace risk {

// A push button whose caption and picture come from its kind.
// Promises:
// - bkOK: caption "OK" and a green tick; bkCancel: caption "Cancel" and a red cross; the icon
//   is 18 x 18 with a greyed picture for the disabled state.
// - Auto-default: Return, keypad Enter and Space click it while it has the focus.
class TBitBtn : public QPushButton {
  Q_OBJECT

 public:
  explicit TBitBtn(BitBtnKind kind, QWidget* parent = nullptr);

  BitBtnKind Kind() const { return kind_; }
  void setKind(BitBtnKind kind);

 private:
  BitBtnKind kind_;
};

}  // namespace risk
