#include "ui/frame/CustomToolBar.h"

#include <algorithm>
#include <utility>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/ImageList.h"

namespace {

CCustomToolBarManager* g_manager = nullptr;
// Set while SetEditIntValue runs: a field's change handling may lead back to it.
bool g_settingEditIntValue = false;

// A layout file is a title and one WORD per slot; anything this large is no layout file.
constexpr long long kMaxLayoutFileSize = 1 << 20;
// The button width correction the customisation dialog offers.
constexpr int kMinButtonWidthOffset = 0;
constexpr int kMaxButtonWidthOffset = 32;

void AppendDword(std::vector<BYTE>& data, DWORD value) {
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void AppendWord(std::vector<BYTE>& data, WORD value) {
    data.push_back(static_cast<BYTE>(value));
    data.push_back(static_cast<BYTE>(value >> 8));
}

// Reads bytes from a layout file held in memory; running past its end is the file exception of
// a short file.
class CLayoutReader {
public:
    CLayoutReader(const std::vector<BYTE>& data, const CString& path) : m_data(data), m_path(path) {}

    DWORD ReadDword() {
        Need(4);
        DWORD value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<DWORD>(m_data[m_position + static_cast<size_t>(i)]) << (8 * i);
        m_position += 4;
        return value;
    }
    WORD ReadWord() {
        Need(2);
        const WORD value = static_cast<WORD>(m_data[m_position] | (m_data[m_position + 1] << 8));
        m_position += 2;
        return value;
    }
    CString ReadText(DWORD length) {
        Need(length);
        CString text(reinterpret_cast<const char*>(m_data.data() + m_position), static_cast<int>(length));
        m_position += length;
        return text;
    }
    size_t GetRemaining() const { return m_data.size() - m_position; }

private:
    void Need(size_t count) const {
        if (count > GetRemaining())
            throw CFileException(CFileException::endOfFile, m_path);
    }

    const std::vector<BYTE>& m_data;
    CString m_path;
    size_t m_position = 0;
};

CString GetUserFilePath(const CString& relativePath) {
    return NormalizePath(GetIniFolder() + relativePath);
}

} // namespace

// --- CToolBarBugfix -----------------------------------------------------------------------------

CSize CToolBarBugfix::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    return CalcLayout((stretch ? LM_STRETCH : 0) | (horizontal ? LM_HORZ : 0), -1);
}

CSize CToolBarBugfix::CalcDynamicLayout(int length, DWORD mode) {
    if (length == -1 && !(mode & (LM_MRUWIDTH | LM_COMMIT)) && (mode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZDOCK) != 0);
    return CalcLayout(mode, length);
}

