#pragma once
// Display lines for names and addresses, the organisation word, and compaction of the data file.
#include <QString>

namespace modMisc {

// One line: title, first, nickname in double quotes, middle, last, suffix (or last, suffix, ", " first).
QString FormatPersonName(const QString& title, const QString& first, const QString& middle, const QString& last,
                         const QString& suffix, const QString& nickname, bool nicknameAfterFirst = false,
                         bool lastNameFirst = false);

// The address block, lines joined by separator (callers pass CR LF).
QString FormatAddress(const QString& separator, bool isUS, bool extraLineWanted, const QString& address1,
                      const QString& address2, const QString& address3, const QString& city, const QString& state,
                      const QString& zip, const QString& zip4, const QString& extraLine, const QString& foreignPart);

// "Entity" for an IXE or 527 current committee, else the word unchanged.
QString EntityLabel(const QString& word);

// Compacts the database file at source into dest (in place, through source + ".new", when dest is
// source); false when either is empty or source names no file.
bool CompactDB(const QString& source, const QString& dest, bool deleteSource);

}
