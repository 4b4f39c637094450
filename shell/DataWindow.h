#pragma once
// The base of every data window (the dialogs that pick, add, edit or show one record): its Mode,
// the completion flag, the one close path that raises FormComplete or FormCancel exactly once,
// the default and cancel buttons, the activation step, view-only mode, the input rules of its
// boxes, required marks and the validation box.
//
// The caller (a window of another subsystem opens it through the window registry instead) keeps a
// modal child on its stack, over itself as parent, so the child is gone when the call returns:
//     frmMiscEntry entry(this);
//     entry.setMode(WindowMode::Add);  ... the other properties ...
//     connect(&entry, &frmMiscEntry::FormComplete, this, &frmX::mfrmEntry_FormComplete);
//     connect(&entry, &DataWindow::FormCancel, this, &frmX::mfrmEntry_FormCancel);
//     entry.ShowModal();   // loads, shows modal, unloads: the handler has run when it returns
// A child that must outlive the call is made with new over its parent, which alone owns it: never
// also a unique_ptr's, or two owners delete it.
//
// A window:
//   - constructor: ui->setupUi(this); SetDefaultAndCancel(...) only where its buttons have those
//     roles; SetModeControls(...); AttachField(box, FieldFilter::Kind::Date) for boxes with rules of
//     their own (every other text box gets the window rule and is trimmed when left);
//   - onLoad(): lookups, the record, MarkRequiredField(...) for every required box;
//   - onActivate(): what it shows on every activation; ApplyMode() runs right after it;
//   - emitFormComplete(): `emit FormComplete(its result)`, a signal the window declares itself;
//   - onUnload(): releases its private state;
//   - OK: `if (!ValidateX()) return; CompleteAndUnload();`  Cancel: `CancelAndUnload();`
//
// Every command button but Cancel and Close takes the focus when it is pressed, before it acts,
// also when its access key or Enter pressed it: the box that had the focus is left and its leave
// rule runs (a date typed "1/2/80" is stored as 01/02/1980), as with a click. Cancel and Close
// close without it, as does the close box.
//
// Activation runs when the window is shown and again when a modal child window (shown with
// ShowModal) has closed. Message boxes do not count, so a refused OK keeps what was typed;
// in Mode 3 the view-only state is also re-applied whenever the window becomes active.
//
// Two ways of Qt's controls that windows must mind:
//   - a QComboBox selects its first item by itself and signals on clear(): fill it with signals
//     blocked and no selection (LookupQuery does), then set selections with signals on, because
//     code-made selections must run the change handlers as the user's would;
//   - a control on a tab that is not in front is !isHidden() but !isVisible(): "visible" in the
//     window rules means !isHidden().
#include "FieldFilter.h"

#include <QDialog>
#include <functional>
#include <QList>
#include <QPair>
#include <QString>

class QAbstractButton;
class QPushButton;

class DataWindow : public QDialog {
    Q_OBJECT
public:
    // What the caller opens the window for; the values are those the callers have always passed.
    enum class WindowMode { Add = 1, Edit = 2, ViewOnly = 3 };
    Q_ENUM(WindowMode)
    Q_PROPERTY(WindowMode Mode READ Mode WRITE setMode)

    explicit DataWindow(QWidget* parent = nullptr);
    ~DataWindow() override;

    WindowMode Mode() const { return mode_; }
    void setMode(WindowMode mode) { mode_ = mode; }
    bool IsViewOnly() const { return mode_ == WindowMode::ViewOnly; }

    // Loads the window (completion flag cleared, onLoad()). False when it unloaded itself while loading.
    Q_INVOKABLE bool Load();
    bool IsLoaded() const { return loaded_; }
    // Loads when needed, shows modal over its parent, unloads, then activates the owner again.
    int ShowModal();
    // Closes the window through its one close path; the result event follows the completion flag.
    void Unload();
    // The activation step: onActivate(), then ApplyMode().
    void Activate();

    // The controls that view-only mode changes.
    struct ModeControls {
        QList<QWidget*> inputs;                            // frames or boxes: disabled in Mode 3
        QAbstractButton* ok = nullptr;                     // hidden in Mode 3
        QAbstractButton* cancel = nullptr;                 // "&Close" in Mode 3
        QList<QWidget*> pickButtons;                       // buttons that pick or change a linked record: hidden
        QList<QPair<QAbstractButton*, QString>> viewButtons;   // recaptioned in Mode 3 ("&View Candidate")
        bool restoreInOtherModes = true;                   // Mode 1 and 2 set them back
    };
    void SetModeControls(const ModeControls& controls);

    // A slot body that shows the error box (message, procedure) instead of letting an error reach
    // the event loop.
    static std::function<void()> Guarded(const QString& message, const QString& procedure, std::function<void()> body);

    // Collecting validation messages: each one after a line break.
    static void AddMessage(QString& messages, const QString& message);
    static QString MustBeEntered(const QString& field);    // "A valid " + field + " must be entered."
    static QString MustBeSelected(const QString& field);   // "A valid " + field + " must be selected."

signals:
    void FormCancel();

protected:
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void emitFormComplete() {}
    virtual void onUnload() {}
    // Mode 3: inputs disabled, OK and pick buttons hidden, view captions, Cancel "&Close"; other
    // modes set them back. Windows with rules of their own override it.
    virtual void ApplyMode();
    // Whether the window's key rule (upper case, no double quote) applies now.
    virtual bool KeyPreviewActive() const { return true; }

    bool Completed() const { return completed_; }
    void setCompleted(bool done) { completed_ = done; }
    void CompleteAndUnload();   // completion flag set, then Unload()
    void CancelAndUnload();     // completion flag cleared, then Unload()

    // Enter presses def, Esc presses cancel; nullptr: that key does nothing. No other button is a default.
    void SetDefaultAndCancel(QPushButton* def, QAbstractButton* cancel);
    // The rules of `kind` on box, with this window's key rule.
    FieldFilter* AttachField(QWidget* box, FieldFilter::Kind kind);
    // Marks box and every label that names it (its buddy).
    void MarkRequiredField(QWidget* box, bool required = true);
    // Nothing collected: true. Otherwise one information box titled `title`: the heading, a line
    // break and the collected messages (so a blank line follows the heading); false.
    bool ShowValidationBox(const QString& title, const QString& heading, const QString& messages);

    void done(int r) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SetUpOnce();
    static bool usable(QAbstractButton* b);
    // Cancel and Close leave the focused box alone: they close without its rule.
    bool ClosesWithoutLeaving(const QAbstractButton* b) const;
    // The focused box is left for b, so its leave rule runs before b acts.
    void LeaveFocusedBoxFor(QAbstractButton* b);

    WindowMode mode_{};
    bool completed_ = false;
    bool loaded_ = false;
    bool unloading_ = false;
    bool setUp_ = false;
    QPushButton* default_ = nullptr;
    QAbstractButton* cancel_ = nullptr;
    ModeControls modeControls_;
    QString cancelCaption_;
    QList<QString> viewOriginals_;
};

using WindowMode = DataWindow::WindowMode;
