#include "instruments/Template.h"

#include <algorithm>

#include "foundation/Utility.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "instruments/SongEvents.h"
#include "instruments/XMLParser.h"
#include "platform/core/MessageSink.h"
#include "song/EventText.h"

CTemplate::~CTemplate() = default;

void ReadProgramChangeItem(const CXMLParser* element, int* msb, int* lsb, BYTE* program, BYTE* flags) {
    *msb = std::clamp(element->GetAttributeInt("msb", -1), -1, 127);
    *lsb = std::clamp(element->GetAttributeInt("lsb", -1), -1, 127);
    const int number = std::clamp(element->GetAttributeInt("pc", -1), -1, 128);
    *program = number < 0 ? 255 : static_cast<BYTE>(std::max(number, 1));
    const CString mode = element->GetAttribute("mode", "");
    if (mode.CompareNoCase("drumset") == 0)
        *flags |= CTemplate::kDrumSetOn;
    else if (mode.CompareNoCase("auto") == 0)
        *flags |= CTemplate::kDrumSetFromTrack;
}

bool CTemplate::Parse(const CXMLParser* element, const CString& fileName) {
    m_name = element->GetAttribute("name", "Noname");
    m_id = static_cast<short>(element->GetAttributeInt("id", -1));
    for (const auto& child : element->GetChildren()) {
        CString name = child->GetName();
        name.MakeLower();
        if (name == "cc") {
            const int id = child->GetAttributeInt("id", -1);
            if (id < 0 || id > CControlChangeMacro::kMaxId) {
                OutputMessage(MB_ICONWARNING,
                              "コントロールチェンジマクロIDを指定してください(%d～%d) : %s(%d)", 0,
                              CControlChangeMacro::kMaxId, fileName.GetString(), element->GetLine());
                return false;
            }
            auto item = std::make_unique<CData>();
            item->m_kind = kControlChange;
            item->m_macroId = static_cast<short>(id);
            const CString value = child->GetAttribute("Value", "");
            if (!value.IsEmpty()) {
                item->m_value = LeadingInteger(value);
                item->m_flags |= kValueGiven;
            }
            const CString gate = child->GetAttribute("Gate", "");
            if (!gate.IsEmpty()) {
                item->m_gate = LeadingInteger(gate);
                item->m_flags |= kGateGiven;
            }
            m_items.push_back(std::move(item));
        } else if (name == "comment") {
            auto item = std::make_unique<CData>();
            item->m_kind = kComment;
            item->m_text = child->GetAttribute("text", "");
            m_items.push_back(std::move(item));
        } else if (name == "pc") {
            auto item = std::make_unique<CData>();
            item->m_kind = kProgramChange;
            ReadProgramChangeItem(child.get(), &item->m_value, &item->m_gate, &item->m_program,
                                  &item->m_flags);
            m_items.push_back(std::move(item));
        } else if (name == "memo") {
            m_memo = child->GetChildText(nullptr, "");
        }
    }
    return true;
}

std::unique_ptr<CEventBase> CreateControlChangeItemEvent(const CModule* module, int macroId, int value,
                                                         int gate, BYTE flags) {
    SControlChangeFields fields;
    fields.m_id = macroId;
    if (const CControlChangeMacro* macro = module ? module->GetMacro(macroId) : nullptr) {
        fields.m_value =
            (flags & CTemplate::kValueGiven) ? macro->m_value.Clamp(value) : macro->m_value.m_default;
        fields.m_gate = (flags & CTemplate::kGateGiven) ? macro->m_gate.Clamp(gate) : macro->m_gate.m_default;
    } else {
        // Without the macro there is no range: given numbers are used as they are.
        fields.m_value = (flags & CTemplate::kValueGiven) ? value : 0;
        fields.m_gate = (flags & CTemplate::kGateGiven) ? gate : 0;
    }
    return NewControlChangeEvent(fields);
}

std::unique_ptr<CEventBase> CreateProgramChangeItemEvent(const CModule* module, int msb, int lsb,
                                                         BYTE program, BYTE flags, bool rhythm) {
    SProgramChangeFields fields; // program 1, no bank
    bool named = false;
    if (msb != -1) {
        fields.m_msb = static_cast<BYTE>(msb);
        named = true;
    }
    if (lsb != -1) {
        fields.m_lsb = static_cast<BYTE>(lsb);
        named = true;
    }
    if (program != 255) {
        fields.m_program = program;
        named = true;
    }
    if (flags & CTemplate::kDrumSetOn)
        fields.m_drum = true;
    else if (flags & CTemplate::kDrumSetFromTrack)
        fields.m_drum = rhythm;
    // The voice name, as the event looks it up: only a program change with both bank bytes
    // names a voice.
    if (named && module && fields.m_lsb != 255 && fields.m_msb != 255) {
        const CModule::CInstMapPtrList& maps =
            fields.m_drum ? module->m_drumSetList : module->m_instrumentList;
        fields.m_voiceName = maps.FindVoiceName(fields.m_program, fields.m_lsb, fields.m_msb, false);
    }
    return NewProgramChangeEvent(fields);
}

std::unique_ptr<CEventBase> CTemplate::CreateEvent(int index, const CModule* module, bool rhythm) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    const CData& item = *m_items[static_cast<size_t>(index)];
    switch (item.m_kind) {
    case kComment:
        return std::make_unique<CEventText>(item.m_text);
    case kControlChange:
        return CreateControlChangeItemEvent(module, item.m_macroId, item.m_value, item.m_gate, item.m_flags);
    case kProgramChange:
        return CreateProgramChangeItemEvent(module, item.m_value, item.m_gate, item.m_program, item.m_flags,
                                            rhythm);
    default:
        return nullptr;
    }
}
