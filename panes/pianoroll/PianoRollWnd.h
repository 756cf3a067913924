#pragma once

// The piano-roll pane of the track edit sheet: a keyboard strip on the left, a one-row measure
// ruler on top, the note roll of the current track below it and a vertical scroll bar on the
// right. Every mouse event goes to the sheet's current piano-roll tool (CMouseWnd). The pane
// draws into two 8-bit surfaces of its own, the roll surface (ruler and roll) and the keyboard
// surface, and copies them to the window with blits.
//
// Units: ticks of the current song; keys 0..127 (key 127 - V is the top row, V the vertical
// scroll position); x and y in pixels. "Roll-area" x counts from the roll's left edge, "roll
// surface" y from the top of the roll surface (the ruler is rows 0 to 15, the first key row starts
// at y = 16); "client" coordinates are the window's. All divisions truncate towards zero.
//
// Fast-changing marks (play cursor, selection frames, ruler and keyboard ranges, pen frames) are
// drawn by inverting palette indices (index + 128) and removed by inverting again; the ghost note
// and the move preview save and restore the pixels they cover. Every overlay operation returns the
// rectangle it changed (roll-surface coordinates, keyboard-surface coordinates for the keyboard
// ranges) so that the caller can unite them and blit once.
//
// There is one piano roll per process, reached through g_pPianoRollWnd. User-interface thread
// only; painting never takes an engine lock.

#include <map>
#include <memory>
#include <vector>

#include "panes/framework/MouseWnd.h"
#include "platform/core/Collections.h"
#include "platform/gui/GdiObjects.h"
#include "ui/controls/DibSection.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/ScrollWnd.h"

class CCindelData;
class CFlatButton;
class CIniFile;
class CPianoRollChord;
class CTrack;
class CPianoRollWnd;

// The track edit sheet's left-edge tick: its horizontal scroll position (1/24 of a beat per unit)
// x resolution / 24. Defined by the track edit sheet (panes/framework/TrackSheet); the roll's
// whole horizontal position comes from it.
int GetTrackSheetLeftTick();

// The areas of the client rectangle, as HitTestPianoRoll answers them.
enum PianoRollArea : int {
    kPianoRollAreaCorner = 0,    // top-left corner above the keyboard
    kPianoRollAreaKeyboard = 1,  // keyboard strip
    kPianoRollAreaRuler = 2,     // measure ruler above the roll
    kPianoRollAreaRoll = 3,      // note area
    kPianoRollAreaNoteMute = 4,  // note-mute column of a rhythm track's keyboard
    kPianoRollAreaWidthGrip = 5, // keyboard-width grip at the corner's right end
};

// What the roll tells the sheet that hosts it. The track edit sheet implements it and installs
// itself with SetListener; without a listener these steps are skipped.
class CPianoRollWndEvent {
public:
    // The roll took a new size (its WM_SIZE steps ran): the sheet rebuilds its horizontal scroll
    // range (CTrackSheet::UpdateHScroll(FALSE)), since the page depends on the roll's width.
    virtual void OnPianoRollSized(CPianoRollWnd* roll) = 0;
    // SetKeyboardWidth re-laid the roll out: the shown event-graph panes follow the new keyboard
    // width (their left margin), each re-laid out and redrawn at once.
    virtual void OnPianoRollKeyboardWidthChanged(CPianoRollWnd* roll) = 0;

protected:
    ~CPianoRollWndEvent() = default;
};

// The pen tool's part in the cursor frames (DrawPenCursorFrames). The piano-roll pen implements
// it; while the roll's current tool does not, the roll shows no pen frames.
class CPianoRollPenCursor {
public:
    // The pen's "VisibleCurFrm" setting.
    virtual BOOL IsCursorFrameVisible() const = 0;
    // The key (clamped to 0..127) and the snapped tick where a press at point (client
    // coordinates of the roll) would place a note.
    virtual void GetPenPointerPosition(const CPoint* point, int* key, int* tick) = 0;

protected:
    ~CPianoRollPenCursor() = default;
};

