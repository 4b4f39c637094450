/*
 * Declares the Qt-backed message service, whose show returns only once the box is closed.
 */
#pragma once
#include "MessageService.h"

namespace tw::ui {

// Shows the boxes with QMessageBox.
class QtMessageService : public MessageService {
public:
    Answer show(QWidget* owner, Icon icon, Buttons buttons, const QString& title, const QString& text,
                int defaultButton = 1) override;
};

}
