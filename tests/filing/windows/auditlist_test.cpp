// The audit results window as it opens: the report's title line and the count of its findings, the
// nine columns with the links and types the window reads hidden in six of them, no sorting and no
// selection after a fill, its size, and the keyboard: the row seen selected is the row opened,
// however it was reached, and every button is reached by Tab and by its access key.
#include "AuditListFixture.h"

#include <QAccessible>

using namespace twtest;
using tw::Value;

namespace {

class AuditList : public AuditListFixture {};

TEST_F(AuditList, TheTitleLineAndTheCountOfTheLastAudit)
{
    storedFinding("Receipt", "First Name of the individual contributor is missing");
    storedFinding("Expenditure", "Part of the Mailing Address is missing - City");
    open();
    EXPECT_EQ(title(), "Report: 2007 Q2 (04/01/2007-06/30/2007) - Audit Date: 07/15/2007");
    EXPECT_EQ(drive::rowCount(list()), 2);
    EXPECT_EQ(status(), "2 Audit items Listed.");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();

    exec("DELETE FROM audit_items WHERE section_name = 'Expenditure'");
    open();
    EXPECT_EQ(status(), "1 Audit item Listed.");
    EXPECT_EQ(descriptions(), QStringList{"First Name of the individual contributor is missing"});
}

TEST_F(AuditList, AReportNeverAuditedShowsItsTitleAndNothingElse)
{
    exec("UPDATE comm_report_new SET last_audit_date = NULL WHERE unique_id = ?", {report});
    // Another report's audit, and one of another committee under this report's key, are not its own.
    const long other = newReport(committee);
    const long otherHeader = insert("audit_report", {{"Committee_id", committee}, {"Report_id", other}});
    insert("audit_items", {{"audit_id", otherHeader}, {"section_name", "Receipt"}, {"error_description", "OTHER REPORT"},
                           {"original_link_id", 1}});
    const long stranger = insert("audit_report", {{"Committee_id", committee + 100}, {"Report_id", report}});
    insert("audit_items", {{"audit_id", stranger}, {"section_name", "Receipt"}, {"error_description", "OTHER COMMITTEE"},
                           {"original_link_id", 1}});
    open();
    EXPECT_EQ(title(), "Report: 2007 Q2 (04/01/2007-06/30/2007) - Audit Date: ");
    EXPECT_EQ(drive::rowCount(list()), 0);
    EXPECT_EQ(status(), "");

    // A report that is not the committee's keeps the caption it opened with.
    window = std::make_unique<frmAuditList>();
    tw::WindowRegistry::setProperties(*window, {{"CommitteeID", qlonglong(committee + 100)}, {"ReportID", qlonglong(report)}});
    window->Load();
    EXPECT_EQ(title(), "Report:");
    EXPECT_EQ(drive::rowCount(list()), 0);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(AuditList, NineColumnsThreeShownWithTheLinksAndTypesKeptInTheHiddenOnes)
{
    // The first row of each table of the books has the same key: each type column reads only the
    // table of its own section.
    const long receipt = booksRow("receipts", "ADSP");
    const long expenditure = booksRow("expenditures", "OPER");
    const long debt = booksRow("debts", "TO");
    ASSERT_EQ(receipt, expenditure);
    ASSERT_EQ(receipt, debt);
    const long r = storedFinding("Receipt", "R", receipt, "E", 501);
    const long e = storedFinding("Expenditure", "X", expenditure, "W", 502);
    const long d = storedFinding("Debt", "D", debt, "E", 503);
    const long t = storedFinding("Transfer", "T", receipt, "E", 504);
    const long none = storedFinding("Cover", "C", Value(), "E", Value());
    open();
    EXPECT_EQ(drive::headers(list()), (QStringList{"UID", "Section", "Code", "Description", "RptLinkID", "OrigLinkID", "RecType",
                                                   "ExpType", "DebtType"}));
    for (int c : {0, 4, 5, 6, 7, 8})
        EXPECT_TRUE(list()->isColumnHidden(c)) << c;
    const int w = list()->width();
    EXPECT_EQ(list()->columnWidth(1), w * 5 / 20);
    EXPECT_EQ(list()->columnWidth(2), w * 2 / 20);
    EXPECT_EQ(list()->columnWidth(3), w * 15 / 20);
    const QString k = QString::number(receipt);
    const std::vector<QStringList> rows{
        {QString::number(r), "Receipt", "E", "R", "501", k, "ADSP", "", ""},
        {QString::number(e), "Expenditure", "W", "X", "502", k, "", "OPER", ""},
        {QString::number(d), "Debt", "E", "D", "503", k, "", "", "TO"},
        {QString::number(t), "Transfer", "E", "T", "504", k, "", "", ""},
        {QString::number(none), "Cover", "E", "C", "", "", "", "", ""},
    };
    ASSERT_EQ(drive::rowCount(list()), int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row)
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(drive::cell(list(), row, c), rows[size_t(row)][c]) << "row " << row << " column " << c;

    // No sorting, and nothing chosen: View Audit Item does nothing.
    const QStringList before = descriptions();
    drive::clickHeader(list(), 3);
    drive::clickHeader(list(), 1);
    EXPECT_EQ(descriptions(), before);
    EXPECT_EQ(selectedRow(), -1);
    drive::click(button("cmdItem"));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(dialogs->opened.empty());
}

TEST_F(AuditList, OpensAtItsDesignedSizeWhichIsAlsoTheSmallest)
{
    storedFinding("Receipt", "First Name of the individual contributor is missing");
    open();
    EXPECT_EQ(window->size(), QSize(524, 361));
    EXPECT_EQ(window->minimumSize(), QSize(524, 361));
    auto* label = drive::child<QLabel>(window.get(), "lblAudit");
    const QRect labelAt = label->geometry();
    const QSize listSize = list()->size();
    const std::vector<int> widths{list()->columnWidth(1), list()->columnWidth(2), list()->columnWidth(3)};
    // The three columns come to more than the list: it scrolls sideways.
    EXPECT_GT(widths[0] + widths[1] + widths[2], list()->viewport()->width());

    window->resize(400, 250);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(524, 361));

    window->resize(824, 561);
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->size(), listSize + QSize(300, 200));
    EXPECT_EQ(label->geometry(), labelAt);
    EXPECT_EQ((std::vector<int>{list()->columnWidth(1), list()->columnWidth(2), list()->columnWidth(3)}), widths);
    // Close keeps to the right edge, 11 pixels in.
    EXPECT_EQ(button("cmdClose")->geometry().right(), window->width() - 12);
}

