#pragma once
// A report's snapshot written straight into the report_ tables, audited, and its stored findings
// read back as "section|code|message" in the order they were stored. On the service fixture for the
// engine's tests (AuditFixture), on the window fixture for the windows that show the findings.
#include "AppError.h"
#include "RefusingConnection.h"
#include "ServiceFixture.h"
#include "StoredHeader.h"
#include "clsAudit.h"
#include "modGlobal.h"

#include <QStringList>

namespace twtest {

template <class Base>
class AuditBooks : public Base {
protected:
    using Cols = typename Base::Cols;
    using Base::addCommittee;
    using Base::chooseCommittee;
    using Base::insert;
    using Base::merge;
    using Base::query;

    void SetUp() override
    {
        Base::SetUp();
        committee = addCommittee({{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", "CAN"}, {"comm_level_code", "S"},
                                  {"tav_id", "ABC-123456-C-001"}});
        chooseCommittee(committee);
        report = newReport(committee);
    }

    long newReport(long comm, int year = 2024)
    {
        return insert("comm_report_new", {{"Committee_id", comm}, {"report_year", year}, {"type_code", "DIS"},
                                           {"Sub_type_code", "QTR1"}, {"start_date", QString("%1-01-01").arg(year)},
                                           {"end_date", QString("%1-03-31").arg(year)}, {"form_version_Code", "2007"}});
    }

    // A name of the report's snapshot, by default a complete individual in the United States; its
    // book key (original_id) is returned.
    long name(Cols more = {}, long rep = 0)
    {
        Cols cols{{"original_id", ++lastNameKey}, {"Report_id", rep ? rep : report}, {"name_type_code", "IND"},
                  {"is_org", false}, {"First_name", "ANN"}, {"Last_name", "LEE"}, {"dob", "01/02/1970"},
                  {"voter_reg_number", "V123"}, {"occupation", "TEACHER"}, {"is_profession", true}, {"employer", "SCHOOL"},
                  {"m_is_us", true}, {"m_address1", "1 MAIN ST"}, {"m_city", "ALDER"}, {"m_state", "KS"},
                  {"m_zip", "66001"}, {"m_county_code", "ALD"}};
        merge(cols, std::move(more));
        insert("report_name", cols);
        return lastNameKey;
    }
    // A complete organisation of the given name type.
    long organisation(const QString& nameType, Cols more = {}, long rep = 0)
    {
        Cols cols{{"name_type_code", nameType}, {"is_org", true}, {"org_name", "ALDER PAC"}, {"First_name", Value()},
                  {"Last_name", Value()}, {"occupation", Value()}, {"employer", Value()}, {"Tav_ID", "PAC-000001-P-001"},
                  {"comm_level_code", "S"}, {"federal_id", "12-3456789"}};
        merge(cols, std::move(more));
        return name(cols, rep);
    }
    // The report's cover with its committee's name and its period's summary row.
    long cover(const QString& reportType, Cols more = {}, Cols nameCols = {}, Cols summary = {})
    {
        Cols n{{"name_type_code", "CAN"}, {"is_org", true}, {"org_name", "FRIENDS OF QUARVEL"}};
        merge(n, std::move(nameCols));
        const long who = name(n);
        Cols cols{{"original_id", committee}, {"Report_id", report}, {"Original_Name_id", who}, {"report_year", 2024},
                  {"report_type_code", reportType}, {"judicial_seat", "SEAT 1"}};
        merge(cols, std::move(more));
        Cols rs{{"original_id", 0}, {"Report_id", report}, {"type_code", "RP"}};
        merge(rs, std::move(summary));
        insert("report_summary", rs);
        return insert("report_cover", cols);
    }
    long receipt(long who, Cols more = {}, long rep = 0)
    {
        Cols cols{{"original_id", ++lastBookKey}, {"Report_id", rep ? rep : report}, {"Original_Name_id", who},
                  {"type_code", "GEN"}, {"payment_form_code", "CHK"}, {"Account_Code", "CHK1"},
                  {"trans_date", "2024-02-01"}, {"Amount", money("100")}, {"sum_to_date", money("100")}};
        merge(cols, std::move(more));
        return insert("report_receipt", cols);
    }
    long expenditure(long who, Cols more = {})
    {
        Cols cols{{"original_id", ++lastBookKey}, {"Report_id", report}, {"Original_Name_id", who}, {"type_code", "OPER"},
                  {"payment_form_code", "CHK"}, {"Account_Code", "CHK1"}, {"trans_date", "2024-02-01"},
                  {"Amount", money("100")}, {"purpose_type", "A"}, {"Purpose", " ADS"}};
        merge(cols, std::move(more));
        return insert("report_expenditure", cols);
    }
    long debt(long who, Cols more = {})
    {
        Cols cols{{"original_id", ++lastBookKey}, {"Report_id", report}, {"Original_Name_id", who}, {"type_code", "TO"},
                  {"Description", "PRINTING"}, {"begin_balance", money("0")}, {"End_balance", money("50")},
                  {"amount_incurred", money("50")}, {"amount_paid", money("0")}};
        merge(cols, std::move(more));
        return insert("report_debt", cols);
    }
    long transfer(Cols more = {})
    {
        Cols cols{{"original_id", ++lastBookKey}, {"Report_id", report}, {"Account_from_code", "CHK1"},
                  {"account_to_code", "SAV1"}, {"Amount", money("10")}, {"trans_date", "2024-02-01"}};
        merge(cols, std::move(more));
        return insert("report_transfer", cols);
    }

    static tw::Value money(const char* amount) { return *tw::Currency::parse(QString::fromLatin1(amount)); }

    bool audit(long rep = 0)
    {
        clsAudit a;
        return a.AuditReport(storedHeader(committee, rep ? rep : report));
    }
    // The report audited on a connection that refuses the statements `pick` chooses: the error that
    // ends the run, whose source ends with `sourceEnd` and whose description names the refusal.
    void expectAuditError(twtest::RefusingConnection::Pick pick, const QString& sourceEnd)
    {
        twtest::RefusingConnection::install(std::move(pick));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        try {
            audit();
            ADD_FAILURE() << "no error";
        } catch (const tw::AppError& e) {
            EXPECT_TRUE(e.info().source.endsWith(sourceEnd)) << e.info().source.toStdString();
            EXPECT_TRUE(e.info().description.contains("refused for the test")) << e.info().description.toStdString();
        }
        twtest::RefusingConnection::refuses() = {};
    }

    // The stored findings of the report's audit: "section|code|message", in storage order, of the
    // given section only when one is named.
    QStringList findings(const QString& section = {}, long rep = 0)
    {
        auto rs = query("SELECT i.section_name, i.error_code, i.error_description FROM audit_items i "
                        "JOIN audit_report h ON h.unique_id = i.audit_id WHERE h.Report_id = ? ORDER BY i.unique_id",
                        {rep ? rep : report});
        QStringList out;
        for (; !rs->eof(); rs->moveNext())
            if (section.isEmpty() || rs->field(0).text() == section)
                out << rs->field(0).text() + u'|' + rs->field(1).text() + u'|' + rs->field(2).text();
        return out;
    }
    // The messages alone.
    QStringList messages(const QString& section = {}, long rep = 0)
    {
        QStringList out;
        for (const QString& f : findings(section, rep))
            out << f.section(u'|', 2);
        return out;
    }

    using Value = tw::Value;
    long committee = 0;
    long report = 0;
    long lastNameKey = 5000;
    long lastBookKey = 9000;
};

using AuditFixture = AuditBooks<ServiceFixture>;

}
