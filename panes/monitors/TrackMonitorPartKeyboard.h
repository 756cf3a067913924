#pragma once

// A 128-key keyboard with the sounding (red) and sustained (blue) keys of the shown channel and
// the names of the chords they form.

#include <memory>
#include <mutex>
#include <vector>

#include "panes/monitors/TrackMonitorPart.h"

class CTrackMonitorPartKeyboard : public CTrackMonitorPart {
public:
    // The channels whose keys the all-tracks mode unites: made on the user-interface thread
    // whenever tracks, ports or the song change, never changed afterwards.
    using CChannelList = std::vector<const CMonitorChannel*>;

    CTrackMonitorPartKeyboard();

    int GetType() const override { return kTypeKeyboard; }
    std::unique_ptr<CTrackMonitorPart> Clone() const override;
    void SetTarget(const CMonitorChannel* state, CModule* module, BOOL rhythm) override;
    void DrawStatic(CDibSection_8* surface, CDC* dc) override;
    void DrawValue(CDibSection_8* surface, CDC* dc) override;
    void Update(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, CDibSection_8* surface,
                CDC* dc, CRect* dirty) override;
    BOOL ExchangeWidth(BOOL, int*) override { return FALSE; }
    int GetIconIndex() const override { return 120; }
    CString GetName() const override { return "鍵盤"; }

    // User-interface thread: replaces the process-wide all-tracks channel list.
    static void SetAllTracksChannels(std::shared_ptr<const CChannelList> channels);
    static std::shared_ptr<const CChannelList> GetAllTracksChannels();

    bool IsKeyShownOn(int key) const { return (m_notesOn[key >> 5] >> (key & 31)) & 1; }
    bool IsKeyShownSustained(int key) const { return (m_sustained[key >> 5] >> (key & 31)) & 1; }
    bool AreChordsShown() const { return m_chordsShown; }

private:
    void DrawKeyboard(CDibSection_8* surface);
    void DrawKeyLit(CDibSection_8* surface, int key, BYTE index);
    void DrawKeyNormal(CDibSection_8* surface, int key);
    void DrawKey(CDibSection_8* surface, int key, int litIndex);
    void DrawChordNames(CDibSection_8* surface, CDC* dc);

    CRect m_keyboardBox;
    DWORD m_notesOn[4] = {};
    DWORD m_sustained[4] = {};
    bool m_chordsShown = false;
};
