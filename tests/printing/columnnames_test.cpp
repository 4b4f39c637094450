// The tie between a template and its query by name: every template of the three form versions
// and the data lists against the SQL that fills it, filled and blank, run on the fixture's books.
// The engine binds each declared column to the result's column of its name; here every column of
// every query must be named, as SQLite gives the name, exactly as its template declares it, in
// the template's order, once: no column is tied to its box by its place alone, and two columns
// swapped in either are caught.
#include "Forms1998Fixture.h"
#include "Forms2007Fixture.h"

#include "DataListQuery.h"
#include "ReportTemplate.h"
#include "clsForm1998.h"
#include "clsForm2002.h"
#include "clsForm2007.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace twtest;
using tw::report::ReportTemplate;

namespace {

// A column the SQL leaves unnamed: an expression (no table behind it) that SQLite names by its
// own text, such as true, 0, null, '' or a function call; an alias is a name.
bool unnamed(const tw::db::ColumnInfo& c)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!c.table.isEmpty())
        return false;
    const QString lower = c.name.toLower();
    return !identifier.match(c.name).hasMatch() || lower == "true" || lower == "false" || lower == "null";
}

// Each template (folder/file) with its columns that only their place ties to the query: "place
// name" where the SQL leaves the column unnamed, "place name (SQL's name)" where it names it
// otherwise; place from 1, filled or blank alike.
struct Catalogue {
    std::map<QString, std::set<QString>> byPlace;   // template: "place name"
    QStringList faults;
    int templates = 0;
    int queries = 0;

    // The columns tied by place only, a line of text for each template.
    std::map<QString, QString> unnamedTable() const
    {
        std::map<QString, QString> out;
        for (const auto& [t, cols] : byPlace) {
            std::vector<QString> sorted(cols.begin(), cols.end());
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString& a, const QString& b) { return a.section(u' ', 0, 0).toInt() < b.section(u' ', 0, 0).toInt(); });
            out[t] = QStringList(sorted.begin(), sorted.end()).join(QStringLiteral("; "));
        }
        return out;
    }

    // One query's columns against the template's declared names.
    void compare(const QString& where, const ReportTemplate& t, const tw::db::Recordset& rs, const QString& key)
    {
        ++queries;
        if (rs.fieldCount() != t.columns.size())
            faults << QStringLiteral("%1: the query gives %2 columns, the template declares %3")
                          .arg(where).arg(rs.fieldCount()).arg(t.columns.size());
        std::map<QString, int> given;
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (!unnamed(rs.column(i)) && ++given[rs.column(i).name.toLower()] == 2)
                faults << QStringLiteral("%1: the query names %2 twice").arg(where, rs.column(i).name);
        for (int i = 0; i < std::min<int>(rs.fieldCount(), t.columns.size()); ++i) {
            const tw::db::ColumnInfo& c = rs.column(i);
            if (unnamed(c))
                byPlace[key].insert(QStringLiteral("%1 %2").arg(i + 1).arg(t.columns[i]));
            else if (c.name.compare(t.columns[i], Qt::CaseInsensitive) != 0)
                byPlace[key].insert(QStringLiteral("%1 %2 (%3)").arg(i + 1).arg(t.columns[i], c.name));
        }
    }
};

// Each code of a version that has a template, set up by `setUp` and built filled and blank.
struct Version {
    const char* folder;
    long first, last;
    std::function<std::unique_ptr<FormVersion>(long code, bool populate)> make;
};

template <class Fixture>
void run(Fixture& fx, const Version& v, Catalogue& out)
{
    const QString folder = tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/") + v.folder + u'/';
    for (long code = v.first; code <= v.last; ++code) {
        const QString file = v.make(code, true)->GetFormFileName();
        if (file.isEmpty())
            continue;
        const QString path = ReportTemplate::fileFor(folder, file);
        if (!QFile::exists(path))
            continue;
        QString error;
        const auto t = ReportTemplate::load(path, &error);
        if (!t) {
            out.faults << QStringLiteral("%1: %2").arg(path, error);
            continue;
        }
        ++out.templates;
        const QString key = QString::fromLatin1(v.folder) + u'/' + QFileInfo(path).fileName();
        for (bool populate : {true, false}) {
            auto f = v.make(code, populate);
            const QString sql = f->CreateSQL();
            if (sql.isEmpty())
                continue;
            const QString where = QStringLiteral("%1 (%2, %3)").arg(key).arg(code).arg(populate ? "filled" : "blank");
            const auto rs = fx.queryOrNull(sql, f->SqlParameters());
            if (!rs) {
                out.faults << where + QStringLiteral(": the query fails: ") + sql;
                continue;
            }
            out.compare(where, *t, *rs, key);
        }
    }
}

// The catalogue holds no fault, and no column of it is tied by place only.
void expectNamed(const Catalogue& c)
{
    EXPECT_GT(c.templates, 0);
    EXPECT_TRUE(c.faults.isEmpty()) << c.faults.join("\n").toStdString();
    QString lines;
    QTextStream out(&lines);
    for (const auto& [t, cols] : c.unnamedTable())
        out << "    " << t << ": " << cols << "\n";
    out.flush();
    EXPECT_TRUE(c.byPlace.empty()) << "the columns tied by place only:\n" << lines.toStdString();
}

// A fixture whose query that fails gives nothing, for the catalogue to say which one.
template <class Fixture>
class Queried : public Fixture {
public:
    tw::db::RecordsetPtr queryOrNull(const QString& sql, const std::vector<tw::Value>& params)
    {
        try {
            return this->query(sql, params);
        } catch (...) {
            return nullptr;
        }
    }
};

