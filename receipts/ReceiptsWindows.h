#pragma once
// Registers the entry windows of receipts, transfers, fund-raising events and exempt sales in the
// window registry, where the transaction lists find them by name.
namespace ReceiptsWindows {

void Register();

}
