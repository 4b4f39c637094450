// The cover page of a report: its row in 1998_Report_Cover (form version 2) or 2002_Report_Cover
// (versions 3 and 4) with the committee, the report and its period, then the people on it, the
// first two accounts with the report's balances, the public-finance facts, the three totals the
// summary page needs, the officers listed in 2002_Report_Name, and last the page of further
// accounts. Each step runs on the builder's connection and only when the ones before succeeded.
#include "PrintColumns.h"
#include "QualifyingContributions.h"
#include "ReportTablesCommon.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"
#include "modDBCalulate.h"

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;

namespace ReportTables {

namespace {

using Params = std::vector<Value>;

// The committee's accounts open at some time in the report's period, with the report's
// balances of each (null without a balance row): ?1 the committee, ?2 the report, ?3 the first
// day, ?4 the day after the last.
const char* const kOpenAccounts =
    "SELECT ca.unique_id, ca.name_id, ca.owner_name, ca.purpose, ca.account_code, "
    "(SELECT ra.begin_balance FROM comm_report_account ra WHERE ra.report_id = ?2 AND ra.account_id = ca.unique_id "
    " AND ra.committee_id = ca.committee_id) AS begin_balance, "
    "(SELECT ra.end_balance FROM comm_report_account ra WHERE ra.report_id = ?2 AND ra.account_id = ca.unique_id "
    " AND ra.committee_id = ca.committee_id) AS end_balance "
    "FROM comm_account ca "
    "WHERE ca.committee_id = ?1 AND (ca.open_date IS NULL OR ca.open_date < ?4) "
    "AND (ca.close_date IS NULL OR ca.close_date >= ?3)";

class Cover {
public:
    explicit Cover(ReportTablesState& s) : s_(s), c_(*s.mConnection), ni_(PrintColumns::ForName(QStringLiteral("ni"))) {}

    bool run()
    {
        if (!insertCoverRow())
            return false;
        if (s_.Is2002Layout() && !setReportTypeCode())
            return false;
        if (!treasurer() || !assistant())
            return false;
        if ((IsEntityCommittee() || s_.Is1998Layout()) && !custodian())
            return false;
        long account1 = 0, account2 = 0;
        if (s_.Is2002Layout() && !coverAccounts(account1, account2))
            return false;
        if (!candidate() || !judicialSeat() || !qualifying() || !periodTotals())
            return false;
        if (IsEntityCommittee() && !officerNames())
            return false;
        return Run(s_, QStringLiteral("CRT_Cover_Extra"), [&] { return CRT_Cover_Extra(s_, account1, account2); });
    }

private:
    QString coverTable() const
    {
        return s_.Is1998Layout() ? QStringLiteral("\"1998_Report_Cover\"") : QStringLiteral("\"2002_Report_Cover\"");
    }
    bool exec(const QString& sql, const Params& params) { return Execute(c_, sql, params).isEmpty(); }
    bool read(const QString& sql, const Params& params, RecordsetPtr& rs) { return Execute(c_, sql, params, rs).isEmpty() && rs; }

