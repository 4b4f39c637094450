#include "SummaryPanel.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "modMisc.h"

using tw::Currency;
using tw::Value;

namespace {

const QString kCRLF = QString::fromLatin1(SummaryPanel::kLineBreak);
const QString kIndent = QStringLiteral("  ");

bool sameType(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString money(Currency c) { return modControlFuns::FormatMoney(c.toString()); }

// A date text as a day; nothing for a text that is no date.
std::optional<QDate> dayOf(const QString& text)
{
    const auto d = tw::datetext::parse(text.trimmed());
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

QDateTime dayValue(const QString& mdy)
{
    const auto d = dayOf(mdy);
    if (!d)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    return tw::datetext::make(*d);
}

// The name and address lines of a linked block, each indented by two blanks.
QString NameLines(tw::db::Recordset& rs, SummaryPanel::LinkedBlock::NameLine nameLine)
{
    QString lines;
    auto text = [&rs](const char* column) { return rs.text(QString::fromLatin1(column)); };
    auto isNull = [&rs](const char* column) { return rs.value(QString::fromLatin1(column)).isNull(); };
    if (nameLine == SummaryPanel::LinkedBlock::NameLine::OrgName) {
        if (!isNull("org_name"))
            lines += kIndent + text("org_name") + kCRLF;
    } else {
        const Value isOrg = rs.value(QStringLiteral("is_org"));
        const QString person = modMisc::FormatPersonName(QString(), text("first_name"), text("middle_name"), text("last_name"),
                                                         modMisc::DisplaySuffix(text("suffix_code"), text("suffix_desc")),
                                                         QString(), false, false);
        const QString org = text("org_name");
        const QString name = isOrg.isNull() ? (org.isEmpty() ? person : org) : isOrg.toBool() ? org : person;
        if (!name.isEmpty())
            lines += kIndent + name + kCRLF;
    }
    if (!isNull("m_address1"))
        lines += kIndent + text("m_address1") + kCRLF;
    if (!isNull("m_address2"))
        lines += kIndent + text("m_address2") + kCRLF;
    if (!isNull("m_city")) {
        lines += kIndent + text("m_city") + QStringLiteral(", ") + text("m_state") + u' ' + text("m_zip");
        if (!text("m_zip_plus_4").isEmpty())
            lines += u'-' + text("m_zip_plus_4");
    }
    return lines;
}

}

SummaryPanel::SummaryPanel(Rules rules) : rules_(std::move(rules)) {}

const SummaryPanel::LinkedBlock* SummaryPanel::BlockOf(const QString& type) const
{
    for (const LinkedBlock& b : rules_.blocks)
        if (sameType(b.type, type))
            return &b;
    return nullptr;
}

std::optional<QString> SummaryPanel::Build(const Facts& facts, const QString& asOf, Originals* originals)
{
    try {
        const QString linked = LinkedPart(facts, asOf, originals);
        const QString sums = SumsPart(facts);
        return linked.isEmpty() ? sums : linked + kCRLF + sums;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving summary data."), rules_.procedure);
        return std::nullopt;
    }
}

QString SummaryPanel::LinkedPart(const Facts& facts, const QString& asOf, Originals* originals)
{
    const LinkedBlock* block = BlockOf(facts.type);
    if (!block)
        return {};
    QString linked;
    if (block->source == LinkedBlock::Source::Window) {
        linkText_ = facts.ownBlock;
        linked = linkText_;
    } else {
        const bool party = block->key == LinkedBlock::Key::Party;
        const long key = party ? facts.partyID : facts.linkID;
        long& builtFor = party ? partyID_ : linkID_;
        if (key > 0) {
            // The same link again reads nothing, and hands on the originals it read. A block of
            // another kind (another table, or another heading) is read again: its key means
            // another row.
            if (key != builtFor || block != linkBlock_) {
                builtFor = key;
                linkBlock_ = block;
                linkText_.clear();
                linkOriginals_ = Originals();
                try {
                    ReadBlock(*block, key, asOf, &linkOriginals_);
                } catch (...) {
                    // A block that could not be read is read again at the next refresh.
                    builtFor = 0;
                    linkBlock_ = nullptr;
                    throw;
                }
            }
            if (originals && linkOriginals_.set)
                *originals = linkOriginals_;
            linked = linkText_;
        }
    }
    if (!block->countLabel.isEmpty())
        linked += (linked.isEmpty() ? QString() : kCRLF) + block->countLabel + QString::number(facts.count);
    return linked;
}

void SummaryPanel::ReadBlock(const LinkedBlock& block, long key, const QString& asOf, Originals* originals)
{
    const QDateTime day = dayValue(asOf);
    // The name must be current on the day; a linked row whose name is not still gives its own amount
    // and date, only without name lines.
    const QString current = QStringLiteral("N.date_effective < ? AND (N.date_deleted IS NULL OR N.date_expire > ?)");
    const QString names = QStringLiteral("N.is_org, N.org_name, N.first_name, N.middle_name, N.last_name, N.suffix_code, "
                                         "N.suffix_desc, N.m_address1, N.m_address2, N.m_city, N.m_state, N.m_zip, N.m_zip_plus_4");
    QString sql;
    std::vector<Value> params;
    if (block.source == LinkedBlock::Source::Name) {
        sql = QStringLiteral("SELECT ") + names + QStringLiteral(" FROM name_info N WHERE N.unique_id = ? AND ") + current;
        params = {Value(key), Value(day.addDays(1)), Value(day)};
    } else {
        QString columns = names;
        if (block.original)
            columns += QStringLiteral(", T.amount AS t_amount, T.trans_date AS t_date");
        if (block.payerCount)
            columns += QStringLiteral(", (SELECT count(*) FROM receipts P WHERE P.receipt_link = T.unique_id) AS payer_count");
        sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + block.table
              + QStringLiteral(" T LEFT JOIN name_info N ON T.name_id = N.unique_id AND ") + current
              + QStringLiteral(" WHERE T.unique_id = ?");
        params = {Value(day.addDays(1)), Value(day), Value(key)};
    }
    tw::db::RecordsetPtr rs;
    struct Closer {
        tw::db::RecordsetPtr& rs;
        ~Closer()
        {
            if (rs && rs->isOpen())
                rs->close();
        }
    } closer{rs};
    // A row that cannot be read raises to the summary's box; one not found leaves the block empty
    // until the key changes.
    rs = modGlobal::Query(sql, params);
    if (rs->eof())
        return;
    QString text = block.heading + kCRLF + NameLines(*rs, block.nameLine);
    if (block.payerCount)
        text += kCRLF + QStringLiteral("Number of Payers: ") + QString::number(rs->field(QStringLiteral("payer_count")).toLong());
    linkText_ = text;
    if (block.original && originals) {
        const Value amount = rs->value(QStringLiteral("t_amount"));
        const Value date = rs->value(QStringLiteral("t_date"));
        originals->set = true;
        originals->amount = amount.isNull() ? QString() : money(modDBCalulate::MoneyOf(amount));
        const auto d = date.toDate();
        originals->date = date.isNull() ? QString()
                          : d           ? modControlFuns::FormatDateText(tw::datetext::mdy(d->date()))
                                        : modControlFuns::FormatDateText(date.text());
    }
}

bool SummaryPanel::CycleBeyondLastDay(const QString& date)
{
    const QString day = date.trimmed();
    if (!modGlobal::gCommitteeInfo || !tw::datetext::parse(day))
        return false;
    try {
        const QString end = modGlobal::gCommitteeInfo->GetCycleEndDate(day);
        return !end.isEmpty() && !tw::datetext::parse(end);
    } catch (const tw::AppError& e) {
        // A cycle end year past what the cycle rules' whole numbers hold is beyond it too. Any other
        // error is the committee's facts (a referendum committee without its date): the steps that
        // use the cycle say so themselves.
        return e.number() == tw::err::Overflow;
    }
}

bool SummaryPanel::OtherSide(const QString& type) const
{
    for (const QString& t : rules_.otherSideTypes)
        if (sameType(t, type))
            return true;
    return false;
}

SummaryPanel::SumsBasis SummaryPanel::BasisOf(const Facts& facts) const
{
    SumsBasis b;
    b.committeeID = facts.committeeID;
    b.nameID = facts.nameID;
    b.type = facts.type.toUpper();
    b.day = dayOf(facts.date).value_or(tw::clock().today());
    if (const auto amount = Currency::parse(facts.amount); amount && facts.isNew) {
        b.pending = *amount;
        if (OtherSide(facts.type))
            b.refundedID = facts.linkID;
    }
    return b;
}

QString SummaryPanel::SumsPart(const Facts& facts)
{
    if (facts.nameID <= 0)
        return {};
    // A day the date box refuses has no sums: they are read once it holds a day the books carry.
    if (CycleBeyondLastDay(facts.date)) {
        nameID_ = 0;
        sumsBasis_.reset();
        sumsText_.clear();
        return {};
    }
    const SumsBasis basis = BasisOf(facts);
    if (basis == sumsBasis_ && !stale_)
        return sumsText_;
    nameID_ = facts.nameID;
    sumsBasis_.reset();
    sumsText_.clear();

    const QDate day = basis.day;
    const QString d = tw::datetext::mdy(day);
    const clsCommitteeInfo& ci = modGlobal::CommitteeInfo();
    const QString cs = ci.GetCycleStartDate(d);
    QString ce = ci.GetCycleEndDate(d);
    if (ce.isEmpty())
        ce = cs;
    const bool currentYear = !rules_.currentYearType.isEmpty() && sameType(facts.type, rules_.currentYearType);
    QString es, ee;
    if (currentYear) {
        es = tw::datetext::mdy(QDate(day.year(), 1, 1));
        ee = d;
    } else {
        es = ci.GetElectionStartDate(d, QString());
        ee = ci.GetElectionEndDate(d);
        if (ee.isEmpty())
            ee = es;
    }

    const bool overReceipts = rules_.receipts != OtherSide(facts.type);
    // A transaction not in the books yet counts as the books will count it once it is stored, by
    // its typed amount on its day: a refund, summed with the other side of the books, takes its
    // amount off only where the refunded row counts in the same window. A stored one counts as
    // stored.
    std::optional<modDBCalulate::PendingTransaction> pending;
    if (basis.pending)
        pending = modDBCalulate::PendingTransaction{rules_.receipts, facts.type, day, *basis.pending, basis.refundedID};

    // One private connection for the three sums.
    modDBCalulate::SumToDateConnection connection;
    // Each figure as the printed schedules take it: the window from its own start to its end,
    // within the cycle from its start, with the amount from before the program.
    auto sum = [&](const QString& from, const QString& to) {
        // Each sum starts at 0: one that cannot be read shows 0 (its box has said why), never
        // another's total.
        Currency ofWindow, ofCycle;
        (void)modDBCalulate::GetSumToDateValues(overReceipts, facts.committeeID, facts.nameID, cs, from, to, ofWindow, ofCycle,
                                                true, pending ? &*pending : nullptr);
        return money(ofWindow);
    };
    sumsText_ = QStringLiteral("Sum to Date (Election Cycle): ") + sum(cs, ce) + kCRLF + rules_.secondLabel + sum(cs, d) + kCRLF
                + (currentYear ? QStringLiteral("Sum to Date (Current Year): ") : QStringLiteral("Sum to Date (Current Election): "))
                + sum(es, ee);
    sumsBasis_ = basis;
    stale_ = false;
    return sumsText_;
}

std::optional<QString> SummaryPanel::BuildShown(const Facts& facts, const QString& asOf, QString& originalAmount,
                                                QString& originalDate)
{
    Originals originals;
    std::optional<QString> text = Build(facts, asOf, &originals);
    if (!text)
        return std::nullopt;
    if (originals.set) {
        originalAmount = originals.amount;
        originalDate = originals.date;
    }
    return text->replace(QLatin1String(kLineBreak), QStringLiteral("\n"));
}
