#pragma once

// CModule: one instrument definition, read from one XML file of the "Module" folder. It holds
// what the sound source behind a MIDI-OUT port understands: program names by bank, drum-key
// names, controller macros with their value tables, event templates, the tracks of a new song
// and a few defaults for new events.
//
// A module is filled once by Load on the user-interface thread and then only read, by every
// thread, without locks. The few values found on demand (the special macro ids) are atomics.

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "instruments/ControlChangeMacro.h"
#include "platform/core/Collections.h"

class CXMLParser;
class CTemplate;
class CDefaultData;

class CModule {
public:
    // A bank of a program entry. Both bytes 255 make a bank that matches any bank.
    class CInstBank {
    public:
        virtual ~CInstBank() = default;
        // The 128 key names by key number, null until the first tone of the bank was read (drum
        // sets only).
        const CStringArray* GetKeyNames() const { return m_keyNames.get(); }

        CString m_name;
        BYTE m_lsb = 255;
        BYTE m_msb = 255; // 255 = not given
        std::unique_ptr<CStringArray> m_keyNames;
    };

    class CInstPC {
    public:
        virtual ~CInstPC() = default;
        // The first bank named name exactly; null when none.
        CInstBank* FindBank(const CString& name) const;

        CString m_name;
        int m_program = 1; // 1..128
        std::vector<std::unique_ptr<CInstBank>> m_banks;
    };

    class CInstMap {
    public:
        virtual ~CInstMap() = default;

        CString m_name;
        std::vector<std::unique_ptr<CInstPC>> m_programs;
    };

    // The instrument list or the drum-set list: maps in document order.
    class CInstMapPtrList {
    public:
        // The first map named name exactly; null when none.
        CInstMap* FindMap(const CString& name) const;
        // The voice name of a program (1..128) and bank: over all maps in order, the first bank
        // of a program entry of that number whose LSB and MSB equal the given ones, else the
        // first such bank with both bytes 255. withMapName puts the map's name and a blank
        // before the bank's name. Empty when there is none.
        CString FindVoiceName(int program, int lsb, int msb, bool withMapName) const;
        int GetCount() const { return static_cast<int>(m_maps.size()); }
        CInstMap* GetAt(int index) const { return m_maps[static_cast<size_t>(index)].get(); }
        auto begin() const { return m_maps.begin(); }
        auto end() const { return m_maps.end(); }

        std::vector<std::unique_ptr<CInstMap>> m_maps;
    };

    class CCCMItem;

    // A folder of the macro tree.
    struct SCCMFolder {
        CString m_name;
        CString m_memo;
        std::vector<std::unique_ptr<CCCMItem>> m_children;
        int m_id = -1;
    };

    // The kinds of macro-tree items.
    enum CCMItemKind : BYTE {
        kItemFolder = 0,
        kItemFolderLink = 1,
        kItemMacro = 2,
        kItemMacroLink = 3,
    };

    // One item of the macro tree; it owns the object of its kind.
    class CCCMItem {
    public:
        explicit CCCMItem(std::unique_ptr<SCCMFolder> folder);
        explicit CCCMItem(std::unique_ptr<CControlChangeFolderLink> link);
        explicit CCCMItem(std::unique_ptr<CControlChangeMacro> macro);
        explicit CCCMItem(std::unique_ptr<CControlChangeMacroLink> link);
        ~CCCMItem();

        BYTE GetKind() const { return m_kind; }
        // The object of the item's kind; null for any other kind.
        SCCMFolder* GetFolder() const { return m_folder.get(); }
        CControlChangeFolderLink* GetFolderLink() const { return m_folderLink.get(); }
        CControlChangeMacro* GetMacro() const { return m_macro.get(); }
        CControlChangeMacroLink* GetMacroLink() const { return m_macroLink.get(); }

    private:
        BYTE m_kind;
        std::unique_ptr<SCCMFolder> m_folder;
        std::unique_ptr<CControlChangeFolderLink> m_folderLink;
        std::unique_ptr<CControlChangeMacro> m_macro;
        std::unique_ptr<CControlChangeMacroLink> m_macroLink;
    };

    // A table of value names that several macro parameters may share.
    class CValueTable {
    public:
        // Appends an entry; a later entry of the same value replaces the label in the map while
        // both stay in the list.
        void Add(int value, const CString& label);
        bool LookupLabel(int value, CString* label) const;

        CControlChangeMacro::CTableDataList m_entries;
        CControlChangeMacro::CLabelMap m_labels;
    };

    // One item of the template tree: a folder when it has a children list, a template when it
    // holds one, an empty folder when it has neither.
    class CTempItem {
    public:
        CTempItem();
        ~CTempItem();

        CString m_name;
        std::unique_ptr<std::vector<std::unique_ptr<CTempItem>>> m_children;
        std::unique_ptr<CTemplate> m_template;
    };

