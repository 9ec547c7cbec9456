// Seeded random use of the live window: keys, Tab, clicks and double clicks, drags (with keys
// typed on the way), resizes, and now and then OK or Cancel by a key and the window shown again.
// After every input event the window is held against a model of the positions and the focus.
//
//   RISK_RANDOM_SEED     the seed (decimal), default below
//   RISK_RANDOM_ACTIONS  how many actions to generate, default 20000
//   RISK_RANDOM_REPLAY   a printed action list, replayed instead of generated actions
// A failure prints the seed, the failing action and the action list that reproduces it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include <QHash>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "desktop/application/risk_application.h"
#include "layout/calculator_layout.h"
#include "scoring/nomogram.h"
#include "scoring/risk_model.h"
#include "window/mainRisk.h"
#include "window/tests/fake_services.h"
#include "window/tests/slider_key_model.h"
#include "window/tests/window_expectations.h"

using namespace risk;

namespace {

constexpr std::uint64_t kDefaultSeed = 20240917;
constexpr int kDefaultActions = 20000;
constexpr int kThumbHalf = 9;  // rows of the thumb on each side of its centre row

// splitmix64: the same sequence from a seed with every compiler and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }  // both included

 private:
  std::uint64_t state_;
};

// One input event. Points are in the window's coordinates.
struct Event {
  enum Kind : char {
    Key = 'k',
    Press = 'p',
    Move = 'm',
    Release = 'r',
    DoubleClick = 'd',
    Resize = 'z',
    Reopen = 'o'
  };
  Kind kind = Key;
  QString key;       // a name from kKeyNames
  int x = 0, y = 0;  // the point, or the new width and height
};

