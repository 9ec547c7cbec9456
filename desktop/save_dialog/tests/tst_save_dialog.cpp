/*
 * Tests TSaveDialog by driving Qt's own file dialog as a user would. WhenOpen polls every 10 ms
 * for the active modal QFileDialog and acts on it once, from inside the event loop that Execute
 * runs, so each case calls it before Execute. The cases check the added extension and the title,
 * that the last confirmed path is offered again and kept after a cancel, and that an existing file
 * is replaced. All paths lie in one temporary folder that every case shares.
 */
#include <functional>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "desktop/save_dialog/save_dialog.h"

using namespace risk;

namespace {

// Acts on the dialog once it is open: what the user would do in it.
void WhenOpen(std::function<void(QFileDialog&)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      // Stopped before acting, so the action runs only once; the timer has no parent and deletes
      // itself.
      poll->stop();
      poll->deleteLater();
      act(*dialog);
    }
  });
  poll->start(10);
}

QLineEdit& NameEdit(QFileDialog& dialog) {
  return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types the name and presses Save, as a user does.
void TypeAndSave(QFileDialog& dialog, const QString& name) {
  NameEdit(dialog).setText(name);
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
}

}  // namespace

class TestSaveDialog : public QObject {
  Q_OBJECT

  QTemporaryDir folder;

 private slots:
  void initTestCase() {
    // Whatever the dialog stores under the user's configuration goes into the temporary folder
    // instead.
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toUtf8());
    QDir::setCurrent(folder.path());
  }

  void addsTheExtensionToANameWithoutOne_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("no extension") << "shot"
                                  << "shot.bmp";
    QTest::newRow("other extension") << "shot.png"
                                     << "shot.png";
    // The dot in the folder name must not count as an extension, so the name still gets .bmp.
    QTest::newRow("folder with a dot") << "a.b/shot"
                                       << "a.b/shot.bmp";
  }
  void addsTheExtensionToANameWithoutOne() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QDir(folder.path()).mkpath("a.b");
    TSaveDialog saveDialog("Filename to save BMP to", "bmp");
    QString title;
    WhenOpen([&](QFileDialog& dialog) {
      title = dialog.windowTitle();
      TypeAndSave(dialog, folder.filePath(typed));
    });
    QVERIFY(saveDialog.Execute(nullptr));
    QCOMPARE(saveDialog.FileName(), folder.filePath(chosen));
    QCOMPARE(title, QStringLiteral("Filename to save BMP to"));
  }

  void offersTheLastPathAgainAndCancelChangesNothing() {
    TSaveDialog saveDialog("Filename to save BMP to", "bmp");
    WhenOpen([&](QFileDialog& dialog) { TypeAndSave(dialog, folder.filePath("first")); });
    QVERIFY(saveDialog.Execute(nullptr));
    QString offeredName, offeredFolder;
    // The confirmed first.bmp, with its added extension, is offered in its folder; rejecting
    // leaves FileName unchanged.
    WhenOpen([&](QFileDialog& dialog) {
      offeredName = NameEdit(dialog).text();
      offeredFolder = dialog.directory().absolutePath();
      dialog.reject();
    });
    QVERIFY(!saveDialog.Execute(nullptr));
    QCOMPARE(offeredName, QStringLiteral("first.bmp"));
    QCOMPARE(offeredFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(saveDialog.FileName(), folder.filePath("first.bmp"));
  }

  void replacesAnExistingFileWithoutAQuestion() {
    QFile existing(folder.filePath("old.bmp"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    TSaveDialog saveDialog("Filename to save BMP to", "bmp");
    // Were a question box to open, nothing would answer it, and Execute would not return.
    WhenOpen([&](QFileDialog& dialog) {
      TypeAndSave(dialog, folder.filePath("old.bmp"));  // no overwrite question may come up
    });
    QVERIFY(saveDialog.Execute(nullptr));
    QCOMPARE(saveDialog.FileName(), folder.filePath("old.bmp"));
  }
};

QTEST_MAIN(TestSaveDialog)
#include "tst_save_dialog.moc"
