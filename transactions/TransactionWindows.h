#pragma once
// The transaction browser's windows in the window registry.
namespace TransactionWindows {

// frmTransList, frmItemList and frmItemInfo.
void Register();

}