    // ---- the cover row ----
    bool insertCoverRow()
    {
        // The report's own columns as its header holds them: ?4 start, ?5 end, ?6 year, ?7 sub-type
        // (1998) or type (2002), ?8 description, ?9 entered, ?10 fund-raisers, ?11 schedule (the
        // 1998 cover takes neither), ?12 amendment.
        const QString reportName = QStringLiteral("CAST(?6 AS TEXT) || ' ' || ?8");
        const QString amendment = QStringLiteral("CASE WHEN ?12 > 0 THEN 1 ELSE 0 END");
        QString sql;
        if (s_.Is1998Layout()) {
            sql = QStringLiteral(
                      "INSERT INTO \"1998_Report_Cover\" (Original_id, report_id, original_name_id, report_name, tav_id, "
                      "comm_type_code, comm_type_desc, comm_level_code, comm_level_desc, comm_level_name_code, "
                      "comm_level_name_desc, comm_name, comm_street1, comm_street2, comm_city, comm_state, comm_zip, "
                      "comm_phone, comm_phone_ext, name_id, start_date, end_date, filed_date, report_year, "
                      "report_type_code, report_type_desc, is_amendment, date_entered, date_logged) "
                      "SELECT ?1, ?2, ci.name_id, %1, ci.tav_id, ci.comm_type_code, ci.comm_type_desc, ci.comm_level_code, "
                      "ci.comm_level_desc, ci.comm_level_name_code, ci.comm_level_name_desc, ci.comm_name, ni.m_address1, "
                      "ni.m_address2, ni.m_city, ni.m_state, %2, %3, ni.w_extension, ni.unique_id, ?4, "
                      "?5, ?3, ?6, ?7, %1, %4, ci.date_entered, ?9 "
                      "FROM comm_info ci LEFT JOIN name_info ni ON ci.name_id = ni.unique_id "
                      "WHERE ci.unique_id = ?1 AND ?2 > 0")
                      .arg(reportName, ni_.fullZip, ni_.workPhone, amendment);
        } else {
            sql = QStringLiteral(
                      "INSERT INTO \"2002_Report_Cover\" (Original_id, report_id, original_name_id, report_name, tav_id, "
                      "comm_type_code, comm_type_desc, comm_level_code, comm_level_desc, comm_level_name_code, "
                      "comm_level_name_desc, comm_name, comm_is_us, comm_street1, comm_street2, comm_city, comm_state, "
                      "comm_zip, comm_country, comm_postal, comm_phone, comm_phone_ext, name_id, start_date, end_date, "
                      "filed_date, report_year, report_type_code, report_type_desc, is_amendment, page_current, page_max, "
                      "date_entered, date_logged, fundraiser_count, report_level_code, comm_profession, "
                      "comm_employers_name, comm_entity_type, comm_federal_id) "
                      "SELECT ?1, ?2, ci.name_id, %1, ci.tav_id, ci.comm_type_code, ci.comm_type_desc, ci.comm_level_code, "
                      "ci.comm_level_desc, ci.comm_level_name_code, ci.comm_level_name_desc, ci.comm_name, "
                      "ifnull(ni.m_is_us, 0), ni.m_address1, ni.m_address2, ni.m_city, ni.m_state, %2, ni.m_country, "
                      "ni.m_address3, %3, %4, ni.unique_id, ?4, ?5, ?3, ?6, ?7, "
                      "%1, %5, 0, 0, ci.date_entered, ?9, ?10, ?11, "
                      "ni.occupation, %6, ni.name_type_code, ni.federal_id "
                      "FROM comm_info ci LEFT JOIN name_info ni ON ci.name_id = ni.unique_id "
                      "LEFT JOIN lk_specific_field sf ON ni.specific_field_code = sf.code "
                      "WHERE ci.unique_id = ?1 AND ?2 > 0")
                      .arg(reportName, ni_.fullZip, ni_.reportedPhone, ni_.reportedExtension, amendment, ni_.employer);
        }
        const ReportHeader& h = s_.h;
        return exec(sql, {Value(h.committeeID), Value(h.reportID), Day(h.reportDate), h.stored(QStringLiteral("start_date")),
                          h.stored(QStringLiteral("end_date")), h.stored(QStringLiteral("report_year")),
                          h.stored(s_.Is1998Layout() ? QStringLiteral("sub_type_code") : QStringLiteral("type_code")),
                          h.stored(QStringLiteral("sub_type_desc")), h.stored(QStringLiteral("enter_date")),
                          h.stored(QStringLiteral("fundraiser_count")), h.stored(QStringLiteral("schedule_code")),
                          h.stored(QStringLiteral("amendment_sequence"))});
    }

