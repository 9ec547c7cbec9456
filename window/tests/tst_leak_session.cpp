// A long session in the real window with the real clipboard: slider moves, image copies and
// saves. Built with the sanitizers, LeakSanitizer checks the heap once the window is gone.

#include <memory>

#include <QClipboard>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "desktop/application/risk_application.h"
#include "desktop/clipboard/clipboard.h"
#include "desktop/image/display_bmp_writer.h"
#include "scoring/risk_model.h"
#include "window/mainRisk.h"
#include "window/tests/fake_services.h"
#include "window/tests/window_expectations.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace risk;

namespace {

constexpr int kMoves = 10000;
constexpr int kCopies = 100;
constexpr int kSaves = 20;
constexpr qint64 kBmpSize = 1815318;  // 792 x 573 at 32 bits per pixel, as offscreen

}  // namespace

class TestLeakSession : public QObject {
  Q_OBJECT

 private slots:
  void sessionOfMovesCopiesAndSaves() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SystemClipboard clipboard;
    FakePrinter printer;
    FakeSaveDialog saveDialog;
    DisplayBmpWriter bmpWriter;

    // A failing command would show its error box; close it and keep the text.
    QStringList errors;
    connect(qobject_cast<RiskApplication*>(qApp), &RiskApplication::ErrorShown, this,
            [&](const QString&, const QString& text) { errors << text; });
    QTimer boxCloser;
    connect(&boxCloser, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    boxCloser.start(10);

    auto form =
        std::make_unique<TmainRiskForm>(WindowServices{clipboard, printer, saveDialog, bmpWriter});
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TTrackBar* sliders[] = {form->TrackBar1, form->TrackBar3, form->TrackBar2};
    QSignalSpy probability(form->TrackBar1, &TTrackBar::Change);
    QSignalSpy exposure(form->TrackBar3, &TTrackBar::Change);
    QSignalSpy consequence(form->TrackBar2, &TTrackBar::Change);

    // Copies and saves spread over the moves, each after the window has been painted anew.
    int copies = 0, saves = 0;
    for (int move = 1; move <= kMoves; ++move) {
      TTrackBar* slider = sliders[move % 3];
      slider->setPosition((slider->Position() + 1 + move % 7) % 51);  // always a change
      if (move % (kMoves / kCopies) == 0) {
        QCoreApplication::processEvents();
        QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
        ++copies;
      }
      if (move % (kMoves / kSaves) == 0) {
        saveDialog.path = folder.filePath(QStringLiteral("shot-%1.bmp").arg(saves));
        QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
        ++saves;
      }
    }
    QCoreApplication::processEvents();
    QCOMPARE(errors, QStringList());
    QCOMPARE(probability.count() + exposure.count() + consequence.count(), kMoves);
    QCOMPARE(copies, kCopies);
    QCOMPARE(saveDialog.runs, kSaves);

    const RiskInputs last{form->TrackBar1->Position(), form->TrackBar3->Position(),
                          form->TrackBar2->Position()};
    QCOMPARE(form->Memo1->Text(), ExpectedMemo(last));
    // The last command was a save; the clipboard holds the image of the last copy.
    QCOMPARE(form->Label41->Caption(), "BMP saved in " + saveDialog.path);
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    QVERIFY(held != nullptr);
    QCOMPARE(held->formats(),
             (QStringList{QStringLiteral("image/png"), QStringLiteral("image/bmp")}));
    QCOMPARE(QImage::fromData(held->data(QStringLiteral("image/png")), "PNG").size(),
             QSize(792, 573));
    QCOMPARE(held->data(QStringLiteral("image/bmp")).size(), kBmpSize);
    for (int n = 0; n < kSaves; ++n) {
      const QFileInfo saved(folder.filePath(QStringLiteral("shot-%1.bmp").arg(n)));
      QVERIFY2(saved.size() == kBmpSize, qPrintable(saved.filePath()));
    }

    form.reset();
    QCoreApplication::processEvents();
#if defined(__SANITIZE_ADDRESS__)
    // Whatever the session left unreferenced, while Qt's own state is still alive; the check
    // at exit then covers what goes with the application object.
    QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#endif
  }
};

int main(int argc, char** argv) {
  RiskApplication app(argc, argv);
  TestLeakSession test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_leak_session.moc"
