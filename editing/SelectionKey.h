#pragma once

// A selection of key rows on the piano-roll keyboard: every note of the track whose key is
// selected, at any tick.

#include "editing/Selection.h"

class CSelectionKey : public CSelection {
public:
    // Keys fromKey <= k < toKey within 0..127; track -1 = the song's current track.
    CSelectionKey(int track, int fromKey, int toKey);
    // Any set of keys: mask[k] non-zero selects key k.
    CSelectionKey(int track, const BYTE mask[128]);

    BYTE GetKind() const override { return kSelectionKey; }
    void ApplyMarks(bool redraw) override;
    void UpdateMark(WORD track, int eventIndex) override;
    bool Draw(BYTE pane) override;
    bool IsShownIn(BYTE pane) const override;
    BYTE HitTest(BYTE pane, int* key) override;
    // The track from 0 to its last event's tick + 1.
    bool GetTracksAndRange(CUIntArray* tracks, int* from, int* to) override;
    // Shifts the keys; keys leaving 0..127 are dropped.
    void Offset(const SelectionOffset* offset) override;
    bool GetKeyMask(BYTE mask[128]) override;
    bool IsOnlyTrack(WORD track) const override { return track == m_track; }
    bool ContainsEvent(WORD track, int eventIndex, const CEventBase* event) const override;
    bool GetPosition(SSelectionPosition* position) override;

    bool HasAnyKey() const;
    WORD GetTrack() const { return m_track; }
    bool IsKeySelected(int key) const { return key >= 0 && key < 128 && m_keys[key] != 0; }

private:
    bool IsInside(const CEventBase* event) const;

    WORD m_track;
    BYTE m_keys[128] = {};
};
