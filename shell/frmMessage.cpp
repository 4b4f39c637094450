/*
 * Shows a caption and a text while the caller goes on working; setMessage fills the window before
 * showAndPaint puts it up.
 */
#include "frmMessage.h"

#include "ui_frmMessage.h"

#include <QApplication>

frmMessage::frmMessage(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmMessage>())
{
    ui->setupUi(this);
    setModal(false);
}

frmMessage::~frmMessage() = default;

QLabel* frmMessage::lblMessage() const { return ui->lblMessage; }

void frmMessage::setMessage(const QString& caption, const QString& text)
{
    setWindowTitle(caption);
    QString shown = text;
    // Only the label gets plain line feeds; the log keeps the text as it was passed.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->lblMessage->setText(shown);
    log().push_back({caption, text});
}

void frmMessage::showAndPaint()
{
    show();
    raise();
    // Handles the pending paint now, since the caller's work will keep the event loop waiting.
    QCoreApplication::processEvents();
}

std::vector<frmMessage::Shown>& frmMessage::log()
{
    static std::vector<Shown> l;
    return l;
}
