#pragma once

// The event list's colour page: whether controller events take their definition's colour, and
// the display colour of each of 17 event kinds. OK stores the colours into the event colour
// table by type code and saves it at once.

#include <vector>

#include "platform/gui/Gdi.h"
#include "preferences/ConfigDlg.h"

class CListBox;

class CConfigSheetEventList03 : public CConfigSheet {
public:
    struct SEventColor {
        int type;
        COLORREF color;
    };
    // The rows' texts and type codes, in the list's order.
    struct SRow {
        const char* text;
        int type;
    };
    static const SRow kRows[17];

    CConfigSheetEventList03();
    ~CConfigSheetEventList03() override;

    BOOL CreatePage(CConfigDlg* dialog) override;
    void Apply() override;

    CListBox* GetList() const;
    const std::vector<SEventColor>& GetColors() const { return m_colors; }
    // The colour dialog's result for the selected row (what "Change color" does after OK).
    void SetSelectedColor(COLORREF color);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem) override;
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measureItem) override;

private:
    void ChangeColor();

    std::vector<SEventColor> m_colors;
    bool m_useDefinitionColors = false;
};
