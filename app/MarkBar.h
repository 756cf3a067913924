#pragma once

// The mark bar: one tab per mark of the song. A click on a tab moves the play position to the
// mark (also on the same tab again: no tab stays selected), a right click offers editing and
// deleting the mark, and the button at the left inserts a new mark. Owned by the main frame.

#include "platform/gui/TabCtrl.h"
#include "ui/controls/FlatButton.h"
#include "ui/frame/CindelDialogBar.h"

class CMarkBar : public CCindelDialogBar {
public:
    // Tab labels: the mark's name, or its bar number and name.
    static constexpr BYTE kLabelName = 0;
    static constexpr BYTE kLabelBarAndName = 1;

    CMarkBar();
    ~CMarkBar() override;

    // The process's mark bar (null when there is none).
    static CMarkBar* GetInstance();

    // One tab per mark of the song, in the mark list's order; none selected.
    void UpdateMarks();
    // "LabelMode" in section "General" of "MarkBar.ini" (per-user folder).
    void ExchangeSettings(BOOL save);
    BYTE GetLabelMode() const { return m_labelMode; }
    void SetLabelMode(BYTE mode) { m_labelMode = mode; }
    // The conductor-track index of the mark event behind the last right-clicked tab; -1 when
    // that tab names no mark any more or the event there is no mark event.
    int GetRightClickedMarkEvent() const;

    CTabCtrl& GetTabCtrl() { return m_tabs; }
    CFlatButton& GetInsertButton() { return m_button; }

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;

protected:
    void OnInitBar() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnTabChanged();
    void OnTabRightClick();

    CFlatButton m_button;
    CTabCtrl m_tabs;
    int m_rightClicked = 0;
    BYTE m_labelMode = kLabelName;
    int m_rowHeight = 0;
};
