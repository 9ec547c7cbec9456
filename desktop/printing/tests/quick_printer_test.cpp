// Quick Print against a real cupsd: run under tests/scripts/with-cupsd.sh, which provides
// CUPS_SERVER, RISK_CUPS_DIR and RISK_CUPSD_PID.

#include "desktop/printing/quick_printer.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

const QString kGenericPdfPpd =
    QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
// A job through cupsd and its filters; generous, as it only bounds a failing run.
constexpr int kJobTimeoutMs = 20000;

struct Block {
  QRect rect;
  QColor colour;
};
// The window image: four blocks, so that place and scale show on the printed page.
const std::array<Block, 4> Blocks{{
    {QRect(0, 0, 396, 286), QColor(200, 30, 30)},
    {QRect(396, 0, 396, 286), QColor(30, 160, 60)},
    {QRect(0, 286, 396, 287), QColor(40, 60, 200)},
    {QRect(396, 286, 396, 287), QColor(230, 200, 40)},
}};

QImage WindowImage() {
  QImage image(792, 573, QImage::Format_RGB32);
  QPainter painter(&image);
  for (const Block& block : Blocks) {
    painter.fillRect(block.rect, block.colour);
  }
  return image;
}

QString CupsDir() {
  return qEnvironmentVariable("RISK_CUPS_DIR");
}
pid_t CupsdPid() {
  return static_cast<pid_t>(qEnvironmentVariableIntValue("RISK_CUPSD_PID"));
}
QString OutputOf(const QString& printer) {
  return CupsDir() + "/out/" + printer + ".pdf";
}

QString AddPdfPrinter(const QString& name) {
  return QStringLiteral("lpadmin -p %1 -E -v file://$RISK_CUPS_DIR/out/%1.pdf -P %2 2>/dev/null")
      .arg(name, kGenericPdfPpd);
}
QString AddDefaultPdfPrinter(const QString& name) {
  return AddPdfPrinter(name) + QStringLiteral(" && lpadmin -d ") + name;
}

bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(kJobTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning().noquote() << program << arguments.join(' ')
                         << "failed:" << process.readAllStandardError();
    return false;
  }
  if (output != nullptr) {
    *output = QString::fromLocal8Bit(process.readAllStandardOutput());
  }
  return true;
}

bool Shell(const QString& script) {
  return script.isEmpty() || Run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
}

struct Job {
  int id;
  QString printer;
  QString title;
  ipp_jstate_t state;
};

QList<Job> JobsAfter(int lastId) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  QList<Job> result;
  for (int i = 0; i < count; ++i) {
    if (jobs[i].id > lastId) {
      result.append({jobs[i].id, QString::fromUtf8(jobs[i].dest), QString::fromUtf8(jobs[i].title),
                     jobs[i].state});
    }
  }
  cupsFreeJobs(count, jobs);
  std::sort(result.begin(), result.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
  return result;
}

bool AllCompleted(const QList<Job>& jobs, qsizetype count) {
  if (jobs.size() != count) {
    return false;
  }
  for (const Job& job : jobs) {
    if (job.state != IPP_JSTATE_COMPLETED) {
      return false;
    }
  }
  return true;
}

int LastJobId() {
  int last = 0;
  for (const Job& job : JobsAfter(0)) {
    last = std::max(last, job.id);
  }
  return last;
}

bool CupsdStopped() {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(CupsdPid()));
  if (!stat.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close >= 0 && line.mid(close + 2, 1) == "T";
}

// Stops the scheduler and makes sure it runs again within a bound even when the thread that
// stopped it is itself stuck, so that a faulty print service fails a test instead of hanging it.
class StoppedCupsd {
 public:
  StoppedCupsd() : stopped_(kill(CupsdPid(), SIGSTOP) == 0) {
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; });
      kill(CupsdPid(), SIGCONT);
    });
  }
  ~StoppedCupsd() { Continue(); }
  StoppedCupsd(const StoppedCupsd&) = delete;
  StoppedCupsd& operator=(const StoppedCupsd&) = delete;

  bool Stopped() const { return stopped_; }
  void Continue() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    released_.notify_all();
    if (watchdog_.joinable()) {
      watchdog_.join();
    }
  }

 private:
  bool stopped_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool done_ = false;
  std::thread watchdog_;
};

// What a print reported, and on which thread it arrived.
struct Outcomes {
  explicit Outcomes(risk::Printer& printer)
      : failed(&printer, &risk::Printer::Failed), printed(&printer, &risk::Printer::Printed) {
    const auto record = [this] { threads.append(QThread::currentThread()); };
    QObject::connect(&printer, &risk::Printer::Failed, &printer, record, Qt::DirectConnection);
    QObject::connect(&printer, &risk::Printer::Printed, &printer, record, Qt::DirectConnection);
  }
  qsizetype Count() const { return failed.count() + printed.count(); }
  QString LastFailure() const {
    return failed.isEmpty() ? QString() : failed.last().at(0).toString();
  }
  bool AllOnGuiThread() const {
    for (QThread* thread : threads) {
      if (thread != qApp->thread()) {
        return false;
      }
    }
    return true;
  }

