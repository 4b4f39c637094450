#pragma once
// The application object reports run in: one per printing facade. Making one registers the
// report fonts with the program.
namespace tw::report {

class ReportApplication {
public:
    ReportApplication();
    // Whether the report fonts are on this machine.
    bool fontsRegistered() const { return fonts_; }

private:
    bool fonts_ = false;
};

}
