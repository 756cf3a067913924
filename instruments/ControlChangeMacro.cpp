#include "instruments/ControlChangeMacro.h"

#include <climits>

#include "foundation/Utility.h"
#include "instruments/Module.h"
#include "instruments/SongEvents.h"
#include "instruments/XMLParser.h"
#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/EventBase.h"

namespace {

struct SWordInfo {
    const char* text;
    bool argument; // may stand as an argument of a command other than "@SYSEX"
    bool dataByte; // may stand as a data byte inside "@SYSEX"
    int arguments; // of a command; -1 for "@SYSEX"
    const char* usage;
};

// Indexed by MacroWordKind.
constexpr SWordInfo kWords[kMacroWordCount] = {
    {"#NONE", true, false, 0, nullptr},
    {"", true, true, 0, nullptr},
    {"@PB", false, false, 2, "@PB [HighValue] [LowValue]"},
    {"@CP", false, false, 1, "@CP [Value]"},
    {"@PKP", false, false, 2, "@PKP [Key] [Value]"},
    {"@CC", false, false, 2, "@CC [ControlChangeNumber] [Value]"},
    {"@SYSEX", false, false, -1, "@SYSEX F0H ..... F7H"},
    {"@RPN", false, false, 4, "@RPN [RPN MSB] [RPN LSB] [Data MSB] [Data LSB]"},
    {"@NRPN", false, false, 4, "@NRPN [NRPN MSB] [NRPN LSB] [Data MSB] [Data LSB]"},
    {"#VL", true, true, 0, nullptr},
    {"#VH", true, true, 0, nullptr},
    {"#GL", true, true, 0, nullptr},
    {"#GH", true, true, 0, nullptr},
    {"#CH", true, true, 0, nullptr},
    {"#1CH", true, true, 0, nullptr},
    {"#2CH", true, true, 0, nullptr},
    {"#3CH", true, true, 0, nullptr},
    {"#PCH", true, true, 0, nullptr},
    {"#1RCH", true, true, 0, nullptr},
    {"#2RCH", true, true, 0, nullptr},
    {"#4RCH", true, true, 0, nullptr},
    {"#VF1", true, true, 0, nullptr},
    {"#VF2", true, true, 0, nullptr},
    {"#VF3", true, true, 0, nullptr},
    {"#VF4", true, true, 0, nullptr},
    {"#RSCTRT1", true, true, 0, nullptr},
    {"#RSCTRT1P", true, true, 0, nullptr},
    {"#RSCTRT2", true, true, 0, nullptr},
    {"#RSCTRT3", true, true, 0, nullptr},
    {"#RSCTPT1", true, true, 0, nullptr},
    {"#RSCTPT1P", true, true, 0, nullptr},
    {"#RSCTPT2", true, true, 0, nullptr},
    {"#RSCTPT3", true, true, 0, nullptr},
    {"#VPGL", true, true, 0, nullptr},
    {"#VPGH", true, true, 0, nullptr},
    {"[", false, false, 0, nullptr},
    {"]", false, false, 0, nullptr},
};

constexpr const char* kSyntaxCommandFirst =
    "CCマクロのデータが構文エラーです。'@'の付くコマンドを最初に指示してください : %s(%d)";
constexpr const char* kSyntaxSysExBounds =
    "CCマクロのデータが構文エラーです。エクスクルーシブはF0Hから始めてF7Hで終わってください : %s(%d)";
constexpr const char* kSyntaxSecondOpen = "CCマクロのデータが構文エラーです。エクスクルーシブデータにチェック"
                                          "サム開始記号'['が複数存在します : %s(%d)";
constexpr const char* kSyntaxCloseWithoutOpen =
    "CCマクロのデータが構文エラーです。チェックサム終了記号']'より前に開始記号'['が必要です : %s(%d)";
constexpr const char* kSyntaxEmptyChecksum =
    "CCマクロのデータが構文エラーです。チェックサム記号[....]の間にデータが存在しません : %s(%d)";
constexpr const char* kSyntaxSecondClose =
    "CCマクロのデータが構文エラーです。チェックサム終了記号']'が複数存在します : %s(%d)";
constexpr const char* kSyntaxCloseMissing =
    "CCマクロのデータが構文エラーです。チェックサム終了記号']'が必要です : %s(%d)";
constexpr const char* kSyntaxSysExValue =
    "CCマクロのデータが構文エラーです。エクスクルーシブデータに処理できない値が含まれています : %s(%d)";
constexpr const char* kSyntaxArguments =
    "CCマクロのデータが構文エラーです。命令コマンドの引数に誤りがあります。正しくは「%s」です : %s(%d)";

bool IsNumber(const CControlChangeMacro::SData& word, int value) {
    return word.m_kind == kMacroWordNumber && word.m_value == value;
}

// A leading integer held to the range of a short.
short ToShort(int value) {
    return static_cast<short>(value < SHRT_MIN ? SHRT_MIN : (value > SHRT_MAX ? SHRT_MAX : value));
}

// "value" and "gate" presets of the links: given when present and not empty.
void ReadPresets(const CXMLParser* element, short* value, short* gate, BYTE* flags) {
    const CString valueText = element->GetAttribute("value", "");
    if (!valueText.IsEmpty()) {
        *value = ToShort(LeadingInteger(valueText));
        *flags |= kLinkValueGiven;
    }
    const CString gateText = element->GetAttribute("gate", "");
    if (!gateText.IsEmpty()) {
        *gate = ToShort(LeadingInteger(gateText));
        *flags |= kLinkGateGiven;
    }
}

} // namespace

