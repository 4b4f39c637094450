/*
 * Sets up the books for the entry window tests and opens one window at a time for them. SetUp
 * registers the windows and leaves one committee stored and chosen; addRow writes rows under that
 * committee's key, so it has to run after SetUp. open puts a handler on the dialog runner, opens
 * the window through the registry and returns the counts that the handler and the signals
 * gathered.
 */
#include "EntryFixture.h"

#include "ReceiptsWindows.h"
#include "ShellWindows.h"
#include "clsComment.h"
#include "modGlobal.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace twtest {

void EntryFixture::SetUp()
{
    TwFixture::SetUp();
    ShellWindows::Register();
    ReceiptsWindows::Register();
    // A new object for each test, so nothing an earlier test left in this global carries over.
    modGlobal::gComment = std::make_shared<clsComment>();
    committee = addCommittee({{"Comm_name", "FRIENDS OF ANN LEE"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                              {"party_group_code", "EXE"}, {"tav_id", "PTY-000123-A-001"}, {"org_date", "2004-03-01"}});
    chooseCommittee(committee);
}

long EntryFixture::addRow(const QString& table, Cols cols)
{
    Cols all{{"Date_entered", "2020-01-01"}};
    merge(all, std::move(cols));
    return addBookRow(table, committee, std::move(all));
}

void EntryFixture::refuseReportFlags()
{
    // SQLite runs the trigger for each row about to change, so an UPDATE that matches no report
    // still succeeds.
    exec("CREATE TRIGGER no_flags BEFORE UPDATE ON comm_report_new BEGIN SELECT RAISE(ABORT, 'reports locked'); END");
}

EntryFixture::Opened EntryFixture::open(const QString& window, tw::WindowProperties props, int mode,
                                        const std::function<void(QDialog&)>& drive)
{
    Opened r;
    props.emplace_back("Mode", mode);
    props.emplace_back("CommitteeID", qlonglong(committee));
    // Drops a handler a test left for this window, so that only the one below answers.
    dialogs->handlers.erase(window);
    // The handler holds r and drive by reference, which is why it is erased again before open
    // returns.
    dialogs->on(window, [&](QDialog& d) {
        ++r.shown;
        drive::showActive(&d);
        if (drive)
            drive(d);
    });
    tw::SignalHandlers handlers{{"FormCancel", [&r](const QVariantList&) { ++r.cancels; }}};
    // Only frmTransfer gets a FormComplete handler; for other windows completes stays 0 and
    // completed stays empty.
    if (window == u"frmTransfer")
        handlers.push_back({"FormComplete", [&r](const QVariantList& a) {
                                ++r.completes;
                                r.completed = a;
                            }});
    tw::windows().open(window, props, nullptr, handlers);
    dialogs->handlers.erase(window);
    return r;
}

QLineEdit* EntryFixture::box(QDialog& d, const char* name) { return child<QLineEdit>(&d, QString::fromLatin1(name)); }
QComboBox* EntryFixture::list(QDialog& d, const char* name) { return child<QComboBox>(&d, QString::fromLatin1(name)); }
QPushButton* EntryFixture::button(QDialog& d, const char* name) { return child<QPushButton>(&d, QString::fromLatin1(name)); }

}
