#include "desktop/save_dialog/save_dialog.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace risk {

TSaveDialog::TSaveDialog(QString title, QString defaultExt)
    : title_(std::move(title)), defaultExt_(std::move(defaultExt)) {}

bool TSaveDialog::Execute(QWidget* parent) {
  QFileDialog dialog(parent, title_);
  // Qt's own dialog everywhere: the native ones differ in adding the extension and in asking
  // before a file is replaced.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultExt_);
  if (!fileName_.isEmpty() && QFileInfo(fileName_).absoluteDir().exists()) {
    dialog.selectFile(fileName_);
  }
  // The name completer's popup swallows Return, and a stale selection in the views can
  // disable Save while a name is typed: neither helps a save dialog.
  if (auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    nameEdit->setCompleter(nullptr);
    QObject::connect(nameEdit, &QLineEdit::textEdited, &dialog, [&dialog] {
      for (auto* view : dialog.findChildren<QAbstractItemView*>()) {
        if (view->selectionModel()) view->selectionModel()->clearSelection();
      }
    });
  }
  const bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  if (confirmed) fileName_ = dialog.selectedFiles().constFirst();
  // Without a window manager no window is active after a dialog until one asks to be.
  if (parent) parent->activateWindow();
  return confirmed;
}

}  // namespace risk