const char* GetMacroWordText(int kind) {
    return kind >= 0 && kind < kMacroWordCount ? kWords[kind].text : "";
}

bool IsMacroCommandWord(int kind) {
    return kind >= kMacroWordPB && kind <= kMacroWordNRPN;
}

CControlChangeMacro::~CControlChangeMacro() = default;

void CControlChangeMacro::SParam::Parse(const CXMLParser* element) {
    m_defined = true;
    m_keyTyped = element->GetAttribute("type", "").CompareNoCase("key") == 0;
    m_min = element->GetAttributeInt("min", m_min);
    m_max = element->GetAttributeInt("max", m_max);
    m_offset = element->GetAttributeInt("offset", m_offset);
    m_default = element->GetAttributeInt("default", m_default);
    m_name = element->GetAttribute("name", "");
    m_tableId = ToShort(element->GetAttributeInt("TableID", -1));
    for (const auto& child : element->GetChildren()) {
        if (child->GetName().CompareNoCase("entry") != 0)
            continue;
        const CString label = child->GetAttribute("label", "");
        if (!label.IsEmpty())
            AddEntry(child->GetAttributeInt("value", 0), label);
    }
}

void CControlChangeMacro::SParam::AddEntry(int value, const CString& label) {
    if (m_tableId != -1)
        return;
    if (!m_entries) {
        m_entries = std::make_unique<CTableDataList>();
        m_labels = std::make_unique<CLabelMap>();
    }
    m_entries->Add(STableData{ToShort(value), label});
    m_labels->SetAt(value, label);
}

bool CControlChangeMacro::SParam::LookupLabel(int value, CString* label, const CModule* module) const {
    if (m_tableId == -1)
        return m_labels && m_labels->Lookup(value, *label);
    const CModule::CValueTable* table = module ? module->GetValueTable(m_tableId) : nullptr;
    return table && table->LookupLabel(value, label);
}

bool CControlChangeMacro::SParam::LookupLabel(int value, CString* label) const {
    return LookupLabel(value, label, m_tableId == -1 ? nullptr : CCindelAccessor::GetCurrentModule());
}

const CControlChangeMacro::CTableDataList* CControlChangeMacro::SParam::GetEntries() const {
    return GetEntries(m_tableId == -1 ? nullptr : CCindelAccessor::GetCurrentModule());
}

const CControlChangeMacro::CTableDataList*
CControlChangeMacro::SParam::GetEntries(const CModule* module) const {
    if (m_tableId == -1)
        return m_entries.get();
    const CModule::CValueTable* table = module ? module->GetValueTable(m_tableId) : nullptr;
    return table ? &table->m_entries : nullptr;
}

