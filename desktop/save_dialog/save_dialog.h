#pragma once

#include <QString>

class QWidget;

namespace risk {

// What the window asks a file name of; the window's tests put their own in its place.
class FileSaveDialog {
 public:
  virtual ~FileSaveDialog() = default;
  // Runs modally over `parent`; true when the user confirmed, and FileName() is then the
  // chosen path in full.
  virtual bool Execute(QWidget* parent) = 0;
  virtual QString FileName() const = 0;
};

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
