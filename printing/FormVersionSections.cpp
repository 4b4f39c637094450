// The pieces of a section's query and the sections the 2003 and the 2007 forms print alike: their
// column lists, joins, filters and orders are the same in both versions, so one text serves both.
#include "FormVersion.h"

#include "modErrorMgmt.h"

// Runs inside the catch block of Build, so the bare throw passes on the very exception being
// handled; called with none in flight, that throw would end the program through std::terminate.
void FormVersion::Reraise(const char* builder) const
{
    // The two names join with a dot, so class clsForm2007 and a builder X give "clsForm2007.X".
    modErrorMgmt::RaiseError(QLatin1String(className_) + u'.' + QLatin1String(builder));
    throw;
}

// Splits on a comma followed by exactly one blank. A name after a bare comma would stay glued to
// the one before it and get no alias, and an SQL expression containing ", " would be cut apart, so
// names must be plain columns. The result carries no comma or blank at its ends; the caller adds
// them.
QString FormVersion::List(const QString& alias, const QString& names)
{
    // Sections that read a single table pass {} as the alias and get their columns unqualified.
    if (alias.isEmpty())
        return names;
    QStringList out;
    for (const QString& n : names.split(QStringLiteral(", ")))
        out << alias + u'.' + n;
    return out.join(QStringLiteral(", "));
}

// The wording matters beyond this method: section 2510 of SharedSection finds "phone, phone_ext"
// in this text to insert two columns before it, and section 1410 passes the list through Renamed,
// which splits it at ", ". Renaming or reordering the phone columns would make that insertion
// silently do nothing.
QString FormVersion::Address(const QString& alias)
{
    return List(alias, QStringLiteral("name, is_us, street1, street2, country, postal, city, state, zip, phone, phone_ext"));
}

// For sections whose pages are printed as stored. Those that go through SequencedPages list the
// amendment code themselves, since their page columns are computed.
QString FormVersion::Lead(const QString& alias) { return List(alias, QStringLiteral("page_current, page_max, amendment_code")); }

// The stored total of the line's page and of its whole form number. A sequenced section takes only
// amount_page as stored and gets its total from SequencedPages.
QString FormVersion::PageAmounts(const QString& alias) { return List(alias, QStringLiteral("amount_page, amount_max")); }

// The columns come out slot by slot, not name by name: alias RR, names "a, b" and a count of 2
// give "RR.a, RR.b, RR.a2, RR.b2". The names must be separated as List needs them, and a count of
// 0 gives an empty text, which would leave a stray comma in the caller's column list.
QString FormVersion::Slots(const QString& alias, const QString& names, int count)
{
    QStringList out;
    // Counting starts at 1 because the number is the column's suffix; slot 1 is stored without
    // one.
    for (int i = 1; i <= count; ++i) {
        QStringList slot;
        for (const QString& n : names.split(QStringLiteral(", ")))
            slot << (alias.isEmpty() ? QString() : alias + u'.') + n + (i == 1 ? QString() : QString::number(i));
        out << slot.join(QStringLiteral(", "));
    }
    return out.join(QStringLiteral(", "));
}

QString FormVersion::DebtSlots(const QString& names, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        for (const QString& n : names.split(QStringLiteral(", "))) {
            QString c = QStringLiteral("I.") + n;
            // The street names already end in a digit, so the underscore keeps slot and street
            // apart: street1 in slot 2 is stored as street1_2, while trans_date in slot 2 is
            // trans_date2.
            if (i > 1)
                c += (n.startsWith(QLatin1String("street")) ? QStringLiteral("_") : QString()) + QString::number(i);
            // Only the name the form reads changes; the column selected is still trans_date. Slot
            // 1 therefore gives "I.trans_date AS item_date1", with a digit even though the stored
            // column has none.
            const QString read = n == u"trans_date" ? QStringLiteral("date") : n;
            out << c + QStringLiteral(" AS item_") + read + QString::number(i);
        }
    return out.join(QStringLiteral(", "));
}

