#include "ui/controls/PresetDlg.h"

#include <algorithm>

#include "foundation/IniFile.h"
#include "platform/core/MessageSink.h"
#include "resources/ResourceIds.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr const char* kListSection = "PresetList";
constexpr const char* kSectionPrefix = "Preset\\";

} // namespace

CString EscapePresetSectionName(const CString& name) {
    CString escaped = name;
    escaped.Replace("[", "___SECST___");
    escaped.Replace("]", "___SECED___");
    return escaped;
}

// --- CPresetComboBox -----------------------------------------------------------------------------

BOOL CPresetComboBox::AddName(CString& name, BOOL readText) {
    if (readText)
        GetWindowText(name);
    if (name.IsEmpty()) {
        AfxMessageBox("プリセット名を入力してください。", MB_OK);
        return FALSE;
    }
    int index = FindStringExact(-1, name);
    if (index == CB_ERR)
        index = AddString(name);
    SetCurSel(index);
    name = EscapePresetSectionName(name);
    return TRUE;
}

BOOL CPresetComboBox::RemoveName(CString& name, BOOL readText) {
    if (readText)
        GetWindowText(name);
    if (name.IsEmpty()) {
        AfxMessageBox("プリセット名を入力してください。", MB_OK);
        return FALSE;
    }
    const int index = FindStringExact(-1, name);
    if (index == CB_ERR) {
        AfxMessageBox("プリセットが見つかりませんでした。", MB_OK);
        return FALSE;
    }
    DeleteString(static_cast<UINT>(index));
    SetWindowText("");
    name = EscapePresetSectionName(name);
    return TRUE;
}

void CPresetComboBox::WriteList(CIniFile* ini, LPCTSTR section) {
    if (!ini)
        return;
    const int count = GetCount();
    ini->WriteInt(section, "Count", count);
    for (int i = 0; i < count; ++i) {
        CString text;
        GetLBText(i, text);
        ini->WriteString(section, FormatText("Data%03d", i), text, false, false);
    }
}

void CPresetComboBox::ReadList(CIniFile* ini, LPCTSTR section) {
    ResetContent();
    if (!ini)
        return;
    const int count = std::clamp(ini->GetInt(section, "Count", 0), 0, kMaxNames);
    for (int i = 0; i < count; ++i)
        AddString(ini->GetString(section, FormatText("Data%03d", i), ""));
}

CString CPresetComboBox::GetSelectedSectionName() const {
    const int index = GetCurSel();
    if (index < 0)
        return CString();
    CString text;
    GetLBText(index, text);
    return EscapePresetSectionName(text);
}

// --- CPresetDlg ----------------------------------------------------------------------------------

namespace {

CImageList* g_presetImages = nullptr;

constexpr int kSaveImage = 3;
constexpr int kDeleteImage = 14;

} // namespace

void CPresetDlg::SetCommandImages(CImageList* images) {
    g_presetImages = images;
}

void CPresetDlg::InitPresets(CDialog* dialog, CIniFile* ini) {
    m_presetIni = ini;
    if (!dialog)
        return;
    m_presetCombo.SubclassDlgItem(IDC_PRESET_COMBO, dialog);
    if (g_presetImages && g_presetImages->GetImageCount() > kDeleteImage) {
        m_presetSaveButton.SubclassWithImage(IDC_PRESET_SAVE, dialog, g_presetImages, kSaveImage);
        m_presetDeleteButton.SubclassWithImage(IDC_PRESET_DELETE, dialog, g_presetImages, kDeleteImage);
    } else {
        // Without the pictures (no main frame) the buttons show their texts.
        m_presetSaveButton.SetStyle(CFlatButton::kStyleText);
        m_presetDeleteButton.SetStyle(CFlatButton::kStyleText);
        m_presetSaveButton.SubclassDlgItem(IDC_PRESET_SAVE, dialog);
        m_presetDeleteButton.SubclassDlgItem(IDC_PRESET_DELETE, dialog);
    }
    CreateToolTips(m_presetTips, dialog);
    if (m_presetSaveButton.GetSafeHwnd())
        m_presetTips.AddTool(&m_presetSaveButton, "現在のデータをプリセットへ保存");
    if (m_presetDeleteButton.GetSafeHwnd())
        m_presetTips.AddTool(&m_presetDeleteButton, "選択したデータをプリセットから削除");
    if (m_presetCombo.GetSafeHwnd())
        m_presetCombo.ReadList(ini, kListSection);
}

BOOL CPresetDlg::HandlePresetCommand(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WM_COMMAND || !m_presetIni || !m_presetCombo.GetSafeHwnd())
        return FALSE;
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_PRESET_COMBO) {
        if (code != CBN_SELCHANGE)
            return FALSE;
        const CString name = m_presetCombo.GetSelectedSectionName();
        if (!name.IsEmpty())
            LoadPreset(kSectionPrefix + name);
    } else if (id == IDC_PRESET_SAVE && code == BN_CLICKED) {
        CString name;
        if (m_presetCombo.AddName(name, TRUE)) {
            m_presetCombo.WriteList(m_presetIni, kListSection);
            SavePreset(kSectionPrefix + name);
        }
    } else if (id == IDC_PRESET_DELETE && code == BN_CLICKED) {
        CString name;
        if (m_presetCombo.RemoveName(name, TRUE)) {
            m_presetIni->DeleteSection(kSectionPrefix + name);
            m_presetCombo.WriteList(m_presetIni, kListSection);
        }
    } else {
        return FALSE;
    }
    if (result)
        *result = 0;
    return TRUE;
}

BOOL CPresetDlg::IsPresetComboFocused() const {
    CWnd* focus = CWnd::GetFocus();
    if (!focus || !m_presetCombo.GetSafeHwnd())
        return FALSE;
    return focus == &m_presetCombo || m_presetCombo.IsChild(focus);
}
