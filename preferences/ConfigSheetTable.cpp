#include "preferences/ConfigSheetTable.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "midi/MidiInDeviceManager.h"
#include "midi/MidiOutDeviceManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/WinApp.h"
#include "resources/ResourceIds.h"
#include "ui/controls/ComboBoxIL.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/FavoriteFileDialog.h"
#include "ui/controls/FolderDialog.h"

namespace {

// Dialog units of the generated layout.
constexpr short kLeft = 7;
constexpr short kLabelWidth = 196;
constexpr short kControlX = 206;
constexpr short kControlWidth = 117;
constexpr short kRowHeight = 15;
constexpr short kPageWidth = 330;

const char* const kUnsetDevice = "（未設定）";

bool IsDeviceRow(const SPrefBinding& row) {
    return row.control == EPrefControl::InDevice || row.control == EPrefControl::OutDevice;
}

} // namespace

int PrefRadioId(const SPrefBinding& row, size_t index) {
    return index < row.radioIds.size() ? row.radioIds[index] : row.id + static_cast<int>(index);
}

CConfigSheetTable::CConfigSheetTable(UINT templateId, const char* caption, std::vector<SPrefBinding> rows)
    : m_caption(caption), m_rows(std::move(rows)) {
    m_templateId = templateId;
    BuildTemplate();
}

CConfigSheetTable::~CConfigSheetTable() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CConfigSheetTable::BindOwner(int id, OwnerGet get, OwnerSet set) {
    m_owners[id] = {std::move(get), std::move(set)};
}

void CConfigSheetTable::BuildTemplate() {
    auto text = [this](const CString& value) {
        m_itemTexts.push_back(value);
        return m_itemTexts.back().GetString();
    };
    short y = 7;
    for (const SPrefBinding& row : m_rows) {
        const int labelId = row.labelId ? row.labelId : -1;
        const int suffixId = row.suffixId ? row.suffixId : -1;
        switch (row.control) {
        case EPrefControl::Check:
            m_items.push_back(AutoCheckBox(text(row.label), row.id, kLeft, y, kPageWidth - 2 * kLeft, 10));
            y += kRowHeight;
            break;
        case EPrefControl::Radio:
            // The label on a line of its own, the buttons below it at the full width.
            m_items.push_back(
                LText(text(row.label), labelId, kLeft, static_cast<short>(y + 2), kLabelWidth, 10));
            y += 13;
            for (size_t i = 0; i < row.items.size(); ++i) {
                SDialogItemTemplate radio = AutoRadioButton(text(row.items[i]), PrefRadioId(row, i),
                                                            kLeft + 12, y, kPageWidth - kLeft - 19, 10);
                if (i == 0)
                    radio.style |= WS_GROUP | WS_TABSTOP;
                m_items.push_back(radio);
                y += 12;
            }
            y += 3;
            break;
        case EPrefControl::Int: {
            m_items.push_back(
                LText(text(row.label), labelId, kLeft, static_cast<short>(y + 2), kLabelWidth, 10));
            m_items.push_back(EditText(row.id, kControlX, y, 44, 12, ES_AUTOHSCROLL));
            if (row.buddyId)
                m_items.push_back(Control("", row.buddyId, "msctls_updown32",
                                          UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                          kControlX + 44, y, 10, 12));
            // A short unit stands beside the field, a longer text on a line of its own below it.
            if (row.suffix && std::strlen(row.suffix) <= 12) {
                m_items.push_back(LText(text(row.suffix), suffixId, kControlX + 58, static_cast<short>(y + 2),
                                        kControlWidth - 58, 10));
            } else if (row.suffix) {
                m_items.push_back(LText(text(row.suffix), suffixId, kControlX, static_cast<short>(y + 14),
                                        kControlWidth, 10));
                y += 12;
            }
            y += kRowHeight;
            break;
        }
        case EPrefControl::Text:
            m_items.push_back(
                LText(text(row.label), labelId, kLeft, static_cast<short>(y + 2), kLabelWidth, 10));
            m_items.push_back(EditText(row.id, kControlX, y, kControlWidth - 40, 12));
            if (row.buddyId)
                m_items.push_back(
                    PushButton(text((row.flags & kPrefBrowseFolder) ? "..." : "reference(&R)..."),
                               row.buddyId, kControlX + kControlWidth - 38, y, 38, 13));
            y += kRowHeight;
            break;
        case EPrefControl::Font:
            m_items.push_back(
                LText(text(row.label), labelId, kLeft, static_cast<short>(y + 2), kLabelWidth, 10));
            m_items.push_back(ComboBox(row.id, kControlX, y, kControlWidth, 160,
                                       CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL));
            y += kRowHeight;
            break;
        default:
            m_items.push_back(
                LText(text(row.label), labelId, kLeft, static_cast<short>(y + 2), kLabelWidth, 10));
            m_items.push_back(ComboBox(row.id, kControlX, y, kControlWidth, 160));
            y += kRowHeight;
            break;
        }
    }
    m_template = DialogResource(m_templateId, m_caption, 0, 0, kPageWidth, std::max<short>(y, 259),
                                WS_CHILD | DS_CONTROL, m_items.data(), static_cast<int>(m_items.size()));
}

