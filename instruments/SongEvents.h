#pragma once

// Control-change and program-change events as the definitions create them. The two kinds send
// through the definitions and the output devices and so live in the MIDI folder, which builds on
// this one: here they are made by the event factory (CEventBase::CreateEvent) and filled and
// read through their stored form (the event chunks 2001 and upward after the tick), never by
// their classes.
//
// Every function answers null or false while the factory has no such kind.

#include <memory>

#include "platform/core/String.h"

class CEventBase;

struct SControlChangeFields {
    int m_id = 0; // 0..1300
    int m_gate = 0;
    int m_value = 0;
};

struct SProgramChangeFields {
    BYTE m_lsb = 255; // 255 = not sent
    BYTE m_msb = 255;
    BYTE m_program = 1; // 1..128
    bool m_drum = false;
    CString m_voiceName;
    short m_mapIndex = -1;
};

// A control-change event with plain numbers for gate and value.
std::unique_ptr<CEventBase> NewControlChangeEvent(const SControlChangeFields& fields);
// The id and the numbers (truncated toward zero) of a control-change event.
bool ReadControlChangeFields(const CEventBase& event, SControlChangeFields* fields);
// Stores id, gate and value as plain numbers into a control-change event; the tick stays.
bool WriteControlChangeFields(CEventBase* event, const SControlChangeFields& fields);

std::unique_ptr<CEventBase> NewProgramChangeEvent(const SProgramChangeFields& fields);
bool ReadProgramChangeFields(const CEventBase& event, SProgramChangeFields* fields);
