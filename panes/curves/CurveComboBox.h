#pragma once

// The two toolbar children of the event-graph pen: the shape chooser (child 1020) and the point
// interval edit (child 1019), with the settings of the chooser's list ("Curve.ini", section
// "ComboBox") and the operations that keep every copy on every toolbar in step.
// User-interface thread only.

#include "platform/core/Collections.h"
#include "ui/frame/ToolBarButtons.h"
#include "ui/frame/ToolBarChildren.h"

// The chooser's list: Default (the standard list) or the ids of Items in their order.
struct SCurveComboSettings {
    bool isDefault = true;
    CWordArray items;
};
// The process-wide settings, loaded from "Curve.ini" on first use.
SCurveComboSettings& GetCurveComboSettings();
// "ComboBox" section of "Curve.ini": "Default" and "Data" ("%d,%d,...").
void ExchangeCurveComboSettings(BOOL save);

// The label and command picture of a shape id: "フリーハンド" for 32857, the registered label of a
// preset, "(Custom%d)" or the registered label for 32864 to 32883. FALSE for any other id.
BOOL GetCurveItem(WORD id, CString* label, int* image);

// Refills every shape chooser on every toolbar and selects the pen's current shape in them.
void RefreshCurveComboBoxes();
// The song's point interval becomes interval; every interval edit shows it and the view keeps it.
void SetCurveInterval(int interval);

class CCurveComboBox : public CCustomToolBarComboBoxIL {
public:
    // The last item: opens the list's customise dialog.
    static constexpr int kCustomizeImage = 7;

    WORD GetId() const override { return kToolBarChildCurveShape; }
    int GetWidth() const override { return 135; }
    int GetDroppedWidth() const override { return 135; }
    std::unique_ptr<CCustomToolBarChild> CreateInstance() const override;
    CString GetName() const override;
    BOOL Create(RECT rect, CWnd* toolBar) override;
    // The standard list (freehand, the presets, the registered custom shapes) or the customised
    // ids, then "カスタマイズ..." with item data 0.
    void Refill() override;
};

class CCurveIntervalEdit : public CCustomToolBarEditInt {
public:
    WORD GetId() const override { return kToolBarChildCurveInterval; }
    std::unique_ptr<CCustomToolBarChild> CreateInstance() const override;
    CString GetName() const override;
    CString GetLabel() const override;
    // 48 within 1..99999.
    BOOL Create(RECT rect, CWnd* toolBar) override;
};

// The frame's handling of both children's notifications; FALSE when id is neither.
BOOL HandleCurveToolBarNotify(UINT id, UINT code, CWnd* control);