CSize CToolBarBugfix::CalcLayout(DWORD mode, int) {
    // The toolkit wraps the buttons and keeps the slot windows in place; its wanted size is the
    // bar's size.
    return CToolBar::CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CToolBarBugfix::OnLButtonDblClk(UINT flags, CPoint point) {
    // Elsewhere than on a button the double click would float or dock the bar.
    if (HitTestButton(point) >= 0)
        CToolBar::OnLButtonDblClk(flags, point);
}

// --- CCustomToolBar -----------------------------------------------------------------------------

CCustomToolBar::CCustomToolBar() = default;

CString CCustomToolBar::GetTitle() const {
    if (!GetSafeHwnd())
        return m_defaultTitle;
    CString title;
    GetWindowText(title);
    return title;
}

BOOL CCustomToolBar::SaveLayout(const CUIntArray& commands, CString title) {
    std::vector<BYTE> data;
    AppendDword(data, static_cast<DWORD>(title.GetLength()));
    data.insert(data.end(), title.GetString(), title.GetString() + title.GetLength());
    AppendDword(data, static_cast<DWORD>(commands.GetSize()));
    for (int i = 0; i < commands.GetSize(); ++i)
        AppendWord(data, static_cast<WORD>(commands[i]));
    // A failed save keeps the old layout.
    const CString path = GetUserFilePath(m_layoutPath);
    CFileException error;
    const SaveResult result = m_layoutPath.IsEmpty()
                                  ? SaveResult::notOpened
                                  : SaveFileContent(path, data.data(), data.size(), &error);
    if (result == SaveResult::notOpened)
        AfxMessageBox("ファイルのオープンに失敗しました。\n\n" + path);
    else if (result == SaveResult::notWritten)
        AfxMessageBox(error.GetMessage());
    return result == SaveResult::saved ? TRUE : FALSE;
}

BOOL CCustomToolBar::LoadLayout(CUIntArray& commands, CString& title) {
    if (m_layoutPath.IsEmpty())
        return FALSE;
    const CString path = GetUserFilePath(m_layoutPath);
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    try {
        const long long length = file.GetLength();
        if (length > kMaxLayoutFileSize)
            throw CFileException(CFileException::invalidFile, path);
        std::vector<BYTE> data(static_cast<size_t>(length));
        if (length > 0 && file.Read(data.data(), static_cast<UINT>(length)) != static_cast<UINT>(length))
            throw CFileException(CFileException::endOfFile, path);
        file.Close();

        CLayoutReader reader(data, path);
        const CString loadedTitle = reader.ReadText(reader.ReadDword());
        const DWORD count = reader.ReadDword();
        if (count > reader.GetRemaining() / 2)
            throw CFileException(CFileException::endOfFile, path);
        const DWORD kept = std::min<DWORD>(count, kMaxLayoutButtons);
        CUIntArray loaded;
        for (DWORD i = 0; i < kept; ++i)
            loaded.Add(reader.ReadWord());
        if (kept < count)
            OutputMessage(0x30,
                          "%s: ツールバーのボタンは %u 個までです。残りの %u 個は読み込みませんでした。",
                          path.GetString(), static_cast<unsigned>(kept), static_cast<unsigned>(count - kept));
        for (int i = 0; i < loaded.GetSize(); ++i)
            commands.Add(loaded[i]);
        title = loadedTitle;
        return TRUE;
    } catch (const CFileException& error) {
        AfxMessageBox(error.GetMessage());
    } catch (const CException&) {
    }
    return FALSE;
}

void CCustomToolBar::UpdateMenuItem(CCmdUI* cmdUI) {
    if (!cmdUI)
        return;
    if (GetSafeHwnd() && GetCount() > 0) {
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(IsWindowVisible() ? 1 : 0);
    } else {
        cmdUI->SetCheck(0);
        cmdUI->Enable(FALSE);
    }
    CString text;
    text.Format("%s(&%c)", GetTitle().GetString(), m_menuLetter);
    cmdUI->SetText(text);
}

CSize CCustomToolBar::CalcLayout(DWORD mode, int length) {
    const CSize size = CToolBarBugfix::CalcLayout(mode, length);
    RepositionChildren();
    return size;
}

void CCustomToolBar::CommitLayout() {
    DWORD mode = LM_COMMIT;
    if (IsFloating() && (m_dwStyle & CBRS_SIZE_DYNAMIC))
        mode |= LM_HORZ | LM_MRUWIDTH;
    else if (IsHorizontal())
        mode |= LM_HORZ | LM_HORZDOCK;
    else
        mode |= LM_VERTDOCK;
    CalcDynamicLayout(0, mode);
}

void CCustomToolBar::RepositionChildren() {
    if (!GetSafeHwnd())
        return;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (auto* control = dynamic_cast<CCustomToolBarChild*>(child))
            control->Reposition(this);
    }
}

void CCustomToolBar::OnLButtonDown(UINT flags, CPoint point) {
    // A locked bar cannot be dragged by its gripper or its empty area.
    const CCustomToolBarManager* manager = CCustomToolBarManager::GetInstance();
    if (GetDockingFrame() && HitTestButton(point) < 0 && manager && manager->IsLockBar())
        return;
    CToolBarBugfix::OnLButtonDown(flags, point);
}

