#pragma once
// The "Summary Information" panel of the entry windows that take money in or pay it out (the
// receipt and expenditure windows): first the facts of what the transaction is linked to (its
// lender, payee, debtor, event, the number of endorsers, items or payers), then three sums to date
// of its name: the election cycle, the cycle up to the transaction's date, and the current election
// (or the current year).
//
// What differs between the two windows is data in the Rules: which types have a linked block and
// how it reads, which types sum the other side of the books, the second label, and which type's
// third line is the current year. The window hands its facts to Build() at each refresh and shows
// the text. The sums are those the printed schedules show (GetSumToDateValues from the cycle's
// start), a new transaction counted in them once, as the books will count it when it is stored.
//
// The panel keeps what it last built: the linked block per key (shared by the linked types, so a
// change of type alone shows the block built last) and the sums for what they were built from (the
// committee, the name, the type, the day, a new transaction's typed amount and the row a refund
// takes its amount off), so that the sums shown are those the books will give once the
// transaction is stored, whatever the order its boxes were filled in. A refresh with the same keys
// and no stale mark reads nothing. Widget-free; an error shows the error box with the window's
// procedure.

#include "Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class SummaryPanel {
public:
    struct LinkedBlock {
        QString type;              // the transaction type whose block this is ("RFND")
        enum class Source {
            Transaction,           // the linked row of `table` and its name's lines
            Name,                  // a name of the book alone (its id is the key)
            Window,                // text the window builds itself (Facts::ownBlock), every refresh
        };
        Source source = Source::Transaction;
        QString table;             // "expenditures"
        QString heading;           // "Payee:"
        enum class NameLine { ByKind, OrgName };
        NameLine nameLine = NameLine::ByKind;   // an event shows its organisation name only
        bool original = false;     // the linked row's amount and date become the window's original ones
        bool payerCount = false;   // "Number of Payers: " and the receipts that refer to the linked row
        QString countLabel;        // "Num Of Items: " followed by Facts::count, after the block
        enum class Key { Link, Party };
        Key key = Key::Link;       // which of the window's ids the block is built for
    };
    struct Rules {
        QString procedure;                 // "frmReceipt.GetAndDisplaySummaryInfo"
        std::vector<LinkedBlock> blocks;
        bool receipts = true;              // the sums are over receipts ...
        QStringList otherSideTypes;        // ... but over the other kind for these types ("RFND")
        QString secondLabel;               // "Sum to Date (To Receipt Date): "
        QString currentYearType;           // "LEFO": its third line is the current year
    };
    // What the window holds at a refresh.
    struct Facts {
        QString type;
        long committeeID = 0;
        long nameID = 0;        // the name whose sums are shown (below 1: none)
        long linkID = 0;        // the linked transaction (below 1: none)
        long partyID = 0;       // a name the block is built for (Key::Party)
        QString date;           // the date box: "mm/dd/yyyy" or ""
        QString amount;         // the amount box
        bool isNew = false;     // the transaction is not in the books yet: its typed amount counts
        long count = 0;         // shown after the block's count label
        QString ownBlock;       // the text of a Source::Window block
    };
    // The linked row's amount (money text) and date ("mm/dd/yyyy"), when a block with `original`
    // read its row.
    struct Originals {
        bool set = false;
        QString amount, date;
    };

    static constexpr const char* kLineBreak = "\r\n";

    // The current committee's election cycle holding the day `date` ends after 12/31/9999, the last
    // day a date holds, so no sum of that cycle can be read (the entry windows' date boxes refuse
    // such a day). False for a text that is no day, or without a current committee.
    static bool CycleBeyondLastDay(const QString& date);

    explicit SummaryPanel(Rules rules);

    // The panel's text (lines joined by CR LF) as of asOf ("mm/dd/yyyy": the day name rows must be
    // current on); nullopt after an error, whose box has been shown (what was rebuilt before it stays).
    std::optional<QString> Build(const Facts& facts, const QString& asOf, Originals* originals = nullptr);
    // Build() for the window's text box: lines end in "\n"; where a block read its linked row, that
    // row's amount and date go to originalAmount and originalDate (else they are left as they are).
    std::optional<QString> BuildShown(const Facts& facts, const QString& asOf, QString& originalAmount,
                                      QString& originalDate);

    // The sums are built again at the next refresh, also for the same name.
    void SetStale(bool stale) { stale_ = stale; }
    bool Stale() const { return stale_; }
    long SummaryLinkID() const { return linkID_; }
    long SummaryNameID() const { return nameID_; }

private:
    const LinkedBlock* BlockOf(const QString& type) const;
    QString LinkedPart(const Facts& facts, const QString& asOf, Originals* originals);
    void ReadBlock(const LinkedBlock& block, long key, const QString& asOf, Originals* originals);
    QString SumsPart(const Facts& facts);

    // What the sums were built from: any change builds them again.
    struct SumsBasis {
        long committeeID = 0;
        long nameID = 0;
        QString type;                          // upper case
        QDate day;
        std::optional<tw::Currency> pending;   // a new transaction's typed amount
        long refundedID = 0;                   // the row of the other side a refund takes it off
        bool operator==(const SumsBasis&) const = default;
    };
    SumsBasis BasisOf(const Facts& facts) const;
    // The type's sums are over the other side of the books (a refund's).
    bool OtherSide(const QString& type) const;

    Rules rules_;
    QString linkText_;
    const LinkedBlock* linkBlock_ = nullptr;   // the block linkText_ was read for
    Originals linkOriginals_;                  // what that read found of the linked row
    long linkID_ = 0;
    long partyID_ = 0;
    QString sumsText_;
    std::optional<SumsBasis> sumsBasis_;   // none until built (or after a day beyond the cycles)
    long nameID_ = 0;
    bool stale_ = false;
};
