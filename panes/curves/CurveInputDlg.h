#pragma once

// The curve input dialog (Insert > Curve...): writes a line or curve of tempo, velocity or
// controller values over the tick range of the current event-graph selection, from a start value
// to an end value along a formula, one point every step ticks, as one pen command of the pane
// that shows the selection. With audition and presets ("Dialog\CurveInput.ini"); the graph shows
// the result and sets the start and end values with the mouse. Modal. User-interface thread only.

#include "dialogs/PresetPreviewDlg.h"
#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListBox.h"
#include "song/CindelAccessor.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/EditText.h"

class CCommand;
class CCurveInputDlg;
class CEventGraphWnd;

class CCurveInputGraphWnd : public CWnd {
public:
    // Palette entries.
    static constexpr BYTE kWhite = 0;
    static constexpr BYTE kBlack = 1;
    static constexpr BYTE kCurve = 2;
    static constexpr BYTE kGrid = 3;
    // Hit-test results: 1 to 5 the labels, 6 the start handle, 7 the start column, 8 the end
    // handle, 9 the end column, 0 elsewhere.
    static constexpr int kHitStartHandle = 6;
    static constexpr int kHitStartColumn = 7;
    static constexpr int kHitEndHandle = 8;
    static constexpr int kHitEndColumn = 9;

    CCurveInputGraphWnd();
    ~CCurveInputGraphWnd() override;

    using CWnd::Create;
    BOOL Create(CDialog* parent, CRect rect);
    // Redraws the back buffer and paints it.
    void Draw(const CString& formula, float min, float max, int fromTick, int toTick, int step,
              int startValue, int endValue, int resolution, CEventGraphWnd* pane);

    // The pixel row of a value and the value at a pixel row (a range of max <= min counts as
    // max = min + 1).
    int ValueToY(float value) const;
    int YToValue(int y) const;
    int HitTest(CPoint point) const;
    int GetLabelValue(int index) const { return m_labelValues[index]; }
    const CDibSection_8& GetSurface() const { return m_dib; }

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

private:
    CCurveInputDlg* Owner() const;
    void PaintTo(CDC* dc);
    float RangeMax() const { return m_max > m_min ? m_max : m_min + 1.0f; }

    CDibSection_8 m_dib;
    int m_labelValues[5] = {};
    int m_labelY[5] = {};
    CRect m_labelRects[5];
    int m_startY = 0;
    int m_endY = 0;
    float m_min = 0.0f;
    float m_max = 127.0f;
    int m_dragMode = 0;
    int m_pressValue = 0;
    int m_offset = 0;
};

class CCurveInputDlg : public CPresetPreviewDlg, public CCindelAccessor {
public:
    static constexpr int kPreviewTimer = 103;
    static constexpr UINT kPreviewDelay = 300;

    explicit CCurveInputDlg(CWnd* parent = nullptr);
    ~CCurveInputDlg() override;

    // The first pane (0, then 1) that shows the current selection, an event-graph selection;
    // null when none.
    static CEventGraphWnd* GetTargetPane(int* paneIndex);
    // The pen command of the target pane over the selection; null without a pane.
    CCommand* BuildCommand();

    // The graph's side: the start (or end) value edit and an immediate redraw.
    int GetValue(bool end) const;
    void SetValueFromGraph(bool end, int value);
    void RedrawPreview();
    CCurveInputGraphWnd& GetGraph() { return m_graph; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    void RestartPreviewTimer();
    void SetKeyRanges(int range);
    // A controller pane (neither tempo nor velocity); the pitch-bend controller's in particular.
    bool IsControllerPane() const;
    bool IsPitchBendPane() const;
    void CopyPointsToClipboard();

    CIniFile m_ini;
    CCurveInputGraphWnd m_graph;
    CEditInt m_endKey;
    CEditInt m_startKey;
    CEditInt m_step;
    CEditInt m_bendRange;
    CEditInt m_end;
    CEditInt m_start;
    CListBox m_shapes;
    CEditText m_formula;
    CEventGraphWnd* m_pane = nullptr;
    int m_from = 0;
    int m_to = 0;
};
