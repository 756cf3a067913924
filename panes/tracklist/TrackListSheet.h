#pragma once

// The track list: the view's sheet that shows every track of the song as one row. A label column
// at the left (name, program, port and channel, the performing icon) and, to its right, a roll in
// which each row is cut into measure cells; above the roll a measure header with measure numbers,
// marks, keys, the loop range and the selected tick ranges. Both columns are 8-bit palette
// surfaces: the roll is drawn as a finished picture and everything that moves over it (play
// cursor, cell cursor, selection frames, header bands, the track-drag marker) is drawn by
// inverting pixels, remembered, and taken back the same way. The tools of TrackListTool.h handle
// the mouse.
//
// Units: the horizontal scroll position counts 1/24 of a quarter note from tick 0; the vertical
// one is the index of the first visible track. Pixels are the sheet's client coordinates unless
// a function says "roll" (x from the roll's left edge, y from the sheet's top).
//
// One instance exists, made by the view; GetInstance names it while it lives. User-interface
// thread only.

#include <map>
#include <memory>
#include <vector>

#include "editing/Quantize.h"
#include "editing/Selection.h"
#include "panes/framework/CindelViewSheet.h"
#include "platform/gui/GdiObjects.h"
#include "song/CindelAccessor.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/ScrollWnd.h"
#include "ui/controls/TextFit.h"
#include "ui/controls/ZoomManager.h"

class CCmdUI;
class CIniFile;
class ISelectionPanes;

// CTrackListSheet::HitTestArea.
enum TrackListArea : int {
    kTrackListAreaNone = 0,
    kTrackListAreaHeader = 1,
    kTrackListAreaCells = 2,
    kTrackListAreaName = 3,
    kTrackListAreaMute = 4,
    kTrackListAreaSelectStrip = 5,
};

// The settings of "TrackListSheet.ini", section "General", with their defaults.
struct STrackListSettings {
    bool bgLightOnEventMeasure = false; // "BGLightOnEventMeas": dim the cells without events
    BYTE xZoomScroll = 0;               // "XZoomScroll": 0 keep, 1 keep x, 2 left, 3 quarter, 4 centre
    BYTE cursorMode = 0;                // "CursorMode": 0 none, 1 frame, 2 filled cell
};

class CTrackListSheet : public CCindelViewSheet, public CScrollWndEvent, public CCindelAccessor {
public:
    static constexpr int kLabelWidth = 180;
    static constexpr int kHeaderHeight = 26;
    static constexpr int kMuteWidth = 16;
    static constexpr int kUnitsPerBeat = 24;
    static constexpr int kScrollMargin = 768;
    static constexpr int kScrollPageStep = 96;
    // The page turns when the play cursor comes within this many pixels of the right edge.
    static constexpr int kPageTurnMargin = 40;
    static constexpr int kIconSize = 16;
    // The four zoom buttons' commands and pictures.
    static constexpr UINT kZoomXInCommand = 32807;
    static constexpr UINT kZoomXOutCommand = 32808;
    static constexpr UINT kZoomYInCommand = 32809;
    static constexpr UINT kZoomYOutCommand = 32810;
    static constexpr int kZoomInImage = 168;
    static constexpr int kZoomOutImage = 169;
    // The quantize row of one measure.
    static constexpr int kMeasureRow = 17;

    // Palette entries (see BuildPalette).
    enum EPaletteIndex : BYTE {
        kIndexIconKey = 0,
        kIndexLabelBorder = 1,
        kIndexFace = 2,
        kIndexFaceText = 3,
        kIndexShadow = 4,
        kIndexEvenRow = 5,
        kIndexOddRow = 6,
        kIndexMarkLine = 7,
        kIndexBarLine = 8,
        kIndexBlack = 9,
        kIndexSeparator = 10,
        kIndexCurrent = 11,
        kIndexNote = 12,
        kIndexValueBar = 13,
        kIndexIconFirst = 14,
        kIndexOnionFirst = 30,
        kIndexHighlight = 38,
        kIndexFrameShadow = 39,
        kIndexDimEvenRow = 40,
        kIndexDimOddRow = 41,
        kIndexLoopEdge = 42,
        kIndexLoopInside = 43,
        kIndexLoopBack = 44,
        kIndexLinkOutline = 45,
        kIndexLinkFill = 46,
        kIndexLabelSelected = 47,
    };

    // A roll pixel of a measure start and that measure's start tick, while the lit cells are found.
    struct SBGLightData {
        int x;
        int tick;
    };

