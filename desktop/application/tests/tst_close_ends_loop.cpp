/*
 * Tests that closing the watched window ends the event loop with code 0 while the close itself is
 * refused, and that afterwards no click or key reaches the window or a filter installed later.
 */
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "desktop/application/close_ends_loop.h"

using namespace risk;

class KeySeen : public QObject {
 public:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    seen = seen || event->type() == QEvent::KeyPress;
    return false;
  }
  bool seen = false;
};

class TestCloseEndsLoop : public QObject {
  Q_OBJECT

 private slots:
  void closeEndsTheLoopWithTheWindowStillShown() {
    QPushButton window(QStringLiteral("OK"));
    EndLoopOnClose(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool closed = true;
    // Closed from inside the loop so that exec returns; close() returning false shows that the
    // event was ignored.
    QTimer::singleShot(0, &window, [&] { closed = window.close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!closed);
    QVERIFY(window.isVisible());
  }

  void noInputReachesTheWindowAfterTheClose() {
    QPushButton window(QStringLiteral("OK"));
    EndLoopOnClose(window);
    // As the accessibility bridge does once a screen reader is there.
    KeySeen laterFilter;
    // Installed after EndLoopOnClose, and Qt calls the last installed filter first, so it sees
    // events before the close unless the close reinstalls its own filter ahead of it.
    QApplication::instance()->installEventFilter(&laterFilter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(&window, &QPushButton::clicked);
    QTest::mouseClick(&window, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    window.close();
    QTest::mouseClick(&window, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_Space);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!laterFilter.seen);
  }
};

QTEST_MAIN(TestCloseEndsLoop)
#include "tst_close_ends_loop.moc"
