#include "ui/frame/Accelerator.h"

#include <algorithm>

#include "foundation/FileUtility.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/gui/WindowProps.h"

namespace {

constexpr BYTE kS = CAccelerator::kShift;
constexpr BYTE kC = CAccelerator::kControl;
constexpr BYTE kA = CAccelerator::kAlt;

const CAccelerator::DefaultKey kDefaultKeys[] = {
    {57600, 'N', kC},              // File > New
    {57601, 'O', kC},              // File > Open
    {57603, 'S', kC},              // File > Save
    {57604, 'S', kC | kS},         // File > Save As
    {32793, VK_F12, 0},            // File > Preferences
    {57643, 'Z', kC},              // Edit > Undo
    {57644, 'Y', kC},              // Edit > Redo
    {57635, 'X', kC},              // Edit > Cut
    {57634, 'C', kC},              // Edit > Copy
    {57637, 'V', kC},              // Edit > Paste
    {32796, 'V', kC | kS},         // Edit > Insert Paste
    {32795, VK_DELETE, 0},         // Edit > Delete
    {33136, VK_DELETE, kS},        // Edit > Batch Delete
    {57642, 'A', kC},              // Edit > Select Range > Select All
    {32797, 'D', kC},              // Edit > Select Range > Cancel Selection
    {33358, 'F', kC},              // Edit > Search
    {32838, 'L', kC},              // Events > Slice
    {32839, 'L', kC | kS},         // Events > Truncated Slice
    {32840, 'B', kC},              // Events > Bulk Changes
    {32842, 'Q', kC},              // Events > Quantize
    {32847, VK_F2, 0},             // event list: re-edit the value
    {33038, VK_UP, kC},            // event list: value up, small units
    {33039, VK_DOWN, kC},          // event list: value down, small units
    {33040, VK_UP, kC | kS},       // event list: value up, medium units
    {33041, VK_DOWN, kC | kS},     // event list: value down, medium units
    {33274, VK_UP, kC | kA},       // event list: value up, large units
    {33275, VK_DOWN, kC | kA},     // event list: value down, large units
    {33047, VK_F3, 0},             // event list: send the event
    {33128, VK_BACK, 0},           // Edit > Delete Previous Event
    {33129, VK_BACK, kS},          // Edit > Batch Delete Previous Event
    {33263, VK_LEFT, kS},          // event list: digit up
    {33264, VK_RIGHT, kS},         // event list: digit down
    {33294, 'H', kC},              // Events > Replace Control Change
    {33345, VK_ADD, kC},           // velocity up, small units
    {33346, VK_SUBTRACT, kC},      // velocity down, small units
    {33347, VK_ADD, kC | kS},      // velocity up, medium units
    {33348, VK_SUBTRACT, kC | kS}, // velocity down, medium units
    {33349, VK_ADD, kC | kA},      // velocity up, large units
    {33350, VK_SUBTRACT, kC | kA}, // velocity down, large units
    {32814, VK_F11, 0},            // View > Output Pane
    {32813, VK_TAB, 0},            // View > Track List
    {33125, VK_TAB, kS},           // View > Performance Monitor
    {33043, VK_F4, 0},             // View > focus to the event list pane
    {32807, 'Z', kS},              // X-axis zoom in
    {32808, 'X', kS},              // X-axis zoom out
    {32800, 'R', kC},              // Edit > Real Time Recording
    {32905, VK_PRIOR, kC},         // previous display track
    {32906, VK_NEXT, kC},          // next display track
    {32886, VK_SPACE, 0},          // Performance Start/Stop
    {33048, VK_SPACE, kS},         // Pause
    {32895, VK_LEFT, kC},          // previous bar
    {32896, VK_RIGHT, kC},         // next bar
    {32941, 'M', kC},              // Mark > Insert Mark
    {32853, VK_F5, 0},             // Tools > Pen/Selection Tool
    {33020, VK_F1, 0},             // Help > Manual
    {0, 0, 0},
};
static_assert(sizeof(CAccelerator::DefaultKey) == 4);
static_assert(sizeof kDefaultKeys / sizeof kDefaultKeys[0] == 56);

// More bindings than a table can sensibly hold (every key with every modifier set is 2,048):
// a count beyond it marks a damaged file, whose load stops there.
constexpr DWORD kMaxFileBindings = 65536;

// The names of the virtual keys; null for a key without a name.
using KeyNameTable = std::array<const char*, 256>;

KeyNameTable BuildKeyNames() {
    static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const kNumpad[] = {"Num0", "Num1", "Num2", "Num3", "Num4",
                                          "Num5", "Num6", "Num7", "Num8", "Num9"};
    static const char* const kFunctionKeys[] = {"F1", "F2",  "F3",  "F4",  "F5",  "F6",  "F7", "F8",
                                                "F9", "F10", "F11", "F12", "F13", "F14", "F15"};
    KeyNameTable names{};
    const struct {
        int code;
        const char* name;
    } kNamed[] = {
        {8, "BS"},        {9, "Tab"},       {12, "Clear"},   {13, "Enter"},   {16, "Shift"},
        {17, "Ctrl"},     {18, "Alt"},      {19, "Pause"},   {20, "Caps"},    {21, "Kana"},
        {25, "Xfer"},     {27, "Esc"},      {29, "Nfer"},    {32, "Space"},   {33, "PageUp"},
        {34, "PageDown"}, {35, "End"},      {36, "Home"},    {37, "←"},       {38, "↑"},
        {39, "→"},        {40, "↓"},        {45, "Ins"},     {46, "Del"},     {47, "Help"},
        {91, "WinLeft"},  {92, "WinRight"}, {93, "PopMenu"}, {106, "Num'*'"}, {107, "Num'+'"},
        {108, "Num','"},  {109, "Num'-'"},  {110, "Num'.'"}, {111, "Num'/'"}, {146, "Num'='"},
        {186, "':'"},     {187, "';'"},     {188, "','"},    {189, "'-'"},    {190, "'.'"},
        {191, "'/'"},     {192, "'@'"},     {219, "'['"},    {220, "'\\'"},   {221, "']'"},
        {222, "'^'"},     {223, "'_'"},     {226, "'\\'"},
    };
    for (const auto& entry : kNamed)
        names[static_cast<size_t>(entry.code)] = entry.name;
    for (int i = 0; i < 10; i++) {
        names[static_cast<size_t>(0x30 + i)] = kDigits[i];
        names[static_cast<size_t>(VK_NUMPAD0 + i)] = kNumpad[i];
    }
    for (int i = 0; i < 26; i++)
        names[static_cast<size_t>(0x41 + i)] = kLetters[i];
    for (int i = 0; i < 15; i++)
        names[static_cast<size_t>(VK_F1 + i)] = kFunctionKeys[i];
    return names;
}

const KeyNameTable& KeyNames() {
    static const KeyNameTable names = BuildKeyNames();
    return names;
}

void ShowFileError(const CException& error) {
    AfxMessageBox(error.GetMessage(), MB_OK);
}

} // namespace

