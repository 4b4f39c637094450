/*
 * Fills a test's books with committees, reports, summary rows and exempt-sale plans, and opens the
 * report information window over them. The row builders start from default columns, merge the
 * caller's columns over them and return the new row's key, which the next builder or open() takes.
 * The current committee is global state, set by committee() or makeCurrent() and cleared in
 * TearDown. The window must be open before fillFirstQuarter(), which works through its controls.
 */
#include "ReportInfoFixture.h"

namespace twtest {

// The window is destroyed first, while the committee it was opened over is still there. The item
// list has to be unregistered because its callback holds a pointer to this fixture.
void ReportInfoFixture::TearDown()
{
    window.reset();
    tw::windows().remove("frmSummary07");
    tw::windows().remove("frmSummaryOld");
    tw::windows().remove("frmItemList");
    modGlobal::gCommitteeInfo.reset();
    TwFixture::TearDown();
}

long ReportInfoFixture::committee(const QString& type, const QString& level, Cols more)
{
    Cols cols{{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", type}, {"comm_level_code", level},
              {"tav_id", "ABC-123456-P-001"}, {"org_date", "2020-01-01"}, {"election_cycle_length", 2},
              {"last_election_year", 2026}};
    merge(cols, std::move(more));
    const long id = addCommittee(cols);
    makeCurrent(id);
    return id;
}

// The ID is set before GetCommitteeInfo, which reads the facts for it. The text given to Set
// repeats the default tav_id of committee(), so the two must be changed together.
void ReportInfoFixture::makeCurrent(long id)
{
    modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
    modGlobal::gCommitteeInfo->setID(id);
    modGlobal::gCommitteeInfo->GetCommitteeInfo();
    CurrentCommittee::Set(id, "ABC-123456-P-001");
}

long ReportInfoFixture::report(long committeeID, Cols more)
{
    Cols cols{{"type_desc", "Disclosure Report"}, {"Sub_type_desc", "First Quarter Plus"}, {"end_date", "2024-02-17"},
              {"due_date", "2024-02-27"}, {"schedule_code", "S"}, {"schedule_desc", "STATE"},
              {"Previous_Group_ID", 0}, {"Enter_date", "2024-04-01"}, {"Fundraiser_count", 1},
              {"has_updated_info", tw::Value()}};
    merge(cols, std::move(more));
    return addReport(committeeID, std::move(cols));
}

// Only the two keys have defaults; a test names each amount or flag it needs.
long ReportInfoFixture::summaryRow(long committeeID, long reportID, Cols more)
{
    Cols cols{{"Committee_id", committeeID}, {"Report_id", reportID}};
    merge(cols, std::move(more));
    return insert("comm_report_summary", cols);
}

// Focus is moved on purpose: leaving the year brings the dates, and leaving the fundraiser count
// ends its entry as a user would.
void ReportInfoFixture::fillFirstQuarter(const QString& year)
{
    drive::choose(combo("cboReportType"), "First Quarter Plus");
    drive::choose(combo("cboPreviousReport"), "[No Previous Report]");
    drive::retype(box("txtYear"), year);
    drive::leaveTo(box("txtFundraiserCount"));
    drive::type(box("txtFundraiserCount"), "3");
    drive::leaveTo(box("txtStartDate"));
}

long ReportInfoFixture::plan(long committeeID, const QString& description, const QString& start, const QString& end, Cols more)
{
    Cols cols{{"Committee_id", committeeID}, {"Plan_desc", description}, {"approved", true}, {"start_date", start},
              {"end_date", end}};
    merge(cols, std::move(more));
    return insert("exempt_sales", cols);
}

// The default income is 10 times the party price of 15, which is 150. It is a fixed value, so a
// test that overrides the quantity or price must pass a matching income itself.
long ReportInfoFixture::planItem(long committeeID, long planID, const QString& description, Cols more)
{
    Cols cols{{"Committee_id", committeeID}, {"exempt_sale_id", planID}, {"item_desc", description}, {"quantity", 10},
              {"fair_market_value", tw::Currency::fromDollars(20)}, {"party_price", tw::Currency::fromDollars(15)},
              {"anticipated_income", tw::Currency::fromDollars(150)}};
    merge(cols, std::move(more));
    return insert("exempt_sales_items", cols);
}

// Registers two functions: one builds an empty dialog, the other takes the place of showing it.
// Call it before the window under test opens the list.
void ReportInfoFixture::registerItemList()
{
    static const char* const kProperties[] = {"Mode", "ItemType", "CommitteeID", "LinkID", "OtherID", "IsNewReport",
                                              "IsSelectable"};
    tw::windows().add("frmItemList", {[](QWidget* owner) -> QObject* {
                                          auto* d = new QDialog(owner);
                                          d->setObjectName("frmItemList");
                                          // Each property starts at 0, so one that the opener
                                          // never sets is recorded as 0.
                                          for (const char* p : kProperties)
                                              d->setProperty(p, 0);
                                          return d;
                                      },
                                      [this](QObject& w) {
                                          ItemListOpening o;
                                          for (const char* p : kProperties)
                                              o.properties[p] = w.property(p);
                                          // The opening is stored before the callback runs, so the
                                          // callback already finds it in itemListOpenings.
                                          itemListOpenings.push_back(o);
                                          if (onItemList)
                                              onItemList(o);
                                          // The opener sees the list closed without a choice.
                                          return int(QDialog::Rejected);
                                      }});
}

// The properties are set before Load, so that loading sees them. A reportID of 0 means no report
// and is not passed on. The signal spy is attached last and so records only what is emitted after
// loading and showing.
frmReportInfo& ReportInfoFixture::open(long committeeID, WindowMode mode, const QString& kind, long reportID, bool amendment)
{
    window = std::make_unique<frmReportInfo>();
    if (amendment)
        window->setIsAmendment(true);
    window->setMode(mode);
    window->setCommitteeID(committeeID);
    window->setFormType(kind);
    if (reportID)
        window->setReportID(reportID);
    window->Load();
    drive::showActive(window.get());
    spy = std::make_unique<drive::SignalSpy>(*window, "FormComplete");
    return *window;
}

// Puts each box's title before its text, so a test can compare both at once.
QStringList ReportInfoFixture::boxTexts() const
{
    QStringList t;
    for (const auto& b : boxes->shown)
        t << drive::lines(b.title + ": " + b.text);
    return t;
}

}
