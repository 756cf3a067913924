#pragma once

// The controls that stand in toolbar slots instead of buttons. Each implements
// CCustomToolBarChild, through which the toolbar manager creates, places, enables and destroys
// it without knowing its class: one prototype of each kind is registered with the manager, and
// its CreateInstance makes the controls that appear on toolbars. The controls send their ordinary
// notifications (CBN_SELCHANGE, EN_CHANGE) to the toolbar, which passes them on to the main frame.
//
// The generic families: a combo box with an optional label, its owner-drawn variant with a
// picture per item, an edit with an optional label and an integer field with an up-down control.
// User-interface thread only.

#include <memory>
#include <vector>

#include "platform/gui/ComboBox.h"
#include "platform/gui/Edit.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "platform/gui/Static.h"
#include "ui/controls/EditInt.h"

class CImageList;

// The fonts of the toolbar controls, all "MS UI Gothic" of height 12 and weight 400, made on
// first use and kept for the life of the process. The combo font also serves other combo boxes
// that sit on toolbars.
CFont* GetToolBarComboFont();
CFont* GetToolBarComboLabelFont();
CFont* GetToolBarEditFont();
CFont* GetToolBarEditLabelFont();

// The interface of every control in a toolbar slot, mixed into a window class.
class CCustomToolBarChild {
public:
    virtual ~CCustomToolBarChild() = default;

    // The child id: the command of its button-table row (1000 and up).
    virtual WORD GetId() const = 0;
    // The width of the slot in pixels.
    virtual int GetWidth() const = 0;
    // A new object of the same class (the registered prototypes are factories).
    virtual std::unique_ptr<CCustomToolBarChild> CreateInstance() const = 0;
    // Creates the control window(s) on the toolbar over the slot's item rectangle (client
    // coordinates of the toolbar).
    virtual BOOL Create(RECT rect, CWnd* toolBar) = 0;
    // After a layout of the toolbar: moves the parts that the toolbar does not keep on the slot
    // itself (labels, up-down controls).
    virtual void Reposition(CWnd* toolBar);
    virtual void Enable(BOOL enable);
    // The name shown in the customisation dialog.
    virtual CString GetName() const;
    virtual BOOL IsChildOf(CWnd* toolBar) const;
    // Destroys the control's windows; the object stays.
    virtual void Destroy();

    // The index of the toolbar slot (button index) the control occupies; 0 until the manager
    // places it.
    WORD GetSlotIndex() const { return m_slotIndex; }
    void SetSlotIndex(WORD index) { m_slotIndex = index; }

protected:
    // The slot's item rectangle on the toolbar; empty when the toolbar has no such slot.
    CRect GetSlotRect(CWnd* toolBar) const;

private:
    WORD m_slotIndex = 0;
};

// --- Combo boxes --------------------------------------------------------------------------------

class CCustomToolBarComboBox : public CComboBox, public CCustomToolBarChild {
public:
    using CComboBox::Create;

    // WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST.
    virtual DWORD GetComboStyle() const { return 0x50200003; }
    // Empty: no combo box of the program has a label.
    virtual CString GetLabel() const { return CString(); }
    // Rebuilds the item list; nothing in the base.
    virtual void Refill() {}
    // The width of the dropped-down list; 0 leaves it alone. (The box's actual dropped width is
    // CComboBox::GetDroppedWidth.)
    virtual int GetDroppedWidth() const { return 0; }

    BOOL Create(RECT rect, CWnd* toolBar) override;
    void Reposition(CWnd* toolBar) override;
    void Enable(BOOL enable) override;
    BOOL IsChildOf(CWnd* toolBar) const override;
    void Destroy() override;

protected:
    std::unique_ptr<CStatic> m_label;
};

// Owner-drawn items with a picture each from the command image list.
class CCustomToolBarComboBoxIL : public CCustomToolBarComboBox {
public:
    // The above with CBS_OWNERDRAWFIXED and CBS_HASSTRINGS.
    DWORD GetComboStyle() const override { return 0x50200213; }

    // Adds text with its picture and item data; returns the new item's index (CB_ERR on
    // failure).
    int AddItem(LPCTSTR text, int image, DWORD itemData);
    // Empties the list and the pictures.
    void ResetItems();
    // The picture of an item, -1 when it has none.
    int GetItemImage(int index) const;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

protected:
    // Takes the command image list (the one the toolbar manager draws its buttons with).
    void TakeCommandImageList();

