#pragma once
// One way for any window to open another subsystem's window: by the window's name, with its public
// properties set by name, and its result signals connected by name. The program fills the registry
// once at start-up; tests register fakes in it.
//
//     tw::windows().open(QStringLiteral("frmNameList"),
//                        {{"Mode", int(WindowMode::Add)}, {"NameType", "IND"}, {"OrgID", orgId}}, this,
//                        {{"FormComplete", [this](const QVariantList& a) { NameChosen(a.value(0).toLongLong()); }}});
//
// open() shows the window modal and returns when it has closed; create() hands the window to its
// caller, for windows kept open and for callers that hold on to it. Properties are set in the order
// given, before the window loads. A name nobody registered, a property or a signal the window does
// not have, or a value the property refuses raises AppError: a slip of the pen never opens a window
// without the settings its caller meant.
//
// Services that are not windows (the conversion support, the printing facade) keep their own factories.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QObject;
class QWidget;

namespace tw {

using WindowProperties = std::vector<std::pair<QString, QVariant>>;
using SignalHandler = std::function<void(const QVariantList& arguments)>;
using SignalHandlers = std::vector<std::pair<QString, SignalHandler>>;

class WindowRegistry {
public:
    struct Entry {
        // A new window over owner (its parent), not yet loaded.
        std::function<QObject*(QWidget* owner)> create;
        // Loads the window, shows it modal and unloads it; returns its result code.
        std::function<int(QObject& window)> showModal;
    };

    // Registers (or replaces) the window of that name.
    void add(const QString& name, Entry entry);
    void remove(const QString& name);
    bool has(const QString& name) const;
    QStringList names() const;
    void clear();

    // A new window of that name with the properties set; the caller owns it.
    std::unique_ptr<QObject> create(const QString& name, const WindowProperties& properties, QWidget* owner) const;
    // Creates the window, connects the handlers, shows it modal and releases it after it closed.
    int open(const QString& name, const WindowProperties& properties, QWidget* owner,
             const SignalHandlers& handlers = {}) const;

    // Each property by name, in order. A property the window does not declare (nor holds as a
    // dynamic property) or a value it refuses raises; an enumeration takes only its own values.
    static void setProperties(QObject& window, const WindowProperties& properties);
    // Calls handler with the signal's arguments each time the window emits the signal of that name
    // (the first of that name), while context lives. No such signal raises.
    static void connectSignal(QObject& window, const QString& signal, QObject* context, SignalHandler handler);

private:
    const Entry& entry(const QString& name) const;
    std::map<QString, Entry> entries_;
};

// The program's registry.
WindowRegistry& windows();

}
