#include "instruments/Module.h"

#include "foundation/Utility.h"
#include "instruments/DefaultData.h"
#include "instruments/Template.h"
#include "instruments/XMLParser.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"

namespace {

bool IsNamed(const CXMLParser* element, const char* name) {
    return element->GetName().CompareNoCase(name) == 0;
}

// A name lower-cased for the partial-name searches.
CString Lowered(CString text) {
    text.MakeLower();
    return text;
}

} // namespace

CModule::CInstBank* CModule::CInstPC::FindBank(const CString& name) const {
    for (const auto& bank : m_banks) {
        if (bank->m_name == name)
            return bank.get();
    }
    return nullptr;
}

CModule::CInstMap* CModule::CInstMapPtrList::FindMap(const CString& name) const {
    for (const auto& map : m_maps) {
        if (map->m_name == name)
            return map.get();
    }
    return nullptr;
}

CString CModule::CInstMapPtrList::FindVoiceName(int program, int lsb, int msb, bool withMapName) const {
    for (int pass = 0; pass < 2; ++pass) {
        const int wantedLsb = pass == 0 ? lsb : 255;
        const int wantedMsb = pass == 0 ? msb : 255;
        for (const auto& map : m_maps) {
            for (const auto& entry : map->m_programs) {
                if (entry->m_program != program)
                    continue;
                for (const auto& bank : entry->m_banks) {
                    if (bank->m_lsb == wantedLsb && bank->m_msb == wantedMsb)
                        return withMapName ? map->m_name + " " + bank->m_name : bank->m_name;
                }
            }
        }
    }
    return CString();
}

CModule::CCCMItem::CCCMItem(std::unique_ptr<SCCMFolder> folder)
    : m_kind(kItemFolder), m_folder(std::move(folder)) {}
CModule::CCCMItem::CCCMItem(std::unique_ptr<CControlChangeFolderLink> link)
    : m_kind(kItemFolderLink), m_folderLink(std::move(link)) {}
CModule::CCCMItem::CCCMItem(std::unique_ptr<CControlChangeMacro> macro)
    : m_kind(kItemMacro), m_macro(std::move(macro)) {}
CModule::CCCMItem::CCCMItem(std::unique_ptr<CControlChangeMacroLink> link)
    : m_kind(kItemMacroLink), m_macroLink(std::move(link)) {}
CModule::CCCMItem::~CCCMItem() = default;

void CModule::CValueTable::Add(int value, const CString& label) {
    m_entries.Add(CControlChangeMacro::STableData{static_cast<short>(value), label});
    m_labels.SetAt(value, label);
}

bool CModule::CValueTable::LookupLabel(int value, CString* label) const {
    return m_labels.Lookup(value, *label);
}

CModule::CTempItem::CTempItem() = default;
CModule::CTempItem::~CTempItem() = default;

CModule::CModule()
    : m_macroRoot(std::make_unique<SCCMFolder>()), m_defaultData(std::make_unique<CDefaultData>()) {}

CModule::~CModule() = default;

bool CModule::Load(const CString& path) {
    const CString fileName = PathFindFileName(path);
    try {
        CXMLParser parser;
        if (!parser.Load(path)) {
            OutputMessage(MB_ICONWARNING, "%s", CXMLParser::GetErrorText().GetString());
            return false;
        }
        return ReadDocument(parser, fileName);
    } catch (const CFileException& exception) {
        OutputMessage(MB_ICONWARNING, "%s : %s", GetExceptionMessage(exception).GetString(),
                      path.GetString());
        return false;
    } catch (...) {
        OutputMessage(MB_ICONERROR, "定義ファイル読み込み中に例外が発生 : %s", fileName.GetString());
        return false;
    }
}