CAccelerator::CAccelerator(LPCSTR identifier) : m_identifier(identifier) {}

CAccelerator::~CAccelerator() = default;

const CAccelerator::DefaultKey* CAccelerator::GetDefaultTable() {
    return kDefaultKeys;
}

void CAccelerator::Init(const DefaultKey* defaultTable, const CString& path) {
    m_defaultTable = defaultTable;
    m_path = path;
    RemoveAllKeys();
    if (!m_path.IsEmpty() && PathFileExists(m_path) && Load()) {
        m_custom = 1;
        return;
    }
    m_custom = 0;
    AddDefaultKeys();
}

BOOL CAccelerator::Load() {
    const CString readFailed =
        CString("ショートカットキー設定ファイルの読み込みに失敗しました。\n\n") + m_path;
    CFileUtility file;
    if (!file.Open(m_path, false)) {
        AfxMessageBox(readFailed, MB_OK);
        return FALSE;
    }
    // A file shorter than the identifier is not one of ours either.
    const int length = m_identifier.GetLength();
    CString identifier;
    try {
        if (length > 0) {
            const UINT got =
                file.Read(identifier.GetBufferSetLength(length), static_cast<UINT>(length), false);
            identifier.ReleaseBuffer(static_cast<int>(got));
        }
    } catch (const CException&) {
        AfxMessageBox(readFailed, MB_OK);
        return FALSE;
    }
    if (identifier != m_identifier) {
        AfxMessageBox(CString("このファイルはショートカットキー設定ファイルではありません。\n\n") + m_path,
                      MB_OK);
        return FALSE;
    }
    try {
        file.ReadWord();
        const DWORD count = file.ReadDword();
        for (DWORD i = 0; i < count; i++) {
            if (i == kMaxFileBindings)
                throw CFileException(CFileException::invalidFile, m_path);
            const WORD command = file.ReadWord();
            const BYTE vk = file.ReadByte();
            const BYTE modifiers = file.ReadByte();
            AddKey(command, vk, modifiers);
        }
    } catch (const CException& error) {
        // What was read before the damage stays.
        ShowFileError(error);
    }
    return TRUE;
}

