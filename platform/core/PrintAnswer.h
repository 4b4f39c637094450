#pragma once
// What a print of a made report answers, from the report engine through the printing facade to
// the windows that print without a preview.
namespace PrintAnswer {

enum Code : long {
    Printed = 0,
    Failed = 2,      // no report to print, or the printer or its file could not take it
    Cancelled = 5,   // the person stopped it at the print dialog: not reported as a failure
};

}
