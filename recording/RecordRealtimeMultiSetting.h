#pragma once

// The routes of the multi-channel recording mode: rows {input device name, channel, track}.
// A take's start opens the rows' devices (shared, they stay open until the rows go) and builds
// the map from device handle and channel to track that the take's input is routed by.

#include <map>
#include <memory>
#include <vector>

#include "foundation/IniFile.h"
#include "platform/core/String.h"
#include "platform/midi/Midi.h"

class CMidiInDevice;

class CRecordRealtimeMultiSetting {
public:
    // At most this many rows are read from a file.
    static constexpr int kMaximumRows = 256;

    struct CRecMap {
        CString deviceName;
        BYTE channel = 0;
        int track = -1;
        CMidiInDevice* device = nullptr;
    };

    CRecordRealtimeMultiSetting() = default;
    CRecordRealtimeMultiSetting(const CRecordRealtimeMultiSetting&) = delete;
    CRecordRealtimeMultiSetting& operator=(const CRecordRealtimeMultiSetting&) = delete;
    ~CRecordRealtimeMultiSetting();

    // Save writes "Count" and each row's "dat%d_name", "dat%d_ch", "dat%d_tr"; load replaces the
    // rows by the file's, "Count" held to 0..kMaximumRows and rows without a device name skipped.
    void Exchange(bool save, CIniFile* file, const CString& section);
    void RemoveAll();
    void AddRow(const CString& deviceName, BYTE channel, int track);
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const CRecMap& GetRow(int index) const { return *m_rows[static_cast<size_t>(index)]; }
    // Opens the rows' devices and builds the route map for a song of trackCount tracks.
    void Prepare(int trackCount);
    // The routed track, -1 when the device or the channel has no route.
    int FindTrack(HMIDIIN device, BYTE channel) const;

private:
    std::vector<std::unique_ptr<CRecMap>> m_rows;
    std::map<HMIDIIN, std::map<BYTE, int>> m_routes;
};
