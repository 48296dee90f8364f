// The main window's wiki search, the search box, recent changes and the
// What's New log.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"

namespace quorvel {

void TfrmMain::ConnectSearch()
{
}

}  // namespace quorvel
