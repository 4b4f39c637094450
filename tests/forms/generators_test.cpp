// The 2003/2007 and the 1998 template generators, run into a temporary folder, write exactly the
// templates committed under forms/, and write nothing into forms/ while they run there.
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace {

const QString kForms = twtest::buildPath("TW_FORMS_SOURCE");

// Every file under `root`, by its path below it.
QStringList filesBelow(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next().mid(root.size() + 1);
    out.sort();
    return out;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The newest change time of a file under forms/.
QDateTime newestIn(const QString& root)
{
    QDateTime newest;
    for (const QString& f : filesBelow(root))
        newest = std::max(newest, QFileInfo(root + u'/' + f).lastModified());
    return newest;
}

TEST(Generators, WriteTheCommittedTemplates)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed: the template generators are not checked";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QDateTime before = newestIn(kForms);
    // Side by side: they write folders of their own.
    const char* const scripts[] = {"make_forms.py", "make_1998_forms.py"};
    QProcess runs[2];
    for (int i = 0; i < 2; ++i)
        runs[i].start(python, {kForms + QStringLiteral("/tools/") + QLatin1String(scripts[i]), out.path()});
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(runs[i].waitForFinished(60000)) << scripts[i];
        EXPECT_EQ(runs[i].exitStatus(), QProcess::NormalExit) << scripts[i];
        EXPECT_EQ(runs[i].exitCode(), 0) << scripts[i] << ": " << runs[i].readAllStandardError().toStdString();
    }
    const QStringList written = filesBelow(out.path());
    // The 2003 and 2007 schedules, frames and reports, the 1998 sections and their page.
    EXPECT_GT(written.size(), 100) << written.join(u' ').toStdString();
    QStringList differ;
    for (const QString& f : written)
        if (contents(out.path() + u'/' + f) != contents(kForms + u'/' + f))
            differ << f;
    EXPECT_TRUE(differ.isEmpty()) << "differ from forms/ (run the generators and commit): "
                                  << differ.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(newestIn(kForms), before) << "a generator wrote into forms/";
}

}
