// A Qt generic plugin for the end-to-end tests: loaded into the real calculator with
// QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=risk-box-log, it reports every message box's title
// and text on standard error as the box opens and closes, since nothing outside the process
// can read a box's text from the X server.

#include <cstdio>

#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QObject>

namespace {

class BoxLog final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        std::fprintf(stderr, "box %s: %s: %s\n", type == QEvent::Show ? "shown" : "closed",
                     qPrintable(box->windowTitle()), qPrintable(box->text()));
        std::fflush(stderr);
      }
    }
    return false;
  }
};

}  // namespace

class BoxLogPlugin final : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "error_box_log.json")

 public:
  // Called while the application object is being made; Qt deletes the object at its end.
  QObject* create(const QString& key, const QString&) override {
    if (key.compare(QLatin1String("risk-box-log"), Qt::CaseInsensitive) != 0) return nullptr;
    auto* log = new BoxLog;
    QCoreApplication::instance()->installEventFilter(log);
    return log;
  }
};

#include "error_box_log.moc"
