/*
 * Shows help files in a single browser window shared by all callers, behind a service that can be
 * replaced. Each request reuses the open window, or builds one if none is left.
 */
#include "HelpService.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace tw::ui {

namespace {
std::unique_ptr<HelpService>& slot()
{
    static std::unique_ptr<HelpService> h = std::make_unique<QtHelpService>();
    return h;
}
// The window deletes itself on close and the QPointer then turns null, which is how show() knows
// to build a new one.
QPointer<QTextBrowser>& window()
{
    static QPointer<QTextBrowser> w;
    return w;
}
}

HelpService& help() { return *slot(); }

void setHelpService(std::unique_ptr<HelpService> h)
{
    slot() = h ? std::move(h) : std::make_unique<QtHelpService>();
}

void QtHelpService::show(QWidget*, const QString& helpFile, bool byContext, long contextId)
{
    QPointer<QTextBrowser>& w = window();
    if (!w) {
        w = new QTextBrowser;   // modeless, not owned: it outlives the window that asked
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setObjectName(QStringLiteral("HelpViewer"));
        w->setWindowTitle(QStringLiteral("Tarnwick Help"));
        w->setOpenExternalLinks(false);
        w->resize(720, 560);
    }
    if (QFileInfo(helpFile).isFile()) {
        QUrl url = QUrl::fromLocalFile(helpFile);
        // The topic is reached by an anchor in the help file: contextId 12 gives the fragment
        // "ctx12".
        if (byContext)
            url.setFragment(QStringLiteral("ctx%1").arg(contextId));
        w->setSource(url);
    } else {
        // The viewer's own page; the program reports nothing.
        w->setHtml(QStringLiteral("<h3>Help not found</h3><p>The help file %1 could not be found.</p>")
                       .arg(helpFile.toHtmlEscaped()));
    }
    w->show();
    w->raise();
    w->activateWindow();
}

}
