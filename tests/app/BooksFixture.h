#pragma once
// The book-check tests' fixture and helpers: a program folder with its books, starts that must
// refuse them, and the data file read and written behind the program's back.
#include "BookCheck.h"
#include "DatabaseCompaction.h"
#include "OtherProgram.h"
#include "ProgramPaths.h"
#include "SingleInstance.h"
#include "TarnwickApp.h"
#include "ProgramFixture.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>
#include <unistd.h>

namespace twtest {

// Writes `bytes` over the file in place, as a copy made with cp does.
inline void overwrite(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Runs SQL on a file through a handle of its own; "" or SQLite's message.
inline QString runSql(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* err = nullptr;
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    const QString e = err ? QString::fromUtf8(err) : QString();
    sqlite3_free(err);
    sqlite3_close(db);
    return e;
}

// The first column of the first row, read from a copy of the file alone (no side files).
inline QString valueInFileAlone(const QString& file, const QString& sql)
{
    QTemporaryDir dir;
    const QString copy = dir.path() + "/alone.mdb";
    QFile::copy(file, copy);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString out = "<error>";
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        out = sqlite3_step(st) == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                                             : QString();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

class Books : public twtest::ProgramFixture {
protected:
    Books() { withDataFile = true; openConnections = false; }

    // A start that must refuse the books: one box with `caption`, no window, no connection, and
    // the data file exactly as it was, with no side file it did not have.
    void expectRefused(const QString& caption, const QByteArray& before)
    {
        const QStringList sidesBefore = tw::db::JournalFilesOf(dataFile());
        EXPECT_FALSE(modGlobal::Main());
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, caption) << boxes->shown[0].text.toStdString();
        EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Exclamation);
        EXPECT_TRUE(boxes->shown[0].text.contains(dataFile())) << boxes->shown[0].text.toStdString();
        EXPECT_FALSE(TarnwickApp::mainWindow());
        EXPECT_FALSE(modGlobal::gDBConnection1);
        EXPECT_EQ(bytesOf(dataFile()), before);
        EXPECT_EQ(tw::db::JournalFilesOf(dataFile()), sidesBefore);
    }

    // Enters a committee through the program's own connection, as a window would.
    void enterCommittee(const QString& name)
    {
        ASSERT_TRUE(modGlobal::gDBConnection1);
        tw::db::RecordsetPtr rs;
        ASSERT_TRUE(modGlobal::GetData("INSERT INTO comm_info (Comm_name) VALUES (?)", {tw::Value(name)}, rs));
    }

    QString integrity() { return scalar("PRAGMA integrity_check").text(); }
};

}
