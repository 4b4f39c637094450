#pragma once
// The transaction browser's windows in the window registry.
namespace TransactionWindows {

// frmTransList and frmItemInfo.
void Register();

}
