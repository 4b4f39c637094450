#pragma once
// The report information window over a committee's books: committees of each kind made the
// current one, reports written straight into the file, and the window opened as the Reports
// window opens it, shown and active.
#include "CurrentCommittee.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "clsCommitteeInfo.h"
#include "frmReportInfo.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <vector>

namespace twtest {

class ReportInfoFixture : public TwFixture {
protected:
    void TearDown() override
    {
        window.reset();
        tw::windows().remove("frmSummary07");
        tw::windows().remove("frmSummaryOld");
        tw::windows().remove("frmItemList");
        modGlobal::gCommitteeInfo.reset();
        TwFixture::TearDown();
    }

    // A committee, made the current one as the main window makes it.
    long committee(const QString& type = "PAC", const QString& level = "S", Cols more = {})
    {
        Cols cols{{"Comm_name", "FRIENDS OF QUARVEL"}, {"comm_type_code", type}, {"comm_level_code", level},
                  {"tav_id", "ABC-123456-P-001"}, {"org_date", "2020-01-01"}, {"election_cycle_length", 2},
                  {"last_election_year", 2026}};
        merge(cols, std::move(more));
        const long id = addCommittee(cols);
        makeCurrent(id);
        return id;
    }
    // The committee chosen in the main window, its facts read again.
    static void makeCurrent(long id)
    {
        modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
        modGlobal::gCommitteeInfo->setID(id);
        modGlobal::gCommitteeInfo->GetCommitteeInfo();
        CurrentCommittee::Set(id, "ABC-123456-P-001");
    }
    // A disclosure report of the state schedule: the first quarter of 2024 (with the calendar's
    // dates) unless `more` says otherwise.
    long report(long committeeID, Cols more = {})
    {
        Cols cols{{"type_desc", "Disclosure Report"}, {"Sub_type_desc", "First Quarter Plus"}, {"end_date", "2024-02-17"},
                  {"due_date", "2024-02-27"}, {"schedule_code", "S"}, {"schedule_desc", "STATE"},
                  {"Previous_Group_ID", 0}, {"Enter_date", "2024-04-01"}, {"Fundraiser_count", 1},
                  {"has_updated_info", tw::Value()}};
        merge(cols, std::move(more));
        return addReport(committeeID, std::move(cols));
    }
    long summaryRow(long committeeID, long reportID, Cols more = {})
    {
        Cols cols{{"Committee_id", committeeID}, {"Report_id", reportID}};
        merge(cols, std::move(more));
        return insert("comm_report_summary", cols);
    }

    // A new first quarter (of 2024: 01/01/2024 to 02/17/2024), filled in as the treasurer does:
    // type, no previous report, the year (left, so the dates come), the number of fundraisers.
    void fillFirstQuarter(const QString& year = "2024")
    {
        drive::choose(combo("cboReportType"), "First Quarter Plus");
        drive::choose(combo("cboPreviousReport"), "[No Previous Report]");
        drive::retype(box("txtYear"), year);
        drive::leaveTo(box("txtFundraiserCount"));
        drive::type(box("txtFundraiserCount"), "3");
        drive::leaveTo(box("txtStartDate"));
    }

    // An account of the committee at FIRST BANK, open from 2020 unless `more` says otherwise.
    long account(long committeeID, const QString& code, Cols more = {}) { return addAccount(committeeID, code, std::move(more)); }
    // An exempt-sale plan of the committee, approved unless `more` says otherwise.
    long plan(long committeeID, const QString& description, const QString& start, const QString& end, Cols more = {})
    {
        Cols cols{{"Committee_id", committeeID}, {"Plan_desc", description}, {"approved", true}, {"start_date", start},
                  {"end_date", end}};
        merge(cols, std::move(more));
        return insert("exempt_sales", cols);
    }
    long planItem(long committeeID, long planID, const QString& description, Cols more = {})
    {
        Cols cols{{"Committee_id", committeeID}, {"exempt_sale_id", planID}, {"item_desc", description}, {"quantity", 10},
                  {"fair_market_value", tw::Currency::fromDollars(20)}, {"party_price", tw::Currency::fromDollars(15)},
                  {"anticipated_income", tw::Currency::fromDollars(150)}};
        merge(cols, std::move(more));
        return insert("exempt_sales_items", cols);
    }

    // A stand-in for the item list: it records the properties it was opened with and runs `onShow`.
    struct ItemListOpening {
        std::map<QString, QVariant> properties;
    };
    std::vector<ItemListOpening> itemListOpenings;
    std::function<void(const ItemListOpening&)> onItemList;
    void registerItemList()
    {
        static const char* const kProperties[] = {"Mode", "ItemType", "CommitteeID", "LinkID", "OtherID", "IsNewReport",
                                                  "IsSelectable"};
        tw::windows().add("frmItemList", {[](QWidget* owner) -> QObject* {
                                              auto* d = new QDialog(owner);
                                              d->setObjectName("frmItemList");
                                              for (const char* p : kProperties)
                                                  d->setProperty(p, 0);
                                              return d;
                                          },
                                          [this](QObject& w) {
                                              ItemListOpening o;
                                              for (const char* p : kProperties)
                                                  o.properties[p] = w.property(p);
                                              itemListOpenings.push_back(o);
                                              if (onItemList)
                                                  onItemList(o);
                                              return int(QDialog::Rejected);
                                          }});
    }

    // The window as the Reports window opens it, loaded, shown and active.
    frmReportInfo& open(long committeeID, WindowMode mode, const QString& kind = "DIS", long reportID = 0,
                        bool amendment = false)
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

    template <class T = QWidget>
    T* control(const char* name) const { return drive::child<T>(window.get(), name); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QString chosen(const char* name) const { return combo(name)->currentText(); }
    bool shown(const char* name) const { return !control(name)->isHidden(); }
    static bool marked(QWidget* w) { return w->property("twRequired").toBool(); }

    // The key the window reserved for its new row.
    long reservedKey() { return lastKey("comm_report_new"); }
    QStringList boxTexts() const
    {
        QStringList t;
        for (const auto& b : boxes->shown)
            t << drive::lines(b.title + ": " + b.text);
        return t;
    }

    // OK pressed; the boxes it shows take the answers scripted before.
    void ok() { drive::click(button("cmdOk")); }

    std::unique_ptr<frmReportInfo> window;
    std::unique_ptr<drive::SignalSpy> spy;
};

}
