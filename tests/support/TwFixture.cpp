/*
 * Swaps the services a person would answer for scripted ones, keeping a plain pointer to each
 * while the service setter takes ownership, and removes them after the test. The pointers are
 * valid only between SetUp and TearDown. The dialog check comes first in TearDown because it reads
 * the runner that is removed further down.
 */
#include "TwFixture.h"

#include <algorithm>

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
    auto f = std::make_unique<tw::ui::ScriptedFileDialogService>();
    fileDialogs = f.get();
    tw::ui::setFileDialogService(std::move(f));
    ServiceFixture::SetUp();
}

void TwFixture::TearDown()
{
    // A step that drives a nested dialog fails the test when the dialog never appeared.
    for (const auto& [name, handlers] : dialogs->handlers)
        if (!handlers.empty() && std::find(dialogs->opened.begin(), dialogs->opened.end(), name) == dialogs->opened.end())
            ADD_FAILURE() << "the dialog " << name.toStdString() << " that the test drives never appeared";
    ServiceFixture::TearDown();
    tw::ui::setDialogRunner(nullptr);
    tw::ui::setHelpService(nullptr);
    tw::ui::setPrinterChooser(nullptr);
    tw::ui::setFileDialogService(nullptr);
    // Cleared once the services are gone, so no pointer outlives what it pointed at.
    fileDialogs = nullptr;
    dialogs = nullptr;
    helpCalls = nullptr;
    printerChooser = nullptr;
}

}
