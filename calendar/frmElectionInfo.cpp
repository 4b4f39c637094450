/*
 * Guides one comm_election row through a chain of dependent choices and writes it back with
 * RowEditor. On loading, the lookup lists are filled first, then the row is opened, then
 * DisplayElectionData copies it into the member codes and selects the matching boxes. From there
 * the handlers for year, level, county and municipality store the new code, refill the lists that
 * depend on it and let SetupScreenByLevel show or hide boxes. Queries and saving work mainly from
 * these members, not from the boxes. Combo items carry an index into a clsCodeArray, so a box and
 * its array have to be refilled together.
 */
#include "frmElectionInfo.h"

#include "Clock.h"
#include "DateText.h"
#include "DialogSupport.h"
#include "FieldFilter.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "clsCodeArray.h"
#include "modControlFuns.h"
#include "modGlobal.h"
#include "tw_version.h"
#include "ui_frmElectionInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <functional>

using modControlFuns::ApplyCase;
using modControlFuns::FormatDateText;
using tw::Value;

namespace {

// The SQL in GetandPopulateElectionData spells this code out as a literal for the entry it adds,
// so the two must stay equal; otherwise SetElection would no longer recognise that entry.
const QString kOther = QStringLiteral("OTH");
const QString kOtherName = QStringLiteral("Other Election");
// From this year on an Other Election carries an election type of its own.
constexpr int kTypedOtherFrom = 2014;
// An election dated before this year finds no entry in the year box; DisplayElectionData then
// leaves the box without a selection, and ValidateElectionData reports the year as missing.
constexpr int kFirstYear = 1990;

// The bound values of "in force on d": effective before d + 1, not expired by d.
std::vector<Value> inForceOn(const QString& d)
{
    // For 03/10/2024 the pair is 03/11/2024 and 03/10/2024, so a row that took effect during the
    // 10th already counts. The order follows the markers of the queries, first "effective_date <
    // ?" and then "expire_date > ?"; a query that tests two tables needs the pair twice.
    const QDateTime day = DialogSupport::Day(d);
    return {Value(day.addDays(1)), Value(day)};
}

// Text that gives no valid date is stored as null instead of stopping the save.
Value dateOrNull(const QString& mdy)
{
    const QDateTime d = DialogSupport::Day(mdy);
    return d.isValid() ? Value(d) : Value();
}

// A selection made in code runs the box's handler as the user's would, but only when it moves (a
// combo with nothing selected signals again on being told to select nothing).
void select(QComboBox* combo, int index)
{
    if (combo->currentIndex() != index)
        combo->setCurrentIndex(index);
}

// The item of a combo filled from `codes` whose entry has that code; -1 for none.
int itemOf(QComboBox* combo, const clsCodeArray& codes, const QString& code)
{
    // An empty code is answered with -1 without searching, so an unset member shows as nothing
    // selected.
    const long i = code.isEmpty() ? -1 : codes.Index(code, QString(), QString());
    // The array index is looked up in the item data because it can differ from the row in the box:
    // with the municipalities of one county listed, array entry 12 may well be row 3.
    return i < 0 ? -1 : int(modControlFuns::ComboIndexOfItemData(combo, i));
}

// Refills a combo without running its handler. Clearing a QComboBox and adding the first item to
// an empty one both change the current index, and the handler would take that for a choice and
// overwrite the member codes. The box ends with nothing selected; whoever refills it must show the
// current code again if it is to be kept.
void fillBlocked(QComboBox* combo, const std::function<void()>& fill)
{
    // The blocker lives until the function returns, so the reset to -1 is silent as well.
    const QSignalBlocker block(combo);
    combo->clear();
    fill();
    combo->setCurrentIndex(-1);
}

}

