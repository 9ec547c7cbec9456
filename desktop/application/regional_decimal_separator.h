#pragma once

#include <QObject>
#include <QString>

namespace risk {

// The decimal symbol of the user's regional settings: the first character of the system
// locale's decimal point, "." when it gives none. Read at start and again whenever the
// application is told that the locale has changed.
class RegionalDecimalSeparator : public QObject {
  Q_OBJECT

 public:
  explicit RegionalDecimalSeparator(QObject* parent = nullptr);

  QString Separator() const { return separator_; }

 signals:
  void Changed(const QString& separator);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static QString Read();

  QString separator_;
};

}  // namespace risk
