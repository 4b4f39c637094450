#pragma once
// Books for the expenditure schedules: the print-table books with payees, expenditures, in-kind
// receipts, candidate items, primaries and reports of any period, and the expenditure rows a
// build leaves.
#include "PrintTableBooks.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"

namespace twtest {

class ExpenditureBooks : public PrintTableBooks {
protected:
    // Receipts are numbered apart from expenditures, so a print row's Original_id tells which
    // book row it copies (an in-kind row holds a receipt's).
    long nextReceipt_ = 9001;

    // An organisation in "QV" unless `more` says otherwise.
    long vendor(const char* name, Cols more = {})
    {
        Cols cols{{"name_type_code", "ORG"}, {"m_is_us", true}, {"m_address1", "9 MARKET ST"}, {"m_city", "QUARVEL"},
                  {"m_state", "QV"}, {"m_zip", "12345"}, {"w_area_code", "555"}, {"w_phone_number", "5559999"},
                  {"phone_reported", "W"}};
        merge(cols, std::move(more));
        return addName(QString::fromLatin1(name), true, cols);
    }
    long expenditure(const char* type, const char* amount, const char* date, long nameID, Cols more = {})
    {
        Cols cols{{"Committee_id", b.committee}, {"Name_ID", nameID},  {"type_code", type},
                  {"Amount", dollars(amount)},   {"trans_date", date}, {"payment_form", "CHK"},
                  {"Account_Code", "CHK1"},      {"purpose_type_codes", "M"}};
        merge(cols, std::move(more));
        return insert("expenditures", cols);
    }
    long receipt(const char* type, const char* amount, const char* date, long nameID, Cols more = {})
    {
        Cols cols{{"Committee_id", b.committee}, {"Name_ID", nameID},  {"type_code", type},
                  {"Amount", dollars(amount)},   {"trans_date", date}, {"payment_form", "CHK"},
                  {"Account_Code", "CHK1"}, {"unique_id", nextReceipt_++}};
        merge(cols, std::move(more));
        return insert("receipts", cols);
    }
    long inKind(const char* type, const char* amount, const char* date, long nameID)
    {
        return receipt(type, amount, date, nameID, {{"payment_form", "KND"}});
    }
    long item(long expenditureID, long nameID, const char* amount)
    {
        return insert("expenditure_items", {{"Committee_id", b.committee}, {"expenditure_id", expenditureID},
                                            {"Name_ID", nameID}, {"Amount", dollars(amount)}, {"declare_code", "S"}});
    }
    // The committee's type and level from now on (the current committee read again).
    void committeeIs(const char* type, const char* level)
    {
        exec("UPDATE comm_info SET comm_type_code = ?, comm_level_code = ? WHERE unique_id = ?", {type, level, b.committee});
        chooseCommittee(b.committee);
    }

    // The receipt rows the receipt schedule would leave for in-kind twins: (receipt, aggregated,
    // sum to date) in the receipt table of the report's layout, written where the receipts
    // section runs.
    struct Twin {
        long receipt;
        bool aggregate;
        const char* sumToDate;
    };
    std::vector<ReportTables::Section> withTwins(std::vector<Twin> twins)
    {
        auto order = ReportTables::RunOrder();
        for (auto& section : order)
            if (section.procedure == "CRT_Receipts")
                section.run = [this, twins](ReportTablesState& s) {
                    for (const Twin& t : twins)
                        insert(s.h.formVersion == 2 ? "1998_Report_Contributions" : "2002_Report_Receipt",
                               {{"report_id", s.h.reportID}, {"Original_id", t.receipt}, {"is_aggregate", t.aggregate},
                                {"sum_to_date", dollars(t.sumToDate)}});
                    return true;
                };
        return order;
    }
    bool buildWith(std::vector<ReportTables::Section> order, long reportID)
    {
        clsReportTables tables(std::move(order));
        return build(tables, reportID);
    }

    // The columns of the expenditure rows of a book row (its Original_id) in the report's 2002
    // table, "a|b|c" each, "/" between rows; "none" when there is none.
    QString expRow(long reportID, long originalID, const QString& columns,
                   const QString& table = QStringLiteral("2002_Report_Expenditure"))
    {
        QStringList out;
        auto rs = query(QStringLiteral("SELECT %1 FROM \"%2\" WHERE report_id = ? AND original_id = ? ORDER BY unique_id")
                            .arg(columns, table),
                        {reportID, originalID});
        for (; rs && !rs->eof(); rs->moveNext())
            out << cells(*rs);
        return out.isEmpty() ? QStringLiteral("none") : out.join(u'/');
    }
};

}
