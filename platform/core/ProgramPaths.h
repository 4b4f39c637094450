#pragma once
// Everything the program needs lies relative to its own folder.
#include <QString>

namespace tw {

class ProgramPaths {
public:
    static QString programFolder();
    // Tests point the program at a temporary folder; an empty text restores the executable's folder.
    static void overrideFolder(const QString& folder);

    static QString dbsFolder();      // <folder>/dbs
    static QString dataFile();       // <folder>/dbs/tw_data.mdb
    static QString templateFile();   // <folder>/dbs/tw_data_empty.mdb
    static QString reportsFolder();  // <folder>/Reports
    static QString helpFile();       // <folder>/Tarnwick.html
};

}
