#pragma once
// The save and open file dialogs as a service: the program shows Qt's own (non-native) dialog, so
// it works and looks the same everywhere; tests install a scripted one that records what it was
// asked and answers with a path or a cancel.
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace tw::ui {

struct FileDialogRequest {
    enum class Kind { Save, Open };
    Kind kind = Kind::Save;
    QString title;
    QString folder;            // the folder shown first ("" the current one)
    QString fileName;          // the name proposed in the box
    QStringList filters;       // in Qt's form: "Tarnwick Data File (*.twd)"
    int selectedFilter = 0;    // index into filters
    QString defaultSuffix;     // without the point: "twd"
    bool confirmOverwrite = true;   // a save over an existing file asks first
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen file's full path; nullopt when cancelled.
    virtual std::optional<QString> choose(QWidget* owner, const FileDialogRequest& request) = 0;
};

class QtFileDialogService : public FileDialogService {
public:
    std::optional<QString> choose(QWidget* owner, const FileDialogRequest& request) override;
};

// Tests: answers in order (nullopt = cancel; none left = cancel) and keeps every request.
class ScriptedFileDialogService : public FileDialogService {
public:
    std::optional<QString> choose(QWidget* owner, const FileDialogRequest& request) override;
    std::deque<std::optional<QString>> answers;
    std::vector<FileDialogRequest> asked;
    void expect(std::optional<QString> path) { answers.push_back(std::move(path)); }
};

FileDialogService& fileDialogs();
// nullptr puts back the Qt dialog.
void setFileDialogService(std::unique_ptr<FileDialogService> s);

}
