// The report snapshot's names: each name the report refers to copied once into report_name, read
// from the book set by set where a step knows its names ahead, and written many rows to a statement.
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

// report_name's columns in the order a row's values are given: the name's and the report's keys
// and the day of the copy, then what the book gives (kFromBook on).
const char* const kNameColumns[] = {
    "original_id", "Report_id", "date_logged", "is_org", "m_is_us", "level_desc", "office_desc", "district_desc",
    "Date_entered", "family_relation_code",
};
constexpr size_t kFromBook = 3;

// A name's row of the book as the report copies it. ?1 the committee; the name or names follow.
const char* const kNameQuery =
    "SELECT DISTINCT n.*, c.\"Desc\" AS level_county_desc, m.\"Desc\" AS level_municipality_desc, "
    "(SELECT x.family_relation_code FROM x_comm_name x "
    " WHERE x.Name_ID = n.unique_id AND x.Committee_id = ?1 LIMIT 1) AS family_relation_code "
    "FROM name_info n "
    "LEFT JOIN lk_county c ON c.Code = n.reg_county_code "
    "LEFT JOIN lk_municipality m ON m.Code = n.reg_municipality_code ";

// A name as the report shows it: an organisation's name, or a person's first, middle, nickname
// (in double quotes), last name and suffix code.
QString displayedName(Recordset& rs)
{
    if (rs.value(QStringLiteral("is_org")).toBool())
        return rs.text(QStringLiteral("org_name"));
    return modMisc::FormatPersonName(QString(), rs.text(QStringLiteral("First_name")), rs.text(QStringLiteral("Middle_name")),
                                     rs.text(QStringLiteral("Last_name")), rs.text(QStringLiteral("suffix_code")),
                                     rs.text(QStringLiteral("Nick_name")));
}

// Where the columns a name's row is made of sit in the name query's result.
struct NameQueryColumns {
    explicit NameQueryColumns(Recordset& rs)
    {
        auto at = [&rs](const char* c) { return rs.field(col(c)).index(); };
        key = at("unique_id");
        isOrg = at("is_org");
        mIsUS = at("m_is_us");
        level = at("comm_level_code");
        countyDesc = at("level_county_desc");
        municipalityDesc = at("level_municipality_desc");
        office = at("Office");
        jurisdiction = at("Jurisdiction");
        changed = at("date_last_modified");
        relation = at("family_relation_code");
        for (const char* c : kNameCopies)
            copies.push_back(at(c));
    }
    int key, isOrg, mIsUS, level, countyDesc, municipalityDesc, office, jurisdiction, changed, relation;
    std::vector<int> copies;
};

}

struct clsDoc::ReportNames {
    // A name read from the book: its displayed text and the values of its row from kFromBook on
    // that are not Null, by their place (most of a name's columns are empty).
    struct Found {
        QString shown;
        std::vector<std::pair<uint16_t, Value>> values;
    };
    std::unordered_map<long, Found> found;
    // Names a set statement gave no row for (the book does not hold them).
    std::unordered_set<long> absent;
    // report_name's columns, their writes kept in memory: each value is put in the form the table
    // stores it in exactly as a write through a recordset of the table would, raising as it would.
    std::unique_ptr<Recordset> converter;
    std::vector<int> targets;   // kNameColumns then kNameCopies, in converter
    std::unique_ptr<NewRows> rows;

    static Found read(Recordset& rs, const NameQueryColumns& at)
    {
        Found f;
        f.shown = displayedName(rs);
        const bool countyLevel = rs.field(at.level).text() == QLatin1String("C");
        uint16_t place = kFromBook;
        auto keep = [&](Value v) {
            if (!v.isNull())
                f.values.emplace_back(place, std::move(v));
            ++place;
        };
        keep(Value(rs.field(at.isOrg).toBool()));
        keep(Value(rs.field(at.mIsUS).toBool()));
        keep(rs.field(countyLevel ? at.countyDesc : at.municipalityDesc).value());
        keep(rs.field(at.office).value());
        keep(rs.field(at.jurisdiction).value());
        keep(rs.field(at.changed).value());
        keep(rs.field(at.relation).value());
        for (const int c : at.copies)
            keep(rs.field(c).value());
        return f;
    }
};

clsDoc::clsDoc() = default;
clsDoc::~clsDoc() = default;

void clsDoc::forgetNames()
{
    shownNames_.clear();
    names_.reset();
    receiptRows_.reset();
}

