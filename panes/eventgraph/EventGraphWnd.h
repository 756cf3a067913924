#pragma once

// One event-graph pane of the track edit sheet (index 0 or 1): a value lane of the current track
// under the piano roll, on the roll's time axis. It shows tempo (on the conductor track), note
// velocities or the control changes of one controller macro, with anchors on the events, the
// selection's rectangles, the play cursor and the onion skin of other lanes, and hosts the sheet's
// event-graph tool (pen, select or eraser). Five quick-value buttons in the left margin insert
// their value at the play position.
//
// The pane draws into an 8-bit back buffer as wide as the graph (the client area right of the
// margin, which is as wide as the roll's keyboard K). Entries 128 to 255 of its palette are the
// inverses of 0 to 127: the play cursor, selection frames and the pen's cursor frame are drawn by
// inverting and removed by inverting again; the tools' drag pictures save and restore the pixels
// under them. "Back-buffer" x counts from the graph's left edge; client x = back-buffer x + K.
//
// Coordinates (H the back buffer's height): value v of a range [min, max] lies at y =
// trunc((H - 6) - (H - 11) (v - min) / (max - min)), so max at y 5 and min at y H - 6. A range
// with max <= min counts as max = min + 1, and a pane lower than 12 pixels draws nothing.
//
// User-interface thread only.

#include <map>
#include <memory>

#include "panes/eventgraph/CurveFormula.h"
#include "panes/framework/MouseWnd.h"
#include "platform/core/Collections.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/FlatButton.h"

class CControlChangeMacro;
class CEventBase;
class CEventGraphOnionskin;
class CIniFile;
class CTrack;

// What a pane shows (EventGraphKind): -2 tempo, -1 velocity, 0..1300 a controller macro id.
constexpr int kEventGraphTempo = -2;
constexpr int kEventGraphVelocity = -1;

// The process-wide options of both panes ("EventGraph.ini", default section).
struct SEventGraphOptions {
    int noteGateHitWidth = 0; // "NoteGateHitWidth": pixels left of a note end that grab its gate
    BYTE colorScheme = 0;     // "ColorScheme": 0, 1 or 2
    BYTE lineWidth = 1;       // "LineWidth": non-zero, 2-pixel curves
};
extern SEventGraphOptions g_eventGraphOptions;
void ExchangeEventGraphOptions(BOOL save);

// Palette indexes of the pane.
enum EventGraphColor : BYTE {
    kGraphFrame = 0,
    kGraphBackground = 1,
    kGraphDimOutline = 2,
    kGraphInnerBackground = 3,
    kGraphMeasureLine = 4,
    kGraphBeatLine = 5,
    kGraphZeroLine = 6,
    kGraphQuarterLine = 8,
    kGraphAnchorLight = 9,
    kGraphCurve = 10,
    kGraphAnchorDark = 11,
    kGraphDimAnchorLight = 12,
    kGraphDimFill = 13,
    kGraphDimAnchorDark = 14,
    kGraphOnionFirst = 15,
};

class CEventGraphWnd : public CMouseWnd, public ICurveFormulaPane {
public:
    // The quick-value buttons' ids (1013 top to 1017 bottom).
    static constexpr UINT kFirstValueButton = 1013;
    static constexpr int kValueButtonCount = 5;
    static constexpr int kDefaultHeight = 140;
    static constexpr const char* kIniFileName = "EventGraph.ini";
    static constexpr const char* kToolTip = "クリックでこの値を挿入";

    CEventGraphWnd();
    // Saves the per-pane settings.
    ~CEventGraphWnd() override;

    // Stores the index, loads the settings and the onion skin, creates the window and its
    // buttons and updates the title. FALSE when the window cannot be created.
    using CWnd::Create;
    BOOL Create(CWnd* parent, int paneIndex);

