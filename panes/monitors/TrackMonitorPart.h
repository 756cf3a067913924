#pragma once

// One element of the track monitor strip and of every row of the play monitor: it shows one
// aspect of the mirrored MIDI state of one port and channel, detects changes frame by frame and
// sends or inserts values chosen with the mouse.
//
// Threads: Update runs on the host's drawing thread under the host's lock; everything else on
// the user-interface thread. Hosts change rectangles, targets and settings only while their
// drawing thread is stopped. The press state, the pressed item, the all-tracks flag and the
// shown values are atomics, since the user-interface thread reads or writes them while the
// drawing thread runs.

#include <atomic>
#include <memory>

#include "foundation/ChunkSerializer.h"
#include "midi/MidiOutputState.h"
#include "platform/core/Geometry.h"
#include "platform/gui/Gdi.h"
#include "ui/controls/TextFit.h"

class CDC;
class CDibSection_8;
class CFont;
class CMidiOutDevice;
class CModule;

using CMonitorChannel = CMidiOutDeviceState::CChannel;

class CTrackMonitorPart : public CChunkSerializer {
public:
    enum EType { kTypeInstrument = 1, kTypePitchBend, kTypeControlChange, kTypeKeyboard, kTypeVelocity };
    enum EPressState : BYTE {
        kPressIdle,
        kPressSingleUp,
        kPressRepeatUp,
        kPressFastUp,
        kPressSingleDown,
        kPressRepeatDown,
        kPressFastDown
    };
    // Palette indices every host provides (see CTrackMonitorWnd).
    enum EIndex : BYTE {
        kIndexBlack = 0,
        kIndexWhite = 1,
        kIndexText = 2,
        kIndexHighlight = 3,
        kIndexFace = 35,
        kIndexLight = 36,
        kIndexShadow = 37,
        kIndexKeyCorner = 38,
        kIndexKeyEdge = 39,
        kIndexKeyEdgeLow = 40,
        kIndexKeyOn = 41,
        kIndexKeySustained = 43,
        kIndexPitchClass = 45,
        kIndexFirstOwn = 100
    };

    explicit CTrackMonitorPart(int width);
    ~CTrackMonitorPart() override = default;

    // Type 1..5; null for any other.
    static std::unique_ptr<CTrackMonitorPart> CreatePart(int type);

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    virtual int GetType() const = 0;
    // A new part of the same kind and settings; rectangle and live state are the host's.
    virtual std::unique_ptr<CTrackMonitorPart> Clone() const = 0;
    virtual int GetGap() const { return 1; }
    virtual void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }
    // Takes *next for the part's colour (index 0 when the table is full).
    virtual void AllocPaletteEntry(RGBQUAD* palette, int* next) { (void)palette, (void)next; }
    virtual void SetTarget(const CMonitorChannel* state, CModule* module, BOOL rhythm) {
        (void)state, (void)module, (void)rhythm;
    }
    virtual void DrawStatic(CDibSection_8* surface, CDC* dc) { (void)surface, (void)dc; }
    virtual void DrawValue(CDibSection_8* surface, CDC* dc) { (void)surface, (void)dc; }
    // Drawing thread: compares with the mirror, takes pending steps, draws and adds what it
    // changed to *dirty.
    virtual void Update(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel,
                        CDibSection_8* surface, CDC* dc, CRect* dirty) {
        (void)state, (void)device, (void)channel, (void)surface, (void)dc, (void)dirty;
    }
    virtual int HitTestItem(const CPoint& point) const {
        (void)point;
        return 0;
    }
    virtual int GetItemValue(int item) const {
        (void)item;
        return 0;
    }
    virtual void SendItemValue(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, int item,
                               int value, BOOL neutral) {
        (void)state, (void)device, (void)channel, (void)item, (void)value, (void)neutral;
    }
    virtual int DragItemValue(int item, int start, int distance) const {
        (void)item, (void)distance;
        return start;
    }
    virtual void InsertItemEvent(int item, int tick, int track) { (void)item, (void)tick, (void)track; }
    // Get (set FALSE) or set a setting; FALSE when the kind has none.
    virtual BOOL ExchangeColor(BOOL set, COLORREF* color) {
        (void)set, (void)color;
        return FALSE;
    }
    virtual BOOL ExchangeLabel(BOOL set, CString* label) {
        (void)set, (void)label;
        return FALSE;
    }
    virtual BOOL ExchangeWidth(BOOL set, int* width);
    virtual int GetIconIndex() const { return 0; }
    virtual CString GetName() const { return CString(); }

    // Controller number of a control change part, 0 for the other kinds.
    virtual int GetController() const { return 0; }
    virtual void SetController(int controller) { (void)controller; }

    int GetWidth() const { return m_width; }
    // User-interface thread; consumed by the drawing thread.
    void SetPressState(BYTE state) { m_pressState.store(state, std::memory_order_relaxed); }
    BYTE GetPressState() const { return m_pressState.load(std::memory_order_relaxed); }
    void SetPressedItem(int item) { m_pressedItem.store(item, std::memory_order_relaxed); }
    int GetPressedItem() const { return m_pressedItem.load(std::memory_order_relaxed); }
    void SetAllTracks(bool allTracks) { m_allTracks.store(allTracks, std::memory_order_relaxed); }
    bool IsAllTracks() const { return m_allTracks.load(std::memory_order_relaxed); }
    int GetHighlight() const { return m_highlight; }

    // The press-state machine: true with *step (+1 or -1) when a step is due this frame.
    bool TakeStep(int* step);
    // 3 (red) right after a change to 35 (button face) when the highlight has run out.
    static BYTE GetHighlightIndex(int highlight) {
        return static_cast<BYTE>(3 + (1000 - highlight) * 32 / 1000);
    }
    // The inner height of the number boxes and of the label strip above a gauge.
    static constexpr int kNumberHeight = 7;
    static constexpr int kLabelHeight = 6;
    // The shared bold font of every part; the same face fitted to the number boxes; the small
    // label font of the fields, which have room for it, and the same fitted to the label strip.
    // The fitted fonts come with where their ink falls.
    static CFont* GetFont();
    static CFont* GetNumberFont();
    static const SInkExtent& GetNumberInk();
    static CFont* GetFieldLabelFont();
    static CFont* GetLabelFont();
    static const SInkExtent& GetLabelInk();
    static COLORREF GetTextColor();