  QSignalSpy failed;
  QSignalSpy printed;
  QList<QThread*> threads;
};

QString Thrown(risk::Printer& printer) {
  try {
    printer.Print(WindowImage(), 96, 96);
  } catch (const std::runtime_error& error) {
    return QString::fromLocal8Bit(error.what());
  }
  return {};
}

}  // namespace

class QuickPrinterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(!CupsDir().isEmpty() && CupsdPid() > 0, "run me under tests/scripts/with-cupsd.sh");
  }

  void init() {
    QVERIFY(Shell(QStringLiteral(
        "for p in $(lpstat -e); do lpadmin -x \"$p\"; done; rm -f \"$RISK_CUPS_DIR\"/out/*")));
    lastJobId_ = LastJobId();
  }

  // Whatever a test did to the scheduler, the next one finds it running.
  void cleanup() { kill(CupsdPid(), SIGCONT); }

  void printsTheImageAtTheTopLeftOfThePrintableAreaAtScreenSize() {
    QVERIFY(Shell(AddDefaultPdfPrinter(QStringLiteral("pdf"))));
    risk::QuickPrinter printer;
    Outcomes outcomes(printer);

    printer.Print(WindowImage(), 96, 96);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.Count(), 1, kJobTimeoutMs);
    QCOMPARE(outcomes.LastFailure(), QString());
    QVERIFY(outcomes.AllOnGuiThread());
    QTRY_VERIFY_WITH_TIMEOUT(AllCompleted(JobsAfter(lastJobId_), 1), kJobTimeoutMs);
    const Job job = JobsAfter(lastJobId_).at(0);
    QCOMPARE(job.printer, QStringLiteral("pdf"));
    QCOMPARE(job.title, QString());

    const QString pdf = OutputOf(QStringLiteral("pdf"));
    QString info;
    QVERIFY(Run(QStringLiteral("pdfinfo"), {pdf}, &info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));

    // Drawn 1:1 at 96 pixels per inch, not shrunk to fit the page.
    QString images;
    QVERIFY(Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &images));
    const QStringList rows = images.split('\n', Qt::SkipEmptyParts).mid(2);
    QCOMPARE(rows.size(), 1);
    const QStringList fields = rows.at(0).split(' ', Qt::SkipEmptyParts);
    QVERIFY2(fields.size() >= 14, qPrintable(rows.at(0)));
    QCOMPARE(fields.at(3).toInt(), 792);
    QCOMPARE(fields.at(4).toInt(), 573);
    QVERIFY2(qAbs(fields.at(12).toInt() - 96) <= 1 && qAbs(fields.at(13).toInt() - 96) <= 1,
             qPrintable(rows.at(0)));

    // At 96 dpi one page pixel is one image pixel. The printer's default paper is used.
    const QString png = CupsDir() + "/out/page";
    QVERIFY(Run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
                 QStringLiteral("-png"), pdf, png}));
    const QImage page(png + ".png");
    QVERIFY(!page.isNull());
    const QSizeF paper =
        QPrinterInfo::printerInfo(QStringLiteral("pdf")).defaultPageSize().size(QPageSize::Inch);
    QVERIFY2(qAbs(page.width() - paper.width() * 96) <= 1 &&
                 qAbs(page.height() - paper.height() * 96) <= 1,
             qPrintable(QStringLiteral("page %1 x %2").arg(page.width()).arg(page.height())));

    // The Generic PDF PPD's printable area starts 18 pt from the left, 36 pt from the top.
    const QPoint origin(24, 48);
    const int cutOff = page.width() - 24 - origin.x();  // in image pixels
    QVERIFY(cutOff < 792);
    const QColor white(255, 255, 255);
    struct Sample {
      QPoint at;  // in image pixels, relative to the image's top-left corner
      QColor expected;
    };
    const Sample samples[] = {
        {{3, 3}, Blocks[0].colour},
        {{198, 143}, Blocks[0].colour},
        {{384, 274}, Blocks[0].colour},
        {{408, 12}, Blocks[1].colour},
        {{500, 274}, Blocks[1].colour},
        {{12, 298}, Blocks[2].colour},
        {{384, 569}, Blocks[2].colour},
        {{408, 298}, Blocks[3].colour},
        {{500, 561}, Blocks[3].colour},
        {{-4, 3}, white},
        {{3, -4}, white},
        {{198, -30}, white},
        {{-20, 300}, white},
        {{198, 577}, white},
        {{500, 600}, white},
        // The printable area ends 18 pt (24 pixels) before the right edge of the paper.
        {{cutOff - 8, 100}, Blocks[1].colour},
        {{cutOff + 8, 100}, white},
    };
    for (const Sample& sample : samples) {
      const QPoint at = origin + sample.at;
      const QColor got = page.pixelColor(at);
      // Qt stores the image as JPEG.
      const bool close = qAbs(got.red() - sample.expected.red()) <= 40 &&
                         qAbs(got.green() - sample.expected.green()) <= 40 &&
                         qAbs(got.blue() - sample.expected.blue()) <= 40;
      QVERIFY2(close, qPrintable(QStringLiteral("image point (%1, %2): got %3, expected %4")
                                     .arg(sample.at.x())
                                     .arg(sample.at.y())
                                     .arg(got.name(), sample.expected.name())));
    }
  }

  void reportsAPrinterThatCannotBeUsed_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("printFirst");
    QTest::addColumn<QString>("afterFirst");
    QTest::addColumn<QString>("message");

    const QString noDefault = QStringLiteral("There is no default printer currently selected");
    const QString notValid = QStringLiteral("Printer selected is not valid");
    const QString pdf = AddDefaultPdfPrinter(QStringLiteral("pdf"));
    QTest::newRow("no printer at all") << QString() << false << QString() << noDefault;
    QTest::newRow("printers, none the default")
        << AddPdfPrinter(QStringLiteral("pdf")) << false << QString() << noDefault;
    QTest::newRow("default printer disabled")
        << pdf + " && cupsdisable pdf" << false << QString() << notValid;
    QTest::newRow("default printer rejecting jobs")
        << pdf + " && cupsreject pdf" << false << QString() << notValid;
    QTest::newRow("printer deleted after the first print")
        << pdf << true << QStringLiteral("lpadmin -x pdf") << notValid;
    QTest::newRow("printer rejecting jobs after the first print")
        << pdf << true << QStringLiteral("cupsreject pdf") << notValid;
  }

  void reportsAPrinterThatCannotBeUsed() {
    QFETCH(QString, setUp);
    QFETCH(bool, printFirst);
    QFETCH(QString, afterFirst);
    QFETCH(QString, message);

    QVERIFY(Shell(setUp));
    risk::QuickPrinter printer;
    Outcomes outcomes(printer);
    if (printFirst) {
      printer.Print(WindowImage(), 96, 96);
      QTRY_COMPARE_WITH_TIMEOUT(outcomes.printed.count(), 1, kJobTimeoutMs);
      QTRY_VERIFY_WITH_TIMEOUT(AllCompleted(JobsAfter(lastJobId_), 1), kJobTimeoutMs);
    }
    QVERIFY(Shell(afterFirst));
    const int lastId = LastJobId();

    printer.Print(WindowImage(), 96, 96);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.failed.count(), 1, kJobTimeoutMs);
    QCOMPARE(outcomes.LastFailure(), message);
    QCOMPARE(outcomes.printed.count(), printFirst ? 1 : 0);
    QVERIFY(outcomes.AllOnGuiThread());
    QVERIFY(JobsAfter(lastId).isEmpty());
  }

  void keepsThePrinterOfTheFirstPrintWhenTheDefaultChanges() {
    QVERIFY(Shell(AddDefaultPdfPrinter(QStringLiteral("pdf"))));
    risk::QuickPrinter printer;
    Outcomes outcomes(printer);
    printer.Print(WindowImage(), 96, 96);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.printed.count(), 1, kJobTimeoutMs);

    QVERIFY(Shell(AddDefaultPdfPrinter(QStringLiteral("other"))));
    printer.Print(WindowImage(), 96, 96);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.printed.count(), 2, kJobTimeoutMs);

    // A new run goes to the new default, so the change did take effect.
    risk::QuickPrinter nextRun;
    Outcomes nextOutcomes(nextRun);
    nextRun.Print(WindowImage(), 96, 96);
    QTRY_COMPARE_WITH_TIMEOUT(nextOutcomes.printed.count(), 1, kJobTimeoutMs);

    QTRY_VERIFY_WITH_TIMEOUT(AllCompleted(JobsAfter(lastJobId_), 3), kJobTimeoutMs);
    const QList<Job> jobs = JobsAfter(lastJobId_);
    QCOMPARE(jobs.at(0).printer, QStringLiteral("pdf"));
    QCOMPARE(jobs.at(1).printer, QStringLiteral("pdf"));
    QCOMPARE(jobs.at(2).printer, QStringLiteral("other"));
    QCOMPARE(outcomes.failed.count() + nextOutcomes.failed.count(), 0);
  }

  // The print system hangs: the call returns, a second print is refused while the first is
  // held up, and the first goes on once the system answers again.
  void refusesASecondPrintWhileTheFirstIsHeldUp() {
    QVERIFY(Shell(AddDefaultPdfPrinter(QStringLiteral("pdf"))));
    risk::QuickPrinter printer;
    Outcomes outcomes(printer);

    StoppedCupsd cupsd;
    QVERIFY(cupsd.Stopped());
    QTRY_VERIFY(CupsdStopped());
    printer.Print(WindowImage(), 96, 96);
    QCOMPARE(Thrown(printer), QStringLiteral("Printing in progress"));
    QTest::qWait(200);
    QCOMPARE(outcomes.Count(), 0);
    cupsd.Continue();

    QTRY_COMPARE_WITH_TIMEOUT(outcomes.printed.count(), 1, kJobTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(AllCompleted(JobsAfter(lastJobId_), 1), kJobTimeoutMs);

    // Handed over: the next print is taken again.
    QCOMPARE(Thrown(printer), QString());
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.printed.count(), 2, kJobTimeoutMs);
    QCOMPARE(outcomes.failed.count(), 0);
    QVERIFY(outcomes.AllOnGuiThread());
  }

  // The window goes away while its print is held up; the job still goes out and the late
  // outcome reaches nothing.
  void finishesTheJobAfterThePrinterObjectIsGone() {
    QVERIFY(Shell(AddDefaultPdfPrinter(QStringLiteral("pdf"))));
    auto printer = std::make_unique<risk::QuickPrinter>();

    StoppedCupsd cupsd;
    QVERIFY(cupsd.Stopped());
    QTRY_VERIFY(CupsdStopped());
    printer->Print(WindowImage(), 96, 96);
    printer.reset();
    cupsd.Continue();

    QTRY_VERIFY_WITH_TIMEOUT(AllCompleted(JobsAfter(lastJobId_), 1), kJobTimeoutMs);
    QTest::qWait(200);  // lets a stray queued outcome arrive, were there one
  }

  // Quick Print opens no dialog, so it asks no password: the job is refused. Qt's CUPS plugin
  // would ask with a dialog on the print thread, whose callback it sets as it loads, hence a
  // new run of the program.
  void refusesAPrinterThatWantsAPassword() {
    QVERIFY(Shell(AddDefaultPdfPrinter(QStringLiteral("pdf")) +
                  QStringLiteral(" && lpadmin -p pdf -o printer-op-policy=password")));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-and-report")});
    const bool ended = program.waitForFinished(kJobTimeoutMs);
    if (!ended) {
      program.kill();
      program.waitForFinished();
    }
    QVERIFY(ended);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).trimmed(),
             QStringLiteral("Printer selected is not valid"));
    QVERIFY(JobsAfter(lastJobId_).isEmpty());
  }

  // The program ends at once even though its print thread is stuck in CUPS. The scheduler stays
  // stopped until the program has ended or the watchdog gives up, so a program that waited for
  // its print thread would not end in time.
  void programEndsWhileThePrintSystemHangs() {
    QVERIFY(Shell(AddDefaultPdfPrinter(QStringLiteral("pdf"))));
    StoppedCupsd cupsd;
    QVERIFY(cupsd.Stopped());
    QTRY_VERIFY(CupsdStopped());

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-and-quit")});
    const bool ended = program.waitForFinished(20000);
    if (!ended) {
      program.kill();
      program.waitForFinished();
    }
    QVERIFY(ended);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }

 private:
  int lastJobId_ = 0;
};

namespace {

// A run of the program: print, then end with the print still handed over.
int PrintAndQuit(int argc, char** argv) {
  QApplication application(argc, argv);
  risk::QuickPrinter printer;
  printer.Print(WindowImage(), 96, 96);
  QTimer::singleShot(300, &application, &QCoreApplication::quit);
  return QApplication::exec();
}

// A run of the program that prints once and writes what came of it.
int PrintAndReport(int argc, char** argv) {
  QApplication application(argc, argv);
  risk::QuickPrinter printer;
  QObject::connect(&printer, &risk::Printer::Failed, [](const QString& message) {
    std::printf("%s\n", qPrintable(message));
    QCoreApplication::quit();
  });
  QObject::connect(&printer, &risk::Printer::Printed, [] {
    std::printf("printed\n");
    QCoreApplication::quit();
  });
  printer.Print(WindowImage(), 96, 96);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--print-and-quit") == 0) {
    return PrintAndQuit(argc, argv);
  }
  if (argc == 2 && std::strcmp(argv[1], "--print-and-report") == 0) {
    return PrintAndReport(argc, argv);
  }
  QApplication application(argc, argv);
  QuickPrinterTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "quick_printer_test.moc"
