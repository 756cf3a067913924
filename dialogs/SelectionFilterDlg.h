#pragma once

// The narrow-selection dialog (template IDD_SELECTION_FILTER): value, gate, step and position
// ranges (each optionally inverted, each with its range window), the event kinds that stay
// selected, the highest or lowest tone of chords and the controller ids. Apply and OK rewrite the
// current selection's filter and re-mark its events. The ranges, outside checks and tick kind are
// kept in "Dialog\SelectionFilter.ini" (section "General").

#include <vector>

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListBox.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/RangeWnd.h"

class CSelectionFilterDlg : public CDialog, public CRangeWndEvent {
public:
    // The four ranges in their order: value, gate, step, position.
    enum ERange { kValue = 0, kGate = 1, kStep = 2, kPosition = 3, kRangeCount = 4 };

    explicit CSelectionFilterDlg(CWnd* parent);
    ~CSelectionFilterDlg() override;

    // After IDOK: the dialog was confirmed with "Batch change".
    bool IsBatchChangeRequested() const { return m_batchRequested; }
    CRangeWnd& GetRangeWnd(int range) { return m_rangeWnds[range]; }
    const std::vector<BYTE>& GetTable() const { return m_table; }
    bool IsIndividually() const { return m_individually; }

    // Rewrites the current selection's filter from the controls and re-marks its events.
    void Apply();

    void OnRangeChanged(CRangeWnd* wnd) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CreateRangeWindows();
    void TakeOverFilter();
    void FillControllerList();
    void Enable();
    void OnDetail();

    CIniFile m_ini;
    CRangeWnd m_rangeWnds[kRangeCount];
    // Min and max of each range, then the chord window.
    CEditInt m_edits[2 * kRangeCount + 1];
    CListBox m_controllerList;
    int m_rangeChecks[kRangeCount] = {};
    int m_outsideChecks[kRangeCount] = {};
    // The kind checks in the order of kKindChecks.
    int m_kindChecks[17] = {};
    int m_tickKind = 0;
    std::vector<BYTE> m_table;
    bool m_individually = false;
    bool m_batchRequested = false;
};