struct KeyName {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
const KeyName kKeyNames[] = {
    {"Up", Qt::Key_Up, {}},         {"Down", Qt::Key_Down, {}},
    {"Left", Qt::Key_Left, {}},     {"Right", Qt::Key_Right, {}},
    {"PgUp", Qt::Key_PageUp, {}},   {"PgDn", Qt::Key_PageDown, {}},
    {"Home", Qt::Key_Home, {}},     {"End", Qt::Key_End, {}},
    {"Tab", Qt::Key_Tab, {}},       {"BTab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"Return", Qt::Key_Return, {}}, {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Esc", Qt::Key_Escape, {}},    {"Space", Qt::Key_Space, {}},
};
const KeyName* FindKey(const QString& name) {
  for (const KeyName& k : kKeyNames) {
    if (name == QLatin1String(k.name)) return &k;
  }
  return nullptr;
}

// A user action: one or more events, written as "kDown" or "p215,300;m215,320;r215,320".
using Action = QList<Event>;

QString Text(const Action& action) {
  QStringList parts;
  for (const Event& e : action) {
    switch (e.kind) {
      case Event::Key:
        parts << "k" + e.key;
        break;
      case Event::Resize:
        parts << QStringLiteral("z%1x%2").arg(e.x).arg(e.y);
        break;
      case Event::Reopen:
        parts << QStringLiteral("o");
        break;
      default:
        parts << QStringLiteral("%1%2,%3").arg(QLatin1Char(e.kind)).arg(e.x).arg(e.y);
    }
  }
  return parts.join(';');
}

std::optional<Action> Parse(const QString& text) {
  static const QRegularExpression point(QStringLiteral("^([pmrd])(-?\\d+),(-?\\d+)$"));
  static const QRegularExpression size(QStringLiteral("^z(\\d+)x(\\d+)$"));
  Action action;
  for (const QString& part : text.split(';')) {
    Event e;
    if (part == QLatin1String("o")) {
      e.kind = Event::Reopen;
    } else if (part.startsWith('k') && FindKey(part.mid(1))) {
      e.kind = Event::Key;
      e.key = part.mid(1);
    } else if (const auto m = point.match(part); m.hasMatch()) {
      e.kind = static_cast<Event::Kind>(m.captured(1).at(0).toLatin1());
      e.x = m.captured(2).toInt();
      e.y = m.captured(3).toInt();
    } else if (const auto s = size.match(part); s.hasMatch()) {
      e.kind = Event::Resize;
      e.x = s.captured(1).toInt();
      e.y = s.captured(2).toInt();
    } else {
      return std::nullopt;
    }
    action << e;
  }
  return action;
}

QString Describe(QRect r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString Name(const QWidget* widget) {
  QString name = widget->metaObject()->className();
  if (const auto* label = qobject_cast<const TLabel*>(widget))
    name += " \"" + label->Caption() + '"';
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    name += " \"" + button->text() + '"';
  return name;
}

QRect Rect(const SliderBounds& b) {
  return {b.Left, b.Top, b.Width, b.Height};
}

// What the window should show: positions and focus (what the keys do to them in the key
// model), the window's size, a press in progress, and what OK or Cancel handed back.
struct Model : SliderKeyModel {
  std::array<int, 3> tie{-1, -1, -1};  // an equally near position a drag may take instead
  QSize size{792, 573};
  int pressed = -1;  // the slider holding the mouse
  bool dragging = false;
  int grabOffset = 0;
  bool visible = true;
  QByteArray clipboard;
  QPoint pointer{-1000, -1000};  // where the last mouse event was

  RiskInputs Inputs() const { return {position[0], position[2], position[1]}; }
  int CentreY(int slider) const { return ThumbY(position[slider], kSliders[slider]); }

  // The slider a press at this point reaches, or -1.
  int SliderAt(QPoint point) const {
    if (!QRect(QPoint(0, 0), size).contains(point)) return -1;
    for (int s = 0; s < 3; ++s) {
      if (Rect(kSliders[s]).contains(point)) return s;
    }
    return -1;
  }

  // Applies the event; false for one the model does not know the outcome of.
  bool Apply(const Event& e) {
    tie = {-1, -1, -1};
    if (visible == (e.kind == Event::Reopen)) return false;
    const QPoint from = pointer;
    if (e.kind == Event::Press || e.kind == Event::Move || e.kind == Event::Release ||
        e.kind == Event::DoubleClick) {
      pointer = {e.x, e.y};
    }
    switch (e.kind) {
      case Event::Key:
        return ApplyKey(e.key);
      case Event::Press: {
        const int s = SliderAt({e.x, e.y});
        if (s < 0 || pressed >= 0) return false;
        focus = pressed = s;
        const int offset = e.y - CentreY(s);
        dragging = std::abs(offset) <= kThumbHalf;
        grabOffset = offset;
        if (!dragging) Step(s, offset < 0 ? -2 : 2);  // one page toward the pointer
        return true;
      }
      case Event::Move:
        if (pressed < 0) return false;
        // Qt drops a move to where the pointer already is, and a real pointer sends none.
        if (dragging && pointer != from) DragTo(e.y - grabOffset);
        return true;  // a move during a page press waits for the repeat
      case Event::Release:
        if (pressed < 0) return false;
        pressed = -1;
        return true;
      case Event::DoubleClick:  // its second press comes as the double click
        for (const Event::Kind kind :
             {Event::Press, Event::Release, Event::Press, Event::Release}) {
          if (!Apply({kind, {}, e.x, e.y})) return false;
        }
        return true;
      case Event::Resize:
        size = {e.x, e.y};
        return true;
      case Event::Reopen:
        visible = true;  // where it was, with the focus where it was
        return true;
    }
    return false;
  }

  bool ApplyKey(const QString& key) {
    switch (Press(key.toStdString())) {
      case Outcome::Unknown:
        return false;
      case Outcome::Kept:
        return true;
      case Outcome::Ok:
        HandBack(ExpectedMemo(Inputs()).toUtf8());
        return true;
      case Outcome::Cancel:
        HandBack("Cancel\r\n");
        return true;
    }
    return false;
  }

  void HandBack(const QByteArray& text) {
    clipboard = text;
    visible = false;
  }

  // The position whose centre row lies nearest to y; of two equally near, either.
  void DragTo(int y) {
    const int s = pressed;
    int best = 0;
    for (int p = 1; p <= kSliders[s].Max; ++p) {
      if (std::abs(ThumbY(p, kSliders[s]) - y) < std::abs(ThumbY(best, kSliders[s]) - y)) best = p;
    }
    position[s] = best;
    if (best < kSliders[s].Max &&
        std::abs(ThumbY(best + 1, kSliders[s]) - y) == std::abs(ThumbY(best, kSliders[s]) - y)) {
      tie[s] = best + 1;
    }
  }
};

// Generates the next action from what the model says the window shows.
class ActionSource {
 public:
  explicit ActionSource(std::uint64_t seed) : random_(seed) {}

  Action Next(const Model& model) {
    const int roll = random_.Below(200);
    if (roll == 0) {
      // OK or Cancel by a key, then the window shown again.
      static const char* const closing[] = {"Return", "Enter", "Esc", "Space"};
      const char* key = closing[random_.Below(model.focus < 3 ? 3 : 4)];
      return {KeyEvent(key), Event{Event::Reopen, {}, 0, 0}};
    }
    if (roll < 30) return {KeyEvent(random_.Below(2) ? "Tab" : "BTab")};
    if (roll < 60) {
      if (auto click = ChannelClick(model)) return *click;
    } else if (roll < 90) {
      if (auto drag = Drag(model)) return *drag;
    } else if (roll < 100) {
      return {Resize()};
    }
    return {KeyEvent(StepKey(model.focus))};
  }

 private:
  // A step key; on OK or Cancel only those that a button leaves alone (its arrows move the
  // focus by Qt's own rules).
  const char* StepKey(int focus) {
    static const char* const sliderKeys[] = {"Up",   "Down", "Left", "Right",
                                             "PgUp", "PgDn", "Home", "End"};
    static const char* const buttonKeys[] = {"PgUp", "PgDn", "Home", "End"};
    return focus < 3 ? sliderKeys[random_.Below(8)] : buttonKeys[random_.Below(4)];
  }

  static Event KeyEvent(const char* name) { return {Event::Key, name, 0, 0}; }

  Event Resize() {
    // Mostly around the layout's size, now and then small enough to hide the sliders.
    if (random_.Below(4) == 0)
      return {Event::Resize, {}, random_.Between(60, 700), random_.Between(40, 500)};
    return {Event::Resize, {}, random_.Between(650, 1300), random_.Between(420, 950)};
  }

  // A column of the slider inside the window, if it has one.
  std::optional<int> Column(const Model& model, int s) {
    const QRect r = Rect(kSliders[s]).intersected(QRect(QPoint(0, 0), model.size));
    if (r.isEmpty()) return std::nullopt;
    return random_.Between(r.left(), r.right());
  }

  // Somewhere the pointer goes while the button is held: mostly along the slider, now and
  // then off the window.
  QPoint Wander(const Model& model, int s, int x) {
    const QRect r = Rect(kSliders[s]);
    const int w = model.size.width(), h = model.size.height();
    if (random_.Below(6) == 0) {
      constexpr int margin = 80;
      QPoint at(random_.Between(-margin, w + margin), random_.Between(-margin, h + margin));
      if (random_.Below(2))
        at.setX(random_.Below(2) ? -random_.Between(1, margin) : w + random_.Below(margin));
      else
        at.setY(random_.Below(2) ? -random_.Between(1, margin) : h + random_.Below(margin));
      return at;
    }
    const int y = random_.Below(3)
                      ? std::clamp(random_.Between(r.top() - 30, r.bottom() + 30), 0, h - 1)
                      : random_.Below(h);
    return {random_.Below(4) ? x : random_.Below(w), y};
  }

  // Press, moves, release; now and then a key typed while the button is held. The press gives
  // the slider the focus.
  Action Held(const Model& model, int s, QPoint press, int moves) {
    Action action{{Event::Press, {}, press.x(), press.y()}};
    QPoint at = press;
    SliderKeyModel keys = model;  // where the keys typed on the way take the focus
    keys.focus = s;
    for (int i = 0; i < moves; ++i) {
      if (random_.Below(8) == 0) {
        const char* key =
            random_.Below(3) == 0 ? (random_.Below(2) ? "Tab" : "BTab") : StepKey(keys.focus);
        keys.Press(key);
        action << KeyEvent(key);
      }
      at = Wander(model, s, press.x());
      action << Event{Event::Move, {}, at.x(), at.y()};
    }
    action << Event{Event::Release, {}, at.x(), at.y()};
    return action;
  }

  // A press beside the thumb, above or below it, in the window.
  std::optional<Action> ChannelClick(const Model& model) {
    const int s = random_.Below(3);
    const auto x = Column(model, s);
    if (!x) return std::nullopt;
    const QRect r = Rect(kSliders[s]);
    const int centre = model.CentreY(s);
    const int lowest = std::min(r.bottom(), model.size.height() - 1);
    QList<int> rows;
    for (int y = r.top(); y <= lowest; ++y) {
      if (std::abs(y - centre) > kThumbHalf) rows << y;
    }
    if (rows.isEmpty()) return std::nullopt;
    // Half of them just beyond the thumb's edge, where thumb and channel meet.
    int y = rows[random_.Below(static_cast<int>(rows.size()))];
    if (random_.Below(2)) {
      const int edge = y < centre ? centre - kThumbHalf - 1 : centre + kThumbHalf + 1;
      if (rows.contains(edge)) y = edge;
    }
    if (random_.Below(4) == 0) return Action{{Event::DoubleClick, {}, *x, y}};
    return Held(model, s, {*x, y}, random_.Below(3) == 0 ? random_.Between(1, 3) : 0);
  }

  // A press on the thumb, anywhere on its rows, then moves.
  std::optional<Action> Drag(const Model& model) {
    const int s = random_.Below(3);
    const auto x = Column(model, s);
    const int y = model.CentreY(s) + random_.Between(-kThumbHalf, kThumbHalf);
    if (!x || y >= model.size.height()) return std::nullopt;
    if (random_.Below(8) == 0) return Action{{Event::DoubleClick, {}, *x, y}};  // moves nothing
    return Held(model, s, {*x, y}, random_.Between(1, 6));
  }

  Random random_;
};

std::uint64_t SeedFromEnvironment() {
  const QByteArray text = qgetenv("RISK_RANDOM_SEED");
  bool ok = false;
  const std::uint64_t seed = text.toULongLong(&ok);
  return ok ? seed : kDefaultSeed;
}

int ActionCountFromEnvironment() {
  bool ok = false;
  const int count = qEnvironmentVariableIntValue("RISK_RANDOM_ACTIONS", &ok);
  return ok && count >= 0 ? count : kDefaultActions;
}

}  // namespace

class TestRandomUse : public QObject {
  Q_OBJECT

