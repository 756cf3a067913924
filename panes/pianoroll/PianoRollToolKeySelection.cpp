#include "panes/pianoroll/PianoRollToolKeySelection.h"

#include <cstring>

#include "app/CindelView.h"
#include "editing/EditingServices.h"
#include "editing/SelectionKey.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

// A key selection of any set of keys. The base's own key set stays empty; every operation that
// reads the keys is answered from m_mask.
class CSelectionKeyMask : public CSelectionKey {
public:
    CSelectionKeyMask(WORD track, const BYTE mask[128]) : CSelectionKey(track, 0, 0), m_track(track) {
        for (int key = 0; key < 128; ++key)
            m_mask[key] = mask[key] ? 1 : 0;
    }

    void ApplyMarks(bool redraw) override {
        const CCindelData* song = GetSelectionSong();
        if (CTrack* track = song ? song->GetTrack(m_track) : nullptr) {
            const int count = track->GetEventCount();
            for (int i = 0; i < count; ++i)
                if (IsInside(track->GetEvent(i)))
                    Mark(track, i, true);
        }
        if (redraw)
            RedrawActiveSheet();
    }

    void UpdateMark(WORD track, int eventIndex) override {
        const CCindelData* song = GetSelectionSong();
        CTrack* owner = song ? song->GetTrack(track) : nullptr;
        if (owner && owner->IsValidIndex(eventIndex))
            Mark(owner, eventIndex, track == m_track && IsInside(owner->GetEvent(eventIndex)));
    }

    bool Draw(BYTE pane) override {
        if (!m_visible || !IsShownIn(pane))
            return false;
        return GetSelectionPanes()->DrawKeyboardMask(m_mask);
    }

    BYTE HitTest(BYTE pane, int*) override {
        if (pane != kPaneKeyboard)
            return 0;
        ISelectionPanes* panes = GetSelectionPanes();
        const CPoint point = panes->GetCursorClientPos(pane);
        if (panes->HitTestPianoRoll(point) != ISelectionPanes::kAreaKeyboard)
            return 0;
        const int key = panes->PianoRollYToKey(point.y, true);
        return key >= 0 && key < 128 && m_mask[key] ? 2 : 0;
    }

    void Offset(const SelectionOffset* offset) override {
        BYTE shifted[128] = {};
        for (int key = 0; key < 128; ++key) {
            const int target = key + offset->keys;
            if (m_mask[key] && target >= 0 && target < 128)
                shifted[target] = 1;
        }
        std::memcpy(m_mask, shifted, sizeof(m_mask));
    }

    bool GetKeyMask(BYTE mask[128]) override {
        std::memcpy(mask, m_mask, sizeof(m_mask));
        return true;
    }

    bool ContainsEvent(WORD, int, const CEventBase* event) const override { return event && IsInside(event); }

private:
    bool IsInside(const CEventBase* event) const {
        return event && event->GetType() == kEventTypeNote &&
               m_mask[static_cast<const CEventNote*>(event)->GetKey()];
    }

    WORD m_track;
    BYTE m_mask[128] = {};
};

} // namespace

void ReplaceKeySelection(CCindelView& view, WORD track, const BYTE mask[128]) {
    int low = -1;
    int high = -1;
    int runs = 0;
    for (int key = 0; key < 128; ++key) {
        if (!mask[key])
            continue;
        if (key == 0 || !mask[key - 1])
            ++runs;
        if (low < 0)
            low = key;
        high = key;
    }
    if (runs == 0) {
        view.ClearSelection(TRUE);
        return;
    }
    CSelection* selection = nullptr;
    if (runs == 1)
        selection = new CSelectionKey(track, low, high + 1);
    else
        selection = new CSelectionKeyMask(track, mask);
    view.SetSelection(selection);
    selection->ApplyMarks(true);
}