class CPianoRollWnd : public CMouseWnd, public CScrollWndEvent {
public:
    // Height of the ruler row in pixels; the first key row starts at this y of the roll surface.
    static constexpr int kRulerHeight = 16;
    // Zoom steps shared with the track edit sheet's zoom managers: key height ("CYKey") and
    // pixels per quarter note ("CXBeat"), ascending.
    static constexpr int kKeyHeightSteps[] = {4, 6, 8, 10, 12, 16};
    static constexpr int kKeyHeightStepCount = 6;
    static constexpr int kBeatWidthSteps[] = {6, 12, 24, 48, 72, 96, 144, 192};
    static constexpr int kBeatWidthStepCount = 8;
    // Keyboard strip width limits ("CXPiano").
    static constexpr int kMinKeyboardWidth = 5;
    static constexpr int kMaxKeyboardWidth = 100;
    // Width of the piano picture (one octave, 12 key heights high, B at the top).
    static constexpr int kPianoImageWidth = 100;
    // The settings file and its section.
    static constexpr const char* kIniFileName = "PianoRoll.ini";
    static constexpr const char* kIniSection = "General";
    static constexpr const char* kLayoutSection = "PianoRoll";
    // Commands of the two zoom buttons (handled by the track edit sheet) and their images in the
    // main frame's command image list.
    static constexpr UINT kZoomInCommand = 32809;
    static constexpr UINT kZoomOutCommand = 32810;
    static constexpr int kZoomInImage = 168;
    static constexpr int kZoomOutImage = 169;

    // Sets g_pPianoRollWnd, sets the defaults and reads "PianoRoll.ini".
    CPianoRollWnd();
    // Writes "PianoRoll.ini" and clears g_pPianoRollWnd when it names this window.
    ~CPianoRollWnd() override;

    // --- Window and layout ---------------------------------------------------------------------

    // Creates the window as a child of parent (the track edit sheet), its vertical scroll bar
    // (range 0 to 50, position 50, page 1), the font and the two Y-zoom buttons, which are
    // children of parent. FALSE when the window cannot be created.
    using CWnd::Create;
    BOOL Create(CWnd* parent);
    void SetListener(CPianoRollWndEvent* listener) { m_pListener = listener; }

