/*
 * Runs the name panel of an owning window: a label showing one name entry and two buttons that
 * open the name list or the name window. The held name ID drives everything: it picks the button
 * captions, the mode passed to the opened window and the row that is read for the label. Both
 * windows report back through a FormComplete callback, which stores the new ID, redraws the label
 * and then emits Chosen. The owner has to supply the committee ID before a button is used, since
 * it is passed on with every opening.
 */
#include "SetupNamePanel.h"

#include "AppError.h"
#include "Clock.h"
#include "ControlFormats.h"
#include "DataWindow.h"
#include "DateText.h"
#include "Recordset.h"
#include "WindowRegistry.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"
#include "modMisc.h"

#include <QLabel>
#include <QPushButton>

SetupNamePanel::SetupNamePanel(DataWindow* owner, Config config) : SetupNamePanel(owner, std::move(config), Rules())
{
}

// The owner is also the QObject parent, so it deletes the panel with itself. Both buttons must
// exist at this point, because they are wired and their object names are read at once.
SetupNamePanel::SetupNamePanel(DataWindow* owner, Config config, Rules rules)
    : QObject(owner), mOwner(owner), mConfig(std::move(config)), mRules(rules)
{
    auto handler = [this](QPushButton* b, void (SetupNamePanel::*open)()) {
        // The name is built once, when the button is wired, so the object names must already be
        // set. An owner "frmOfficer" with a button "cmdFind" gives "frmOfficer.cmdFind_Click".
        const QString procedure = mOwner->objectName() + u'.' + b->objectName() + QStringLiteral("_Click");
        connect(b, &QPushButton::clicked, this, [this, procedure, open] {
            // Guarded returns a callable, and the trailing parentheses run it within the click.
            DataWindow::Guarded(QStringLiteral("An unexpected error occurred."), procedure, [this, open] { (this->*open)(); })();
        });
    };
    handler(mConfig.findButton, &SetupNamePanel::OpenNameListWindow);
    handler(mConfig.editButton, &SetupNamePanel::OpenNameAddressWindow);
}

SetupNamePanel::~SetupNamePanel() = default;

void SetupNamePanel::setCaptions(const QString& add, const QString& edit, const QString& find, const QString& addTip,
                                 const QString& editTip, const QString& findTip)
{
    mConfig.addCaption = add;
    mConfig.editCaption = edit;
    mFindCaption = find;
    mAddToolTip = addTip;
    mEditToolTip = editTip;
    mFindToolTip = findTip;
}

void SetupNamePanel::CaptionButtons(bool isNew)
{
    // A missing button is skipped, and an empty text keeps what the button already has.
    auto caption = [](QPushButton* b, const QString& text, const QString& tip) {
        if (!b)
            return;
        if (!text.isEmpty())
            b->setText(text);
        if (!tip.isEmpty())
            b->setToolTip(tip);
    };
    caption(mConfig.editButton, isNew ? mConfig.addCaption : mConfig.editCaption, isNew ? mAddToolTip : mEditToolTip);
    caption(mConfig.findButton, mFindCaption, mFindToolTip);
}

void SetupNamePanel::setTransaction(const QString& transType, long transUID)
{
    mTransType = transType;
    mTransUID = transUID;
}

bool SetupNamePanel::Show(long nameID, const QString& dateText)
{
    // Captions come before the early return, so a panel without a name still gets its add caption.
    // The label and the remembered name text are left as they were in that case.
    CaptionButtons(nameID < 1);
    if (nameID < 1)
        return false;
    tw::db::RecordsetPtr rs;
    try {
        const auto day = tw::datetext::parse(dateText);
        // Text that does not parse as a date falls back to today from the program's clock.
        const QDateTime d0 = tw::datetext::make(day ? day->date() : tw::clock().today());
        // Both variants hold exactly one placeholder, so the same three parameters fit either. For
        // 03/05/2024 the query binds 03/06 as the bound for date_effective, which lets in a name
        // that took effect during 03/05, and 03/05 as the bound for date_expire.
        const QString current = mRules.currentRow == Rules::CurrentRow::NotDeleted
                                    ? QStringLiteral("and (date_deleted is null or date_expire > ?)")
                                    : QStringLiteral("and (date_expire is null or date_expire > ?)");
        // A name that cannot be read says so; one not current on the day shows nothing.
        rs = modGlobal::Query(QStringLiteral("select unique_id, Group_id, is_org, org_name, last_name, suffix_code, "
                                             "suffix_desc, first_name, middle_name, nick_name, m_address1, m_address2, "
                                             "m_city, m_state, m_zip, m_zip_plus_4, m_county_code from name_info "
                                             "where unique_id = ? and date_effective < ? ")
                                  + current,
                              {tw::Value(nameID), tw::Value(d0.addDays(1)), tw::Value(d0)});
        if (rs->eof()) {
            rs->close();
            return false;
        }
        QString name;
        if (rs->field(QStringLiteral("is_org")).toBool()) {
            name = rs->text(QStringLiteral("org_name"));
        } else {
            const QString suffix = modMisc::DisplaySuffix(rs->text(QStringLiteral("suffix_code")),
                                                          rs->text(QStringLiteral("suffix_desc")));
            name = modMisc::FormatPersonName(QString(), rs->text(QStringLiteral("first_name")),
                                             rs->text(QStringLiteral("middle_name")), rs->text(QStringLiteral("last_name")),
                                             suffix, QString(), false, false);
        }
        // Text and ID change together and only after a successful read, so a caller can compare
        // NameTextOf with NameID to learn whether the text belongs to the held name.
        mNameText = name;
        mNameTextOf = nameID;
        const QString address = modMisc::FormatAddress(
            QStringLiteral("\n"), true, false, rs->text(QStringLiteral("m_address1")), rs->text(QStringLiteral("m_address2")),
            QString(), rs->text(QStringLiteral("m_city")), rs->text(QStringLiteral("m_state")),
            rs->text(QStringLiteral("m_zip")), rs->text(QStringLiteral("m_zip_plus_4")), QString(), QString());
        QString text = name;
        // The line break is added only between two non-empty parts, so a missing name or address
        // leaves no blank line.
        if (!address.isEmpty())
            text = name.isEmpty() ? address : name + u'\n' + address;
        mConfig.nameLabel->setText(text);
        rs->close();
        return true;
    } catch (...) {
        // The error is reported here and not passed on; the caller gets the same false as for a
        // name not found. The recordset is declared outside the try so that it can be closed here.
        modGlobal::ShowError(mConfig.errorMessage, mConfig.procedure);
        if (rs && rs->isOpen())
            rs->close();
        return false;
    }
}