BOOL CConfigSheetTable::CreatePage(CConfigDlg* dialog) {
    return CreateIndirect(&m_template, dialog);
}

CString CConfigSheetTable::ResolveFile(const char* file) const {
    if (CString(file) == "@layout")
        return CConfigDlg::GetLayoutFileName();
    return file;
}

BOOL CConfigSheetTable::OnInitDialog() {
    CConfigSheet::OnInitDialog();
    m_deviceItems.assign(m_rows.size(), {});
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SPrefBinding& row = m_rows[i];
        if (row.control == EPrefControl::Int) {
            auto& slot = m_edits[row.id];
            slot = std::make_unique<CEditInt>();
            CEditInt* edit = slot.get();
            edit->SubclassDlgItem(row.id, this);
            if (row.buddyId)
                edit->InitWithSpin(nullptr, nullptr, nullptr, row.defaultValue + row.offset, row.min, row.max,
                                   row.buddyId);
            else
                edit->Init(nullptr, nullptr, nullptr, row.defaultValue + row.offset, row.min, row.max);
        } else if (row.control == EPrefControl::Font) {
            auto& slot = m_fonts[row.id];
            slot = std::make_unique<CFontComboBox>();
            slot->SubclassDlgItem(row.id, this);
        } else if (row.control == EPrefControl::Combo) {
            auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(row.id));
            for (const char* item : row.items)
                combo->AddString(item);
        } else if (IsDeviceRow(row)) {
            FillDeviceCombo(row);
        }
    }
    ReadValues();
    UpdateEnabling();
    return TRUE;
}

void CConfigSheetTable::FillDeviceCombo(const SPrefBinding& row) {
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(row.id));
    if (!combo)
        return;
    const int selected = combo->GetCurSel();
    CString chosen;
    if (selected > 0)
        combo->GetLBText(selected, chosen);
    combo->ResetContent();
    combo->AddString(row.items.empty() ? kUnsetDevice : row.items[0]);
    CStringArray names;
    if (row.control == EPrefControl::InDevice)
        CMidiInDeviceManager::GetDeviceNames(&names);
    else
        CMidiOutDeviceManager::GetDeviceNames(&names);
    for (int n = 0; n < names.GetSize(); ++n)
        combo->AddString(names[n]);
    if (chosen.IsEmpty()) {
        combo->SetCurSel(selected == 0 ? 0 : -1);
        return;
    }
    int index = combo->FindStringExact(0, chosen);
    if (index <= 0)
        index = combo->AddString(chosen);
    combo->SetCurSel(index);
}

void CConfigSheetTable::OnShowAgain() {
    for (const SPrefBinding& row : m_rows)
        if (IsDeviceRow(row))
            FillDeviceCombo(row);
    UpdateEnabling();
}

