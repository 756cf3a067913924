#include "preferences/ConfigDlg.h"

#include "ui/controls/TextFit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/IniFile.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/TreeCtrl.h"
#include "preferences/ConfigPages.h"
#include "resources/PreferencesPagesIds.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/DibSectionWnd.h"
#include "ui/controls/TextFit.h"

namespace {

CConfigDlg::OwnerAction& OwnerActionSlot() {
    static CConfigDlg::OwnerAction action;
    return action;
}

CString& LayoutFileSlot() {
    static CString name;
    return name;
}

CConfigDlg::PageHook& PageHookSlot() {
    static CConfigDlg::PageHook hook;
    return hook;
}

constexpr const char* kDialogIni = "Dialog\\Config.ini";

} // namespace

// --- Pages ----------------------------------------------------------------------------------------

BOOL CConfigSheet::OnInitDialog() {
    // A plain child, so that Tab moves between its controls and the dialog's.
    ModifyStyle(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_CHILD);
    ModifyStyleEx(WS_EX_DLGMODALFRAME, WS_EX_CONTROLPARENT);
    const BOOL result = CDialog::OnInitDialog();
    // The templates are laid out in dialog units; the texts are measured in the font drawn here.
    FitControlTexts(this, &m_fittedFonts);
    return result;
}

CConfigDlg* CConfigSheet::GetConfigDlg() const {
    return dynamic_cast<CConfigDlg*>(m_parentWindow ? m_parentWindow : GetParent());
}

void CConfigSheet::OnOK() {
    if (CConfigDlg* dialog = GetConfigDlg())
        dialog->OnOK();
}

void CConfigSheet::OnCancel() {
    if (CConfigDlg* dialog = GetConfigDlg())
        dialog->OnCancel();
}

// --- The dialog -----------------------------------------------------------------------------------

const CConfigDlg::SPageEntry CConfigDlg::kPages[kPageCount] = {
    {"全般 (1)", 1},
    {"全般 (2)", 15},
    {"全般 (3)", 21},
    {"MIDI-IN", 2},
    {"MIDI-OUT", 3},
    {"SMF", 19},
    {"ピアノロール (1)", 9},
    {"ピアノロール (2)", 17},
    {"イベントリスト (1)", 10},
    {"イベントリスト (2)", 13},
    {"イベントリスト (3)", 20},
    {"イベントグラフ (1)", 7},
    {"イベントグラフ (2)", 16},
    {"トラックリスト", 12},
    {"バックアップ", 4},
    {"ショートカットキー", 5},
    {"ファンクションキー", 14},
    {"マウス操作", 6},
    {"デフォルトGate/Velocity", 8},
    {"ポップアップメニュー", 11},
    {"同期", 18},
};

CConfigDlg::CConfigDlg(int initialPage, CWnd* parent)
    : CDialog(IDD_CONFIG, parent), m_initialPage(initialPage) {}

CConfigDlg::~CConfigDlg() {
    DestroyPages();
}

void CConfigDlg::SetOwnerAction(OwnerAction action) {
    OwnerActionSlot() = std::move(action);
}

void CConfigDlg::NotifyOwner(const CString& what) {
    if (OwnerActionSlot())
        OwnerActionSlot()(what);
}

void CConfigDlg::SetPageHook(PageHook hook) {
    PageHookSlot() = std::move(hook);
}

void CConfigDlg::SetLayoutFileName(const CString& name) {
    LayoutFileSlot() = name;
}

CString CConfigDlg::GetLayoutFileName() {
    return LayoutFileSlot();
}

COLORREF CConfigDlg::TitlePaletteEntry(int index, COLORREF text, COLORREF face) {
    const int i = std::clamp(index, 0, 255);
    const int b = static_cast<int>(std::floor(std::sqrt(65025.0 - (255 - i) * (255 - i))));
    auto mix = [b](int t, int f) { return (t * (255 - b) + f * b) / 255; };
    return RGB(mix(GetRValue(text), GetRValue(face)), mix(GetGValue(text), GetGValue(face)),
               mix(GetBValue(text), GetBValue(face)));
}

CTreeCtrl* CConfigDlg::GetTree() const {
    return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_CONFIG_TREE));
}

CConfigSheet* CConfigDlg::GetPage(int number) const {
    return number >= 1 && number <= kPageCount ? m_pages[number].get() : nullptr;
}

BOOL CConfigDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // MIDI input reaches no listener while the dialog is open.
    NotifyOwner("@open");
    m_listenersDisabled = true;
    CreateTitleBar();
    BuildPageTree();
    if (CWnd* area = GetDlgItem(IDC_CONFIG_PAGE_AREA)) {
        area->GetWindowRect(&m_pageArea);
        ScreenToClient(&m_pageArea);
    }
    int page = m_initialPage;
    if (page == 0) {
        CIniFile ini(kDialogIni, CIniFile::kUserFolder);
        page = ini.GetInt("General", "Sheet", 1);
    }
    SelectPage(std::clamp(page, 1, kPageCount));
    return TRUE;
}

void CConfigDlg::BuildPageTree() {
    CTreeCtrl* tree = GetTree();
    for (const SPageEntry& entry : kPages) {
        HTREEITEM item = tree->InsertItem(entry.text, TVI_ROOT, TVI_LAST);
        tree->SetItemData(item, static_cast<DWORD_PTR>(entry.number));
    }
}