frmElectionInfo::frmElectionInfo(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmElectionInfo>()),
      mElection(std::make_unique<RowEditor>(
          QStringLiteral("comm_election"),
          RowEditor::Messages{QStringLiteral("Error retrieving election data."), QStringLiteral("frmElectionInfo.GetElectionData"),
                              QStringLiteral("Unable to save election information."),
                              QStringLiteral("frmElectionInfo.SaveElectionData")})),
      mLevelCodes(std::make_unique<clsCodeArray>()), mCountyCodes(std::make_unique<clsCodeArray>()),
      mMunicipalityCodes(std::make_unique<clsCodeArray>()), mOtherTypeCodes(std::make_unique<clsCodeArray>()),
      mElectionCodes(std::make_unique<clsCodeArray>())
{
    ui->setupUi(this);
    setMode(WindowMode::ViewOnly);   // until the caller says otherwise: view only writes nothing
    SetDefaultAndCancel(nullptr, nullptr);
    AttachField(ui->txtOtherElectionDate, FieldFilter::Kind::Date);
    AttachField(ui->txtStartDate, FieldFilter::Kind::Date);
    AttachField(ui->txtComments, FieldFilter::Kind::Text);
    connect(FieldFilter::of(ui->txtOtherElectionDate), &FieldFilter::left, this, [this] { OtherElectionDateLeft(); });

    ModeControls mc;
    mc.inputs = {ui->cboYear,      ui->cboType,        ui->cboCounty,           ui->cboMunicipality, ui->cboElection,
                 ui->cboOtherElectionType, ui->txtStartDate, ui->txtOtherElectionDate, ui->txtComments};
    mc.ok = ui->cmdOk;
    mc.cancel = ui->cmdCancel;
    SetModeControls(mc);

    // Binds a member function to its name for error reports. The handlers are connected here,
    // before onLoad fills the lists, which is why the fills block signals.
    auto handler = [this](const char* routine, void (frmElectionInfo::*f)()) {
        return Guarded(QStringLiteral("Error in the election information."), QStringLiteral("frmElectionInfo.") + QLatin1String(routine),
                       [this, f] { (this->*f)(); });
    };
    connect(ui->cboYear, &QComboBox::currentIndexChanged, this, handler("SetElectionYear", &frmElectionInfo::SetElectionYear));
    connect(ui->cboType, &QComboBox::currentIndexChanged, this, handler("SetLevel", &frmElectionInfo::SetLevel));
    connect(ui->cboCounty, &QComboBox::currentIndexChanged, this, handler("SetCounty", &frmElectionInfo::SetCounty));
    connect(ui->cboMunicipality, &QComboBox::currentIndexChanged, this,
            handler("SetMunicipality", &frmElectionInfo::SetMunicipality));
    connect(ui->cboElection, &QComboBox::currentIndexChanged, this, handler("SetElection", &frmElectionInfo::SetElection));
    connect(ui->cboOtherElectionType, &QComboBox::currentIndexChanged, this,
            handler("SetOtherElectionType", &frmElectionInfo::SetOtherElectionType));
    // The window closes after a successful save alone. After a failed validation or write it stays
    // open with the entries still in place.
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] {
        if (SaveElectionData())
            CompleteAndUnload();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

frmElectionInfo::~frmElectionInfo() = default;

void frmElectionInfo::onLoad()
{
    ui->lblOtherElectionDate->hide();
    ui->txtOtherElectionDate->hide();
    // The level list has to be filled before DisplayElectionData runs, since itemOf finds the
    // row's level code in that list.
    GetandPopulateLookupData(modControlFuns::Today());
    // A row that cannot be read is not offered for saving: the window only shows what it has.
    if (!GetElectionData())
        setMode(WindowMode::ViewOnly);
    DisplayElectionData();
}

// For a new election this is the key SaveElectionData stored in mElectionID just before the window
// completed.
void frmElectionInfo::emitFormComplete() { emit FormComplete(mElectionID); }

void frmElectionInfo::onUnload() { ReleaseFormData(); }

// ---- lookups -------------------------------------------------------------------------------------

void frmElectionInfo::GetandPopulateLookupData(const QString& d)
{
    // With the clock in 2024 the box offers 1990 to 2026.
    const int lastYear = tw::clock().today().year() + 2;
    fillBlocked(ui->cboType, [] {});
    fillBlocked(ui->cboYear, [&] {
        for (int y = kFirstYear; y <= lastYear; ++y)
            ui->cboYear->addItem(QString::number(y), y);
    });
    mLevelCodes->Clear();
    mOtherTypeCodes->Clear();
    try {
        LookupQuery q;
        // The section numbers 1 and 2 are the values the query below returns as LoadSection, one
        // for each half of the union.
        q.Add(1, QStringLiteral("lk_govt_level"), ui->cboType, mLevelCodes.get()).upperCase = true;
        LookupQuery::Section& types = q.Add(2, QStringLiteral("lk_election_type"), ui->cboOtherElectionType, mOtherTypeCodes.get());
        types.upperCase = true;
        types.blankFirst = true;
        // The levels offer their election wording.
        const QString inForce = QStringLiteral(" where effective_date < ? and (expire_date is null or expire_date > ?)");
        // Both halves of the union test their dates, so the pair is bound twice, four values in
        // all. A condition added to either half must put its value at the matching place.
        std::vector<Value> params = inForceOn(d);
        const std::vector<Value> again = inForceOn(d);
        params.insert(params.end(), again.begin(), again.end());
        // Lists that cannot be read say so: empty, they would offer no level to choose.
        const tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select 1 as LoadSection, Code, Election_desc as \"Desc\", Sequence from lk_govt_level") + inForce
                + QStringLiteral(" and allow_election_setup <> 0 union all "
                                 "select 2, Code, \"Desc\", Sequence from lk_election_type")
                + inForce + QStringLiteral(" order by 1, 4, 3"),
            params);
        q.Fill(*rs);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), QStringLiteral("frmElectionInfo.GetandPopulateLookupData"));
    }
}