void CConfigSheetTable::ReadValues() {
    m_initial.assign(m_rows.size(), {});
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SPrefBinding& row = m_rows[i];
        SRowState& state = m_initial[i];
        if (auto owner = m_owners.find(row.id); owner != m_owners.end()) {
            state.intValue = owner->second.first();
        } else if (!(row.flags & kPrefNoStore)) {
            const CString file = ResolveFile(row.file);
            if (file.IsEmpty())
                continue;
            CIniFile ini(file, CIniFile::kUserFolder);
            if (row.value == EPrefValue::String) {
                state.text = ini.GetString(row.section, row.key, row.defaultText);
            } else if (row.element >= 0) {
                CStringArray parts;
                SplitString(&parts, ini.GetString(row.section, row.key, ""), ",");
                state.intValue = row.element < parts.GetSize() && parts.GetSize() >= row.elementCount
                                     ? LeadingInteger(parts[row.element])
                                     : row.defaultValue;
            } else if (row.bit) {
                state.intValue = (ini.GetInt(row.section, row.key, row.defaultValue) & row.bit) ? 1 : 0;
            } else if (row.value == EPrefValue::Bool) {
                state.intValue = ini.GetBool(row.section, row.key, row.defaultValue != 0) ? 1 : 0;
            } else {
                state.intValue = ini.GetInt(row.section, row.key, row.defaultValue);
            }
        } else {
            state.intValue = row.defaultValue;
        }
        // A list index or choice outside its list shows the row's default; a number outside its
        // field's range shows the nearer end. The page keeps the stored value as read, so that
        // Apply writes the shown value back in place of one outside the range.
        SRowState shown = state;
        if (row.value != EPrefValue::String && !IsDeviceRow(row) && row.control != EPrefControl::Font) {
            const int count = row.control == EPrefControl::Combo || row.control == EPrefControl::Radio
                                  ? static_cast<int>(row.items.size())
                                  : 0;
            if (count > 0 && row.value == EPrefValue::Int && (shown.intValue < 0 || shown.intValue >= count))
                shown.intValue = row.defaultValue >= 0 && row.defaultValue < count ? row.defaultValue : 0;
        }
        ShowValue(row, shown);
    }
}

void CConfigSheetTable::ShowValue(const SPrefBinding& row, const SRowState& state) {
    const bool inverted = (row.flags & kPrefInverted) != 0;
    switch (row.control) {
    case EPrefControl::Check: {
        int checked = state.intValue != 0 ? 1 : 0;
        if (inverted)
            checked = 1 - checked;
        dynamic_cast<CButton*>(GetDlgItem(row.id))->SetCheck(checked);
        break;
    }
    case EPrefControl::Radio: {
        int index = state.intValue;
        if (inverted && row.value == EPrefValue::Bool)
            index = state.intValue ? 0 : 1;
        for (size_t i = 0; i < row.items.size(); ++i)
            dynamic_cast<CButton*>(GetDlgItem(PrefRadioId(row, i)))
                ->SetCheck(static_cast<int>(i) == index ? 1 : 0);
        break;
    }
    case EPrefControl::Int:
        m_edits[row.id]->SetValue(static_cast<int>(std::clamp<long long>(
                                      static_cast<long long>(state.intValue) + row.offset, INT_MIN, INT_MAX)),
                                  false, true);
        break;
    case EPrefControl::Text:
        GetDlgItem(row.id)->SetWindowText(state.text);
        break;
    case EPrefControl::Combo: {
        auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(row.id));
        int index = state.intValue;
        if (inverted && row.value == EPrefValue::Bool)
            index = state.intValue ? 0 : 1;
        combo->SetCurSel(index >= 0 && index < combo->GetCount() ? index : -1);
        break;
    }
    case EPrefControl::Font: {
        // A face that is not installed stays chosen, so that it is saved unchanged.
        auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(row.id));
        if (state.text.IsEmpty())
            break;
        int index = combo->FindStringExact(-1, state.text);
        if (index < 0)
            index = combo->AddString(state.text);
        combo->SetCurSel(index);
        break;
    }
    default: {
        // A device that is no longer present stays chosen, so that it is saved unchanged.
        auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(row.id));
        if (state.text.IsEmpty()) {
            combo->SetCurSel(0);
            break;
        }
        int index = combo->FindStringExact(0, state.text);
        if (index <= 0)
            index = combo->AddString(state.text);
        combo->SetCurSel(index);
        break;
    }
    }
}

