/*
 * Edits one officer's term in comm_officer: the type, a position, and begin and end dates, with
 * the name held by mPanel. Loading fills the type list before it opens the row, because the stored
 * name_code is then looked up in that list. SetOfficerTypeCode copies the chosen type to
 * mTypeCode, which the overlap check and the save read instead of the combo box. OK validates,
 * including a query for a clashing treasurer or custodian term, then writes the row and marks the
 * affected reports, and the window completes only when that save returns true.
 */
#include "frmOfficer.h"

#include "Clock.h"
#include "CurrentCommittee.h"
#include "LookupQuery.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "SetupDialogSupport.h"
#include "SetupNamePanel.h"
#include "clsCodeArray.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmOfficer.h"

#include <QComboBox>

using modControlFuns::FormatDateText;
using modControlFuns::MarkRequired;
using tw::Value;
using namespace DialogSupport;
using namespace SetupDialogSupport;

namespace {
constexpr auto Set = &RowEditor::Set;
}

frmOfficer::frmOfficer(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmOfficer>()), mTypeCodes(std::make_unique<clsCodeArray>()),
      mRow(std::make_unique<RowEditor>(QStringLiteral("comm_officer"), RowEditor::Messages{QStringLiteral("Error retrieving officer data."), QStringLiteral("frmOfficer.GetOfficerData"), QStringLiteral("Unable to save officer information."), QStringLiteral("frmOfficer.SaveOfficerData")}))
{
    ui->setupUi(this);
    SetDefaultAndCancel(ui->cmdOk, ui->cmdCancel);
    AttachField(ui->txtBeginDate, FieldFilter::Kind::Date);
    AttachField(ui->txtEndDate, FieldFilter::Kind::Date);
    AttachField(ui->txtPosition, FieldFilter::Kind::Text);
    // Starts hidden because no type is chosen yet; SetOfficerTypeCode shows the field and its
    // label once the type is "CST".
    ui->txtPosition->hide();
    ui->lblOfficer_2->hide();
    mPanel = new SetupNamePanel(this, {ui->lblOfficerName, ui->cmdOfficerEdit, ui->cmdOfficerFind,
                                       QStringLiteral("Add Officer ..."), QStringLiteral("Edit Officer ..."),
                                       QStringLiteral("IND"), QStringLiteral("Error retrieving officer name information."),
                                       QStringLiteral("frmOfficer.GetAndDisplayOfficerNameInfo")});
    ModeControls mc;
    mc.inputs = {ui->cboType, ui->txtPosition, ui->txtBeginDate, ui->txtEndDate};
    mc.ok = ui->cmdOk;
    mc.cancel = ui->cmdCancel;
    mc.pickButtons = {ui->cmdOfficerFind};
    mc.viewButtons = {{ui->cmdOfficerEdit, QStringLiteral("&View Officer")}};
    mc.restoreInOtherModes = false;
    SetModeControls(mc);

    // activated fires for the user's choice and not for setCurrentIndex, so code that selects an
    // entry has to call SetOfficerTypeCode afterwards.
    connect(ui->cboType, &QComboBox::activated, this, [this] { SetOfficerTypeCode(); });
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] {
        if (SaveOfficerData())
            CompleteAndUnload();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

frmOfficer::~frmOfficer() = default;

void frmOfficer::setOrgID(long id)
{
    mOrgID = id;
    mPanel->setOrgID(id);
}

void frmOfficer::setEffectiveChangeDate(const QString& date) { mEffectiveChangeDate = NormalisedChangeDate(date); }

long frmOfficer::NameID() const { return mPanel->NameID(); }
void frmOfficer::setNameID(long id) { mPanel->setNameID(id); }

bool frmOfficer::GetAndDisplayOfficerNameInfo(long nameID, const QString& dateText) { return mPanel->Show(nameID, dateText); }

void frmOfficer::onLoad()
{
    // The order matters: the lookup list has to be filled before the row is displayed, and when it
    // fails the row is not opened at all.
    if (!GetandPopulateLookupData(Today()) || !GetOfficerData()) {
        // Nothing of a row that could not be read is shown or stored.
        CancelAndUnload();
        return;
    }
    DisplayOfficerData();
    SetupRequiredFields();
    // Must follow SetupRequiredFields, which marks the begin date as required for every committee;
    // this call takes the mark back for the types that are exempt. In the reverse order the mark
    // would stay.
    SetupBeginDateRequirement(mCommitteeType);
}

bool frmOfficer::GetandPopulateLookupData(const QString& asOfDate)
{
    QString conditions = QStringLiteral("and is_officer = 1 ");
    std::vector<Value> values;
    // Each hidden type adds one placeholder and one value together, so the two stay in step. With
    // both flags set the conditions end in "and code <> ? and code <> ? " and the values are
    // "TRS", "CST".
    for (const auto& [hide, code] : {std::pair{mHideTreasurer, "TRS"}, std::pair{mHideCustodian, "CST"}}) {
        if (hide) {
            conditions += QStringLiteral("and code <> ? ");
            values.emplace_back(QString::fromUtf8(code));
        }
    }
    return LoadLookupCombo(ui->cboType, *mTypeCodes, QStringLiteral("lk_name_type"), conditions, values, asOfDate,
                           QStringLiteral("frmOfficer.GetandPopulateLookupData"));
}

bool frmOfficer::GetOfficerData()
{
    // An ended officer row opens in the mode asked for.
    if (!OpenDialogRow(*this, *mPanel, *mRow, mOfficerID < 1 || Mode() == WindowMode::Add, mOfficerID, false))
        return false;
    SetFieldLengths();
    return true;
}

void frmOfficer::SetFieldLengths() { SetMaxLength(ui->txtPosition, *mRow->Row(), "position"); }

void frmOfficer::DisplayOfficerData()
{
    GetAndDisplayOfficerNameInfo(mPanel->NameID(), Today());
    if (mOfficerID < 1) {
        ui->txtPosition->clear();
        ui->txtBeginDate->clear();
        ui->txtEndDate->clear();
        // A list with a single type leaves nothing to choose, so it is selected for a new officer.
        // With several types the user has to pick, and ValidateOfficerData checks that one is
        // selected.
        if (ui->cboType->count() == 1) {
            ui->cboType->setCurrentIndex(0);
            SetOfficerTypeCode();
        }
        return;
    }
    ui->txtPosition->setText(mRow->Row()->text(QStringLiteral("position")));
    mTypeCode = mRow->Row()->text(QStringLiteral("name_code"));
    ui->txtBeginDate->setText(DateText(mRow->Row()->field(QStringLiteral("begin_date")).value()));
    ui->txtEndDate->setText(DateText(mRow->Row()->field(QStringLiteral("end_date")).value()));
    // Goes from the stored code to its place in mTypeCodes and from there to the combo box entry
    // carrying that number. The code is trimmed for the lookup in case it was stored with padding.
    // A type left out of the list, such as a hidden treasurer, has no entry: the box's selection
    // is then not changed and mTypeCode keeps the stored text.
    const long idx = modControlFuns::ComboIndexOfItemData(ui->cboType, mTypeCodes->Index(mTypeCode.trimmed()));
    if (idx >= 0) {
        ui->cboType->setCurrentIndex(int(idx));
        SetOfficerTypeCode();
    }
}

void frmOfficer::SetOfficerTypeCode()
{
    mTypeCode = LookupQuery::ChosenCode(ui->cboType, *mTypeCodes);
    // The position belongs to a custodian; hiding it keeps what it holds.
    const bool custodian = mTypeCode == u"CST";
    ui->txtPosition->setHidden(!custodian);
    ui->lblOfficer_2->setHidden(!custodian);
}

void frmOfficer::SetupRequiredFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cboType, ui->txtBeginDate, ui->cmdOfficerEdit, ui->cmdOfficerFind,
                                                      ui->lblOfficer_0, ui->lblOfficer_1, ui->lblOfficer_3})
        MarkRequired(true, w);
}

