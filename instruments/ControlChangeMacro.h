#pragma once

// Controller macros of an instrument definition: a macro names a control id (0 to 1300),
// describes its value and gate parameters and carries a compiled data template that says which
// MIDI messages a control-change event of the macro sends. Links show a macro or a folder of
// macros at a second place of the macro tree and may preset value and gate.
//
// Everything here is built while the definition loads (user-interface thread) and read without
// locks afterwards, also by the playback thread.

#include <memory>

#include "platform/core/Collections.h"

class CXMLParser;
class CModule;
class CEventBase;

// The words of the data language; the value is the word's row in the word table.
enum MacroWordKind : BYTE {
    kMacroWordNone = 0,   // "#NONE": an argument that sends nothing
    kMacroWordNumber = 1, // a number, hexadecimal with "0x" or a trailing "h"
    kMacroWordPB = 2,     // "@PB [HighValue] [LowValue]"
    kMacroWordCP = 3,     // "@CP [Value]"
    kMacroWordPKP = 4,    // "@PKP [Key] [Value]"
    kMacroWordCC = 5,     // "@CC [ControlChangeNumber] [Value]"
    kMacroWordSysEx = 6,  // "@SYSEX F0H ..... F7H"
    kMacroWordRPN = 7,    // "@RPN [RPN MSB] [RPN LSB] [Data MSB] [Data LSB]"
    kMacroWordNRPN = 8,   // "@NRPN [NRPN MSB] [NRPN LSB] [Data MSB] [Data LSB]"
    kMacroWordVL = 9,
    kMacroWordVH = 10,
    kMacroWordGL = 11,
    kMacroWordGH = 12,
    kMacroWordCH = 13,
    kMacroWord1CH = 14,
    kMacroWord2CH = 15,
    kMacroWord3CH = 16,
    kMacroWordPCH = 17,
    kMacroWord1RCH = 18,
    kMacroWord2RCH = 19,
    kMacroWord4RCH = 20,
    kMacroWordVF1 = 21,
    kMacroWordVF2 = 22,
    kMacroWordVF3 = 23,
    kMacroWordVF4 = 24,
    kMacroWordRSCTRT1 = 25,
    kMacroWordRSCTRT1P = 26,
    kMacroWordRSCTRT2 = 27,
    kMacroWordRSCTRT3 = 28,
    kMacroWordRSCTPT1 = 29,
    kMacroWordRSCTPT1P = 30,
    kMacroWordRSCTPT2 = 31,
    kMacroWordRSCTPT3 = 32,
    kMacroWordVPGL = 33,
    kMacroWordVPGH = 34,
    kMacroWordChecksumBegin = 35, // "["
    kMacroWordChecksumEnd = 36,   // "]"
    kMacroWordCount = 37,
};

// Which earlier events of a macro are sent when playback starts at a new position.
enum MacroSyncMode : BYTE {
    kMacroSyncNone = 0,
    kMacroSyncLast = 1,         // "last": the latest event of the macro
    kMacroSyncLastEachGate = 2, // "lasteachgate": the latest event for each gate value
};

// The text of a word kind as written in data strings ("" for a number).
const char* GetMacroWordText(int kind);
// True for the seven commands ("@PB" to "@NRPN").
bool IsMacroCommandWord(int kind);

class CControlChangeMacro {
public:
    // The highest control id; ids run from 0 to kMaxId.
    static constexpr int kMaxId = 1300;

    struct STableData {
        short m_value = 0;
        CString m_label;
    };
    using CTableDataList = CArray<STableData>;
    using CLabelMap = CMap<int, int, CString, const CString&>;

    // One compiled word of the data string: its kind and, for a number, its 16-bit value.
    struct SData {
        BYTE m_kind = kMacroWordNone;
        short m_value = 0;
    };

    // The value or the gate parameter of a macro.
    struct SParam {
        bool m_defined = false;  // the element was present
        bool m_keyTyped = false; // values are shown as key names
        int m_min = 0;
        int m_max = 127;
        int m_offset = 0;  // added before the value enters the data words
        int m_default = 0; // what a new event of the macro gets
        CString m_name;
        short m_tableId = -1; // a value table of the module; -1 = the parameter's own entries
        std::unique_ptr<CTableDataList> m_entries; // own entries, created with the first one
        std::unique_ptr<CLabelMap> m_labels;

        void Parse(const CXMLParser* element);
        // Adds an own entry; nothing when the parameter names a value table.
        void AddEntry(int value, const CString& label);
        // The label of value from the own entries or from the named table of module (the
        // definition of the current track's port when no module is given).
        bool LookupLabel(int value, CString* label) const;
        bool LookupLabel(int value, CString* label, const CModule* module) const;
        const CTableDataList* GetEntries() const;
        const CTableDataList* GetEntries(const CModule* module) const;
        int Clamp(int value) const { return value < m_min ? m_min : (value > m_max ? m_max : value); }
    };

    CControlChangeMacro() = default;
    CControlChangeMacro(const CControlChangeMacro&) = delete;
    CControlChangeMacro& operator=(const CControlChangeMacro&) = delete;
    virtual ~CControlChangeMacro();

    // Reads a "ccm" element; every error is one warning line and rejects the macro.
    bool Parse(const CXMLParser* element, const CString& fileName);
    // Converts one word of a data string; false for an empty or unknown word.
    static bool ParseDataWord(const CString& word, SData* out);
    // Checks the compiled words against the grammar of the data language.
    bool CheckDataSyntax(const CXMLParser* element, const CString& fileName) const;
    // Splits and compiles a data string; false (with the warning) at the first unknown word.
    bool SetDataString(const CString& text, const CXMLParser* element, const CString& fileName);

    int m_id = -1;
    CString m_name;
    COLORREF m_color = 0;
    SParam m_value;
    SParam m_gate;
    CString m_memo;
    CArray<SData> m_data;
    BYTE m_syncMode = kMacroSyncNone;
    BYTE m_muteSync = 0;
};

// Flags of the links' presets.
constexpr BYTE kLinkValueGiven = 1;
constexpr BYTE kLinkGateGiven = 2;

// Shows the macro of an id at a second place; may preset value and gate.
class CControlChangeMacroLink {
public:
    virtual ~CControlChangeMacroLink() = default;

    bool Parse(const CXMLParser* element, const CString& fileName);
    // The macro of the link's id in module (the current track's definition when none is given).
    CControlChangeMacro* GetMacro() const;
    CControlChangeMacro* GetMacro(const CModule* module) const;
    // A new control-change event of the link's id with the macro's defaults and the presets
    // clamped into the macro's ranges (of the current track's definition when none is given).
    std::unique_ptr<CEventBase> CreateEvent() const;
    std::unique_ptr<CEventBase> CreateEvent(const CModule* module) const;

    short m_id = -1;
    short m_value = 0;
    short m_gate = 0;
    BYTE m_flags = 0;
};

// Shows the folder of an id at a second place; events created through it take its presets.
class CControlChangeFolderLink {
public:
    virtual ~CControlChangeFolderLink() = default;

    bool Parse(const CXMLParser* element, const CString& fileName);
    // Replaces the value and gate of a control-change event by the presets, clamped into the
    // ranges of the event's macro in module (the current track's definition when none is
    // given); nothing when the macro is missing or the event is of another kind.
    void ApplyTo(CEventBase* event) const;
    void ApplyTo(CEventBase* event, const CModule* module) const;

    short m_folderId = -1;
    short m_value = 0;
    short m_gate = 0;
    BYTE m_flags = 0;
    CString m_name;
};
