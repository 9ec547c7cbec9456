#pragma once

#include <QAccessibleWidget>
#include <QList>

namespace risk {

// A top-level window as screen readers expect it: a frame named by its caption, whose
// children leave out the labels of blanks only, which just space the layout.
class AccessibleFrame : public QAccessibleWidget {
 public:
  explicit AccessibleFrame(QWidget* window);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  QList<QAccessibleInterface*> ShownChildren() const;
};

}  // namespace risk
