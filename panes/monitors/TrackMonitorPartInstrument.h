#pragma once

// The voice name, bank MSB, bank LSB and program of the shown channel; each of the three numbers
// can be stepped or dragged, which sends bank select and program change.

#include "panes/monitors/TrackMonitorPart.h"

class CTrackMonitorPartInstrument : public CTrackMonitorPart {
public:
    enum EItem { kItemNone, kItemBankMsb, kItemBankLsb, kItemProgram };

    CTrackMonitorPartInstrument();

    int GetType() const override { return kTypeInstrument; }
    std::unique_ptr<CTrackMonitorPart> Clone() const override;
    void SetTarget(const CMonitorChannel* state, CModule* module, BOOL rhythm) override;
    void DrawStatic(CDibSection_8* surface, CDC* dc) override;
    void DrawValue(CDibSection_8* surface, CDC* dc) override;
    void Update(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, CDibSection_8* surface,
                CDC* dc, CRect* dirty) override;
    int HitTestItem(const CPoint& point) const override;
    int GetItemValue(int item) const override;
    void SendItemValue(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, int item,
                       int value, BOOL neutral) override;
    int DragItemValue(int item, int start, int distance) const override;
    void InsertItemEvent(int item, int tick, int track) override;
    BOOL ExchangeWidth(BOOL, int*) override { return FALSE; }
    int GetIconIndex() const override { return 31; }
    CString GetName() const override { return "音色"; }

    // Whether the name box shows the map name before the voice name (the host's option).
    void SetShowMapName(bool show) { m_showMapName = show; }
    // Program in bits 0-7, bank MSB 8-15, bank LSB 16-23, as shown.
    DWORD GetShownProgram() const { return m_program.load(std::memory_order_relaxed); }
    CString GetVoiceName() const { return m_voiceName; }

private:
    void UpdateVoiceName();
    void DrawValues(CDibSection_8* surface, CDC* dc, bool name, bool lsb, bool msb, bool program);
    // The three messages of a program: CC0 (MSB), CC32 (LSB), program change.
    static void SendProgram(CMidiOutDevice* device, BYTE channel, DWORD program);
    DWORD WithItem(int item, int value) const;

    CModule* m_module = nullptr;
    CRect m_nameBox;
    CRect m_lsbBox;
    CRect m_msbBox;
    CRect m_programBox;
    std::atomic<DWORD> m_program{0};
    CString m_voiceName;
    bool m_rhythm = false;
    bool m_showMapName = true;
    bool m_programFrom0 = false;
    int m_lsbHighlight = 0;
    int m_msbHighlight = 0;
    int m_programHighlight = 0;
};
