#pragma once

// The quantize dialog (Events > Quantize...): a grid row, how far the note starts ("Tick") and
// ends ("Gate") move toward it, and a swing amount for the straight note values; with audition
// and presets, its last values in "Dialog\Quantize.ini" section "Default". Choosing the row
// "user-specified" opens the user quantize dialog, which defines that row's length.

#include "dialogs/PresetPreviewDlg.h"
#include "foundation/IniFile.h"
#include "platform/gui/ListCtrl.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"

class CCommand;

// Fills a one-column report list with the 18 grid rows in the configured display order: the
// row's name and picture from the main frame's command image list, the row as item data.
void FillQuantizeListCtrl(CListCtrl* list);
// True when a double click (NM_DBLCLK) of such a list hit the user-specified row.
bool IsUserRowDoubleClick(const CListCtrl* list, const NMHDR* header);

class CQuantizeDlg : public CPresetPreviewDlg, public CCindelAccessor {
public:
    static constexpr int kDefaultRow = 11;

    explicit CQuantizeDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    void ExchangePreset(LPCTSTR section, bool save);
    // Null when no grid row is selected.
    CCommand* BuildCommand();
    void OnGridSelectionChanged();
    void OnGridDoubleClick(const NMHDR* header);

    CIniFile m_ini;
    CEditInt m_swing;
    CListCtrl m_gridList;
    CEditInt m_tick;
    CEditInt m_gate;
    int m_lastRow = -1;
};