void frmElectionInfo::GetandPopulateCountyAndMunicipalityDataByYear(const QString& d, int /*year: the lists are the same every year*/)
{
    // Municipal elections choose among the counties and municipalities the calendar names; county
    // elections among every current county.
    const bool municipal = mLevelCode == u"M";
    // For other levels the lists stay as they were; SetupScreenByLevel hides both boxes.
    if (!municipal && mLevelCode != u"C")
        return;
    fillBlocked(ui->cboCounty, [] {});
    fillBlocked(ui->cboMunicipality, [] {});
    mCountyCodes->Clear();
    mMunicipalityCodes->Clear();
    try {
        LookupQuery q;
        q.Add(1, QStringLiteral("lk_county"), ui->cboCounty, mCountyCodes.get()).upperCase = true;
        // Municipalities go into the array without a combo, because PopulateComboMunicipality
        // fills the box from it for one county at a time. The extra column carries the county code
        // it filters by.
        q.Add(2, QStringLiteral("lk_municipality"), nullptr, mMunicipalityCodes.get());
        // The calendar's org_sub_level_code is compared with municipality codes. The subquery has
        // no markers, so using it twice adds nothing to the parameters.
        const QString named = QStringLiteral("(select org_sub_level_code from default_elections)");
        QString sql = QStringLiteral("select distinct 1 as LoadSection, c.Code, c.\"Desc\", c.Sequence, '' as extra from lk_county c "
                                     "where c.effective_date < ? and (c.expire_date is null or c.expire_date > ?) "
                                     "and c.is_true_county <> 0");
        std::vector<Value> params = inForceOn(d);
        // For municipal elections the county list shrinks to counties with a municipality in the
        // calendar, and a second half of the union brings those municipalities. That half has its
        // own date test, so the date pair is bound again.
        if (municipal) {
            sql += QStringLiteral(" and c.Code in (select m.county_code from lk_municipality m where m.Code in ") + named
                   + QStringLiteral(") union all select distinct 2, m.Code, m.\"Desc\", m.Sequence, m.county_code "
                                    "from lk_municipality m where m.effective_date < ? "
                                    "and (m.expire_date is null or m.expire_date > ?) and m.Code in ")
                   + named;
            const std::vector<Value> again = inForceOn(d);
            params.insert(params.end(), again.begin(), again.end());
        }
        q.Fill(*modGlobal::Query(sql + QStringLiteral(" order by 1, 4, 3"), params));
        // The refilled boxes go on showing what is chosen.
        ShowQuietly(ui->cboCounty, *mCountyCodes, mCountyCode);
        // Until a county is chosen the municipality box stays empty, although the array already
        // holds the municipalities of all counties listed.
        if (municipal && !mCountyCode.isEmpty()) {
            PopulateComboMunicipality(mCountyCode);
            ShowQuietly(ui->cboMunicipality, *mMunicipalityCodes, mMunicipalityCode);
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."),
                             QStringLiteral("frmElectionInfo.GetandPopulateCountyAndMunicipalityDataByYear"));
    }
}

