#pragma once
// The fixture of the window tests: the service fixture, and scripted dialogs, help and printer
// choice in place of the ones a person answers.
#include "DialogRunner.h"
#include "FileDialogService.h"
#include "HelpService.h"
#include "PrinterChooser.h"
#include "ServiceFixture.h"

namespace twtest {

class TwFixture : public ServiceFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    tw::ui::ScriptedDialogRunner* dialogs = nullptr;    // handlers for modal windows
    tw::ui::RecordingHelpService* helpCalls = nullptr;
    tw::ui::ScriptedPrinterChooser* printerChooser = nullptr;
    tw::ui::ScriptedFileDialogService* fileDialogs = nullptr;   // save/open dialogs: cancel unless told
};

}
