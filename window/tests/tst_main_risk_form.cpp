/*
 * Checks the risk window under Qt Test with a fake clipboard, printer and save dialog and the
 * display BMP writer, all kept as members and handed to a new form by init, which cleanup
 * destroys. Placement tests compare the connecting lines, risk bar and memo with PlaceNomogram and
 * ExpectedMemo for the same positions, so the window is held to the scoring code rather than to
 * fixed numbers. Other tests cover focus and keys, accessibility, child order, centring and the
 * output commands. Error boxes are closed by a 10 ms timer that keeps their text for the test to
 * compare.
 */
#include <cstdio>
#include <memory>

#include <QAccessible>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "desktop/application/risk_application.h"
#include "desktop/image/display_bmp_writer.h"
#include "desktop/streams/standard_streams.h"
#include "layout/calculator_layout.h"
#include "scoring/nomogram.h"
#include "scoring/risk_model.h"
#include "window/mainRisk.h"
#include "window/tests/fake_services.h"
#include "window/tests/window_expectations.h"

using namespace risk;

namespace {

// Records the order of a control's geometry events.
class GeometryLog : public QObject {
 public:
  // The filter stays on the widget until this object is destroyed, so each log lasts only for its
  // test's scope.
  explicit GeometryLog(QWidget* widget) { widget->installEventFilter(this); }
  QString events;

 protected:
  // Returns false so the control still handles every event; Move logs M and Resize logs R, which
  // lets a test read the order in which setTop and setHeight reached the control.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move) events += 'M';
    if (event->type() == QEvent::Resize) events += 'R';
    return false;
  }
};

}  // namespace

// The fakes outlive each form and are reset in init, so a test may set their state before the form
// is built or read what the form asked of them afterwards.
class TestMainRiskForm : public QObject {
  Q_OBJECT

  FakeClipboard clipboard;
  FakePrinter printer;
  FakeSaveDialog saveDialog;
  DisplayBmpWriter bmpWriter;
  std::unique_ptr<TmainRiskForm> form;

  // Exposure is TrackBar3 and consequence TrackBar2; each changed position raises its own
  // recalculation, so the last one reflects all three.
  void SetPositions(int probability, int exposure, int consequence) {
    form->TrackBar1->setPosition(probability);
    form->TrackBar3->setPosition(exposure);
    form->TrackBar2->setPosition(consequence);
  }

  // QCOMPARE inside this helper returns from the helper only, so a loop that calls it must check
  // QTest::currentTestFailed afterwards.
  void ExpectPlacementOf(const RiskInputs& inputs) {
    const NomogramPlacement expected = PlaceNomogram(inputs, layout::kCalculatorNomogramBounds);
    QCOMPARE(Placement(*form->abcLine1), expected.FirstLine);
    QCOMPARE(Placement(*form->abcLine3), expected.SecondLine);
    QCOMPARE(form->ProgressBar1->Position(), expected.BarPosition);
    QCOMPARE(form->Memo1->Text(), ExpectedMemo(inputs));
  }

 private slots:
  // Assigning {} clears the clipboard's refusal and captured bytes and puts the dialog back to
  // confirming with no runs; the printer keeps its last image and only loses busy.
  void init() {
    clipboard = {};
    printer.busy = false;
    saveDialog = {};
    form =
        std::make_unique<TmainRiskForm>(WindowServices{clipboard, printer, saveDialog, bmpWriter});
  }
  void cleanup() { form.reset(); }

