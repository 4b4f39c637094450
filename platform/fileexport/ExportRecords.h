#pragma once
// The seventeen kinds of record of the filing data file, each a fixed list of typed fields
// (ExportRecord). They differ only in their tag and their field types, listed in FORMAT.md and in
// ExportRecords.cpp; what each field holds is the exporter's business.
#include "ExportRecord.h"

// The report's cover ("CVR", 23 fields).
class ExportCoverRecord : public ExportRecord {
public:
    ExportCoverRecord();
    static const ExportRecordKind& Kind();
};

// A person or organisation the report names ("NAM", 47 fields).
class ExportNameRecord : public ExportRecord {
public:
    ExportNameRecord();
    static const ExportRecordKind& Kind();
};

// An officer or candidate, or the committee itself ("OFF", 15 fields).
class ExportOfficerRecord : public ExportRecord {
public:
    ExportOfficerRecord();
    static const ExportRecordKind& Kind();
};

// A bank account ("ACT", 17 fields).
class ExportAccountRecord : public ExportRecord {
public:
    ExportAccountRecord();
    static const ExportRecordKind& Kind();
};

// A column of the summary page ("SUM", 44 fields).
class ExportSummaryRecord : public ExportRecord {
public:
    ExportSummaryRecord();
    static const ExportRecordKind& Kind();
    // The record's one operation, called once between the fields it follows and those after it.
    // It changes nothing in the file; the record only notes how many fields were written by then.
    void PrepareTotals();
    // The number of fields written when PrepareTotals last ran; -1 when it never ran.
    int PreparedAfter() const { return preparedAfter_; }

private:
    int preparedAfter_ = -1;
};

// A goods-and-services fund-raising event ("GNS", 15 fields).
class ExportGnSRecord : public ExportRecord {
public:
    ExportGnSRecord();
    static const ExportRecordKind& Kind();
};

// An item sold at such an event ("GNI", 18 fields).
class ExportGnSItemRecord : public ExportRecord {
public:
    ExportGnSItemRecord();
    static const ExportRecordKind& Kind();
};

// A receipt ("REC", 37 fields).
class ExportReceiptRecord : public ExportRecord {
public:
    ExportReceiptRecord();
    static const ExportRecordKind& Kind();
};

// An endorser of a loan ("LEN", 15 fields).
class ExportLoanEndorserRecord : public ExportRecord {
public:
    ExportLoanEndorserRecord();
    static const ExportRecordKind& Kind();
};

// An expenditure ("EXP", 36 fields).
class ExportExpenditureRecord : public ExportRecord {
public:
    ExportExpenditureRecord();
    static const ExportRecordKind& Kind();
};

// A debt ("DBT", 16 fields).
class ExportDebtRecord : public ExportRecord {
public:
    ExportDebtRecord();
    static const ExportRecordKind& Kind();
};

// An incurred item of a debt ("DBI", 15 fields).
class ExportDebtItemRecord : public ExportRecord {
public:
    ExportDebtItemRecord();
    static const ExportRecordKind& Kind();
};

// A transfer between the committee's accounts ("TRN", 12 fields).
class ExportTransferRecord : public ExportRecord {
public:
    ExportTransferRecord();
    static const ExportRecordKind& Kind();
};

// Administrative support received ("SUP", 12 fields).
class ExportSupportRecord : public ExportRecord {
public:
    ExportSupportRecord();
    static const ExportRecordKind& Kind();
};

// An exempt sales plan ("EXS", 18 fields).
class ExportExemptSaleRecord : public ExportRecord {
public:
    ExportExemptSaleRecord();
    static const ExportRecordKind& Kind();
};

// An item of an exempt sales plan ("ESI", 12 fields).
class ExportExemptSaleItemRecord : public ExportRecord {
public:
    ExportExemptSaleItemRecord();
    static const ExportRecordKind& Kind();
};

// A candidate of an independent expenditure ("EPI", 17 fields).
class ExportExpenditureItemRecord : public ExportRecord {
public:
    ExportExpenditureItemRecord();
    static const ExportRecordKind& Kind();
};
