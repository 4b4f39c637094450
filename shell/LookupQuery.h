#pragma once
// A window's lookup query: one select per list (its LoadSection number), joined into one
// UNION ALL over the lk_ tables, as of a date; and the combo boxes filled from the result.
//
//     LookupQuery q;
//     q.Add(1, "lk_state", ui->cboState, &mcaState);
//     q.Add(2, "lk_name_type", ui->cboNameType, &mcaNameType, "", "and is_name_designation = true");
//     q.Add(3, "lk_county", ui->cboCounty, &mcaCounty, "county_code as 'extra'").blankFirst = true;
//     q.Populate(asOf);   // inside the window's GetandPopulateLookupData, which catches
//
// A section may fill a check list instead of a combo: each row becomes an unchecked entry whose
// first column shows the row's text (built by the section's own expression, "Code || ' - ' ||
// \"Desc\"") and whose second holds the code; a row whose text is empty is left out, of the list
// and of the lookup list alike.
//
// A row is in force on day D when effective_date < D + 1 and (expire_date is null or > D).
// Table names, extra columns and conditions are program text: never put typed input in them.
//
// Combos are filled with signals blocked and left with no selection (a QComboBox would select
// its first item by itself, and signals on clear()); ShowCode then selects with signals on, so
// the window's change handlers run as they do for the user's choice.
#include <QString>
#include <deque>

class QComboBox;
class QDateTime;
class QTreeWidget;
class clsCodeArray;
namespace tw { class Value; }
namespace tw::db { class Recordset; }

class LookupQuery {
public:
    struct Section {
        int number = 0;
        QString table;
        QComboBox* combo = nullptr;      // may be null: the list alone is filled
        clsCodeArray* list = nullptr;
        QString extraColumn;             // "county_code as 'extra'"; "" gives "'' as 'extra'" where needed
        QString conditions;              // "and is_org_level = true"
        bool blankFirst = false;         // an empty entry first, so that no value can be chosen
        bool upperCase = false;          // item texts through ApplyCase
        QTreeWidget* checkList = nullptr;   // filled instead of a combo (columns: text, code)
        QString shownText;               // the expression of the shown text ("" for Desc)
    };

    Section& Add(int number, const QString& table, QComboBox* combo, clsCodeArray* list,
                 const QString& extraColumn = QString(), const QString& conditions = QString());

    // The query text for the as-of date ("mm/dd/yyyy"); "" when it is no date or nothing was added.
    QString Sql(const QString& asOf) const;
    // Runs the query and fills every section's combo and list. A failed query raises (its error
    // text as the description), and so does an as-of text that is no date: the window's
    // GetandPopulateLookupData catches and shows "Error retrieving lookup data.".
    void Populate(const QString& asOf);
    // The same for rows in force at a moment: effective before the moment plus one day and not
    // expired by the moment.
    QString Sql(const QDateTime& moment) const;
    void Populate(const QDateTime& moment);
    // Fills from rows already read (LoadSection, Code, Desc, extra).
    void Fill(tw::db::Recordset& rs);

    // What a combo shows for a row: its description, or a marker and its code when it has none.
    static QString ItemText(const tw::Value& desc, const QString& code);
    // Selects the item of `code` (signals on); a code not in the list leaves no selection.
    static void ShowCode(QComboBox* combo, const clsCodeArray& list, const QString& code);
    // The chosen item's code, extra value; "" with no selection.
    static QString ChosenCode(const QComboBox* combo, const clsCodeArray& list);
    static QString ChosenExtra(const QComboBox* combo, const clsCodeArray& list);

private:
    QString SqlBetween(const QString& nextDay, const QString& thisDay) const;

    std::deque<Section> sections_;   // a deque: the reference Add returns stays valid
};
