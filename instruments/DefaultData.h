#pragma once

// The tracks of a new song as an instrument definition describes them ("DefaultData"): each
// default track with its name, channel, rhythm or conductor mode and initial events placed at
// given ticks or at a fixed step, plus marks at given measures. The view builds a new song from
// the definition of port A with CDefaultData::CreateSong; the insert-default-tracks dialog
// converts single default tracks with CDefaultTrack::ToTrack.

#include <memory>
#include <vector>

#include "platform/core/Collections.h"

class CXMLParser;
class CModule;
class CEventBase;
class CTrack;
class CCindelData;
class CMark;

class CDefaultTrack {
public:
    // Item kinds.
    static constexpr BYTE kComment = 1;
    static constexpr BYTE kControlChange = 2;
    static constexpr BYTE kProgramChange = 3;
    static constexpr BYTE kTemplate = 4;
    static constexpr BYTE kEndOfTrack = 5;
    static constexpr BYTE kTempo = 6;
    static constexpr BYTE kMark = 7;
    static constexpr BYTE kTimeSignature = 8;
    static constexpr BYTE kKeySignature = 9;
    // Item flags, as for template items.
    static constexpr BYTE kValueGiven = 1;
    static constexpr BYTE kGateGiven = 2;
    static constexpr BYTE kDrumSetOn = 4;
    static constexpr BYTE kDrumSetFromTrack = 8;

    // Ticks and steps of the items lie in 0..kMaxTick; -1 means not given.
    static constexpr int kMaxTick = 0x3FFFFFFF;
    // The distance between placed events until an item gives its own step, in ticks.
    static constexpr int kDefaultStep = 60;

    class CData {
    public:
        virtual ~CData() = default;

        BYTE m_kind = 0;
        BYTE m_flags = 0;
        CString m_text;       // comment text or mark name
        int m_value = 0;      // value, bank MSB (-1 keep), tempo in BPM or time-signature numerator
        int m_gate = 0;       // gate, bank LSB (-1 keep) or time-signature denominator
        BYTE m_program = 255; // 1..128, 255 = keep
        int m_tick = -1;      // absolute position; -1 = not given
        int m_step = -1;      // distance to the next event; -1 = not given
        short m_id = -1;      // macro id, template id or key-table index
    };

    CDefaultTrack() = default;
    CDefaultTrack(const CDefaultTrack&) = delete;
    CDefaultTrack& operator=(const CDefaultTrack&) = delete;
    virtual ~CDefaultTrack();

    // Reads a "Track" element; any error is one warning line and rejects the whole track.
    bool Parse(const CXMLParser* element, const CString& fileName);
    // Appends the events of one item, created against module.
    void CreateEvents(const CData& item, const CModule* module,
                      std::vector<std::unique_ptr<CEventBase>>* events) const;
    // A new track built from the items.
    std::unique_ptr<CTrack> ToTrack(const CModule* module) const;

    bool IsConductor() const { return m_conductor != 0; }
    bool IsRhythm() const { return m_rhythm != 0; }

    CString m_name;
    std::vector<std::unique_ptr<CData>> m_items;
    BYTE m_rhythm = 0;
    BYTE m_channel = 1; // 1..16
    BYTE m_conductor = 0;
    BYTE m_current = 0;
};

class CDefaultData {
public:
    CDefaultData();
    CDefaultData(const CDefaultData&) = delete;
    CDefaultData& operator=(const CDefaultData&) = delete;
    virtual ~CDefaultData();

    // Reads a "DefaultData" element; false, and nothing changes, when element is null.
    bool Parse(const CXMLParser* element, const CString& fileName);
    // The new song.
    std::unique_ptr<CCindelData> CreateSong(const CModule* module) const;
    // True until a "DefaultData" element was read.
    bool IsNotDefined() const { return m_notDefined; }

    std::vector<std::unique_ptr<CDefaultTrack>> m_tracks;
    bool m_notDefined = true;
    std::vector<std::unique_ptr<CMark>> m_marks;
};
