#pragma once

// The event list: every event of the current track as one text row (End of Track always the
// last), a cell cursor over rows and columns, keyboard editing with an in-place editor, and a
// display filter that greys the kinds it does not name. One instance exists; the track edit
// sheet makes it, lays it out, routes its menu commands and calls RenderList and BlitList after
// every change of the song. GetInstance names it while it lives.
//
// Geometry: a 16-pixel column header at the top, the vertical scroll bar (the style's width) at
// the right, the list area in the rest. The list is drawn into an 8-bit palette surface of the
// list area's size and copied to the window; the cursor frame is put on and taken off by saving
// the pixels it covers, so that a cursor move costs one cell.
//
// Rows are event indexes of the current track; columns are EEventListColumn (0 "Mea" to 7
// "Vel/Value"). Ticks are the song's.
//
// User-interface thread only.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/Range.h"
#include "midi/MidiInEventListener.h"
#include "panes/framework/MouseWnd.h"
#include "platform/core/Collections.h"
#include "platform/gui/GdiObjects.h"
#include "song/EventBase.h"
#include "song/EventListFilter.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/HeaderWnd.h"
#include "ui/controls/KillFocusableEdit.h"
#include "ui/controls/ScrollWnd.h"

class CCmdUI;
class CCommand;
class CEventBase;
class CIniFile;
class CTrack;

