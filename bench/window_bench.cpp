// The window's recalculation run alone, and a slider move with the repaint that follows.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalBlocker>

#include "desktop/clipboard/clipboard.h"
#include "desktop/image/bmp_file.h"
#include "desktop/image/display_bmp_writer.h"
#include "desktop/image/window_image.h"
#include "desktop/printing/lazy_printer.h"
#include "desktop/save_dialog/save_dialog.h"
#include "window/mainRisk.h"

namespace {

risk::TmainRiskForm* Form() {
  static risk::TmainRiskForm* form = [] {
    static risk::SystemClipboard clipboard;
    static risk::LazyQuickPrinter printer;
    static risk::TSaveDialog saveDialog("", "");
    static risk::DisplayBmpWriter bmpWriter;
    auto* window = new risk::TmainRiskForm({clipboard, printer, saveDialog, bmpWriter});
    window->show();
    QCoreApplication::processEvents();
    return window;
  }();
  return form;
}

// Positions move every run, so captions, lines and bar really change.
void RecalculationRun(benchmark::State& state) {
  risk::TmainRiskForm& form = *Form();
  int step = 0;
  for (auto _ : state) {
    {
      const QSignalBlocker quiet(form.TrackBar3);
      form.TrackBar3->setPosition(step++ % 51);
    }
    form.TrackBar1Change(&form);
  }
  QCoreApplication::processEvents();
}

void SliderMoveWithRepaint(benchmark::State& state) {
  risk::TmainRiskForm& form = *Form();
  int step = 0;
  for (auto _ : state) {
    form.TrackBar1->setPosition(step++ % 51);  // raises the recalculation
    QCoreApplication::processEvents();         // paints what it changed
  }
}

// What Save to file does after its dialog: the window image, its BMP, the file.
void WindowImageSavedAsBmp(benchmark::State& state) {
  risk::TmainRiskForm& form = *Form();
  risk::DisplayBmpWriter writer;
  const QString path = QDir::temp().filePath(QStringLiteral("risk-bench-window.bmp"));
  for (auto _ : state) writer.Save(path, risk::TakeWindowImage(form));
  QFile::remove(path);
}

// The same with the whole BMP made in memory first, as the clipboard's copy does.
void WindowImageEncodedThenSaved(benchmark::State& state) {
  risk::TmainRiskForm& form = *Form();
  risk::DisplayBmpWriter writer;
  const QString path = QDir::temp().filePath(QStringLiteral("risk-bench-window.bmp"));
  for (auto _ : state) risk::SaveBmpFile(path, writer.Encode(risk::TakeWindowImage(form)));
  QFile::remove(path);
}

// The reference: the same BMP's bytes, made beforehand, written to a new file in one call.
void BmpBytesWrittenToNewFile(benchmark::State& state) {
  risk::DisplayBmpWriter writer;
  const QByteArray bmp = writer.Encode(risk::TakeWindowImage(*Form()));
  const QByteArray path =
      QFile::encodeName(QDir::temp().filePath(QStringLiteral("risk-bench-reference.bmp")));
  for (auto _ : state) {
    unlink(path.constData());
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, bmp.constData(), static_cast<std::size_t>(bmp.size())) != bmp.size())
      state.SkipWithError("cannot write the reference file");
    if (fd >= 0) close(fd);
  }
  unlink(path.constData());
}

}  // namespace

BENCHMARK(WindowImageSavedAsBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowImageEncodedThenSaved)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpBytesWrittenToNewFile)->Unit(benchmark::kMillisecond);
BENCHMARK(RecalculationRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(SliderMoveWithRepaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