CConfigSheetTable::SRowState CConfigSheetTable::ReadControl(const SPrefBinding& row) const {
    SRowState state;
    const bool inverted = (row.flags & kPrefInverted) != 0;
    switch (row.control) {
    case EPrefControl::Check:
        state.intValue = dynamic_cast<CButton*>(GetDlgItem(row.id))->GetCheck() == BST_CHECKED ? 1 : 0;
        if (inverted)
            state.intValue = 1 - state.intValue;
        break;
    case EPrefControl::Radio:
        state.intValue = 0;
        for (size_t i = 0; i < row.items.size(); ++i)
            if (dynamic_cast<CButton*>(GetDlgItem(PrefRadioId(row, i)))->GetCheck() == BST_CHECKED)
                state.intValue = static_cast<int>(i);
        if (inverted && row.value == EPrefValue::Bool)
            state.intValue = state.intValue == 0 ? 1 : 0;
        break;
    case EPrefControl::Int:
        state.intValue = m_edits.at(row.id)->GetValue() - row.offset;
        break;
    case EPrefControl::Text:
        GetDlgItem(row.id)->GetWindowText(state.text);
        break;
    case EPrefControl::Combo: {
        const int index = dynamic_cast<CComboBox*>(GetDlgItem(row.id))->GetCurSel();
        state.intValue = index;
        if (inverted && row.value == EPrefValue::Bool)
            state.intValue = index == 0 ? 1 : 0;
        else if (row.value == EPrefValue::Bool)
            state.intValue = index > 0 ? 1 : 0;
        break;
    }
    case EPrefControl::Font: {
        auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(row.id));
        if (const int index = combo->GetCurSel(); index >= 0)
            combo->GetLBText(index, state.text);
        break;
    }
    default: {
        auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(row.id));
        const int index = combo->GetCurSel();
        if (index > 0)
            combo->GetLBText(index, state.text);
        break;
    }
    }
    return state;
}

int CConfigSheetTable::GetControlValue(int id) const {
    for (const SPrefBinding& row : m_rows) {
        bool radio = false;
        for (size_t i = 0; row.control == EPrefControl::Radio && i < row.items.size(); ++i)
            radio = radio || PrefRadioId(row, i) == id;
        if (row.id != id && !radio)
            continue;
        if (row.control == EPrefControl::Check)
            return dynamic_cast<CButton*>(GetDlgItem(row.id))->GetCheck() == BST_CHECKED ? 1 : 0;
        if (row.control == EPrefControl::Radio) {
            for (size_t i = 0; i < row.items.size(); ++i)
                if (dynamic_cast<CButton*>(GetDlgItem(PrefRadioId(row, i)))->GetCheck() == BST_CHECKED)
                    return static_cast<int>(i);
            return -1;
        }
        if (row.control == EPrefControl::Int)
            return m_edits.at(row.id)->GetValue();
        if (row.control == EPrefControl::Combo || row.control == EPrefControl::Font || IsDeviceRow(row))
            return dynamic_cast<CComboBox*>(GetDlgItem(row.id))->GetCurSel();
        return 0;
    }
    return -1;
}

void CConfigSheetTable::UpdateEnabling() {
    for (const SPrefBinding& row : m_rows) {
        if (row.enabledWhen.empty())
            continue;
        bool enabled = true;
        for (const auto& [id, value] : row.enabledWhen)
            enabled = enabled && GetControlValue(id) == value;
        const size_t count = row.control == EPrefControl::Radio ? row.items.size() : 1;
        for (size_t i = 0; i < count; ++i)
            if (CWnd* control = GetDlgItem(PrefRadioId(row, i)))
                control->EnableWindow(enabled);
        for (const int other : {row.buddyId, row.labelId, row.suffixId})
            if (other)
                if (CWnd* window = GetDlgItem(other))
                    window->EnableWindow(enabled);
    }
}

BOOL CConfigSheetTable::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (const SPrefBinding& row : m_rows) {
        // A number is checked against its range when the field is left, not at each keystroke,
        // so that a value whose first digits lie below the range can be typed.
        if (row.control == EPrefControl::Int && row.id == id && (code == EN_CHANGE || code == EN_KILLFOCUS)) {
            if (code == EN_KILLFOCUS)
                CheckIntField(row);
            return TRUE;
        }
        if ((row.control == EPrefControl::Text) && row.buddyId == id && code == BN_CLICKED) {
            Browse(row);
            return TRUE;
        }
    }
    const BOOL handled = CConfigSheet::OnCommand(wParam, lParam);
    if (code == BN_CLICKED || code == CBN_SELCHANGE)
        UpdateEnabling();
    return handled;
}

