#pragma once
// The current committee: its facts, parent entity, public-finance data, record counts and its
// election-cycle and reporting-period date rules.
#include <QString>

class clsCommitteeInfo {
public:
    const QString& CommTypeCode() const { return commTypeCode_; }
    void setCommTypeCode(const QString& code) { commTypeCode_ = code; }

private:
    QString commTypeCode_;
};