// Rebuilds the municipality box from the array without a new query. The item data is the array
// index, not the row, so ChosenCode and itemOf still find the right entry after filtering. An
// empty county code turns the filter off. The selection is lost, and callers set it again where it
// should stay.
void frmElectionInfo::PopulateComboMunicipality(const QString& countyCode)
{
    fillBlocked(ui->cboMunicipality, [&] {
        for (long i = 0; i < mMunicipalityCodes->Count(); ++i) {
            if (!countyCode.isEmpty() && mMunicipalityCodes->Extra(i) != countyCode.trimmed())
                continue;
            const QString desc = mMunicipalityCodes->Desc(i);
            // An entry without a description is still offered, under its code, so that it can be
            // chosen.
            const QString text = desc.isEmpty() ? QStringLiteral("(unknown description) ref code: ") + mMunicipalityCodes->Code(i) : desc;
            ui->cboMunicipality->addItem(ApplyCase(text, true), qlonglong(i));
        }
    });
}

// An empty or unlisted code leaves the box with nothing selected. The member holding the code is
// not changed here, so the caller has to keep the two in step.
void frmElectionInfo::ShowQuietly(QComboBox* combo, const clsCodeArray& codes, const QString& code)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(itemOf(combo, codes, code));
}

// ---- the elections of the calendar -------------------------------------------------------------

bool frmElectionInfo::GetandPopulateElectionData(const QString& d, bool keepCurrent)
{
    // Returns false when a choice the query needs is still missing or when the read fails. The
    // missing-choice test comes before the list is cleared, so the box then keeps its former
    // elections.
    const bool municipal = mLevelCode == u"M";
    if (mLevelCode.isEmpty() || mElectionYear == 0 || mCommitteeType.isEmpty() || (municipal && mMunicipalityCode.isEmpty()))
        return false;
    fillBlocked(ui->cboElection, [] {});
    mElectionCodes->Clear();
    try {
        // The values follow the markers in the SQL: a date pair for the type description in the
        // join, a date pair for the calendar row, then committee type, year and level. The
        // municipality, bound last, belongs to the condition appended for municipal elections.
        std::vector<Value> params = inForceOn(d);
        const std::vector<Value> again = inForceOn(d);
        params.insert(params.end(), again.begin(), again.end());
        params.insert(params.end(), {Value(mCommitteeType), Value(mElectionYear), Value(mLevelCode)});
        // The date test for the type sits in the join, not in the where clause, so an election
        // whose type is no longer in force keeps its place and gets a fallback text instead of a
        // description.
        QString sql = QStringLiteral(
            "select de.election_date, de.election_type_code, de.election_name, t.\"Desc\" as type_desc "
            "from default_elections de left join lk_election_type t on t.Code = de.election_type_code "
            "and t.effective_date < ? and (t.expire_date is null or t.expire_date > ?) "
            "where de.effective_date < ? and (de.expire_date is null or de.expire_date > ?) and de.comm_type_code = ? "
            "and cast(strftime('%Y', de.election_date) as integer) = ? and de.org_level_code = ?");
        if (municipal) {
            // County elections are matched by level and not by the county chosen; municipal ones
            // are narrowed to their municipality.
            sql += QStringLiteral(" and de.org_sub_level_code = ?");
            params.emplace_back(mMunicipalityCode);
        }
        // The Other Election comes with the calendar: an empty calendar offers nothing at all.
        sql += QStringLiteral(" union all select null, 'OTH', 'Other Election', 'Other Election' "
                              "where exists (select 1 from default_elections) order by 1, 3");
        // A calendar that cannot be read says so: empty, it would read as a year without elections.
        const tw::db::RecordsetPtr rs = modGlobal::Query(sql, params);
        long remembered = -1;
        long rows = 0;
        {
            // Without the block the first item added would become current and run SetElection,
            // which overwrites the type code and date that the loop still compares with.
            const QSignalBlocker block(ui->cboElection);
            for (; !rs->eof(); rs->moveNext(), ++rows) {
                const QString code = rs->field(QStringLiteral("election_type_code")).text().trimmed();
                const QString date = DialogSupport::DateText(rs->field(QStringLiteral("election_date")).value());
                const Value desc = rs->field(QStringLiteral("type_desc")).value();
                // An election on 11/05/2024 of type "General" reads "2024 General (11/05/2024)",
                // before ApplyCase is applied to the part ahead of the bracket. The last four
                // characters of the date text serve as its year.
                QString text = desc.isNull() ? QStringLiteral("(unknown description) ref code: ") + code : desc.text();
                if (!date.isEmpty())
                    text = date.right(4) + u' ' + text;
                text = ApplyCase(text, true).trimmed();
                if (!date.isEmpty())
                    text += QStringLiteral(" (") + date + u')';
                // SetElection reads the date back as Extra and the election name as Desc.
                const long i = mElectionCodes->Add(code, date, rs->field(QStringLiteral("election_name")).text());
                ui->cboElection->addItem(text, qlonglong(i));
                // A calendar election must match in type and date. The undated entry matches on
                // its code alone, so a row stored as OTH finds it whatever its date is.
                if (keepCurrent && code == mElectionTypeCode && (date == mElectionDate || date.isEmpty()))
                    remembered = i;
            }
            ui->cboElection->setCurrentIndex(-1);
        }
        // The union adds the Other Election whenever default_elections has a row, so no rows means
        // the calendar is empty. The choice in the members is left alone.
        if (rows == 0)
            return true;
        if (remembered < 0) {
            // What was chosen stays, as an Other Election with its date and type.
            remembered = mElectionCodes->Index(kOther, QString(), QString());
            // A row saved as an Other Election with a type of its own comes back with that type,
            // not OTH, and this branch turns it into an Other Election again. The type code must
            // be read for the box and for mOtherElectionTypeCode before OTH replaces it. The
            // assignment is needed besides the selection, whose handler does not run if the box
            // does not move.
            select(ui->cboOtherElectionType, itemOf(ui->cboOtherElectionType, *mOtherTypeCodes, mElectionTypeCode));
            mOtherElectionTypeCode = mElectionTypeCode;
            mElectionTypeCode = kOther;
            // Filled before the election is selected below, because SetElection takes an Other
            // Election's date from this box.
            ui->txtOtherElectionDate->setText(FormatDateText(mElectionDate));
        }
        // The list was left at -1, so selecting a remembered entry runs SetElection and brings the
        // date, comments and visible boxes into line. Without keepCurrent the user has to choose
        // from the new list.
        if (keepCurrent)
            select(ui->cboElection, remembered < 0 ? -1 : int(modControlFuns::ComboIndexOfItemData(ui->cboElection, remembered)));
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving election data."), QStringLiteral("frmElectionInfo.GetandPopulateElectionData"));
        return false;
    }
}