    // Places the scroll bar, the zoom buttons and the two areas for the client size.
    void RecalcLayout();
    // Blits the roll surface, the keyboard surface and draws the corner grip as asked.
    void Paint(CDC* dc, BOOL roll, BOOL keyboard, BOOL corner);
    // Paint through a client device context.
    void Redraw(BOOL roll, BOOL keyboard, BOOL corner);
    // Copies a rectangle of the roll surface (keyboard surface) to the window; nothing for an
    // empty rectangle.
    void BlitRect(int left, int top, int right, int bottom);
    void BlitRect(const CRect& rect) { BlitRect(rect.left, rect.top, rect.right, rect.bottom); }
    void BlitKeyboardRect(int left, int top, int right, int bottom);
    void BlitKeyboardRect(const CRect& rect) {
        BlitKeyboardRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    // Stores the width (clamped to 5..100); with relayout runs the size steps, redraws at once
    // and tells the listener.
    void SetKeyboardWidth(int width, BOOL relayout);
    int GetKeyboardWidth() const { return m_nKeyboardWidth; }

    // Areas in client coordinates; the corner {0, 0, K, 16} has no surface.
    const CRect& GetRollRect() const { return m_rcRoll; }
    const CRect& GetKeyboardRect() const { return m_rcKeyboard; }
    // The surfaces (no pixels before the first size with a non-empty area).
    CDibSection_8* GetRollSurface() const { return m_pRollSurface.get(); }
    CDibSection_8* GetKeyboardSurface() const { return m_pKeyboardSurface.get(); }
    CScrollWnd* GetVScrollWnd() { return &m_vscroll; }
    CFont* GetFont() { return &m_font; }

    // --- Coordinates ---------------------------------------------------------------------------

    // The left-edge tick L: GetTrackSheetLeftTick(). Virtual only so that a test or benchmark
    // can show the roll without a track edit sheet.
    virtual int GetLeftTick() const;
    // The vertical position V: index of the top key row.
    int GetVScrollPos() const { return m_vscroll.GetPos(); }
    // Roll-area x of a tick: (tick - L) x beat width / R.
    int TickToX(int tick) const;
    // Tick of a client x, measured from the start of the measure at L so that truncation follows
    // the drawn grid.
    int XToTick(int x) const;
    // y of a key row below the ruler, and in the roll surface (+16).
    int KeyToY(int key) const;
    int KeyToRollY(int key) const;
    // Key of a client (or roll-surface) y; with clamp limited to 0..127.
    int YToKey(int y, BOOL clamp) const;
    // A note's rectangle in the roll surface; on a rhythm track the drum picture centred at the
    // tick.
    CRect GetNoteRect(int tick, int key, int gate);
    // r = {from tick, lowest key, to tick, highest key + 1} to roll-surface pixels.
    CRect TickKeyRectToRect(const CRect& r) const;
    // L - R x g_nPrevBeatCount, not below 0.
    int GetScanStartTick() const;
    // 0 when selected; else 19 + velocity x 31 / 127 with gradient, else 50.
    static BYTE GetNoteFillIndex(BOOL selected, int velocity, BOOL gradient);
    // The area under a client point.
    PianoRollArea HitTestPianoRoll(const CPoint& pt);
    // Index of the first note of track (-1 the current track) under the client point, or -1;
    // with rect the note's rectangle in client coordinates.
    int FindNoteAt(const CPoint& pt, CRect* rect, int track);

    // --- Vertical scrolling --------------------------------------------------------------------

    // Rebuilds the bar's range for the roll's rows; the position comes from the current track
    // when m_bSaveVScrollPerTrack is set.
    void UpdateVScroll();
    // The bar moved: the current track remembers the position; roll and keyboard are redrawn.
    void OnScroll(CScrollWnd* bar) override;
    void OnScrollEnd(CScrollWnd* bar) override;

    // --- Settings ------------------------------------------------------------------------------

    // "PianoRoll.ini", section "General".
    void ExchangeSettings(BOOL save);
    // Section "PianoRoll" of the caller's file: "CYKey", "CXBeat", "CXPiano". Values read are
    // brought onto the zoom steps and the width limits.
    void ExchangeLayout(CIniFile& file, BOOL save);
    // The nearest zoom step of a stored or computed value (ties go to the smaller step).
    static int ClampKeyHeight(int keyHeight);
    static int ClampBeatWidth(int beatWidth);

    // --- Pictures and palettes -----------------------------------------------------------------

    // The piano picture ("Piano_%d.png") and the drum-note picture ("Rhythm_%d.png") of the
    // current key height from the "System" folder, cached per key height. A picture that fails
    // to load is replaced by an empty 8-bit surface (1 x 1, or 12 x key height) and not retried.
    CDibSection* GetPianoImage();
    CDibSection* GetRhythmImage();
    // The keyboard surface gets the roll palette on a rhythm track, else the piano picture's.
    void ApplyKeyboardPalette();
    // The roll palette (256 entries) of the current colour scheme, built on first use.
    const RGBQUAD* GetPalette();
    COLORREF GetPaletteColor(BYTE index);
    // Rebuilds the palette for the current scheme and gives it to the roll surface.
    void ResetPalette();

    // --- Drawing (PianoRollDraw.cpp) -----------------------------------------------------------

    // Repaints the whole roll surface (ruler, rows, guide, grid, labels, onion notes, notes,
    // arrows), then the loop range, the play cursor, the event-list frame and the selection.
    void DrawRoll();
    // Repaints the keyboard surface (piano picture or drum names), then the selection's keys.
    void DrawKeyboard();
    // Stamps the drum picture at (x, y): picture index 1 becomes outline, 2 becomes fill.
    static void DrawRhythmNote(CDibSection_8* surface, int x, int y, CDibSection* image, BYTE outline,
                               BYTE fill);
    // A note box: a frame of outline around a fill, written row by row (the same pixels as
    // DrawFrame followed by FillRect of the inside), inside the surface's clip rectangle.
    static void DrawNoteBox(CDibSection_8* surface, int x, int y, int cx, int cy, BYTE outline, BYTE fill);
    // Flips bit 7 of the surface pixels under the picture's index-1 pixels.
    static void InvertRhythmNote(CDibSection_8* surface, int x, int y, CDibSection* image);

    // --- Overlays (PianoRollOverlay.cpp) -------------------------------------------------------

    CRect DrawPlayCursor(BOOL blit);
    CRect ErasePlayCursor();
    CRect DrawScrubLine(int tick, BOOL blit);
    CRect EraseScrubLine();
    // Frames of the selection's rectangles, tickKeyRect as TickKeyRectToRect takes it; id -1
    // erases all.
    CRect DrawSelectionRect(int id, const CRect& tickKeyRect);
    CRect EraseSelectionRect(int id);
    // Inverted tick ranges in the ruler; id -2 is the range being dragged, -1 erases all.
    CRect DrawRulerRange(int id, int fromTick, int toTick);
    CRect EraseRulerRange(int id);
    // The current selection's ranges on the current track, shifted by offset ticks.
    CRect DrawSelectionRulerRanges(int offset);
    // Keys lowKey..endKey - 1 inverted on the keyboard (keyboard-surface coordinates).
    CRect DrawKeyboardRange(int lowKey, int endKey);
    CRect EraseKeyboardRanges();
    CRect DrawKeyMask(const BYTE mask[128], int offset);
    // The loop-range marker in the ruler; withCursor also takes the play cursor (and a ruler
    // selection) off before and puts them back after.
    CRect DrawLoopRange(BOOL blit, BOOL withCursor);
    // Paints the marker r, only inside v and only over ruler background (index 2).
    void DrawLoopMarker(const CRect& r, const CRect& v);
    CRect DrawEventListCursorFrame(BOOL blit);
    CRect DrawPenCursorFrames(BOOL force);
    CRect ErasePenCursorFrames(BOOL blit);
    // The pen's ghost note (or chord) over saved pixels.
    void DrawGhost(int tick, int gate, int key, int velocity, BOOL blit, BOOL selected, BOOL withChord);
    CRect EraseGhost(BOOL withCursor);
    // The notes of the scratch track moved by dTick and dKey (gate widened by dGate), with the
    // selection frames moved alike.
    void DrawMovePreview(CTrack* notes, int dTick, int dKey, BOOL blit, int dGate);

    // --- Settings held by the window (written directly by the preferences pages) ---------------

    bool m_bSaveVScrollPerTrack = true;    // "SaveVSPosET"
    BYTE m_nVLineMode = 0;                 // "VLineMode": 0 none, 1 half beats, 2 half and quarter
    bool m_bShowDrumKeyNumber = false;     // "VisibleRhyNoteNum"
    bool m_bMarkScroll = false;            // "MarkScroll" (stored only)
    bool m_bNoteGradient = true;           // "NoteGrad"
    bool m_bOnionGradient = true;          // "OnionNoteGrad"
    int m_nOnionLightOffset = 0;           // "OnionLtOst"
    BYTE m_nPianoGuide = 1;                // "PianoGuide": 0 none, 1 octave on C, 2 white-key numbers
    bool m_bShowEvListCursorFrame = false; // "VisibleEvListCurNoteFrm"
    BYTE m_nPerfLineBold = 0;              // "PerfLineBold": non-zero, a 2-pixel play cursor
    BYTE m_nColorScheme = 0;               // "ColorScheme": 0 system colours, 1 dark
    BYTE m_nNoteMuteWidth = 10;            // "NoteMuteCX": 0 = no note-mute column
    int m_nKeyHeight = 12;                 // "CYKey": pixels per key row, a kKeyHeightSteps value
    int m_nBeatWidth = 48;                 // "CXBeat": pixels per quarter note, a kBeatWidthSteps value
    BYTE m_nKeyboardWidth = 100;           // "CXPiano": 5..100

    // Palette index per pitch class C to B for the key rows (5 white, 6 black); the scale and
    // chord guide overwrites it.
    BYTE m_guideColors[12] = {5, 6, 5, 6, 5, 5, 6, 5, 6, 5, 6, 5};

protected:
    BOOL IsFocusOnClick() const override { return TRUE; }
    BOOL WantsMouseLeave() const override { return TRUE; }
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    // The pieces of DrawRoll (PianoRollDraw.cpp).
    struct SRollFrame;
    void DrawRows(SRollFrame& frame);
    // Guide modes 2 and 3: each measure's rows in the colours of the song's entry in effect.
    void DrawGuideByMeasure(SRollFrame& frame, const CPianoRollChord& guide);
    void DrawGridAndLabels(SRollFrame& frame, CDC* dc);
    void DrawOnionNotes(SRollFrame& frame);
    void DrawTrackNotes(SRollFrame& frame, CDC* dc);
    void DrawArrows(SRollFrame& frame, CDC* dc);
    void DrawRhythmKeyboard(CDC* dc);
    void DrawPianoKeyboard(CDC* dc);
    // The first event index of track whose note can still sound at the left edge.
    int FindFirstVisibleEvent(const CTrack* track, int leftTick) const;
    void BuildPalette(RGBQUAD* out) const;
    // Recreates both surfaces with the areas' sizes and gives them their palettes.
    void RecreateSurfaces();
    // The WM_SIZE steps for the current client size.
    void ApplySize();
    CDibSection* GetCachedImage(std::map<int, std::unique_ptr<CDibSection>>& cache, const char* format,
                                bool rhythm);
    // Overlay helpers (PianoRollOverlay.cpp).
    void ForgetOverlays();
    CRect InvertSelectionFrame(const CRect& rect);
    void CollectChordRects(int tick, int key, int gate, BOOL withChord, std::vector<CRect>* out);
    void DrawNoteAt(const CRect& rect, BYTE outline, BYTE fill, CDibSection* rhythmImage);

    CPianoRollWndEvent* m_pListener = nullptr;

    CRect m_rcRoll;
    CRect m_rcKeyboard;
    std::unique_ptr<CDibSection_8> m_pRollSurface;
    std::unique_ptr<CDibSection_8> m_pKeyboardSurface;
    CScrollWnd m_vscroll;
    CFont m_font;
    std::unique_ptr<CFlatButton> m_zoomInButton;
    std::unique_ptr<CFlatButton> m_zoomOutButton;
    std::unique_ptr<RGBQUAD[]> m_pPalette;
    std::unique_ptr<RGBQUAD[]> m_pKeyboardPalette;
    std::map<int, std::unique_ptr<CDibSection>> m_pianoImages;
    std::map<int, std::unique_ptr<CDibSection>> m_rhythmImages;

    // Overlay bookkeeping.
    int m_nPlayCursorX = -1;
    int m_nPlayCursorWidth = 0;
    int m_nScrubLineX = -1;
    std::unique_ptr<CDibSection_8> m_pGhost;
    CRect m_rcGhost;
    std::unique_ptr<CDibSection_8> m_pMovePreview;
    CRect m_rcMovePreview;
    std::map<int, CRect> m_rollRects; // id -> pixel rectangle (not widened)
    std::map<int, CRect> m_rulerRanges;
    std::vector<CRect> m_keyboardRanges;
    CRect m_rcLoopMarker;
    CRect m_rcEventListFrame;
    std::vector<CRect> m_penFrames;
};

// The one piano roll while it lives; null otherwise.
extern CPianoRollWnd* g_pPianoRollWnd;
// "PrevBeatCount": quarter notes before the left edge where the scan of a rhythm track's notes
// starts (default 32); notes of other tracks are found by the longest possible gate instead.
extern int g_nPrevBeatCount;