void frmOfficer::SetupBeginDateRequirement(const QString& committeeType)
{
    // ValidateOfficerData tests the same two types before it asks for a begin date; change both
    // together, or the marking and the check will disagree.
    const bool required = committeeType != u"IXE" && committeeType != u"527";
    MarkRequired(required, ui->txtBeginDate);
    MarkRequired(required, ui->lblOfficer_3);
}

bool frmOfficer::ValidateOfficerData()
{
    QString message;
    if (mPanel->NameID() < 1)
        AddMessage(message, QStringLiteral("A valid officer must be entered or selected."));
    if (ui->cboType->currentIndex() < 0)
        AddMessage(message, QStringLiteral("A valid officer type must be selected."));
    if (ui->txtBeginDate->text().isEmpty() && mCommitteeType != u"527" && mCommitteeType != u"IXE")
        AddMessage(message, QStringLiteral("A valid begin date the officer started with the committee must be entered."));
    // A conflict replaces the messages gathered so far instead of joining them, so the user sees
    // the overlap text alone. The check also runs while dates are missing and treats an empty one
    // as an open end.
    const QString conflict = CheckOverlapDates();
    if (!conflict.isEmpty())
        message = conflict;
    return ShowValidationBox(QStringLiteral("Officer Information Validation"),
                             QStringLiteral("The officer screen is missing some required fields."), message);
}

