// The main window's page management and maintenance: rename, delete, go
// to, backup and compact.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"

namespace quorvel {

void TfrmMain::ConnectPages()
{
}

}  // namespace quorvel
