#pragma once
// Display lines for names and addresses, the organisation word, the data validity checks and
// compaction of the data file.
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

// The suffix a name shows: the stored code, or for the code "*" (a suffix of the name's own) the
// suffix's description.
QString DisplaySuffix(const QString& suffixCode, const QString& suffixDesc);

// "Entity" for an IXE or 527 current committee, else the word unchanged.
QString EntityLabel(const QString& word);

// Compacts the database file at source into dest (in place, through source + ".new", when dest is
// source); false when either is empty or source names no file.
bool CompactDB(const QString& source, const QString& dest, bool deleteSource);
// Whether CompactDB could take the file at source now, asked while this program still holds it:
// false, after the same error box CompactDB gives for that refusal, while another program holds it.
bool CanCompactDB(const QString& source);

// ---- data validity checks: books that must be corrected before reports are made from them ----
// Runs the four checks (credit-card expenditures, name types, other elections, removed
// municipality) and, unless quiet, shows the text of the last one that found a problem in one
// "Data Validity Check" box. problemCode becomes "E", "N", "OE" or "M" for that check and is left
// as passed when nothing is found. An empty reportID checks the whole committee; a report's ID
// checks the names of that report instead of the whole name book. True when a problem was found.
// A check that cannot read the books raises (its reason as the description), so that the caller
// says so and does not go on: it is never "nothing found". The checks only report: the callers decide what to open (the main window's chooser opens the name
// list for corrections after "N").
bool RunDataValidityChecks(long committeeID, bool quiet, QString& problemCode, const QString& reportID);

// Each check: true when it found a problem, with count set; otherwise false, count set to 0 when
// its count query returned its row (the municipality check leaves it as it was). Each raises when
// its query fails.
bool CheckForInvalidExpenditures(long committeeID, long& count);
bool CheckForInvalidNameTypes(long committeeID, long& count, const QString& reportID);
bool CheckForInvalidOtherElections(long committeeID, long& count);
bool CheckForInvalidMunicipalities(long committeeID, long& count);

// The first five names of the report with an invalid name type, each followed by CR LF, and "..."
// when there are more; "" for none.
QString GetInvalidNameList(const QString& reportID);


}
