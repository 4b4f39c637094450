#include "frmTavID.h"

#include "modControlFuns.h"
#include "modGlobal.h"
#include "ui_frmTavID.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr int kPartLength[4] = {3, 6, 1, 3};
}

frmTavID::frmTavID(QWidget* parent) : DataWindow(parent), ui(std::make_unique<Ui::frmTavID>())
{
    ui->setupUi(this);
    txtID = {ui->txtID_0, ui->txtID_1, ui->txtID_2, ui->txtID_3};
    const QFontMetrics fm(font());
    for (QLineEdit* box : txtID) {
        // Each part box is as wide as the characters it takes.
        box->setMaximumWidth(fm.horizontalAdvance(QString(box->maxLength() + 1, u'W')) + 12);
        AttachField(box, FieldFilter::Kind::AlphaNumeric);
        box->installEventFilter(this);
    }
    AttachField(ui->txtOldSTAVID, FieldFilter::Kind::AlphaNumeric);
    SetDefaultAndCancel(nullptr, nullptr);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmTavID::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmTavID::cmdCancel_Click);
}

frmTavID::~frmTavID() = default;

void frmTavID::onLoad()
{
    Reset();
    if (IsViewOnly()) {
        for (QWidget* w : findChildren<QWidget*>())
            w->setEnabled(false);
        ui->cmdOk->hide();
        ui->cmdCancel->setText(QStringLiteral("&Close"));
        ui->cmdCancel->setEnabled(true);
    }
}

void frmTavID::Reset()
{
    const auto parts = modGlobal::SplitTavID(mTavID);
    // Each part as stored, also one longer than its box: an unchanged ID comes back as it was.
    for (int k = 0; k < 4; ++k)
        modControlFuns::ShowStoredText(txtID[size_t(k)], parts ? parts->at(k) : QString());
    if (mTavIDPre4.isEmpty()) {
        ui->lblID_1->hide();
        ui->txtOldSTAVID->hide();
    } else {
        ui->txtOldSTAVID->setText(mTavIDPre4);
        ui->lblID_1->show();
        ui->txtOldSTAVID->show();
    }
}

void frmTavID::onActivate()
{
    if (IsViewOnly())
        ui->cmdCancel->setFocus();
    else
        ui->txtID_0->setFocus();
}

bool frmTavID::ValidateTavID() const
{
    for (int k = 0; k < 4; ++k)
        if (txtID[size_t(k)]->text().size() < kPartLength[k])
            return false;
    return true;
}

QString frmTavID::GetTavIDText() const
{
    return txtID[0]->text() + u'-' + txtID[1]->text() + u'-' + txtID[2]->text() + u'-' + txtID[3]->text();
}

void frmTavID::cmdOk_Click()
{
    // An incomplete ID keeps the dialog open without a word; a later close is a cancel.
    if (!ValidateTavID()) {
        setCompleted(false);
        return;
    }
    CompleteAndUnload();
}

void frmTavID::cmdCancel_Click() { CancelAndUnload(); }

void frmTavID::emitFormComplete() { emit FormComplete(GetTavIDText()); }

void frmTavID::onUnload()
{
    mTavID.clear();
    mTavIDPre4.clear();
}

bool frmTavID::eventFilter(QObject* watched, QEvent* event)
{
    // Any key released in a full part box moves on to the next part.
    if (event->type() == QEvent::KeyRelease) {
        for (int k = 0; k < 3; ++k) {
            if (watched == txtID[size_t(k)] && txtID[size_t(k)]->text().size() == kPartLength[k]) {
                txtID[size_t(k) + 1]->setFocus();
                break;
            }
        }
    }
    return DataWindow::eventFilter(watched, event);
}
