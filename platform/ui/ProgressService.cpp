#include "ProgressService.h"

namespace tw::ui {

namespace {
class SilentProgress : public ProgressService {
public:
    void begin(const QString&) override {}
    void end() override {}
    void step(const QString&, long, long) override {}
};

std::unique_ptr<ProgressService>& slot()
{
    static std::unique_ptr<ProgressService> s = std::make_unique<SilentProgress>();
    return s;
}

int& depth()
{
    static int d = 0;
    return d;
}
}

ProgressService& progress() { return *slot(); }

void setProgressService(std::unique_ptr<ProgressService> s)
{
    slot() = s ? std::move(s) : std::make_unique<SilentProgress>();
}

void reportProgress(const QString& section, long done, long total) { progress().step(section, done, total); }

ProgressScope::ProgressScope(const QString& title)
{
    if (depth()++ == 0)
        progress().begin(title);
}

ProgressScope::~ProgressScope()
{
    if (--depth() == 0)
        progress().end();
}

}
