#include "DialogSupport.h"

#include "DateText.h"
#include "MessageService.h"
#include "Recordset.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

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
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length] {
        const QString t = box->toPlainText();
        if (t.size() <= length)
            return;
        box->setPlainText(t.left(length));
        box->moveCursor(QTextCursor::End);
    });
}

void ShowSaveAborted(QWidget* owner)
{
    tw::ui::messages().show(owner, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("Tarnwick"),
                            QStringLiteral("Validation failed. Save aborted."));
}

}
