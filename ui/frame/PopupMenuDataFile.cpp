// The item tree of the customisable popup menus and their settings file. Nothing here touches a
// window, so the file reader can also be fuzzed on its own.

#include <new>

#include "foundation/FileUtility.h"
#include "foundation/HostServices.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "ui/frame/PopupMenuData.h"

namespace {

constexpr char kIdentifier[] = "CINDELPOPUPMENUDATA";
constexpr int kIdentifierLength = 19;
static_assert(sizeof(kIdentifier) == kIdentifierLength + 1);
constexpr WORD kFormatVersion = 1;

// Writes into a memory file; the caller hands the bytes to the safe file writer.
class CByteWriter : public CFileUtility {
public:
    CByteWriter() { Attach(&m_memory, false); }
    std::vector<BYTE> TakeBytes() {
        Detach();
        return m_memory.Detach();
    }

private:
    CMemFile m_memory;
};

} // namespace

// --- Item tree --------------------------------------------------------------------------------

bool CPopupMenuData::MenuItem::operator==(const MenuItem& other) const {
    if (id != other.id)
        return false;
    if (!children || !other.children)
        return !children && !other.children;
    return *children == *other.children;
}

CPopupMenuData::MenuItemList::MenuItemList(const MenuItemList& other)
    : title(other.title), count(other.count) {
    if (other.items && count > 0) {
        items = std::make_unique<MenuItem[]>(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            items[i].id = other.items[i].id;
            if (other.items[i].children)
                items[i].children = std::make_unique<MenuItemList>(*other.items[i].children);
        }
    } else {
        count = 0;
    }
}

CPopupMenuData::MenuItemList& CPopupMenuData::MenuItemList::operator=(const MenuItemList& other) {
    if (this != &other) {
        MenuItemList copy(other);
        title = copy.title;
        items = std::move(copy.items);
        count = copy.count;
    }
    return *this;
}

bool CPopupMenuData::MenuItemList::operator==(const MenuItemList& other) const {
    if (title != other.title)
        return false;
    if ((items != nullptr) != (other.items != nullptr) || count != other.count)
        return false;
    for (int i = 0; i < count; ++i)
        if (!(items[i] == other.items[i]))
            return false;
    return true;
}

int CPopupMenuData::MenuItemList::GetNesting() const {
    int deepest = 0;
    for (int i = 0; i < count; ++i) {
        if (items[i].id != kSubMenuId)
            continue;
        const int below = items[i].children ? items[i].children->GetNesting() : 0;
        if (below + 1 > deepest)
            deepest = below + 1;
    }
    return deepest;
}

void CPopupMenuData::MenuItemList::Write(CFileUtility& file) const {
    file.WriteWord(static_cast<WORD>(count));
    for (int i = 0; i < count; ++i) {
        const MenuItem& item = items[i];
        file.WriteWord(item.id);
        if (item.id != kSubMenuId)
            continue;
        if (item.children) {
            file.WriteString(item.children->title, true);
            item.children->Write(file);
        } else {
            file.WriteString(CString(), true);
            file.WriteWord(0);
        }
    }
}

void CPopupMenuData::MenuItemList::Read(CFileUtility& file, int level, SReadLimit* limit) {
    SReadLimit own;
    if (!limit)
        limit = &own;
    items.reset();
    count = 0;
    const WORD n = file.ReadWord();
    if (n == 0)
        return;
    // Only the kept items take memory; the rest of the file is still read through, so that a
    // damaged end is found whatever the cap left out.
    std::vector<MenuItem> kept;
    for (int i = 0; i < n; ++i) {
        MenuItem item;
        item.id = file.ReadWord();
        const bool keep = limit->room > 0;
        if (keep)
            --limit->room;
        else
            ++limit->leftOut;
        if (item.id == kSubMenuId) {
            if (level + 1 > kMaxNesting)
                throw CFileException(CFileException::invalidFile,
                                     file.GetFile() ? file.GetFile()->GetFilePath() : "");
            auto children = std::make_unique<MenuItemList>();
            children->title = file.ReadString();
            children->Read(file, level + 1, limit);
            item.children = std::move(children);
        }
        if (keep)
            kept.push_back(std::move(item));
    }
    TakeItems(kept);
}

