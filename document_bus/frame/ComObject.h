#pragma once
// What the agency libraries' classes keep of COM: each public class has a ProgID ("library.class"),
// a class identifier, one interface identifier and, for some, earlier interface identifiers that it
// still answers to. Objects are created by ProgID or class identifier and owned by their creator.
// An object is used only on the thread that created it.
#include <QString>
#include <initializer_list>
#include <vector>

namespace tw::agency {

struct ClassInfo {
    QString library;                 // "TW_document_bus"
    QString className;               // "clsDocument"
    QString classId;                 // lower case, without braces
    QString interfaceId;
    std::vector<QString> earlierInterfaceIds;

    QString progId() const { return library + u'.' + className; }
};

// "{1B31CF45-06D6-...}" and "1b31cf45-06d6-..." are the same identifier.
QString normalizedGuid(const QString& text);

class ComObject {
public:
    virtual ~ComObject();
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    virtual const ClassInfo& classInfo() const = 0;
    QString ProgID() const { return classInfo().progId(); }
    QString ClassID() const { return QLatin1Char('{') + classInfo().classId + QLatin1Char('}'); }
    // The class's interface, its earlier interfaces, and IUnknown and IDispatch, which every
    // object of a dual interface has.
    bool SupportsInterface(const QString& interfaceId) const;

protected:
    ComObject() = default;
};

// Whether `text` names the class by its ProgID (letter case aside) or its class identifier.
bool namesClass(const ClassInfo& info, const QString& text);

}