void CAccelerator::Save() {
    std::vector<BYTE> bytes(m_identifier.GetString(), m_identifier.GetString() + m_identifier.GetLength());
    const auto put = [&bytes](DWORD value, int size) {
        for (int i = 0; i < size; i++)
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    };
    DWORD count = 0;
    for (const auto& bucket : m_commands)
        for (const SCommandEntry& entry : bucket)
            count += static_cast<DWORD>(entry.keys.size());
    put(0, 2);
    put(count, 4);
    for (const auto& bucket : m_commands) {
        for (const SCommandEntry& entry : bucket) {
            for (const CommandKey& key : entry.keys) {
                put(entry.command, 2);
                put(key.vk, 1);
                put(key.modifiers, 1);
            }
        }
    }

    // A failed save never leaves a cut table behind.
    if (SaveFileContent(m_path, bytes.data(), bytes.size()) != SaveResult::saved)
        AfxMessageBox("キー設定をファイルに書き出せませんでした。", MB_OK);
}

void CAccelerator::DeleteFile() {
    if (m_path.IsEmpty() || !PathFileExists(m_path))
        return;
    try {
        CFile::Remove(m_path);
    } catch (const CException&) {
        // Nothing to tell: the defaults apply either way for the rest of the session.
    }
}

void CAccelerator::ResetToDefault() {
    RemoveAllKeys();
    AddDefaultKeys();
    m_custom = 0;
}

CAccelerator& CAccelerator::Copy(const CAccelerator& other) {
    if (&other == this)
        return *this;
    m_defaultTable = other.m_defaultTable;
    m_path = other.m_path;
    m_custom = other.m_custom;
    RemoveAllKeys();
    for (const auto& bucket : other.m_commands)
        for (const SCommandEntry& entry : bucket)
            for (const CommandKey& key : entry.keys)
                AddKey(entry.command, key.vk, key.modifiers);
    return *this;
}

void CAccelerator::AddKey(WORD command, BYTE vk, BYTE modifiers) {
    modifiers &= kModifierMask;
    SCommandEntry* entry = FindEntry(command);
    if (!entry) {
        auto& bucket = m_commands[static_cast<size_t>(BucketOf(command))];
        entry = &*bucket.insert(bucket.begin(), SCommandEntry{command, {}});
    }
    entry->keys.push_back(CommandKey{vk, modifiers});
    m_keys[vk].push_back(KeyEntry{modifiers, command});
}

void CAccelerator::RemoveKey(WORD command, BYTE vk, BYTE modifiers) {
    SCommandEntry* entry = FindEntry(command);
    if (!entry)
        return;
    const auto key = std::find_if(entry->keys.begin(), entry->keys.end(), [&](const CommandKey& candidate) {
        return candidate.vk == vk && candidate.modifiers == modifiers;
    });
    if (key == entry->keys.end())
        return;
    entry->keys.erase(key);
    auto& list = m_keys[vk];
    const auto indexed = std::find_if(list.begin(), list.end(), [&](const KeyEntry& candidate) {
        return candidate.command == command && candidate.modifiers == modifiers;
    });
    if (indexed != list.end())
        list.erase(indexed);
    if (entry->keys.empty())
        RemoveEntry(command);
}

void CAccelerator::RemoveCommand(WORD command) {
    const SCommandEntry* entry = FindEntry(command);
    if (!entry)
        return;
    for (const CommandKey& key : entry->keys) {
        auto& list = m_keys[key.vk];
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [command](const KeyEntry& candidate) { return candidate.command == command; }),
            list.end());
    }
    RemoveEntry(command);
}

int CAccelerator::FindCommand(BYTE vk, BYTE modifiers) const {
    for (const KeyEntry& entry : m_keys[vk]) {
        if (entry.modifiers == modifiers)
            return entry.command;
    }
    return -1;
}

