/*
 * Sets up two screenshot scenes, the report viewer and the forms window, each with a function that
 * prepares data and properties and one that works the loaded window. The viewer scene writes its
 * own committee, report and print rows, then has a printing facade create the report; the facade
 * sits in a static pointer because the window is handed only a bare pointer. The forms scene takes
 * its committee from sampleBooks instead. Once a window is loaded, the argument decides which
 * page, list or form is brought up.
 */
#include "ScreenshotWindows.h"

#include "ProgramPaths.h"
#include "Recordset.h"
#include "clsReport_IFace.h"
#include "modGlobal.h"

#include <QAbstractButton>
#include <QTreeView>

#include <QVariant>
#include <memory>

namespace tw::tools {

namespace {

// SQLite's last_insert_rowid() gives the latest insert on the connection, so the key has to be
// read before another insert follows.
long run(const QString& sql, const std::vector<Value>& params = {})
{
    modGlobal::Query(sql, params);
    return long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
}

// A first-quarter report of a committee with three accounts, with the print rows of its cover,
// further accounts and summary, made by the printing facade; the facade outlives the window.
ReportFacade* sampleReport()
{
    // Keeps ownership between calls. A second call replaces the facade and destroys the one
    // before, so the earlier pointer must no longer be in use by then.
    static std::unique_ptr<clsReport_IFace> facade;
    const long committee = run(QStringLiteral("insert into comm_info (org_type_code, comm_type_code, comm_level_code, Comm_name, "
                                              "tav_id, Date_effective) values ('C', 'CNC', 'S', 'FRIENDS OF ANN LEE', "
                                              "'CNC-000123-S-001', '2023-01-15')"));
    const long report = run(QStringLiteral("insert into comm_report_new (Committee_id, report_year, type_code, Sub_type_code, "
                                           "Sub_type_desc, amendment_sequence, start_date, end_date, form_version_Code) "
                                           "values (?, 2026, 'DIS', 'QTR1', 'FIRST QUARTER', 0, '2026-01-01', '2026-03-31', '2007')"),
                            {Value(committee)});
    // The table name starts with a digit, so SQL needs it in double quotes.
    run(QStringLiteral("insert into \"2002_Report_Cover\" (report_id, is_amendment, comm_name, tav_id, comm_is_us, comm_street1, "
                       "comm_city, comm_state, comm_zip, comm_phone, report_year, start_date, end_date, treasurer_name, "
                       "comm_type_code, report_level_code, report_type_code, report_type_desc, fin_name1, purpose1, "
                       "account_code1, begin_balance1, fin_name2, purpose2, account_code2, begin_balance2, Form_1010, Form_1100) "
                       "values (?, 0, 'FRIENDS OF ANN LEE', 'CNC-000123-S-001', 1, '400 MAIN STREET', 'ALDERTON', 'TM', "
                       "'55501', '(555) 201-3300', 2026, '2026-01-01', '2026-03-31', 'ROBIN LEE', 'CNC', 'S', 'QTR1', "
                       "'FIRST QUARTER', 'FIRST BANK OF ALDER', 'CAMPAIGN', 'CHK1', 12504000, 'ALDER SAVINGS', 'RESERVE', "
                       "'SAV1', 2500000, 1, 2)"),
        {Value(report)});
    run(QStringLiteral("insert into \"2002_Report_Cover_Extra\" (report_id, fin_name1, purpose1, account_code1, begin_balance1) "
                       "values (?, 'COUNTY CREDIT UNION', 'EVENTS', 'EVT1', 752500)"),
        {Value(report)});
    // Each string is a piece of SQL put in at %1, while the report key stays a bound value. The
    // figures balance: 13754000 + 4512500 - 3275000 = 14991500, and 0 + 21003000 - 6011500 gives
    // the same end balance.
    for (const char* row : {"'RP', 13754000, 4512500, 3275000, 14991500", "'EC', 0, 21003000, 6011500, 14991500"})
        run(QStringLiteral("insert into \"2002_Report_Summary\" (report_id, comm_name, tav_id, report_type_desc, "
                           "cycle_start_year, type_code, begin_balance, rec_total, exp_total, end_balance) "
                           "values (?, 'FRIENDS OF ANN LEE', 'CNC-000123-S-001', 'FIRST QUARTER', '2025', %1)")
                .arg(QLatin1String(row)),
            {Value(report)});
    // CreateReport is handed only the header, so the print rows, the form path and the database
    // have to be in place before it runs.
    facade = std::make_unique<clsReport_IFace>();
    facade->setReportFilePath(ProgramPaths::programFolder() + QStringLiteral("/Reports/2007/"));
    facade->setFormType(2005);
    facade->ConnectionVariables(ProgramPaths::dataFile(), QString(), QString(), QString(), false);
    ReportHeader shown;
    shown.committeeName = QStringLiteral("FRIENDS OF ANN LEE");
    shown.startDate = QStringLiteral("01/01/2026");
    shown.formVersion = FormVersionCode::Forms2007;
    shown.reportID = report;
    facade->CreateReport(shown);
    return facade.get();
}

}

void addPrintingScenes(Scenes& s)
{
    // The viewer over that report; the fourth argument is the page shown (default the first).
    s[QStringLiteral("frmViewer")] = {
        [](const QString&) -> WindowProperties {
            return {{"ReportSource", QVariant::fromValue(sampleReport())}};
        },
        [](QWidget& w, const QString& tab) {
            // Called by name, so a wrong name shows up at run time and not when compiling. The
            // page loop starts at 1: "3" clicks twice, while "1" or text that is no number does
            // not click.
            QMetaObject::invokeMethod(&w, "ShowReport", Q_ARG(bool, true));
            if (!tab.isEmpty())
                for (int i = 1; i < tab.toInt(); ++i)
                    if (QWidget* next = w.findChild<QWidget*>(QStringLiteral("cmdNextPage")))
                        QMetaObject::invokeMethod(next, "click");
        },
        {}};
    // The forms window over the sample books; the fourth argument is the code of a form to select,
    // "DataList" for the data lists with the contributions applied, or "Larger" for the forms list
    // made larger than it opens.
    s[QStringLiteral("frmFormList")] = {
        [](const QString& arg) -> WindowProperties {
            // Only "DataList" is passed on as the form type; a form code or "Larger" is dealt with
            // once the window is loaded.
            const QString mode = arg == QLatin1String("DataList") ? arg : QString();
            return {{"FormType", mode}, {"OrgID", qlonglong(sampleBooks())}};
        },
        [](QWidget& w, const QString& code) {
            if (code == QLatin1String("DataList")) {
                // The option is chosen first, so that Apply works on the contributions list.
                if (auto* option = w.findChild<QAbstractButton*>(QStringLiteral("optContList")))
                    option->click();
                if (auto* apply = w.findChild<QAbstractButton*>(QStringLiteral("cmdApply")))
                    apply->click();
                return;
            }
            if (code == QLatin1String("Larger")) {
                // A minimum above the present size makes Qt enlarge the window.
                w.setMinimumSize(w.size() + QSize(240, 160));
                return;
            }
            auto* list = w.findChild<QTreeView*>(QStringLiteral("lvForms"));
            if (!list || !list->model() || code.isEmpty())
                return;
            // The form codes are looked up in column 1, from the first row down, stopping at one
            // exact match. With an unknown code the selection stays as it was.
            const QModelIndexList found =
                list->model()->match(list->model()->index(0, 1), Qt::DisplayRole, code, 1, Qt::MatchExactly);
            if (!found.isEmpty())
                list->setCurrentIndex(found.first());
        },
        {}};
}

}
