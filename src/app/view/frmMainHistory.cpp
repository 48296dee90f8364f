// The main window's page history: the list of earlier versions and
// reading one of them.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"

namespace quorvel {

void TfrmMain::ConnectHistory()
{
}

}  // namespace quorvel