    // Drum banks with key names per definition. Each table holds 128 names, so that a file of
    // tiny banks would otherwise take memory hundreds of times its size; no sound source has
    // anywhere near this many drum sets.
    static constexpr int kMaxKeyNameTables = 4096;

    CModule();
    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;
    virtual ~CModule();

    // Reads one definition file into this module; once per module. Errors are warning lines in
    // the output pane; false when the file could not be read as a definition at all.
    bool Load(const CString& path);
    // Reads the definition from a parsed document, as Load does after reading the file;
    // fileName names the file in messages.
    bool ReadDocument(const CXMLParser& root, const CString& fileName);

    void ReadInstrumentList(const CXMLParser* listElement, CInstMapPtrList* list, bool drumSet,
                            const CString& fileName);
    void ReadControlChangeMacroList(CCCMItem* folderItem, const CXMLParser* element, const CString& fileName);
    void ReadTemplateList(CTempItem* parent, const CXMLParser* element, const CString& fileName);

    // The macro of an id, null when the id is outside 0..1300 or has no macro.
    CControlChangeMacro* GetMacro(int id) const {
        if (!m_macroTable || id < 0 || id > CControlChangeMacro::kMaxId)
            return nullptr;
        return m_macroTable[static_cast<size_t>(id)];
    }
    bool HasMacroTable() const { return m_macroTable != nullptr; }

    // Macro queries; the searches run once per module and are then cached (-1 = none).
    CControlChangeMacro* FindMacroByName(const CString& name) const;
    CControlChangeMacro* FindMacroByPartialName(const CString& text) const;
    short GetPolyKeyPressureMacroId() const;
    short GetChannelPressureMacroId() const;
    short GetPitchBendMacroId() const;
    short GetPitchBendRangeMacroId() const;
    short GetMasterVolumeMacroId() const;
    // The lowest id whose first data word has kind; -1 when none.
    int FindMacroIdByWord(int kind) const;
    // The lowest and highest id of a macro with a sync mode; false when there is none.
    bool GetSyncMacroIdRange(int* first, int* last) const;
    CValueTable* GetValueTable(int id) const;
    // Depth-first through the folders below folderItem (the root when null), not through links.
    CCCMItem* FindFolderById(int id, const CCCMItem* folderItem = nullptr) const;
    // The folders from the top level down to the one that holds macro, folderItem itself
    // excluded; false when the macro is not in the tree below folderItem (the root when null).
    bool FindMacroPath(CArray<CCCMItem*>& path, const CControlChangeMacro* macro,
                       const CCCMItem* folderItem = nullptr) const;
    // Depth-first in document order; the first template with the id, null when none.
    CTemplate* FindTemplateById(int id) const;

    const CString& GetName() const { return m_name; }
    CDefaultData* GetDefaultData() const { return m_defaultData.get(); }

    CString m_name;
    CString m_fileCreator;
    CString m_fileVersion;
    CString m_webSite;
    int m_rhythmDefaultGate = 1;
    CInstMapPtrList m_instrumentList;
    CInstMapPtrList m_drumSetList;
    CCCMItem m_macroRoot;
    // 1301 macro pointers by id, allocated zero-filled with the first macro; the tree owns the
    // macros.
    std::unique_ptr<CControlChangeMacro*[]> m_macroTable;
    CString m_exclusiveDefaultData = "f0h f7h";
    short m_controlChangeDefaultId = 0;
    CTempItem m_templateRoot;
    std::map<int, std::unique_ptr<CValueTable>> m_valueTables;
    std::unique_ptr<CDefaultData> m_defaultData;
    short m_programChangePreviewDelay = 0; // milliseconds

private:
    short FindSpecialMacro(std::atomic<short>& cache, int (CModule::*search)() const,
                           const char* missingMessage, bool reportWithoutName) const;
    int SearchPitchBend() const;
    int SearchChannelPressure() const;
    int SearchPolyKeyPressure() const;
    int SearchPitchBendRange() const;
    int SearchMasterVolume() const;
    void StoreMacro(CCCMItem* folderItem, std::unique_ptr<CControlChangeMacro> macro);
    void ReadValueTable(const CXMLParser* element, const CString& fileName);

    // Key-name tables read so far; see kMaxKeyNameTables.
    int m_keyNameTables = 0;
    // -2 = not searched yet, -1 = searched without result.
    mutable std::atomic<short> m_polyKeyPressureId{-2};
    mutable std::atomic<short> m_channelPressureId{-2};
    mutable std::atomic<short> m_pitchBendId{-2};
    mutable std::atomic<short> m_pitchBendRangeId{-2};
    mutable std::atomic<short> m_masterVolumeId{-2};
    mutable std::atomic<short> m_firstSyncId{-2};
    mutable std::atomic<short> m_lastSyncId{-2};
};
