#pragma once

// The batch change dialog (Events > Bulk Changes...): one rule text per property of the selected
// events (velocity or value, step, gate, note number, tick): "n" sets, "n%" scales, "*n", "/n",
// "+n" and "-n" compute, empty leaves it alone. With audition; the fields start empty. The
// letters G, N, S, T and V move the focus to their fields.

#include "dialogs/CommandPreviewDlg.h"
#include "song/CindelAccessor.h"

class CBatchChangeDlg : public CDialog, public CCommandPreviewDlg, public CCindelAccessor {
public:
    explicit CBatchChangeDlg(CWnd* parent = nullptr);

    // The command of the current rules: the property command when only velocity and gate have
    // rules (the events keep their places), otherwise the moving one. Owned by the caller.
    CCommand* BuildCommand();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    CString m_valueText;
    CString m_stepText;
    CString m_gateText;
    CString m_noteText;
    CString m_tickText;
};
