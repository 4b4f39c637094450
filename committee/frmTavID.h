#pragma once
// The agency ID dialog: the committee's agency ID in its four parts, with the older-form ID shown
// for reference. Reads and writes no table; the caller stores what FormComplete returns.
#include "DataWindow.h"

#include <QString>
#include <array>
#include <memory>

class QLineEdit;
namespace Ui {
class frmTavID;
}

class frmTavID : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(QString Tav_ID READ Tav_ID WRITE setTav_ID)
    Q_PROPERTY(QString Tav_ID_Pre_4 READ Tav_ID_Pre_4 WRITE setTav_ID_Pre_4)
public:
    explicit frmTavID(QWidget* parent = nullptr);
    ~frmTavID() override;

    // The joined form "ABC-123456-X-789".
    const QString& Tav_ID() const { return mTavID; }
    void setTav_ID(const QString& id) { mTavID = id; }
    const QString& Tav_ID_Pre_4() const { return mTavIDPre4; }
    void setTav_ID_Pre_4(const QString& id) { mTavIDPre4 = id; }

    // Fills the part boxes from Tav_ID and the older-form row from Tav_ID_Pre_4.
    void Reset();

signals:
    void FormComplete(const QString& id);

protected:
    void onLoad() override;
    void onActivate() override;
    void ApplyMode() override {}
    void emitFormComplete() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ValidateTavID() const;
    QString GetTavIDText() const;
    void cmdOk_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmTavID> ui;
    std::array<QLineEdit*, 4> txtID{};
    QString mTavID;
    QString mTavIDPre4;
};