    // Row heights and pixels per quarter note of the zoom steps.
    static const int kXZoomSteps[6];
    static const int kYZoomSteps[10];

    // Reads "TrackListSheet.ini" last.
    CTrackListSheet();
    // Writes "TrackListSheet.ini".
    ~CTrackListSheet() override;
    static CTrackListSheet* GetInstance();

    // The sheet window (hidden child of parent), its scroll bars, zoom buttons and corner, and
    // the select tool.
    using CWnd::Create;
    BOOL Create(CWnd* parent);

    // --- Coordinates ------------------------------------------------------------------------------
    int GetLeftTick() const;
    // Roll x of tick.
    int TickToX(int tick) const;
    // Tick at client x.
    int XToTick(int x) const;
    int TrackToY(int track) const;
    int YToTrack(int y, bool clamp) const;
    // The boundary between rows nearest to y, 0 .. track count.
    int YToTrackBoundary(int y) const;
    TrackListArea HitTestArea(const CPoint& point) const;
    int GetFirstTrack() const { return m_vscroll.GetPos(); }
    int GetTrackCount() const;
    // The roll's rectangle in client coordinates.
    CRect GetRollRect() const;
    int GetRowHeight() const { return m_cyTrack; }
    int GetBeatWidth() const { return m_cxBeat; }

    // --- Scrolling and zoom -----------------------------------------------------------------------
    void UpdateHScrollRange(bool reset);
    void UpdateVScrollRange();
    // Puts tick at the left edge; TRUE when the position changed.
    bool ScrollToTick(int tick, bool notify);
    CScrollWnd* GetHScrollWnd() { return &m_hscroll; }
    CScrollWnd* GetVScrollWnd() { return &m_vscroll; }
    BOOL CanZoom(UINT command) const;
    BOOL Zoom(UINT command);

    // --- Tools and selection ----------------------------------------------------------------------
    // 32851 the select tool, 32852 the eraser; other ids and the current tool's id do nothing.
    void SetTool(UINT id);
    void SelectAll();

    // --- Drawing (TrackListDraw.cpp) --------------------------------------------------------------
    // The 256 shared entries, built on the first call.
    const RGBQUAD* GetPalette();
    void ResetPalette();
    // "TrackListPerform.png" with its indices raised by 13; null when it cannot be loaded (tried
    // once).
    CDibSection* GetPerformIcon();
    CFont* GetFont() { return &m_font; }
    void DrawRoll();
    void DrawLabels();
    // The font of the name cells at the current row height: the sheet's font, or a smaller one of
    // its face when the two lines' ink would not fit the row otherwise.
    CFont* GetLabelFont();
    // The ink of the name line and of the port line in GetLabelFont's font, and the height of
    // the name line in a row of rowHeight pixels: the upper half, or as much more as its ink
    // needs while the port line keeps room for its own.
    const SInkExtent& GetNameInk() const { return m_nameInk; }
    const SInkExtent& GetPortInk() const { return m_portInk; }
    int GetLabelNameHeight(int rowHeight) const;
    // The font of the header's two lines (marks and keys above, measure numbers below), fitted
    // once to their 12-pixel height.
    CFont* GetHeaderFont();
    // Copies the surfaces to the window.
    void Blit(bool roll, bool labels);
    // rect in roll coordinates.
    void BlitRoll(const CRect& rect);
    void BlitLabels(const CRect& rect);
    CDibSection_8* GetRollSurface() { return &m_rollSurface; }
    CDibSection_8* GetLabelSurface() { return &m_labelSurface; }

    // --- Overlays (TrackListOverlay.cpp); each answers the roll rectangle that changed --------------
    CRect DrawPlayCursor();
    CRect ErasePlayCursor();
    CRect DrawCellCursor(bool blit);
    CRect EraseCellCursor();
    bool TurnPageIfNeeded(bool notify);
    CRect DrawLoopMarkers(bool blit, bool withCursor);
    // rect {first tick, first track, end tick, end track}.
    CRect DrawTrackRect(int key, const CRect& rect);
    CRect EraseTrackRect(int key);
    CRect DrawTrackRects(int dTick, int dTrack);
    CRect DrawRangeBand(int key, int fromTick, int toTick);
    CRect EraseRangeBand(int key);
    CRect DrawAllTrackRanges(int dTick);
    // The current selection's frames or bands, when it shows in this sheet.
    CRect DrawSelection();
    void InvertInsertMarker(int boundary);
    int GetPlayCursorX() const { return m_playCursorX; }

