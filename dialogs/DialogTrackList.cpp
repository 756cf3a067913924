#include "dialogs/DialogTrackList.h"

#include "platform/gui/DC.h"
#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/ComboBoxIL.h"
#include "ui/frame/FrameServices.h"

void FillTrackComboBox(CComboBoxIL& combo, CDialog* dialog) {
    if (IFrameServices* frame = GetFrameServices())
        combo.SetImageList(&frame->GetImageList());
    // One line of the dialog's font and 2 pixels.
    CClientDC dc(dialog);
    CFont* old = dc.SelectObject(dialog->GetDialogFont());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    combo.SetItemHeight(-1, static_cast<UINT>(metrics.tmHeight + 2));
    combo.SetItemHeight(0, static_cast<UINT>(metrics.tmHeight + 2));
    combo.ResetContent();
    CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    for (int i = 0; i < song->GetTrackCount(); ++i) {
        const CTrack* track = song->GetTrack(i);
        combo.AddItem(track->GetDisplayName(true), track->GetIconIndex(), static_cast<DWORD>(i));
    }
    combo.SetCurSel(song->GetCurrentTrackIndex());
}
