// The report snapshot's names: each name the report refers to copied once into report_name, its
// displayed name read from the book set by set, the rows of a step copied many to a statement.
#include "clsDoc.h"

#include "Clock.h"
#include "DateText.h"
#include "SnapshotRows.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"
#include "modMisc.h"

#include <QStringList>
#include <unordered_set>

using tw::Value;
using tw::db::Recordset;
using tw::db::RecordsetPtr;
using tw::db::ValueRows;
using namespace SnapshotRows;

namespace {

// report_name columns that are name_info's of the same name, copied unchanged.
const char* const kNameCopies[] = {
    "is_candidate",   "is_lobbyist",     "org_name",        "Tav_ID",          "Old_Tav_ID",     "Title",
    "First_name",     "Middle_name",     "Last_name",       "suffix_code",     "suffix_desc",    "Nick_name",
    "name_type_code", "gender_code",     "dob",             "is_profession",   "is_specific_field", "occupation",
    "employer",       "specific_field_code", "comm_level_code", "reg_county_code", "reg_municipality_code",
    "federal_id",     "candidate_id",    "voter_reg_number", "Comment",        "previous_total", "report_sum",
    "old_table",      "Old_unique_id",   "convert_check",
    "m_address1",     "m_address2",      "m_address3",      "m_city",          "m_state",        "m_zip",
    "m_zip_plus_4",   "m_county_code",   "m_county_desc",   "m_country",       "m_attn",
    "p_is_us",        "p_address1",      "p_address2",      "p_address3",      "p_city",         "p_state",
    "p_zip",          "p_zip_plus_4",    "p_county_code",   "p_county_desc",   "p_country",
    "h_area_code",    "h_phone_number",  "h_extension",     "w_area_code",     "w_phone_number", "w_extension",
    "c_area_code",    "c_phone_number",  "c_extension",     "O_Area_code",     "O_Phone_number", "O_Extension",
    "O_Desc",         "email1",          "email2",          "email3",          "email4",
};

// The names of the report's rows, copied from the book: ?1 the report, ?2 the day of the copy, ?3
// the committee (whose family relation the name has). A lookup code listed twice gives the first
// of its descriptions, so a name is copied once whatever the lookups hold. The names keep the
// order they were met in (the filing data file lists them so).
const QString& nameCopy()
{
    static const QString sql = [] {
        QStringList columns{"original_id", "Report_id", "date_logged", "is_org", "m_is_us", "level_desc",
                            "office_desc", "district_desc", "Date_entered", "family_relation_code"};
        QStringList values{
            "n.unique_id", "?1", "?2",
            // Yes/no, an empty one taken as no.
            "CASE WHEN n.is_org <> 0 THEN 1 ELSE 0 END", "CASE WHEN n.m_is_us <> 0 THEN 1 ELSE 0 END",
            // A committee registered with its county names the county, any other its municipality.
            "CASE WHEN n.comm_level_code = 'C' COLLATE BINARY "
            "THEN (SELECT c.\"Desc\" FROM lk_county c WHERE c.Code = n.reg_county_code LIMIT 1) "
            "ELSE (SELECT m.\"Desc\" FROM lk_municipality m WHERE m.Code = n.reg_municipality_code LIMIT 1) END",
            "n.Office", "n.Jurisdiction", "n.date_last_modified",
            "(SELECT x.family_relation_code FROM x_comm_name x WHERE x.Name_ID = n.unique_id AND x.Committee_id = ?3 "
            "LIMIT 1)"};
        for (const char* c : kNameCopies) {
            columns << col(c);
            values << QStringLiteral("n.") + col(c);
        }
        return QStringLiteral("INSERT INTO report_name (%1) SELECT %2 "
                              "FROM v CROSS JOIN name_info n ON n.unique_id = v.column1")
            .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }();
    return sql;
}

// A name as the report shows it: an organisation's name, or a person's first, middle, nickname
// (in double quotes), last name and suffix code.
// The columns of the name rows it reads, in this order.
const char* const kShownNameColumns[] = {"is_org", "org_name", "First_name", "Middle_name",
                                         "Last_name", "suffix_code", "Nick_name"};
QString displayedName(Recordset& rs, const std::array<int, std::size(kShownNameColumns)>& at)
{
    if (rs.field(at[0]).toBool())
        return rs.field(at[1]).text();
    return modMisc::FormatPersonName(QString(), rs.field(at[2]).text(), rs.field(at[3]).text(), rs.field(at[4]).text(),
                                     rs.field(at[5]).text(), rs.field(at[6]).text());
}

}

