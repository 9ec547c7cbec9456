// The start-up reference: the least a Qt Widgets program does to map a window as large as the
// calculator's with text of the same kinds. Stock widgets in the Fusion style: three sliders,
// a progress bar, a captioned group box, a push button and 40 labels, so that it pays for
// fontconfig and a font face as any window with captions does. Its captions are drawn in the
// calculator's six fonts (two families, regular and bold, 11 and 13 pixels), each loaded by
// fontconfig from the user's configuration as the calculator's are; built with ONE_FONT, all
// of them are in the application's default font.

#include <iterator>

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

namespace {

#ifdef ONE_FONT
QFont CaptionFont(int /*index*/) {
  return QApplication::font();
}
#else
QFont CaptionFont(int index) {
  struct Face {
    const char* family;
    int pixelSize;
    bool bold;
  };
  static constexpr Face kFaces[] = {
      {"Liberation Sans Narrow", 11, false}, {"Liberation Sans Narrow", 11, true},
      {"Liberation Sans Narrow", 13, false}, {"Liberation Sans Narrow", 13, true},
      {"Liberation Sans", 13, false},        {"Liberation Sans", 13, true},
  };
  const Face& face = kFaces[index % std::size(kFaces)];
  QFont font(QString::fromLatin1(face.family));
  font.setPixelSize(face.pixelSize);
  font.setBold(face.bold);
  return font;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication application(argc, argv);
  QWidget window;
  window.setFont(CaptionFont(0));
  window.resize(792, 573);

  const int sliderLefts[] = {204, 336, 607};
  for (int left : sliderLefts) {
    auto* slider = new QSlider(Qt::Vertical, &window);
    slider->setGeometry(left, 144, 30, 265);
    slider->setRange(0, 50);
    slider->setTickPosition(QSlider::TicksRight);
    slider->setTickInterval(10);
  }
  auto* bar = new QProgressBar(&window);
  bar->setOrientation(Qt::Vertical);
  bar->setGeometry(696, 12, 24, 553);
  bar->setRange(0, 900);
  bar->setValue(800);
  bar->setTextVisible(false);

  auto* group = new QGroupBox(QStringLiteral("Risk Parameters"), &window);
  group->setFont(CaptionFont(4));
  group->setGeometry(6, 126, 115, 241);
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  ok->setGeometry(12, 46, 75, 31);

  for (int i = 0; i < 40; ++i) {
    auto* label = new QLabel(QStringLiteral("Label %1").arg(i + 1), &window);
    label->setFont(CaptionFont(i));
    label->move(250 + (i / 20) * 120, 20 + (i % 20) * 26);
  }

  window.show();
  return application.exec();
}