// ---- the row --------------------------------------------------------------------------------------

bool frmElectionInfo::GetElectionData()
{
    // Add mode wins over an id that was passed in: the window begins a new row even if mElectionID
    // is set.
    const bool isNew = mElectionID < 1 || Mode() == WindowMode::Add;
    if (!mElection->OpenOrShow(isNew, mElectionID, isNew && IsViewOnly()))
        return false;
    // The mode is settled here because DisplayElectionData applies it to the controls afterwards.
    if (mElection->Ended())
        setMode(WindowMode::ViewOnly);
    SetFieldLengths();
    return true;
}

void frmElectionInfo::SetFieldLengths()
{
    // The comments box edits the election_name column, so that column's length limits the typing.
    // A size of zero or less sets no limit.
    const int size = mElection->Row()->field(QStringLiteral("election_name")).definedSize();
    if (size > 0)
        ui->txtComments->setMaxLength(size);
}

void frmElectionInfo::DisplayElectionData()
{
    // Brings members and boxes to the state of the opened row, or to an empty form in the current
    // year. The members are set first and the boxes selected afterwards: the handlers then find
    // their code unchanged and return before reloading, which would drop the row's election. The
    // election list comes last, since its query needs the year, level and municipality.
    mElectionYear = tw::clock().today().year();
    const bool existing = mElection->IsOpen() && !mElection->IsNew();
    if (!existing) {
        mLevelCode.clear();
        mCountyCode.clear();
        mMunicipalityCode.clear();
        mElectionTypeCode.clear();
        mElectionDate.clear();
        mOtherElectionTypeCode.clear();
        // An empty array contains no code, so these boxes end with nothing selected and no handler
        // runs.
        for (QComboBox* c : {ui->cboType, ui->cboCounty, ui->cboMunicipality, ui->cboElection})
            ShowQuietly(c, clsCodeArray(), QString());
        ui->txtStartDate->clear();
        ui->txtOtherElectionDate->clear();
        ui->txtComments->clear();
    } else {
        tw::db::Recordset& row = *mElection->Row();
        auto text = [&row](const char* column) { return row.field(QString::fromLatin1(column)).text().trimmed(); };
        mLevelCode = text("org_level_code");
        mElectionDate = DialogSupport::DateText(row.field(QStringLiteral("election_date")).value());
        mElectionTypeCode = text("election_type_code");
        const QString county = text("org_county_code");
        mCountyCode = county;
        mMunicipalityCode = text("org_municipality_code");
        // The box must hold the date before the election list is loaded, as SetElection reads it
        // from there.
        if (mElectionTypeCode == kOther)
            ui->txtOtherElectionDate->setText(FormatDateText(mElectionDate));
        ui->txtStartDate->setText(DialogSupport::DateText(row.field(QStringLiteral("start_date")).value()));
        ui->txtComments->setText(row.field(QStringLiteral("election_name")).text());
        if (!mElectionDate.isEmpty())
            mElectionYear = mElectionDate.right(4).toInt();
        // Needs mLevelCode to be set already, because the level decides which of the two lists are
        // loaded.
        GetandPopulateCountyAndMunicipalityDataByYear(modControlFuns::Today(), mElectionYear);
        // Choosing the level clears the county of any level but "M"; a county election shows its own.
        select(ui->cboType, itemOf(ui->cboType, *mLevelCodes, mLevelCode));
        if (mLevelCode == u"C") {
            mCountyCode = county;
            ShowQuietly(ui->cboCounty, *mCountyCodes, mCountyCode);
        } else if (mLevelCode == u"M") {
            select(ui->cboCounty, itemOf(ui->cboCounty, *mCountyCodes, mCountyCode));
            PopulateComboMunicipality(mCountyCode);
            select(ui->cboMunicipality, itemOf(ui->cboMunicipality, *mMunicipalityCodes, mMunicipalityCode));
        }
    }
    // mElectionYear already has this value, so SetElectionYear returns at once.
    select(ui->cboYear, ui->cboYear->findData(mElectionYear));
    ApplyMode();
    SetupScreenByLevel();
    if (existing)
        GetandPopulateElectionData(modControlFuns::Today(), true);
}

