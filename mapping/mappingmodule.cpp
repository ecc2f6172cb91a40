/*
 * Gives the desktop shell a factory that builds the mapping step's frame, then installs the
 * from/to windows and the variables windows.
 */
#include "mappingmodule.h"

#include "frames/framegetsetseltablesconv.h"
#include "fromto/frmfromtoall.h"
#include "variables/variableswindows.h"
#include "wizard/desktopseams.h"

namespace tolvaren {

void installMappingModule()
{
    desktopSeams().createMappingStep = [](QWidget *parent) -> TMappingStep * {
        return new TfrmFrameGetSetSelTablesConv(parent);
    };
    installFromToWindows();
    installVariablesWindows();
}

} // namespace tolvaren