void CCustomToolBar::OnSize(UINT type, int cx, int cy) {
    CToolBarBugfix::OnSize(type, cx, cy);
    // The toolkit has laid the bar out anew and moved the slot windows with their slots.
    RepositionChildren();
}

// --- CCustomToolBarManager ----------------------------------------------------------------------

CCustomToolBarManager::CCustomToolBarManager() {
    g_manager = this;
}

CCustomToolBarManager::~CCustomToolBarManager() {
    for (auto& [id, children] : m_instances) {
        for (int i = 0; i < children.GetSize(); ++i)
            children[i]->Destroy();
    }
    m_instances.clear();
    m_prototypes.clear();
    if (g_manager == this)
        g_manager = nullptr;
}

CCustomToolBarManager* CCustomToolBarManager::GetInstance() {
    return g_manager;
}

void CCustomToolBarManager::RegisterChild(std::unique_ptr<CCustomToolBarChild> prototype) {
    if (prototype)
        m_prototypes.push_back(std::move(prototype));
}

void CCustomToolBarManager::Init(const SToolBarButton* table, UINT, CImageList* images) {
    m_buttons = table;
    m_images = images;
    m_commandMap.RemoveAll();
    for (int row = 0; table && table[row].command != 0; ++row) {
        WORD existing = 0;
        if (!m_commandMap.Lookup(table[row].command, existing))
            m_commandMap.SetAt(table[row].command, static_cast<WORD>(row));
    }
}

int CCustomToolBarManager::FindButtonRow(UINT command) const {
    if (command == 0 || command > 0xFFFF || !m_buttons)
        return -1;
    WORD row = 0;
    return m_commandMap.Lookup(static_cast<WORD>(command), row) ? row : -1;
}

int CCustomToolBarManager::GetButtonImage(UINT command) const {
    const int row = FindButtonRow(command);
    return row < 0 ? -1 : m_buttons[row].image;
}

BOOL CCustomToolBarManager::IsChildCommand(UINT command) const {
    const int row = FindButtonRow(command);
    return row >= 0 && (m_buttons[row].flags & kToolBarButtonChild);
}

BOOL CCustomToolBarManager::CreateToolBar(CCustomToolBar* bar, CWnd* parent, const UINT* defaultButtons,
                                          CString title, CString layoutPath, DWORD style, BOOL noDocking,
                                          char menuLetter, UINT barId) {
    if (!bar)
        return FALSE;
    bar->m_layoutPath = layoutPath;
    bar->m_defaultTitle = title;
    bar->m_menuLetter = menuLetter;
    bar->m_defaultButtons = defaultButtons;
    CUIntArray loaded;
    CString loadedTitle;
    std::vector<UINT> list;
    const UINT* buttons = defaultButtons;
    if (bar->LoadLayout(loaded, loadedTitle)) {
        title = loadedTitle;
        list.assign(loaded.GetData(), loaded.GetData() + loaded.GetSize());
        list.push_back(kToolBarListEnd);
        buttons = list.data();
    }
    return PopulateToolBar(bar, parent, buttons, title, style, noDocking, barId);
}

