/*
 * Builds the texts of the information and error boxes and passes errors up with a growing trail in
 * their source. The two show functions hand the built text to the message service with no parent
 * window. The report and the re-raise both start from tw::currentError(), so a report can print
 * the path that earlier RaiseError calls added.
 */
#include "modErrorMgmt.h"

#include "AppError.h"
#include "MessageService.h"
#include "tw_version.h"

namespace modErrorMgmt {

using tw::ui::Buttons;
using tw::ui::Icon;

QString InfoText(const QString& message)
{
    // Only blanks are trimmed: a notice may end with line breaks of its own.
    qsizetype first = 0, last = message.size();
    while (first < last && message[first] == u' ')
        ++first;
    while (last > first && message[last - 1] == u' ')
        --last;
    const QString m = message.mid(first, last - first);
    return m.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + m;
}

QString ErrorReportText(const QString& message)
{
    const tw::ErrorInfo e = tw::currentError();
    QString text;
    // Unlike the trim in InfoText, this one takes line breaks off both ends too; the gap below is
    // added afterwards.
    const QString m = message.trimmed();
    if (!m.isEmpty())
        text = m + QStringLiteral("\r\n\r\n");
    text += QStringLiteral("An Error occurred in the '") + QString::fromUtf8(tw::version::kTitle)
            + QStringLiteral("' application:\r\n");
    text += QStringLiteral("Number: ") + QString::number(e.number) + QStringLiteral("\r\n");
    text += QStringLiteral("Description: ") + e.description + QStringLiteral("\r\n");
    text += QStringLiteral("Source: ") + e.source;
    return text;
}

void ShowInfo(const QString& caption, const QString& message)
{
    tw::ui::messages().show(nullptr, Icon::Information, Buttons::Ok,
                            QString::fromUtf8(tw::version::kTitle) + QStringLiteral(" - ") + caption,
                            InfoText(message));
}

void ShowErrorReport(const QString& caption, const QString& message)
{
    tw::ui::messages().show(nullptr, Icon::Critical, Buttons::Ok, caption, ErrorReportText(message));
}

void RaiseError(const QString& procedure, const QString& description, bool replace, long number)
{
    const tw::ErrorInfo current = tw::currentError();
    const long n = number != 0 ? number : current.number;
    // With neither a given number nor a current one, control goes back to the caller, which
    // carries on.
    if (n == 0)
        return;
    tw::ErrorInfo raised;
    raised.number = n;
    // Each level adds itself at the end: source "Books" passed up through Load and then Open reads
    // "Books (Load) (Open)".
    raised.source = current.source + QStringLiteral(" (") + procedure + QStringLiteral(")");
    raised.description = replace ? description : current.description + description;
    raised.helpFile = current.helpFile;
    raised.helpContext = current.helpContext;
    throw tw::AppError(raised);
}

}
