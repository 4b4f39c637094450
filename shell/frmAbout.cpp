/*
 * Fills the about box once, in the constructor, from the version constants and the program's icon.
 * The OK button, Enter and Esc all end in accept. The other button runs StartSysInfo, which asks
 * GetKeyValue for a program to start and shows a message when none was started.
 */
#include "frmAbout.h"

#include "MessageService.h"
#include "tw_version.h"
#include "ui_frmAbout.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>

namespace {

constexpr long kLocalMachine = 0x80000002L;

// The program's icon, or a drawn one while the application has none.
QPixmap programIcon()
{
    const QIcon icon = QApplication::windowIcon();
    // An icon can be non-null and still offer no sizes, so both are tested before a pixmap is
    // taken from it.
    if (!icon.isNull() && !icon.availableSizes().isEmpty())
        return icon.pixmap(48, 48);
    QPixmap pm(48, 48);
    // A new pixmap's content is undefined; without this the corners outside the rounded square
    // could show garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5c, 0x4a));
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 6, 6);
    p.setPen(QPen(QColor(0xf2, 0xe8, 0xc9), 2));
    // Draws three lines, at y = 30, 35 and 40, just below the letter's box, which covers rows 2 to
    // 29.
    for (int y = 30; y <= 40; y += 5)
        p.drawLine(10, y, 38, y);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(QRect(2, 2, 44, 28), Qt::AlignCenter, QStringLiteral("T"));
    return pm;
}

}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    const QString title = QString::fromUtf8(tw::version::kTitle);
    setWindowTitle(QStringLiteral("About ") + title);
    ui->picIcon->setPixmap(programIcon());
    ui->lblTitle->setText(title);
    QFont big = ui->lblTitle->font();
    big.setBold(true);
    // Scales the label's own size instead of setting a fixed one: 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    ui->lblTitle->setFont(big);
    ui->lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                                .arg(tw::version::kMajor)
                                .arg(tw::version::kMinor)
                                .arg(tw::version::kRevision));
    ui->lblDescription->setText(QString::fromUtf8(tw::version::kFileDescription));
    ui->lblDisclaimer->setText(QString::fromUtf8(tw::version::kComments));
    // Push buttons in a dialog are auto-default and would take over Enter when focused. With that
    // off for both, cmdOK stays the default wherever the focus is.
    ui->cmdOK->setAutoDefault(false);
    ui->cmdOK->setDefault(true);
    ui->cmdSysInfo->setAutoDefault(false);
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(ui->cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

frmAbout::~frmAbout() = default;

void frmAbout::keyPressEvent(QKeyEvent* e)
{
    // Enter on the number pad carries KeypadModifier. Without it the key counts as unmodified and
    // closes the box, while Ctrl+Enter still goes to QDialog.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier
        && (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // Esc clicks OK as well, so it ends the dialog as accepted, where QDialog itself would
        // reject it.
        ui->cmdOK->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmAbout::GetKeyValue(long /*root*/, const QString& /*keyPath*/, const QString& /*valueName*/, QString& value)
{
    // Emptied so that no text from an earlier call stays behind; StartSysInfo passes the same
    // string to both of its calls.
    value.clear();
    return false;
}

void frmAbout::StartSysInfo()
{
    // Nothing here raises: a tool that is not registered, not there or does not start gets the
    // box below.
    QString program;
    QString value;
    // The first setting is taken as the program's full path, the second as a folder to which the
    // file name is added.
    if (GetKeyValue(kLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                    value)) {
        program = value;
    } else if (GetKeyValue(kLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), value)) {
        const QString candidate = value + QStringLiteral("\\MSINFO32.EXE");
        if (QFileInfo(candidate).isFile())
            program = candidate;
    }
    // Only a program found as a file is started, and nothing is passed to a shell.
    if (!program.isEmpty() && QFileInfo(program).isFile() && QProcess::startDetached(program, {}))
        return;
    // GetKeyValue answers false both times, so program stays empty and control arrives here.
    tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                            QStringLiteral("System Information Is Unavailable At This Time"));
}
