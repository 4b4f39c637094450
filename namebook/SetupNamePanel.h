#pragma once
// The name panel of a dialog that refers to one name of the book (the officer, candidate, account
// and connected-organisation dialogs, and the entry windows to come): a label with the chosen
// entry's name and address, a Find button (the name list) and an Edit button (the name window: a
// new entry when none is chosen, else the chosen one). Both windows open through the registry.
#include <QObject>
#include <QString>
#include <memory>

class DataWindow;
class QLabel;
class QPushButton;

class SetupNamePanel : public QObject {
    Q_OBJECT
public:
    struct Config {
        QLabel* nameLabel = nullptr;
        QPushButton* editButton = nullptr;
        QPushButton* findButton = nullptr;
        QString addCaption;       // "Add Officer ..."
        QString editCaption;      // "Edit Officer ..."
        QString nameType;         // "IND", "FIN", "ORG"
        QString errorMessage;     // "Error retrieving officer name information."
        QString procedure;        // "frmOfficer.GetAndDisplayOfficerNameInfo"
    };
    // Wires the Find and Edit buttons to the two name windows.
    SetupNamePanel(DataWindow* owner, Config config);
    ~SetupNamePanel() override;

    long NameID() const { return mNameID; }
    void setNameID(long id) { mNameID = id; }
    // The committee the dialog's row belongs to: the name windows link names to it.
    void setOrgID(long id) { mOrgID = id; }

    // The entry's name (without address), as last shown, and the entry it was read from (0: none).
    const QString& NameText() const { return mNameText; }
    long NameTextOf() const { return mNameTextOf; }

    // Shows entry `nameID` as of dateText ("mm/dd/yyyy"); true when it was found.
    bool Show(long nameID, const QString& dateText);
    void OpenNameListWindow();
    void OpenNameAddressWindow();

private:
    void NameChosen(long nameID);
    QString CommitteeType() const;

    DataWindow* mOwner;
    Config mConfig;
    long mNameID = 0;
    long mOrgID = 0;
    QString mNameText;
    long mNameTextOf = 0;
};