struct clsDoc::ReportNames {
    std::unordered_map<long, KnownName> known;
    // Names asked for that the book does not hold.
    std::unordered_set<long> absent;
    // The names copied into the report whose rows are not written yet, in the order met.
    std::vector<long> waiting;
};

clsDoc::clsDoc() = default;
clsDoc::~clsDoc() = default;

void clsDoc::forgetNames() { names_.reset(); }

void clsDoc::lookUpNames(const std::vector<long>& nameIDs)
{
    if (!names_)
        names_ = std::make_unique<ReportNames>();
    ReportNames& names = *names_;
    ValueRows wanted(1);
    std::unordered_set<long> asked;
    for (const long id : nameIDs)
        if (id > 0 && !names.known.count(id) && !names.absent.count(id) && asked.insert(id).second)
            wanted.add({Value(id)});
    if (wanted.empty())
        return;
    try {
        runBatches(QStringLiteral("SELECT n.unique_id, n.is_org, n.org_name, n.First_name, n.Middle_name, n.Last_name, "
                                  "n.suffix_code, n.Nick_name, n.Tav_ID "
                                  "FROM v CROSS JOIN name_info n ON n.unique_id = v.column1"),
                   {}, wanted, [&](Recordset& rs) {
                       const auto [key, tavID] = SnapshotRows::columns(rs, {"unique_id", "Tav_ID"});
                       const auto shown = SnapshotRows::columns(rs, kShownNameColumns);
                       for (; !rs.eof(); rs.moveNext()) {
                           const long id = long(rs.field(key).toLong());
                           names.known[id] = {displayedName(rs, shown), rs.field(tavID).text()};
                           asked.erase(id);
                       }
                   });
        // What a read that failed did not give is not known to be absent.
        if (!failed_)
            names.absent.insert(asked.begin(), asked.end());
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_AddName"));
        throw;
    }
}

const clsDoc::KnownName* clsDoc::knownName(long nameID)
{
    if (nameID < 1)
        return nullptr;
    if (names_)
        if (const auto it = names_->known.find(nameID); it != names_->known.end())
            return &it->second;
    lookUpNames({nameID});
    const auto it = names_->known.find(nameID);
    return it == names_->known.end() ? nullptr : &it->second;
}

QString clsDoc::CreateReport_AddName(long nameID)
{
    const KnownName* known = knownName(nameID);
    if (!known)
        return QString();
    if (!IsNameInList(nameID)) {
        AddNameToList(nameID);
        names_->waiting.push_back(nameID);
    }
    return known->shown;
}

bool clsDoc::writeNames()
{
    if (!names_ || names_->waiting.empty())
        return true;
    try {
        ValueRows rows(1);
        for (const long id : names_->waiting)
            rows.add({Value(id)});
        names_->waiting.clear();
        return runBatches(nameCopy(),
                          {Value(h_.reportID), Value(tw::datetext::make(tw::clock().today())), Value(h_.committeeID)}, rows);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_AddName"));
        throw;
    }
}

QString clsDoc::CreateReport_GetName(long nameID)
{
    // Never the agency ID of the name found before this one.
    nameTavID_.clear();
    const KnownName* known = knownName(nameID);
    if (!known)
        return QString();
    nameTavID_ = known->tavID;
    return known->shown;
}
