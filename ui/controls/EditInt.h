#pragma once

// The integer field of the dialogs and preference pages. It keeps a value within a range,
// accepts the full-width digits and minus sign that an input method types, rewrites what the
// user typed into the plain number, can keep its value in an ini file, sets the range of the
// up-down control beside it, and changes its value while the user drags with the right button.
//
// The owner maps the field's EN_CHANGE to OnChange, whose TRUE means that the user changed the
// value. Text the field writes itself (SetTextQuiet, SetValue, the corrections of OnChange) never
// counts as a change. Dragging with the right button changes the value by one per pixel of
// vertical movement (up increases), in steps of 10 with Shift and 5 with Ctrl; a right double
// click restores the value given to Init.

#include <functional>

#include "foundation/HostServices.h"
#include "platform/gui/Edit.h"

class CIniFile;

// The rules of every integer field of the program (the dialogs' CEditInt and the toolbars' number
// fields). ApplyIntFieldText reads the text the user typed (full-width digits and minus signs
// count as ASCII, other double-byte characters are dropped), holds the number to minimum..maximum
// (an empty text gives 0 or the minimum, no number the value before), writes a corrected text back
// through setQuiet and selects it (all of it, or the end after a value above the maximum). current
// holds the value before and receives the new one; true when it changed. A lone minus sign while
// negative numbers are allowed changes nothing (false).
bool ApplyIntFieldText(CEdit& edit, int minimum, int maximum, int* current,
                       const std::function<void(const CString&)>& setQuiet);
// The value of a right-button drag: one unit per pixel upwards from where it started, rounded
// down to steps of 10 with Shift and 5 with Ctrl.
int GetIntFieldDragValue(int startValue, int startY, int y, UINT flags);

// The right-button drag of a number field: from the press on the field holds the mouse and shows
// the up-down cursor, and while the drag lasts the value follows the pointer as
// GetIntFieldDragValue counts it.
class CIntFieldDrag {
public:
    // The right button went down at point over edit, whose value is value.
    void Begin(CEdit& edit, CPoint point, int value);
    // Whether edit is being dragged (and still holds the mouse).
    bool IsDragging(const CEdit& edit) const { return m_dragging && CWnd::GetCapture() == &edit; }
    // The value for the pointer at point with the keys of flags.
    int ValueAt(CPoint point, UINT flags) const {
        return GetIntFieldDragValue(m_startValue, m_startY, point.y, flags);
    }
    // While edit is dragged, writes the value for the pointer at point as the user's text, so
    // that the owner's change handling clamps and applies it.
    void WriteValueAt(CEdit& edit, CPoint point, UINT flags) const;
    // The right button went up: releases the mouse when edit holds it; true when it did.
    bool End(CEdit& edit);

private:
    int m_startY = 0;
    int m_startValue = 0;
    bool m_dragging = false;
};

class CEditInt : public CEdit, public IEditInt {
public:
    CEditInt() = default;

    // The range and the default; the value is the one stored under section and key of ini when
    // ini is given, else the default, held to min..max either way. A null section means "General".
    void Init(LPCTSTR section, LPCTSTR key, CIniFile* ini, int defaultValue, int min, int max);
    // The same after setting the range of the parent's up-down control spinId to min..max.
    void InitWithSpin(LPCTSTR section, LPCTSTR key, CIniFile* ini, int defaultValue, int min, int max,
                      UINT spinId);
    // Writes the value to the ini key given to Init, when there is one.
    void SaveValue();
    // Shows text without the owner's change handling taking it as the user's.
    void SetTextQuiet(const CString& text);
    // With clamp the value is brought into the range first; with skipIfSame an unchanged value
    // does nothing; otherwise it is stored and shown quietly.
    void SetValue(int value, bool skipIfSame, bool clamp) override;
    int GetValue() const override { return m_value; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    // The validation of the owner's EN_CHANGE: TRUE when the stored value changed.
    BOOL OnChange();

protected:
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;

private:
    BYTE m_ready = 0; // 0 while the field writes its own text
    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
    CString m_section;
    CString m_key;
    CIniFile* m_ini = nullptr; // not owned, may be null
    int m_defaultValue = 0;
    CIntFieldDrag m_drag;
};
