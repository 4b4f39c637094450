/*
 * Keeps each entry's text as it was added and trims blanks only when a column is read or compared.
 * Lookups by key scan from the front and return the lowest matching index; a miss gives -1, which
 * the positional reads treat as out of range and answer with an empty string.
 */
#include "clsCodeArray.h"

namespace {
// Blanks only, as the lists were always compared.
QString trimBlanks(const QString& s)
{
    // The kept part is [b, e): " A B " ends with b = 1, e = 4 and gives "A B". Tabs stay, unlike
    // with trimmed().
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}
}

long clsCodeArray::Add(const QString& code, const QString& extra, const QString& desc)
{
    entries_.push_back({code, extra, desc});
    return long(entries_.size()) - 1;
}

void clsCodeArray::Clear() { entries_.clear(); }

QString clsCodeArray::Code(long index) const
{
    return index >= 0 && index < Count() ? trimBlanks(entries_[size_t(index)].code) : QString();
}

QString clsCodeArray::Extra(long index) const
{
    return index >= 0 && index < Count() ? trimBlanks(entries_[size_t(index)].extra) : QString();
}

QString clsCodeArray::Desc(long index) const
{
    return index >= 0 && index < Count() ? trimBlanks(entries_[size_t(index)].desc) : QString();
}

QString clsCodeArray::Desc(const QString& code) const { return Desc(FindCode(code)); }

long clsCodeArray::Index(const QString& code, const QString& extra, const QString& desc) const
{
    // Tested before trimming, so a code of one blank counts as given and finds the first blank
    // code. A code that is not found gives -1 without trying extra or desc.
    if (!code.isEmpty())
        return FindCode(code);
    if (!extra.isEmpty())
        return FindExtra(extra);
    if (!desc.isEmpty())
        return FindDesc(desc);
    return FindCode(QString());
}

template <class Member>
long clsCodeArray::find(const QString& key, Member m) const
{
    const QString k = trimBlanks(key);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (trimBlanks(entries_[i].*m) == k)
            return long(i);
    return -1;
}

long clsCodeArray::FindCode(const QString& key) const { return find(key, &Entry::code); }
long clsCodeArray::FindExtra(const QString& key) const { return find(key, &Entry::extra); }
long clsCodeArray::FindDesc(const QString& key) const { return find(key, &Entry::desc); }