BOOL CAccelerator::IsCommandKeyDown(WORD command) const {
    const SCommandEntry* entry = FindEntry(command);
    if (!entry)
        return FALSE;
    const BYTE held = GetHeldModifiers();
    for (const CommandKey& key : entry->keys) {
        if (GetKeyState(key.vk) < 0 && key.modifiers == held)
            return TRUE;
    }
    return FALSE;
}

CString CAccelerator::GetKeyText(WORD command, BOOL firstOnly) const {
    CString text;
    const SCommandEntry* entry = FindEntry(command);
    if (!entry)
        return text;
    for (const CommandKey& key : entry->keys) {
        if (!text.IsEmpty())
            text += ", ";
        text += FormatKey(key.vk, key.modifiers);
        if (firstOnly)
            break;
    }
    return text;
}

CString CAccelerator::FormatKey(BYTE vk, BYTE modifiers) {
    CString text;
    if (modifiers & kControl)
        text += "Ctrl+";
    if (modifiers & kAlt)
        text += "Alt+";
    if (modifiers & kShift)
        text += "Shift+";
    text += GetKeyName(vk);
    return text;
}

CString CAccelerator::GetKeyName(BYTE vk) {
    if (const char* name = KeyNames()[vk])
        return CString(name);
    CString text;
    text.Format("[%d]", vk);
    return text;
}

WORD CAccelerator::TranslateKey(CFrameWnd* frame, const MSG* msg) const {
    if (!frame || !msg)
        return 0;
    // A drag in progress owns the keys it looks at (Esc, modifiers); a minimised frame takes none.
    if (::GetCapture() || IsIconic(frame->GetSafeHwnd()))
        return 0;
    if ((msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) || msg->wParam > 255)
        return 0;
    const BYTE vk = static_cast<BYTE>(msg->wParam);
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU)
        return 0;
    const int command = FindCommand(vk, GetHeldModifiers());
    return command < 0 ? 0 : static_cast<WORD>(command);
}

BOOL CAccelerator::TranslateAndSend(CFrameWnd* frame, const MSG* msg) const {
    const WORD command = TranslateKey(frame, msg);
    if (command == 0)
        return FALSE;
    CCmdTarget* target = frame;
    // Disabled by its update handler: the key is taken, the command does not run.
    if (!IsCommandEnabled(target, command, FALSE))
        return TRUE;
    // Nobody handles it where the frame routes: the key goes on to the window with the focus
    // (the frame would otherwise swallow it as a command without handler).
    AFX_CMDHANDLERINFO handlerInfo;
    if (!target->OnCmdMsg(command, CN_COMMAND, nullptr, &handlerInfo))
        return FALSE;
    return frame->SendMessage(WM_COMMAND, command, 0) != 0;
}

const std::vector<CAccelerator::CommandKey>* CAccelerator::GetCommandKeys(WORD command) const {
    const SCommandEntry* entry = FindEntry(command);
    return entry ? &entry->keys : nullptr;
}

CAccelerator::SCommandEntry* CAccelerator::FindEntry(WORD command) {
    return const_cast<SCommandEntry*>(static_cast<const CAccelerator*>(this)->FindEntry(command));
}

const CAccelerator::SCommandEntry* CAccelerator::FindEntry(WORD command) const {
    for (const SCommandEntry& entry : m_commands[static_cast<size_t>(BucketOf(command))]) {
        if (entry.command == command)
            return &entry;
    }
    return nullptr;
}

void CAccelerator::RemoveEntry(WORD command) {
    auto& bucket = m_commands[static_cast<size_t>(BucketOf(command))];
    bucket.erase(std::remove_if(bucket.begin(), bucket.end(),
                                [command](const SCommandEntry& entry) { return entry.command == command; }),
                 bucket.end());
}

void CAccelerator::RemoveAllKeys() {
    for (auto& bucket : m_commands)
        bucket.clear();
    for (auto& list : m_keys)
        list.clear();
}

void CAccelerator::AddDefaultKeys() {
    if (!m_defaultTable)
        return;
    for (const DefaultKey* row = m_defaultTable; row->command != 0; row++)
        AddKey(row->command, row->vk, row->modifiers);
}

BYTE CAccelerator::GetHeldModifiers() {
    BYTE modifiers = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= kControl;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= kAlt;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= kShift;
    return modifiers;
}