QString FormVersion::DebtScheduleSQL(const QString& form, const QString& pagesOf, int perSheet,
                                     const QString& itemColumns) const
{
    // pagesOf is an alias inside the query, and unquoted SQL names ignore case, so "i" reaches the
    // table joined as I. The same page expression splits the lines into sheets and picks each
    // debt's last line.
    const QString page = pagesOf + QStringLiteral(".page_current");
    // One text serves both the numbering of lines within a page and the final order. If the two
    // differed, a line could print on another sheet than the one whose total includes its balance.
    const QString order = QStringLiteral("D.order_number, I.trans_date, I.unique_id");
    // Key ends in a blank, so the next condition follows directly. A blank form's key of 0 matches
    // no debt, which is why it needs none of the filters below.
    QString where = QStringLiteral("WHERE D.report_id = ") + Key(ReportID()) + QStringLiteral("AND D.form_number = '") + form
                    + QStringLiteral("' ");
    // The null test keeps a debt without item rows: the outer join gives it one line whose item
    // columns, the flag among them, are null, and a plain comparison with false would drop that
    // line.
    if (PopulateReportWithData())
        where += QStringLiteral("AND D.delete_flag = false AND (I.delete_flag is null or I.delete_flag = false) ");
    // Each line: its debt and item row, its page, its sheet of the page and the balance it prints;
    // then the same with its sheet's total.
    QString sql = QStringLiteral("WITH Lines AS (SELECT D.unique_id AS debt, I.unique_id AS line, %1 AS page, "
                                 "(row_number() OVER (PARTITION BY %1 ORDER BY %2) - 1) / %3 AS sheet, "
                                 "iif(row_number() OVER (PARTITION BY D.unique_id ORDER BY %1 DESC, I.trans_date DESC, "
                                 "I.unique_id DESC) = 1, D.end_balance, null) AS balance "
                                 "FROM \"2002_Report_Debt\" D left outer join \"2002_Report_Debt_Item\" I "
                                 "ON D.unique_id = I.report_debt_id %4), "
                                 "Sheets AS (SELECT debt, line, balance, sum(balance) OVER (PARTITION BY page, sheet) "
                                 "AS sheet_total FROM Lines) ")
                      .arg(page, order)
                      .arg(perSheet)
                      .arg(where)
                  + QStringLiteral("SELECT true AS flag, ") + List(pagesOf, QStringLiteral("page_current, page_max"))
                  + QStringLiteral(", D.amendment_code, ") + Address(QStringLiteral("D"))
                  + QStringLiteral(", D.description, D.begin_balance, D.amount_paid, D.amount_incurred, L.balance AS end_balance, ")
                  + itemColumns
                  + QStringLiteral(", ifnull(L.sheet_total, 0) AS amount_page, D.amount_max AS amount_max "
                                   "FROM Sheets L JOIN \"2002_Report_Debt\" D ON D.unique_id = L.debt "
                                   "LEFT JOIN \"2002_Report_Debt_Item\" I ON I.unique_id = L.line ");
    // Rows come back in no promised order without this; the window functions above number the
    // lines but do not sort the result.
    if (PopulateReportWithData())
        sql += QStringLiteral("ORDER BY ") + order + u' ';
    return sql;
}

// Lets two joined tables with the same column names sit in one row: alias E and prefix e_ turn
// "name, amount" into "E.name AS e_name, E.amount AS e_amount". The prefix must bring its own
// underscore.
QString FormVersion::Renamed(const QString& alias, const QString& columns, const QString& prefix)
{
    QStringList out;
    // The same exact separator as in List is needed here, or two names would share one alias and
    // one prefix.
    for (const QString& n : columns.split(QStringLiteral(", ")))
        out << alias + u'.' + n + QStringLiteral(" AS ") + prefix + n;
    return out.join(QStringLiteral(", "));
}

// Unlike List it splits at the comma alone, trims each name and skips empty parts, so uneven
// spacing or a trailing comma in the names does no harm. "a, b" gives "null AS a, null AS b " with
// a closing blank, ready for what follows.
QString FormVersion::NullsNamed(const QString& names)
{
    QStringList out;
    for (const QString& n : names.split(u',', Qt::SkipEmptyParts))
        out << QStringLiteral("null AS ") + n.trimmed();
    return out.join(QStringLiteral(", ")) + u' ';
}

// Starts with AND, so it can only follow an existing condition. A row whose flag is null is left
// out as well, because in SQL null = false is not true.
QString FormVersion::DeleteFilter(const QString& alias)
{
    return QStringLiteral("AND ") + (alias.isEmpty() ? QString() : alias + u'.') + QStringLiteral("delete_flag = false ");
}

// Ends a query, so it must come after the last filter; with alias RE it gives "ORDER BY
// RE.order_number ".
QString FormVersion::OrderByLine(const QString& alias)
{
    return QStringLiteral("ORDER BY ") + (alias.isEmpty() ? QString() : alias + u'.') + QStringLiteral("order_number ");
}

// Outer joins keep a line whose committee type or level is empty or unknown; its codes then come
// back null. Each code must stand once in its lookup table, since a second match would print the
// line twice. The single arg call fills both places of the alias.
QString FormVersion::CommitteeJoins(const QString& alias)
{
    return QStringLiteral("LEFT OUTER JOIN LK_Comm_Type LCT ON %1.comm_type_code = LCT.code "
                          "LEFT OUTER JOIN LK_Comm_Level LCL ON %1.comm_level_code = LCL.code ")
        .arg(alias);
}

// Reads the aliases LCT and LCL, so the query must also contain CommitteeJoins. Because of the
// commas at both ends, it goes directly after a column, and another column has to follow it.
QString FormVersion::CommitteeCodes()
{
    return QStringLiteral(", LCT.KD_code AS comm_type_kd, LCL.KD_code AS comm_level_kd, ");
}

// Puts the pieces together without checking them. from must end in a blank, as WHERE is added
// straight after it; filter must be empty or start with AND, as it follows the key. The guard
// against a missing key is not here but in the wrappers, such as BuildKeyed, that run the builder.
QString FormVersion::SectionQuery(const QString& columns, const QString& from, const QString& keyColumn,
                                  const QString& filter, const QString& filled, const QString& order) const
{
    QString sql = QStringLiteral("SELECT true AS flag, ") + columns + QStringLiteral(" FROM ") + from + QStringLiteral("WHERE ")
                  + keyColumn + QStringLiteral(" = ") + Key(ReportID()) + filter;
    // A blank form's key of 0 finds no row, so filters and order would change nothing there.
    // Conditions passed in `filled` rather than `filter` are absent from the blank form's query.
    if (PopulateReportWithData())
        sql += filled + order;
    return sql;
}