// The receipts behind three findings, listed in that order.
class AuditListKeys : public AuditList {
protected:
    void SetUp() override
    {
        AuditList::SetUp();
        for (int i = 0; i < 3; ++i) {
            receipts.push_back(booksRow("receipts", "GEN"));
            storedFinding("Receipt", QString("FINDING %1").arg(i + 1), receipts.back());
        }
        open();
    }
    // View Audit Item pressed: the receipt its window opened, or 0 when none opened.
    long viewed()
    {
        AuditListFakes::get().entryProperties.clear();
        drive::click(button("cmdItem"));
        const QStringList props = AuditListFakes::get().entryProperties;
        return props.isEmpty() ? 0 : props.first().section('=', 1).toLong();
    }
    std::vector<long> receipts;
};

TEST_F(AuditListKeys, TheRowSeenSelectedIsTheOneOpenedHoweverItWasReached)
{
    // With nothing selected, Down starts at the first row.
    list()->setFocus(Qt::TabFocusReason);
    drive::arrowKey(list(), Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(viewed(), receipts[0]);
    drive::key(list(), Qt::Key_End);
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(viewed(), receipts[2]);
    drive::key(list(), Qt::Key_Home);
    EXPECT_EQ(viewed(), receipts[0]);
    drive::arrowKey(list(), Qt::Key_Down);
    EXPECT_EQ(viewed(), receipts[1]);
    drive::key(list(), Qt::Key_PageDown);
    EXPECT_EQ(viewed(), receipts[2]);
    drive::key(list(), Qt::Key_PageUp);
    EXPECT_EQ(viewed(), receipts[0]);
    drive::clickRow(list(), 1);
    EXPECT_EQ(viewed(), receipts[1]);
    drive::doubleClickRow(list(), 2);
    EXPECT_EQ(AuditListFakes::get().entryProperties.value(0), QString("ReceiptID=%1").arg(receipts[2]));
    // A click on empty space leaves nothing chosen, and nothing opens.
    drive::clickEmpty(list());
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(viewed(), 0);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(AuditListKeys, EveryButtonIsReachedByTabAndByItsAccessKeyAndHeardByItsText)
{
    list()->setFocus(Qt::TabFocusReason);
    for (const char* next : {"cmdList", "cmdItem", "cmdClose"}) {
        drive::pressKey(window.get(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button(next)) << next;
    }

    // What assistive tools hear: each control by the text it shows.
    QStringList heard;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
        if (!i)
            return;
        heard << i->text(QAccessible::Name);
        for (int c = 0; c < i->childCount(); ++c)
            walk(i->child(c));
    };
    walk(QAccessible::queryAccessibleInterface(window.get()));
    for (const QString& text : {QString("Refresh Audit List"), QString("View Audit Item"), QString("Close"), title(),
                                QString("Audit Items")})
        EXPECT_TRUE(heard.contains(text)) << text.toStdString() << " is not heard";

    drive::clickRow(list(), 0);
    drive::nested(*dialogs, "frmReceipt", nullptr, [&] { drive::accessKey(window.get(), 'I'); });
    drive::accessKey(window.get(), 'L');
    EXPECT_EQ(calls(), std::vector<QString>{QString("rebuild %1 of %2 forced").arg(report).arg(committee)});
    drive::accessKey(window.get(), 'C');
    EXPECT_FALSE(window->isVisible());
}

}
