#include "DataWindow.h"

#include "AccessibleNames.h"
#include "DialogRunner.h"
#include "MessageService.h"
#include "ModalHold.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>

DataWindow::DataWindow(QWidget* parent) : QDialog(parent)
{
    AccessibleNames::Install();
    ModalHold::Install();
}

DataWindow::~DataWindow() = default;

void DataWindow::SetUpOnce()
{
    if (setUp_)
        return;
    setUp_ = true;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(b == default_);
        // Pressed comes before clicked, whichever way the button is pressed (mouse, Space, its
        // access key, Enter on the default button).
        connect(b, &QAbstractButton::pressed, this, [this, b] {
            if (!ClosesWithoutLeaving(b))
                LeaveFocusedBoxFor(b);
        });
    }
    AccessibleNames::NameListsByTheirLabels(this);
    // Every text box gets the window's key rule; those without rules of their own are trimmed when left.
    QList<QWidget*> boxes;
    for (QLineEdit* l : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(l->parentWidget()))
            boxes << l;
    for (QPlainTextEdit* p : findChildren<QPlainTextEdit*>())
        boxes << p;
    for (QTextEdit* t : findChildren<QTextEdit*>())
        boxes << t;
    for (QComboBox* c : findChildren<QComboBox*>())
        if (c->isEditable())
            boxes << c;
    for (QWidget* box : boxes) {
        FieldFilter* f = FieldFilter::of(box);
        if (!f)
            f = FieldFilter::attach(box, FieldFilter::Kind::Text);
        if (f)
            f->setWindowRule([this] { return KeyPreviewActive(); });
    }
}

bool DataWindow::Load()
{
    if (loaded_)
        return true;
    SetUpOnce();
    completed_ = false;
    loaded_ = true;
    try {
        onLoad();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error loading the window."), objectName() + QStringLiteral(".Form_Load"));
    }
    return loaded_;
}

int DataWindow::ShowModal()
{
    if (!loaded_ && !Load())
        return QDialog::Rejected;
    QPointer<DataWindow> self(this);
    QPointer<DataWindow> owner = qobject_cast<DataWindow*>(parentWidget() ? parentWidget()->window() : nullptr);
    const int r = tw::ui::runModal(*this);
    // A window that went while it was shown (the program ending under it) has nothing left to do.
    if (!self)
        return QDialog::Rejected;
    if (loaded_)
        Unload();
    // The owner is activated again, as it is when any modal child closes.
    if (owner && owner->IsLoaded() && owner->isVisible())
        owner->Activate();
    return r;
}

void DataWindow::Unload()
{
    done(completed_ ? QDialog::Accepted : QDialog::Rejected);
}

void DataWindow::CompleteAndUnload()
{
    completed_ = true;
    Unload();
}

void DataWindow::CancelAndUnload()
{
    completed_ = false;
    Unload();
}

void DataWindow::done(int r)
{
    if (!loaded_ || unloading_) {
        QDialog::done(r);
        return;
    }
    // The one close path (OK, Cancel, Esc, the close box): the result event once, before the
    // window goes, then its private state.
    unloading_ = true;
    const bool complete = completed_;
    try {
        if (complete)
            emitFormComplete();
        else
            emit FormCancel();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error closing the window."), objectName() + QStringLiteral(".Form_Unload"));
    }
    try {
        onUnload();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error closing the window."), objectName() + QStringLiteral(".Form_Unload"));
    }
    loaded_ = false;
    unloading_ = false;
    QDialog::done(complete ? QDialog::Accepted : QDialog::Rejected);
}

void DataWindow::Activate()
{
    try {
        onActivate();
        ApplyMode();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error showing the window."), objectName() + QStringLiteral(".Form_Activate"));
    }
}

void DataWindow::SetModeControls(const ModeControls& controls)
{
    modeControls_ = controls;
    cancelCaption_ = controls.cancel ? controls.cancel->text() : QString();
    viewOriginals_.clear();
    for (const auto& [button, caption] : controls.viewButtons)
        viewOriginals_ << (button ? button->text() : QString());
}