// Returns an empty text when the term may stand, otherwise the message to show. Only treasurers
// and custodians are limited to one at a time, so other types return without a query.
QString frmOfficer::CheckOverlapDates()
{
    if (mTypeCode != u"TRS" && mTypeCode != u"CST")
        return {};
    tw::db::RecordsetPtr rs;
    try {
        const QString B = FormatDateText(ui->txtBeginDate->text());
        const QString E = FormatDateText(ui->txtEndDate->text());
        // The unique_id test keeps a stored officer from clashing with its own row. Each condition
        // added below must push its value in the same order as its placeholder.
        QString sql = QStringLiteral("select * from comm_officer where committee_id = ? and unique_id <> ? and name_code = ? ");
        std::vector<Value> params{Value(mOrgID), Value(mOfficerID), Value(mTypeCode)};
        // Strict comparisons: a term ending on the day the other begins does not overlap it.
        if (!E.isEmpty()) {
            sql += QStringLiteral("and (begin_date is null or ? > begin_date) ");
            params.push_back(Value(Day(E)));
        }
        // Together the two conditions find terms that each begin before the other ends, a null
        // date in a row counting as open. Take a stored term from 01/01/2024 to 06/30/2024 and a
        // new one beginning 06/01/2024 with no end: the first condition is left out, 06/01 is
        // before 06/30, and the row is returned as a conflict.
        if (!B.isEmpty()) {
            sql += QStringLiteral("and (end_date is null or ? < end_date) ");
            params.push_back(Value(Day(B)));
        }
        // A check that cannot run cannot clear the officer.
        rs = modGlobal::Query(sql, params);
        if (rs->eof()) {
            CloseRs(rs);
            return {};
        }
        std::vector<std::pair<QString, QString>> terms;
        // Read before the loop, which leaves the recordset past its last row. The query filters on
        // name_code, so the first row speaks for them all.
        const QString first = rs->text(QStringLiteral("name_code")).trimmed();
        for (; !rs->eof(); rs->moveNext())
            terms.emplace_back(FormatDateText(rs->text(QStringLiteral("begin_date"))), FormatDateText(rs->text(QStringLiteral("end_date"))));
        CloseRs(rs);
        const QString W = first == u"TRS" ? QStringLiteral("treasurer") : QStringLiteral("custodian");
        const qsizetype n = qsizetype(terms.size());
        // One term found reads "There is 1 different treasurer already established", two read
        // "There are 2 different treasurers already established".
        QString text = QStringLiteral("A conflict exists trying to add a ") + W + QStringLiteral(" that already \r\n")
                       + QStringLiteral("exists on this committee for the timeframe for which you are trying to add one.\r\n")
                       + QStringLiteral("There ") + (n >= 2 ? QStringLiteral("are ") : QStringLiteral("is ")) + QString::number(n)
                       + QStringLiteral(" different ") + W + (n >= 2 ? QStringLiteral("s") : QString())
                       + QStringLiteral(" already established with the following dates:\r\n");
        for (const auto& [b, e] : terms)
            text += QStringLiteral("Begin Date: ") + b + QStringLiteral(";  End Date: ") + e + QStringLiteral("\r\n");
        return text;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error checking extra officer information."), QStringLiteral("frmOfficer.CheckOverlapDates"));
        CloseRs(rs);
        // Any text that is not empty counts as a conflict for ValidateOfficerData, so a failed
        // query ends up in the validation message.
        return QStringLiteral("Error occurred.");
    }
}

