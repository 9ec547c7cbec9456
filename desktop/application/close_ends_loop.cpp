#include "desktop/application/close_ends_loop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace risk {
namespace {

class CloseEndsLoop : public QObject {
 public:
  explicit CloseEndsLoop(QWidget& window) : QObject(&window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Close) {
      event->ignore();
      // exit, not quit: quit asks the windows to close first.
      if (!ended_) QCoreApplication::exit(0);
      ended_ = true;
      // First from now on, so that no filter installed since takes input either: the
      // accessibility bridge keeps a copy of each key until the screen reader has answered.
      QCoreApplication::instance()->installEventFilter(this);
      return true;
    }
    return ended_ && event->isInputEvent();
  }

 private:
  QWidget& window_;
  bool ended_ = false;
};

}  // namespace

void EndLoopOnClose(QWidget& window) {
  new CloseEndsLoop(window);
}

}  // namespace risk