bool CControlChangeMacro::Parse(const CXMLParser* element, const CString& fileName) {
    const int line = element->GetLine();
    m_id = element->GetAttributeInt("id", -1);
    if (m_id < 0 || m_id > kMaxId) {
        OutputMessage(MB_ICONWARNING, "コントロールチェンジマクロIDを指定してください(%d～%d) : %s(%d)", 0,
                      kMaxId, fileName.GetString(), line);
        return false;
    }
    m_name = element->GetAttribute("name", "Noname");

    const CString color = element->GetAttribute("color", "");
    if (color.GetLength() >= 7 && color[0] == '#') {
        m_color =
            RGB(static_cast<BYTE>(ParseHex(color.Mid(1, 2))), static_cast<BYTE>(ParseHex(color.Mid(3, 2))),
                static_cast<BYTE>(ParseHex(color.Mid(5, 2))));
    }

    const CString sync = element->GetAttribute("sync", "");
    if (sync.CompareNoCase("last") == 0)
        m_syncMode = kMacroSyncLast;
    else if (sync.CompareNoCase("lasteachgate") == 0)
        m_syncMode = kMacroSyncLastEachGate;
    m_muteSync = element->GetAttribute("mutesync", "") == "1" ? 1 : 0;

    if (const CXMLParser* value = element->FindChild("value"))
        m_value.Parse(value);
    if (const CXMLParser* gate = element->FindChild("gate"))
        m_gate.Parse(gate);
    m_memo = element->GetChildText("memo", "");

    if (!SetDataString(element->GetChildText("data", ""), element, fileName))
        return false;
    return CheckDataSyntax(element, fileName);
}

bool CControlChangeMacro::SetDataString(const CString& text, const CXMLParser* element,
                                        const CString& fileName) {
    m_data.RemoveAll();
    const std::string_view bytes = text.View();
    size_t position = 0;
    while (position < bytes.size()) {
        if (bytes[position] == ' ') {
            ++position;
            continue;
        }
        size_t end = bytes.find(' ', position);
        if (end == std::string_view::npos)
            end = bytes.size();
        const CString word(bytes.data() + position, static_cast<int>(end - position));
        SData data;
        if (!ParseDataWord(word, &data)) {
            OutputMessage(MB_ICONWARNING, "コントロールチェンジマクロのデータ「%s」が不明です : %s(%d)",
                          word.GetString(), fileName.GetString(), element ? element->GetLine() : 0);
            return false;
        }
        m_data.Add(data);
        position = end;
    }
    return true;
}

