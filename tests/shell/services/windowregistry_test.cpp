// The window registry: windows made by name with their properties set by name, result signals
// heard by name, and the slips that must not open a window without its settings.
#include "AppError.h"
#include "ServiceFixture.h"
#include "WindowRegistry.h"

#include <QObject>
#include <vector>

namespace {

// A window as the registry sees one: properties under their names, a mode enumeration and a result.
class FakeWindow : public QObject {
    Q_OBJECT
public:
    // Numbered from 1, so the integers callers pass for Mode match these values, and 0 is no mode
    // at all.
    enum class WindowMode { Add = 1, Edit = 2, ViewOnly = 3 };
    Q_ENUM(WindowMode)
    Q_PROPERTY(WindowMode Mode READ Mode WRITE setMode)
    Q_PROPERTY(long OrgID READ OrgID WRITE setOrgID)
    Q_PROPERTY(QString NameType READ NameType WRITE setNameType)
    Q_PROPERTY(long NameID READ NameID)

    WindowMode Mode() const { return mode; }
    // Each setter also notes its property's name in order, which lets a test see the sequence in
    // which the registry applied the settings.
    void setMode(WindowMode m) { mode = m; order << "Mode"; }
    long OrgID() const { return orgId; }
    void setOrgID(long id) { orgId = id; order << "OrgID"; }
    QString NameType() const { return nameType; }
    void setNameType(const QString& t) { nameType = t; order << "NameType"; }
    long NameID() const { return 0; }

    // Starts as 0, which none of the enumerators has, so a mode that was never set cannot pass for
    // a real one.
    WindowMode mode{};
    long orgId = 0;
    QString nameType;
    QStringList order;

signals:
    void FormComplete(long nameId, const QString& tavId);
    void FormCancel();
};

// Registers FakeWindow under a name and keeps track of what the registry does with it: how many
// were made, which one was shown, with what settings, and how many were destroyed.
class Registry : public twtest::ServiceFixture {
protected:
    // Registers FakeWindow; its modal showing emits `result` and records the window it showed.
    void addFake(std::function<void(FakeWindow&)> result = {})
    {
        // The registry gets two functions, one that makes the window and one that shows it modally
        // and returns its result.
        tw::windows().add("frmFake", {[this](QWidget*) -> QObject* {
                                          auto* w = new FakeWindow;
                                          made.push_back(w);
                                          // Counts through the destroyed signal, so a release is
                                          // noticed whoever deletes the window.
                                          QObject::connect(w, &QObject::destroyed, [this] { ++released; });
                                          return w;
                                      },
                                      [this, result](QObject& w) {
                                          shown = static_cast<FakeWindow*>(&w);
                                          // The settings are copied while the window is showing,
                                          // because open() has released it by the time the test
                                          // looks at them.
                                          seenMode = int(shown->mode);
                                          seenOrg = shown->orgId;
                                          if (result)
                                              result(*shown);
                                          return 1;
                                      }});
    }
    // Returns 0 when nothing was raised, so a call that wrongly succeeds cannot match the non-zero
    // number its case expects.
    static long raisedNumber(const std::function<void()>& f)
    {
        try {
            f();
        } catch (...) {
            return tw::currentError().number;
        }
        return 0;
    }