    std::vector<int> m_images;
    CImageList* m_imageList = nullptr; // not owned
};

// --- Edits --------------------------------------------------------------------------------------

class CCustomToolBarEdit : public CEdit, public CCustomToolBarChild {
public:
    using CEdit::Create;

    // WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL.
    virtual DWORD GetEditStyle() const { return 0x50000080; }
    virtual CString GetLabel() const { return CString(); }
    // The extent of the label in the label font; (0, 0) without a label.
    CSize GetLabelSize() const;

    BOOL Create(RECT rect, CWnd* toolBar) override;
    void Reposition(CWnd* toolBar) override;
    void Enable(BOOL enable) override;
    BOOL IsChildOf(CWnd* toolBar) const override;
    void Destroy() override;

protected:
    std::unique_ptr<CStatic> m_label;
};

// An integer field with an up-down control. It validates what the user types and is dragged with
// the right button by the rules of the program's integer fields: full-width digits become ASCII,
// values are held to the range, one unit per pixel of vertical drag (up increases), steps of 10
// with Shift and 5 with Ctrl, and a right double click restores the value given to
// SetValueRange. The main frame maps the field's EN_CHANGE to OnChange, whose TRUE means the
// user changed the value; text the field writes itself never counts.
class CCustomToolBarEditInt : public CCustomToolBarEdit {
public:
    // The label's width + 53.
    int GetWidth() const override;
    BOOL Create(RECT rect, CWnd* toolBar) override;
    void Reposition(CWnd* toolBar) override;
    void Enable(BOOL enable) override;
    void Destroy() override;

    // The value (also the one a right double click restores) and the range; shown at once.
    void SetValueRange(int value, int min, int max);
    // Shows text without the frame's change handling taking it as the user's.
    void SetTextQuiet(const CString& text);
    // Stores and shows value (not clamped); with skipIfSame an unchanged value does nothing.
    void SetValue(int value, BOOL skipIfSame);
    int GetValue() const { return m_value; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    // The validation of the frame's EN_CHANGE: TRUE when the stored value changed.
    BOOL OnChange();
    CSpinButtonCtrl& GetSpin() { return m_spin; }

protected:
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;

private:
    CSpinButtonCtrl m_spin;
    BYTE m_ready = 0; // 0 while the field writes its own text
    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
    int m_initialValue = 0;
    CIntFieldDrag m_drag;
};

// --- The children of the main frame's toolbars --------------------------------------------------

// 1001: the tracks of the song; the item index is the track index.
class CTrackComboBox : public CCustomToolBarComboBoxIL {
public:
    WORD GetId() const override { return 1001; }
    int GetWidth() const override { return 170; }
    std::unique_ptr<CCustomToolBarChild> CreateInstance() const override;
    CString GetName() const override;
    int GetDroppedWidth() const override { return 250; }
    // One item per track of the view's song, in track order.
    void Refill() override;
};

// 1002: the default velocity of the current track.
class CVelocityEdit : public CCustomToolBarEditInt {
public:
    WORD GetId() const override { return 1002; }
    std::unique_ptr<CCustomToolBarChild> CreateInstance() const override;
    CString GetName() const override;
    CString GetLabel() const override;
    // 100 within 1..127.
    BOOL Create(RECT rect, CWnd* toolBar) override;
};

// 1003: the default gate of the current track.
class CGateEdit : public CCustomToolBarEditInt {
public:
    WORD GetId() const override { return 1003; }
    std::unique_ptr<CCustomToolBarChild> CreateInstance() const override;
    CString GetName() const override;
    CString GetLabel() const override;
    // 100 within 1..65535.
    BOOL Create(RECT rect, CWnd* toolBar) override;
};

// 1004: the 18 rows of the quantize grid in the configured display order; the item data is the
// grid row.
class CQuantizeComboBox : public CCustomToolBarComboBoxIL {
public:
    WORD GetId() const override { return 1004; }
    int GetWidth() const override { return 116; }
    std::unique_ptr<CCustomToolBarChild> CreateInstance() const override;
    CString GetName() const override;
    BOOL Create(RECT rect, CWnd* toolBar) override;
    // The rows again in the current display order, keeping the selected row.
    void Refill() override;

private:
    void AddRows();
};
