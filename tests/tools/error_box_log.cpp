// Linked into a second build of the calculator (risk_with_box_log) for the end-to-end tests:
// every message box reports its title and text on standard error as it opens and closes, since
// nothing outside the process can read a box's text from the X server.

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <cstdio>

namespace {

class BoxLog final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        std::fprintf(stderr, "DEBUG parent %p\n", static_cast<void*>(box->parentWidget()));
        std::fprintf(stderr, "box %s: %s: %s\n", type == QEvent::Show ? "shown" : "closed",
                     qPrintable(box->windowTitle()), qPrintable(box->text()));
        std::fflush(stderr);
      }
    }
    return false;
  }
};

void InstallBoxLog() {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new BoxLog(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallBoxLog)
