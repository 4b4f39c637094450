#pragma once
// The rows that refer to a transaction and so keep it from being deleted: one check, used by the
// transaction lists' Delete and by every delete that takes such a transaction with it.
#include <QString>

class QWidget;

namespace TransReferences {

// The look-up of the rows that refer to a transaction of the kind (a TransType code): one part
// per referring table, "part" and "unique_id" (the key of each referring row; the report of a
// report's exempt-sale results) of each referring row, the transaction's ID bound as ?1. Empty for a kind nothing can refer to (transfers).
QString ReferenceCheck(long kind);

// True when a row refers to the transaction `id` of `kind`. The look-up failing raises.
bool IsReferenced(long kind, long id);

// The box that refuses such a delete, titled "Delete Cancelled".
void ShowDeleteCancelled(QWidget* parent, const QString& noun);

}
