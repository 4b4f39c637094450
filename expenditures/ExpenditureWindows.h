#pragma once
// Registers the entry windows of expenditures and debts in the window registry, where the
// transaction lists find them by name.
namespace ExpenditureWindows {

void Register();

}
