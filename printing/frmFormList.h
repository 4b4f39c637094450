#pragma once
// "TW Forms": the agency's blank forms valid today (lk_form), one of which the treasurer shows
// blank in the report viewer, to print it or save it as a PDF file. The main window opens it
// through the window registry ("frmFormList") with FormType "" and OrgID, the current committee
// (kept; nothing depends on it). FormType "DataList" opens the window for the data lists of the
// books, with its filter frame ("Data List"): contributions, expenditures or the employment details
// of contributors and payees, by dates, name type and committee, printed through the list template
// or, like the forms list, exported as a CSV file.
//
// A form's code picks its 2003 form type by exact text; the template comes only from the code
// tables, never from the row's file name. The window writes nothing.
#include "DataWindow.h"

#include <QString>
#include <memory>

class frmFormList : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(QString FormType READ FormType WRITE setFormType)
    Q_PROPERTY(long OrgID READ OrgID WRITE setOrgID)
public:
    explicit frmFormList(QWidget* parent = nullptr);
    ~frmFormList() override;

    QString FormType() const;
    void setFormType(const QString& mode);
    long OrgID() const;
    void setOrgID(long id);

    // The 2003 form type of a blank form's code ("2100A" -> 1101), compared exactly; 0 for any other.
    static long FormTypeOfCode(const QString& code);

protected:
    void onLoad() override;
    void onUnload() override;
    void ApplyMode() override {}
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
