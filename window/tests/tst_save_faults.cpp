// A save whose path names a folder, with the real SaveBmpFile behind the window and a stand-in
// dialog: Qt's own dialog goes into a folder instead of returning it, so only this way does
// the window meet such a path. The other failed saves go through the real dialog in
// tests/e2e/test_faults_save.py.

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "desktop/application/risk_application.h"
#include "desktop/image/display_bmp_writer.h"
#include "window/mainRisk.h"
#include "window/tests/fake_services.h"

using namespace risk;

namespace {

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestSaveFaults : public QObject {
  Q_OBJECT

  FakeClipboard clipboard;
  FakePrinter printer;
  FakeSaveDialog saveDialog;
  DisplayBmpWriter bmpWriter;

 private slots:
  void pathNamingAFolder_data() {
    QTest::addColumn<QStringList>("inside");
    QTest::newRow("empty folder") << QStringList{};
    QTest::newRow("folder with a file") << QStringList{"shot.bmp"};
  }

  void pathNamingAFolder() {
    QFETCH(QStringList, inside);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString path = root.filePath("shot.bmp");
    QVERIFY(QDir(root.path()).mkdir("shot.bmp"));
    for (const QString& name : inside) {
      QFile file(path + "/" + name);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("old");
    }

    TmainRiskForm form(WindowServices{clipboard, printer, saveDialog, bmpWriter});
    form.show();
    saveDialog.path = path;
    QString text;
    QPointer<QWidget> boxParent;
    QStringList rootWhileOpen, folderWhileOpen;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text = box->text();
        boxParent = box->parentWidget();
        rootWhileOpen = Entries(root.path());
        folderWhileOpen = Entries(path);
        box->accept();
      }
    });
    closer.start(10);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    QTRY_COMPARE(text, "Cannot create file " + path + ".");
    QCOMPARE(boxParent.data(), &form);
    // While the box was open: nothing added, nothing lost.
    QCOMPARE(rootWhileOpen, QStringList{"shot.bmp"});
    QCOMPARE(folderWhileOpen, inside);
    QVERIFY(form.SpeedButton1->isVisible() && form.SpeedButton2->isVisible() &&
            form.SpeedButton3->isVisible());
    QVERIFY(!form.Label41->isVisible());
    for (const QString& name : inside) {
      QFile file(path + "/" + name);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), QByteArray("old"));
    }

    // The calculator goes on: the sliders still recalculate and the next save works.
    form.TrackBar1->setPosition(50);
    QVERIFY(form.Memo1->Text().startsWith("OK\r\n30+"));
    const QString good = root.filePath("good.bmp");
    saveDialog.path = good;
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    QCOMPARE(QFileInfo(good).size(), qint64{54 + 792 * 4 * 573});
    QCOMPARE(form.Label41->Caption(), "BMP saved in " + good);
  }
};

int main(int argc, char** argv) {
  RiskApplication app(argc, argv);
  TestSaveFaults test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_save_faults.moc"
