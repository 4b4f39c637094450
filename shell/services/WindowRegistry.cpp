/*
 * Creates windows by name, hands them property values and runs them modally, reporting failures
 * through raiseError. open goes through create, which sets the properties, then connects the
 * handlers, and only then shows the window. Handlers are reached through SignalRelay, an object
 * made for one connection that turns the raw signal arguments into a list of values. windows()
 * gives the registry the program shares.
 */
#include "WindowRegistry.h"

#include "AppError.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>

namespace tw {

namespace {

const QString kSource = QStringLiteral("WindowRegistry");

// Receives one signal of any signature and hands its arguments on as values. It has no slots of
// its own: the connection names the first method index past QObject's, which qt_metacall takes.
class SignalRelay : public QObject {
public:
    // The sender owns the relay as its parent, so the connection ends with it at the latest.
    // hasContext_ remembers that a context was given, since a cleared QPointer looks the same as
    // none.
    SignalRelay(QObject& sender, const QMetaMethod& signal, QObject* context, SignalHandler handler)
        : QObject(&sender), signal_(signal), context_(context), hasContext_(context != nullptr),
          handler_(std::move(handler))
    {
        // Gone with its context, not only with the sender.
        if (context)
            QObject::connect(context, &QObject::destroyed, this, &QObject::deleteLater);
    }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override
    {
        // The base class handles its own method indexes and subtracts their count, so the relay's
        // single method arrives here as 0. A negative id means the call was already handled.
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        // deleteLater may leave the relay alive for a while after its context is gone; this test
        // keeps the handler from running then.
        if (id == 0 && (!hasContext_ || context_)) {
            QVariantList values;
            // args[0] is the place for a return value, so the signal's first argument is args[1].
            for (int i = 0; i < signal_.parameterCount(); ++i)
                values << QVariant(signal_.parameterMetaType(i), args[i + 1]);
            handler_(values);
        }
        return id - 1;
    }

private:
    QMetaMethod signal_;
    QPointer<QObject> context_;
    bool hasContext_;
    SignalHandler handler_;
};

}

void WindowRegistry::add(const QString& name, Entry e)
{
    entries_[name] = std::move(e);
}

void WindowRegistry::remove(const QString& name) { entries_.erase(name); }

bool WindowRegistry::has(const QString& name) const { return entries_.count(name) != 0; }

QStringList WindowRegistry::names() const
{
    QStringList out;
    for (const auto& [name, e] : entries_)
        out << name;
    return out;
}

void WindowRegistry::clear() { entries_.clear(); }

const WindowRegistry::Entry& WindowRegistry::entry(const QString& name) const
{
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->second.create)
        raiseError(429, kSource, QStringLiteral("No window named %1 is registered.").arg(name));
    return it->second;
}

std::unique_ptr<QObject> WindowRegistry::create(const QString& name, const WindowProperties& properties,
                                                QWidget* owner) const
{
    std::unique_ptr<QObject> w(entry(name).create(owner));
    if (!w)
        raiseError(429, kSource, QStringLiteral("The window %1 could not be created.").arg(name));
    setProperties(*w, properties);
    return w;
}

int WindowRegistry::open(const QString& name, const WindowProperties& properties, QWidget* owner,
                         const SignalHandlers& handlers) const
{
    const Entry& e = entry(name);
    std::unique_ptr<QObject> w = create(name, properties, owner);
    // Connected before showing, so that signals sent while the window is up reach the handlers.
    for (const auto& [signal, handler] : handlers)
        connectSignal(*w, signal, nullptr, handler);
    if (!e.showModal)
        raiseError(429, kSource, QStringLiteral("The window %1 cannot be shown modal.").arg(name));
    // Tells whether the window was deleted during the modal run; the unique_ptr must then give up
    // its pointer, or the window would be deleted twice.
    QPointer<QObject> shown(w.get());
    const int r = e.showModal(*w);
    // A window its owner took with it while it was shown (the program ending under it) is gone already.
    if (!shown)
        (void)w.release();
    return r;
}

void WindowRegistry::setProperties(QObject& window, const WindowProperties& properties)
{
    const QMetaObject* mo = window.metaObject();
    for (const auto& [name, value] : properties) {
        const QByteArray key = name.toLatin1();
        const int index = mo->indexOfProperty(key.constData());
        if (index < 0) {
            // setProperty would silently add an unknown name, so a dynamic property must already
            // exist on the window.
            if (!window.dynamicPropertyNames().contains(key))
                raiseError(438, kSource,
                           QStringLiteral("The window %1 has no property %2.").arg(window.objectName(), name));
            window.setProperty(key.constData(), value);
            continue;
        }
        const QMetaProperty p = mo->property(index);
        if (p.isEnumType() && !p.enumerator().isFlag()) {
            bool ok = false;
            const int v = value.toInt(&ok);
            // Numbers must match a key of the enum; text skips this check and is left to write,
            // which can resolve key names.
            if (value.metaType().id() != QMetaType::QString && (!ok || !p.enumerator().valueToKey(v)))
                raiseError(err::InvalidProcedureCall, kSource,
                           QStringLiteral("%1 is no value of the property %2 of %3.")
                               .arg(value.toString(), name, window.objectName()));
        }
        if (!p.isWritable() || !p.write(&window, value))
            raiseError(err::InvalidProcedureCall, kSource,
                       QStringLiteral("The property %1 of %2 does not take the value %3.")
                           .arg(name, window.objectName(), value.toString()));
    }
}

void WindowRegistry::connectSignal(QObject& window, const QString& signal, QObject* context, SignalHandler handler)
{
    const QMetaObject* mo = window.metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // The first signal of that name is taken, whatever its parameters, and inherited methods
        // come first in the index order.
        if (m.methodType() != QMetaMethod::Signal || QString::fromLatin1(m.name()) != signal)
            continue;
        auto* relay = new SignalRelay(window, m, context, std::move(handler));
        // QObject's method count is the index just past its own methods, which reaches the relay
        // as 0. The direct connection runs the handler before the emit returns.
        QMetaObject::connect(&window, m.methodIndex(), relay, QObject::staticMetaObject.methodCount(),
                             Qt::DirectConnection);
        return;
    }
    raiseError(438, kSource, QStringLiteral("The window %1 has no signal %2.").arg(window.objectName(), signal));
}

WindowRegistry& windows()
{
    static WindowRegistry r;
    return r;
}

}