  FakeClipboard clipboard;
  FakePrinter printer;
  FakeSaveDialog saveDialog;
  FakeBmpWriter bmpWriter;
  std::unique_ptr<TmainRiskForm> form;
  std::array<TTrackBar*, 3> sliders{};
  std::array<QWidget*, 5> tabOrder{};
  Model model;

  // Geometry at the start; the lines and the labels whose caption changes are checked apart.
  struct Snapshot {
    QWidget* widget;
    QRect geometry;
    bool visible;
  };
  QList<Snapshot> start;
  QList<QWidget*> readOuts;
  QHash<QString, int> readOutWidths;  // label index and caption: the width first seen
  QStringList errors;
  QTimer boxCloser;
  QPoint windowPos;

  // Swallows the sliders' timer events: a held button's repeat depends on wall time, and the
  // actions' quick clicks have none.
  class NoRepeat : public QObject {
   protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
  } noRepeat;

  void Send(const Event& e) {
    QWindow* window = form->windowHandle();
    switch (e.kind) {
      case Event::Key: {
        const KeyName* k = FindKey(e.key);
        QTest::keyClick(window, k->key, k->modifiers);
        break;
      }
      case Event::Press:
        QTest::mousePress(window, Qt::LeftButton, {}, {e.x, e.y});
        break;
      case Event::Move:
        QTest::mouseMove(window, {e.x, e.y});
        break;
      case Event::Release:
        QTest::mouseRelease(window, Qt::LeftButton, {}, {e.x, e.y});
        break;
      case Event::DoubleClick:
        QTest::mouseDClick(window, Qt::LeftButton, {}, {e.x, e.y});
        break;
      case Event::Resize:
        form->resize(e.x, e.y);
        break;
      case Event::Reopen:
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        break;
    }
  }

