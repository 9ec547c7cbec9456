/*
 * Shows screen readers a window's children without labels whose caption is blank once trimmed.
 * ShownChildren rebuilds that filtered list on every call, and childCount, child and indexOfChild
 * all use it, so their indexes agree.
 */
#include "controls/accessible_frame.h"

#include "controls/accessible_interface.h"
#include "controls/text_label.h"

namespace risk {

AccessibleFrame::AccessibleFrame(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QList<QAccessibleInterface*> AccessibleFrame::ShownChildren() const {
  QList<QAccessibleInterface*> shown;
  for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
    QAccessibleInterface* item = QAccessibleWidget::child(i);
    const auto* label = item ? qobject_cast<const TLabel*>(item->object()) : nullptr;
    // Null interfaces are left out too.
    if (item && !(label && SpokenText(label->Caption()).isEmpty())) shown.append(item);
  }
  return shown;
}

int AccessibleFrame::childCount() const {
  return static_cast<int>(ShownChildren().size());
}

QAccessibleInterface* AccessibleFrame::child(int index) const {
  // An index outside the list gives null.
  return ShownChildren().value(index, nullptr);
}

int AccessibleFrame::indexOfChild(const QAccessibleInterface* child) const {
  return static_cast<int>(ShownChildren().indexOf(child));
}

}  // namespace risk
