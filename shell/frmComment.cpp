#include "frmComment.h"

#include "modControlFuns.h"
#include "ui_frmComment.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

frmComment::frmComment(QWidget* parent) : DataWindow(parent), ui(std::make_unique<Ui::frmComment>())
{
    ui->setupUi(this);
    SetDefaultAndCancel(nullptr, nullptr);
    ModeControls mc;
    mc.inputs = {ui->grpComment};
    mc.ok = ui->cmdOk;
    mc.cancel = ui->cmdCancel;
    SetModeControls(mc);
    AttachField(ui->txtComment, FieldFilter::Kind::Text);
    // A stated length (the comment object states none) cuts what typing or pasting adds beyond it.
    connect(ui->txtComment, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = ui->txtComment->toPlainText();
        if (commentLength_ <= 0 || text.size() <= commentLength_)
            return;
        const int pos = std::min(ui->txtComment->textCursor().position(), commentLength_);
        ui->txtComment->setPlainText(text.left(commentLength_));
        QTextCursor c = ui->txtComment->textCursor();
        c.setPosition(pos);
        ui->txtComment->setTextCursor(c);
    });
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] { CompleteAndUnload(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

frmComment::~frmComment() = default;

void frmComment::onActivate()
{
    // The box holds plain line feeds; the note comes back as it was while it is not changed.
    modControlFuns::ShowStoredLines(ui->txtComment, comment_, true);
    ui->txtComment->setFocus(Qt::OtherFocusReason);
    ui->txtComment->selectAll();
}

QString frmComment::noteText() const
{
    return modControlFuns::StoredLines(ui->txtComment);
}

void frmComment::emitFormComplete()
{
    emit FormComplete(noteText());
}

void frmComment::onUnload()
{
    comment_.clear();
}
