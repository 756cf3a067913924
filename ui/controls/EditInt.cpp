#include "ui/controls/EditInt.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "ui/controls/WindowHelpers.h"

namespace {

// The ASCII form of a full-width digit or minus sign (CP932 "０".."９", "－"); 0 for any other
// double-byte character.
char HalfWidthOf(BYTE lead, BYTE trail) {
    if (lead == 0x82 && trail >= 0x4F && trail <= 0x58)
        return static_cast<char>('0' + (trail - 0x4F));
    if (lead == 0x81 && trail == 0x7C)
        return '-';
    return 0;
}

// The leading integer as "%d" reads it: blanks, an optional sign, at least one digit. Numbers
// beyond the int range are held to it. False when there is no number.
bool ReadLeadingInt(const CString& text, int* value) {
    const char* at = text.GetString();
    while (*at == ' ' || (*at >= '\t' && *at <= '\r'))
        ++at;
    bool negative = false;
    if (*at == '+' || *at == '-')
        negative = *at++ == '-';
    if (*at < '0' || *at > '9')
        return false;
    long long number = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        if (number <= static_cast<long long>(INT_MAX) + 1)
            number = number * 10 + (*at - '0');
    }
    if (negative)
        number = -number;
    *value = number < INT_MIN ? INT_MIN : (number > INT_MAX ? INT_MAX : static_cast<int>(number));
    return true;
}

} // namespace

void CEditInt::Init(LPCTSTR section, LPCTSTR key, CIniFile* ini, int defaultValue, int min, int max) {
    m_section = section ? section : "";
    m_key = key ? key : "";
    m_ini = ini;
    m_min = min;
    m_max = max;
    m_defaultValue = defaultValue;
    m_value = ini && !m_key.IsEmpty() ? ini->GetInt(section, key, defaultValue, min, max)
                                      : std::clamp(defaultValue, std::min(min, max), std::max(min, max));
    SetTextQuiet(FormatText("%d", m_value));
}

void CEditInt::InitWithSpin(LPCTSTR section, LPCTSTR key, CIniFile* ini, int defaultValue, int min, int max,
                            UINT spinId) {
    CWnd* parent = GetParent();
    SetSpinRange32(parent, static_cast<int>(spinId), min, max);
    // A field that took over the dialog's control is a new window: the up-down control that
    // chose the old one as its buddy shows and steps this one instead.
    if (auto* spin =
            parent ? dynamic_cast<CSpinButtonCtrl*>(parent->GetDlgItem(static_cast<int>(spinId))) : nullptr;
        spin && !spin->GetBuddy() && GetSafeHwnd())
        spin->SetBuddy(this);
    Init(section, key, ini, defaultValue, min, max);
}

void CEditInt::SaveValue() {
    if (m_ini && !m_key.IsEmpty())
        m_ini->WriteInt(m_section, m_key, m_value);
}

void CEditInt::SetTextQuiet(const CString& text) {
    m_ready = 0;
    SetWindowText(text);
    m_ready = 1;
}

void CEditInt::SetValue(int value, bool skipIfSame, bool clamp) {
    if (clamp)
        ClampInt(&value, m_min, m_max);
    if (skipIfSame && value == m_value)
        return;
    m_value = value;
    SetTextQuiet(FormatText("%d", value));
}

bool ApplyIntFieldText(CEdit& edit, int minimum, int maximum, int* current,
                       const std::function<void(const CString&)>& setQuiet) {
    const int oldValue = *current;
    int selectionStart = 0, selectionEnd = 0;
    edit.GetSel(selectionStart, selectionEnd);
    CString typed;
    edit.GetWindowText(typed);

    // Full-width digits and minus signs become ASCII, other double-byte characters go. The caret
    // moves back by one for a converted character that ends just before it (counted as if every
    // earlier character were single-byte, which is the case while the user types).
    CString text;
    int count = 2;
    for (int i = 0; i < typed.GetLength(); ++count) {
        const BYTE lead = static_cast<BYTE>(typed[i]);
        if (IsLeadByte(lead) && i + 1 < typed.GetLength()) {
            const char ascii = HalfWidthOf(lead, static_cast<BYTE>(typed[i + 1]));
            if (ascii) {
                text += ascii;
                if (count == selectionStart)
                    --selectionStart;
            }
            i += 2;
        } else {
            text += static_cast<char>(lead);
            ++i;
        }
    }

    // A lone minus sign is the start of a negative number.
    if (minimum < 0 && text == "-")
        return false;

    enum class ESelection { kAll, kEnd, kCaret };
    ESelection selection = ESelection::kCaret;
    int value = 0;
    bool corrected = true;
    if (text.IsEmpty()) {
        value = minimum < 0 ? 0 : minimum;
        selection = ESelection::kAll;
    } else if (!ReadLeadingInt(text, &value)) {
        value = oldValue;
        selection = ESelection::kAll;
    } else if (value < minimum) {
        value = minimum;
        selection = ESelection::kAll;
    } else if (value > maximum) {
        value = maximum;
        selection = ESelection::kEnd;
    } else {
        corrected = false;
    }
    *current = value;
    const CString shown = FormatText("%d", value);
    // The caret is scrolled into view before the selection is set: scrolling a one-line edit
    // of the layer moves its caret and so drops a selection made before.
    if (corrected) {
        setQuiet(shown);
        edit.ScrollCaret();
        if (selection == ESelection::kAll)
            edit.SetSel(0, -1);
        else
            edit.SetSel(10, 10);
    } else if (typed != shown) {
        setQuiet(shown);
        edit.ScrollCaret();
        edit.SetSel(selectionStart, selectionStart);
    }
    return value != oldValue;
}

int GetIntFieldDragValue(int startValue, int startY, int y, UINT flags) {
    const long long moved = static_cast<long long>(startValue) + startY - y;
    int value = moved < INT_MIN ? INT_MIN : (moved > INT_MAX ? INT_MAX : static_cast<int>(moved));
    if (flags & MK_SHIFT)
        value -= value % 10;
    else if (flags & MK_CONTROL)
        value -= value % 5;
    return value;
}

void CIntFieldDrag::Begin(CEdit& edit, CPoint point, int value) {
    edit.SetCapture();
    m_startY = point.y;
    m_startValue = value;
    m_dragging = true;
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
}

void CIntFieldDrag::WriteValueAt(CEdit& edit, CPoint point, UINT flags) const {
    if (IsDragging(edit))
        edit.SetWindowText(FormatText("%d", ValueAt(point, flags)));
}

bool CIntFieldDrag::End(CEdit& edit) {
    if (CWnd::GetCapture() != &edit)
        return false;
    ReleaseCapture();
    m_dragging = false;
    return true;
}

BOOL CEditInt::OnChange() {
    if (!m_ready)
        return FALSE;
    return ApplyIntFieldText(*this, m_min, m_max, &m_value,
                             [this](const CString& text) { SetTextQuiet(text); })
               ? TRUE
               : FALSE;
}

void CEditInt::OnRButtonDown(UINT flags, CPoint point) {
    CEdit::OnRButtonDown(flags, point);
    m_drag.Begin(*this, point, m_value);
}

void CEditInt::OnMouseMove(UINT flags, CPoint point) {
    m_drag.WriteValueAt(*this, point, flags);
    CEdit::OnMouseMove(flags, point);
}

void CEditInt::OnRButtonUp(UINT, CPoint) {
    // No default handling: the field shows no context menu.
    m_drag.End(*this);
}

void CEditInt::OnRButtonDblClk(UINT, CPoint) {
    SetWindowText(FormatText("%d", m_defaultValue));
}