    // The agency's code of the report's type, by the report's schedule level; the report's own
    // type code stays when there is none (or the level has no lookup).
    bool setReportTypeCode()
    {
        const ReportHeader& h = s_.h;
        const QString level = h.stored(QStringLiteral("schedule_code")).text();
        QString filter;
        // ?1 the report's sub-type, ?2 its municipality.
        Params params{h.stored(QStringLiteral("sub_type_code")), h.stored(QStringLiteral("municipality_code"))};
        QString join;
        if (level == u"M") {
            join = QStringLiteral(" LEFT JOIN lk_municipality mun ON rt.schedule_type_code = mun.schedule_type_code");
            filter = QStringLiteral(" AND ?2 = mun.code");
        } else if (level == u"S" || level == u"C" || level == u"F" || level == u"R" || level == u"E") {
            filter = QStringLiteral(" AND rt.schedule_type_code = ?3");
            params.emplace_back(level == u"F"   ? QStringLiteral("FED")
                                : level == u"R" ? QStringLiteral("REF")
                                : level == u"E" ? QStringLiteral("ENT")
                                                : QStringLiteral("STA"));
        } else {
            return true;
        }
        RecordsetPtr code;
        if (!read(QStringLiteral("SELECT rt.KD_code FROM (SELECT ?1 AS sub_type_code, ?2 AS municipality_code) rc "
                                 "LEFT JOIN lk_report_type rt ON rc.sub_type_code = rt.code%1 WHERE 1%2")
                      .arg(join, filter),
                  params, code))
            return false;
        if (code->eof())
            return true;
        return exec(QStringLiteral("UPDATE \"2002_Report_Cover\" SET report_type_code = ? WHERE report_id = ?"),
                    {Value(code->text(QStringLiteral("KD_code")).trimmed()), Value(s_.h.reportID)});
    }

    // ---- the people ----
    // The officers of `nameCode` current in the period, over the report's cover row: begun by its
    // last day, not ended before `boundDay`, not deleted by the last day. ?1 the report, ?2 the
    // committee.
    QString officers(const QString& select, const QString& cover, const char* nameCode, const QString& more,
                     const QString& order) const
    {
        return QStringLiteral("SELECT %1 FROM %2 rc LEFT JOIN comm_officer co ON rc.original_id = co.committee_id "
                              "LEFT JOIN name_info ni ON co.name_id = ni.unique_id "
                              "LEFT JOIN lk_specific_field sf ON ni.specific_field_code = sf.code "
                              "WHERE rc.report_id = ?1 AND co.committee_id = ?2 AND co.name_code = '%3' "
                              "AND (co.begin_date IS NULL OR co.begin_date < ?3) "
                              "AND (co.end_date IS NULL OR co.end_date >= ?4) "
                              "AND (co.date_deleted IS NULL OR co.date_deleted >= ?3)%5 %6")
            .arg(select, cover, QLatin1String(nameCode), more, order);
    }
    // The parameters of an officer query whose end date is bounded by `bound` (the period's last
    // day: in office at the end; its first: in office at some time in it).
    Params officerParams(const QString& bound) const
    {
        return {Value(s_.h.reportID), Value(s_.h.committeeID), DayAfter(s_.h.endDate), Day(bound)};
    }
    // Two queries that leave the choice open take the latest beginner, then the first entered, so
    // two builds print the same person.
    static QString latestFirst() { return QStringLiteral("ORDER BY co.begin_date DESC, co.unique_id"); }

    QString addressColumns(const QString& phone, const QString& extension) const
    {
        return QStringLiteral("%1 AS name, ni.m_address1 AS street1, ni.m_address2 AS street2, ni.m_city AS city, "
                              "ni.m_state AS state, %2 AS zip, %3 AS phone, %4 AS phone_ext")
            .arg(ni_.fullName, ni_.fullZip, phone, extension);
    }

