#pragma once
// The committee chosen in the main window, for the whole program: its ID and its agency ID (the
// globals gCurrentCommitteeID and gCurrentTavID of old). Set() is the one way to change it, and
// Changed tells every listener (the lists that stay open for the whole run) of a new committee.
// Its facts are the current-committee object (modGlobal::CommitteeInfo()).
#include <QObject>
#include <QString>

class CurrentCommittee : public QObject {
    Q_OBJECT
public:
    static CurrentCommittee& instance();

    // comm_info.unique_id of the chosen committee; -1 when none is chosen, 0 until the main window
    // first applies its chooser.
    static long ID();
    // The chosen committee's agency ID; "" when none.
    static QString TavID();

    // The one writer. Changed follows when the ID or the agency ID differs from before.
    static void Set(long id, const QString& tavId);

signals:
    void Changed(long id);

private:
    CurrentCommittee() = default;
    long id_ = 0;
    QString tavId_;
};
