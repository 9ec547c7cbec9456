// The least a Qt Widgets program does to map a window as large as the calculator's.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(792, 573);
  window.show();
  return application.exec();
}