void clsDoc::lookUpNames(const std::vector<long>& nameIDs)
{
    if (!names_)
        names_ = std::make_unique<ReportNames>();
    ReportNames& names = *names_;
    QStringList wanted;
    std::unordered_set<long> asked;
    for (const long id : nameIDs)
        if (id > 0 && !IsNameInList(id) && !names.found.count(id) && !names.absent.count(id) && asked.insert(id).second)
            wanted << QString::number(id);
    if (wanted.size() < 2)
        return;   // one name is as quickly asked for on its own
    if (failed_)
        return;
    RecordsetPtr rs;
    if (!modGlobal::GetData(QLatin1String(kNameQuery) + QStringLiteral("WHERE n.unique_id IN (SELECT value FROM json_each(?2))"),
                            {Value(h_.committeeID), Value(u'[' + wanted.join(u',') + u']')}, rs)
        || !rs) {
        // A book that cannot run the set statement as written has its names asked one by one; one
        // that fails while it is read ends the rebuild, as any other read does.
        if (!modGlobal::LastDataErrorWasStatement())
            fail(modGlobal::LastDataError(), false);
        return;
    }
    try {
        std::unordered_set<long> several;
        if (!rs->eof()) {
            const NameQueryColumns at(*rs);
            for (; !rs->eof(); rs->moveNext()) {
                const long id = long(rs->field(at.key).toLong());
                if (several.count(id))
                    continue;
                if (!names.found.try_emplace(id, ReportNames::read(*rs, at)).second) {
                    // Its rows differ by a description: the name's own statement decides which it gets.
                    names.found.erase(id);
                    several.insert(id);
                }
            }
        }
        for (const long id : asked)
            if (!names.found.count(id) && !several.count(id))
                names.absent.insert(id);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_AddName"));
        throw;
    }
}

QString clsDoc::CreateReport_AddName(long nameID)
{
    if (nameID < 1)
        return QString();
    if (IsNameInList(nameID)) {
        const auto known = shownNames_.find(nameID);
        return known != shownNames_.end() ? known->second : QString();
    }
    try {
        if (!names_)
            names_ = std::make_unique<ReportNames>();
        ReportNames& names = *names_;
        if (names.absent.count(nameID))
            return QString();
        auto it = names.found.find(nameID);
        if (it == names.found.end()) {
            RecordsetPtr rs;
            if (!fetch(QLatin1String(kNameQuery) + QStringLiteral("WHERE n.unique_id = ?2"),
                       {Value(h_.committeeID), Value(nameID)}, rs)
                || rs->eof())
                return QString();
            it = names.found.emplace(nameID, ReportNames::read(*rs, NameQueryColumns(*rs))).first;
        }

        // One set of report_name's columns serves the whole rebuild.
        if (!names.converter) {
            RecordsetPtr target;
            if (!openForNewRows(QStringLiteral("report_name"), target))
                return QString();
            std::vector<tw::db::ColumnInfo> columns;
            for (int i = 0; i < target->fieldCount(); ++i)
                columns.push_back(target->column(i));
            names.converter = std::make_unique<Recordset>(std::move(columns), false, false,
                                                          std::weak_ptr<tw::db::RecordsetWriter>());
            names.converter->addNew();
            QStringList columnNames = NewRows::names(kNameColumns) + NewRows::names(kNameCopies);
            for (const QString& c : columnNames)
                names.targets.push_back(names.converter->field(c).index());
            names.rows = std::make_unique<NewRows>(QStringLiteral("report_name"), std::move(columnNames));
        }
        // A Null stays Null in every column; the rest as the table stores them.
        Recordset& to = *names.converter;
        std::vector<Value> row(names.targets.size());
        auto put = [&](size_t place, const Value& v) {
            tw::db::Field f = to.field(names.targets[place]);
            f.setValue(v);
            row[place] = f.value();
        };
        put(0, Value(nameID));
        put(1, Value(h_.reportID));
        put(2, Value(tw::datetext::make(tw::clock().today())));
        for (const auto& [place, v] : it->second.values)
            put(place, v);
        const QString shown = it->second.shown;
        names.rows->add(std::move(row));
        names.found.erase(it);
        AddNameToList(nameID);
        shownNames_[nameID] = shown;
        if (names.rows->full())
            writeNames();
        return shown;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_AddName"));
        throw;
    }
}

bool clsDoc::writeNames()
{
    return !names_ || !names_->rows || InsertRows(*names_->rows);
}

QString clsDoc::CreateReport_GetName(long nameID)
{
    // Never the agency ID of the name found before this one.
    nameTavID_.clear();
    if (nameID < 1)
        return QString();
    RecordsetPtr rs;
    if (!fetch(QStringLiteral("SELECT * FROM name_info WHERE unique_id = ?"), {Value(nameID)}, rs) || rs->eof())
        return QString();
    nameTavID_ = rs->text(QStringLiteral("Tav_ID"));
    return displayedName(*rs);
}
