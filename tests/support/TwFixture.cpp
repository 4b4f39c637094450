#include "TwFixture.h"

namespace twtest {

void TwFixture::SetUp()
{
    auto d = std::make_unique<tw::ui::ScriptedDialogRunner>();
    dialogs = d.get();
    tw::ui::setDialogRunner(std::move(d));
    auto h = std::make_unique<tw::ui::RecordingHelpService>();
    helpCalls = h.get();
    tw::ui::setHelpService(std::move(h));
    auto p = std::make_unique<tw::ui::ScriptedPrinterChooser>();
    printerChooser = p.get();
    tw::ui::setPrinterChooser(std::move(p));
    ServiceFixture::SetUp();
}

void TwFixture::TearDown()
{
    ServiceFixture::TearDown();
    tw::ui::setDialogRunner(nullptr);
    tw::ui::setHelpService(nullptr);
    tw::ui::setPrinterChooser(nullptr);
    dialogs = nullptr;
    helpCalls = nullptr;
    printerChooser = nullptr;
}

}