bool CModule::ReadDocument(const CXMLParser& root, const CString& fileName) {
    const CXMLParser* data = root.FindChild("ModuleData");
    if (!data) {
        OutputMessage(MB_ICONWARNING, "定義ファイルにModuleDataタグが存在しません。 : %s",
                      fileName.GetString());
        return false;
    }
    m_name = data->GetAttribute("Name", "");
    m_fileCreator = data->GetAttribute("FileCreator", "");
    m_fileVersion = data->GetAttribute("FileVersion", "");
    m_webSite = data->GetAttribute("WebSite", "");

    if (const CXMLParser* element = data->FindChild("RhythmTrackDefault"))
        m_rhythmDefaultGate = element->GetAttributeInt("Gate", m_rhythmDefaultGate);
    if (const CXMLParser* element = data->FindChild("ExclusiveEventDefault"))
        m_exclusiveDefaultData = element->GetAttribute("Data", m_exclusiveDefaultData);
    if (const CXMLParser* element = data->FindChild("ControlChangeEventDefault"))
        m_controlChangeDefaultId =
            static_cast<short>(element->GetAttributeInt("ID", m_controlChangeDefaultId));
    if (const CXMLParser* element = data->FindChild("ProgramChangeEventPropertyDlg"))
        m_programChangePreviewDelay =
            static_cast<short>(element->GetAttributeInt("AutoPreviewDelay", m_programChangePreviewDelay));

    if (const CXMLParser* element = data->FindChild("PitchBend")) {
        const int id = element->GetAttributeInt("ID", -2);
        if (id >= 0 && id <= CControlChangeMacro::kMaxId)
            m_pitchBendId = static_cast<short>(id);
        else
            OutputMessage(MB_ICONWARNING, "PitchBendマクロIDを指定してください(%d～%d) : %s(%d)", 0,
                          CControlChangeMacro::kMaxId, fileName.GetString(), element->GetLine());
    }
    if (const CXMLParser* element = data->FindChild("PitchBendRange")) {
        const int id = element->GetAttributeInt("ID", -2);
        if (id >= 0 && id <= CControlChangeMacro::kMaxId)
            m_pitchBendRangeId = static_cast<short>(id);
        else
            OutputMessage(MB_ICONWARNING, "PitchBendRangeマクロIDを指定してください(%d～%d) : %s(%d)", 0,
                          CControlChangeMacro::kMaxId, fileName.GetString(), element->GetLine());
    }

    ReadInstrumentList(data->FindChild("InstrumentList"), &m_instrumentList, false, fileName);
    ReadInstrumentList(data->FindChild("DrumSetList"), &m_drumSetList, true, fileName);
    ReadControlChangeMacroList(&m_macroRoot, data->FindChild("ControlChangeMacroList"), fileName);
    ReadTemplateList(&m_templateRoot, data->FindChild("TemplateList"), fileName);
    m_defaultData->Parse(data->FindChild("DefaultData"), fileName);
    return true;
}

void CModule::ReadInstrumentList(const CXMLParser* listElement, CInstMapPtrList* list, bool drumSet,
                                 const CString& fileName) {
    if (!listElement)
        return;
    for (const auto& mapElement : listElement->GetChildren()) {
        if (!IsNamed(mapElement.get(), "map"))
            continue;
        auto map = std::make_unique<CInstMap>();
        map->m_name = mapElement->GetAttribute("name", "Noname");
        for (const auto& pcElement : mapElement->GetChildren()) {
            if (!IsNamed(pcElement.get(), "pc"))
                continue;
            const int program = pcElement->GetAttributeInt("pc", 0);
            if (program < 1 || program > 128) {
                OutputMessage(MB_ICONWARNING, "PC番号は1～128を指定してください : %s(%d)",
                              fileName.GetString(), pcElement->GetLine());
                continue;
            }
            auto entry = std::make_unique<CInstPC>();
            entry->m_name = pcElement->GetAttribute("name", "Noname");
            entry->m_program = program;
            for (const auto& bankElement : pcElement->GetChildren()) {
                if (!IsNamed(bankElement.get(), "bank"))
                    continue;
                auto bank = std::make_unique<CInstBank>();
                bank->m_lsb = static_cast<BYTE>(bankElement->GetAttributeInt("lsb", 255) & 0xFF);
                bank->m_msb = static_cast<BYTE>(bankElement->GetAttributeInt("msb", 255) & 0xFF);
                bank->m_name = bankElement->GetAttribute("name", "Noname");
                if (drumSet) {
                    for (const auto& toneElement : bankElement->GetChildren()) {
                        if (!IsNamed(toneElement.get(), "tone"))
                            continue;
                        const int key = toneElement->GetAttributeInt("Key", 0);
                        if (key < 0 || key > 127) {
                            OutputMessage(MB_ICONWARNING, "Key番号は0～127を指定してください : %s(%d)",
                                          fileName.GetString(), pcElement->GetLine());
                            continue;
                        }
                        if (!bank->m_keyNames) {
                            if (m_keyNameTables >= kMaxKeyNameTables) {
                                OutputMessage(MB_ICONWARNING,
                                              "ドラムセットの数が多すぎます。音色名を読み込めません : %s(%d)",
                                              fileName.GetString(), pcElement->GetLine());
                                break;
                            }
                            ++m_keyNameTables;
                            bank->m_keyNames = std::make_unique<CStringArray>();
                            bank->m_keyNames->SetSize(128);
                        }
                        (*bank->m_keyNames)[key] = toneElement->GetAttribute("name", "");
                    }
                }
                entry->m_banks.push_back(std::move(bank));
            }
            map->m_programs.push_back(std::move(entry));
        }
        list->m_maps.push_back(std::move(map));
    }
}

