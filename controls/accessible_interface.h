#pragma once

#include <QAccessible>
#include <QString>

namespace risk {

// Makes Qt's accessibility give every Control the Interface(Control*) of our own; call from
// the control's constructor. The factory is installed once, at the first control made.
template <typename Control, typename Interface>
void InstallAccessibleInterface() {
  [[maybe_unused]] static const bool installed =
      (QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
         if (auto* control = qobject_cast<Control*>(object)) return new Interface(control);
         return nullptr;
       }),
       true);
}

// A caption as a screen reader should say it: the blanks around it only space the layout.
inline QString SpokenText(const QString& caption) {
  return caption.trimmed();
}

}  // namespace risk
