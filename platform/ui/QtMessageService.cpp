/*
 * Builds a message box for one question, runs it modally and turns the button pressed into an
 * Answer. One table, filled from the requested button set, decides which buttons appear, which one
 * is the default and which answer goes back.
 */
#include "QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tw::ui {

Answer QtMessageService::show(QWidget* owner, Icon icon, Buttons buttons, const QString& title, const QString& text,
                              int defaultButton)
{
    QMessageBox box(owner ? owner : QApplication::activeWindow());
    box.setWindowTitle(title);
    // Only CR LF pairs become a single line feed; a lone CR or LF stays as it came.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    struct B { QMessageBox::StandardButton b; Answer a; };
    // The order of the entries matters: defaultButton counts along it, and the first entry is the
    // fallback.
    std::vector<B> list;
    switch (buttons) {
    case Buttons::Ok: list = {{QMessageBox::Ok, Answer::Ok}}; break;
    case Buttons::OkCancel: list = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    case Buttons::YesNo: list = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
    case Buttons::YesNoCancel:
        list = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
        break;
    case Buttons::RetryCancel: list = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    case Buttons::AbortRetryIgnore:
        list = {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
        break;
    }
    QMessageBox::StandardButtons all;
    for (const B& b : list)
        all |= b.b;
    box.setStandardButtons(all);
    // defaultButton counts from 1: for YesNoCancel, 2 gives index 1, No, while 0 or 4 is out of
    // range and gives index 0, Yes.
    const size_t d = defaultButton >= 1 && size_t(defaultButton) <= list.size() ? size_t(defaultButton - 1) : 0;
    box.setDefaultButton(list[d].b);
    const int r = box.exec();
    for (const B& b : list)
        if (r == b.b)
            return b.a;
    // Closed by Esc or the close box: the cancelling answer, or the only one.
    for (const B& b : list)
        if (b.a == Answer::Cancel || b.a == Answer::No)
            return b.a;
    // Ok and AbortRetryIgnore hold neither Cancel nor No, so they end here with Ok and Abort.
    return list.front().a;
}

}
