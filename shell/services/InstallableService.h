#pragma once
// A service that a lower library declares and a higher one provides: the interface derives from
// InstallableService<Itself>, the program installs a factory at start-up (tests install fakes),
// and callers ask for a new object, or whether there is anything to ask for at all:
//
//     class ReportAuditor : public InstallableService<ReportAuditor> { ... };
//     ReportAuditor::SetFactory([] { return std::make_unique<clsAudit>(); });   // the program
//     if (auto audit = ReportAuditor::Create()) { ... }                         // nullptr: none
//
// One factory per interface for the whole program; an empty function takes it away again.
// ResetInstalledServices takes every one away at once: the test fixtures run it when a test ends,
// so no test leaves its fakes to the next, whichever services it installed.
#include <functional>
#include <memory>
#include <vector>

namespace installable_detail {
// How to empty each interface's slot, one entry for every interface that was ever given a factory.
inline std::vector<void (*)()>& resetters()
{
    static std::vector<void (*)()> r;
    return r;
}
}

// Every installed factory taken away.
inline void ResetInstalledServices()
{
    for (void (*reset)() : installable_detail::resetters())
        reset();
}

template <class Interface>
class InstallableService {
public:
    using Factory = std::function<std::unique_ptr<Interface>()>;

    static void SetFactory(Factory factory)
    {
        static const bool known = (installable_detail::resetters().push_back([] { slot() = nullptr; }), true);
        (void)known;
        slot() = std::move(factory);
    }
    static bool IsInstalled() { return bool(slot()); }
    // A new object of the installed service; nullptr when none is installed.
    static std::unique_ptr<Interface> Create() { return slot() ? slot()() : nullptr; }

private:
    static Factory& slot()
    {
        static Factory factory;
        return factory;
    }
};