// The cover-only report gets the same columns under the same names as the full one; only the
// values of the counts differ, so one template can read either.
QString FormVersion::MainRow(const QString& first, const QStringList& kept, const QStringList& counts, bool coverOnly) const
{
    // The 1 is a constant under the name given in `first`, standing beside the counts as the first
    // form's own.
    QString columns = QStringLiteral("unique_id, 1 as ") + first;
    for (const QString& c : kept)
        columns += QStringLiteral(", ") + c;
    // For a count named n, the full report selects the stored "n" and the cover-only report "0 AS
    // n". The parentheses are needed because + binds tighter than the conditional operator.
    for (const QString& c : counts)
        columns += QStringLiteral(", ") + (coverOnly ? QStringLiteral("0 AS ") + c : c);
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"2002_Report_Cover\" WHERE report_id = ")
           + Key(ReportID());
}

// The pieces bring their own separators: AmendmentColumn and SignerColumn end in a comma, while
// CertDateColumn ends in a blank and so has to be the last column before FROM. Type and fund codes
// come from outer joins, so a cover with neither still gives its row.
QString FormVersion::StateCoverSQL(bool withFundraisers, bool withReportType) const
{
    QString sql = QStringLiteral("SELECT ") + AmendmentColumn(QStringLiteral("RC.is_amendment"), QStringLiteral("amendment"))
                  + QStringLiteral("RC.comm_name, RC.tav_id, RC.comm_is_us, RC.comm_street1, RC.comm_street2, "
                                   "RC.comm_country, RC.comm_postal, RC.comm_city, RC.comm_state, RC.comm_zip, RC.comm_phone, "
                                   "RC.comm_phone_ext, RC.filed_date, RC.report_year, RC.start_date, RC.end_date, "
                                   "RC.treasurer_name, LCT.KD_code AS comm_type_kd, LFT.KD_code AS fund_type_kd, "
                                   "RC.fund_type_desc, ");
    if (withFundraisers)
        sql += QStringLiteral("RC.fundraiser_count, ");
    // The description reads from CRN, so these columns and the CRN join further down must be
    // switched on together; either way the form finds the text as report_type_desc.
    if (withReportType)
        sql += QStringLiteral("RC.report_level_code, RC.report_type_code, ")
               // A special report (type code sc) prints the name kept on its report header.
               + QStringLiteral("iif(RC.report_type_code = 'sc', CRN.sub_type_extra_name, RC.report_type_desc) as "
                                "\"report_type_desc\", ");
    sql += QStringLiteral("RC.fin_name1, RC.purpose1, RC.account_code1, RC.begin_balance1, RC.fin_name2, "
                          "RC.purpose2, RC.account_code2, RC.begin_balance2, ")
           + SignerColumn() + CertDateColumn() + QStringLiteral("FROM \"2002_Report_Cover\" RC ")
           + QStringLiteral("LEFT OUTER JOIN LK_Comm_Type LCT ON RC.comm_type_code = LCT.code ")
           + QStringLiteral("LEFT OUTER JOIN LK_Fund_Type LFT ON RC.fund_type_code = LFT.code ");
    // Needed only for the special report's name. As an outer join it leaves the cover in place
    // when no header row matches.
    if (withReportType)
        sql += QStringLiteral("LEFT OUTER JOIN Comm_Report_New CRN ON RC.report_id = CRN.unique_id ");
    // The WHERE waits until here because the optional join above must still fall inside the FROM
    // clause.
    return sql + QStringLiteral("WHERE RC.report_id = ") + Key(ReportID());
}

// Suppose 1250-I has 2 pages totalling 300, 1250-C 1 page totalling 50 and 1250-O 3 pages
// totalling 100. The pages before them are 0, 2 and 3, so page 2 of 1250-O prints as page 5 of 6,
// and the total is 450. The counted lines must be the printed ones, so the caller's query has to
// apply the same filter and leave out deleted lines too. table must end in a blank, because the
// alias X is added straight after it.
FormVersion::PageSequence FormVersion::SequencedPages(const QString& table, const QString& alias, const QString& filter,
                                                      const QStringList& order) const
{
    // Without an alias the caller's columns stay unqualified. That works because the joined PS
    // uses names of its own, such as sequence_form instead of form_number, so no column becomes
    // ambiguous.
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    // No row is read for a blank form, so there is nothing to number; the empty join adds nothing
    // to the caller's FROM.
    if (!PopulateReportWithData())
        return {a + QStringLiteral("page_current"), a + QStringLiteral("page_max"), a + QStringLiteral("amount_max"), {}};
    // With no order given, the rank is the same for all and the form number alone decides, as
    // sequence_form is the second sort key.
    QString rank = QStringLiteral("0");
    if (!order.isEmpty()) {
        rank = QStringLiteral("CASE X.form_number");
        // Ranks count from 1: the order 1250-I, 1250-C, 1250-O gives WHEN '1250-I' THEN 1, WHEN
        // '1250-C' THEN 2 and WHEN '1250-O' THEN 3.
        for (int i = 0; i < order.size(); ++i)
            rank += QStringLiteral(" WHEN '%1' THEN %2").arg(order[i]).arg(i + 1);
        // Form numbers outside the list share the next rank, 4 after a list of three, and so sort
        // behind it by number.
        rank += QStringLiteral(" ELSE %1 END").arg(order.size() + 1);
    }
    // One row for each form number of the section's printed lines: its pages and total, and the
    // pages of the form numbers printed before it.
    const QString forms = QStringLiteral("SELECT X.form_number AS sequence_form, max(X.page_current) AS form_pages, "
                                         "max(X.amount_max) AS form_total, ")
                          + rank + QStringLiteral(" AS form_rank FROM ") + table + QStringLiteral("X WHERE X.report_id = ")
                          + Key(ReportID()) + filter.arg(QStringLiteral("X.")) + QStringLiteral("AND X.delete_flag = false ")
                          + QStringLiteral("GROUP BY X.form_number");
    // The frame ends one row before the current one, so a form number does not count its own
    // pages. For the first it is empty and its sum null, which ifnull turns into 0. The inner
    // query is grouped by form number, so each line meets at most one PS row and the join cannot
    // multiply lines.
    const QString sequence =
        QStringLiteral("LEFT OUTER JOIN (SELECT sequence_form, ifnull(sum(form_pages) OVER (ORDER BY form_rank, sequence_form "
                       "ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS pages_before, sum(form_pages) OVER () AS "
                       "section_pages, sum(form_total) OVER () AS section_total FROM (")
        + forms + QStringLiteral(")) PS ON ") + a + QStringLiteral("form_number = PS.sequence_form ");
    // These columns read from PS, so a query that uses them must also put `join` at the end of its
    // FROM. They keep the stored columns' names, and the form reads them as it would the stored
    // ones.
    return {a + QStringLiteral("page_current + PS.pages_before AS page_current"),
            QStringLiteral("PS.section_pages AS page_max"), QStringLiteral("PS.section_total AS amount_max"), sequence};
}