    // The name and address of the row (addressColumns) into `prefix`_name ... `prefix`_phone_ext of
    // the 1998 cover.
    bool set1998Person(const QString& prefix, RecordsetPtr& rs)
    {
        static const char* const kSuffixes[] = {"name", "street1", "street2", "city", "state", "zip", "phone", "phone_ext"};
        QStringList sets;
        Params params;
        for (int i = 0; i < 8; ++i) {
            sets << QStringLiteral("%1_%2 = ?").arg(prefix, QLatin1String(kSuffixes[i]));
            params.emplace_back(rs->field(kSuffixes[i]).text());
        }
        params.emplace_back(s_.h.reportID);
        return exec(QStringLiteral("UPDATE \"1998_Report_Cover\" SET %1 WHERE report_id = ?").arg(sets.join(u", ")), params);
    }
    // The row's name (its column "name") into `column` of the 2002 cover.
    bool set2002Name(const char* column, RecordsetPtr& rs)
    {
        return exec(QStringLiteral("UPDATE \"2002_Report_Cover\" SET %1 = ? WHERE report_id = ?").arg(QLatin1String(column)),
                    {Value(rs->field("name").text()), Value(s_.h.reportID)});
    }

    // In office on the period's last day, the latest beginner first; a candidate committee without
    // one shows its candidate on the 2003 and 2007 covers.
    bool treasurer()
    {
        RecordsetPtr rs;
        if (!read(officers(addressColumns(ni_.workPhone, QStringLiteral("ni.w_extension")), coverTable(), "TRS", QString(),
                           latestFirst()),
                  officerParams(s_.h.endDate), rs))
            return false;
        if (!rs->eof())
            return s_.Is1998Layout() ? set1998Person(QStringLiteral("treasurer"), rs)
                                     : set2002Name("treasurer_name", rs);
        if (CommitteeType() != u"CNC")
            return true;
        RecordsetPtr standBy;
        if (!read(officers(ni_.fullName + QStringLiteral(" AS name"), QStringLiteral("\"2002_Report_Cover\""), "CND", QString(),
                           latestFirst()),
                  officerParams(s_.h.startDate), standBy))
            return false;
        return standBy->eof() || set2002Name("treasurer_name", standBy);
    }

    // Only an assistant whose mailing address is in the state prints.
    bool assistant()
    {
        RecordsetPtr rs;
        if (!read(officers(addressColumns(ni_.workPhone, QStringLiteral("ni.w_extension")), coverTable(), "AST",
                           QStringLiteral(" AND ni.m_state = 'QV'"), latestFirst() + QStringLiteral(" LIMIT 1")),
                  officerParams(s_.h.startDate), rs))
            return false;
        if (rs->eof())
            return true;
        return s_.Is1998Layout() ? set1998Person(QStringLiteral("assistant"), rs) : set2002Name("assistant_name", rs);
    }

    // Every 1998 cover; of the later layouts only the 2007 one, for committees of type 527 and IXE.
    bool custodian()
    {
        RecordsetPtr rs;
        const QString select = addressColumns(ni_.reportedPhone, ni_.reportedExtension)
                               + QStringLiteral(", ni.m_is_us AS is_us, ni.m_country AS country, ni.m_address3 AS postal, "
                                                "ni.occupation AS profession, %1 AS employer")
                                     .arg(ni_.employer);
        if (!read(officers(select, coverTable(), "CST", QString(), latestFirst()), officerParams(s_.h.startDate), rs))
            return false;
        if (rs->eof())
            return true;
        if (s_.Is1998Layout())
            return set1998Person(QStringLiteral("custodian"), rs);
        if (s_.h.formVersion != FormVersionCode::Forms2007)
            return true;
        Params params;
        for (const char* column : {"name", "street1", "street2", "city", "state", "zip", "phone", "phone_ext"})
            params.emplace_back(rs->field(column).text());
        params.emplace_back(rs->field("is_us").toBool());
        for (const char* column : {"country", "postal", "employer", "profession"})
            params.emplace_back(rs->field(column).text());
        params.emplace_back(s_.h.reportID);
        return exec(QStringLiteral("UPDATE \"2002_Report_Cover\" SET cust_name = ?, cust_street1 = ?, cust_street2 = ?, "
                                   "cust_city = ?, cust_state = ?, cust_zip = ?, cust_phone = ?, cust_phone_ext = ?, "
                                   "cust_is_us = ?, cust_country = ?, cust_postal = ?, cust_employers_name = ?, "
                                   "cust_profession = ? WHERE report_id = ?"),
                    params);
    }