void CModule::ReadControlChangeMacroList(CCCMItem* folderItem, const CXMLParser* element,
                                         const CString& fileName) {
    if (!element || !folderItem || !folderItem->GetFolder())
        return;
    SCCMFolder* folder = folderItem->GetFolder();
    for (const auto& child : element->GetChildren()) {
        const CXMLParser* node = child.get();
        if (IsNamed(node, "folder")) {
            auto subfolder = std::make_unique<SCCMFolder>();
            subfolder->m_name = node->GetAttribute("name", "Noname");
            subfolder->m_id = node->GetAttributeInt("id", -1);
            folder->m_children.push_back(std::make_unique<CCCMItem>(std::move(subfolder)));
            ReadControlChangeMacroList(folder->m_children.back().get(), node, fileName);
        } else if (IsNamed(node, "ccm")) {
            auto macro = std::make_unique<CControlChangeMacro>();
            if (macro->Parse(node, fileName))
                StoreMacro(folderItem, std::move(macro));
        } else if (IsNamed(node, "ccmlink")) {
            auto link = std::make_unique<CControlChangeMacroLink>();
            if (link->Parse(node, fileName))
                folder->m_children.push_back(std::make_unique<CCCMItem>(std::move(link)));
        } else if (IsNamed(node, "folderlink")) {
            auto link = std::make_unique<CControlChangeFolderLink>();
            if (link->Parse(node, fileName))
                folder->m_children.push_back(std::make_unique<CCCMItem>(std::move(link)));
        } else if (IsNamed(node, "table")) {
            ReadValueTable(node, fileName);
        } else if (IsNamed(node, "memo")) {
            folder->m_memo += node->GetChildText(nullptr, "");
        }
    }
}

void CModule::StoreMacro(CCCMItem* folderItem, std::unique_ptr<CControlChangeMacro> macro) {
    if (!m_macroTable)
        m_macroTable = std::make_unique<CControlChangeMacro*[]>(CControlChangeMacro::kMaxId + 1);
    CControlChangeMacro*& slot = m_macroTable[static_cast<size_t>(macro->m_id)];
    if (slot) {
        OutputMessage(MB_ICONWARNING,
                      "コントロールチェンジマクロID(%d)が重複しています。マクロ「%s」は破棄されます。",
                      macro->m_id, macro->m_name.GetString());
        return;
    }
    slot = macro.get();
    folderItem->GetFolder()->m_children.push_back(std::make_unique<CCCMItem>(std::move(macro)));
}

void CModule::ReadValueTable(const CXMLParser* element, const CString& fileName) {
    const int id = element->GetAttributeInt("id", -1);
    if (id < 0) {
        OutputMessage(MB_ICONWARNING, "値テーブルIDを指定してください(0以上) : %s(%d)", fileName.GetString(),
                      element->GetLine());
        return;
    }
    if (m_valueTables.count(id)) {
        OutputMessage(MB_ICONWARNING, "値テーブルIDが重複しています(ID=%d) : %s(%d)", id,
                      fileName.GetString(), element->GetLine());
        return;
    }
    auto table = std::make_unique<CValueTable>();
    for (const auto& entry : element->GetChildren()) {
        if (!IsNamed(entry.get(), "Entry"))
            continue;
        const CString label = entry->GetAttribute("label", "");
        if (!label.IsEmpty())
            table->Add(entry->GetAttributeInt("value", 0), label);
    }
    m_valueTables[id] = std::move(table);
}

