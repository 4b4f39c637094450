#pragma once
// The name book's windows in the window registry.
namespace NameBookWindows {

// frmNameList and frmNameAddress.
void Register();

}
