// The 2003 forms of the disclosure reports: every template the report path reaches against its
// query (filled and blank, prepared on the fixture), the parameters both of its callers give it, its
// lines a page as the print-table build numbers them on a report before 2007, its orientation, and each report's sections,
// each shown by its own count column of the cover row.
#include "Forms2007Fixture.h"

#include "ReportTemplate.h"
#include "clsForm2002.h"

#include <QFile>
#include <map>
#include <set>

using namespace twtest;
using tw::report::ReportTemplate;

namespace {

const std::vector<long> kSchedules{1020, 1021, 1022, 1023, 1024, 1025, 1026, 1031, 1032, 1033,
                                   1041, 1042, 1043, 1044, 1051, 1061, 1062, 1071, 1072};

std::vector<long> withSchedules(std::vector<long> first)
{
    first.insert(first.end(), kSchedules.begin(), kSchedules.end());
    return first;
}

const std::map<long, std::vector<long>> kSections{
    {1005, withSchedules({1011, 1012, 1015})}, {1007, withSchedules({1011, 1012, 1015})},
    {1004, withSchedules({1125, 1012, 1126})}, {1014, withSchedules({1125, 1012, 1126})},
    {1006, {1162, 1163, 1164, 1071}},          {1008, {1162, 1163, 1164, 1071}},
    {1009, {1122, 1123}}};

// Every code of the report path that has a template.
const std::vector<long> kReportPath = [] {
    std::vector<long> codes{1004, 1005, 1006, 1007, 1008, 1009, 1011, 1012, 1014, 1015,
                            1122, 1123, 1124, 1125, 1126, 1162, 1163, 1164, 1224};
    codes.insert(codes.end(), kSchedules.begin(), kSchedules.end());
    return codes;
}();

const std::set<long> kLandscape{1009, 1122, 1123, 1124, 1224};

// What a template must declare: the parameters the disclosure assembly gives its code, and those
// (all empty) the blank forms give it.
std::vector<QString> parametersOf(long code)
{
    const std::vector<QString> p3{"CommitteeName", "IDNumber", "IsAmendment"};
    std::vector<QString> p4 = p3;
    p4.push_back("ReportStartDate");
    static const std::set<long> four{1021, 1022, 1023, 1024, 1025, 1031, 1032, 1044, 1051};
    if (code == 1011 || code == 1162)
        return {"IsElectronicSubmit"};
    if (code == 1012)
        return {"CommitteeName", "IDNumber", "IsAmendment", "CertDate", "SignedName"};
    if (code == 1163)
        return {"CommitteeName", "IDNumber", "IsAmendment", "SignedName"};
    if (four.count(code))
        return p4;
    if (code == 1164 || std::find(kSchedules.begin(), kSchedules.end(), code) != kSchedules.end())
        return p3;   // 4200: the assembly gives two of them, the blank form all three
    return {};
}

class Templates2003 : public Forms2007Fixture {
protected:
    QString reports2002() const { return tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2002/"); }
    static clsForm2002 form(long code, long key, bool populate = true)
    {
        clsForm2002 f(disclosure(key));
        f.setPopulateReportWithData(populate);
        f.setFormType(code);
        return f;
    }
    std::shared_ptr<const ReportTemplate> templateOf(long code)
    {
        QString error;
        auto t = ReportTemplate::load(ReportTemplate::fileFor(reports2002(), form(code, 1).GetFormFileName()), &error);
        EXPECT_TRUE(t) << code << ": " << error.toStdString();
        return t;
    }
};

TEST_F(Templates2003, EveryTemplateMatchesItsQueryParametersLinesAndSections)
{
    const Seeded2007 s = seed2007Report();
    seedStateSchedules(s);
    for (long code : kReportPath) {
        const auto t = templateOf(code);
        if (!t)
            continue;
        for (bool populate : {true, false}) {
            clsForm2002 f = form(code, s.report, populate);
            const QString sql = f.CreateSQL();
            ASSERT_FALSE(sql.isEmpty()) << code;
            const auto rs = query(sql);
            ASSERT_TRUE(rs) << code << (populate ? " filled: " : " blank: ") << sql.toStdString();
            EXPECT_EQ(rs->fieldCount(), int(t->columns.size())) << code << (populate ? " filled" : " blank");
        }
        std::vector<QString> declared;
        for (const auto& p : t->parameters)
            declared.push_back(p.name);
        EXPECT_EQ(declared, parametersOf(code)) << code;
        if (t->kind == tw::report::TemplateKind::Schedule) {
            ASSERT_TRUE(t->lines) << code;
            EXPECT_EQ(t->lines->perPage, linesOfPage(t->form, 2005)) << t->form.toStdString();
        }
        EXPECT_EQ(t->orientation == 2, kLandscape.count(code) > 0) << code;
        EXPECT_EQ(t->kind == tw::report::TemplateKind::Container, kSections.count(code) > 0) << code;
        if (!kSections.count(code))
            continue;
        // In the assembly's order, each section shown by its own count: the cover row's columns
        // follow the sections.
        const auto& want = kSections.at(code);
        ASSERT_EQ(t->sections.size(), want.size()) << code;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(t->sections[i].file, form(want[i], 1).GetFormFileName()) << code << " section " << i;
            EXPECT_EQ(t->sections[i].showIf.column, int(i) + 1) << code << " section " << i;
        }
        EXPECT_EQ(int(t->columns.size()), int(want.size()) + 1) << code;
    }
}

// A form number of both versions lies on one frame, which each names from its own folder; a 2003
// form that is its 2007 twin is that very file, naming the frame from the 2007 folder.
TEST_F(Templates2003, SharedNumbersExtendOneFrame)
{
    const QString reports = tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/");
    std::set<QString> shared;
    for (long code : kReportPath) {
        const QString file = ReportTemplate::fileFor(".", form(code, 1).GetFormFileName()).mid(2);
        if (!QFile::exists(reports + "2007/" + file) || !shared.insert(file).second)
            continue;
        const QString frame = QString(file).replace(".twt", "-frame.twt");
        for (const char* folder : {"2002/", "2007/"}) {
            QFile f(reports + folder + file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            const bool byFolder = text.contains("\"extends\": \"../2007/" + frame + "\"");
            if (QLatin1String(folder) == u"2002/")
                EXPECT_TRUE(byFolder) << folder << file.toStdString();
            else
                EXPECT_TRUE(byFolder || text.contains("\"extends\": \"" + frame + "\"")) << folder << file.toStdString();
        }
        QFile f2002(reports + "2002/" + file), f2007(reports + "2007/" + file);
        ASSERT_TRUE(f2002.open(QIODevice::ReadOnly) && f2007.open(QIODevice::ReadOnly));
        const QByteArray in2007 = f2007.readAll();
        if (in2007.contains("\"extends\": \"../2007/")) {
            EXPECT_EQ(f2002.readAll(), in2007) << "a twin is installed as one file: " << file.toStdString();
        }
        const auto t2003 = templateOf(code);
        QString error;
        const auto t2007 = ReportTemplate::load(reports + "2007/" + file, &error);
        ASSERT_TRUE(t2003 && t2007) << error.toStdString();
        EXPECT_EQ(t2003->form, t2007->form) << code;
        EXPECT_EQ(t2003->orientation, t2007->orientation) << code;
    }
    EXPECT_EQ(shared.size(), 27u);
}

}