QString FormVersion::OperatingSQL(const QString& slot) const
{
    // Debt payments and independent expenditures are looked up as operating expenditures. The
    // operating, committee and party sub-schedules print as one sequence of pages, in the order of
    // the summary lines they feed.
    const QString a = QStringLiteral("RE");
    // Takes each form number that begins with 1310, whatever its suffix. The %1 is filled twice:
    // with X. inside SequencedPages and with RE. in the query below, which keeps the page count
    // and the printed lines on the same rows.
    const QString filter = QStringLiteral("AND substr(%1form_number, 1, 4) = '1310' ");
    // The list fixes the page order: the pages of 1310-O come first, then those of 1310-C, then
    // those of 1310-P.
    const PageSequence pages = SequencedPages(Expenditures(), a, filter, {"1310-O", "1310-C", "1310-P"});
    // A negative start makes substr count from the end, so '1310-C' gives type_code C. The sort
    // below uses RE.type_code, the stored column, and not this letter of the same name.
    return SectionQuery(pages.page + QStringLiteral(", ") + pages.pages
                            + QStringLiteral(", substr(RE.form_number, -1) AS type_code, RE.amendment_code, ") + Address(a)
                            + QStringLiteral(", RE.Coord_party_name, LCL.KD_code AS comm_level_kd, RE.comm_level_name_Desc, "
                                             "RE.comment, RE.sum_to_date, ")
                            + Slots(a, slot, 2) + QStringLiteral(", RE.amount_page, ") + pages.total,
                        Expenditures() + QStringLiteral("RE LEFT OUTER JOIN LK_Expenditure_Type LET ON "
                                                        "iif(RE.type_code='DEBT' or RE.type_code='IEXP', 'OPER', RE.type_code) = LET.code "
                                                        "LEFT OUTER JOIN LK_Comm_Level LCL ON RE.comm_level_code = LCL.code ")
                            + pages.join,
                        QStringLiteral("RE.report_id"), filter.arg(QStringLiteral("RE.")), DeleteFilter(a),
                        QStringLiteral("ORDER BY RE.type_code desc, RE.order_number "));
}

// `tail` is placed inside the list that gets the alias, so it must hold bare column names
// separated by ", ". An expression or a name already qualified would come out with a wrong RE. in
// front.
QString FormVersion::CommitteeExpendituresSQL(const QString& tail) const
{
    const QString a = QStringLiteral("RE");
    // CommitteeCodes supplies the commas on both sides, which is why none stands between the
    // address and the list after it.
    return SectionQuery(Lead(a) + QStringLiteral(", ") + Address(a) + CommitteeCodes()
                            + List(a, QStringLiteral("comm_level_name_Desc, comment, original_date, original_amount, "
                                                     "sum_to_date, profession, employers_name, ")
                                          + tail + QStringLiteral(", amount_page, amount_max")),
                        Expenditures() + QStringLiteral("RE ") + CommitteeJoins(a), QStringLiteral("RE.report_id"),
                        QStringLiteral("AND RE.form_number = '1320' "), DeleteFilter(a), OrderByLine(a));
}

// The amounts go unaltered between two columns, so the text must be non-empty and without a comma
// at either end. The blank form differs only in its key, which matches no row.
QString FormVersion::SupportSQL(const QString& amounts) const
{
    return QStringLiteral("SELECT true AS flag, is_amendment, committee_name, tav_id, parent_entity_name, ") + amounts
           + QStringLiteral(", amount, description, labor_amount, amount_max FROM \"2002_Report_Support\" WHERE report_id = ")
           + Key(ReportID()) + QStringLiteral("ORDER BY description ");
}

