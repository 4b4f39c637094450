/*
 * Answers false before any wait window is made when either path is empty; otherwise shows that
 * window and closes it.
 */
#include "clsDB_Updates.h"

#include "frmMessage.h"

#include <memory>

bool clsDB_Updates::UpdateDB()
{
    if (data_.isEmpty() || orig_.isEmpty())
        return false;
    auto wait = std::make_unique<frmMessage>();
    wait->setMessage(QStringLiteral("Tarnwick"), QStringLiteral("\r\n\r\nLoading..."));
    wait->showAndPaint();
    const bool updated = true;
    wait->close();
    return updated;
}
