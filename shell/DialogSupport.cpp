#include "DialogSupport.h"

#include "DateText.h"
#include "MessageService.h"
#include "Recordset.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace DialogSupport {

QDateTime Day(const QString& mdy)
{
    const auto d = modControlFuns::DateOfText(mdy);
    return d ? tw::datetext::make(*d) : QDateTime();
}

QDateTime DayAfter(const QString& mdy) { return Day(mdy).addDays(1); }

QString DateText(const tw::Value& v)
{
    const auto d = v.toDate();
    return d ? tw::datetext::mdy(*d) : QString();
}

tw::Value TextOrNull(const QString& s) { return s.isEmpty() ? tw::Value() : tw::Value(s); }

void CloseRs(std::shared_ptr<tw::db::Recordset>& rs)
{
    if (rs && rs->isOpen())
        rs->close();
    rs.reset();
}

int DefinedSize(tw::db::Recordset& rs, const char* column)
{
    return rs.field(QString::fromUtf8(column)).definedSize();
}

void SetMaxLength(QLineEdit* box, tw::db::Recordset& rs, const char* column)
{
    const int n = DefinedSize(rs, column);
    if (n > 0)
        box->setMaxLength(n);
}

void SetMaxLength(QPlainTextEdit* box, int length)
{
    if (length <= 0)
        return;
    // The books keep each line break as CR LF: a break takes two of the column's characters. What
    // a change brings beyond the limit (typed, pasted or shown) goes from the change's own end, so
    // the text the box held before stays whole; a text already beyond it only takes nothing more.
    struct Change {
        int position = 0;
        int added = 0;
    };
    auto last = std::make_shared<Change>();
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [last](int position, int, int added) { *last = {position, added}; });
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length, last] {
        const QString t = box->toPlainText();
        qsizetype over = t.size() + t.count(u'\n') - length;
        if (over <= 0)
            return;
        const int start = std::clamp(last->position, 0, int(t.size()));
        const int end = std::clamp(last->position + last->added, start, int(t.size()));
        int from = end;
        while (over > 0 && from > start)
            over -= t[--from] == u'\n' ? 2 : 1;
        QTextCursor cut(box->document());
        cut.setPosition(from);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });
}

void ShowSaveAborted(QWidget* owner)
{
    tw::ui::messages().show(owner, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("Tarnwick"),
                            QStringLiteral("Validation failed. Save aborted."));
}

}
