#pragma once

// A song's own copy of a port assignment: up to sixteen ports (entry i is port i) that hold
// only the two names and never open a device. The song stores it as its chunk 1018, one nested
// chunk 1000 + i per port; an empty set means the song carries no assignment.

#include <memory>
#include <vector>

#include "midi/MidiOutPort.h"

class CCindelData;

class CMidiOutPorts : public CChunkSerializer {
public:
    static constexpr WORD kChunkFirstPort = 1000; // port i is chunk 1000 + i
    static constexpr int kMaxPorts = CMidiOutPort::kPortCount;

    CMidiOutPorts() = default;
    // A deep copy (names only).
    CMidiOutPorts(const CMidiOutPorts& other);
    CMidiOutPorts& operator=(const CMidiOutPorts&) = delete;

    int GetCount() const { return static_cast<int>(m_ports.size()); }
    bool IsEmpty() const { return m_ports.empty(); }
    // Null outside 0..count - 1; never null inside.
    const CMidiOutPort* GetPort(int index) const;
    CMidiOutPort* GetPort(int index);

    // Replaces the ports by copies (names only) of the first count (at most 16) of ports.
    void SetPorts(const CMidiOutPort* ports, int count);
    // Replaces the ports by copies of other's.
    void Copy(const CMidiOutPorts& other);
    // Unless prefixOnly, sets of different counts are unequal; then the first min(count, other
    // count) ports are compared pairwise.
    bool IsEqual(const CMidiOutPorts& other, bool prefixOnly) const;
    // Sets the names of ports[0 .. count - 1] to those of this set's ports, or to empty names
    // past its last port. Opens nothing; the caller reopens the ports.
    void ApplyTo(CMidiOutPort* ports, int count) const;
    // The object's own size when withObject, plus for each port its two name lengths and its
    // own size; counted in the undo size of the song property command.
    int GetMemorySize(bool withObject) const;

    void Write(CChunkFile& file) const override;
    // Port chunks 1000..1015 are placed at their index, whatever their order: the set grows to
    // the highest index read and gaps are filled with empty ports; a repeated id replaces the
    // port read before. Other ids are ignored.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void OnBeginRead() override;

    // Reads the set from the song's chunk 1018 (kept by the song as stored bytes); an empty
    // chunk gives an empty set. False, with an empty set, when the bytes are damaged.
    bool ReadFromSong(const CCindelData& song);
    // Stores the set as the song's chunk 1018 (an empty set removes it).
    void WriteToSong(CCindelData* song) const;

private:
    std::vector<std::unique_ptr<CMidiOutPort>> m_ports;
};

// After a song was opened: when it carries a port assignment that differs from the count view
// ports (compared by prefix), asks "このファイルにはMIDI-OUT設定情報が含まれています。\n\n設定を
// 復元しますか？"; on Yes applies it to the ports, stores "MidiOut.ini", reopens every port and
// resets its device's state mirror. True when the ports were changed. User-interface thread,
// with playback stopped.
bool OfferSongMidiOutPorts(const CCindelData& song, CMidiOutPort* ports, int count);