    // "Anchor", "LockAnchorTick", "YFreeSelect", "CCMacroID" of section "EventGraph%d".
    void ExchangeSettings(BOOL save);
    // "Visible" and "Height" of the same section of the sheet's layout file.
    void ExchangeLayout(CIniFile* file, BOOL save);

    // --- Content --------------------------------------------------------------------------------
    // A new macro id (-1 velocity): title, render and repaint; nothing when it is the same.
    void SetCCMacroID(int id);
    int GetCCMacroID() const { return m_macroId; }
    // The tempo flag follows the current track; the title goes to the toolbar's combo boxes
    // (disabled on the conductor track) and the quick values to the buttons.
    void UpdateKindTitle();
    const CString& GetTitle() const { return m_title; }
    BOOL IsTempo() const { return m_tempo; }
    // -2 tempo, else the macro id.
    int GetContentKind() const { return m_tempo ? kEventGraphTempo : m_macroId; }
    // Tempo 0..512; velocity 0..127; a controller its macro's range (0..127 without one).
    void GetValueRange(float* min, float* max) const override;
    // A controller macro's range, 0..127 without one; a max <= min becomes min + 1.
    static void GetMacroValueRange(const CControlChangeMacro* macro, float* min, float* max);
    float GetControllerValueAt(int tick) const override;
    // The macro of the current track's definition; null on tempo or velocity.
    CControlChangeMacro* GetCCMacro() const;
    CFlatButton* GetValueButton(int i) { return i >= 0 && i < kValueButtonCount ? &m_buttons[i] : nullptr; }
    int GetQuickValue(int i) const { return m_quickValues[i]; }
    // The smallest integer not below (1 - i/4) max + (i/4) min.
    static int ComputeQuickValue(int i, float min, float max);

    // --- Coordinates ----------------------------------------------------------------------------
    int GetMarginWidth() const;
    const CRect& GetGraphRect() const { return m_graphRect; }
    CDibSection_8* GetBackBuffer() { return m_backBuffer.get(); }
    // The tick at the left edge: the track edit sheet's. Virtual only so that a benchmark can
    // show the pane without a sheet.
    virtual int GetLeftTick() const;
    int TickToX(int tick) const;
    int XToTick(int clientX) const;
    // The y of value in [min, max] (max <= min taken as min + 1), held inside the back buffer.
    int ValueToY(float min, float max, int value) const;
    int ValueToY(int value) const;
    float YToValue(int clientY, BOOL clamp, BOOL allowZeroVelocity) const;
    // The event's value in this pane's kind; false for an event of another kind.
    bool GetEventValue(const CEventBase* event, float* value) const;

    // --- Drawing --------------------------------------------------------------------------------
    void RenderGraph();
    void Repaint(BOOL graph, BOOL margin);
    void Paint(CDC* dc, BOOL graph, BOOL margin);
    // Copies a back-buffer rectangle to the window.
    void BlitRect(const CRect& rect);
    void UpdatePalette(BOOL redraw);
    const RGBQUAD* BuildPalette(BOOL rebuild);
    void Relayout();
    CRect DrawPlayCursor();
    CRect ErasePlayCursor();

    // --- Selection frames, hit tests and tool pictures ------------------------------------------
    CRect SelectionRectToScreen(const CRect& rect) const;
    CRect DrawSelectionFrame(int key, const CRect& rect);
    // Draws the frame under key unless the key is taken; false when it is.
    bool DrawSelectionFrameIfFree(int key, const CRect& rect);
    CRect EraseSelectionFrame(int key);
    CRect DrawMovedSelectionFrames(int dTick, int dValue);
    int HitTestAnchor(CPoint point, CPoint* centre) const;
    int HitTestNoteGateEnd(CPoint point, CRect* box) const;
    void SaveBackBuffer();
    void RestoreBackBuffer();
    void FreeBackBufferCopy();
    void DrawPenPoints(BOOL repaint);
    void DrawAnchorFeedback(int tick, float value, BOOL blit);
    CRect EraseAnchorFeedback(BOOL withCursor);
    void DrawGateFeedback(int tick, int gate, BYTE key, BYTE velocity, BOOL blit, BOOL selected);
    CRect EraseGateFeedback(BOOL withCursor);
    void DrawMoveFeedback(const CUIntArray* eventIndexes, int dTick, float dValue, BOOL blit);
    // Takes the move picture away (its frames too).
    CRect EraseMoveFeedback();
    void DrawCursorFrame();
    CRect EraseCursorFrame(BOOL blit);

