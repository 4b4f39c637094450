/*
 * Holds the one installed progress service and the stack of open scope titles, both created on
 * first use. A scope pushes and pops its title and turns that into begin, retitle or end on
 * whichever service is installed at that moment.
 */
#include "ProgressService.h"

#include <vector>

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

// The titles of the open scopes, the outermost first.
std::vector<QString>& titles()
{
    static std::vector<QString> t;
    return t;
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
    titles().push_back(title);
    if (titles().size() == 1)
        progress().begin(title);
    else
        progress().retitle(title);
}

ProgressScope::~ProgressScope()
{
    // The pop comes first, so an empty stack means the outermost scope closed; otherwise the
    // enclosing title shows again.
    titles().pop_back();
    if (titles().empty())
        progress().end();
    else
        progress().retitle(titles().back());
}

}