    // --- Settings -------------------------------------------------------------------------------
    STrackListSettings& GetSettings() { return m_settings; }
    void ExchangeSettings(bool save);
    // Section "TrackList" of the per-resolution window file: "CXAllSel", "CXBeat".
    void ExchangeLayout(CIniFile& file, bool save);

    // --- The sheet's notifications ----------------------------------------------------------------
    void OnCurrentTrackChanged() override;
    void OnSongChanged(UINT updateFlags) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void SetQuantize(int row) override;
    int GetQuantize() override;
    void OnSelectionChanged() override;
    void OnPlayPositionChanged(BOOL follow, BOOL force) override;
    void OnTrackPlayStateChanged() override;
    void OnTrackLabelSelectionChanged() override;
    void OnTracksChanged() override;
    BOOL OnSheetMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL OnToolKey(UINT virtualKey, BOOL down) override;

    void OnScroll(CScrollWnd* bar) override;
    void OnScrollEnd(CScrollWnd* bar) override;

    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    BOOL IsFocusOnClick() const override { return TRUE; }

    // Command handlers of the sheet's table.
    void OnCmdZoom(UINT id);
    void OnCmdUpdateZoom(CCmdUI* cmdUI);
    void OnCmdDisabled(UINT id);
    void OnCmdUpdateDisabled(CCmdUI* cmdUI);
    void OnCmdTool(UINT id);
    void OnCmdUpdateTool(CCmdUI* cmdUI);
    void OnCmdTickQuantize(UINT id);
    void OnCmdUpdateTickQuantize(CCmdUI* cmdUI);
    void OnCmdSelectAll(UINT id);

    // The quantizer of the track-list tools (one measure at start) and the tick-quantize switch.
    static CQuantize s_quantize;
    static bool s_tickQuantize;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnKeyDown(UINT virtualKey, UINT repeat, UINT flags) override;
    void OnContextMenu(CWnd* window, CPoint point) override;
    void OnDestroy() override;

private:
    friend class CTrackListTool;

    // The song's ticks per beat (the default without a song), never 0.
    int GetResolution() const;
    void RecalcLayout();
    void RecreateSurfaces();
    void OnArrowKey(UINT virtualKey);
    void BuildPalette(RGBQUAD* palette) const;
    void DrawMeasures(CDC* dc, std::vector<SBGLightData>* lights, int rowsBottom);
    void DrawEvents(int track, int y);
    CRect FramePixelRect(const CRect& rect) const;
    CRect InvertFrameClipped(const CRect& widened);
    CRect InvertBand(const CRect& band);
    CRect CellCursorRect() const;
    void InvertCell(const CRect& cell);
    void RedrawRollAndShow();

    CScrollWnd m_hscroll;
    CScrollWnd m_vscroll;
    CFlatButton m_zoomButtons[4];
    CWnd m_corner;
    CFont m_font;
    // GetLabelFont's font and the ink of both lines, for the row height they were fitted to.
    int m_labelFontRowHeight = -1;
    CFont m_labelFontSmaller;
    CFont* m_labelFont = nullptr;
    SInkExtent m_nameInk;
    SInkExtent m_portInk;
    // GetHeaderFont's font (null until fitted) and its ink.
    CFont m_headerFontSmaller;
    CFont* m_headerFont = nullptr;
    SInkExtent m_headerInk;
    // The overlays' bookkeeping: key -> pixel rectangle of each frame and each header band.
    std::map<int, CRect> m_frames;
    std::map<int, CRect> m_bands;
    CDibSection_8 m_rollSurface;
    CDibSection_8 m_labelSurface;
    int m_cyTrack = 24;
    int m_cxBeat = 12;
    int m_cxAllSel = 10;
    int m_playCursorX = -1;
    int m_playCursorHeight = 0;
    int m_playCursorColumns = 1;
    CZoomManager m_xZoom;
    CZoomManager m_yZoom;
    std::unique_ptr<RGBQUAD[]> m_palette;
    std::unique_ptr<CDibSection_8> m_performIcon;
    bool m_iconTried = false;
    STrackListSettings m_settings;
    // The selection answers that were installed when the list became active; they come back
    // when it leaves (the track sheet's answer for its event graphs, among others).
    ISelectionPanes* m_previousSelectionPanes = nullptr;
    CRect m_cellCursor;
    CRect m_loopMarkers;
    CRect m_rollRect;
    CRect m_labelRect;
};

// Mute and solo from the label column and the track-select pane. Nothing for a conductor track.
void ToggleTrackMute(int track);
void SoloTrack(int track);