  void Check() {
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(form->isVisible(), model.visible);
    QCOMPARE(clipboard.text, model.clipboard);
    QCOMPARE(form->pos(), windowPos);
    QCOMPARE(form->size(), model.size);
    for (int s = 0; s < 3; ++s) {
      if (sliders[s]->Position() == model.tie[s]) model.position[s] = model.tie[s];
      QCOMPARE(sliders[s]->Position(), model.position[s]);
    }
    if (model.visible) QCOMPARE(QApplication::focusWidget(), tabOrder[model.focus]);

    const RiskInputs inputs = model.Inputs();
    // Hidden, the memo holds what was handed back; shown again, the positions' lines.
    QCOMPARE(form->Memo1->Text(),
             model.visible ? ExpectedMemo(inputs) : QString::fromUtf8(model.clipboard));
    const NomogramPlacement expected = PlaceNomogram(inputs, layout::kCalculatorNomogramBounds);
    QCOMPARE(Placement(*form->abcLine1), expected.FirstLine);
    QCOMPARE(Placement(*form->abcLine3), expected.SecondLine);
    QCOMPARE(form->ProgressBar1->Position(), expected.BarPosition);
    // The selections follow the positions; their other ends stay.
    QCOMPARE(form->TrackBar1->SelStart(), inputs.ProbabilityPosition);
    QCOMPARE(form->TrackBar1->SelEnd(), 50);
    QCOMPARE(form->TrackBar3->SelStart(), 0);
    QCOMPARE(form->TrackBar3->SelEnd(), inputs.ExposurePosition);
    QCOMPARE(form->TrackBar2->SelStart(), inputs.ConsequencePosition);
    QCOMPARE(form->TrackBar2->SelEnd(), 0);

    for (const Snapshot& s : start) {
      const QRect now = s.widget->geometry();
      if (s.widget->isVisibleTo(form.get()) != s.visible) {
        QFAIL(qPrintable(Name(s.widget) + (s.visible ? " was hidden" : " was shown")));
      }
      if (s.widget == form->abcLine1 || s.widget == form->abcLine3) {
        const auto* line = static_cast<const TabcLine*>(s.widget);
        QCOMPARE(now, QRect(s.geometry.x(), line->Top(), s.geometry.width(),
                            std::max(line->Height(), 0)));
      } else if (const auto index = readOuts.indexOf(s.widget); index >= 0) {
        // Auto-size keeps the left edge and the height; the same caption, the same width.
        QCOMPARE(now.topLeft(), s.geometry.topLeft());
        QCOMPARE(now.height(), s.geometry.height());
        const QString key =
            QString::number(index) + '|' + static_cast<const TLabel*>(readOuts[index])->Caption();
        QCOMPARE(now.width(), readOutWidths.value(key, now.width()));
        readOutWidths.insert(key, now.width());
      } else {
        if (now != s.geometry) {
          QFAIL(qPrintable(Name(s.widget) + " moved from " + Describe(s.geometry) + " to " +
                           Describe(now)));
        }
      }
    }
  }

