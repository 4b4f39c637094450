/*
 * Keeps one note and one dialog to edit it. OpenCommentWindow copies the note into the dialog, and
 * FormComplete brings the edited text back into comment_.
 */
#include "clsComment.h"

#include "frmComment.h"

clsComment::clsComment()
{
    mfrmComment = std::make_unique<frmComment>();
    connect(mfrmComment.get(), &frmComment::FormComplete, this, &clsComment::mfrmComment_FormComplete);
}

clsComment::~clsComment()
{
    comment_.clear();
    if (mfrmComment) {
        mfrmComment->Unload();
        mfrmComment.reset();
    }
}

void clsComment::OpenCommentWindow(WindowMode mode, QWidget* owner)
{
    if (!mfrmComment) {
        mfrmComment = std::make_unique<frmComment>();
        connect(mfrmComment.get(), &frmComment::FormComplete, this, &clsComment::mfrmComment_FormComplete);
    }
    frmComment& dlg = *mfrmComment;
    dlg.setMode(mode);
    dlg.setComment(comment_);
    // 0 means no maximum, so the dialog cuts nothing.
    dlg.setCommentLength(0);
    // Modal over the window that asked, without that window owning (and deleting) the dialog.
    const Qt::WindowFlags flags = dlg.windowFlags();
    dlg.setParent(owner, flags);
    dlg.ShowModal();
    // Events run while the dialog is up, so the member is tested again before the dialog is
    // detached from its owner.
    if (mfrmComment)
        mfrmComment->setParent(nullptr, flags);
}

void clsComment::mfrmComment_FormComplete(const QString& text)
{
    comment_ = text;
}