void CModule::ReadTemplateList(CTempItem* parent, const CXMLParser* element, const CString& fileName) {
    if (!element || !parent)
        return;
    for (const auto& child : element->GetChildren()) {
        const CXMLParser* node = child.get();
        std::unique_ptr<CTempItem> item;
        if (IsNamed(node, "folder")) {
            item = std::make_unique<CTempItem>();
            item->m_name = node->GetAttribute("name", "Noname");
        } else if (IsNamed(node, "Template")) {
            auto temp = std::make_unique<CTemplate>();
            if (!temp->Parse(node, fileName))
                continue;
            item = std::make_unique<CTempItem>();
            item->m_template = std::move(temp);
        } else {
            continue;
        }
        if (!parent->m_children)
            parent->m_children = std::make_unique<std::vector<std::unique_ptr<CTempItem>>>();
        parent->m_children->push_back(std::move(item));
        if (IsNamed(node, "folder"))
            ReadTemplateList(parent->m_children->back().get(), node, fileName);
    }
}

CControlChangeMacro* CModule::FindMacroByName(const CString& name) const {
    for (int id = 0; id <= CControlChangeMacro::kMaxId; ++id) {
        CControlChangeMacro* macro = GetMacro(id);
        if (macro && macro->m_name.CompareNoCase(name) == 0)
            return macro;
    }
    return nullptr;
}

CControlChangeMacro* CModule::FindMacroByPartialName(const CString& text) const {
    const CString wanted = Lowered(text);
    for (int id = 0; id <= CControlChangeMacro::kMaxId; ++id) {
        CControlChangeMacro* macro = GetMacro(id);
        if (macro && Lowered(macro->m_name).Find(wanted) >= 0)
            return macro;
    }
    return nullptr;
}

int CModule::FindMacroIdByWord(int kind) const {
    for (int id = 0; id <= CControlChangeMacro::kMaxId; ++id) {
        const CControlChangeMacro* macro = GetMacro(id);
        if (macro && !macro->m_data.IsEmpty() && macro->m_data[0].m_kind == kind)
            return id;
    }
    return -1;
}

int CModule::SearchPitchBend() const {
    return FindMacroIdByWord(kMacroWordPB);
}
int CModule::SearchChannelPressure() const {
    return FindMacroIdByWord(kMacroWordCP);
}
int CModule::SearchPolyKeyPressure() const {
    return FindMacroIdByWord(kMacroWordPKP);
}

int CModule::SearchPitchBendRange() const {
    for (int id = 0; id <= CControlChangeMacro::kMaxId; ++id) {
        const CControlChangeMacro* macro = GetMacro(id);
        if (!macro || macro->m_data.GetSize() < 3)
            continue;
        const auto& data = macro->m_data;
        if (data[0].m_kind == kMacroWordRPN && data[1].m_kind == kMacroWordNumber && data[1].m_value == 0 &&
            data[2].m_kind == kMacroWordNumber && data[2].m_value == 0)
            return id;
    }
    return -1;
}

int CModule::SearchMasterVolume() const {
    for (int id = 0; id <= CControlChangeMacro::kMaxId; ++id) {
        const CControlChangeMacro* macro = GetMacro(id);
        if (!macro)
            continue;
        const CString name = Lowered(macro->m_name);
        if ((name.Find("master") >= 0 && name.Find("volume") >= 0) ||
            (name.Find("ﾏｽﾀｰ") >= 0 && name.Find("ﾎﾞﾘｭｰﾑ") >= 0) ||
            (name.Find("マスター") >= 0 && name.Find("ボリューム") >= 0))
            return id;
    }
    return -1;
}

short CModule::FindSpecialMacro(std::atomic<short>& cache, int (CModule::*search)() const,
                                const char* missingMessage, bool reportWithoutName) const {
    const short cached = cache.load(std::memory_order_acquire);
    if (cached != -2)
        return cached;
    const short found = static_cast<short>((this->*search)());
    short expected = -2;
    if (cache.compare_exchange_strong(expected, found, std::memory_order_acq_rel) && found < 0 &&
        missingMessage && (reportWithoutName || !m_name.IsEmpty()))
        OutputMessage(MB_ICONWARNING, missingMessage, m_name.GetString());
    return cache.load(std::memory_order_acquire);
}

