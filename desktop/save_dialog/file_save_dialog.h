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

}  // namespace risk