    bool candidate()
    {
        RecordsetPtr rs;
        if (!read(officers(ni_.fullName + QStringLiteral(" AS name"), QStringLiteral("\"2002_Report_Cover\""), "CND", QString(),
                           latestFirst()),
                  officerParams(s_.h.startDate), rs))
            return false;
        if (rs->eof() || s_.Is1998Layout())
            return true;
        return set2002Name("candidate_name", rs);
    }

    // The officers named CEN of an entity's report, each a row of 2002_Report_Name with the
    // reported phone's parts as they are stored.
    bool officerNames()
    {
        const auto reported = [](const char* part) {
            return QStringLiteral("CASE ni.phone_reported WHEN 'W' THEN ni.w_%1 WHEN 'H' THEN ni.h_%1 WHEN 'C' THEN ni.c_%1 "
                                  "WHEN 'N' THEN '' END")
                .arg(QLatin1String(part));
        };
        const QString select =
            QStringLiteral("ni.unique_id, ?1, ifnull(ni.is_org, 0), ni.org_name, ni.title, ni.first_name, ni.middle_name, "
                           "ni.last_name, ni.suffix_code, ni.name_type_code, ifnull(ni.is_specific_field, 0), ni.occupation, "
                           "ni.employer, ni.specific_field_code, ni.date_entered, ni.date_last_modified, "
                           "ifnull(ni.m_is_us, 0), ni.m_address1, ni.m_address2, ni.m_address3, ni.m_city, ni.m_state, "
                           "ni.m_zip, ni.m_zip_plus_4, ni.m_country, %1, %2, %3")
                .arg(reported("area_code"), reported("phone_number"), reported("extension"));
        return exec(QStringLiteral("INSERT INTO \"2002_Report_Name\" (original_id, report_id, is_org, org_name, title, "
                                   "first_name, middle_name, last_name, suffix_code, name_type_code, is_specific_field, "
                                   "occupation, employer, specific_field_code, date_entered, date_logged, m_is_us, "
                                   "m_address1, m_address2, m_address3, m_city, m_state, m_zip, m_zip_plus_4, m_country, "
                                   "h_area_code, h_phone_number, h_extension) ")
                        + officers(select, QStringLiteral("\"2002_Report_Cover\""), "CEN", QString(),
                                   QStringLiteral("ORDER BY co.unique_id")),
                    officerParams(s_.h.startDate));
    }

    // ---- money facts ----
    // The first two open accounts by code go on the 2003 and 2007 covers; their IDs are kept for
    // the page of further accounts.
    bool coverAccounts(long& account1, long& account2)
    {
        RecordsetPtr rs;
        if (!read(QString::fromLatin1(kOpenAccounts) + QStringLiteral(" ORDER BY ca.account_code, ca.unique_id"),
                  {Value(s_.h.committeeID), Value(s_.h.reportID), Day(s_.h.startDate), DayAfter(s_.h.endDate)}, rs))
            return false;
        for (int slot = 1; slot <= 2 && !rs->eof(); ++slot, rs->moveNext()) {
            (slot == 1 ? account1 : account2) = long(rs->value(QStringLiteral("unique_id")).toLong());
            if (!exec(QStringLiteral("UPDATE \"2002_Report_Cover\" SET fin_name%1 = ?, purpose%1 = ?, account_code%1 = ?, "
                                     "begin_balance%1 = ?, end_balance%1 = ? WHERE original_id = ? AND report_id = ?")
                          .arg(slot),
                      {Value(rs->text(QStringLiteral("owner_name"))), Value(rs->text(QStringLiteral("purpose"))),
                       Value(rs->text(QStringLiteral("account_code"))), rs->value(QStringLiteral("begin_balance")),
                       rs->value(QStringLiteral("end_balance")), Value(s_.h.committeeID), Value(s_.h.reportID)}))
                return false;
        }
        return true;
    }

