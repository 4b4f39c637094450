#pragma once
// A transfer typed into the open transfer window and stored with its Add and Close button, as a
// treasurer enters one.
#include "WindowDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace twtest {

inline void typeTransfer(QDialog& d, const QString& amount, const QString& date, const QString& from, const QString& to)
{
    drive::showActive(&d);
    drive::type(drive::child<QLineEdit>(&d, "txtAmount"), amount);
    drive::type(drive::child<QLineEdit>(&d, "txtDate"), date);
    drive::choose(drive::child<QComboBox>(&d, "cboAccountFrom"), from);
    drive::choose(drive::child<QComboBox>(&d, "cboAccountTo"), to);
    drive::click(drive::child<QPushButton>(&d, "cmdAddClose"));
    EXPECT_FALSE(d.isVisible()) << "the transfer was not stored";
}

}
