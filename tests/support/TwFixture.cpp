#include "TwFixture.h"

#include "AppError.h"
#include "DateText.h"
#include "ProgramPaths.h"
#include "SqliteConnection.h"
#include "modGlobal.h"

#include <QDir>
#include <QFile>

namespace twtest {

QDateTime defaultNow() { return tw::datetext::make(QDate(2026, 6, 15), QTime(10, 30, 0)); }

void TwFixture::SetUp()
{
    tw::db::RegisterSqliteBackend();
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    QDir(dir_->path()).mkpath(QStringLiteral("dbs"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TW_TEMPLATE_DB), templateFile())) << TW_TEMPLATE_DB;
    QFile::setPermissions(templateFile(), QFile::ReadOwner | QFile::WriteOwner);
    if (withDataFile) {
        ASSERT_TRUE(QFile::copy(templateFile(), dataFile()));
        QFile::setPermissions(dataFile(), QFile::ReadOwner | QFile::WriteOwner);
    }
    tw::ProgramPaths::overrideFolder(dir_->path());

    auto b = std::make_unique<tw::ui::ScriptedMessageService>();
    boxes = b.get();
    tw::ui::setMessageService(std::move(b));
    auto d = std::make_unique<tw::ui::ScriptedDialogRunner>();
    dialogs = d.get();
    tw::ui::setDialogRunner(std::move(d));
    auto h = std::make_unique<tw::ui::RecordingHelpService>();
    helpCalls = h.get();
    tw::ui::setHelpService(std::move(h));
    auto p = std::make_unique<tw::ui::ScriptedPrinterChooser>();
    printerChooser = p.get();
    tw::ui::setPrinterChooser(std::move(p));
    auto c = std::make_unique<tw::FixedClock>(defaultNow());
    fixedClock = c.get();
    tw::setClock(std::move(c));

    modGlobal::gCurrentCommitteeID = 0;
    modGlobal::gCurrentTavID.clear();
    modGlobal::gUpperCaseInput = true;
    if (withDataFile && openConnections) {
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    }
}

void TwFixture::TearDown()
{
    modGlobal::gReportTables.reset();
    modGlobal::ReleaseGlobals();
    modGlobal::gCurrentCommitteeID = 0;
    modGlobal::gCurrentTavID.clear();
    tw::ui::setMessageService(nullptr);
    tw::ui::setDialogRunner(nullptr);
    tw::ui::setHelpService(nullptr);
    tw::ui::setPrinterChooser(nullptr);
    tw::setClock(nullptr);
    boxes = nullptr;
    dialogs = nullptr;
    fixedClock = nullptr;
    tw::ProgramPaths::overrideFolder(QString());
    dir_.reset();
}

QString TwFixture::folder() const { return dir_->path(); }
QString TwFixture::dataFile() const { return dir_->path() + QStringLiteral("/dbs/tw_data.mdb"); }
QString TwFixture::templateFile() const { return dir_->path() + QStringLiteral("/dbs/tw_data_empty.mdb"); }

void TwFixture::exec(const QString& sql, const std::vector<tw::Value>& params)
{
    ASSERT_TRUE(modGlobal::gDBConnection1) << "no connection";
    tw::db::RecordsetPtr rs;
    const QString e = modGlobal::gDBConnection1->ExecuteSql(sql, params, rs, true, false);
    ASSERT_TRUE(e.isEmpty()) << e.toStdString() << "\n" << sql.toStdString();
}

tw::Value TwFixture::scalar(const QString& sql, const std::vector<tw::Value>& params)
{
    auto rs = query(sql, params);
    if (!rs || rs->eof())
        return {};
    return rs->field(0).value();
}

tw::db::RecordsetPtr TwFixture::query(const QString& sql, const std::vector<tw::Value>& params)
{
    tw::db::RecordsetPtr rs;
    EXPECT_TRUE(modGlobal::gDBConnection1) << "no connection";
    if (!modGlobal::gDBConnection1)
        return rs;
    const QString e = modGlobal::gDBConnection1->ExecuteSql(sql, params, rs, true, true);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString() << "\n" << sql.toStdString();
    return rs;
}

long TwFixture::insert(const QString& table, const std::vector<std::pair<QString, tw::Value>>& cols)
{
    QStringList names, marks;
    std::vector<tw::Value> vals;
    for (const auto& [n, v] : cols) {
        names << n;
        marks << QStringLiteral("?");
        vals.push_back(v);
    }
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
    exec(sql, vals);
    return long(scalar(QStringLiteral("SELECT last_insert_rowid()")).toLong());
}

void TwFixture::setToday(const QDateTime& now)
{
    if (fixedClock)
        fixedClock->set(now);
}

QString describeBoxes(const tw::ui::ScriptedMessageService& s)
{
    QString out;
    for (const auto& b : s.shown)
        out += QStringLiteral("[%1] %2\n").arg(b.title, b.text);
    return out;
}

}
