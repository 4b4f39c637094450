#pragma once
// A report's snapshot written straight into the report_ tables, audited, and its stored findings
// read back as "section|code|message" in the order they were stored.
#include "AppError.h"
#include "RefusingConnection.h"
#include "ServiceFixture.h"
#include "clsAudit.h"
#include "modGlobal.h"

#include <QStringList>

namespace twtest {

class AuditFixture : public ServiceFixture {
protected:
    void SetUp() override;

    long newReport(long comm, int year = 2024);

    // A name of the report's snapshot, by default a complete individual in the United States; its
    // book key (original_id) is returned.
    long name(Cols more = {}, long rep = 0);
    // A complete organisation of the given name type.
    long organisation(const QString& nameType, Cols more = {}, long rep = 0);
    // The report's cover with its committee's name and its period's summary row.
    long cover(const QString& reportType, Cols more = {}, Cols nameCols = {}, Cols summary = {});
    long receipt(long who, Cols more = {}, long rep = 0);
    long expenditure(long who, Cols more = {});
    long debt(long who, Cols more = {});
    long transfer(Cols more = {});

    static tw::Value money(const char* amount) { return *tw::Currency::parse(QString::fromLatin1(amount)); }

    bool audit(long rep = 0);
    // The report audited on a connection that refuses the statements `pick` chooses: the error that
    // ends the run, whose source ends with `sourceEnd` and whose description names the refusal.
    void expectAuditError(twtest::RefusingConnection::Pick pick, const QString& sourceEnd);

    // The stored findings of the report's audit: "section|code|message", in storage order, of the
    // given section only when one is named.
    QStringList findings(const QString& section = {}, long rep = 0);
    // The messages alone.
    QStringList messages(const QString& section = {}, long rep = 0);

    using Value = tw::Value;
    long committee = 0;
    long report = 0;
    long lastNameKey = 5000;
    long lastBookKey = 9000;
};

}
