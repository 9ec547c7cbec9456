// The clipboard inside the process (offscreen platform): what SystemClipboard places, and that
// there is nothing to hand over.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

#include "desktop/clipboard/clipboard.h"
#include "desktop/clipboard/clipboard_hand_off.h"

namespace {

// CRLF line ends and runs of spaces that must come back byte for byte.
const QByteArray kOkText =
    "OK\r\n<6            \r\nUnconfirmed\r\nImportant\r\n40\r\nModerate Risk\r\n";

// Reads through Qt's own clipboard, so each test sees what was placed there, not what
// SystemClipboard keeps.
QStringList Formats() {
  return QGuiApplication::clipboard()->mimeData()->formats();
}

QByteArray Data(const QString& format) {
  return QGuiApplication::clipboard()->mimeData()->data(format);
}

}  // namespace

class ClipboardOffscreenTest : public QObject {
  Q_OBJECT

 private slots:
  void SetTextPlacesTheBytesExactly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("OK hand-off") << kOkText;
    QTest::newRow("Cancel") << QByteArray("Cancel\r\n");
    // These bytes are not valid UTF-8, so any text conversion on the way would change them.
    QTest::newRow("bytes above 127, no UTF-8") << QByteArray("Gro\xDF\r\n\xE4\xF6\r\n");
    // The explicit length 5 keeps the NUL and the bytes after it in the array.
    QTest::newRow("NUL inside") << QByteArray("a\0b\r\n", 5);
  }
  void SetTextPlacesTheBytesExactly() {
    QFETCH(QByteArray, bytes);
    risk::SystemClipboard().SetText(bytes);
    QCOMPARE(Formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(Data(QStringLiteral("text/plain")), bytes);
  }

  void TextReplacesAnImageWhole() {
    risk::SystemClipboard clipboard;
    // Only bytes are compared, so neither needs to be a valid image.
    const QByteArray png("\x89PNG\r\n\x1a\n fake", 13);
    const QByteArray bmp("BM fake");
    clipboard.SetImage(png, bmp);
    // The PNG comes before the BMP in the list of formats.
    QCOMPARE(Formats(), (QStringList{QStringLiteral("image/png"), QStringLiteral("image/bmp")}));
    QCOMPARE(Data(QStringLiteral("image/png")), png);
    QCOMPARE(Data(QStringLiteral("image/bmp")), bmp);

    clipboard.SetText(kOkText);
    QCOMPARE(Formats(), QStringList{QStringLiteral("text/plain")});
    // toLatin1 turns each character back into one byte, which matches here because the text is
    // plain ASCII.
    QCOMPARE(QGuiApplication::clipboard()->text().toLatin1(), kOkText);
  }

  void NothingToHandOverOffscreen() {
    risk::SystemClipboard().SetText(kOkText);
    const risk::HandOffResults results = risk::HandClipboardToHolders();
    for (const risk::HandOffResult& result : {results.wayland, results.x11}) {
      // On the offscreen platform neither side has a holder to start, so no PID is reported.
      QCOMPARE(result.outcome, risk::HandOffResult::Outcome::NotNeeded);
      QCOMPARE(result.holderPid, 0);
    }
    // A hand-off that was not needed leaves the placed text where it was.
    QCOMPARE(Data(QStringLiteral("text/plain")), kOkText);
  }
};

QTEST_MAIN(ClipboardOffscreenTest)
#include "tst_clipboard_offscreen.moc"
