#include "dialogs/PropertyDialogSupport.h"

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "editing/CommandManager.h"
#include "foundation/Utility.h"

CImageList* PropertyDialogCommandImages() {
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->GetImageList() : nullptr;
}

CString PropertyDialogSystemFile(const char* name) {
    return GetDataFolder() + "System/" + name;
}

void MarkSongModifiedWithoutCommand() {
    CCindelView* view = CCindelView::GetInstance();
    if (!view || !view->GetCommandManager())
        return;
    view->GetCommandManager()->MarkModified();
    view->UpdateTitle();
}
