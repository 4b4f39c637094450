/*
 * Lets the user choose a lending institution and type a loan number, then hands both to the opener
 * by signal. The panel mLender holds the institution's ID and name throughout, while onLoad copies
 * mLoanNumber into its box and an OK that passes the checks copies it back. The properties
 * therefore have to be set before the window loads.
 */
#include "frmLendingInstitution.h"

#include "Clock.h"
#include "DateText.h"
#include "DialogSupport.h"
#include "SetupNamePanel.h"
#include "clsCommitteeInfo.h"
#include "modControlFuns.h"
#include "modGlobal.h"
#include "ui_frmLendingInstitution.h"

frmLendingInstitution::frmLendingInstitution(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmLendingInstitution>())
{
    // Creates the widgets whose pointers the panel and the connections below take, so it has to
    // run first.
    ui->setupUi(this);
    SetDefaultAndCancel(ui->cmdOk, ui->cmdCancel);
    // The institution's name is shown as it is stored ("SMITH & SONS"); an institution that has
    // expired is not shown, one marked deleted is while it has not expired.
    mLender = new SetupNamePanel(this, {ui->lblLenderName, ui->cmdLenderEdit, ui->cmdLenderFind,
                                        QStringLiteral("Add Institution ..."), QStringLiteral("Edit Institution ..."),
                                        QStringLiteral("FIN"),
                                        QStringLiteral("Error retrieving lending institution name information."),
                                        QStringLiteral("frmLendingInstitution.GetAndDisplayInstitutionNameInfo")});
    connect(ui->cmdOk, &QPushButton::clicked, this,
            Guarded(QStringLiteral("An unexpected error occurred."), QStringLiteral("frmLendingInstitution.cmdOk_Click"),
                    [this] { SaveInstitutionData(); }));
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

// Defined here because unique_ptr needs the complete Ui class, which the header only declares.
frmLendingInstitution::~frmLendingInstitution() = default;

long frmLendingInstitution::NameID() const { return mLender->NameID(); }
void frmLendingInstitution::setNameID(long id) { mLender->setNameID(id); }

void frmLendingInstitution::onLoad()
{
    // Institutions are the current committee's names.
    mLender->setOrgID(modGlobal::gCommitteeInfo ? modGlobal::gCommitteeInfo->ID() : 0);
    GetAndDisplayInstitutionNameInfo(NameID(), modControlFuns::Today());
    // The limit goes on before the text: QLineEdit cuts text it already holds when given a shorter
    // maximum.
    ApplyLoanNumberLength();
    modControlFuns::ShowStoredText(ui->txtLoanNumber, mLoanNumber);
}

void frmLendingInstitution::emitFormComplete() { emit FormComplete(NameID(), mLoanNumber, LenderName()); }

bool frmLendingInstitution::GetAndDisplayInstitutionNameInfo(long nameID, const QString& onDate)
{
    return mLender->Show(nameID, onDate);
}

// A length of 20 is applied as it is; 0 or less becomes 32767, since a maximum of 0 would let
// nothing be typed.
void frmLendingInstitution::ApplyLoanNumberLength()
{
    // A stored loan number longer than the limit is still shown whole.
    ui->txtLoanNumber->setMaxLength(mLoanNumberLength > 0 ? mLoanNumberLength : 32767);
}

QString frmLendingInstitution::LenderName() const { return mLender->NameText(); }

// Both checks run before the box is shown, so one message can list both gaps.
bool frmLendingInstitution::ValidateInstitutionData()
{
    QString messages;
    if (NameID() < 1)
        AddMessage(messages, QStringLiteral("A valid lending institution must be entered or selected."));
    // A number of spaces alone counts as empty, matching the trimmed value the save keeps.
    if (ui->txtLoanNumber->text().trimmed().isEmpty())
        AddMessage(messages, QStringLiteral("A valid loan number must be entered."));
    return ShowValidationBox(QStringLiteral("Lending Institution Information Validation"),
                             QStringLiteral("The lending institution screen is missing some required fields."), messages);
}

void frmLendingInstitution::SaveInstitutionData()
{
    if (!ValidateInstitutionData()) {
        DialogSupport::ShowSaveAborted(this);
        return;
    }
    // Must precede completion, because emitFormComplete sends mLoanNumber and not the box's text.
    mLoanNumber = ui->txtLoanNumber->text().trimmed();
    CompleteAndUnload();
}