void CConfigDlg::SelectPage(int number) {
    CTreeCtrl* tree = GetTree();
    for (HTREEITEM item = tree->GetRootItem(); item; item = tree->GetNextSiblingItem(item)) {
        if (static_cast<int>(tree->GetItemData(item)) == number) {
            if (tree->GetSelectedItem() == item)
                ShowSelectedPage();
            else
                tree->SelectItem(item);
            return;
        }
    }
}

BOOL CConfigDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && static_cast<int>(header->idFrom) == IDC_CONFIG_TREE && header->code == TVN_SELCHANGED) {
        ShowSelectedPage();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

namespace {

std::map<int, CConfigDlg::PageMaker>& PageMakers() {
    static std::map<int, CConfigDlg::PageMaker> makers;
    return makers;
}

} // namespace

void CConfigDlg::RegisterPage(int number, PageMaker maker) {
    if (maker)
        PageMakers()[number] = std::move(maker);
    else
        PageMakers().erase(number);
}

std::unique_ptr<CConfigSheet> CConfigDlg::CreatePageObject(int number) {
    if (auto maker = PageMakers().find(number); maker != PageMakers().end())
        return maker->second();
    return CreateConfigPage(number);
}

void CConfigDlg::ShowSelectedPage() {
    if (CConfigSheet* shown = GetPage(m_shownPage))
        shown->ShowWindow(SW_HIDE);
    m_shownPage = -1;
    CTreeCtrl* tree = GetTree();
    HTREEITEM item = tree->GetSelectedItem();
    if (!item)
        return;
    const int number = static_cast<int>(tree->GetItemData(item));
    DrawTitle(tree->GetItemText(item));
    if (number < 1 || number > kPageCount)
        return;
    if (!m_pages[number]) {
        CWaitCursor wait;
        std::unique_ptr<CConfigSheet> page = CreatePageObject(number);
        if (!page || !page->CreatePage(this))
            return;
        m_pages[number] = std::move(page);
        if (PageHookSlot())
            PageHookSlot()(number, m_pages[number].get());
    } else {
        m_pages[number]->OnShowAgain();
    }
    CConfigSheet* page = m_pages[number].get();
    page->SetWindowPos(&CWnd::wndTop, m_pageArea.left, m_pageArea.top, m_pageArea.Width(),
                       m_pageArea.Height(), SWP_SHOWWINDOW);
    page->ShowWindow(SW_SHOW);
    m_shownPage = number;
}

void CConfigDlg::CreateTitleBar() {
    m_titleBar = std::make_unique<CDibSectionWnd>();
    if (!m_titleBar->CreateOverControl(IDC_CONFIG_TITLE, this, 8) || !m_titleBar->GetDib()) {
        m_titleBar.reset();
        return;
    }
    RGBQUAD palette[256];
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int i = 0; i < 256; ++i) {
        const COLORREF color = TitlePaletteEntry(i, text, face);
        palette[i] = RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
    }
    m_titleBar->GetDib()->SetColorTable(palette);
}

void CConfigDlg::DrawTitle(const CString& text) {
    m_titleText = text;
    CDibSection* dib = m_titleBar ? m_titleBar->GetDib() : nullptr;
    if (!dib || !dib->GetPixels() || dib->GetWidth() <= 0)
        return;
    // From the text colour at the left to the face colour at the right.
    const int width = dib->GetWidth();
    for (int y = 0; y < dib->GetHeight(); ++y)
        for (int x = 0; x < width; ++x)
            *dib->PixelAt(x, y) = static_cast<BYTE>(width > 1 ? 255 * x / (width - 1) : 0);
    if (dib->GetBitmap()) {
        CBmpDC dc(dib->GetBitmap());
        CWnd* ok = GetDlgItem(IDOK);
        CFont* oldFont = ok && ok->GetFont() ? dc.SelectObject(ok->GetFont()) : nullptr;
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNFACE));
        CRect rect(8, 0, width, dib->GetHeight());
        dc.DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (oldFont)
            dc.SelectObject(oldFont);
    }
    m_titleBar->Redraw();
}

void CConfigDlg::OnOK() {
    {
        CWaitCursor wait;
        for (int number = 1; number <= kPageCount; ++number) {
            if (m_pages[number]) {
                m_pages[number]->Apply();
                m_appliedPages.insert(number);
            }
        }
    }
    if (m_initialPage == 0) {
        CTreeCtrl* tree = GetTree();
        if (HTREEITEM item = tree->GetSelectedItem()) {
            CIniFile ini(kDialogIni, CIniFile::kUserFolder);
            ini.WriteInt("General", "Sheet", static_cast<int>(tree->GetItemData(item)));
        }
    }
    EndDialog(IDOK);
}

void CConfigDlg::OnCancel() {
    EndDialog(IDCANCEL);
}

void CConfigDlg::DestroyPages() {
    for (auto& page : m_pages) {
        if (page && page->GetSafeHwnd())
            page->DestroyWindow();
        page.reset();
    }
    m_shownPage = -1;
    if (m_listenersDisabled) {
        m_listenersDisabled = false;
        NotifyOwner("@close");
    }
}

void CConfigDlg::OnDestroy() {
    DestroyPages();
    CDialog::OnDestroy();
}