// Gives only the SELECT list and ends in a blank, so the caller adds a FROM that defines all four
// aliases. runningNumber is an SQL expression without a name, as line_number is attached here.
// Desc is quoted because DESC is a word of SQL itself.
QString FormVersion::IndependentExpenditureColumns(const QString& runningNumber) const
{
    return QStringLiteral("select true AS flag, ") + AmendmentColumn(QStringLiteral("c.is_amendment"), QStringLiteral("is_amendment"))
           + QStringLiteral("i.page_current, i.page_max, c.comm_name, ")
           // The committee's type letter: A for a political action committee, Y for a party, else
           // the type code's first letter.
           + QStringLiteral("iif(c.comm_type_code = 'PAC', 'A', iif(c.comm_type_code = 'PTY', 'Y', substr(c.comm_type_code, 1, 1))) "
                            "AS comm_type_letter, c.comm_is_us, c.comm_street1, c.comm_street2, c.comm_country, c.comm_postal, "
                            "c.comm_city, c.comm_state, c.comm_zip, c.tav_id, s.exp_total, ")
           + runningNumber + QStringLiteral(" AS line_number, i.amendment_code, ") + Address(QStringLiteral("i"))
           + QStringLiteral(", i.Purpose, i.candidate_full_name, i.office_sought, upper(d.\"Desc\") AS declaration, i.trans_date, "
                            "i.Amount, ")
           + CertDateColumn() + QStringLiteral(", i.amount_page ");
}

// All columns come from the cover row, counts and totals included, so nothing is added up here.
// CertDateColumn closes the list, as it brings no comma.
QString FormVersion::QualifyingCoverSQL() const
{
    return QStringLiteral("SELECT comm_name, tav_id, comm_is_us, comm_street1, comm_street2, comm_country, comm_postal, "
                          "comm_city, comm_state, comm_zip, comm_phone, comm_phone_ext, filed_date, candidate_name, "
                          "judicial_seat, treasurer_name, qualifying_count, qualifying_total, ")
           + SignerColumn() + CertDateColumn() + QStringLiteral("FROM \"2002_Report_Cover\" WHERE report_id = ")
           + Key(ReportID());
}

// Both rows come from the same table and are told apart by type_code, RP for the period and EC for
// the cycle. An amount a gives "S1.a AS rp_a" and, with the cycle, "S2.a AS ec_a". count must be
// the true length of `amounts`, since that many pointers are read. The head ends without a comma
// because each amount brings one in front of it.
QString FormVersion::SummarySQL(const char* const* amounts, int count, bool withCycle,
                                const std::vector<const char*>& extras) const
{
    QString sql = QStringLiteral("SELECT ") + AmendmentColumn(QStringLiteral("S1.is_amendment"), QStringLiteral("amendment"))
                  + QStringLiteral("S1.comm_name, S1.tav_id, S1.report_type_desc, S1.cycle_start_year");
    // Each amount named for its row: rp_ the report period's, ec_ the election cycle's.
    const std::vector<const char*> main(amounts, amounts + count);
    // The columns come out as main amounts for S1, then S2, then the extras for S1, then S2. Empty
    // extras add nothing.
    for (const std::vector<const char*>* columns : {&main, &extras})
        for (const char* row : {"S1", "S2"}) {
            // Leaves only the loop over the rows, so without the cycle the extras are still
            // written for S1. Without this check the query would name S2 although its FROM lacks
            // it.
            if (!withCycle && row[1] == '2')
                break;
            const QLatin1String name(row[1] == '1' ? "rp_" : "ec_");
            for (const char* column : *columns)
                sql += QStringLiteral(", ") + QLatin1String(row) + u'.' + QLatin1String(column) + QStringLiteral(" AS ") + name
                       + QLatin1String(column);
        }
    const QString key = Key(ReportID());
    // One row of one table is enough here, so a report that has no EC row still gets its page.
    if (!withCycle)
        return sql + QStringLiteral(" FROM \"2002_Report_Summary\" S1 ") + QStringLiteral("WHERE S1.report_id = ") + key
               + QStringLiteral("AND S1.type_code = 'RP' ");
    // Each alias is narrowed to the report and to one type, so the pairing yields a single row
    // when each type is stored once. If either the RP or the EC row is absent, nothing comes back.
    return sql + QStringLiteral(" FROM \"2002_Report_Summary\" S1, \"2002_Report_Summary\" S2 ")
           + QStringLiteral("WHERE S1.report_id = ") + key + QStringLiteral("AND S1.type_code = 'RP' ")
           + QStringLiteral("AND S2.report_id = ") + key + QStringLiteral("AND S2.type_code = 'EC' ");
}