bool CControlChangeMacro::ParseDataWord(const CString& word, SData* out) {
    if (word.IsEmpty())
        return false;
    const char first = word[0];
    if (first == '#' || first == '@' || first == '[' || first == ']') {
        for (int kind = 0; kind < kMacroWordCount; ++kind) {
            if (kind == kMacroWordNumber)
                continue;
            if (word.CompareNoCase(kWords[kind].text) == 0) {
                out->m_kind = static_cast<BYTE>(kind);
                out->m_value = 0;
                return true;
            }
        }
        return false;
    }
    int value;
    const int length = word.GetLength();
    if (length >= 3 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
        value = ParseHex(word.Mid(2));
    else if (length >= 2 && (word[length - 1] == 'h' || word[length - 1] == 'H'))
        value = ParseHex(word.Left(length - 1));
    else
        value = LeadingInteger(word);
    out->m_kind = kMacroWordNumber;
    out->m_value = static_cast<short>(static_cast<unsigned>(value) & 0xFFFF);
    return true;
}

bool CControlChangeMacro::CheckDataSyntax(const CXMLParser* element, const CString& fileName) const {
    const int line = element ? element->GetLine() : 0;
    auto fail = [&](const char* message) {
        OutputMessage(MB_ICONWARNING, message, fileName.GetString(), line);
        return false;
    };
    const int count = m_data.GetSize();
    int start = 0;
    while (start < count) {
        const int command = m_data[start].m_kind;
        if (!IsMacroCommandWord(command))
            return fail(kSyntaxCommandFirst);
        if (command == kMacroWordSysEx) {
            if (start + 1 >= count || !IsNumber(m_data[start + 1], 0xF0))
                return fail(kSyntaxSysExBounds);
            int open = -1;
            bool closed = false;
            bool ended = false;
            int index = start + 2;
            for (; index < count; ++index) {
                const SData& word = m_data[index];
                if (word.m_kind == kMacroWordChecksumBegin) {
                    if (open >= 0)
                        return fail(kSyntaxSecondOpen);
                    open = index;
                } else if (word.m_kind == kMacroWordChecksumEnd) {
                    if (open < 0)
                        return fail(kSyntaxCloseWithoutOpen);
                    if (closed)
                        return fail(kSyntaxSecondClose);
                    if (index == open + 1)
                        return fail(kSyntaxEmptyChecksum);
                    closed = true;
                } else if (kWords[word.m_kind].dataByte) {
                    if (IsNumber(word, 0xF7)) {
                        if (open >= 0 && !closed)
                            return fail(kSyntaxCloseMissing);
                        ended = true;
                        break;
                    }
                } else {
                    return fail(kSyntaxSysExValue);
                }
            }
            if (!ended)
                return fail(kSyntaxSysExBounds);
            start = index + 1;
            continue;
        }
        const int arguments = kWords[command].arguments;
        for (int argument = 1; argument <= arguments; ++argument) {
            if (start + argument >= count || !kWords[m_data[start + argument].m_kind].argument) {
                OutputMessage(MB_ICONWARNING, kSyntaxArguments, kWords[command].usage, fileName.GetString(),
                              line);
                return false;
            }
        }
        start += 1 + arguments;
    }
    return true;
}

bool CControlChangeMacroLink::Parse(const CXMLParser* element, const CString& fileName) {
    const int id = element->GetAttributeInt("id", -1);
    if (id < 0 || id > CControlChangeMacro::kMaxId) {
        OutputMessage(MB_ICONWARNING,
                      "リンク先のコントロールチェンジマクロIDを指定してください(%d～%d) : %s(%d)", 0,
                      CControlChangeMacro::kMaxId, fileName.GetString(), element->GetLine());
        return false;
    }
    m_id = static_cast<short>(id);
    ReadPresets(element, &m_value, &m_gate, &m_flags);
    return true;
}

CControlChangeMacro* CControlChangeMacroLink::GetMacro(const CModule* module) const {
    return module ? module->GetMacro(m_id) : nullptr;
}

CControlChangeMacro* CControlChangeMacroLink::GetMacro() const {
    return GetMacro(CCindelAccessor::GetCurrentModule());
}

std::unique_ptr<CEventBase> CControlChangeMacroLink::CreateEvent(const CModule* module) const {
    // The macro's defaults, then the presets within its ranges; without the macro value and gate
    // stay 0.
    SControlChangeFields fields;
    fields.m_id = m_id;
    if (const CControlChangeMacro* macro = GetMacro(module)) {
        fields.m_value =
            (m_flags & kLinkValueGiven) ? macro->m_value.Clamp(m_value) : macro->m_value.m_default;
        fields.m_gate = (m_flags & kLinkGateGiven) ? macro->m_gate.Clamp(m_gate) : macro->m_gate.m_default;
    }
    return NewControlChangeEvent(fields);
}

std::unique_ptr<CEventBase> CControlChangeMacroLink::CreateEvent() const {
    return CreateEvent(CCindelAccessor::GetCurrentModule());
}

bool CControlChangeFolderLink::Parse(const CXMLParser* element, const CString& fileName) {
    const int id = element->GetAttributeInt("id", -1);
    if (id < 0) {
        OutputMessage(MB_ICONWARNING, "リンク先のフォルダIDを指定してください : %s(%d)", fileName.GetString(),
                      element->GetLine());
        return false;
    }
    m_folderId = ToShort(id);
    m_name = element->GetAttribute("name", "Noname");
    ReadPresets(element, &m_value, &m_gate, &m_flags);
    return true;
}

void CControlChangeFolderLink::ApplyTo(CEventBase* event, const CModule* module) const {
    SControlChangeFields fields;
    if (!(m_flags & (kLinkValueGiven | kLinkGateGiven)) || !event || !module ||
        !ReadControlChangeFields(*event, &fields))
        return;
    const CControlChangeMacro* macro = module->GetMacro(fields.m_id);
    if (!macro)
        return;
    if (m_flags & kLinkValueGiven)
        fields.m_value = macro->m_value.Clamp(m_value);
    if (m_flags & kLinkGateGiven)
        fields.m_gate = macro->m_gate.Clamp(m_gate);
    WriteControlChangeFields(event, fields);
}

void CControlChangeFolderLink::ApplyTo(CEventBase* event) const {
    ApplyTo(event, CCindelAccessor::GetCurrentModule());
}
