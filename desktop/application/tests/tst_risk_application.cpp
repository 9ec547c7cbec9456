/*
 * Tests the application object's parts: the title taken from the program path, the full-stop rule
 * of the error box, an exception from a timer handler ending in a critical box while later events
 * still run, and the regional decimal separator read from the locale.
 */
#include <stdexcept>

#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "desktop/application/error_box.h"
#include "desktop/application/regional_decimal_separator.h"
#include "desktop/application/risk_application.h"

using namespace risk;

class TestRiskApplication : public QObject {
  Q_OBJECT

 private slots:
  void titleIsTheProgramNameInLowerCase_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/risk"
                           << "risk";
    QTest::newRow("capital kept") << "/opt/RISK.EXE"
                                  << "Risk";
    // Only the last suffix is dropped and lower case applies from the second character on:
    // Risk.Score.bin becomes Risk.score.
    QTest::newRow("last extension only") << "./Risk.Score.bin"
                                         << "Risk.score";
  }
  void titleIsTheProgramNameInLowerCase() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
  }

  void fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("added") << "Stream write error"
                           << "Stream write error.";
    QTest::newRow("already") << "Done."
                             << "Done.";
    QTest::newRow("blank") << "Trailing "
                           << "Trailing ";
    QTest::newRow("bang") << "Stop!"
                          << "Stop!";
    QTest::newRow("paren") << "Cannot create file (x)"
                           << "Cannot create file (x)";
    // Digits code above the full stop, so a message ending in 2 gets one; a blank, ! and ) code
    // below it and get none.
    QTest::newRow("digit") << "Code 42"
                           << "Code 42.";
    QTest::newRow("empty") << ""
                           << "";
  }
  void fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBoxText(message), text);
  }

  // A handler that throws shows the box and the program goes on with the next events.
  void exceptionFromAHandlerShowsTheBoxAndTheProgramGoesOn() {
    auto* app = qobject_cast<RiskApplication*>(qApp);
    QSignalSpy shown(app, &RiskApplication::ErrorShown);
    QString boxTitle, boxText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer closer;
    // Polls every 10 ms for the modal box, which runs its own loop, records what it shows and
    // accepts it.
    connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxTitle = box->windowTitle();
        boxText = box->text();
        icon = box->icon();
        box->accept();
      }
    });
    closer.start(10);
    // Thrown inside Qt's timer event; RiskApplication::notify catches it and queues the box behind
    // a zero-delay timer.
    QTimer::singleShot(0, [] { throw std::runtime_error("Printer selected is not valid"); });
    bool later = false;
    // Firing after the throw shows that the loop went on delivering events.
    QTimer::singleShot(50, [&] { later = true; });
    QTRY_VERIFY(later);
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(boxTitle, app->applicationName());
    QCOMPARE(boxText, QStringLiteral("Printer selected is not valid."));
    QCOMPARE(icon, QMessageBox::Critical);
  }

  // The test runs once in the C locale and once under LC_ALL=de_DE.UTF-8.
  void decimalSeparatorComesFromTheRegionalSettings() {
    const QString expected = qEnvironmentVariable("RISK_EXPECTED_SEPARATOR", ".");
    RegionalDecimalSeparator separator;
    QCOMPARE(separator.Separator(), expected);
    QSignalSpy changed(&separator, &RegionalDecimalSeparator::Changed);
    QEvent change(QEvent::LocaleChange);
    // Sent to the application object, which is what the separator's filter watches; with the
    // locale unchanged Read returns the same text.
    QCoreApplication::sendEvent(qApp, &change);  // settings unchanged: no signal
    QCOMPARE(changed.count(), 0);
    QCOMPARE(separator.Separator(), expected);
  }
};

// A main of its own so that qApp is a RiskApplication, which the exception test casts it to.
int main(int argc, char** argv) {
  RiskApplication app(argc, argv);
  TestRiskApplication test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_risk_application.moc"
