#pragma once

#include <QString>

class QWidget;

namespace risk {

// The error box's title: the program file's name without its extension, its first character
// as stored and the rest in lower case.
QString ApplicationTitle(const QString& programPath);

// The message with a full stop added unless it ends in one or in a character of lower code
// (a blank, "!", ")" and the like).
QString ErrorBoxText(const QString& message);

// Shows the error box (error icon, OK button) over `parent`, modal, until dismissed.
void ShowErrorBox(QWidget* parent, const QString& title, const QString& message);

}  // namespace risk