protected:
    static void DrawBarGauge(CDibSection_8* surface, const CRect& box, int min, int max, int value,
                             BYTE index);
    static void DrawCenterGauge(CDibSection_8* surface, const CRect& box, int min, int max, int value,
                                BYTE index);
    void DrawNumber(CDibSection_8* surface, CDC* dc, const CRect& box, int number) const;
    static void DrawSunken(CDibSection_8* surface, const CRect& frame, BYTE inside);
    static void DrawLabel(CDC* dc, const CRect& box, const CString& label);
    static BYTE TakePaletteEntry(RGBQUAD* palette, int* next, COLORREF color);
    static void Send(CMidiOutDevice* device, BYTE status, BYTE data1, BYTE data2);
    static void Send(CMidiOutDevice* device, BYTE status, BYTE data1);

    int m_width;
    CRect m_rect;
    int m_highlight = 0;
    std::atomic<BYTE> m_pressState{kPressIdle};
    BYTE m_pressCounter = 0;
    std::atomic<int> m_pressedItem{0};
    std::atomic<bool> m_allTracks{false};
};

// What the gauge kinds share: a label above the gauge, a colour of their own taken into the
// host's palette, and the shown value. Each kind stores the label and the colour under chunk ids
// of its own. The layout drawn here, a gauge with a number below it, is that of the kinds that
// can be set with the mouse.
class CTrackMonitorPartGauge : public CTrackMonitorPart {
public:
    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void AllocPaletteEntry(RGBQUAD* palette, int* next) override;
    BOOL ExchangeColor(BOOL set, COLORREF* color) override;
    BOOL ExchangeLabel(BOOL set, CString* label) override;
    void DrawStatic(CDibSection_8* surface, CDC* dc) override;

protected:
    CTrackMonitorPartGauge(int width, WORD labelChunk, WORD colorChunk, const CString& label, COLORREF color);

