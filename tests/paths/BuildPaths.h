#pragma once

#include <QByteArray>
#include <QString>

namespace twtest {

// A path of this build by its name (TW_TEMPLATE_DB, TW_PROGRAM_DIR, TW_FIXTURES_DIR, ...): the
// environment's value where it has one (ctest gives each test its build's), else the value the
// build generated for it. An unknown name throws: a typo must not read as an empty folder.
QString buildPath(const char* name);

// The same as local bytes, for the C interfaces that open files by name.
QByteArray buildPathBytes(const char* name);

}
