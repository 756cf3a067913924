#pragma once

// The track-select pane of the track edit sheet: a narrow list of all tracks with their names,
// programs, ports and channels, the current track and the multi-selected labels highlighted, the
// onion-skin tracks flagged and the playing tracks marked in a play column. A click chooses the
// current track, the play column mutes (right button: solo), a drag reorders tracks, and Ctrl or
// Shift picks the current track's onion-skin tracks. It draws with the track list's palette,
// font and row height. One pane exists, owned by the track edit sheet; GetInstance names it.
// Its "Visible", "Position" and "Width" are the sheet's slot values (STrackSheetSlots), stored
// in section "TrackSelect" of the per-resolution window file. User-interface thread only.

#include "panes/framework/CindelTool.h"
#include "panes/framework/MouseWnd.h"
#include "song/CindelAccessor.h"
#include "song/PianoRollOnionskin.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/DragJudge.h"
#include "ui/controls/ScrollWnd.h"

class CIniFile;
class CTrackSheet;
class CCmdUI;

class CTrackSelectWnd : public CMouseWnd, public CScrollWndEvent, public CCindelAccessor {
public:
    static constexpr int kHeaderHeight = 16;
    // The command that shows and hides the pane.
    static constexpr UINT kToggleCommand = 33122;

    // HitTest.
    enum EArea : int { kAreaOutside = 0, kAreaHeader = 1, kAreaRow = 2, kAreaPlayColumn = 3 };

    explicit CTrackSelectWnd(CTrackSheet* sheet);
    ~CTrackSelectWnd() override;
    static CTrackSelectWnd* GetInstance();

    using CWnd::Create;
    BOOL Create(CWnd* parent);

    int HitTest(CPoint point) const;
    int RowFromY(int y, BOOL clamp) const;
    int InsertRowFromY(int y) const;
    int RowToY(int row) const;
    void DrawInsertLine(int row);
    void Relayout();
    void RenderRows();
    void Blit();
    // When visible: row height from the track list, Relayout, RenderRows, Blit.
    void Refresh();
    void ApplyPalette();

    void ExchangeLayout(CIniFile* file, BOOL save);
    bool IsShown() const;
    int GetHeaderHeight() const;
    int GetRowHeight() const { return m_rowHeight; }
    int GetPlayColumnWidth() const;
    int GetFirstRow() const { return m_vscroll.GetPos(); }
    CScrollWnd* GetScrollWnd() { return &m_vscroll; }
    const CRect& GetListRect() const { return m_listRect; }
    CDibSection_8* GetSurface() { return &m_surface; }

    void OnScroll(CScrollWnd* bar) override;
    void OnScrollEnd(CScrollWnd*) override {}
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    void OnToggleCommand(UINT id);

    // The onion-skin click on track with Ctrl (control: the track is toggled in the current
    // track's list; *added tells whether it went in) or Shift (the track alone is shown, or none
    // when it is already the only one), applied through the track edit sheet. False, changing
    // nothing, without a current track or when the skin shows every track of its colour.
    static bool ClickOnionskinTrack(int track, bool control, bool* added);
    void OnUpdateToggleCommand(CCmdUI* cmdUI);

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    CTrackSheet* m_sheet;
    int m_rowHeight = 24;
    CDibSection_8 m_surface;
    CRect m_listRect;
    CScrollWnd m_vscroll;
};

class CTrackSelectTool : public CCindelTool {
public:
    enum EDrag : WORD { kDragNone = 0, kDragMove = 1, kDragOnionskin = 2 };

    explicit CTrackSelectTool(CTrackSelectWnd* pane) : m_pane(pane) {}
    ~CTrackSelectTool() override = default;

    BOOL OnSetCursor() override;
    BOOL OnLButtonDown(UINT& flags, CPoint& point) override;
    BOOL OnLButtonDblClk(UINT& flags, CPoint& point) override;
    BOOL OnRButtonDown(UINT& flags, CPoint& point) override;
    BOOL OnRButtonDblClk(UINT& flags, CPoint& point) override;
    CWnd* GetWnd() override;
    CPoint GetAutoScrollPos() override;
    CPoint GetScrollPos() override;
    void SetScrollPos(int x, int y) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;
    BOOL DrawDragFeedback();
    BOOL GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical);

private:
    // The Ctrl or Shift press on row: changes the current track's onion skin.
    void OnionskinGesture(int row, bool control);
    // One row of a range drag: added or removed by the gesture's mode.
    void OnionskinStep(int row);

    CTrackSelectWnd* m_pane;
    CDragJudge m_judge;
    int m_pendingTrack = -1;
    int m_insertRow = -1;
    int m_anchorRow = 0;
    BYTE m_rangeDrag = 0;
    BYTE m_adding = 0;
    CPianoRollOnionskin m_savedSkin;
};