  // Before show the captions are still the design names; showing runs the first recalculation with
  // the starting positions 0, 20 and 40 for probability, exposure and consequence.
  void layoutCaptionsAreNeverSeen() {
    QCOMPARE(form->Label31->Caption(), QStringLiteral("Label31"));  // built, not yet shown
    QCOMPARE(form->ProgressBar1->Position(), 800);
    form->show();
    QCOMPARE(form->Label31->Caption(), QStringLiteral("<6            "));
    QCOMPARE(form->Label33->Caption(), QStringLiteral("Unconfirmed"));
    QCOMPARE(form->Label35->Caption(), QStringLiteral("Important"));
    QCOMPARE(form->Label37->Caption(), QStringLiteral("40"));
    QCOMPARE(form->Label42->Caption(), QStringLiteral("Moderate Risk"));
    // The first line falls from 154 to 154 + 243 = 397, and the rising second line has its lower
    // end at the same place: 252 + 145 = 397.
    QCOMPARE(Placement(*form->abcLine1), (LinePlacement{154, 243, LineDirection::diToptoBottom}));
    QCOMPARE(Placement(*form->abcLine3), (LinePlacement{252, 145, LineDirection::diBottomtoTop}));
    QCOMPARE(form->ProgressBar1->Position(), 510);
    QCOMPARE(form->TrackBar1->SelStart(), 0);
    QCOMPARE(form->TrackBar1->SelEnd(), 50);
    QCOMPARE(form->TrackBar3->SelStart(), 0);
    QCOMPARE(form->TrackBar3->SelEnd(), 20);
    // Only SelStart follows the consequence slider, so its start of 40 stands beyond an end of 0.
    QCOMPARE(form->TrackBar2->SelStart(), 40);
    QCOMPARE(form->TrackBar2->SelEnd(), 0);
    const QString memo = form->Memo1->Text();
    // 63 characters: OK and the five captions, the first padded to 14, each followed by CRLF: 4 +
    // 16 + 13 + 11 + 4 + 15.
    QCOMPARE(memo.size(), 63);
    QCOMPARE(memo, QStringLiteral("OK\r\n<6            \r\nUnconfirmed\r\nImportant\r\n40\r\n"
                                  "Moderate Risk\r\n"));
  }

  // At position 0 both selection ends meet; the second line still starts at 397 (75 + 322) and now
  // reaches up to 75.
  void consequenceToTheTopClearsItsSelection() {
    form->show();
    form->TrackBar2->setPosition(0);
    QCOMPARE(form->TrackBar2->SelStart(), 0);
    QCOMPARE(form->TrackBar2->SelEnd(), 0);
    QCOMPARE(Placement(*form->abcLine1), (LinePlacement{154, 243, LineDirection::diToptoBottom}));
    QCOMPARE(Placement(*form->abcLine3), (LinePlacement{75, 322, LineDirection::diBottomtoTop}));
    QCOMPARE(form->ProgressBar1->Position(), 798);
    QCOMPARE(form->Label35->Caption(), QStringLiteral("Catastrophe"));
    QCOMPARE(form->Label37->Caption(), QStringLiteral("1600"));
    QCOMPARE(form->Label42->Caption(), QStringLiteral("Very High Risk"));
  }

  // Probability 0, exposure 50 and consequence 0 put the second line's top above the client area
  // and the bar at 927; the window keeps both values as computed.
  void lineAboveTheClientAreaAndBarBeyondItsMax() {
    form->show();
    SetPositions(0, 50, 0);
    QCOMPARE(form->abcLine3->Top(), -4);
    QCOMPARE(form->ProgressBar1->Position(), 927);
    QCOMPARE(form->Label37->Caption(), QStringLiteral("10000"));
  }

  void levelAndRisingLinesAreWrittenInOrder() {
    form->show();
    SetPositions(0, 20, 40);
    // The logs start only here, so the geometry events of the earlier positions do not count.
    GeometryLog first(form->abcLine1), second(form->abcLine3);
    form->TrackBar1->setPosition(15);
    form->TrackBar3->setPosition(1);  // equal thumb heights: a level first line
    QCOMPARE(Placement(*form->abcLine1), (LinePlacement{228, 6, LineDirection::diHorizontal}));
    ExpectPlacementOf({15, 1, 40});
    QCOMPARE(PlaceNomogram({15, 1, 40}, layout::kCalculatorNomogramBounds).TieY, 231);
    // A falling or level line takes its top before its height; a rising one its height first.
    first.events.clear();
    second.events.clear();
    // The rising first line is resized then moved (RM) and the falling second moved then resized
    // (MR); endsWith skips the events of the earlier setPosition calls within SetPositions.
    SetPositions(50, 0, 50);  // first line rises, second falls
    QVERIFY2(first.events.endsWith("RM"), qPrintable(first.events));
    QVERIFY2(second.events.endsWith("MR"), qPrintable(second.events));
  }

  // The handler reads no sender, so calling it again from the form or any slider gives the same
  // memo and placement; a repeated run changes nothing.
  void everyRaiserGivesTheSameResult() {
    form->show();
    SetPositions(7, 33, 21);
    const QString memo = form->Memo1->Text();
    for (QObject* sender : std::initializer_list<QObject*>{form.get(), form->TrackBar1,
                                                           form->TrackBar2, form->TrackBar3}) {
      form->TrackBar1Change(sender);
      QCOMPARE(form->Memo1->Text(), memo);
      ExpectPlacementOf({7, 33, 21});
    }
  }