// ---- choices ----------------------------------------------------------------------------------------

void frmElectionInfo::SetElectionYear()
{
    const int i = ui->cboYear->currentIndex();
    // No selection counts as year 0, which GetandPopulateElectionData and SetupScreenByLevel treat
    // as not chosen.
    const int year = i < 0 ? 0 : ui->cboYear->itemData(i).toInt();
    if (year == mElectionYear)
        return;
    mElectionYear = year;
    GetandPopulateCountyAndMunicipalityDataByYear(modControlFuns::Today(), year);
    GetandPopulateElectionData(modControlFuns::Today(), false);
    SetupScreenByLevel();
}

void frmElectionInfo::SetLevel()
{
    const QString before = mLevelCode;
    mLevelCode = LookupQuery::ChosenCode(ui->cboType, *mLevelCodes);
    // Moving from "C" to "M" keeps the county, and the reload below shows it again with its
    // municipalities. Other moves away from "M" or between levels drop both codes. The boxes are
    // reset quietly so that SetCounty and SetMunicipality do not start reloads of their own.
    if (mLevelCode != u"M") {
        mCountyCode.clear();
        mMunicipalityCode.clear();
        ShowQuietly(ui->cboCounty, *mCountyCodes, QString());
        ShowQuietly(ui->cboMunicipality, *mMunicipalityCodes, QString());
    }
    // The test stands after the clearing on purpose: when DisplayElectionData selects the level,
    // the codes are cleared but no list is reloaded.
    if (mLevelCode == before)
        return;
    GetandPopulateCountyAndMunicipalityDataByYear(modControlFuns::Today(), mElectionYear);
    GetandPopulateElectionData(modControlFuns::Today(), false);
    SetupScreenByLevel();
}

void frmElectionInfo::SetCounty()
{
    const QString code = LookupQuery::ChosenCode(ui->cboCounty, *mCountyCodes);
    if (code == mCountyCode)
        return;
    mCountyCode = code;
    PopulateComboMunicipality(code);
    GetandPopulateElectionData(modControlFuns::Today(), false);
    SetupScreenByLevel();
    // The municipality belonged to the county before: it goes, and with it the elections it showed.
    ShowQuietly(ui->cboMunicipality, *mMunicipalityCodes, QString());
    // The quiet reset sent no signal, so the handler is called directly. At the municipal level
    // this empties mMunicipalityCode and hides the election box until a municipality is picked; at
    // the county level the code is already empty and the call returns at once.
    SetMunicipality();
}

