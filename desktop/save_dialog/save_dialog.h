#pragma once

#include <QString>

#include "desktop/save_dialog/file_save_dialog.h"

namespace risk {

// Qt's own save dialog: the given title, the default extension added after a dot to a name
// typed without one, no filter, no question before replacing a file. The last confirmed path
// is offered again, folder and name, as long as the program runs.
class TSaveDialog final : public FileSaveDialog {
 public:
  TSaveDialog(QString title, QString defaultExt);

  bool Execute(QWidget* parent) override;
  QString FileName() const override { return fileName_; }

 private:
  QString title_;
  QString defaultExt_;
  QString fileName_;
};

}  // namespace risk