    std::vector<FakeWindow*> made;
    FakeWindow* shown = nullptr;
    int seenMode = 0;
    long seenOrg = 0;
    int released = 0;
};

TEST_F(Registry, CreateSetsThePropertiesByNameInTheOrderGiven)
{
    addFake();
    // The order here differs from the order in which the class declares its properties, so the
    // later check on order shows that the caller's sequence is the one followed. The plain integer
    // 3 arrives as ViewOnly.
    auto w = tw::windows().create("frmFake", {{"NameType", "IND"}, {"Mode", 3}, {"OrgID", 42}}, nullptr);
    auto* f = qobject_cast<FakeWindow*>(w.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->mode, FakeWindow::WindowMode::ViewOnly);
    EXPECT_EQ(f->orgId, 42);
    EXPECT_EQ(f->nameType, "IND");
    EXPECT_EQ(f->order, QStringList({"NameType", "Mode", "OrgID"}));
    EXPECT_EQ(released, 0) << "the caller owns the window it was handed";
    w.reset();
    EXPECT_EQ(released, 1);
}

TEST_F(Registry, OpenShowsTheWindowAndHandsItsResultToTheCaller)
{
    addFake([](FakeWindow& w) { emit w.FormComplete(7, "ABC-123456-C-001"); });
    long chosen = 0;
    QString tav;
    int cancels = 0;
    const int r = tw::windows().open("frmFake", {{"Mode", 1}, {"OrgID", 5}}, nullptr,
                                     {{"FormComplete",
                                       [&](const QVariantList& a) {
                                           // A signal's arguments arrive as a list in the order
                                           // the signal declares them: the id at 0, the text at 1.
                                           chosen = long(a.value(0).toLongLong());
                                           tav = a.value(1).toString();
                                       }},
                                      {"FormCancel", [&](const QVariantList&) { ++cancels; }}});
    EXPECT_EQ(r, 1);
    EXPECT_EQ(seenMode, 1) << "the properties are set before the window shows";
    EXPECT_EQ(seenOrg, 5);
    EXPECT_EQ(chosen, 7);
    EXPECT_EQ(tav, "ABC-123456-C-001");
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(released, 1) << "a window opened modal is released after it closed";
}

TEST_F(Registry, SlipsRaiseInsteadOfOpeningAWindowWithoutItsSettings)
{
    addFake();
    struct Case {
        const char* what;
        std::function<void()> call;
        long number;
    };
    // An unregistered name gives 429, a property or signal the window lacks gives 438, and a value
    // that cannot be set gives 5. Names are case-sensitive: "OrgId" is not found although OrgID
    // exists.
    const Case cases[] = {
        {"a window nobody registered", [] { tw::windows().open("frmNoSuch", {}, nullptr); }, 429},
        {"a property the window does not have", [] { tw::windows().open("frmFake", {{"OrgId", 1}}, nullptr); }, 438},
        {"a read-only property", [] { tw::windows().open("frmFake", {{"NameID", 1}}, nullptr); }, 5},
        {"a value the property refuses", [] { tw::windows().open("frmFake", {{"OrgID", "many"}}, nullptr); }, 5},
        {"a mode that is none of 1, 2, 3", [] { tw::windows().open("frmFake", {{"Mode", 4}}, nullptr); }, 5},
        {"a signal the window does not have",
         [] { tw::windows().open("frmFake", {}, nullptr, {{"FormDone", [](const QVariantList&) {}}}); }, 438},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so a window shown by an earlier one cannot be taken for this one's.
        shown = nullptr;
        EXPECT_EQ(raisedNumber(c.call), c.number);
        EXPECT_EQ(shown, nullptr) << "nothing was shown";
    }
    // In all but the first case the name is registered, so a window may already exist when the
    // call is refused; the counts agree only if it was deleted as well.
    EXPECT_EQ(released, int(made.size())) << "every window made was released";
}

TEST_F(Registry, AHandlerStopsWithItsContext)
{
    addFake();
    auto w = tw::windows().create("frmFake", {}, nullptr);
    auto* f = static_cast<FakeWindow*>(w.get());
    int heard = 0;
    auto context = std::make_unique<QObject>();
    // The connection lasts as long as the context object. The window lives on after
    // context.reset(), so its second FormCancel is emitted but no longer heard, and the count
    // stays at 1.
    tw::WindowRegistry::connectSignal(*f, "FormCancel", context.get(), [&](const QVariantList&) { ++heard; });
    emit f->FormCancel();
    context.reset();
    emit f->FormCancel();
    EXPECT_EQ(heard, 1);
}

}

#include "windowregistry_test.moc"
