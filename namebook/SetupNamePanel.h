#pragma once
// The name panel of a window that refers to one name of the book (the officer, candidate, account
// and connected-organisation dialogs, the entry windows' contributor, payee, reimbursee, creditor
// or event): a label with the chosen entry's name and address, a Find button (the name list) and
// an Edit button (the name window: a new entry when none is chosen, else the chosen one). Both
// windows open through the registry. What differs between the copies is data in the Config: the
// captions and tool tips, the names that count as current, how the window's mode becomes the name
// windows' mode, the proposed name type, and the error texts.
//
// The label shows the text as it is (an organisation's "&" included): it has no buddy, so no
// character of it is taken as an access key.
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
    // How a copy of the panel differs from the setup dialogs' beyond its texts.
    struct Rules {
        // Which version of a name is shown on day D (it took effect before D + 1 in both):
        //   UntilExpiry  - one not expired by D (the setup dialogs);
        //   NotDeleted   - one not deleted, or expiring after D (the entry windows).
        enum class CurrentRow { UntilExpiry, NotDeleted };
        CurrentRow currentRow = CurrentRow::UntilExpiry;
        // How the name windows take the window's mode:
        //   SetupDialog  - the list opens in the window's mode (add while the edited row has no
        //                  name yet); the name window adds while none is chosen and edits once one is;
        //   EntryWindow  - the list opens to add until a name is chosen, then to edit; the name
        //                  window adds while none is chosen, then edits; a view-only window opens
        //                  both view only.
        enum class ModeRule { SetupDialog, EntryWindow };
        ModeRule modes = ModeRule::SetupDialog;
    };
    // Wires the Find and Edit buttons to the two name windows.
    SetupNamePanel(DataWindow* owner, Config config);
    SetupNamePanel(DataWindow* owner, Config config, Rules rules);
    ~SetupNamePanel() override;

    long NameID() const { return mNameID; }
    void setNameID(long id) { mNameID = id; }
    // The committee the dialog's row belongs to: the name windows link names to it.
    void setOrgID(long id) { mOrgID = id; }

    // The entry's name (without address), as last shown, and the entry it was read from (0: none).
    const QString& NameText() const { return mNameText; }
    long NameTextOf() const { return mNameTextOf; }

    // The type proposed to the name windows ("IND", "ORG", "FIN").
    void setNameType(const QString& type) { mConfig.nameType = type; }
    // New captions and tool tips of the two buttons (a window whose noun follows its row's type);
    // they are applied the next time the panel captions its buttons. An empty text leaves the
    // button's own (empty add and edit captions leave the Edit button's caption alone).
    void setCaptions(const QString& add, const QString& edit, const QString& find, const QString& addTip,
                     const QString& editTip, const QString& findTip);
    // Captions the buttons for no name chosen yet (isNew) or for one chosen.
    void CaptionButtons(bool isNew);
    // The list opens on the names of one transaction (TransType "FRLN", TransUID the receipt);
    // an empty type opens it as usual.
    void setTransaction(const QString& transType, long transUID);

    // Shows entry `nameID` as of dateText ("mm/dd/yyyy"); true when it was found.
    bool Show(long nameID, const QString& dateText);
    void OpenNameListWindow();
    void OpenNameAddressWindow();

signals:
    // A name window completed with a name, which the panel now holds and shows.
    void Chosen(long nameID);

private:
    void NameChosen(long nameID);
    QString CommitteeType() const;

    DataWindow* mOwner;
    Config mConfig;
    Rules mRules;
    QString mFindCaption;
    QString mAddToolTip;
    QString mEditToolTip;
    QString mFindToolTip;
    long mNameID = 0;
    long mOrgID = 0;
    QString mNameText;
    QString mTransType;
    long mTransUID = 0;
    long mNameTextOf = 0;
};