short CModule::GetPitchBendMacroId() const {
    return FindSpecialMacro(m_pitchBendId, &CModule::SearchPitchBend,
                            "定義ファイルにピッチベンドのマクロが存在しません : %s", false);
}

short CModule::GetChannelPressureMacroId() const {
    return FindSpecialMacro(m_channelPressureId, &CModule::SearchChannelPressure,
                            "定義ファイルにチャネルプレッシャーのマクロが存在しません : %s", false);
}

short CModule::GetPolyKeyPressureMacroId() const {
    return FindSpecialMacro(m_polyKeyPressureId, &CModule::SearchPolyKeyPressure,
                            "定義ファイルにポリフォニックキープレッシャーのマクロが存在しません : %s", true);
}

short CModule::GetPitchBendRangeMacroId() const {
    return FindSpecialMacro(m_pitchBendRangeId, &CModule::SearchPitchBendRange, nullptr, false);
}

short CModule::GetMasterVolumeMacroId() const {
    return FindSpecialMacro(m_masterVolumeId, &CModule::SearchMasterVolume, nullptr, false);
}

bool CModule::GetSyncMacroIdRange(int* first, int* last) const {
    short firstId = m_firstSyncId.load(std::memory_order_acquire);
    if (firstId == -2) {
        short low = -1;
        short high = -1;
        for (int id = 0; id <= CControlChangeMacro::kMaxId; ++id) {
            const CControlChangeMacro* macro = GetMacro(id);
            if (macro && macro->m_syncMode != kMacroSyncNone) {
                if (low < 0)
                    low = static_cast<short>(id);
                high = static_cast<short>(id);
            }
        }
        // The last id is published first, so that a reader that sees the first sees both.
        m_lastSyncId.store(high, std::memory_order_release);
        m_firstSyncId.store(low, std::memory_order_release);
        firstId = low;
    }
    if (firstId < 0)
        return false;
    if (first)
        *first = firstId;
    if (last)
        *last = m_lastSyncId.load(std::memory_order_acquire);
    return true;
}

CModule::CValueTable* CModule::GetValueTable(int id) const {
    const auto found = m_valueTables.find(id);
    return found == m_valueTables.end() ? nullptr : found->second.get();
}

CModule::CCCMItem* CModule::FindFolderById(int id, const CCCMItem* folderItem) const {
    const CCCMItem* start = folderItem ? folderItem : &m_macroRoot;
    const SCCMFolder* folder = start->GetFolder();
    if (!folder)
        return nullptr;
    for (const auto& child : folder->m_children) {
        if (child->GetKind() != kItemFolder)
            continue;
        if (child->GetFolder()->m_id == id)
            return child.get();
        if (CCCMItem* found = FindFolderById(id, child.get()))
            return found;
    }
    return nullptr;
}

namespace {

bool FindMacroPathBelow(CArray<CModule::CCCMItem*>& path, const CControlChangeMacro* macro,
                        const CModule::CCCMItem* folderItem) {
    const CModule::SCCMFolder* folder = folderItem->GetFolder();
    if (!folder)
        return false;
    for (const auto& child : folder->m_children) {
        if (child->GetKind() == CModule::kItemMacro && child->GetMacro() == macro)
            return true;
        if (child->GetKind() == CModule::kItemFolder) {
            path.Add(child.get());
            if (FindMacroPathBelow(path, macro, child.get()))
                return true;
            path.RemoveAt(path.GetSize() - 1);
        }
    }
    return false;
}

CTemplate* FindTemplateBelow(const CModule::CTempItem* item, int id) {
    if (!item->m_children)
        return nullptr;
    for (const auto& child : *item->m_children) {
        if (child->m_children) {
            if (CTemplate* found = FindTemplateBelow(child.get(), id))
                return found;
        } else if (child->m_template && child->m_template->m_id == id) {
            return child->m_template.get();
        }
    }
    return nullptr;
}

} // namespace

bool CModule::FindMacroPath(CArray<CCCMItem*>& path, const CControlChangeMacro* macro,
                            const CCCMItem* folderItem) const {
    path.RemoveAll();
    if (!macro)
        return false;
    if (FindMacroPathBelow(path, macro, folderItem ? folderItem : &m_macroRoot))
        return true;
    path.RemoveAll();
    return false;
}

CTemplate* CModule::FindTemplateById(int id) const {
    return FindTemplateBelow(&m_templateRoot, id);
}