    // The seat or office of a qualifying report, from the committee's public-finance declaration
    // for the report's year that is still in force at the period's end.
    bool judicialSeat()
    {
        QString value;
        QString join;
        if (s_.h.reportCode == u"JQY") {
            value = QStringLiteral("cpf.seat_name");
        } else if (s_.h.reportCode == u"VEQ" || s_.h.reportCode == u"MVEQ") {
            value = QStringLiteral("lo.\"desc\"");
            join = QStringLiteral(" LEFT JOIN lk_office lo ON cpf.office_code = lo.code");
        } else {
            return true;
        }
        RecordsetPtr rs;
        if (!read(QStringLiteral("SELECT %1 AS seat FROM %2 rc LEFT JOIN comm_public_finance cpf ON rc.original_id = cpf.committee_id"
                                 "%3 WHERE rc.report_id = ? AND cpf.committee_id = ? "
                                 "AND (cpf.date_expire IS NULL OR cpf.date_expire >= ?) AND cpf.election_year = ? "
                                 "ORDER BY cpf.unique_id")
                      .arg(value, coverTable(), join),
                  {Value(s_.h.reportID), Value(s_.h.committeeID), DayAfter(s_.h.endDate), Value(s_.h.year)}, rs))
            return false;
        if (rs->eof() || !s_.Is2002Layout())
            return true;
        return exec(QStringLiteral("UPDATE \"2002_Report_Cover\" SET judicial_seat = ? WHERE report_id = ?"),
                    {Value(rs->field("seat").text()), Value(s_.h.reportID)});
    }

    // The distinct contributors with a receipt whose net amount lies in the report kind's bounds,
    // and the total of the period's net receipts, as the summary files them.
    bool qualifying()
    {
        RecordsetPtr receipts;
        if (!read(QualifyingContributions::ReceiptsSql(),
                  {Value(s_.h.committeeID), Day(s_.h.startDate), DayAfter(s_.h.endDate)}, receipts))
            return false;
        const QualifyingContributions::Figures figures = QualifyingContributions::Count(*receipts, s_.h.reportCode);
        const bool anyReceipt = figures.anyReceipt;
        const Currency total = figures.netReceipts;
        const long count = figures.contributors;
        if (count > 0) {
            if (s_.Is2002Layout()
                && !exec(QStringLiteral("UPDATE \"2002_Report_Cover\" SET qualifying_count = ? WHERE report_id = ?"),
                         {Value(QString::number(count)), Value(s_.h.reportID)}))
                return false;
            s_.mQualifyingCount = count;
        }
        if (!anyReceipt || !s_.Is2002Layout())
            return true;
        return exec(QStringLiteral("UPDATE \"2002_Report_Cover\" SET qualifying_total = ? WHERE report_id = ?"),
                    {Value(total.toString()), Value(s_.h.reportID)});
    }

    // The period's donations (kept for committees filing on their own forms) and independent
    // expenditures (kept for the 2003 and 2007 layouts), for the summary page.
    bool periodTotals()
    {
        const Params period{Value(s_.h.committeeID), Day(s_.h.startDate), DayAfter(s_.h.endDate)};
        RecordsetPtr donations;
        if (!read(QStringLiteral("SELECT sum(r.amount) AS donations FROM receipts r WHERE r.committee_id = ? AND r.type_code = 'DON' "
                                 "AND r.trans_date >= ? AND r.trans_date < ?"),
                  period, donations))
            return false;
        if (IsEntityCommittee())
            s_.mDonationTotal = donations->eof() ? Currency() : modDBCalulate::MoneyOf(donations->field("donations").value());
        RecordsetPtr spent;
        if (!read(QStringLiteral("SELECT sum(e.amount) AS spent FROM expenditures e WHERE e.committee_id = ? AND e.type_code = 'IEXP' "
                                 "AND e.trans_date >= ? AND e.trans_date < ?"),
                  period, spent))
            return false;
        if (s_.Is2002Layout())
            s_.mIndExpTotal = spent->eof() ? Currency() : modDBCalulate::MoneyOf(spent->field("spent").value());
        return true;
    }

