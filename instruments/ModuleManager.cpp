#include "instruments/ModuleManager.h"

#include <string>

#include "foundation/Utility.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"

namespace {

// Everything the registry learns of a file before it is loaded stands in its first 1024
// characters.
constexpr size_t kPreReadLength = 1024;

CString WithSeparator(CString folder) {
    if (!folder.IsEmpty() && !IsPathSeparatorAt(folder, folder.GetLength() - 1))
        folder += kPathSeparator;
    return folder;
}

// The first kPreReadLength characters of a file read in text mode: a CR before an LF is dropped.
bool ReadHead(const CString& path, CString* head) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText))
        return false;
    std::string raw(kPreReadLength * 2, '\0');
    size_t total = 0;
    try {
        while (total < raw.size()) {
            const UINT count = file.Read(raw.data() + total, static_cast<UINT>(raw.size() - total));
            if (count == 0)
                break;
            total += count;
        }
        file.Close();
    } catch (const CException&) {
        file.Abort();
        return false;
    }
    std::string text;
    text.reserve(kPreReadLength);
    for (size_t index = 0; index < total && text.size() < kPreReadLength; ++index) {
        if (raw[index] == '\r' && index + 1 < total && raw[index + 1] == '\n')
            continue;
        text += raw[index];
    }
    *head = CString(std::move(text));
    return true;
}

} // namespace

CModuleManager::CModuleManager() : CModuleManager(GetModuleFolder()) {}

CModuleManager::CModuleManager(const CString& folder)
    : m_folder(WithSeparator(folder)), m_ownerThread(std::this_thread::get_id()) {}

CModuleManager::~CModuleManager() = default;

CModuleManager& CModuleManager::GetInstance() {
    static CModuleManager registry;
    return registry;
}

CString CModuleManager::GetModuleFolder() {
    return GetDataFolder() + "Module/";
}

CModule* CModuleManager::GetEmptyModule() {
    static CModule empty;
    return &empty;
}

void CModuleManager::ScanFolder() {
    m_ownerThread = std::this_thread::get_id();
    const CStringArray names = FindFiles(m_folder, ".xml");
    if (names.IsEmpty()) {
        OutputMessage(MB_ICONWARNING, "Moduleフォルダに音源定義ファイルを入れください。");
        return;
    }
    for (const CString& name : names) {
        if (!PreRead(name))
            OutputMessage(MB_ICONWARNING, "音源定義ファイルの先読みに失敗しました : %s", name.GetString());
    }
}

CString CModuleManager::FindPreReadValue(const CString& tag, const char* name, const char* defaultText) {
    const std::string pattern = std::string(name) + "=\"";
    const std::string& text = tag.Str();
    const size_t found = text.find(pattern);
    if (found == std::string::npos)
        return CString(defaultText);
    const size_t begin = found + pattern.size();
    const size_t end = text.find('"', begin);
    if (end == std::string::npos)
        return CString(defaultText);
    return CString(text.substr(begin, end - begin));
}

bool CModuleManager::PreRead(const CString& fileName) {
    CString head;
    if (!ReadHead(m_folder + fileName, &head))
        return false;
    const std::string& text = head.Str();
    const size_t open = text.find("<ModuleData");
    if (open == std::string::npos)
        return false;
    const size_t close = text.find('>', open);
    if (close == std::string::npos)
        return false;
    const CString tag(text.substr(open, close - open + 1));

    const CString name = FindPreReadValue(tag, "Name", "");
    if (name.IsEmpty())
        return false;
    if (m_entries.count(name)) {
        OutputMessage(MB_ICONWARNING, "音源定義ファイルの音源名（%s）が重複しています : %s", name.GetString(),
                      fileName.GetString());
        return false;
    }
    auto entry = std::make_unique<SModuleEntry>();
    entry->m_fileName = fileName;
    entry->m_folder = FindPreReadValue(tag, "Folder", "");
    entry->m_priority = LeadingInteger(FindPreReadValue(tag, "Priority", "100"));
    m_entries[name] = std::move(entry);
    return true;
}

CModule* CModuleManager::LoadModule(const CString& name) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        return GetEmptyModule();
    SModuleEntry& entry = *found->second;
    if (CModule* module = entry.m_module.load(std::memory_order_acquire))
        return module;
    if (!IsOwnerThread())
        return GetEmptyModule();
    // A definition that fails to load keeps what was read before the failure and is not read
    // again.
    entry.m_owned = std::make_unique<CModule>();
    CModule* module = entry.m_owned.get();
    module->Load(m_folder + entry.m_fileName);
    entry.m_module.store(module, std::memory_order_release);
    return module;
}

CModule* CModuleManager::GetModule(const CString& name) {
    return LoadModule(name);
}

bool CModuleManager::IsLoaded(const CString& name) const {
    const auto found = m_entries.find(name);
    return found != m_entries.end() && found->second->m_module.load(std::memory_order_acquire) != nullptr;
}

const CStringArray* CModuleManager::GetGMDrumNames() {
    const CModule* module = GetModule("GM Level1");
    const CModule::CInstMap* map = module->m_drumSetList.FindMap("GM");
    if (!map)
        return nullptr;
    for (const auto& program : map->m_programs) {
        if (program->m_program != 1)
            continue;
        const CModule::CInstBank* bank = program->FindBank("Rhythm");
        return bank ? bank->GetKeyNames() : nullptr;
    }
    return nullptr;
}
