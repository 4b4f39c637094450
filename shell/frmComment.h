#pragma once
// The note dialog ("Note"): one several-line note, shown and edited for the comment object.
// Neither button is a default or cancel button, so Enter starts a new line and Esc does nothing.
// FormComplete carries the note box's text.
#include "DataWindow.h"

#include <memory>

namespace Ui { class frmComment; }

class frmComment : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(QString Comment READ Comment WRITE setComment)
    Q_PROPERTY(int CommentLength READ CommentLength WRITE setCommentLength)
public:
    explicit frmComment(QWidget* parent = nullptr);
    ~frmComment() override;

    // The text shown when the dialog opens; emptied when it closes.
    const QString& Comment() const { return comment_; }
    void setComment(const QString& text) { comment_ = text; }
    // Maximum length of the note; 0 is none.
    int CommentLength() const { return commentLength_; }
    void setCommentLength(int length) { commentLength_ = length; }

signals:
    void FormComplete(const QString& comment);

protected:
    void onActivate() override;
    void emitFormComplete() override;
    void onUnload() override;

private:
    QString noteText() const;

    std::unique_ptr<Ui::frmComment> ui;
    QString comment_;
    int commentLength_ = 0;
};
