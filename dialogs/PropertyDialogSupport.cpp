#include "dialogs/PropertyDialogSupport.h"

#include "editing/CommandManager.h"
#include "foundation/Utility.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

CImageList* PropertyDialogCommandImages() {
    IFrameServices* frame = GetFrameServices();
    return frame ? &frame->GetImageList() : nullptr;
}

CString PropertyDialogSystemFile(const char* name) {
    return GetDataFolder() + "System/" + name;
}

void MarkSongModifiedWithoutCommand() {
    IViewServices* view = GetViewServices();
    if (!view || !view->GetCommandManager())
        return;
    view->GetCommandManager()->MarkModified();
    view->UpdateTitle();
}
