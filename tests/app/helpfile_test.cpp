// The help a new treasurer opens first names the program's own commands: every menu path the help
// file names ("Org Setup > Committee Info > New") is a command the main window's menu bar shows,
// by the text the person sees there; every menu it names is a menu of the bar, and every list it
// names a box the main window labels so.
#include "BuildPaths.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

// What a caption shows: its access keys' ampersands gone ("&&" shows one "&").
QString shown(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

// Every menu and command the menu shows, by its path from the bar ("File > Compact Database").
void collect(QMenu* menu, const QString& path, QStringList& out)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString p = path + QStringLiteral(" > ") + shown(a->text());
        out << p;
        if (a->menu())
            collect(a->menu(), p, out);
    }
}

class HelpFile : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
    }
};

TEST_F(HelpFile, EveryCommandTheHelpNamesIsOnTheMainWindowsMenus)
{
    QFile f(twtest::buildPath("TW_PROGRAM_DIR") + "/Tarnwick.html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QString html = QString::fromUtf8(f.readAll());

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    QStringList menus, commands, labels;
    for (QAction* a : main.menuBar()->actions()) {
        if (!a->menu() || !a->isVisible())
            continue;
        menus << shown(a->text());
        collect(a->menu(), shown(a->text()), commands);
    }
    for (const QLabel* l : main.findChildren<QLabel*>())
        labels << shown(l->text());

    // Each name the help sets in bold, with the word that follows it.
    static const QRegularExpression named(QStringLiteral("<b>(.*?)</b>\\s*(\\w*)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    int names = 0;
    for (auto it = named.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified();
        const QString after = m.captured(2);
        SCOPED_TRACE(name.toStdString());
        ++names;
        if (name.contains(QStringLiteral(" > ")))
            EXPECT_TRUE(commands.contains(name)) << "no such command; the menus hold " << commands.join(", ").toStdString();
        else if (after == u"menu")
            EXPECT_TRUE(menus.contains(name)) << "no such menu; the bar holds " << menus.join(", ").toStdString();
        else if (after == u"list")
            EXPECT_TRUE(labels.contains(name)) << "no such list; the labels read " << labels.join(", ").toStdString();
        else
            ADD_FAILURE() << "names neither a command, a menu nor a list";
    }
    EXPECT_GE(names, 5);
    main.close();
}

}
