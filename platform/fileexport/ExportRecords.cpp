/*
 * Gives each record class its constant description: tag, class name and field-type string. Each
 * constructor passes its own Kind() to the ExportRecord base, which keeps a pointer to it and does
 * the setting, checking and encoding of fields. Kind() is static, so it can run before the object
 * exists and be asked without a record. The summary record alone adds an operation of its own.
 */
#include "ExportRecords.h"

// Field types, one letter a field from position 1: T text, A amount, S 16-bit integer, L 32-bit
// integer, D double, B yes/no. A position the exporter never sets keeps the type of its neighbours.

ExportCoverRecord::ExportCoverRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportCoverRecord::Kind()
{
    // A function-local static is built once and lives to the program's end, so the pointer each
    // record keeps stays valid. The letter's place is the field's position: here the S letters
    // stand at 7, 15, 16, 20 and 23. Adding or dropping a letter moves every later field.
    static const ExportRecordKind k{"CVR", "ExportCoverRecord", "TTTTTTSTTTTTTTSSTTTSTTS"};
    return k;
}

ExportNameRecord::ExportNameRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportNameRecord::Kind()
{
    static const ExportRecordKind k{"NAM", "ExportNameRecord", "TTSBBTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"};
    return k;
}

ExportOfficerRecord::ExportOfficerRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportOfficerRecord::Kind()
{
    static const ExportRecordKind k{"OFF", "ExportOfficerRecord", "TTTTTTTTTTTTTTS"};
    return k;
}

ExportAccountRecord::ExportAccountRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportAccountRecord::Kind()
{
    static const ExportRecordKind k{"ACT", "ExportAccountRecord", "TTTTTAATTTTTTTTST"};
    return k;
}

ExportSummaryRecord::ExportSummaryRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportSummaryRecord::Kind()
{
    static const ExportRecordKind k{"SUM", "ExportSummaryRecord", "TTTTAAAASAAAAAAAAAAAAAAAAAAAAAAAAAAAAAASAAAA"};
    return k;
}

void ExportSummaryRecord::PrepareTotals()
{
    // Counts the positions holding a value at this moment, not the calls of setters: a field set
    // twice counts once, and one set to an empty text still counts. Setting positions 1, 2 and 2
    // again gives 2.
    int written = 0;
    for (int p = 1; p <= FieldCount(); ++p)
        written += IsWritten(p) ? 1 : 0;
    // A second call replaces the earlier count.
    preparedAfter_ = written;
}

ExportGnSRecord::ExportGnSRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportGnSRecord::Kind()
{
    static const ExportRecordKind k{"GNS", "ExportGnSRecord", "TTTTTALTTTTTTST"};
    return k;
}

ExportGnSItemRecord::ExportGnSItemRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportGnSItemRecord::Kind()
{
    static const ExportRecordKind k{"GNI", "ExportGnSItemRecord", "TTTTTAALLLLTTTTTST"};
    return k;
}

ExportReceiptRecord::ExportReceiptRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportReceiptRecord::Kind()
{
    static const ExportRecordKind k{"REC", "ExportReceiptRecord", "TTTTTTTSSTTTTAATTTTATDTTTATTTTSSTSTTT"};
    return k;
}

ExportLoanEndorserRecord::ExportLoanEndorserRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportLoanEndorserRecord::Kind()
{
    // The one kind with both a double and a yes/no field: D at 6, amounts at 7 and 9, B at 8.
    static const ExportRecordKind k{"LEN", "ExportLoanEndorserRecord", "TTTTTDABATTTTST"};
    return k;
}

ExportExpenditureRecord::ExportExpenditureRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportExpenditureRecord::Kind()
{
    static const ExportRecordKind k{"EXP", "ExportExpenditureRecord", "TTTTTTTTTTAATTTTTTTTAATTTTTTSTSTTTTS"};
    return k;
}

ExportDebtRecord::ExportDebtRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportDebtRecord::Kind()
{
    static const ExportRecordKind k{"DBT", "ExportDebtRecord", "TTTTTTAAAATTTTST"};
    return k;
}

ExportDebtItemRecord::ExportDebtItemRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportDebtItemRecord::Kind()
{
    static const ExportRecordKind k{"DBI", "ExportDebtItemRecord", "TTTTTTATTTTTSTT"};
    return k;
}

ExportTransferRecord::ExportTransferRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportTransferRecord::Kind()
{
    static const ExportRecordKind k{"TRN", "ExportTransferRecord", "TTTTTATTTTST"};
    return k;
}

ExportSupportRecord::ExportSupportRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportSupportRecord::Kind()
{
    // The same type string as the transfer record's, so in the file only the tag tells the two
    // kinds apart.
    static const ExportRecordKind k{"SUP", "ExportSupportRecord", "TTTTTATTTTST"};
    return k;
}

ExportExemptSaleRecord::ExportExemptSaleRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportExemptSaleRecord::Kind()
{
    static const ExportRecordKind k{"EXS", "ExportExemptSaleRecord", "TTTTTAALSTSTTTTTTT"};
    return k;
}

ExportExemptSaleItemRecord::ExportExemptSaleItemRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportExemptSaleItemRecord::Kind()
{
    static const ExportRecordKind k{"ESI", "ExportExemptSaleItemRecord", "TTTTAALLAATT"};
    return k;
}

ExportExpenditureItemRecord::ExportExpenditureItemRecord() : ExportRecord(Kind()) {}

const ExportRecordKind& ExportExpenditureItemRecord::Kind()
{
    static const ExportRecordKind k{"EPI", "ExportExpenditureItemRecord", "TTTTTTTTTTTTTTTAT"};
    return k;
}