void frmElectionInfo::SetMunicipality()
{
    const QString code = LookupQuery::ChosenCode(ui->cboMunicipality, *mMunicipalityCodes);
    if (code == mMunicipalityCode)
        return;
    mMunicipalityCode = code;
    GetandPopulateElectionData(modControlFuns::Today(), false);
    SetupScreenByLevel();
}

void frmElectionInfo::SetOtherElectionType()
{
    mOtherElectionTypeCode = LookupQuery::ChosenCode(ui->cboOtherElectionType, *mOtherTypeCodes);
}

void frmElectionInfo::SetElection()
{
    const int i = ui->cboElection->currentIndex();
    QWidget* otherType[] = {ui->lblOtherElectionType, ui->cboOtherElectionType};
    QWidget* otherDate[] = {ui->lblOtherElectionDate, ui->txtOtherElectionDate};
    // With nothing selected the type code and date are forgotten too, so ValidateElectionData asks
    // for an election again.
    if (i < 0) {
        for (QWidget* w : otherType)
            w->hide();
        for (QWidget* w : otherDate)
            w->hide();
        mElectionTypeCode.clear();
        mElectionDate.clear();
        return;
    }
    const long entry = long(ui->cboElection->itemData(i).toLongLong());
    // A name the calendar put into the comments gives way to the new election's; typed text stays.
    const QString comments = ui->txtComments->text().trimmed();
    // Must run before mElectionTypeCode changes, because the former type finds the name that was
    // filled in. If the box still holds that calendar name, it is emptied and refilled further
    // down; a remark the user typed matches no entry and survives.
    for (long e = 0; e < mElectionCodes->Count() && !comments.isEmpty(); ++e)
        if (mElectionCodes->Code(e) == mElectionTypeCode && mElectionCodes->Desc(e) == comments) {
            ui->txtComments->clear();
            break;
        }
    mElectionTypeCode = mElectionCodes->Code(entry);
    const bool other = mElectionTypeCode == kOther;
    // An Other Election's date is the one its box shows (typed, or carried over from the election
    // chosen before), never the calendar entry's empty one.
    mElectionDate = other ? FormatDateText(ui->txtOtherElectionDate->text()) : mElectionCodes->Extra(entry);
    if (ui->txtComments->text().isEmpty())
        ui->txtComments->setText(mElectionCodes->Desc(entry));
    for (QWidget* w : otherDate)
        w->setVisible(other);
    // In 2013 an Other Election shows just the date box; from 2014 on the type box joins it. The
    // year is the one chosen in the year box, not the year of the typed date.
    for (QWidget* w : otherType)
        w->setVisible(other && mElectionYear >= kTypedOtherFrom);
}

void frmElectionInfo::SetupScreenByLevel()
{
    if (IsViewOnly())
        ApplyMode();
    const bool county = mLevelCode == u"C";
    const bool municipal = mLevelCode == u"M";
    // The same year and type test decides in SaveElectionData which type code is written, so the
    // two have to change together.
    const bool typedOther =
        mElectionTypeCode == kOther && mElectionYear >= kTypedOtherFrom && ui->cboElection->currentIndex() >= 0;
    ui->lblOtherElectionType->setVisible(typedOther);
    ui->cboOtherElectionType->setVisible(typedOther);
    ui->lblElection_5->setVisible(county || municipal);
    ui->cboCounty->setVisible(county || municipal);
    ui->lblElection_2->setVisible(municipal);
    ui->cboMunicipality->setVisible(municipal);
    // The election box appears once year, level and place are known: a municipality for "M", a
    // county for "C", and no place for other levels.
    const bool elections = mElectionYear != 0 && !mLevelCode.isEmpty()
                           && ((municipal && !mMunicipalityCode.isEmpty()) || (county && !mCountyCode.isEmpty())
                               || (!county && !municipal));
    ui->lblElection_3->setVisible(elections);
    ui->cboElection->setVisible(elections);
}

// ---- OK ---------------------------------------------------------------------------------------------

void frmElectionInfo::OtherElectionDateLeft() { mElectionDate = ui->txtOtherElectionDate->text(); }

// Does nothing when the focus is elsewhere, since the date box has then already reported its own
// leaving. The text is normalised before the date is copied, so mElectionDate gets the final form.
void frmElectionInfo::LeaveFocusedBox()
{
    QWidget* focused = QApplication::focusWidget();
    for (QWidget* box : {static_cast<QWidget*>(ui->txtOtherElectionDate), static_cast<QWidget*>(ui->txtStartDate),
                         static_cast<QWidget*>(ui->txtComments)})
        if (box == focused) {
            if (FieldFilter* f = FieldFilter::of(box))
                f->normalise();
            if (box == ui->txtOtherElectionDate)
                OtherElectionDateLeft();
        }
}