BOOL CCustomToolBarManager::PopulateToolBar(CCustomToolBar* bar, CWnd* parent, const UINT* buttons,
                                            CString title, DWORD style, BOOL noDocking, UINT barId) {
    if (!bar)
        return FALSE;
    int count = 0;
    while (buttons && buttons[count] != kToolBarListEnd)
        ++count;
    if (!bar->GetSafeHwnd()) {
        if (!bar->CreateEx(parent, 0, style, CRect(0, 0, 0, 0), barId))
            return FALSE;
        bar->ModifyStyle(0, TBSTYLE_FLAT);
    }
    bar->SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    bar->SetImageList(m_images);
    if (!noDocking)
        bar->EnableDocking(CBRS_ALIGN_ANY);

    // A child slot is a separator as wide as its control from the start, so that the toolkit lays
    // the bar out once before the controls are placed on it.
    std::vector<TBBUTTON> entries(static_cast<size_t>(count));
    std::vector<std::pair<int, std::unique_ptr<CCustomToolBarChild>>> slots;
    for (int i = 0; i < count; ++i) {
        TBBUTTON& entry = entries[static_cast<size_t>(i)];
        const UINT command = buttons[i];
        entry.fsState = TBSTATE_ENABLED;
        const int row = FindButtonRow(command);
        if (row < 0) {
            // Command 0, or a command the table no longer has: a plain separator.
            entry.fsStyle = TBSTYLE_SEP;
            continue;
        }
        entry.idCommand = static_cast<int>(command);
        const SToolBarButton& button = m_buttons[row];
        if (button.flags & kToolBarButtonChild) {
            if (std::unique_ptr<CCustomToolBarChild> child = CreateChildInstance(command)) {
                entry.fsStyle = TBSTYLE_SEP;
                entry.iBitmap = child->GetWidth();
                slots.emplace_back(i, std::move(child));
                continue;
            }
        }
        // A child kind without a registered prototype stays an ordinary button.
        entry.fsStyle = TBSTYLE_BUTTON | ((button.flags & kToolBarButtonDropDown) ? TBSTYLE_DROPDOWN : 0);
        entry.iBitmap = button.image;
    }
    if (count > 0)
        bar->AddButtons(count, entries.data());

    int imageWidth = 16, imageHeight = 16;
    if (m_images && m_images->GetSafeHandle())
        m_images->GetIconSize(&imageWidth, &imageHeight);
    bar->SetSizes(CSize(imageWidth + 7 + m_buttonWidthOffset, imageHeight + 6),
                  CSize(imageWidth, imageHeight));

    // The toolkit keeps each control at the place it is given relative to its slot, so the bar
    // is first made long enough for every slot to have its real place (a bar shorter than its
    // buttons hides the ones that do not fit, and their slots have none).
    if (!slots.empty()) {
        const CSize full = bar->CToolBar::CalcFixedLayout(FALSE, bar->IsHorizontal());
        CRect window;
        bar->GetWindowRect(&window);
        if (full.cx > window.Width() || full.cy > window.Height())
            bar->SetWindowPos(nullptr, 0, 0, std::max<int>(full.cx, window.Width()),
                              std::max<int>(full.cy, window.Height()),
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (auto& [index, owned] : slots) {
        CCustomToolBarChild* child = owned.get();
        GetChildren(child->GetId()).Add(std::move(owned));
        child->SetSlotIndex(static_cast<WORD>(index));
        CRect rect;
        bar->GetItemRect(index, &rect);
        child->Create(rect, bar);
    }
    bar->SetWindowText(title);
    return TRUE;
}

BOOL CCustomToolBarManager::RebuildToolBar(CCustomToolBar* bar, BOOL noDocking) {
    if (!bar)
        return FALSE;
    for (auto& [id, children] : m_instances) {
        for (int i = children.GetSize() - 1; i >= 0; --i) {
            if (children[i]->IsChildOf(bar)) {
                children[i]->Destroy();
                children.RemoveAt(i);
            }
        }
    }
    while (bar->GetCount() > 0)
        bar->DeleteButton(0);

    CString title = bar->m_defaultTitle;
    const UINT* buttons = bar->m_defaultButtons;
    CUIntArray loaded;
    CString loadedTitle;
    std::vector<UINT> list;
    if (bar->LoadLayout(loaded, loadedTitle)) {
        title = loadedTitle;
        list.assign(loaded.GetData(), loaded.GetData() + loaded.GetSize());
        list.push_back(kToolBarListEnd);
        buttons = list.data();
    }
    if (!buttons || buttons[0] == kToolBarListEnd) {
        bar->SetWindowText(title);
        return TRUE;
    }
    return PopulateToolBar(bar, nullptr, buttons, title, 0, noDocking, 0);
}

std::unique_ptr<CCustomToolBarChild> CCustomToolBarManager::CreateChildInstance(UINT childId) const {
    for (const auto& prototype : m_prototypes) {
        if (prototype->GetId() == static_cast<WORD>(childId))
            return prototype->CreateInstance();
    }
    return nullptr;
}

CString CCustomToolBarManager::GetChildName(UINT childId) const {
    const std::unique_ptr<CCustomToolBarChild> child = CreateChildInstance(childId);
    return child ? child->GetName() : CString();
}

CToolBarChildArray& CCustomToolBarManager::GetChildren(UINT childId) {
    return m_instances[static_cast<WORD>(childId)];
}

int CCustomToolBarManager::RefillComboBoxes(UINT childId) {
    CToolBarChildArray& children = GetChildren(childId);
    for (int i = 0; i < children.GetSize(); ++i) {
        if (auto* combo = dynamic_cast<CCustomToolBarComboBox*>(children[i]))
            combo->Refill();
    }
    return children.GetSize();
}

int CCustomToolBarManager::SetComboSelection(UINT childId, int index) {
    CToolBarChildArray& children = GetChildren(childId);
    for (int i = 0; i < children.GetSize(); ++i) {
        auto* combo = dynamic_cast<CComboBox*>(children[i]);
        if (combo && combo->GetSafeHwnd())
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    }
    return children.GetSize();
}

int CCustomToolBarManager::SelectComboByItemData(UINT childId, DWORD_PTR data) {
    CToolBarChildArray& children = GetChildren(childId);
    if (children.GetSize() == 0)
        return 0;
    int index = -1;
    if (auto* first = dynamic_cast<CComboBox*>(children[0]); first && first->GetSafeHwnd()) {
        for (int i = 0; i < first->GetCount(); ++i) {
            if (first->GetItemData(i) == data) {
                index = i;
                break;
            }
        }
    }
    return SetComboSelection(childId, index);
}

int CCustomToolBarManager::SetEditIntValue(UINT childId, int value) {
    if (g_settingEditIntValue)
        return 0;
    g_settingEditIntValue = true;
    CToolBarChildArray& children = GetChildren(childId);
    for (int i = 0; i < children.GetSize(); ++i) {
        auto* edit = dynamic_cast<CCustomToolBarEditInt*>(children[i]);
        if (edit && edit->GetSafeHwnd())
            edit->SetValue(value, TRUE);
    }
    g_settingEditIntValue = false;
    return children.GetSize();
}

void CCustomToolBarManager::EnableChildren(UINT childId, BOOL enable) {
    CToolBarChildArray& children = GetChildren(childId);
    for (int i = 0; i < children.GetSize(); ++i)
        children[i]->Enable(enable);
}

CPoint CCustomToolBarManager::GetDropDownPoint(const NMTOOLBAR* notification) const {
    if (!notification)
        return CPoint(0, 0);
    auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandle(notification->hdr.hwndFrom));
    if (!bar)
        return CPoint(0, 0);
    POINT cursor;
    if (!GetCursorPos(&cursor))
        return CPoint(0, 0);
    for (int i = 0; i < bar->GetCount(); ++i) {
        if (bar->GetItemID(i) != static_cast<UINT>(notification->iItem))
            continue;
        CRect rect;
        bar->GetItemRect(i, &rect);
        bar->ClientToScreen(&rect);
        if (rect.PtInRect(cursor))
            return CPoint(rect.left, rect.bottom + 1);
    }
    return CPoint(0, 0);
}

void CCustomToolBarManager::ExchangeSettings(bool save, CIniFile* ini, const char* section) {
    if (!ini)
        return;
    bool lock = m_lockBar != 0;
    ini->ExchangeBool(save, section, "LockBar", &lock);
    m_lockBar = lock ? 1 : 0;
    ini->ExchangeInt(save, section, "TBBtnCXOffset", &m_buttonWidthOffset);
    // A hand-edited value outside the dialog's range would give buttons of no or absurd width.
    if (m_buttonWidthOffset < kMinButtonWidthOffset)
        m_buttonWidthOffset = kMinButtonWidthOffset;
    else if (m_buttonWidthOffset > kMaxButtonWidthOffset)
        m_buttonWidthOffset = kMaxButtonWidthOffset;
}
