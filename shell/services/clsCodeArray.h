#pragma once
// The ordered list behind a combo box filled from a lookup table: code, extra value and
// description per entry, in the order added (no sorting, duplicates allowed). The combo's item
// data holds the entry's index. Reads and comparisons trim blanks; out-of-range reads give "".
#include <QString>
#include <vector>

class clsCodeArray {
public:
    // Appends an entry; returns its index (the count before adding).
    long Add(const QString& code, const QString& extra = QString(), const QString& desc = QString());
    void Clear();
    long Count() const { return long(entries_.size()); }

    QString Code(long index) const;
    QString Extra(long index) const;
    QString Desc(long index) const;
    // The description of the first entry whose code matches.
    QString Desc(const QString& code) const;

    // The first non-empty argument (code, then extra, then desc) picks the one column searched;
    // all empty searches the codes for an empty one. Exact match, letter case counts; -1 for none.
    long Index(const QString& code, const QString& extra = QString(), const QString& desc = QString()) const;

private:
    struct Entry {
        QString code, extra, desc;
    };
    long FindCode(const QString& key) const;
    long FindExtra(const QString& key) const;
    long FindDesc(const QString& key) const;
    template <class Member>
    long find(const QString& key, Member m) const;

    std::vector<Entry> entries_;
};