void DataWindow::ApplyMode()
{
    const bool view = IsViewOnly();
    if (!view && !modeControls_.restoreInOtherModes)
        return;
    for (QWidget* w : modeControls_.inputs)
        if (w)
            w->setEnabled(!view);
    if (modeControls_.ok)
        modeControls_.ok->setHidden(view);
    for (QWidget* b : modeControls_.pickButtons)
        if (b)
            b->setHidden(view);
    for (qsizetype i = 0; i < modeControls_.viewButtons.size(); ++i)
        if (QAbstractButton* b = modeControls_.viewButtons[i].first)
            b->setText(view ? modeControls_.viewButtons[i].second : viewOriginals_.value(i));
    if (modeControls_.cancel)
        modeControls_.cancel->setText(view ? QStringLiteral("&Close") : cancelCaption_);
}

void DataWindow::SetDefaultAndCancel(QPushButton* def, QAbstractButton* cancel)
{
    default_ = def;
    cancel_ = cancel;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(b == def);
    }
}

FieldFilter* DataWindow::AttachField(QWidget* box, FieldFilter::Kind kind)
{
    FieldFilter* f = FieldFilter::attach(box, kind);
    if (f)
        f->setWindowRule([this] { return KeyPreviewActive(); });
    return f;
}

void DataWindow::MarkRequiredField(QWidget* box, bool required)
{
    if (!box)
        return;
    modControlFuns::MarkRequired(required, box);
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == box)
            modControlFuns::MarkRequired(required, l);
}

void DataWindow::AddMessage(QString& messages, const QString& message)
{
    messages += QStringLiteral("\r\n") + message;
}

QString DataWindow::MustBeEntered(const QString& field)
{
    return QStringLiteral("A valid ") + field + QStringLiteral(" must be entered.");
}

QString DataWindow::MustBeSelected(const QString& field)
{
    return QStringLiteral("A valid ") + field + QStringLiteral(" must be selected.");
}

bool DataWindow::ShowValidationBox(const QString& title, const QString& heading, const QString& messages)
{
    if (messages.isEmpty())
        return true;
    tw::ui::messages().show(this, tw::ui::Icon::Information, tw::ui::Buttons::Ok, title,
                            heading + QStringLiteral("\r\n") + messages);
    return false;
}

bool DataWindow::event(QEvent* e)
{
    // View-only is kept whenever the window comes to the front; other modes leave the window's
    // own enabling (tabs, types) alone between activation steps.
    if (e->type() == QEvent::WindowActivate && loaded_ && IsViewOnly()) {
        try {
            ApplyMode();
        } catch (...) {
            // A window that could not be made view only again must not pass for one that was.
            modGlobal::ShowError(QStringLiteral("Error showing the window."), objectName() + QStringLiteral(".Form_Activate"));
        }
    }
    return QDialog::event(e);
}

void DataWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (!loaded_ && !Load())
        return;
    Activate();
}

bool DataWindow::ClosesWithoutLeaving(const QAbstractButton* b) const
{
    if (b == cancel_ || b == modeControls_.cancel)
        return true;
    const QString name = b->objectName();
    return name == u"cmdCancel" || name == u"cmdClose";
}

void DataWindow::LeaveFocusedBoxFor(QAbstractButton* b)
{
    QWidget* box = focusWidget();
    if (!box || box == b || !isAncestorOf(box))
        return;
    if (isActiveWindow()) {
        // The focus moves on as a click would move it: the box's own rules see it leave.
        if (b->focusPolicy() != Qt::NoFocus && b->isVisible())
            b->setFocus(Qt::ShortcutFocusReason);
        if (QApplication::focusWidget() == box)
            box->clearFocus();
        return;
    }
    // A window that is not the active one moves no focus: the box is told it was left.
    b->setFocus(Qt::ShortcutFocusReason);
    QFocusEvent left(QEvent::FocusOut, Qt::ShortcutFocusReason);
    QCoreApplication::sendEvent(box, &left);
}

bool DataWindow::usable(QAbstractButton* b)
{
    return b && !b->isHidden() && b->isEnabled();
}

void DataWindow::keyPressEvent(QKeyEvent* e)
{
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Escape:
            // Only a cancel button makes Esc do anything; never QDialog's own reject().
            if (usable(cancel_))
                cancel_->click();
            e->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (usable(default_)) {
                default_->click();
                e->accept();
            } else {
                e->ignore();
            }
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(e);
}

std::function<void()> DataWindow::Guarded(const QString& message, const QString& procedure, std::function<void()> body)
{
    return [message, procedure, body = std::move(body)] {
        try {
            body();
        } catch (...) {
            modGlobal::ShowError(message, procedure);
        }
    };
}