    // --- State the tools share --------------------------------------------------------------------
    int GetPaneIndex() const { return m_paneIndex; }
    CTrack* GetScratchTrack() const { return m_scratch.get(); }
    CEventGraphOnionskin* GetOnionskin() const { return m_onionskin.get(); }
    BOOL IsPaneVisible() const { return m_visible; }
    void SetPaneVisible(BOOL visible) { m_visible = visible; }
    int GetPaneHeight() const { return m_height; }
    void SetPaneHeight(int height) { m_height = height; }

    BYTE m_anchor = FALSE;
    BYTE m_lockAnchorTick = FALSE;
    BYTE m_yFreeSelect = FALSE;
    int m_movedAnchor = -1;
    BYTE m_hideSelected = FALSE;
    int m_gateDragNote = -1;

protected:
    BOOL IsFocusOnClick() const override { return TRUE; }
    BOOL WantsMouseLeave() const override { return TRUE; }
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LayoutValueButtons();
    void DrawGrid();
    void DrawTempoCurve(BYTE index);
    void DrawVelocityBars();
    void DrawNoteBar(int x0, int x1, int y, BYTE line, BYTE bar);
    // The step curve of controller id in [min, max] with index.
    void DrawControllerCurve(int id, float min, float max, BYTE index);
    void DrawAnchors();
    void DrawAnchor(int x, int y, BYTE light, BYTE dark, BYTE fill);
    void RenderOnionskin();
    void FillBand(int x0, int x1, int y, BYTE index);
    void FillColumn(int x, int y0, int y1, BYTE index);
    bool HasSelection() const;
    bool IsDrawable() const;
    // Restores what a drag picture saved; the rectangle it covered.
    CRect RestoreSaved(std::unique_ptr<CDibSection_8>& saved, CRect& rect);
    // The same, with the play cursor taken off first and put back after when withCursor.
    CRect RestoreSavedUnderCursor(std::unique_ptr<CDibSection_8>& saved, CRect& rect, BOOL withCursor);
    void SaveUnder(std::unique_ptr<CDibSection_8>& saved, CRect& rect, const CRect& area);

    BOOL m_created = FALSE;
    int m_macroId = kEventGraphVelocity;
    BYTE m_tempo = FALSE;
    std::unique_ptr<CTrack> m_scratch;
    BYTE m_visible = TRUE;
    int m_height = kDefaultHeight;
    int m_paneIndex = 0;
    std::unique_ptr<CDibSection_8> m_backBuffer;
    CRect m_graphRect;
    std::map<int, CRect> m_selectionFrames;
    int m_playCursorX = -1;
    int m_playCursorWidth = 1;
    std::unique_ptr<BYTE[]> m_copy;
    int m_copySize = 0;
    CFlatButton m_buttons[kValueButtonCount];
    int m_quickValues[kValueButtonCount] = {127, 96, 64, 32, 0};
    CString m_title;
    std::unique_ptr<CDibSection_8> m_anchorSaved;
    CRect m_anchorRect;
    std::unique_ptr<CDibSection_8> m_gateSaved;
    CRect m_gateRect;
    CRect m_cursorFrame;
    std::unique_ptr<CEventGraphOnionskin> m_onionskin;
    std::unique_ptr<RGBQUAD[]> m_palette;
    std::unique_ptr<CDibSection_8> m_moveSaved;
    CRect m_moveRect;
};
