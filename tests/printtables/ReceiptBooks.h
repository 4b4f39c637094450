#pragma once
// Books for the receipt schedules: the print-table books with contributors, receipts, loans and
// their endorsers, repayments and reports of any period, and the receipt rows a build leaves.
#include "PrintTableBooks.h"
#include "RefusingConnection.h"
#include "SqliteConnection.h"
#include "modGlobal.h"

namespace twtest {

class ReceiptBooks : public PrintTableBooks {
protected:
    void TearDown() override
    {
        RefusingConnection::refuses() = {};
        tw::db::RegisterSqliteBackend();
        PrintTableBooks::TearDown();
    }

    // An individual in "QV" unless `more` says otherwise.
    long individual(const char* first, const char* last, Cols more = {}) { return person(first, last, std::move(more)); }

    // A receipt of the committee, paid by check into CHK1 unless `more` says otherwise.
    long receipt(const char* type, const char* amount, const char* date, const tw::Value& nameID, Cols more = {})
    {
        Cols cols{{"Committee_id", b.committee}, {"Name_ID", nameID},          {"type_code", type},
                  {"Amount", dollars(amount)},   {"trans_date", date},        {"payment_form", "CHK"},
                  {"payment_number", "1001"},    {"Account_Code", "CHK1"},    {"date_last_modified", "2024-04-01"}};
        merge(cols, std::move(more));
        const long id = insert("receipts", cols);
        exec("UPDATE receipts SET Group_id = unique_id WHERE unique_id = ?", {id});
        return id;
    }
    long expenditure(const char* type, const char* amount, const char* date, long nameID, Cols more = {})
    {
        Cols cols{{"Committee_id", b.committee}, {"Name_ID", nameID}, {"type_code", type},
                  {"Amount", dollars(amount)},   {"trans_date", date}};
        merge(cols, std::move(more));
        return insert("expenditures", cols);
    }
    long endorser(long loan, long nameID, Cols more)
    {
        Cols cols{{"Committee_id", b.committee}, {"receipt_id", loan}, {"Name_ID", nameID}};
        merge(cols, std::move(more));
        return insert("receipts_endorsers", cols);
    }

    // The columns of the report's 2002_Report_Receipt rows of a receipt (its own, prior or
    // outstanding-loan rows), in key order, each "a|b|c"; "none" when there are none.
    QString receiptRow(long reportID, long receiptID, const QString& columns, const QString& more = {})
    {
        QStringList out;
        auto rs = query(QStringLiteral("SELECT %1 FROM \"2002_Report_Receipt\" WHERE report_id = ? AND original_id = ? %2 "
                                       "ORDER BY unique_id")
                            .arg(columns, more),
                        {reportID, receiptID});
        for (; rs && !rs->eof(); rs->moveNext())
            out << cells(*rs);
        return out.isEmpty() ? QStringLiteral("none") : out.join(u'/');
    }
    // The same of its own row (not a prior or outstanding-loan row).
    QString ownRow(long reportID, long receiptID, const QString& columns)
    {
        return receiptRow(reportID, receiptID, columns, QStringLiteral("AND is_prior = 0 AND outstanding_loan_flag = 0"));
    }

};

}