    void WriteLook(CChunkFile& file) const;
    // A copy of the kind and settings (the kind must be default-constructible).
    template <class T> std::unique_ptr<T> CloneGauge() const {
        auto part = std::make_unique<T>();
        CTrackMonitorPartGauge& copy = *part;
        copy.m_width = m_width;
        copy.m_label = m_label;
        copy.m_color = m_color;
        copy.m_paletteIndex = m_paletteIndex;
        return part;
    }
    void DrawLabelStrip(CDC* dc) const;
    // Drawing thread, for the kinds with a number: while all tracks are shown the value rests at
    // neutral; otherwise a change of the mirrored value is drawn whole and flashed, and a value
    // that stands lets the number's flash fade. The number shown is the value plus numberOffset.
    void ShowNeutral(int neutral, CDibSection_8* surface, CDC* dc, CRect* dirty);
    void ShowMirrored(int mirrored, int numberOffset, CDibSection_8* surface, CDC* dc, CRect* dirty);

    CString m_label;
    COLORREF m_color;
    BYTE m_paletteIndex = 0;
    std::atomic<int> m_value{0};
    CRect m_gaugeBox;
    CRect m_numberBox;

private:
    WORD m_labelChunk;
    WORD m_colorChunk;
};

// A controller value as a bar (or a centre gauge for pan-like controllers) and a number.
class CTrackMonitorPartControlChange : public CTrackMonitorPartGauge {
public:
    CTrackMonitorPartControlChange();
    CTrackMonitorPartControlChange(int width, int controller, const CString& label, COLORREF color);

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    int GetType() const override { return kTypeControlChange; }
    std::unique_ptr<CTrackMonitorPart> Clone() const override;
    void SetTarget(const CMonitorChannel* state, CModule* module, BOOL rhythm) override;
    void DrawValue(CDibSection_8* surface, CDC* dc) override;
    void Update(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, CDibSection_8* surface,
                CDC* dc, CRect* dirty) override;
    int HitTestItem(const CPoint& point) const override { return m_rect.PtInRect(point) ? 1 : 0; }
    int GetItemValue(int item) const override;
    void SendItemValue(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, int item,
                       int value, BOOL neutral) override;
    int DragItemValue(int item, int start, int distance) const override;
    void InsertItemEvent(int item, int tick, int track) override;
    int GetIconIndex() const override { return 32; }
    CString GetName() const override;
    int GetController() const override { return m_controller; }
    void SetController(int controller) override { m_controller = static_cast<BYTE>(controller & 0x7F); }

    // Controllers 10 and 71..78 are shown around 64.
    bool IsCentred() const;
    int GetNeutralValue() const { return IsCentred() ? 64 : 0; }

private:
    BYTE m_controller = 0;
    CModule* m_module = nullptr;
};

// Pitch bend as a centre gauge and a number.
class CTrackMonitorPartPitchBend : public CTrackMonitorPartGauge {
public:
    CTrackMonitorPartPitchBend();

    int GetType() const override { return kTypePitchBend; }
    std::unique_ptr<CTrackMonitorPart> Clone() const override;
    void SetTarget(const CMonitorChannel* state, CModule* module, BOOL rhythm) override;
    void DrawValue(CDibSection_8* surface, CDC* dc) override;
    void Update(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, CDibSection_8* surface,
                CDC* dc, CRect* dirty) override;
    int HitTestItem(const CPoint& point) const override { return m_rect.PtInRect(point) ? 1 : 0; }
    int GetItemValue(int item) const override;
    void SendItemValue(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, int item,
                       int value, BOOL neutral) override;
    // Twelfths of 8192, rounded half away from zero.
    int DragItemValue(int item, int start, int distance) const override;
    void InsertItemEvent(int item, int tick, int track) override;
    int GetIconIndex() const override { return 86; }
    CString GetName() const override;

private:
    static void SendBend(CMidiOutDevice* device, BYTE channel, int value);

    CModule* m_module = nullptr;
};

// The highest velocity while the channel sounds, falling by 8 a frame afterwards.
class CTrackMonitorPartVelocity : public CTrackMonitorPartGauge {
public:
    CTrackMonitorPartVelocity();

    int GetType() const override { return kTypeVelocity; }
    std::unique_ptr<CTrackMonitorPart> Clone() const override;
    void SetTarget(const CMonitorChannel* state, CModule* module, BOOL rhythm) override;
    void DrawStatic(CDibSection_8* surface, CDC* dc) override;
    void DrawValue(CDibSection_8* surface, CDC* dc) override;
    void Update(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, CDibSection_8* surface,
                CDC* dc, CRect* dirty) override;
    int GetIconIndex() const override { return 85; }
    CString GetName() const override;
    int GetShownValue() const { return m_value; }
};