void CPopupMenuData::MenuItemList::TakeItems(std::vector<MenuItem>& kept) {
    items.reset();
    count = 0;
    if (kept.empty())
        return;
    items = std::make_unique<MenuItem[]>(kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        items[i] = std::move(kept[i]);
    count = static_cast<int>(kept.size());
}

// --- The object --------------------------------------------------------------------------------

CPopupMenuData::CPopupMenuData() = default;

CPopupMenuData::CPopupMenuData(LPCSTR fileName, WORD menuId, BYTE subMenuIndex, WORD commandMenuId)
    : m_menuId(menuId), m_subMenuIndex(subMenuIndex), m_fileName(fileName), m_commandMenuId(commandMenuId),
      m_loaded(false) {}

CPopupMenuData::~CPopupMenuData() = default;

CPopupMenuData& CPopupMenuData::Copy(const CPopupMenuData& other) {
    if (this == &other)
        return *this;
    m_customItems = other.m_customItems ? std::make_unique<MenuItemList>(*other.m_customItems) : nullptr;
    m_menuId = other.m_menuId;
    m_subMenuIndex = other.m_subMenuIndex;
    m_fileName = other.m_fileName;
    m_commandMenuId = other.m_commandMenuId;
    m_loaded = true;
    return *this;
}

void CPopupMenuData::ClearCustomItems() {
    m_customItems.reset();
}

CString CPopupMenuData::GetFilePath() const {
    return GetIniFolder() + "CustomPopupMenu/" + m_fileName;
}

std::vector<BYTE> CPopupMenuData::Serialize(const MenuItemList& items) {
    CByteWriter writer;
    writer.Write(kIdentifier, kIdentifierLength);
    writer.WriteWord(kFormatVersion);
    items.Write(writer);
    return writer.TakeBytes();
}

std::unique_ptr<CPopupMenuData::MenuItemList> CPopupMenuData::ReadContents(CFileUtility& file, int* leftOut) {
    char identifier[kIdentifierLength];
    if (file.Read(identifier, kIdentifierLength, false) != static_cast<UINT>(kIdentifierLength) ||
        CString(identifier, kIdentifierLength) != CString(kIdentifier))
        return nullptr;
    file.ReadWord();
    auto items = std::make_unique<MenuItemList>();
    MenuItemList::SReadLimit limit;
    items->Read(file, 0, &limit);
    if (leftOut)
        *leftOut = limit.leftOut;
    return items;
}

BOOL CPopupMenuData::SaveFile() {
    if (!m_customItems)
        return FALSE;
    const CString path = GetFilePath();
    const std::vector<BYTE> bytes = Serialize(*m_customItems);
    // A failed save keeps the old file whole: never a menu cut half-way.
    CFileException error;
    const SaveResult result = SaveFileContent(path, bytes.data(), bytes.size(), &error);
    if (result == SaveResult::notOpened)
        AfxMessageBox(
            CString("ポップアップメニューカスタマイズファイルのオープンに失敗しました。\n\n") + path, MB_OK);
    else if (result == SaveResult::notWritten)
        AfxMessageBox(error.GetMessage(), MB_OK);
    return result == SaveResult::saved ? TRUE : FALSE;
}

BOOL CPopupMenuData::LoadFile() {
    m_loaded = true;
    const CString path = GetFilePath();
    CFileUtility file;
    if (m_fileName.IsEmpty() || !file.Open(path, false))
        return FALSE;
    m_customItems.reset();
    try {
        int leftOut = 0;
        std::unique_ptr<MenuItemList> items = ReadContents(file, &leftOut);
        if (!items) {
            AfxMessageBox(
                CString("ファイルは、ポップアップメニューカスタマイズファイルではありません。\n\n") + path,
                MB_OK);
            return FALSE;
        }
        if (leftOut > 0)
            OutputMessage(
                0x30, "%s: ポップアップメニューの項目は %d 個までです。残りの %d 個は読み込みませんでした。",
                path.GetString(), kMaxItems, leftOut);
        m_customItems = std::move(items);
        return TRUE;
    } catch (const CFileException& error) {
        // A damaged file leaves the default layout rather than a menu read half-way.
        CFileException named = error;
        if (named.m_strFileName.IsEmpty())
            named.m_strFileName = path;
        AfxMessageBox(named.GetMessage(), MB_OK);
    } catch (const CException& error) {
        AfxMessageBox(error.GetMessage(), MB_OK);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("原因不明のエラーが発生しました。", MB_OK);
    }
    return FALSE;
}

BOOL CPopupMenuData::DeleteFile() {
    const CString path = GetFilePath();
    if (!PathFileExists(path))
        return TRUE;
    try {
        CFile::Remove(path);
    } catch (const CException&) {
        AfxMessageBox(CString("ポップアップメニューカスタマイズファイルの削除に失敗しました。\n\n") + path,
                      MB_OK);
        return FALSE;
    }
    return TRUE;
}
