#include "LookupQuery.h"

#include "AppError.h"
#include "DateText.h"
#include "Recordset.h"
#include "Value.h"
#include "clsCodeArray.h"
#include "modCommitteeSQL.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QSignalBlocker>
#include <memory>

LookupQuery::Section& LookupQuery::Add(int number, const QString& table, QComboBox* combo, clsCodeArray* list,
                                       const QString& extraColumn, const QString& conditions)
{
    Section s;
    s.number = number;
    s.table = table;
    s.combo = combo;
    s.list = list;
    s.extraColumn = extraColumn;
    s.conditions = conditions;
    sections_.push_back(s);
    return sections_.back();
}

QString LookupQuery::Sql(const QString& asOf) const
{
    const auto day = tw::datetext::parse(asOf);
    if (!day || sections_.empty())
        return {};
    return SqlBetween(modCommitteeSQL::SqlValue(tw::datetext::mdy(day->date().addDays(1))),
                      modCommitteeSQL::SqlValue(tw::datetext::mdy(day->date())));
}

QString LookupQuery::Sql(const QDateTime& moment) const
{
    if (!moment.isValid() || sections_.empty())
        return {};
    return SqlBetween(modCommitteeSQL::SqlValue(tw::datetext::vbText(moment.addDays(1))),
                      modCommitteeSQL::SqlValue(tw::datetext::vbText(moment)));
}

QString LookupQuery::SqlBetween(const QString& nextDay, const QString& thisDay) const
{
    if (nextDay.isEmpty() || thisDay.isEmpty())
        return {};
    // A union needs the same columns in every select: once one list has an extra value, all do.
    bool anyExtra = false;
    for (const Section& s : sections_)
        anyExtra = anyExtra || !s.extraColumn.trimmed().isEmpty();
    QStringList selects;
    for (const Section& s : sections_) {
        const QString desc = s.shownText.trimmed().isEmpty() ? QStringLiteral("\"Desc\"")
                                                             : s.shownText.trimmed() + QStringLiteral(" as \"Desc\"");
        QString sel = QStringLiteral("select %1 as 'LoadSection', Code, %2, Sequence").arg(s.number).arg(desc);
        if (anyExtra)
            sel += QStringLiteral(", ")
                   + (s.extraColumn.trimmed().isEmpty() ? QStringLiteral("'' as 'extra'") : s.extraColumn.trimmed());
        sel += QStringLiteral(" from ") + s.table + QStringLiteral(" where effective_date < ") + nextDay
               + QStringLiteral(" and (expire_date is null or expire_date > ") + thisDay + QStringLiteral(") ");
        if (!s.conditions.trimmed().isEmpty())
            sel += s.conditions.trimmed() + u' ';
        selects << sel;
    }
    return selects.join(QStringLiteral("union all ")) + QStringLiteral("order by 1, 4, 3 ");
}

void LookupQuery::Populate(const QString& asOf)
{
    if (!tw::datetext::parse(asOf))
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("LookupQuery"), QStringLiteral("Type mismatch"));
    const QString sql = Sql(asOf);
    Fill(*modGlobal::Query(sql));
}

void LookupQuery::Populate(const QDateTime& moment)
{
    if (!moment.isValid())
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("LookupQuery"), QStringLiteral("Type mismatch"));
    Fill(*modGlobal::Query(Sql(moment)));
}

void LookupQuery::Fill(tw::db::Recordset& rs)
{
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (Section& s : sections_) {
        if (s.combo) {
            blockers.push_back(std::make_unique<QSignalBlocker>(s.combo));
            s.combo->clear();
        }
        if (s.checkList) {
            blockers.push_back(std::make_unique<QSignalBlocker>(s.checkList));
            s.checkList->clear();
        }
        if (s.list)
            s.list->Clear();
    }
    for (Section& s : sections_) {
        if (!s.blankFirst || !s.list)
            continue;
        const long i = s.list->Add(QString(), QString(), QString());
        if (s.combo)
            s.combo->addItem(QString(), qlonglong(i));
    }
    const bool hasExtra = rs.hasField(QStringLiteral("extra"));
    for (; !rs.eof(); rs.moveNext()) {
        const long number = long(rs.field(QStringLiteral("LoadSection")).toLong());
        Section* s = nullptr;
        for (Section& c : sections_)
            if (c.number == number)
                s = &c;
        if (!s || (!s->list && !s->checkList))
            continue;
        const QString code = rs.field(QStringLiteral("Code")).text();
        const tw::Value desc = rs.field(QStringLiteral("Desc")).value();
        const QString extra = hasExtra ? rs.field(QStringLiteral("extra")).text() : QString();
        if (s->checkList) {
            if (desc.text().isEmpty())
                continue;
            auto* item = new QTreeWidgetItem(s->checkList, QStringList{desc.text(), code});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            if (s->list)
                s->list->Add(code, extra, desc.text());
            continue;
        }
        if (!s->list)
            continue;
        const long i = s->list->Add(code, extra, desc.text());
        if (s->combo) {
            const QString text = ItemText(desc, code);
            s->combo->addItem(s->upperCase ? modControlFuns::ApplyCase(text, true) : text, qlonglong(i));
        }
    }
    for (Section& s : sections_)
        if (s.combo)
            s.combo->setCurrentIndex(-1);
}

QString LookupQuery::ItemText(const tw::Value& desc, const QString& code)
{
    if (desc.isNull())
        return QStringLiteral("(unknown description) ref code: ") + code;
    return desc.text();
}

void LookupQuery::ShowCode(QComboBox* combo, const clsCodeArray& list, const QString& code)
{
    if (!combo)
        return;
    combo->setCurrentIndex(int(modControlFuns::ComboIndexOfItemData(combo, list.Index(code, QString(), QString()))));
}

QString LookupQuery::ChosenCode(const QComboBox* combo, const clsCodeArray& list)
{
    if (!combo || combo->currentIndex() < 0)
        return {};
    return list.Code(long(combo->itemData(combo->currentIndex()).toLongLong()));
}

QString LookupQuery::ChosenExtra(const QComboBox* combo, const clsCodeArray& list)
{
    if (!combo || combo->currentIndex() < 0)
        return {};
    return list.Extra(long(combo->itemData(combo->currentIndex()).toLongLong()));
}