bool frmElectionInfo::ValidateElectionData()
{
    // The checks collect their messages first, so the user sees everything that is missing in one
    // box.
    QString messages;
    if (ui->cboYear->currentIndex() < 0 || mElectionYear < 1900)
        AddMessage(messages, MustBeEntered(QStringLiteral("election year")));
    if (mLevelCode.isEmpty())
        AddMessage(messages, MustBeSelected(QStringLiteral("type")));
    // isHidden tells whether the box itself was hidden, whereas isVisible would also depend on its
    // parents. A field is thus required exactly when the level logic has it on the form.
    if (!ui->cboMunicipality->isHidden() && mMunicipalityCode.isEmpty())
        AddMessage(messages, MustBeSelected(QStringLiteral("municipality")));
    // An Other Election has its date only from the box it is typed in.
    if (mElectionDate.isEmpty())
        AddMessage(messages, MustBeSelected(QStringLiteral("election")));
    if (!ui->cboOtherElectionType->isHidden() && mOtherElectionTypeCode.isEmpty())
        AddMessage(messages, MustBeSelected(QStringLiteral("election type")));
    return ShowValidationBox(QStringLiteral("Election Information Validation"),
                             QStringLiteral("The election information screen is missing some required fields."), messages);
}

bool frmElectionInfo::SaveElectionData()
{
    if (!mElection->IsOpen() || IsViewOnly())
        return false;
    // Must come before validation: a date still being typed has not reached mElectionDate yet.
    LeaveFocusedBox();
    if (!ValidateElectionData()) {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                QStringLiteral("Validation failed. Save aborted."));
        return false;
    }
    // Read before Save, so the answer does not depend on what the write does to the row's state.
    const bool isNew = mElection->IsNew();
    // The key was reserved when the new row was begun: it goes in as the row's own group in one write.
    const bool saved = mElection->Save([&](tw::db::Recordset& rs) {
        const QDateTime now = tw::clock().now();
        const bool typedOther = mElectionTypeCode == kOther && mElectionYear >= kTypedOtherFrom;
        RowEditor::Set(rs, "Committee_id", Value(mCommitteeID));
        RowEditor::Set(rs, "is_default", Value(false));
        RowEditor::Set(rs, "comm_type_code", DialogSupport::TextOrNull(mCommitteeType));
        RowEditor::Set(rs, "org_level_code", DialogSupport::TextOrNull(mLevelCode));
        // An Other Election of 2016 is stored under the type picked for it, one of 2010 as OTH. On
        // reopening, GetandPopulateElectionData finds the way back to the Other Election entry.
        RowEditor::Set(rs, "election_type_code", DialogSupport::TextOrNull(typedOther ? mOtherElectionTypeCode : mElectionTypeCode));
        RowEditor::Set(rs, "org_county_code", DialogSupport::TextOrNull(mCountyCode));
        RowEditor::Set(rs, "org_municipality_code", DialogSupport::TextOrNull(mMunicipalityCode));
        RowEditor::Set(rs, "election_date", dateOrNull(mElectionDate));
        RowEditor::Set(rs, "start_date", dateOrNull(FormatDateText(ui->txtStartDate->text())));
        RowEditor::Set(rs, "election_name", DialogSupport::TextOrNull(ui->txtComments->text()));
        RowEditor::Set(rs, "date_last_modified", Value(now));
        // Both dates are set once, at creation. Being effective from now, the row meets the
        // election list's date condition as soon as the list reloads.
        if (isNew) {
            RowEditor::Set(rs, "Date_entered", Value(now));
            RowEditor::Set(rs, "Date_effective", Value(now));
        }
        rs.update();
        return true;
    });
    if (!saved)
        return false;
    // Must be set before the window completes, because emitFormComplete sends this member.
    mElectionID = mElection->Key();
    return true;
}

void frmElectionInfo::ReleaseFormData()
{
    for (clsCodeArray* list : {mLevelCodes.get(), mCountyCodes.get(), mMunicipalityCodes.get(), mOtherTypeCodes.get(),
                               mElectionCodes.get()})
        list->Clear();
    // A new row that was never saved is dropped here.
    mElection->Close();
}
