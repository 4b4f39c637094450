/*
 * Reads a committee's current accounts once and puts the same entries into each combo box it was
 * given. Each entry's item data is an index into the lookup list, through which a choice is turned
 * back into a code or a link, and a link into a choice. The lookup list and the combos must
 * therefore be filled together. Saving reads the choice back the same way.
 */
#include "AccountList.h"

#include "DialogSupport.h"
#include "LookupQuery.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <QComboBox>
#include <QSignalBlocker>

AccountList::AccountList(QString procedure, Order order, QList<QComboBox*> lists)
    : procedure_(std::move(procedure)), order_(order), lists_(std::move(lists))
{
}

QString AccountList::Caption(const QString& code, const QString& type, const QString& number, const QString& owner)
{
    // The bracket opened here is closed by whichever return is taken. An owner of blanks counts as
    // none.
    QString text = code + QStringLiteral(" [") + type + QStringLiteral(" (") + number + u')';
    if (owner.trimmed().isEmpty())
        return text + u']';
    return text + QStringLiteral(" FROM ") + owner + u']';
}

bool AccountList::GetandPopulateAccountData(long committeeID, const QString& onDate)
{
    using namespace DialogSupport;
    // Declared outside the try so that the catch block can hand it to CloseRs too.
    tw::db::RecordsetPtr rs;
    try {
        // "order by 1, 2, 4": the select list decides what the order is.
        const QString columns = order_ == Order::ByEntry
                                    ? QStringLiteral("unique_id, account_code, owner_name, account_type, account_number")
                                    : QStringLiteral("account_code, owner_name, account_type, account_number, unique_id");
        // The effective date is compared with the day after onDate, so an account that takes
        // effect during that day is included. The rows are read by column name below, so the
        // column order matters to the sorting alone.
        rs = modGlobal::Query(QStringLiteral("select %1 from comm_account where committee_id = ? and date_deleted is null "
                                             "and date_effective < ? and (date_expire is null or date_expire > ?) "
                                             "order by 1, 2, 4")
                                  .arg(columns),
                              {tw::Value(committeeID), tw::Value(DayAfter(onDate)), tw::Value(Day(onDate))});
        // Filled with the change handling quiet and no entry chosen: filling a list is no choice.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        // The blockers live until the try block ends, which keeps the filling below quiet as well.
        // On an exception they are gone before the error box is shown.
        for (QComboBox* list : lists_) {
            quiet.push_back(std::make_unique<QSignalBlocker>(list));
            list->clear();
        }
        // Emptied together with the combos, whose item data would otherwise point at entries of an
        // earlier fill.
        codes_.Clear();
        for (; !rs->eof(); rs->moveNext()) {
            const QString code = rs->text(QStringLiteral("account_code"));
            const QString caption = Caption(code, rs->text(QStringLiteral("account_type")),
                                            rs->text(QStringLiteral("account_number")), rs->text(QStringLiteral("owner_name")));
            const long index = codes_.Add(code, rs->text(QStringLiteral("unique_id")), QString());
            for (QComboBox* list : lists_) {
                list->addItem(caption, QVariant::fromValue(qlonglong(index)));
                // A combo box chooses the first entry added to it by itself; this takes that
                // choice back.
                list->setCurrentIndex(-1);
            }
        }
        CloseRs(rs);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving account list."), procedure_);
        CloseRs(rs);
        return false;
    }
}

QString AccountList::LinkOf(const QComboBox* list) const { return LookupQuery::ChosenExtra(list, codes_); }

QString AccountList::CodeOf(const QComboBox* list) const { return LookupQuery::ChosenCode(list, codes_); }

void AccountList::SelectByLink(QComboBox* list, const QString& link) const
{
    // The search goes by the link alone; the code is passed empty.
    const long index = link.trimmed().isEmpty() ? -1 : codes_.Index(QString(), link, QString());
    const int at = index < 0 ? -1 : int(modControlFuns::ComboIndexOfItemData(list, index));
    // Choosing again what is chosen changes nothing (a list with no choice would signal a change).
    if (at != list->currentIndex())
        list->setCurrentIndex(at);
}

void AccountList::WriteChoice(tw::db::Recordset& rs, const QComboBox* list, const QString& link, const char* linkColumn,
                              const char* codeColumn) const
{
    // The code is taken from the list and the link from the caller, so link must belong to the
    // entry chosen in this list for the two columns to agree. It must be a whole number as text,
    // since toLongLong gives 0 for anything else.
    if (link.isEmpty()) {
        RowEditor::Set(rs, linkColumn, tw::Value());
        RowEditor::Set(rs, codeColumn, tw::Value());
    } else if (list->currentIndex() >= 0) {
        RowEditor::Set(rs, linkColumn, tw::Value(link.toLongLong()));
        RowEditor::Set(rs, codeColumn, DialogSupport::TextOrNull(CodeOf(list)));
    }
}

void AccountList::ChooseSoleAccount(QComboBox* list)
{
    // Signals are not blocked here, so the change handling runs as for a choice by hand.
    if (list->count() == 1)
        list->setCurrentIndex(0);
}