    ReportTablesState& s_;
    tw::db::DbConnection& c_;
    const PrintColumns::NameExpressions ni_;
};

}

bool CRT_Cover(ReportTablesState& s) { return Cover(s).run(); }

bool CRT_Cover_Extra(ReportTablesState& s, long coverAccount1, long coverAccount2)
{
    if (IsSpecialReport(s))
        return true;
    tw::db::DbConnection& c = *s.mConnection;
    const Params period{Value(s.h.committeeID), Value(s.h.reportID), Day(s.h.startDate), DayAfter(s.h.endDate)};

    // The 1998 account page lists every open account, in the bank's name order.
    if (!s.Is2002Layout()) {
        const PrintColumns::NameExpressions ni = PrintColumns::ForName(QStringLiteral("ni"));
        return Execute(c,
                       QStringLiteral("INSERT INTO \"1998_Report_Account\" (Original_id, report_id, original_name_id, name, "
                                      "street1, street2, city, state, zip, phone, phone_ext, account_code, account_number, "
                                      "account_type, account_type_code) "
                                      "SELECT ca.unique_id, ?2, ca.name_id, %1, ni.m_address1, ni.m_address2, ni.m_city, "
                                      "ni.m_state, %2, %3, ni.w_extension, ca.account_code, ca.account_number, "
                                      "ca.account_type, ca.account_type_code "
                                      "FROM comm_account ca LEFT JOIN name_info ni ON ca.name_id = ni.unique_id "
                                      "WHERE ca.committee_id = ?1 AND (ca.open_date IS NULL OR ca.open_date < ?4) "
                                      "AND (ca.close_date IS NULL OR ca.close_date >= ?3) ORDER BY %4, ca.unique_id")
                           .arg(ni.fullName, ni.fullZipNullTest, ni.workPhoneNullTest, ni.nameSort),
                       period)
            .isEmpty();
    }

    // The 2002 cover-extra page: the accounts beyond the cover's two, two to a row.
    RecordsetPtr rs;
    Params params = period;
    params.emplace_back(coverAccount1);
    params.emplace_back(coverAccount2);
    if (!Read(c, QString::fromLatin1(kOpenAccounts)
                     + QStringLiteral(" AND ca.unique_id <> ?5 AND ca.unique_id <> ?6 ORDER BY ca.account_code, ca.unique_id"),
              params, rs))
        return false;
    auto account = [&](Params& p) {
        p.emplace_back(rs->text(QStringLiteral("owner_name")));
        p.emplace_back(rs->text(QStringLiteral("purpose")));
        p.emplace_back(rs->text(QStringLiteral("account_code")));
        p.emplace_back(rs->value(QStringLiteral("begin_balance")));
        p.emplace_back(rs->value(QStringLiteral("end_balance")));
    };
    // The rows are numbered in print order: the page of further accounts prints them so.
    for (long order = 1; !rs->eof(); ++order) {
        const Value first = rs->value(QStringLiteral("unique_id"));
        Params row{first, Value(s.h.reportID), rs->value(QStringLiteral("name_id"))};
        account(row);
        row.emplace_back(order);
        if (!Execute(c, QStringLiteral("INSERT INTO \"2002_Report_Cover_Extra\" (Original_id, report_id, original_name_id, "
                                           "fin_name1, purpose1, account_code1, begin_balance1, end_balance1, order_number) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     row)
                 .isEmpty())
            return false;
        rs->moveNext();
        if (rs->eof())
            break;
        Params second;
        account(second);
        second.push_back(first);
        second.emplace_back(s.h.reportID);
        if (!Execute(c, QStringLiteral("UPDATE \"2002_Report_Cover_Extra\" SET fin_name2 = ?, purpose2 = ?, "
                                           "account_code2 = ?, begin_balance2 = ?, end_balance2 = ? "
                                           "WHERE original_id = ? AND report_id = ?"),
                     second)
                 .isEmpty())
            return false;
        rs->moveNext();
    }
    return true;
}

}