void CConfigSheetTable::Browse(const SPrefBinding& row) {
    CString current;
    GetDlgItem(row.id)->GetWindowText(current);
    if (row.flags & kPrefBrowseFolder) {
        CFolderDialog dialog("バックアップファイルの保存先を指定してください。", current, this);
        if (dialog.DoModal() == IDOK)
            GetDlgItem(row.id)->SetWindowText(dialog.GetPath());
        return;
    }
    CString filter;
    filter.Format("%s - %s専用形式|*%s||", "ZMS", AfxGetAppName(), ".zms");
    CFavoriteFileDialog dialog(TRUE, "zms", current, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this,
                               IDD_FILE_FAVORITES);
    if (dialog.DoModal() == IDOK)
        GetDlgItem(row.id)->SetWindowText(dialog.GetPathName());
}

void CConfigSheetTable::CheckIntField(const SPrefBinding& row) {
    if (auto edit = m_edits.find(row.id); edit != m_edits.end() && edit->second)
        edit->second->OnChange();
}

void CConfigSheetTable::Apply() {
    // The field that still has the focus has not been checked yet.
    for (const SPrefBinding& row : m_rows)
        if (row.control == EPrefControl::Int)
            CheckIntField(row);
    std::vector<CString> files;
    // Keys shared by several rows (bits, elements) are written once with all their rows.
    std::map<CString, bool> done;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SPrefBinding& row = m_rows[i];
        const SRowState now = ReadControl(row);
        const SRowState& before = m_initial[i];
        if (auto owner = m_owners.find(row.id); owner != m_owners.end()) {
            if (now.intValue != before.intValue)
                owner->second.second(now.intValue);
            continue;
        }
        if (row.flags & kPrefNoStore)
            continue;
        const CString file = ResolveFile(row.file);
        if (file.IsEmpty())
            continue;
        const CString id = file + "|" + row.section + "|" + row.key;
        if (done.count(id))
            continue;
        CIniFile ini(file, CIniFile::kUserFolder);
        bool written = false;
        if (row.bit || row.element >= 0) {
            // Every row of this key.
            bool changed = false;
            int bits = ini.GetInt(row.section, row.key, row.defaultValue);
            std::vector<int> elements(static_cast<size_t>(std::max(row.elementCount, 0)), 0);
            for (size_t j = i; j < m_rows.size(); ++j) {
                const SPrefBinding& other = m_rows[j];
                if (CString(other.key) != row.key || CString(other.section) != row.section ||
                    ResolveFile(other.file) != file)
                    continue;
                const int value = ReadControl(other).intValue;
                changed = changed || value != m_initial[j].intValue;
                if (other.bit)
                    bits = value ? (bits | other.bit) : (bits & ~other.bit);
                else if (other.element >= 0 && other.element < row.elementCount)
                    elements[static_cast<size_t>(other.element)] = value;
            }
            done[id] = true;
            if (!changed)
                continue;
            if (row.bit) {
                written = ini.WriteInt(row.section, row.key, bits);
            } else {
                CString text;
                for (size_t e = 0; e < elements.size(); ++e)
                    text += (e ? "," : "") + FormatString("%d", elements[e]);
                written = ini.WriteString(row.section, row.key, text);
            }
        } else if (row.value == EPrefValue::String || IsDeviceRow(row) || row.control == EPrefControl::Font) {
            if (now.text == before.text)
                continue;
            written = ini.WriteString(row.section, row.key, now.text, false, IsDeviceRow(row));
        } else {
            if (now.intValue == before.intValue)
                continue;
            written = row.value == EPrefValue::Bool ? ini.WriteBool(row.section, row.key, now.intValue != 0)
                                                    : ini.WriteInt(row.section, row.key, now.intValue);
        }
        if (!written)
            continue;
        if (std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    }
    for (const CString& file : files)
        if (CConfigDlg* dialog = GetConfigDlg())
            dialog->NoteWritten(file);
}
