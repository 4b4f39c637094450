/*
 * Answers the two identity questions asked of a COM-like class: whether a text names it, and
 * whether it supports an interface. Both bring the caller's identifier to one form and compare it
 * with the ClassInfo as stored.
 */
#include "ComObject.h"

namespace tw::agency {

namespace {
const QString kIUnknown = QStringLiteral("00000000-0000-0000-c000-000000000046");
const QString kIDispatch = QStringLiteral("00020400-0000-0000-c000-000000000046");
}

QString normalizedGuid(const QString& text)
{
    // Braces go only as a pair, so "{1B31" becomes "{1b31" and matches nothing.
    QString g = text.trimmed().toLower();
    if (g.startsWith(u'{') && g.endsWith(u'}'))
        g = g.mid(1, g.size() - 2);
    return g;
}

ComObject::~ComObject() = default;

bool ComObject::SupportsInterface(const QString& interfaceId) const
{
    const QString id = normalizedGuid(interfaceId);
    const ClassInfo& info = classInfo();
    // Only the argument is normalized; the stored identifiers must already be lower case and
    // without braces.
    if (id == info.interfaceId || id == kIUnknown || id == kIDispatch)
        return true;
    for (const QString& earlier : info.earlierInterfaceIds)
        if (id == earlier)
            return true;
    return false;
}

bool namesClass(const ClassInfo& info, const QString& text)
{
    const QString t = text.trimmed();
    return t.compare(info.progId(), Qt::CaseInsensitive) == 0 || normalizedGuid(t) == info.classId;
}

}
