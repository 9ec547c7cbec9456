// Taking the 792 x 573 window image and writing it as a BMP (target: at most 10 ms in all).
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QWidget>

#include "desktop/image/bmp_encoder.h"
#include "desktop/image/bmp_file.h"
#include "desktop/image/window_image.h"

namespace {

// A gradient strip standing in for the window's own painted controls.
class Strip : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Paints a vertical red-to-silver gradient over the whole rect, so the captured image holds many
  // distinct colours rather than flat runs.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Qt::red);
    g.setColorAt(1, QColor(0xC0, 0xC0, 0xC0));
    p.fillRect(rect(), g);
  }
};

// Roughly the calculator's window: sliders, labels, buttons, a group and a gradient.
std::unique_ptr<QWidget> MakeWindow() {
  auto window = std::make_unique<QWidget>();
  window->setFixedSize(792, 573);
  for (int i = 0; i < 3; ++i) {
    auto* slider = new QSlider(Qt::Vertical, window.get());
    // Three columns: sliders at x 330, 470 and 610, each with a column of ten labels 50 pixels to
    // its right, spaced 50 pixels apart (y 40 to 490).
    slider->setGeometry(330 + 140 * i, 40, 45, 500);
    slider->setRange(0, 100);
    slider->setValue(30 * i + 10);
    for (int k = 0; k < 10; ++k) {
      auto* label = new QLabel(QStringLiteral("label %1").arg(k), window.get());
      label->setGeometry(380 + 140 * i, 40 + 50 * k, 80, 16);
    }
  }
  auto* bar = new QProgressBar(window.get());
  bar->setGeometry(700, 40, 20, 500);
  bar->setOrientation(Qt::Vertical);
  bar->setValue(40);
  (new Strip(window.get()))->setGeometry(722, 40, 60, 500);
  auto* group = new QGroupBox(QStringLiteral("Result"), window.get());
  group->setGeometry(8, 200, 300, 200);
  for (int k = 0; k < 6; ++k)
    (new QLabel(QStringLiteral("result line %1").arg(k), group))
        ->setGeometry(10, 20 + 28 * k, 280, 20);
  (new QPushButton(QStringLiteral("OK"), window.get()))->setGeometry(8, 500, 90, 30);
  (new QPushButton(QStringLiteral("Cancel"), window.get()))->setGeometry(110, 500, 90, 30);
  return window;
}

QWidget& Window() {
  // Built once, on the first benchmark's call, after main has created the QApplication; every
  // benchmark then captures the same widgets.
  static const std::unique_ptr<QWidget> window = MakeWindow();
  return *window;
}

void BM_TakeWindowImage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(risk::TakeWindowImage(Window()));
}
BENCHMARK(BM_TakeWindowImage)->Unit(benchmark::kMillisecond);

void BM_EncodeBmp(benchmark::State& state) {
  // The image is taken once, outside the loop, so only encoding is timed; state.range(0) is the
  // bpp argument listed below.
  const QImage image = risk::TakeWindowImage(Window());
  for (auto _ : state)
    benchmark::DoNotOptimize(risk::EncodeBmp(image, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EncodeBmp)
    ->ArgName("bpp")
    ->Arg(32)
    ->Arg(24)
    ->Arg(16)
    ->Arg(8)
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The whole save after the dialog: image, encoding, file written and renamed into place.
void BM_TakeEncodeSave(benchmark::State& state) {
  // Every iteration replaces the same path in this folder, so each timing includes the
  // temporary-file write and the rename.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("shot.bmp"));
  for (auto _ : state) {
    const QImage image = risk::TakeWindowImage(Window());
    risk::SaveBmpFile(path, risk::EncodeBmp(image, static_cast<int>(state.range(0))));
  }
}
BENCHMARK(BM_TakeEncodeSave)
    ->ArgName("bpp")
    ->Arg(32)
    ->Arg(16)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // When no platform is chosen, the offscreen one is used so that the benchmark runs without a
  // display; an explicit setting is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt sees only the program name, which leaves every command-line flag for benchmark::Initialize;
  // QApplication holds qtArgc by reference, and it lives as long as app.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  // Any flag that the benchmark library did not recognise ends the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
