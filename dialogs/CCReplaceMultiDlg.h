#pragma once

// The multiple control-change replace (template IDD_CC_REPLACE_MULTI): a list of pairs {search
// macro id, replacement macro id}, edited one by one (CCCReplaceMultiEditDlg) or pasted as text
// (CCCReplaceMultiToolDlg), with presets in "Dialog\CCReplaceMulti.ini". Apply runs the command as
// one undo step and keeps the dialog open.

#include "editing/CommandControlChangeMacro.h"
#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"
#include "ui/controls/PresetDlg.h"

class CCCReplaceMultiDlg : public CDialog, public CPresetDlg {
public:
    using SReplace = CCommandEventCCReplaceMulti::SReplace;
    // A stored list holds at most one pair per macro id: only the first pair of an id acts.
    static constexpr int kMaxStoredPairs = 1301;

    explicit CCCReplaceMultiDlg(CWnd* parent);
    ~CCCReplaceMultiDlg() override;

    // The pairs of a pasted text: lines split at CR LF or LF, tabs count as commas, runs of
    // commas as one; a line with two parts gives a pair of leading numbers held to 0..1300, other
    // lines are skipped.
    static void ParsePairs(CString text, CArray<SReplace>* pairs);
    // "[%d] " and the current definition's name of macro id.
    static CString FormatMacroCell(int id);

    const CArray<SReplace>& GetPairs() const { return m_pairs; }
    CListCtrl& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    void AppendPair(const SReplace& pair);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnBulkAdd();
    CCommand* BuildCommand();

    CIniFile m_ini;
    CArray<SReplace> m_pairs;
    CListCtrl m_list;
    int m_offset = 1;
};
