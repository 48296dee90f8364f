// The main window's help and about commands.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"

namespace quorvel {

void TfrmMain::ConnectHelp()
{
}

}  // namespace quorvel