  // Probability runs over all 51 positions, exposure every third, and consequence every fourth
  // from p % 4, so successive probabilities meet different consequence values; qFatal stops at the
  // first mismatch and names its positions.
  void controlsFollowTheModelAcrossPositions() {
    form->show();
    for (int p = 0; p <= 50; ++p) {
      for (int e = 0; e <= 50; e += 3) {
        for (int c = p % 4; c <= 50; c += 4) {
          SetPositions(p, e, c);
          ExpectPlacementOf({p, e, c});
          if (QTest::currentTestFailed()) qFatal("at %d %d %d", p, e, c);
        }
      }
    }
  }

  // Positions 50, 0 and 50 give a score of 0.1, written with the separator set before show.
  void scoreTextUsesTheRegionalSeparator() {
    form->setDecimalSeparator(",");
    form->show();
    SetPositions(50, 0, 50);
    QCOMPARE(form->Label37->Caption(), QStringLiteral("0,1"));
    QCOMPARE(form->Memo1->Text(), ExpectedMemo({50, 0, 50}, ","));
  }

  // The first focus is the probability slider; Tab then goes consequence, exposure, OK, Cancel and
  // wraps back to probability.
  void tabOrderAndTheFirstFocus() {
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), form->TrackBar1);
    const QWidget* order[] = {form->TrackBar2, form->TrackBar3, form->BitBtn1, form->BitBtn2,
                              form->TrackBar1};
    for (const QWidget* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  // winId creates the native window without showing it, so the key arrives before any activation;
  // Down must still move the probability slider from 0 to 1.
  void keysBeforeTheActivationReachTheFirstSlider() {
    // Qt on Wayland can apply the window's activation after the first keys sent to it.
    form->winId();
    QTest::keyClick(form->windowHandle(), Qt::Key_Down);
    QCOMPARE(form->TrackBar1->Position(), 1);
  }

  // Exposure starts at 20: Up steps to 19, PageDown two the other way to 21, End to the maximum
  // 50.
  void keysOnTheFocusedSlider() {
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->TrackBar3->setFocus();
    QTest::keyClick(form->TrackBar3, Qt::Key_Up);
    QCOMPARE(form->TrackBar3->Position(), 19);
    QTest::keyClick(form->TrackBar3, Qt::Key_PageDown);
    QCOMPARE(form->TrackBar3->Position(), 21);
    QTest::keyClick(form->TrackBar3, Qt::Key_End);
    QCOMPARE(form->TrackBar3->Position(), 50);
    ExpectPlacementOf({0, 50, 40});
  }

  // focus indexes the targets consequence slider, OK and Cancel; okClicked tells which of the two
  // buttons must have been clicked once.
  void enterOnASliderClicksOkAndEscClicksCancelAnywhere_data() {
    QTest::addColumn<int>("focus");  // 0: a slider, 1: OK, 2: Cancel
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("okClicked");
    QTest::newRow("Enter on a slider") << 0 << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on a slider") << 0 << int(Qt::Key_Enter) << true;
    QTest::newRow("Enter on Cancel") << 2 << int(Qt::Key_Return) << false;
    QTest::newRow("Esc on a slider") << 0 << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc on OK") << 1 << int(Qt::Key_Escape) << false;
  }
  void enterOnASliderClicksOkAndEscClicksCancelAnywhere() {
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(bool, okClicked);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget* target[] = {form->TrackBar2, form->BitBtn1, form->BitBtn2};
    target[focus]->setFocus();
    QSignalSpy ok(form->BitBtn1, &QPushButton::clicked);
    QSignalSpy cancel(form->BitBtn2, &QPushButton::clicked);
    QTest::keyClick(target[focus], static_cast<Qt::Key>(key));
    QCOMPARE(ok.count(), okClicked ? 1 : 0);
    QCOMPARE(cancel.count(), okClicked ? 0 : 1);
    QVERIFY(!form->isVisible());  // either one closes the window
  }

  // Controls keep their design geometry whether the window grows or shrinks.
  void resizingMovesNothing() {
    form->show();
    const QRect slider = form->TrackBar2->geometry(), bar = form->ProgressBar1->geometry();
    form->resize(1200, 900);
    QCOMPARE(form->TrackBar2->geometry(), slider);
    QCOMPARE(form->ProgressBar1->geometry(), bar);
    form->resize(300, 200);
    QCOMPARE(form->TrackBar2->geometry(), slider);
  }

  // Where the window stands on the screens that the test's run gives the offscreen platform:
  // RISK_EXPECTED_CENTRE "x,y", or the default single 800 x 800 screen. Offscreen windows have
  // a frame of 2 pixels on each side, so the outer size is 796 x 577.
  void centredOnTheDesktopAtTheFirstShowOnly() {
    // With the default screen the expected corner is (800 - 796) / 2 = 2 across and (800 - 577) /
    // 2 = 111.5, taken as 111, down.
    const QStringList expected =
        qEnvironmentVariable("RISK_EXPECTED_CENTRE", QStringLiteral("2,111")).split(',');
    form->show();
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(expected[0].toInt(), expected[1].toInt()));
    // Moved while hidden, the window keeps its place when shown again, so centring happens at the
    // first show only.
    form->hide();
    form->move(10, 20);
    form->show();
    QCOMPARE(form->pos(), QPoint(10, 20));
  }

  void statusLabelHidesOnADoubleClick() {
    form->show();
    QVERIFY(!form->Label41->isVisible());
    form->Label41->show();
    QTest::mouseDClick(form->Label41, Qt::LeftButton);
    QVERIFY(!form->Label41->isVisible());
  }

  // The recalculation fails (a position the model refuses): the error box comes, and the
  // window is still centred and shown.
  void failingShowTimeRecalculationStillShowsTheWindow() {
    {
      // Blocking the signals keeps the out-of-range position from being calculated before show;
      // the calculation at show then meets 55 against the model's 0 to 50.
      const QSignalBlocker quiet(form->TrackBar1);
      form->TrackBar1->setMax(60);
      form->TrackBar1->setPosition(55);
    }
    QString boxText;
    QTimer closer;
    // The box is modal, so the timer polls the active modal widget, keeps its text and closes it.
    connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxText = box->text();
        box->accept();
      }
    });
    closer.start(10);
    form->show();
    QVERIFY(form->isVisible());
    QTRY_COMPARE(boxText, QStringLiteral("probability position 55 is outside 0 to 50."));
    // Despite the failed recalculation, the window still stands centred across the virtual
    // desktop.
    const QRect desktop = form->screen()->virtualGeometry();
    QCOMPARE(form->frameGeometry().left(), (desktop.width() - form->frameGeometry().width()) / 2);
  }

  // A screen reader can tell the positions, what they mean, the score and the category, each
  // read-out under its heading.
  void accessibleNamesAndValues() {
    // Each case gives a control's role, accessible name, description, value and heading; the
    // read-outs take their headings from the group's labels, and the score and category share
    // Label36.
    form->show();
    const struct {
      QWidget* widget;
      QAccessible::Role role;
      const char* name;
      const char* value;
      const char* description;
      QWidget* heading;
    } cases[] = {
        {form->TrackBar1, QAccessible::Slider, "Probability: debt age in months", "0", "<6",
         nullptr},
        {form->TrackBar2, QAccessible::Slider, "Consequence", "40", "Important", nullptr},
        {form->TrackBar3, QAccessible::Slider, "Exposure", "20", "Unconfirmed", nullptr},
        {form->ProgressBar1, QAccessible::ProgressBar, "Risk", "510", "", nullptr},
        {form->Label31, QAccessible::StaticText, "<6", "", "Probability", form->Label30},
        {form->Label33, QAccessible::StaticText, "Unconfirmed", "", "Exposure", form->Label32},
        {form->Label35, QAccessible::StaticText, "Important", "", "Consequence", form->Label34},
        {form->Label37, QAccessible::StaticText, "40", "", "Risk score", form->Label36},
        {form->Label42, QAccessible::StaticText, "Moderate Risk", "", "Risk category",
         form->Label36},
        {form->Label30, QAccessible::StaticText, "Probability", "", "", nullptr},
    };
    for (const auto& c : cases) {
      QAccessibleInterface* item = QAccessible::queryAccessibleInterface(c.widget);
      QVERIFY(item);
      QCOMPARE(item->role(), c.role);
      QCOMPARE(item->text(QAccessible::Name), QString(c.name));
      QCOMPARE(item->text(QAccessible::Description), QString(c.description));
      // The value is compared only where a case lists one.
      if (*c.value) QCOMPARE(item->valueInterface()->currentValue().toString(), QString(c.value));
      QList<QObject*> headings;
      // Headings are the objects of each item's Label relations; a control without a heading must
      // have none.
      for (const auto& [related, relation] : item->relations(QAccessible::Label)) {
        headings.append(related->object());
      }
      QCOMPARE(headings, c.heading ? QList<QObject*>{c.heading} : QList<QObject*>{});
    }
  }

  // Controls stand on their parents in the design's creation order, which is also the order
  // in which they are drawn, a later one over an earlier one.
  void controlsInCreationOrderOnTheirParents() {
    // QObject children keep their creation order, which also sets the drawing order among
    // siblings; non-widget children are skipped.
    const auto children = [](const QWidget* parent) {
      QList<QWidget*> widgets;
      for (QObject* child : parent->children()) {
        if (child->isWidgetType()) widgets.append(static_cast<QWidget*>(child));
      }
      return widgets;
    };
    const QList<QWidget*> onTheForm = {
        form->Label1,       form->Label2,       form->Label3,    form->Label4,
        form->Label5,       form->Label6,       form->Label7,    form->Label8,
        form->Label9,       form->Label10,      form->Label11,   form->Label12,
        form->abcLine1,     form->abcLine2,     form->abcLine3,  form->Label13,
        form->Label14,      form->Label15,      form->Label16,   form->Label17,
        form->Label18,      form->Label19,      form->Label20,   form->Label21,
        form->Label22,      form->Label23,      form->Label24,   form->abcBackground1,
        form->Label25,      form->Label26,      form->Label27,   form->Label28,
        form->Label29,      form->Label38,      form->Label39,   form->Label40,
        form->SpeedButton1, form->SpeedButton2, form->Label41,   form->SpeedButton3,
        form->TrackBar1,    form->TrackBar2,    form->TrackBar3, form->ProgressBar1,
        form->GroupBox1,    form->Memo1,        form->BitBtn1,   form->BitBtn2,
    };
    const QList<QWidget*> inTheGroup = {
        form->Label30, form->Label31, form->Label32, form->Label33, form->Label34,
        form->Label35, form->Label36, form->Label37, form->Label42,
    };
    // The group's labels must stand on GroupBox1, not on the form.
    QCOMPARE(children(form.get()), onTheForm);
    QCOMPARE(children(form->GroupBox1), inTheGroup);
  }

  // The window is a frame named by its caption, without the labels that are blanks only.
  void accessibleFrame() {
    // Each accessible child must sit at its own index with the window as its parent; the blank
    // labels are left out, so they have no index either.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(form.get());
    QVERIFY(frame);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Talvoro Risk Score Calculator"));
    QList<QObject*> children;
    for (int i = 0; i < frame->childCount(); ++i) {
      QAccessibleInterface* child = frame->child(i);
      QCOMPARE(frame->indexOfChild(child), i);
      QCOMPARE(child->parent()->object(), form.get());
      children.append(child->object());
    }
    QVERIFY(children.contains(form->Label1));  // blanks around "<6"
    QVERIFY(children.contains(form->TrackBar1));
    QVERIFY(children.contains(form->GroupBox1));
    for (TLabel* blank : {form->Label8, form->Label11, form->Label13, form->Label24}) {
      QVERIFY(!children.contains(blank));
      QCOMPARE(frame->indexOfChild(QAccessible::queryAccessibleInterface(blank)), -1);
    }
  }

  // A slider moved by a screen reader recalculates, so OK hands back what the window shows.
  void valueSetByScreenReaderRecalculates() {
    form->show();
    // Setting the exposure slider through its value interface must raise the same recalculation as
    // a move; Lines().at(2) is the exposure line, after OK and probability.
    QAccessible::queryAccessibleInterface(form->TrackBar3)->valueInterface()->setCurrentValue(50);
    QCOMPARE(form->Label33->Caption(), form->ExposureLabels.at(ScaleIndex(50)));
    QCOMPARE(form->Memo1->Lines().at(2), form->ExposureLabels.at(ScaleIndex(50)));
  }

  // --- output commands ---

  void okHandsBackTheResultLines() {
    // A temporary stream takes the answer copy, and the form is rebuilt to receive it as the fifth
    // service.
    std::FILE* answer = std::tmpfile();
    StreamAnswerCopy answerCopy(answer);
    form = std::make_unique<TmainRiskForm>(
        WindowServices{clipboard, printer, saveDialog, bmpWriter, &answerCopy});
    form->show();
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    const QByteArray expected =
        "OK\r\n<6            \r\nUnconfirmed\r\nImportant\r\n40\r\nModerate Risk\r\n";
    QCOMPARE(clipboard.text, expected);
    QCOMPARE(clipboard.text.size(), 63);
    QVERIFY(!form->isVisible());
    // Reading up to 128 bytes must give exactly 63, the same bytes as the clipboard, so nothing
    // more was written; the zeroed buffer ends the string for the comparison.
    std::rewind(answer);
    char written[128] = {};
    QCOMPARE(std::fread(written, 1, sizeof written, answer), std::size_t{63});
    QCOMPARE(QByteArray(written), expected);
    std::fclose(answer);
  }

  void okAfterMovesHandsBackTheLastPositions() {
    form->show();
    // The hand-back follows the last recalculation, not the starting positions.
    SetPositions(50, 10, 50);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QCOMPARE(QString::fromUtf8(clipboard.text), ExpectedMemo({50, 10, 50}));
  }

  void cancelHandsBackCancelWhateverTheSliders() {
    form->show();
    // The moves leave an OK memo; Cancel replaces it with the single Cancel line.
    SetPositions(3, 42, 27);
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QCOMPARE(clipboard.text, QByteArray("Cancel\r\n"));
    QVERIFY(!form->isVisible());
  }

  void okClosesEvenWhenTheClipboardRefuses() {
    // SetText throws on a refusing clipboard; the window catches it and closes anyway.
    clipboard.refuse = true;
    form->show();
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QVERIFY(!form->isVisible());
  }

  void closingThroughTheFrameHandsNothingBack() {
    form->show();
    // Closing the window directly goes through neither OK nor Cancel, so nothing reaches the
    // clipboard.
    form->close();
    QVERIFY(clipboard.text.isEmpty());
  }

  void saveWritesTheWindowWithoutTheOutputButtons() {
    QTemporaryDir folder;
    // The real display BMP writer writes into a temporary folder.
    saveDialog.path = folder.filePath("shot.bmp");
    form->show();
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QCOMPARE(form->Label41->Caption(), "BMP saved in " + saveDialog.path);
    QVERIFY(form->Label41->isVisible());
    QVERIFY(form->SpeedButton1->isVisible() && form->SpeedButton2->isVisible() &&
            form->SpeedButton3->isVisible());
    QFile saved(saveDialog.path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // 792 x 573 x 4 = 1815264 pixel bytes, plus the 54 bytes of the BMP headers.
    QCOMPARE(saved.size(), qint64{1815318});  // 792 x 573 at 32 bits per pixel
    const QImage image = QImage::fromData(saved.readAll(), "BMP");
    const QColor window = form->palette().color(QPalette::Window);
    // The output buttons are hidden while the window is captured, so their centres show the window
    // colour, while OK, which stays, does not; they are shown again afterwards.
    QCOMPARE(image.pixelColor(form->SpeedButton1->geometry().center()), window);
    QCOMPARE(image.pixelColor(form->SpeedButton3->geometry().center()), window);
    QVERIFY(image.pixelColor(form->BitBtn1->geometry().topLeft() + QPoint(1, 1)) != window);
  }

  void cancellingTheSaveDialogChangesNothing() {
    // The dialog is run once, but its refusal returns before anything is hidden or captioned.
    saveDialog.confirm = false;
    form->show();
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QCOMPARE(saveDialog.runs, 1);
    QVERIFY(!form->Label41->isVisible());
    QCOMPARE(form->Label41->Caption(), QStringLiteral("Label41"));
  }

  // A failed save reports the error and gives the output buttons back; the status label stays
  // hidden.
  void failedSaveGivesTheButtonsBack() {
    QTemporaryDir folder;
    // A folder that does not exist makes the real writer fail; the error leaves the save before
    // its caption, so Label41, hidden with the buttons, stays hidden while the scope guard gives
    // the buttons back.
    saveDialog.path = folder.filePath("missing/shot.bmp");
    CloseNextErrorBox();
    form->show();
    form->Label41->show();
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QTRY_COMPARE(lastBoxText, "Cannot create file " + saveDialog.path + ".");
    QVERIFY(form->SpeedButton1->isVisible() && form->SpeedButton2->isVisible() &&
            form->SpeedButton3->isVisible());
    QVERIFY(!form->Label41->isVisible());
    QVERIFY(!QFile::exists(saveDialog.path));
  }

  // A disk that fills while the file is written: offscreen, only a writer of the tests fails so.
  void saveFailingWhileWritingGivesTheButtonsBack() {
    // FakeBmpWriter records the path, then throws its failure text, as a disk filling during the
    // write would; the box shows that text with a full stop.
    FakeBmpWriter fullDisk;
    fullDisk.failure = "Stream write error";
    form =
        std::make_unique<TmainRiskForm>(WindowServices{clipboard, printer, saveDialog, fullDisk});
    saveDialog.path = QStringLiteral("/media/full/shot.bmp");
    CloseNextErrorBox();
    form->show();
    form->Label41->show();
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QTRY_COMPARE(lastBoxText, QStringLiteral("Stream write error."));
    QVERIFY(form->SpeedButton1->isVisible() && form->SpeedButton2->isVisible() &&
            form->SpeedButton3->isVisible());
    QVERIFY(!form->Label41->isVisible());
    QCOMPARE(fullDisk.savedTo, QStringList{saveDialog.path});
  }

  // The copy puts PNG and BMP of the whole window on the clipboard, which in the fake clears its
  // text; the buttons are hidden for the capture as in a save.
  void copyPutsTheImageOnTheClipboard() {
    form->show();
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    QCOMPARE(form->Label41->Caption(), QStringLiteral("BMP saved to the clipboard"));
    QVERIFY(form->Label41->isVisible());
    const QImage png = QImage::fromData(clipboard.png, "PNG");
    QCOMPARE(png.size(), QSize(792, 573));
    QCOMPARE(QImage::fromData(clipboard.bmp, "BMP").size(), QSize(792, 573));
    QCOMPARE(png.pixelColor(form->SpeedButton2->geometry().center()),
             form->palette().color(QPalette::Window));
    QVERIFY(clipboard.text.isEmpty());
    // Dismissed by a double click, shown again with the next copy.
    QTest::mouseDClick(form->Label41, Qt::LeftButton);
    QVERIFY(!form->Label41->isVisible());
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    QVERIFY(form->Label41->isVisible());
  }

  // Quick Print captures without hiding anything, so the save button's centre is not the window
  // colour and the status label stays shown; the window's logical DPI goes with the image.
  void quickPrintPrintsTheWindowAsItStands() {
    form->show();
    form->Label41->show();
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    QCOMPARE(printer.printed.size(), QSize(792, 573));
    QVERIFY(printer.printed.pixelColor(form->SpeedButton2->geometry().center()) !=
            form->palette().color(QPalette::Window));
    QCOMPARE(printer.screenDpiX, double(form->logicalDpiX()));
    QVERIFY(form->Label41->isVisible());
  }

  // A busy printer throws from Print, and a later failure comes through the printer's Failed
  // signal; both must reach the error box.
  void printFailuresReachTheErrorBox() {
    CloseNextErrorBox();
    form->show();
    printer.busy = true;
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    QTRY_COMPARE(lastBoxText, QStringLiteral("Printing in progress."));
    CloseNextErrorBox();
    emit printer.Failed(kPrinterNotValidMessage);
    QTRY_COMPARE(lastBoxText, QStringLiteral("Printer selected is not valid."));
  }

 private:
  // Text of the last box closed by boxCloser, cleared by each CloseNextErrorBox.
  QString lastBoxText;
  QTimer boxCloser;

  // Closes the next error box and keeps its text.
  void CloseNextErrorBox() {
    // Disconnecting first drops the closer that a previous call connected, so one lambda serves at
    // a time; the timer keeps polling every 10 ms, so any later box in the same test is closed
    // too.
    lastBoxText.clear();
    boxCloser.disconnect();
    connect(&boxCloser, &QTimer::timeout, this, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        lastBoxText = box->text();
        box->accept();
      }
    });
    boxCloser.start(10);
  }
};

int main(int argc, char** argv) {
  // The tests run under the window's own application type, RiskApplication.
  RiskApplication app(argc, argv);
  TestMainRiskForm test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_main_risk_form.moc"
