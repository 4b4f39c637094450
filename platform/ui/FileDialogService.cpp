#include "FileDialogService.h"

#include <QDir>
#include <QFileDialog>

namespace tw::ui {

namespace {
std::unique_ptr<FileDialogService>& slot()
{
    static std::unique_ptr<FileDialogService> s = std::make_unique<QtFileDialogService>();
    return s;
}
}

FileDialogService& fileDialogs() { return *slot(); }

void setFileDialogService(std::unique_ptr<FileDialogService> s)
{
    // The service replaced is destroyed here, so a reference from fileDialogs() must not be kept
    // across this call.
    slot() = s ? std::move(s) : std::make_unique<QtFileDialogService>();
}

std::optional<QString> QtFileDialogService::choose(QWidget* owner, const FileDialogRequest& r)
{
    QFileDialog dlg(owner, r.title, r.folder);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    const bool save = r.kind == FileDialogRequest::Kind::Save;
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets a save name a file that does not exist yet; ExistingFile makes an open insist
    // on one that does.
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.filters.isEmpty()) {
        dlg.setNameFilters(r.filters);
        // An index outside the list is ignored, leaving the dialog's own choice of filter.
        if (r.selectedFilter >= 0 && r.selectedFilter < r.filters.size())
            dlg.selectNameFilter(r.filters.at(r.selectedFilter));
    }
    if (!r.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::fromNativeSeparators(dlg.selectedFiles().constFirst());
}

std::optional<QString> ScriptedFileDialogService::choose(QWidget*, const FileDialogRequest& request)
{
    asked.push_back(request);
    if (answers.empty())
        return std::nullopt;
    // Taken out as a QString and wrapped on the way out: GCC 12 cannot follow a moved-from
    // optional's string here and warns that it may be used uninitialised.
    const bool answered = answers.front().has_value();
    QString a = answered ? std::move(*answers.front()) : QString();
    // Removed before the cancel check, so a scripted cancel uses up its turn too.
    answers.pop_front();
    if (!answered)
        return std::nullopt;
    return a;
}

}
