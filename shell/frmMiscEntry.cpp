/*
 * Asks for a single value whose type, length and label the caller chooses. onActivate puts these
 * settings into the controls, cmdOk_Click lets the dialog complete only when ValidateEntry finds
 * nothing wrong, and emitFormComplete sends the field's text to the caller. onUnload then empties
 * the texts for the next use.
 */
#include "frmMiscEntry.h"

#include "ControlFormats.h"
#include "MessageService.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"
#include "ui_frmMiscEntry.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// A committee without an organisation date, or no committee object, imposes no earliest date.
QString currentOrganizeDate()
{
    return modGlobal::gCommitteeInfo ? modGlobal::gCommitteeInfo->OrganizeDate() : QString();
}

FieldFilter::Kind kindOf(long entryType)
{
    // Any code other than 6, 7 or 8, such as 0, is entered as a signed number.
    switch (entryType) {
    case 6: return FieldFilter::Kind::Money;
    case 7: return FieldFilter::Kind::Date;
    case 8: return FieldFilter::Kind::Text;
    default: return FieldFilter::Kind::SignedNumber;
    }
}

}

frmMiscEntry::frmMiscEntry(QWidget* parent) : DataWindow(parent), ui(std::make_unique<Ui::frmMiscEntry>())
{
    ui->setupUi(this);
    SetDefaultAndCancel(ui->cmdOk, ui->cmdCancel);
    ModeControls mc;
    mc.inputs = {ui->grpEntry};
    mc.ok = ui->cmdOk;
    mc.cancel = ui->cmdCancel;
    SetModeControls(mc);
    // Text is only the starting kind; onActivate attaches the field again with the kind that
    // entryType_ asks for.
    AttachField(ui->txtEntry, FieldFilter::Kind::Text);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmMiscEntry::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmMiscEntry::cmdCancel_Click);
}

frmMiscEntry::~frmMiscEntry() = default;

void frmMiscEntry::onActivate()
{
    ui->lblDesc->setText(description_);
    ui->lblEntry->setText(entryLabel_);
    // Set before the text, because QLineEdit cuts a text to the maximum in force: under an earlier
    // limit of 5, a value of 8 characters would lose 3. A length of 0 or less gives 32767,
    // QLineEdit's own default.
    ui->txtEntry->setMaxLength(entryLength_ > 0 ? entryLength_ : 32767);
    ui->txtEntry->setText(entryValue_);
    const Qt::Alignment align = entryType_ == 8 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    ui->lblEntry->setAlignment(align);
    ui->txtEntry->setAlignment(align);
    FieldFilter* f = AttachField(ui->txtEntry, kindOf(entryType_));
    if (f) {
        // The dialog's amount is shown as money when it opens and is as long as the caller allows.
        f->setEntryRule(false);
        f->setLengthCaps(0, 0);
        // Comes last, so that the value is normalised under the rule and caps just set.
        f->normalise();
    }
    ui->txtEntry->setFocus(Qt::OtherFocusReason);
    ui->txtEntry->selectAll();
}

bool frmMiscEntry::ValidateEntry()
{
    const QString entry = ui->txtEntry->text();
    QString message;
    // A missing required entry is reported first and skips the date check. An empty date that is
    // not required does reach that check.
    if (entry.isEmpty() && entryRequired_)
        message = MustBeEntered(entryLabel_);
    else if (entryType_ == 7)
        message = modControlFuns::BeforeOrganizationMessage(entryLabel_, entry, currentOrganizeDate());
    if (message.isEmpty())
        return true;
    tw::ui::messages().show(this, tw::ui::Icon::Information, tw::ui::Buttons::Ok,
                            QStringLiteral("Entry Information Validation"),
                            QStringLiteral("The entry screen is missing a required field.\r\n") + message);
    return false;
}

void frmMiscEntry::cmdOk_Click()
{
    try {
        // A refused entry leaves the dialog open with its text in place, to be corrected.
        if (!ValidateEntry())
            return;
        CompleteAndUnload();
    } catch (...) {
        // Errors end here because an exception must not leave a slot and pass through Qt's event
        // loop.
        modGlobal::ShowError(QStringLiteral("Error validating the entry."), QStringLiteral("frmMiscEntry.cmdOk_Click"));
    }
}

void frmMiscEntry::cmdCancel_Click()
{
    CancelAndUnload();
}

void frmMiscEntry::emitFormComplete()
{
    emit FormComplete(ui->txtEntry->text());
}

void frmMiscEntry::onUnload()
{
    // Only the texts are emptied; entryType_, entryLength_ and entryRequired_ are left as they
    // are.
    description_.clear();
    entryLabel_.clear();
    entryValue_.clear();
}