// Holds no guard of its own: Shared runs it through BuildKeyed, which first turns away a filled
// form without a key. Most sections go through SectionQuery; the covers and account lists write
// their own text because they have no line filters or flag column.
QString FormVersion::SharedSection(int form) const
{
    switch (form) {
    // KDF-1010, the further accounts: two a row, in the order they were written.
    case 1010: {
        QString key = Key(ReportID());
        // Relies on Key ending in exactly one blank. If Key gave none, this would cut off a digit
        // and turn report 57 into report 5.
        key.chop(1);   // nothing follows the key
        return QStringLiteral("SELECT fin_name1, purpose1, account_code1, begin_balance1, ")
               + QStringLiteral("fin_name2, purpose2, account_code2, begin_balance2 ")
               + QStringLiteral("FROM \"2002_Report_Cover_Extra\" ") + QStringLiteral("WHERE report_id = ") + key;
    }
    // KDF-4100, the federal committee's cover.
    case 4100: {
        // The summary table can hold an RP and an EC row for one report, so the condition on
        // RS.type_code keeps the cover to one row. The state contributions are the sum of two
        // summary amounts, 200 and 50 giving 250, and are null if either is null.
        return QStringLiteral("SELECT ") + (PopulateReportWithData() ? QStringLiteral("RC.is_amendment") : QStringLiteral("null"))
               + QStringLiteral(" as is_amendment, RC.comm_name, RC.tav_id, RC.comm_is_us, RC.comm_street1, "
                                "RC.comm_street2, RC.comm_country, RC.comm_postal, RC.comm_city, RC.comm_state, "
                                "RC.comm_zip, RC.comm_phone, RC.comm_phone_ext, RC.filed_date, RC.report_year, "
                                "RC.start_date, RC.end_date, RS.Exp_committee_cont + RS.add_nonmonetary_gifts AS "
                                "state_contributions, RC.report_type_code, RC.report_type_desc, RC.treasurer_name, RC.assistant_name, "
                                "RC.fin_name1, RC.purpose1, RC.account_code1, RC.begin_balance1, RC.end_balance1, "
                                "RC.fin_name2, RC.purpose2, RC.account_code2, RC.begin_balance2, RC.end_balance2, ")
               + SignerColumn() + CertDateColumn() + QStringLiteral("FROM \"2002_Report_Cover\" RC ")
               + QStringLiteral("LEFT OUTER JOIN \"2002_Report_Summary\" RS ON RC.report_id = RS.report_id ")
               + QStringLiteral("WHERE RC.report_id = ") + Key(ReportID()) + QStringLiteral("AND RS.type_code = 'RP' ");
    }
    // KDF-4110, the federal committee's further accounts (the blank form three rows).
    case 4110: {
        // Besides the columns of 1010 it reads each account's end balance and the certification
        // date, which is the same on each row.
        return QStringLiteral("SELECT fin_name1, purpose1, account_code1, begin_balance1, end_balance1, fin_name2, "
                              "purpose2, account_code2, begin_balance2, end_balance2, order_number, ")
               + CertDateColumn() + QStringLiteral("FROM \"2002_Report_Cover_Extra\" WHERE report_id = ") + Key(ReportID())
               + (PopulateReportWithData() ? QString() : QStringLiteral("LIMIT 3 "));
    }
    case 1205: {
        // A line here holds one transaction, so its columns are listed directly and not through
        // Slots, and no address is read.
        return SectionQuery(Lead({}) + QStringLiteral(", account_code, payment_form_desc, description, trans_date, amount, ")
                                       + PageAmounts({}),
                            Receipts(), QStringLiteral("report_id"), QStringLiteral("AND form_number = '1205' "),
                            DeleteFilter({}), OrderByLine({}));
    }
    case 1210: {
        // Three transactions a line, six columns each. The is_prior column goes through Slots too,
        // giving is_prior, is_prior2 and is_prior3, the same three flags that section 2510 tests.
        return SectionQuery(Lead({}) + QStringLiteral(", ") + Address({})
                                       + QStringLiteral(", profession, employers_name, comment, sum_to_date, ")
                                       + Slots({}, QStringLiteral("is_prior, account_code, payment_form_desc, description, trans_date, amount"), 3)
                                       + QStringLiteral(", ") + PageAmounts({}),
                            Receipts(), QStringLiteral("report_id"), QStringLiteral("AND form_number = '1210' "),
                            DeleteFilter({}), OrderByLine({}));
    }
    case 1220: {
        // Laid out like 1210 but without profession, employer and the prior flags: five columns
        // for each of three transactions.
        return SectionQuery(Lead({}) + QStringLiteral(", ") + Address({}) + QStringLiteral(", comment, sum_to_date, ")
                                       + Slots({}, QStringLiteral("account_code, payment_form_desc, description, trans_date, amount"), 3)
                                       + QStringLiteral(", ") + PageAmounts({}),
                            Receipts(), QStringLiteral("report_id"), QStringLiteral("AND form_number = '1220' "),
                            DeleteFilter({}), OrderByLine({}));
    }
    case 1230: {
        const QString a = QStringLiteral("RR");
        // The lookup tables are joined here, so the line's own columns are qualified with RR to
        // stay distinct from theirs.
        return SectionQuery(Lead(a) + QStringLiteral(", ") + Address(a)
                                       + CommitteeCodes() + QStringLiteral("RR.comm_level_name_Desc, RR.comment, RR.sum_to_date, ")
                                       + Slots(a, QStringLiteral("account_code, payment_form_desc, description, trans_date, amount"), 3)
                                       + QStringLiteral(", ") + PageAmounts(a),
                            Receipts() + QStringLiteral("RR ") + CommitteeJoins(a), QStringLiteral("RR.report_id"),
                            QStringLiteral("AND RR.form_number = '1230' "), DeleteFilter(a), OrderByLine(a));
    }
    case 1240: {
        const QString a = QStringLiteral("RR");
        // One transaction a line, beside the original date and amount. The page amounts already
        // stand at the end of the list, so adding PageAmounts would select them twice.
        return SectionQuery(Lead(a) + QStringLiteral(", ") + Address(a) + CommitteeCodes()
                                       + List(a, QStringLiteral("comm_level_name_Desc, comment, original_date, original_amount, "
                                                                "sum_to_date, profession, employers_name, purpose, account_code, "
                                                                "payment_form_desc, description, trans_date, amount, amount_page, amount_max")),
                            Receipts() + QStringLiteral("RR ") + CommitteeJoins(a), QStringLiteral("RR.report_id"),
                            QStringLiteral("AND RR.form_number = '1240' "), DeleteFilter(a), OrderByLine(a));
    }
    // KDF-1250, receipts of other kinds: the sub-schedule's letter is the form number's last character.
    // The interest, non-profit and other sub-schedules print as one sequence of pages, in the
    // order of the summary lines they feed.
    case 1250: {
        const QString a = QStringLiteral("RR");
        // The same text narrows both the page count and the printed lines, so a change to it
        // reaches both.
        const QString filter = QStringLiteral("AND substr(%1form_number, 1, 4) = '1250' ");
        const PageSequence pages = SequencedPages(Receipts(), a, filter, {"1250-I", "1250-C", "1250-O"});
        // The letter is the last character of the form number, C for '1250-C'. The page total is
        // the sum over the sub-schedules, while amount_page stays the stored total of the single
        // page.
        return SectionQuery(pages.page + QStringLiteral(", ") + pages.pages
                                       + QStringLiteral(", substr(RR.form_number, -1) as type_code, RR.amendment_code, ")
                                       + Address(a) + QStringLiteral(", RR.federal_id, RR.purpose, RR.comment, RR.sum_to_date, ")
                                       + Slots(a, QStringLiteral("account_code, payment_form_desc, description, trans_date, amount"), 2)
                                       + QStringLiteral(", RR.amount_page, ") + pages.total,
                            Receipts() + QStringLiteral("RR LEFT OUTER JOIN LK_Receipt_Type LRT ON RR.type_Code = LRT.code ")
                                + pages.join,
                            QStringLiteral("RR.report_id"), filter.arg(QStringLiteral("RR.")), DeleteFilter(a),
                            QStringLiteral("ORDER BY RR.type_code, RR.order_number "));
    }
    // KDF-1410, loans received: one row for each endorser of a loan, one with empty endorser columns
    // for a loan without.
    case 1410: {
        const QString a = QStringLiteral("R");
        // A loan of 1000 with two endorsers comes back as two rows, each with the amount 1000, so
        // R.amount must not be added up over the rows. The endorser's columns get the e_ prefix
        // because both tables have a name, an address and an amount. The delete filter looks at
        // the loan only.
        return SectionQuery(Lead(a) + QStringLiteral(", ") + Address(a)
                                       + QStringLiteral(", ")
                                       + List(a, QStringLiteral("profession, employers_name, comment, trans_date, end_date, rate, "
                                                                "purpose, account_code, payment_form_desc, amount, lender_name, loan_number"))
                                       + QStringLiteral(", ")
                                       + Renamed(QStringLiteral("E"), Address({}) + QStringLiteral(", profession, employers_name, share, amount"),
                                                 QStringLiteral("e_"))
                                       + QStringLiteral(", ") + PageAmounts(a),
                            Receipts() + QStringLiteral("R left outer join \"2002_Report_Receipt_Individual\" E "
                                                       "ON R.unique_id = E.report_receipt_id "),
                            QStringLiteral("R.report_id"), QStringLiteral("AND R.form_number = '1410' "), DeleteFilter(a),
                            OrderByLine(a));
    }
    case 1430: {
        // Reads the loan's original amount and its balance, with no transaction slots, from the
        // one receipt table, so no alias is needed.
        return SectionQuery(Lead({}) + QStringLiteral(", ") + Address({})
                                       + QStringLiteral(", profession, employers_name, comment, trans_date, end_date, rate, "
                                                        "purpose, original_amount, balance, lender_name, loan_number, ")
                                       + PageAmounts({}),
                            Receipts(), QStringLiteral("report_id"), QStringLiteral("AND form_number = '1430' "),
                            DeleteFilter({}), OrderByLine({}));
    }
    // KDF-2510, the qualifying contributions: every receipt line of this period, of whatever form
    // (no slot of the line from an earlier period), as the cover counts and totals the period's
    // receipts of every type; so its contributors and its total are the cover's.
    // The forms it takes print as one sequence of pages, by their numbers.
    case 2510: {
        // A single arg call fills all three places. A line is dropped as soon as one of its flags
        // is true, or null, since null = false is not true.
        const QString filter = QStringLiteral("AND %1is_prior = false AND %1is_prior2 = false AND %1is_prior3 = false ");
        // With no alias and no order list, the form numbers follow one another by number alone:
        // the pages of 1205 come before those of 1210.
        const PageSequence pages = SequencedPages(Receipts(), {}, filter, {});
        // Puts voter_reg_number and dob before the phone columns by replacing text within the
        // address block, so the two names must stand there side by side exactly as searched for.
        return SectionQuery(pages.page + QStringLiteral(", ") + pages.pages + QStringLiteral(", ")
                                       + Address({}).replace(QStringLiteral("phone, phone_ext"), QStringLiteral("voter_reg_number, dob, phone, phone_ext"))
                                       + QStringLiteral(", county_desc, payment_form_desc, trans_date, amount, amount_page, ")
                                       + pages.total,
                            Receipts() + pages.join, QStringLiteral("report_id"), filter.arg(QString()),
                            DeleteFilter({}), OrderByLine({}));
    }
    // KDF-1330: a filled form prints only the lines whose gift type is one.
    case 1330: {
        const QString a = QStringLiteral("RE");
        // The gift test goes in with the filled form's filters. A line whose gift type is missing
        // from the lookup has a null is_gift_Type and is left out too, although the join itself
        // would keep it.
        return SectionQuery(Lead(a) + QStringLiteral(", ") + Address(a)
                                       + CommitteeCodes()
                                       + QStringLiteral("RE.comm_level_name_Desc, RE.comment, LET.KD_code AS gift_type_kd, ")
                                       + Slots(a, QStringLiteral("description, trans_date, amount"), 2) + QStringLiteral(", ")
                                       + PageAmounts(a),
                            Expenditures() + QStringLiteral("RE ") + CommitteeJoins(a)
                                + QStringLiteral("LEFT OUTER JOIN LK_Expenditure_Type LET ON RE.gift_type_code = LET.code "),
                            QStringLiteral("RE.report_id"), QStringLiteral("AND RE.form_number = '1330' "),
                            QStringLiteral("AND LET.is_gift_Type = true AND RE.delete_flag = false "), OrderByLine(a));
    }
    case 1420: {
        // Each of the two slots carries its own balance beside the payment, so the second is read
        // from balance2, account_code2 and so on.
        return SectionQuery(Lead({}) + QStringLiteral(", ") + Address({})
                                       + QStringLiteral(", comment, original_date, original_amount, ")
                                       + Slots({}, QStringLiteral("balance, account_code, payment_form_desc, trans_date, amount"), 2)
                                       + QStringLiteral(", ") + PageAmounts({}),
                            Expenditures(), QStringLiteral("report_id"), QStringLiteral("AND form_number = '1420' "),
                            DeleteFilter({}), OrderByLine({}));
    }
    case 1510: {
        const QString a = QStringLiteral("RE");
        // The name type's code comes through an outer join, so a line without a known name type
        // still prints, with name_type_kd null.
        return SectionQuery(Lead(a) + QStringLiteral(", ") + Address(a)
                                       + QStringLiteral(", LNT.KD_code AS name_type_kd, RE.comment, RE.sum_to_date, ")
                                       + Slots(a, QStringLiteral("description, trans_date, amount"), 3) + QStringLiteral(", ")
                                       + PageAmounts(a),
                            Expenditures() + QStringLiteral("RE LEFT OUTER JOIN LK_Name_Type LNT ON RE.name_type_Code = LNT.code "),
                            QStringLiteral("RE.report_id"), QStringLiteral("AND RE.form_number = '1510' "), DeleteFilter(a),
                            OrderByLine(a));
    }
    // Every form number beginning 4200 prints in one sequence of pages.
    case 4200: {
        const QString a = QStringLiteral("RE");
        const QString filter = QStringLiteral("AND substr(%1form_number, 1, 4) = '4200' ");
        // The empty order list leaves the sequence to the form numbers themselves, compared as
        // text.
        const PageSequence pages = SequencedPages(Expenditures(), a, filter, {});
        // Five transactions a line, four columns each. pages.join comes after the committee joins;
        // all of them link to RE and not to each other.
        return SectionQuery(pages.page + QStringLiteral(", ") + pages.pages + QStringLiteral(", RE.amendment_code, ") + Address(a)
                                       + CommitteeCodes()
                                       + QStringLiteral("RE.comm_level_name_Desc, RE.office_jurisdiction_desc, RE.comment, "
                                                        "RE.sum_to_date, ")
                                       + Slots(a, QStringLiteral("payment_form_desc, description, trans_date, amount"), 5)
                                       + QStringLiteral(", RE.amount_page, ") + pages.total,
                            Expenditures() + QStringLiteral("RE ") + CommitteeJoins(a) + pages.join,
                            QStringLiteral("RE.report_id"), filter.arg(QStringLiteral("RE.")), DeleteFilter(a),
                            QStringLiteral("ORDER BY RE.type_code desc, RE.order_number "));
    }
    // KDF-1260, goods-and-services events: one row for each item of each event.
    case 1260: {
        // An event with three items gives three rows that repeat the event's columns, and one
        // without items gives a single row with null item columns. The event's description is
        // renamed because the item has one too. Pages and totals are the event's. Both filters are
        // empty, so the report's key alone selects the rows.
        return SectionQuery(Lead(QStringLiteral("G")) + QStringLiteral(", ") + Address(QStringLiteral("G"))
                                       + QStringLiteral(", G.attendance, G.description AS event_description, G.start_Date, "
                                                        "G.end_date, G.amount AS event_amount, ")
                                       + List(QStringLiteral("I"), QStringLiteral("count_all, payment_check, payment_Cash, payment_other, "
                                                                                  "description, account_code, trans_date, amount_per, amount_total"))
                                       + QStringLiteral(", ") + PageAmounts(QStringLiteral("G")),
                            QStringLiteral("\"2002_Report_GnS\" G left outer join \"2002_Report_GnS_Item\" I "
                                           "ON G.unique_id = I.report_gns_id "),
                            QStringLiteral("G.report_id"), QString(), QString(),
                            QStringLiteral("ORDER BY G.order_number, I.trans_date, I.description "));
    }
    case 1720: {
        // Neither a form number nor a delete flag narrows the rows: each transfer stored for the
        // report is printed, in line order.
        return SectionQuery(Lead({}) + QStringLiteral(", account_from_code, account_to_code, trans_date, amount, ")
                                       + PageAmounts({}),
                            QStringLiteral("\"2002_Report_Transfer\" "), QStringLiteral("report_id"), QString(), QString(),
                            OrderByLine({}));
    }
    // An unknown number gives the same empty text as a declined builder, so a caller cannot tell
    // the two apart.
    default: return {};
    }
}
