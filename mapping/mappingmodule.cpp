#include "mappingmodule.h"

#include "frames/framegetsetseltablesconv.h"
#include "fromto/frmfromtoall.h"
#include "wizard/desktopseams.h"

namespace tolvaren {

void installMappingModule()
{
    desktopSeams().createMappingStep = [](QWidget *parent) -> TMappingStep * {
        return new TfrmFrameGetSetSelTablesConv(parent);
    };
    installFromToWindows();
}

} // namespace tolvaren