  void Report(std::uint64_t seed, const QList<Action>& done, qsizetype failing, int event) {
    QStringList list;
    for (const Action& a : done) list << Text(a);
    std::fprintf(stderr,
                 "\nRandom use failed: seed %llu, action %lld (event %d of \"%s\").\n"
                 "Replay with RISK_RANDOM_SEED=%llu RISK_RANDOM_ACTIONS=%lld, or with\n"
                 "RISK_RANDOM_REPLAY='%s'\n",
                 static_cast<unsigned long long>(seed), static_cast<long long>(failing), event,
                 qPrintable(Text(done.back())), static_cast<unsigned long long>(seed),
                 static_cast<long long>(failing + 1), qPrintable(list.join(' ')));
    std::fprintf(
        stderr, "The model then: probability %d, consequence %d, exposure %d, focus %s, %dx%d%s.\n",
        model.position[0], model.position[1], model.position[2],
        qPrintable(tabOrder[model.focus]->accessibleName().isEmpty()
                       ? static_cast<QAbstractButton*>(tabOrder[model.focus])->text()
                       : tabOrder[model.focus]->accessibleName()),
        model.size.width(), model.size.height(), model.visible ? "" : ", closed");
  }

 private slots:
  void init() {
    form =
        std::make_unique<TmainRiskForm>(WindowServices{clipboard, printer, saveDialog, bmpWriter});
    sliders = {form->TrackBar1, form->TrackBar2, form->TrackBar3};
    tabOrder = {form->TrackBar1, form->TrackBar2, form->TrackBar3, form->BitBtn1, form->BitBtn2};
    for (TTrackBar* slider : sliders) slider->installEventFilter(&noRepeat);
    readOuts = {form->Label31, form->Label33, form->Label35, form->Label37, form->Label42};
    errors.clear();
    connect(qobject_cast<RiskApplication*>(qApp), &RiskApplication::ErrorShown, this,
            [this](const QString&, const QString& text) { errors << text; });
    // An error box would stop the run; close it, its text fails the check.
    connect(&boxCloser, &QTimer::timeout, this, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    boxCloser.start(20);
  }
  void cleanup() {
    boxCloser.stop();
    boxCloser.disconnect();
    disconnect(qApp, nullptr, this, nullptr);
    form.reset();
  }

  void randomActionsKeepTheWindowConsistent() {
    // A held button takes the pointer off the window, as a real one does; Qt Test warns.
    static const QtMessageHandler testLog = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
          if (!message.contains(QLatin1String("occurs outside target window"))) {
            testLog(type, context, message);
          }
        });
    const std::uint64_t seed = SeedFromEnvironment();
    const QString replayText = qEnvironmentVariable("RISK_RANDOM_REPLAY").simplified();
    QList<Action> replay;
    for (const QString& text : replayText.split(' ', Qt::SkipEmptyParts)) {
      const auto action = Parse(text);
      QVERIFY2(action, qPrintable("not an action: " + text));
      replay << *action;
    }
    const qsizetype count = replayText.isEmpty() ? ActionCountFromEnvironment() : replay.size();

    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    windowPos = form->pos();
    start.clear();
    for (QWidget* child : form->findChildren<QWidget*>()) {
      start << Snapshot{child, child->geometry(), child->isVisibleTo(form.get())};
    }
    readOutWidths.clear();
    model = {};
    Check();
    if (QTest::currentTestFailed()) return;

    ActionSource source(seed);
    QList<Action> done;
    for (qsizetype i = 0; i < count; ++i) {
      done << (replayText.isEmpty() ? source.Next(model) : replay[i]);
      for (int e = 0; e < done.back().size(); ++e) {
        const Event& event = done.back()[e];
        const bool known = model.Apply(event);
        if (known) Send(event);
        if (known && !QTest::currentTestFailed()) Check();
        if (!known || QTest::currentTestFailed()) {
          Report(seed, done, i, e);
          QVERIFY2(known, "the model does not know what this event does");
          return;
        }
      }
    }
  }
};

int main(int argc, char** argv) {
  RiskApplication app(argc, argv);
  TestRandomUse test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_random_use.moc"
