#pragma once

// CTemplate: a named, ordered list of ready-made events of an instrument definition (comments,
// controller macros with optional value and gate, program changes with optional bank, program
// and drum-set mode). The template dialog inserts them into a track; a default track of a new
// song may include one by its id.

#include <memory>
#include <vector>

#include "platform/core/Collections.h"

class CXMLParser;
class CModule;
class CEventBase;

class CTemplate {
public:
    // Item kinds.
    static constexpr BYTE kComment = 1;
    static constexpr BYTE kControlChange = 2;
    static constexpr BYTE kProgramChange = 3;
    // Item flags.
    static constexpr BYTE kValueGiven = 1;
    static constexpr BYTE kGateGiven = 2;
    static constexpr BYTE kDrumSetOn = 4;
    static constexpr BYTE kDrumSetFromTrack = 8;

    class CData {
    public:
        virtual ~CData() = default;

        BYTE m_kind = 0;
        BYTE m_flags = 0;
        CString m_text;  // comment text
        int m_value = 0; // value, or bank MSB (-1 = keep)
        int m_gate = 0;  // gate, or bank LSB (-1 = keep)
        short m_macroId = -1;
        BYTE m_program = 255; // 1..128, 255 = keep
    };

    CTemplate() = default;
    CTemplate(const CTemplate&) = delete;
    CTemplate& operator=(const CTemplate&) = delete;
    virtual ~CTemplate();

    // Reads a "Template" element; a "cc" item with an id outside 0..1300 is one warning line and
    // rejects the whole template.
    bool Parse(const CXMLParser* element, const CString& fileName);
    // The event of item index, created against module; rhythm is whether the target track is a
    // rhythm track. Null for an index outside the items.
    std::unique_ptr<CEventBase> CreateEvent(int index, const CModule* module, bool rhythm) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }

    CString m_name;
    CString m_memo;
    std::vector<std::unique_ptr<CData>> m_items;
    short m_id = -1;
};

// Fills item from the attributes of a "pc" element of a template or a default track: bank
// bytes held to -1..127, the program to -1..128 (-1 becomes 255 = keep, 0 becomes 1), and the
// drum-set mode.
void ReadProgramChangeItem(const CXMLParser* element, int* msb, int* lsb, BYTE* program, BYTE* flags);
// The event of a control-change item (macro id, value and gate with their given-flags), as
// templates and default tracks create it.
std::unique_ptr<CEventBase> CreateControlChangeItemEvent(const CModule* module, int macroId, int value,
                                                         int gate, BYTE flags);
// The event of a program-change item; rhythm stands in for the "drum set from the track" flag.
std::unique_ptr<CEventBase> CreateProgramChangeItemEvent(const CModule* module, int msb, int lsb,
                                                         BYTE program, BYTE flags, bool rhythm);
