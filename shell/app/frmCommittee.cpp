/*
 * Runs the main window from loading to closing. Load empties the chooser and sets loaded_, and
 * from then on each activation reaches onActivated before the base class handles it.
 */
#include "frmCommittee.h"

#include "modGlobal.h"
#include "ui_frmCommittee.h"

#include <QApplication>
#include <QCloseEvent>

frmCommittee::frmCommittee(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmCommittee>())
{
    ui->setupUi(this);
}

frmCommittee::~frmCommittee() = default;

void frmCommittee::Load()
{
    loaded_ = true;
    // Signals are blocked so that emptying the list is not taken for a choice of committee.
    ui->cboCommittee->blockSignals(true);
    ui->cboCommittee->clear();
    ui->cboCommittee->setCurrentIndex(-1);
    ui->cboCommittee->blockSignals(false);
    ui->sbCommittee->showMessage(QStringLiteral("No Committee Selected."));
}

void frmCommittee::onActivated() {}

bool frmCommittee::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && loaded_)
        onActivated();
    return QMainWindow::event(e);
}

void frmCommittee::closeEvent(QCloseEvent* e)
{
    // Unloading the main window unloads every other window, then releases the shared objects.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    // Released only after the loop, as the windows being closed may still use the shared objects.
    modGlobal::ReleaseGlobals();
    QMainWindow::closeEvent(e);
}
