#pragma once

// The user quantize dialog: the grid row "user-specified" as a phrase, multiplier, kind (plain,
// tuplet, dotted, double dotted), base note value, then a split count. OK stores it as the user
// quantize value, which recomputes that row's length; Cancel stores nothing.

#include "platform/gui/Dialog.h"
#include "ui/controls/EditInt.h"

class CQuantizeCustomizeDlg : public CDialog {
public:
    explicit CQuantizeCustomizeDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    // The multiplier only counts for a tuplet.
    void UpdateEnabling();

    CEditInt m_count;
    CEditInt m_base;
    CEditInt m_multiplier;
    int m_kind = -1;
};
