#pragma once
// The note of the transaction that an entry window shows, shared by every entry window
// (modGlobal::gComment), with the note dialog it keeps for reuse. A cancelled dialog leaves the
// note as it was.
#include "DataWindow.h"

#include <QObject>
#include <QString>
#include <memory>

class QWidget;
class frmComment;

class clsComment : public QObject {
    Q_OBJECT
public:
    clsComment();
    ~clsComment() override;   // the note is emptied, the dialog unloaded and released

    const QString& Comment() const { return comment_; }
    void setComment(const QString& text) { comment_ = text; }

    // Shows the note dialog in `mode`, modal over owner. When it returns, an OK in the dialog has
    // replaced Comment.
    void OpenCommentWindow(WindowMode mode, QWidget* owner = nullptr);

private:
    void mfrmComment_FormComplete(const QString& text);

    std::unique_ptr<frmComment> mfrmComment;
    QString comment_;
};
