/*
 * Tests that a TBitBtn built from a kind carries that kind's caption and both states of its
 * picture, and that Return, keypad Enter and Space each click the button holding the focus. Each
 * _data function feeds named rows to the test of the same name through QFETCH.
 */
#include <QSignalSpy>
#include <QTest>

#include "controls/bit_button.h"
#include "controls/glyphs.h"

using risk::BitBtnKind;
using risk::Picture;
using risk::PictureGlyph;
using risk::TBitBtn;

class BitButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void kindGivesCaptionAndPicture_data();
  void kindGivesCaptionAndPicture();
  void keysClickTheFocusedButton_data();
  void keysClickTheFocusedButton();
};

void BitButtonTest::kindGivesCaptionAndPicture_data() {
  QTest::addColumn<BitBtnKind>("kind");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<Picture>("picture");
  QTest::newRow("OK") << BitBtnKind::bkOK << QStringLiteral("OK") << Picture::Tick;
  QTest::newRow("Cancel") << BitBtnKind::bkCancel << QStringLiteral("Cancel") << Picture::Cross;
}

void BitButtonTest::kindGivesCaptionAndPicture() {
  QFETCH(BitBtnKind, kind);
  QFETCH(QString, caption);
  QFETCH(Picture, picture);
  TBitBtn button(kind);
  QCOMPARE(button.Kind(), kind);
  QCOMPARE(button.text(), caption);
  // The icon is expected at 18 by 18, the size of the tick and cross glyphs.
  QCOMPARE(button.iconSize(), QSize(18, 18));
  const risk::Glyph glyph = PictureGlyph(picture);
  // Each icon mode is rendered at 18 by 18 and converted to ARGB32 so that it compares pixel for
  // pixel with the images PictureGlyph returns.
  const auto shown = [&](QIcon::Mode mode) {
    return button.icon()
        .pixmap(QSize(18, 18), mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
  };
  QCOMPARE(shown(QIcon::Normal), glyph.Normal);
  QCOMPARE(shown(QIcon::Disabled), glyph.Disabled);
}

void BitButtonTest::keysClickTheFocusedButton_data() {
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
  // The keypad Enter row carries KeypadModifier, as a real keypad press would.
  QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
  QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
}

// With the focus on Cancel, the key clicks Cancel and not OK.
void BitButtonTest::keysClickTheFocusedButton() {
  QFETCH(Qt::Key, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QWidget window;
  window.resize(100, 80);
  auto* ok = new TBitBtn(BitBtnKind::bkOK, &window);
  ok->setGeometry(12, 6, 75, 31);
  auto* cancel = new TBitBtn(BitBtnKind::bkCancel, &window);
  cancel->setGeometry(12, 38, 75, 31);
  window.show();
  window.activateWindow();
  // Focus changes take effect only in an active window, so the test waits for activation before
  // moving the focus.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  cancel->setFocus();
  // QTRY_COMPARE polls, because the focus change may arrive through the event loop.
  QTRY_COMPARE(QApplication::focusWidget(), cancel);

  QSignalSpy okClicked(ok, &QAbstractButton::clicked);
  QSignalSpy cancelClicked(cancel, &QAbstractButton::clicked);
  // The key goes to whichever widget holds the focus, as a real key press would.
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  QCOMPARE(cancelClicked.count(), 1);
  QCOMPARE(okClicked.count(), 0);
}

QTEST_MAIN(BitButtonTest)
#include "tst_bit_button.moc"