bool frmOfficer::SaveOfficerData()
{
    if (!mRow->IsOpen())
        return false;
    if (!ValidateOfficerData()) {
        ShowSaveAborted(this);
        return false;
    }
    // Filled in before the save reads it, so an officer row always has a change date and the
    // report marking always runs. The date stays in the member, and a second try after a failed
    // save uses the same one.
    if (mEffectiveChangeDate.isEmpty())
        mEffectiveChangeDate = Today();
    const bool wasNew = mRow->IsNew();
    const bool saved = mRow->Save([this](tw::db::Recordset& rs) {
        const QDateTime change = Day(mEffectiveChangeDate);
        Set(rs, "committee_id", mOrgID);
        Set(rs, "tav_id", CurrentCommittee::TavID());
        Set(rs, "name_code", TextOrNull(mTypeCode));
        Set(rs, "name_id", mPanel->NameID());
        for (const char* c : {"office_code", "office_desc", "district_desc", "party_code", "party_desc", "share", "acronym",
                              "fecnumber", "relationship"})
            Set(rs, c, Value());
        Set(rs, "position", TextOrNull(ui->txtPosition->text()));
        Set(rs, "cand_id", Value());
        Set(rs, "date_last_modified", change);
        const QString begin = FormatDateText(ui->txtBeginDate->text());
        const QString end = FormatDateText(ui->txtEndDate->text());
        // An empty begin date is stored as the change date: with 03/15/2024 in effect, an exempt
        // committee's officer without a begin date starts on 03/15/2024. An empty end date is
        // stored as no value, which CheckOverlapDates later reads as a term still running.
        Set(rs, "begin_date", begin.isEmpty() ? change : Day(begin));
        Set(rs, "end_date", end.isEmpty() ? Value() : Value(Day(end)));
        // Set on insert only, so edits keep them. date_entered takes the change date, while
        // date_effective takes the clock's current time.
        if (mRow->IsNew()) {
            Set(rs, "date_entered", change);
            Set(rs, "date_effective", tw::clock().now());
        }
        rs.update();
        // Comes after the update so that the officer row is written before reports are marked, and
        // its result becomes the result of the whole step.
        return modDBCalulate::UpdateAffectedReport(mOrgID, change, true);
    });
    if (saved && wasNew)
        mOfficerID = mRow->Key();
    return saved;
}

void frmOfficer::emitFormComplete() { emit FormComplete(mOfficerID); }

void frmOfficer::onUnload() { CloseOfficerData(); }

void frmOfficer::CloseOfficerData()
{
    // DisplayOfficerData and SetOfficerTypeCode look codes up in this list, so neither may run
    // after the unload.
    mTypeCodes->Clear();
    mRow->Close();
}