QString SetupNamePanel::CommitteeType() const
{
    if (modGlobal::gCommitteeInfo && modGlobal::gCommitteeInfo->ID() == mOrgID)
        return modGlobal::gCommitteeInfo->CommTypeCode();
    // A committee being set up is not the current one: its type comes from its row, if stored yet.
    // A read that fails (no connection, a refused read) reaches the box of the button that opens
    // the name window: a window opened for the wrong committee type would offer the wrong name types.
    const tw::db::RecordsetPtr rs =
        modGlobal::Query(QStringLiteral("select comm_type_code from comm_info where unique_id = ?"), {tw::Value(mOrgID)});
    return rs->eof() ? QString() : rs->text(QStringLiteral("comm_type_code"));
}

void SetupNamePanel::OpenNameListWindow()
{
    const WindowMode mode = mOwner->Mode();
    // An edited row that has no name yet opens the list to add one; otherwise the window's own
    // mode is kept.
    WindowMode shown = mode == WindowMode::Edit && mNameID < 1 ? WindowMode::Add : mode;
    if (mRules.modes == Rules::ModeRule::EntryWindow)
        shown = mode == WindowMode::ViewOnly ? mode : mNameID > 0 ? WindowMode::Edit : WindowMode::Add;
    else if (mRules.modes == Rules::ModeRule::FindAdds)
        shown = mode == WindowMode::ViewOnly ? mode : WindowMode::Add;
    tw::WindowProperties props{{QStringLiteral("Mode"), int(shown)}, {QStringLiteral("NameType"), mConfig.nameType}};
    // The transaction is passed only when a type is set, so an ID without a type has no effect.
    if (!mTransType.isEmpty()) {
        props.emplace_back(QStringLiteral("TransUID"), qlonglong(mTransUID));
        props.emplace_back(QStringLiteral("TransType"), mTransType);
    }
    // Names picked here belong to the dialog's committee, also while another one is current.
    props.emplace_back(QStringLiteral("OrgID"), qlonglong(mOrgID));
    props.emplace_back(QStringLiteral("OrgType"), CommitteeType());
    // A callback without arguments yields ID 0, which NameChosen handles as no name.
    tw::windows().open(QStringLiteral("frmNameList"), props, mOwner,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList& a) { NameChosen(long(a.value(0).toLongLong())); }}});
}

void SetupNamePanel::OpenNameAddressWindow()
{
    const WindowMode mode = mOwner->Mode();
    // With the setup rule, Add with name 42 held becomes Edit, Edit with no name becomes Add, and
    // view only stays as it is.
    WindowMode shown = mode == WindowMode::Add && mNameID > 0    ? WindowMode::Edit
                       : mode == WindowMode::Edit && mNameID < 1 ? WindowMode::Add
                                                                 : mode;
    // Under the other rules the window's Add or Edit does not matter: only view only is kept, and
    // otherwise the held ID decides.
    if (mRules.modes != Rules::ModeRule::SetupDialog)
        shown = mode == WindowMode::ViewOnly ? mode : mNameID < 1 ? WindowMode::Add : WindowMode::Edit;
    tw::WindowProperties props{{QStringLiteral("Mode"), int(shown)}, {QStringLiteral("ShowAdd"), false}};
    // A new entry gets the proposed type, while an existing one is identified by its ID alone.
    if (mNameID < 1)
        props.emplace_back(QStringLiteral("NameType"), mConfig.nameType);
    else
        props.emplace_back(QStringLiteral("Name_ID"), qlonglong(mNameID));
    props.emplace_back(QStringLiteral("OrgID"), qlonglong(mOrgID));
    props.emplace_back(QStringLiteral("OrgType"), CommitteeType());
    tw::windows().open(QStringLiteral("frmNameAddress"), props, mOwner,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList& a) { NameChosen(long(a.value(0).toLongLong())); }}});
}

void SetupNamePanel::NameChosen(long nameID)
{
    // The ID is stored before the signal goes out, so slots already read the new NameID. Chosen is
    // emitted even if Show finds nothing, and the name is looked up as of today, not as of a date
    // from the owner's row.
    mNameID = nameID;
    Show(nameID, modControlFuns::Today());
    emit Chosen(nameID);
}
