/*
 * Tests TMemo's text handling and its place in the focus chain. One test follows the
 * clear-then-Add cycle and checks the CR LF endings and a break added before text that lacks one.
 * A data-driven test checks that setText reads back unchanged while Lines splits on every kind of
 * break. The last test checks that Tab reaches the memo only when it is visible.
 */
#include <QLineEdit>
#include <QTest>

#include "controls/memo.h"

using risk::TMemo;

class MemoTest : public QObject {
  Q_OBJECT

 private slots:
  void addEndsEveryLineWithCrLf();
  void textReadsBackAsSet_data();
  void textReadsBackAsSet();
  void takesTheFocusOnlyWhileShown_data();
  void takesTheFocusOnlyWhileShown();
};

// The window's cycle: clear, then one Add per result line, on every slider move.
void MemoTest::addEndsEveryLineWithCrLf() {
  TMemo memo;
  memo.Add(QStringLiteral("stale"));
  // Clear must drop earlier lines, so that afterwards Text() is empty and Lines() has no entries.
  memo.Clear();
  QCOMPARE(memo.Text(), QString());
  QVERIFY(memo.Lines().isEmpty());
  memo.Add(QStringLiteral("Probability:\t  <6"));
  // An empty Add still writes its own CR LF, which gives the blank middle line.
  memo.Add(QString());
  memo.Add(QStringLiteral("Risk: 7.5"));
  QCOMPARE(memo.Text(), QStringLiteral("Probability:\t  <6\r\n\r\nRisk: 7.5\r\n"));
  QCOMPARE(memo.Lines(), QStringList({QStringLiteral("Probability:\t  <6"), QString(),
                                      QStringLiteral("Risk: 7.5")}));

  // A text set without a final break gets one before the next added line.
  memo.setText(QStringLiteral("x"));
  memo.Add(QStringLiteral("y"));
  QCOMPARE(memo.Text(), QStringLiteral("x\r\ny\r\n"));
}

void MemoTest::textReadsBackAsSet_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("empty") << QString() << QStringList();
  QTest::newRow("no final break") << QStringLiteral("a\r\nb") << QStringList({"a", "b"});
  QTest::newRow("final break") << QStringLiteral("a\r\nb\r\n") << QStringList({"a", "b"});
  // A lone break gives one empty line, not two, because a final break only ends the last line.
  QTest::newRow("break only") << QStringLiteral("\r\n") << QStringList({""});
  QTest::newRow("empty middle line")
      << QStringLiteral("a\r\n\r\nb\r\n") << QStringList({"a", "", "b"});
  QTest::newRow("lone LF and CR") << QStringLiteral("a\nb\rc") << QStringList({"a", "b", "c"});
  // LF followed by CR is not a pair: each counts as its own break, so an empty line lies between
  // them.
  QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QStringList({"a", "", "b"});
}

void MemoTest::textReadsBackAsSet() {
  QFETCH(QString, text);
  QFETCH(QStringList, lines);
  TMemo memo;
  memo.setText(text);
  QCOMPARE(memo.Text(), text);
  QCOMPARE(memo.Lines(), lines);
}

void MemoTest::takesTheFocusOnlyWhileShown_data() {
  QTest::addColumn<bool>("shown");
  QTest::newRow("hidden, as in the window") << false;
  QTest::newRow("shown") << true;
}

void MemoTest::takesTheFocusOnlyWhileShown() {
  QFETCH(bool, shown);
  QWidget window;
  window.resize(200, 120);
  auto* before = new QLineEdit(&window);
  before->setGeometry(0, 0, 80, 20);
  auto* memo = new TMemo(&window);
  memo->setGeometry(0, 30, 150, 50);
  // Set before window.show(): a child hidden this way stays hidden when the window is shown.
  memo->setVisible(shown);
  auto* after = new QLineEdit(&window);
  after->setGeometry(0, 90, 80, 20);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  before->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), before);
  QTest::keyClick(before, Qt::Key_Tab);
  // Hidden, Tab skips the memo and lands on the line edit after it; shown, the memo takes the
  // focus. The cast gives both branches of the conditional the same type.
  QCOMPARE(QApplication::focusWidget(), shown ? static_cast<QWidget*>(memo) : after);
}

QTEST_MAIN(MemoTest)
#include "tst_memo.moc"