class ColumnNames : public Queried<Forms2007Fixture> {
protected:
    Seeded2007 s;
    long plan = 0;

    void SetUp() override
    {
        Queried<Forms2007Fixture>::SetUp();
        s = seed2007Report();
        seedStateSchedules(s);
        plan = seedPlan(s.committee, {"ONE", "TWO"});
    }

    Version v2007()
    {
        return {"2007", 2001, 2229, [this](long code, bool populate) {
                    auto f = std::make_unique<clsForm2007>(disclosure(s.report));
                    f->setExemptSaleID(plan);
                    f->setPopulateReportWithData(populate);
                    f->setFormType(code);
                    return std::unique_ptr<FormVersion>(std::move(f));
                }};
    }
    // As the report path and the blank forms set the 2003 version up, both at once.
    Version v2003()
    {
        return {"2002", 1004, 1224, [this](long code, bool populate) {
                    auto f = std::make_unique<clsForm2002>(disclosure(s.report));
                    f->setOrgID(s.committee);
                    f->setEffectiveDate(QDateTime::currentDateTime());
                    f->setItemID(0);
                    f->setItemSectionType(ItemSection::Receipts);
                    f->setPopulateReportWithData(populate);
                    f->setFormType(code);
                    return std::unique_ptr<FormVersion>(std::move(f));
                }};
    }
};

class ColumnNames1998 : public Queried<Forms1998Fixture> {};

TEST_F(ColumnNames, Forms2007)
{
    Catalogue c;
    run(*this, v2007(), c);
    expectNamed(c);
}

TEST_F(ColumnNames, Forms2003)
{
    Catalogue c;
    run(*this, v2003(), c);
    expectNamed(c);
}

TEST_F(ColumnNames1998, Forms1998)
{
    const Seeded1998 s = seed1998Report();
    Catalogue c;
    run(*this,
        {"1998", 101, 119,
         [&](long code, bool populate) {
             auto f = std::make_unique<clsForm1998>(disclosure1998(s.report));
             f->setTav_ID(kTavID);
             f->setDateRange("01/01/1998 - 03/31/1998");
             f->setSortType("NAME");
             f->setPopulateReportWithData(populate);
             f->setFormType(code);
             return std::unique_ptr<FormVersion>(std::move(f));
         }},
        c);
    expectNamed(c);
}

// The data lists bind by name: each gives every column of the list template, those it has no value
// for (the contribution and expenditure lists no e-mail or phone, the employment list no date or
// amount) as null, which print empty.
TEST_F(ColumnNames, DataListsGiveTheTemplatesColumnsByName)
{
    QString error;
    const auto t = ReportTemplate::load(
        ReportTemplate::fileFor(tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/misc/"), "contlist.rpt"), &error);
    ASSERT_TRUE(t) << error.toStdString();
    const struct {
        int list;
        QStringList empty;
    } lists[] = {
        {DataListQuery::Employment, {"trans_date", "amount"}},
        {DataListQuery::Contributions, {"email", "phone"}},
        {DataListQuery::Expenditures, {"email", "phone"}},
    };
    for (const auto& l : lists) {
        const QString sql = DataListQuery::Build(l.list, "12/31/2030", {});
        ASSERT_FALSE(sql.isEmpty());
        const auto rs = queryOrNull(sql, {});
        ASSERT_TRUE(rs) << sql.toStdString();
        QStringList missing;
        for (const QString& column : t->columns)
            if (rs->indexOf(column) < 0)
                missing << column;
        EXPECT_TRUE(missing.isEmpty()) << "list " << l.list << ": " << missing.join(", ").toStdString();
        for (const QString& column : l.empty)
            EXPECT_TRUE(sql.contains(QStringLiteral("null AS ") + column)) << "list " << l.list << ": " << column.toStdString();
    }
}

// Two named columns of a template swapped are caught: each is then tied by place only, which the
// catalogue of the template does not allow.
TEST_F(ColumnNames, TwoColumnsSwappedFail)
{
    auto f = v2007().make(2021, true);   // KDF-1210
    const QString path = ReportTemplate::fileFor(tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2007/"),
                                                 f->GetFormFileName());
    QString error;
    const auto t = ReportTemplate::load(path, &error);
    ASSERT_TRUE(t) << path.toStdString() << ": " << error.toStdString();
    const auto rs = queryOrNull(f->CreateSQL(), f->SqlParameters());
    ASSERT_TRUE(rs);
    Catalogue asMade;
    asMade.compare("as made", *t, *rs, "2007/kdf-1210.twt");
    EXPECT_TRUE(asMade.byPlace.empty());
    // The last two columns the query and the template name alike.
    std::vector<int> named;
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (!unnamed(rs->column(i)) && rs->column(i).name.compare(t->columns[i], Qt::CaseInsensitive) == 0)
            named.push_back(i);
    ASSERT_GE(named.size(), 2u);
    const int a = named[named.size() - 2], b = named.back();
    ReportTemplate swapped = *t;
    std::swap(swapped.columns[a], swapped.columns[b]);
    Catalogue c;
    c.compare("swapped", swapped, *rs, "2007/kdf-1210.twt");
    EXPECT_TRUE(c.faults.isEmpty());
    ASSERT_EQ(c.byPlace["2007/kdf-1210.twt"].size(), asMade.byPlace["2007/kdf-1210.twt"].size() + 2);
    EXPECT_TRUE(c.byPlace["2007/kdf-1210.twt"].count(
        QStringLiteral("%1 %2 (%3)").arg(a + 1).arg(t->columns[b], rs->column(a).name)));
    EXPECT_NE(c.unnamedTable(), asMade.unnamedTable());
}

}
