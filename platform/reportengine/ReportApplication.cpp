/*
 * Registers the report fonts on construction and keeps the resulting flag.
 */
#include "ReportApplication.h"

#include "ReportFonts.h"

namespace tw::report {

ReportApplication::ReportApplication() : fonts_(registerFonts()) {}

}
