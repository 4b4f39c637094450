#pragma once
// Snapshot rows of every kind for the exporter's tests, each with the values of the fixture report
// unless the case says otherwise, and the report that holds every kind (all_kinds.twd).
#include "ExportFixture.h"

namespace twtest {

class ExportKindBooks : public ExportFixture {
public:
    static tw::Currency dollars(const char* text);

    // One row of the report of each kind; `more` replaces or adds columns.
    long summaryColumn(Cols more = {});   // the report period (RP), every amount 0
    long event(Cols more = {});           // 81, the spring dinner
    long eventItem(Cols more = {});       // 82, dinner tickets of event 81
    long receipt(Cols more = {});         // a contribution of ANN O'NEIL (4), 50.00
    long loan(Cols more = {});            // 101, ANN O'NEIL's loan of 2,500.00
    long endorser(Cols more = {});        // 201, BOB ROE (5) for half of loan 101
    long expenditure(Cols more = {});     // 501, PRINT SHOP (6), 90.00
    long expenditureItem(Cols more = {}); // 601, a candidate of expenditure 501
    long debt(Cols more = {});            // 301, owed to PRINT SHOP
    long debtItem(Cols more = {});        // 302, the flyers of debt 301
    long transfer(Cols more = {});        // 701, A1 to B2
    long support(Cols more = {});         // 711, from the parent entity
    long exemptSale(Cols more = {});      // 451, the shirts plan
    long exemptSaleItem(Cols more = {});  // 401, the T-shirt of plan 451, never sold

    // The report that touches every kind: the small report's cover, names and account; both summary
    // columns; an event with two items; a loan with two endorsers, an aggregated receipt and a
    // receipt of the event; an expenditure with two candidates and an aggregated one; a debt with
    // its item; a transfer, a support item, and a plan with an unsold and a sold item.
    void allKinds();

    // Exports the report with the recording library installed and expects the export to fail
    // with the error number raised in the routine: no file, the document never finished, no box.
    void expectExportFails(long number, const char* routine);
};

}
