#pragma once
// The help file, shown in a help window of our own.
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace tw::ui {

class HelpService {
public:
    virtual ~HelpService() = default;
    // Opens (or brings forward) the help window on the file's start, or on the topic contextId.
    virtual void show(QWidget* owner, const QString& helpFile, bool byContext, long contextId) = 0;
};

class QtHelpService : public HelpService {
public:
    void show(QWidget* owner, const QString& helpFile, bool byContext, long contextId) override;
};

class RecordingHelpService : public HelpService {
public:
    struct Call { QString file; bool byContext; long contextId; };
    void show(QWidget*, const QString& helpFile, bool byContext, long contextId) override
    {
        calls.push_back({helpFile, byContext, contextId});
    }
    std::vector<Call> calls;
};

HelpService& help();
void setHelpService(std::unique_ptr<HelpService> h);

}