class CEventListWnd : public CMouseWnd,
                      public CHeaderWndEvent,
                      public CScrollWndEvent,
                      public CKillFocusableEditEvent,
                      public CMidiInEventListener {
public:
    static constexpr int kColumnCount = 8;
    static constexpr int kHeaderHeight = 16;
    static constexpr UINT kEditorId = 1009;
    // Posted to the pane: deletes a closed editor once its own handlers have returned.
    static constexpr UINT kReleaseEditorMessage = WM_APP + 0x241;
    // Palette entries 216 to 224 after the 6 x 6 x 6 colour cube.
    static constexpr int kPaletteExtraFirst = 216;
    // The text that sets the row height (its height + 3).
    static constexpr const char* kRowHeightSample = "あいうえお";

    CEventListWnd();
    ~CEventListWnd() override;

    static CEventListWnd* GetInstance();
    // The current track's index in the song; -1 without a song.
    static int CurrentTrackIndex();

    // A hidden child of parent; FALSE when the window cannot be made.
    using CWnd::Create;
    BOOL Create(CRect rect, CWnd* parent, UINT id);

    // "EventList.ini", section "General", then the colour table, the event-text settings and
    // "EventListFilter.dat".
    void LoadSaveSettings(bool save);
    // Section "EventList" of the window layout file; loading recreates the list font.
    void LoadSaveLayout(CIniFile* ini, bool save);
    void SetListFont(const CString& face, int size);
    void CreateListFont();

    // --- Drawing -----------------------------------------------------------------------------
    // Draws the visible rows into the list surface; rowsOnly redraws only the rows whose cursor
    // colouring changes, without clearing the background.
    void RenderList(BOOL rowsOnly);
    // Copies the whole list surface to the window.
    void BlitList();
    // UpdateScrollBar; with relocate the cursor finds its place again (the play position while
    // following playback, else the remembered tick); then a full redraw.
    void Refresh(BOOL relocate);
    void UpdateScrollBar();
    void RedrawCursor();
    // The 256 palette entries, built on first use.
    const RGBQUAD* BuildPalette();
    // The palette index nearest to colour (entries 0 to 224).
    BYTE GetColorIndex(COLORREF color);

    // --- Cursor ------------------------------------------------------------------------------
    CEventBase* GetCursorEvent() const;
    void SetCursorRow(int row, BOOL takeTick);
    void MoveCursorTo(int row, int column, BOOL setAnchor, BOOL update, BOOL showStatus, BOOL eotColumnFix,
                      BOOL onlyIfChanged);
    // The cursor goes to the last event at or before tick (never End of Track unless it is the
    // only event).
    void MoveCursorToTick(int tick, BOOL redraw, BOOL takeTick);
    // Keeps row in view with a margin of 3 rows once 6 or more rows are visible; always FALSE.
    BOOL ScrollRowIntoView(int row, BOOL toTop, BOOL redraw);
    int RowFromPoint(const CPoint* point, BOOL clamp) const;
    BOOL IsSyncWithPlayback() const;
    void SyncPlayPositionToCursor(BOOL redraw);
    BOOL SetPendingRange(int first, int end, int row);
    BOOL TakePendingRange(int* first, int* end, BOOL clear);
    // In list-surface coordinates.
    CRect GetRowRect(int row) const;
    CRect GetRowRangeRect(const CRange& rows) const;
    int GetVisibleRowCount() const;
    int GetTopRow() const { return m_scroll.GetPos(); }
    int GetRowHeight() const { return m_rowHeight; }
    int GetCursorRow() const { return m_cursorRow; }
    int GetCursorColumn() const { return m_cursorColumn; }
    int GetCursorTick() const { return m_cursorTick; }
    int GetAnchorRow() const { return m_anchorRow; }
    BOOL HasFocus() const { return m_hasFocus; }
    // Whether the column is shown (Bt by "UseBeat", the step columns by StepColRight).
    BOOL IsColumnShown(int column) const;
    // Shows and hides the columns by those settings.
    void UpdateColumnVisibility();
    // The column span in list-area coordinates (from the header).
    CRect GetColumnRect(int column) const;
    CHeaderWnd& GetHeader() { return m_header; }
    CScrollWnd& GetScrollBar() { return m_scroll; }
    CDibSection_8* GetListSurface() { return m_listSurface.get(); }
    const CRect& GetListRect() const { return m_listRect; }
    CEventListFilter* GetFilter() const { return m_filter.get(); }

    // --- Keyboard editing and the in-place editor --------------------------------------------
    bool GetEditText(bool fill, CString* text);
    bool OpenEditor(bool fill);
    // The input method's composition messages; TRUE when handled (EventListIme.cpp).
    BOOL OnInputMethodMessage(UINT message, LPARAM lParam);
    void CloseEditor();
    void CommitEdit(bool* moved);
    BOOL IsEditorOpen() const { return m_editor != nullptr; }
    CKillFocusableEdit* GetEditor() const { return m_editor.get(); }
    void EditCursorValue(int value, bool relative);
    // stepKind 0..5: small up, small down, medium up, medium down, large up, large down.
    void AdjustCursorValue(int stepKind);
    void ChangeInputDigit(int delta);
    void ExtendSelectionByMeasure(bool forward);
    void PreviewAfterEdit();
    void MoveCursorBy(int dRow, int dColumn, bool setAnchor, bool update);
    bool MoveToEotIfNext(bool setAnchor);
    void UpdateRangeSelection();
    void OnEditKillFocus(CKillFocusableEdit* edit) override;

    // --- MIDI input and audition -------------------------------------------------------------
    // MidiInMode values, and the bits of MidiInOpt: entry on without a modifier, single notes
    // (else chords once every key is up), velocity and key from the MIDI note.
    enum EMidiInMode : BYTE { kMidiInReplace = 0, kMidiInInsert = 1, kMidiInAdd = 2 };
    static constexpr BYTE kMidiInOn = 0x1;
    static constexpr BYTE kMidiInSingle = 0x2;
    static constexpr BYTE kMidiInVelocity = 0x4;
    static constexpr BYTE kMidiInKey = 0x8;
    // The audition timer of key k has the id kPreviewTimerFirst + k.
    static constexpr UINT kPreviewTimerFirst = 203;
    struct SMidiInKey {
        BYTE key;
        BYTE velocity;
    };
    // One note of the chord being replaced.
    struct SMidiInPolyReplaceNote {
        int eventIndex;
        BYTE key;
        int gate;
        BYTE velocity;
    };
    // The pane has the focus, no recording dialog is open, and entry is on or Shift, Alt or
    // Ctrl is held.
    bool IsMidiInEntryActive() const;
    // Shift replace, Alt insert, Ctrl add, else m_midiInMode.
    int GetMidiInEntryMode() const;
    void OnNoteOn(HMIDIIN device, BYTE channel, BYTE key, BYTE velocity) override;
    void OnNoteOff(HMIDIIN device, BYTE channel, BYTE key) override;
    // Forgets a chord that is still being played.
    void DiscardMidiInChord();
    bool HasPendingMidiInChord() const { return m_midiInHeld != nullptr; }
    // Sounds key (moved by the current track's key shift) on the current track's output for
    // milliseconds; a key outside 0..127 sounds nothing.
    void StartPreviewNote(bool stopOthers, int key, int velocity, int milliseconds);
    void StopPreviewNotes();
    bool PreviewCursorNote();
    void PreviewCursorChord();
    // The sounding milliseconds of a gate at tick: the track's gate percentage, the song's
    // tempo there.
    int GetNoteDuration(int gate, int tick) const;
    const std::vector<BYTE>& GetPreviewKeys() const { return m_previewKeys; }

    // --- Function keys -------------------------------------------------------------------------
    // F1 (key 0) to F12 with the modifier row; true when the key was taken.
    bool OnFunctionKey(int key, int modifier);

    // --- Listeners ---------------------------------------------------------------------------
    void OnHeaderColumnResized(CHeaderWnd* header, int column) override;
    void OnScroll(CScrollWnd* bar) override;
    void OnScrollEnd(CScrollWnd* bar) override;

    BOOL IsFocusOnClick() const override { return TRUE; }
    BOOL WantsMouseLeave() const override { return FALSE; }
    BOOL PreTranslateMessage(MSG* message) override;

    // --- Settings ("EventList.ini" and the layout section) -----------------------------------
    bool m_syncPerform = true;
    BYTE m_syncPerMode = 0;
    bool m_keyAutoFocus = false;
    BYTE m_inputKeta = 1; // digits of numeric typing, 1..4
    BYTE m_noteAtPrev = 0;
    bool m_restAutoIns = false;
    BYTE m_midiInMode = 0;
    BYTE m_midiInOpt = 12;
    bool m_noteInsertOnEotLR = true;
    bool m_moveCurOnSFSel = true;
    bool m_visible = true;
    int m_width = 300;
    int m_height = 300;
    bool m_visibleStep0 = true;
    bool m_stepColRight = false;
    BYTE m_movColOnEditLRKey = 0;
    BYTE m_edEnterMode = 1;
    CString m_fontFace = "ＭＳ ゴシック";
    int m_fontSize = 12;
    int m_bgBlack = 0;
    BYTE m_curEventColoring = 0;
    bool m_curEventColoringCurOnly = false;
    BYTE m_visibleMeaBtIfDiff = 0;
    BYTE m_columnLineFill = 0;
    BYTE m_noteInsertSort = 0;
    // While clear RenderList does nothing: a batch of edits renders once at its end.
    BOOL m_redrawEnabled = TRUE;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnSetFocus(CWnd* oldWindow) override;
    void OnKillFocus(CWnd* newWindow) override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    void OnSysKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    void OnChar(UINT character, UINT repeatCount, UINT flags) override;
    UINT OnGetDlgCode() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    // Leaves the frame's MIDI input listeners and silences the audition.
    void OnDestroy() override;
    // The event list's popup menu.
    void OnContextMenu(CWnd* window, CPoint point) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CEventListRenderer;

    // Drawing.
    CRect RenderCursor();
    CRect RestoreCursorCell();
    void BlitRect(CRect rect);
    void SetFocusFlag(BOOL focus);
    // Keyboard editing.
    void AppendNoteAtEnd();
    void StepInsert();
    bool ShiftStartRule();
    void MoveEventTo(int target, bool* moved);
    void ShowStatus(const CString& text);
    bool IsSongPlaying() const;
    CTrack* CurrentTrack() const;
    int EventCount() const;
    void ReleaseRetiredEditor();
    // MIDI input.
    void EnterMidiNotes(const std::vector<SMidiInKey>& keys, bool single);
    // The sub-commands, given to add, that enter events at tick: with insert before the cursor
    // row (after step ticks of room are made there when step >= 1), else at End of Track, the
    // first added to the end with step and the others placed at its tick.
    void AddEntryCommands(const std::function<void(std::unique_ptr<CCommand>)>& add, int tick,
                          std::vector<std::unique_ptr<CEventBase>> events, bool insert, int step,
                          int trackIndex) const;
    int FirstRowAtTick(int tick) const;
    void MoveToNextNoteAfter(int tick);
    void SendPreviewNoteOff(BYTE key);

    int m_cursorRow = 0;
    int m_cursorTick = 0;
    int m_cursorColumn = kColumnEvent;
    int m_pendingFirst = 0;
    int m_pendingEnd = 0;
    int m_anchorRow = 0;
    std::unique_ptr<CEventListFilter> m_filter;
    CScrollWnd m_scroll;
    CHeaderWnd m_header;
    CFont m_headerFont;
    std::unique_ptr<CDibSection_8> m_listSurface;
    std::unique_ptr<RGBQUAD[]> m_palette;
    CFont m_listFont;
    std::unique_ptr<CDibSection_8> m_cursorSurface;
    BOOL m_cursorDrawn = FALSE;
    CRect m_cursorRect;
    BOOL m_hasFocus = FALSE;
    std::unique_ptr<CKillFocusableEdit> m_editor;
    // A closed editor waits here until its own handlers have returned.
    std::unique_ptr<CKillFocusableEdit> m_retiredEditor;
    int m_rowHeight = 15;
    int m_cursorFrameHeight = 14;
    CRange m_coloredRows;
    int m_coloredCursorRow = -1;
    CRect m_listRect;
    // The first byte of a double-byte character typed on the list, until its second arrives.
    BYTE m_pendingLeadByte = 0;
    // The keys of a chord being played: velocity | 0x80 while down, the velocity after release.
    std::unique_ptr<BYTE[]> m_midiInHeld;
    int m_midiInAfterRow = -1;
    int m_midiInAfterTick = 0;
    // The auditioned keys in start order, all sounding on one port and channel.
    std::vector<BYTE> m_previewKeys;
    int m_previewPort = 0;
    int m_previewChannel = 0;
};

// The pane's process-wide pointer; null while there is none.
extern CEventListWnd* g_pEventListWnd;
