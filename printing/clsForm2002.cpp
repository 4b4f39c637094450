/*
 * Maps a form code to a template name and to the SQL that fills it, through two separate lists:
 * the map in fileNames and the switch in CreateSQL. The switch sends a code either to a method of
 * its own or to Shared, which is given a form number. Both SQL entry points report an exception
 * under their own name and pass it on. Nothing ties the two lists together, so a code added or
 * changed in one has to be checked against the other.
 */
#include "clsForm2002.h"

#include "modErrorMgmt.h"

#include <map>

namespace {

// The template of every 2003 code; a code not here has none.
const std::map<long, const char*>& fileNames()
{
    // The key is the form code, not the number in the template's name: 1021 opens kdf-1210.rpt.
    // Some templates serve two codes, namely 1004 and 1014, 1005 and 1007, 1006 and 1008, and 1124
    // and 1224; CreateSQL separates each pair with a flag.
    static const std::map<long, const char*> names{
        {1004, "2003_QV_Informational.rpt"},
        {1005, "2003_QV_Disclosure.rpt"},
        {1006, "2003_FED_Disclosure.rpt"},
        {1007, "2003_QV_Disclosure.rpt"},
        {1008, "2003_FED_Disclosure.rpt"},
        {1009, "2003_Judicial_Qualify_Report.rpt"},
        {1011, "kdf-1000.rpt"},
        {1012, "kdf-1010.rpt"},
        {1014, "2003_QV_Informational.rpt"},
        {1015, "kdf-1100.rpt"},
        {1020, "kdf-1205.rpt"},
        {1021, "kdf-1210.rpt"},
        {1022, "kdf-1220.rpt"},
        {1023, "kdf-1230.rpt"},
        {1024, "kdf-1240.rpt"},
        {1025, "kdf-1250.rpt"},
        {1026, "kdf-1260.rpt"},
        {1031, "kdf-1310.rpt"},
        {1032, "kdf-1320.rpt"},
        {1033, "kdf-1330.rpt"},
        {1041, "kdf-1410.rpt"},
        {1042, "kdf-1420.rpt"},
        {1043, "kdf-1430.rpt"},
        {1044, "kdf-1440.rpt"},
        {1051, "kdf-1510.rpt"},
        {1061, "kdf-1610.rpt"},
        {1062, "kdf-1620.rpt"},
        {1071, "kdf-1710.rpt"},
        {1072, "kdf-1720.rpt"},
        {1101, "kdf-2100A.rpt"},
        {1102, "kdf-2100B.rpt"},
        {1103, "kdf-2100C.rpt"},
        {1104, "kdf-2100D.rpt"},
        {1105, "kdf-2100E.rpt"},
        {1110, "kdf-2110.rpt"},
        {1111, "kdf-2120.rpt"},
        {1112, "kdf-2130.rpt"},
        {1120, "kdf-2210.rpt"},
        {1121, "kdf-2220.rpt"},
        {1122, "kdf-2500.rpt"},
        {1123, "kdf-2510.rpt"},
        {1124, "kdf-2520.rpt"},
        {1125, "kdf-2530.rpt"},
        {1126, "kdf-2540.rpt"},
        {1131, "kdf-3100.rpt"},
        {1132, "kdf-3200.rpt"},
        {1133, "kdf-3300.rpt"},
        {1134, "kdf-3400.rpt"},
        {1135, "kdf-3500.rpt"},
        {1136, "kdf-3500-main.rpt"},
        {1137, "kdf-3500-add.rpt"},
        {1138, "kdf-3600.rpt"},
        {1139, "kdf-3700.rpt"},
        {1140, "kdf-3800.rpt"},
        {1160, "kdf-4000.rpt"},
        {1161, "kdf-4010.rpt"},
        {1162, "kdf-4100.rpt"},
        {1163, "kdf-4110.rpt"},
        {1164, "kdf-4200.rpt"},
        {1170, "kdf-5200.rpt"},
        {1180, "kdf-6000.rpt"},
        {1181, "kdf-6100.rpt"},
        {1182, "kdf-6200.rpt"},
        {1183, "kdf-6300.rpt"},
        {1224, "kdf-2520.rpt"},
    };
    return names;
}

}

// An unknown code gives a null string, so the caller has to test for an empty name before opening
// a template.
QString clsForm2002::GetFormFileName() const
{
    const auto it = fileNames().find(FormType());
    return it == fileNames().end() ? QString() : QString::fromLatin1(it->second);
}

