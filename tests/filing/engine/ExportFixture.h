#pragma once
// The exporter's tests: a report's snapshot written straight into the data file, the export run to a
// folder of its own, and a recording export library that keeps every record handed over, hears how
// each export ended and can play a writer that tells problems or fails.
#include "BuildPaths.h"
#include "ExportDocument.h"
#include "ExportWriter.h"
#include "ReportExportLibrary.h"
#include "ServiceFixture.h"
#include "clsReportExport.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace twtest {

// Keeps a copy of every record added and how each export ended; its writer tells `dllErrors`
// and writes (through the library's own writer) unless `writes` is false.
class RecordingLibrary : public ReportExportLibrary {
public:
    std::vector<ExportRecord> records;
    // For each summary record, the number of fields written when its totals were prepared.
    std::vector<int> summaryPreparedAfter;
    std::vector<QString> dllErrors;
    bool writes = true;
    bool finished = false;
    int documents = 0, writers = 0;
    std::vector<std::pair<bool, tw::ErrorInfo>> ended;

    std::unique_ptr<ExportDocument> CreateDocument() override;
    std::unique_ptr<ExportWriter> CreateWriter() override;
    void ExportEnded(bool result, const tw::ErrorInfo& error) override;

    // The records of one kind, in the order they were added.
    std::vector<const ExportRecord*> of(const char* tag) const;
};

// On the service fixture for the exporter, on the window fixture for the export window.
template <class Base>
class ExportBooks : public Base {
protected:
    using Cols = typename Base::Cols;
    using Base::insert;
    using Base::merge;

    static constexpr long kReport = 12;
    static constexpr long kCommittee = 1;
    QTemporaryDir out;
    std::shared_ptr<RecordingLibrary> library;

    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(out.isValid());
        library = std::make_shared<RecordingLibrary>();
    }
    void TearDown() override
    {
        ReportExportLibrary::Install(nullptr);
        library.reset();
        Base::TearDown();
    }
    void record() { ReportExportLibrary::Install(library); }

public:
    // ---- the snapshot ----
    long cover(Cols more = {})
    {
        Cols c{{"unique_id", 57}, {"Report_id", kReport}, {"Tav_ID", "C12345"}, {"Comm_name", "FRIENDS OF SAM"},
               {"comm_type_code", "CAN"}, {"filed_date", "07/15/2007"}, {"report_year", 2007},
               {"start_date", "2007-04-01"}, {"end_date", "2007-06-30"}, {"report_type_code", "Q2"},
               {"report_level_code", "S"}, {"signer_name", "PAT LEE"}, {"is_amendment", 0},
               {"report_name", "FRIENDS OF SAM"}, {"Original_Name_id", 3}, {"Name_ID", 3}};
        merge(c, std::move(more));
        return insert("report_cover", c);
    }
    long committeeName(Cols more = {})
    {
        Cols c{{"original_id", 3}, {"Report_id", kReport}, {"is_org", true}, {"org_name", "FRIENDS OF SAM"},
               {"m_is_us", true}, {"name_type_code", "PAC"}, {"comm_level_code", "S"}, {"level_desc", "STATE"},
               {"Tav_ID", "C12345"}, {"m_address1", "1 MAIN ST"}, {"m_city", "ALDER"}, {"m_state", "QV"},
               {"m_zip", "55501"}, {"w_area_code", "555"}, {"w_phone_number", "1234567"}};
        merge(c, std::move(more));
        return insert("report_name", c);
    }
    long person(Cols more = {})
    {
        Cols c{{"original_id", 4}, {"Report_id", kReport}, {"is_org", false}, {"m_is_us", true},
               {"name_type_code", "IND"}, {"First_name", "ANN"}, {"Last_name", "O'NEIL"}, {"is_profession", true},
               {"occupation", "TEACHER"}, {"is_specific_field", false}, {"employer", "ALDER SCHOOLS"},
               {"gender_code", "F"}, {"dob", "03/04/1970"}, {"m_address1", "2 ELM ST"}, {"m_city", "ALDER"},
               {"m_state", "QV"}, {"m_zip", "55502"}, {"email1", "ann@example.org"}};
        merge(c, std::move(more));
        return insert("report_name", c);
    }
    long account(Cols more = {})
    {
        Cols c{{"unique_id", 61}, {"Report_id", kReport}, {"Name", "FIRST BANK"}, {"Original_Name_id", 9},
               {"Account_Code", "A1"}, {"begin_balance", tw::Currency::fromCents(125000)},
               {"End_balance", tw::Currency::fromCents(-1250)}, {"Purpose", "OPERATING"}, {"open_date", "2006-01-15"},
               {"account_type", "CHECKING"}, {"Comment", "NOTE \"X\""}};
        merge(c, std::move(more));
        return insert("report_account", c);
    }
    // The small report of the fixture file: its cover, the committee and one person, one account.
    void smallReport()
    {
        cover();
        committeeName();
        person();
        account();
    }

protected:
    // ---- the export ----
    QString fileName = "report.twd";
    QString path() const { return out.path() + "/"; }
    QString file() const { return path() + fileName; }
    // An exporter to the folder, to be run.
    std::unique_ptr<clsReportExport> exporter()
    {
        auto e = std::make_unique<clsReportExport>();
        e->setPath(path());
        e->setFileName(fileName);
        return e;
    }
    // The header the export is given of a report whose snapshot the test wrote (the books hold no
    // row of it): its keys.
    static ReportHeader reportHeader(long report = kReport)
    {
        ReportHeader h;
        h.committeeID = kCommittee;
        h.reportID = report;
        return h;
    }
    bool exportReport(long report = kReport) { return exporter()->CreateExport(reportHeader(report)); }
    QByteArray written() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    static QByteArray fixture(const QString& name)
    {
        QFile f(twtest::buildPath("TW_FIXTURES_DIR") + QStringLiteral("/export/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no fixture>");
    }
};

using ExportFixture = ExportBooks<ServiceFixture>;

}
