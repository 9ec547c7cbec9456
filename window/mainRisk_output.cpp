// The output commands: Quick Print, the image saved or copied, OK and Cancel.

#include <exception>
#include <stdexcept>
#include <string_view>

#include <QBuffer>
#include <QScopeGuard>

#include "desktop/clipboard/clipboard.h"
#include "desktop/image/bmp_writer.h"
#include "desktop/image/window_image.h"
#include "desktop/printing/printer.h"
#include "desktop/save_dialog/file_save_dialog.h"
#include "desktop/streams/answer_copy.h"
#include "window/mainRisk.h"

namespace risk {

namespace {

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("Cannot encode the image");
  return bytes;
}

}  // namespace

void TmainRiskForm::HideOutputButtons() {
  SpeedButton1->hide();
  SpeedButton2->hide();
  SpeedButton3->hide();
  Label41->hide();
}

void TmainRiskForm::ShowOutputButtons() {
  SpeedButton1->show();
  SpeedButton2->show();
  SpeedButton3->show();
}

void TmainRiskForm::SpeedButton1Click(QObject* /*Sender*/) {
  // The page shows the window as it stands, output buttons and status label included.
  services_.printer.Print(TakeWindowImage(*this), logicalDpiX(), logicalDpiY());
}

void TmainRiskForm::SpeedButton2Click(QObject* /*Sender*/) {
  if (!services_.saveDialog.Execute(this)) return;
  const QString path = services_.saveDialog.FileName();
  HideOutputButtons();
  {
    // Also when the save fails, so the commands stay at hand.
    const auto restore = qScopeGuard([this] { ShowOutputButtons(); });
    services_.bmpWriter.Save(path, TakeWindowImage(*this));
  }
  Label41->setCaption("BMP saved in " + path);
  Label41->show();
}

void TmainRiskForm::SpeedButton3Click(QObject* /*Sender*/) {
  HideOutputButtons();
  {
    const auto restore = qScopeGuard([this] { ShowOutputButtons(); });
    const QImage image = TakeWindowImage(*this);
    services_.clipboard.SetImage(Png(image), services_.bmpWriter.Encode(image));
  }
  Label41->setCaption("BMP saved to the clipboard");
  Label41->show();
}

void TmainRiskForm::Label41DblClick(QObject* /*Sender*/) {
  Label41->hide();
}

void TmainRiskForm::BitBtn1Click(QObject* /*Sender*/) {
  HandBackAndClose();
}

void TmainRiskForm::BitBtn2Click(QObject* /*Sender*/) {
  Memo1->Clear();
  Memo1->Add(QStringLiteral("Cancel"));
  HandBackAndClose();
}

void TmainRiskForm::HandBackAndClose() {
  const QByteArray text = Memo1->Text().toUtf8();
  try {
    services_.clipboard.SetText(text);
  } catch (const std::exception&) {
    // The hand-off reports nothing: the window closes whether or not the text got there.
  }
  // A courtesy copy: whatever becomes of it, the clipboard holds the answer.
  if (services_.answerCopy) {
    services_.answerCopy->Write(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  }
  close();
}

}  // namespace risk