// Chooses by FormType() alone. A code that is not listed gives empty SQL without raising an error.
QString clsForm2002::CreateSQL()
{
    try {
        switch (FormType()) {
        // Pairs with case 1014, which calls the same method with true; the two share one template,
        // so the flag alone makes them differ.
        case 1004: return GetFormSQL_QV_Informational(false);
        case 1005: return GetFormSQL_QV_Disclosure(false);
        case 1006: return GetFormSQL_FED_Disclosure(false);
        case 1007: return GetFormSQL_QV_Disclosure(true);
        case 1008: return GetFormSQL_FED_Disclosure(true);
        case 1009: return GetFormSQL_JQY_Disclosure();
        case 1011: return GetFormSQL_1000();
        // Shared takes the form number, not the code: code 1012 asks for form 1010. The name and
        // the number in each such call belong together and have to be changed together.
        case 1012: return Shared("GetFormSQL_1010", 1010);
        case 1014: return GetFormSQL_QV_Informational(true);
        case 1015: return GetFormSQL_1100();
        case 1020: return Shared("GetFormSQL_1205", 1205);
        case 1021: return Shared("GetFormSQL_1210", 1210);
        case 1022: return Shared("GetFormSQL_1220", 1220);
        case 1023: return Shared("GetFormSQL_1230", 1230);
        case 1024: return Shared("GetFormSQL_1240", 1240);
        case 1025: return Shared("GetFormSQL_1250", 1250);
        case 1026: return Shared("GetFormSQL_1260", 1260);
        case 1031: return GetFormSQL_1310();
        case 1032: return GetFormSQL_1320();
        case 1033: return Shared("GetFormSQL_1330", 1330);
        case 1041: return Shared("GetFormSQL_1410", 1410);
        case 1042: return Shared("GetFormSQL_1420", 1420);
        case 1043: return Shared("GetFormSQL_1430", 1430);
        case 1044: return GetFormSQL_1440();
        case 1051: return Shared("GetFormSQL_1510", 1510);
        case 1061: return GetFormSQL_1610();
        case 1062: return GetFormSQL_1620();
        case 1071: return GetFormSQL_1710();
        case 1072: return Shared("GetFormSQL_1720", 1720);
        // The five parts of form 2100, A to E, have consecutive codes from 1101 to 1105, each with
        // its own template and query.
        case 1101: return GetFormSQL_2100A();
        case 1102: return GetFormSQL_2100B();
        case 1103: return GetFormSQL_2100C();
        case 1104: return GetFormSQL_2100D();
        case 1105: return GetFormSQL_2100E();
        case 1110: return GetFormSQL_2110();
        case 1111: return GetFormSQL_2120();
        case 1112: return GetFormSQL_2130();
        case 1120: return GetFormSQL_2210();
        case 1121: return GetFormSQL_2220();
        case 1122: return GetFormSQL_2500();
        case 1123: return Shared("GetFormSQL_2510", 2510);
        // False here and true for 1224 at the end of the list, both on kdf-2520.rpt.
        case 1124: return GetFormSQL_2520(false);
        case 1125: return GetFormSQL_2530();
        case 1126: return GetFormSQL_2540();
        case 1131: return GetFormSQL_3100();
        case 1132: return GetFormSQL_3200();
        case 1133: return GetFormSQL_3300();
        case 1134: return GetFormSQL_3400();
        // Form 3500 is spread over three codes with separate templates and queries: 1135 for
        // kdf-3500.rpt, 1136 for kdf-3500-main.rpt and 1137 for kdf-3500-add.rpt.
        case 1135: return GetFormSQL_3500();
        case 1136: return GetFormSQL_3500_Main();
        case 1137: return GetFormSQL_3500_Sub();
        case 1138: return GetFormSQL_3600();
        case 1139: return GetFormSQL_3700();
        case 1140: return GetFormSQL_3800();
        case 1160: return GetFormSQL_4000();
        case 1161: return GetFormSQL_4010();
        case 1162: return Shared("GetFormSQL_4100", 4100);
        case 1163: return Shared("GetFormSQL_4110", 4110);
        case 1164: return Shared("GetFormSQL_4200", 4200);
        case 1181: return GetFormSQL_6100();
        case 1182: return GetFormSQL_6200();
        case 1183: return GetFormSQL_6300();
        case 1224: return GetFormSQL_2520(true);
        // Codes 1170 and 1180 also end here: they have a template but no query, so empty SQL does
        // not by itself mean that the code is unknown.
        default: return {};
        }
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2002.CreateSQL"));
        // Rethrows the exception that was caught, with its type intact, so callers can still tell
        // failures apart after the report.
        throw;
    }
}

// Adds only the error report; the SQL comes unchanged from ParameterFieldsSQL, and unlike
// CreateSQL the form code is not looked at here.
QString clsForm2002::GetParameterFieldsSQL()
{
    try {
        return ParameterFieldsSQL();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2002.GetParameterFieldsSQL"));
        throw;
    }
}
