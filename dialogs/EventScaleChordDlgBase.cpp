#include "dialogs/EventScaleChordDlgBase.h"

#include "platform/gui/ListBox.h"
#include "resources/ResourceIds.h"
#include "song/EventScaleChord.h"
#include "song/ScaleChord.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr int kSwatchSize = 16;
constexpr int kDefaultTypeId = 100;

} // namespace

CEventScaleChordDlgBase::CEventScaleChordDlgBase(UINT templateId, CEventBase* event, bool insert,
                                                 int typeListId, std::vector<SColorButton> buttons,
                                                 CWnd* parent)
    : CDialog(templateId, parent), m_event(dynamic_cast<CEventScaleChordBase*>(event)), m_insert(insert),
      m_typeListId(typeListId), m_buttonInfo(std::move(buttons)) {
    m_mode = m_event && m_event->GetCustomKeySet() ? kModeCustom : kModeList;
}

BOOL CEventScaleChordDlgBase::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_insert)
        SetWindowText(GetInsertCaption());
    m_keyColors.Create(this, this, IDC_SCALE_CHORD_KEY_COLORS);
    BYTE colors[12] = {};
    CString name;
    BuildColors(m_event ? m_event->GetRoot() : 0, m_event ? m_event->GetTypeId() : kDefaultTypeId, m_event,
                colors, &name);
    m_keyColors.SetColors(colors);
    SetDlgItemText(IDC_SCALE_CHORD_NAME, name);

    // C, C#, D, D#, E, F, F#, G, G#, A, A#, B: the item index is the pitch class.
    if (auto* roots = dynamic_cast<CListBox*>(GetDlgItem(IDC_SCALE_CHORD_ROOT))) {
        for (char letter : {'C', 'D', 'E', 'F', 'G', 'A', 'B'}) {
            roots->AddString(FormatText("%c", letter));
            if (letter != 'E' && letter != 'B')
                roots->AddString(FormatText("%c#", letter));
        }
        roots->SetCurSel(m_event ? m_event->GetRoot() : 0);
    }
    if (auto* types = dynamic_cast<CListBox*>(GetDlgItem(m_typeListId))) {
        std::vector<SScaleChordListItem> items;
        FillTypes(&items);
        for (const SScaleChordListItem& item : items)
            types->SetItemData(types->AddString(item.m_name), item.m_id);
        SelectListBoxItemByData(types, static_cast<DWORD>(m_event ? m_event->GetTypeId() : kDefaultTypeId));
    }
    m_swatches.Create(kSwatchSize, kSwatchSize, ILC_COLOR24, static_cast<int>(m_buttonInfo.size()), 0);
    for (size_t i = 0; i < m_buttonInfo.size(); ++i) {
        CBitmap swatch;
        CreateColorSwatchBitmap(swatch, kSwatchSize, kSwatchSize,
                                CKeyColorEditWnd::GetPaletteColor(m_buttonInfo[i].color));
        m_swatches.Add(&swatch, CLR_NONE);
        m_buttons.push_back(std::make_unique<CFlatButton>());
        m_buttons.back()->SubclassWithImage(static_cast<UINT>(m_buttonInfo[i].id), this, &m_swatches,
                                            static_cast<int>(i));
    }
    SetMode(m_mode);
    return TRUE;
}

int CEventScaleChordDlgBase::SelectedRoot() const {
    const auto* roots = dynamic_cast<const CListBox*>(GetDlgItem(IDC_SCALE_CHORD_ROOT));
    return roots && roots->GetCurSel() >= 0 ? roots->GetCurSel() % 12 : 0;
}

int CEventScaleChordDlgBase::SelectedType() const {
    return static_cast<int>(
        GetSelectedListBoxItemData(dynamic_cast<const CListBox*>(GetDlgItem(m_typeListId)), kDefaultTypeId));
}

void CEventScaleChordDlgBase::SetMode(int mode) {
    m_mode = mode;
    CheckDlgButton(IDC_SCALE_CHORD_MODE_LIST, m_mode == kModeList ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SCALE_CHORD_MODE_CUSTOM, m_mode == kModeCustom ? BST_CHECKED : BST_UNCHECKED);
    Enable();
}

void CEventScaleChordDlgBase::Enable() {
    const BOOL custom = m_mode == kModeCustom ? TRUE : FALSE;
    if (CWnd* label = GetDlgItem(IDC_SCALE_CHORD_NAME_LABEL))
        label->EnableWindow(custom);
    if (CWnd* name = GetDlgItem(IDC_SCALE_CHORD_NAME))
        name->EnableWindow(custom);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->SetChecked(m_buttonInfo[i].color == m_currentColor ? TRUE : FALSE);
}

BOOL CEventScaleChordDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == IDC_SCALE_CHORD_MODE_LIST || id == IDC_SCALE_CHORD_MODE_CUSTOM)) {
        SetMode(id == IDC_SCALE_CHORD_MODE_CUSTOM ? kModeCustom : kModeList);
        return TRUE;
    }
    if (code == LBN_SELCHANGE && (id == IDC_SCALE_CHORD_ROOT || id == m_typeListId)) {
        const int root = SelectedRoot();
        const int type = SelectedType();
        BYTE colors[12] = {};
        CString name;
        BuildColors(root, type, nullptr, colors, &name);
        m_keyColors.SetColors(colors);
        SetMode(kModeList);
        SetDlgItemText(IDC_SCALE_CHORD_NAME, name);
        OnListChoice(root, type);
        return TRUE;
    }
    for (const SColorButton& button : m_buttonInfo) {
        if (id == button.id && code == BN_CLICKED) {
            m_currentColor = button.color;
            SetMode(kModeCustom);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CEventScaleChordDlgBase::OnKeyColorClick(CKeyColorEditWnd*, int pitchClass) {
    if (m_mode != kModeCustom)
        SetMode(kModeCustom);
    m_keyColors.SetColor(static_cast<BYTE>(pitchClass), m_currentColor);
}

void CEventScaleChordDlgBase::OnOK() {
    if (m_event) {
        m_event->FreeCustomKeySet();
        m_event->SetRoot(SelectedRoot());
        m_event->SetTypeId(SelectedType());
        if (m_mode == kModeCustom) {
            m_event->CopyCustomKeySet(m_keyColors.GetColors());
            CString name;
            GetDlgItemText(IDC_SCALE_CHORD_NAME, name);
            m_event->SetCustomName(name);
        }
    }
    EndDialog(IDOK);
}
