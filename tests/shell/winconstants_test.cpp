// The platform services that show something: the printer dialog and the help window.
#include "AppError.h"
#include "TwFixture.h"
#include "modWinConstants.h"

namespace {

class PlatformServices : public twtest::TwFixture {};

TEST_F(PlatformServices, PrinterChoice)
{
    QString device = "OLD", driver = "OLDDRV", port = "LPT1", file = "OLD.pdf";
    long copies = 0, from = 0, to = 0;
    bool all = false;
    // No answer is set yet, which stands for a cancelled dialog: the result is false and the
    // device keeps its old name.
    EXPECT_FALSE(modWinConstants::ChoosePrinter(5, nullptr, device, driver, port, copies, false, all, from, to, file));
    EXPECT_EQ(device, "OLD");
    EXPECT_EQ(printerChooser->askedMaxPage, 5);
    EXPECT_FALSE(printerChooser->askedPortrait);
    tw::ui::PrinterChoice c;
    c.device = "A printer whose device name is longer than thirty-one characters";
    c.copies = 2;
    c.allPages = false;
    c.fromPage = 2;
    c.toPage = 3;
    printerChooser->answer = c;
    EXPECT_TRUE(modWinConstants::ChoosePrinter(5, nullptr, device, driver, port, copies, true, all, from, to, file));
    // The long device name comes back whole, not cut to a fixed length.
    EXPECT_EQ(device, c.device);
    EXPECT_EQ(file, "") << "a printer was chosen, not a file";
    EXPECT_EQ(copies, 2);
    EXPECT_FALSE(all);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 3);
    c.allPages = true;
    printerChooser->answer = c;
    // With all pages chosen the range is not written, so from keeps this 9 although the answer
    // still holds 2.
    from = to = 9;
    EXPECT_TRUE(modWinConstants::ChoosePrinter(5, nullptr, device, driver, port, copies, true, all, from, to, file));
    EXPECT_TRUE(all);
    EXPECT_EQ(from, 9);
    // The PDF file target: its file comes back in place of a printer.
    c.device.clear();
    c.outputFile = "/tmp/report.pdf";
    printerChooser->answer = c;
    EXPECT_TRUE(modWinConstants::ChoosePrinter(5, nullptr, device, driver, port, copies, true, all, from, to, file));
    EXPECT_EQ(device, "");
    EXPECT_EQ(file, "/tmp/report.pdf");
    EXPECT_TRUE(boxes->shown.empty());

    // A dialog that cannot be shown: the error box, false, and the caller's values as they were.
    struct Broken : tw::ui::PrinterChooser {
        std::optional<tw::ui::PrinterChoice> choose(QWidget*, int, bool) override
        {
            tw::raiseError(482, "Printer", "Printer error");
        }
    };
    tw::ui::setPrinterChooser(std::make_unique<Broken>());
    // The chooser this pointed to has just been replaced, so the pointer is cleared to keep it
    // from being used again.
    printerChooser = nullptr;
    device = "KEPT";
    file = "KEPT.pdf";
    EXPECT_FALSE(modWinConstants::ChoosePrinter(5, nullptr, device, driver, port, copies, true, all, from, to, file));
    EXPECT_EQ(device, "KEPT");
    EXPECT_EQ(file, "KEPT.pdf");
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    // ChoosePrinter handles the error itself: it adds its own name to the source and shows a box,
    // so the caller sees just false.
    EXPECT_EQ(boxes->shown[0].text, "Unable to show printer.\r\nNumber: 482\r\nSource: Printer [modWinConstants.ChoosePrinter]"
                                    "\r\nDescription: Printer error");
}

TEST_F(PlatformServices, Help)
{
    modWinConstants::ShowHelp(nullptr, false, 0);
    ASSERT_EQ(helpCalls->calls.size(), 1u);
    // Only the end of the path is compared, since the folder depends on where the program runs.
    EXPECT_TRUE(helpCalls->calls[0].file.endsWith("/Tarnwick.html"));
    EXPECT_TRUE(boxes->shown.empty());
}

}
