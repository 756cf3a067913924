#include "recording/RecordRealtimeMultiSetting.h"

#include <algorithm>

#include "midi/MidiInDevice.h"
#include "midi/MidiInDeviceManager.h"
#include "platform/core/MessageSink.h"

CRecordRealtimeMultiSetting::~CRecordRealtimeMultiSetting() {
    RemoveAll();
}

void CRecordRealtimeMultiSetting::RemoveAll() {
    for (const std::unique_ptr<CRecMap>& row : m_rows)
        if (row->device)
            CMidiInDevice::Release(row->device);
    m_rows.clear();
    m_routes.clear();
}

void CRecordRealtimeMultiSetting::AddRow(const CString& deviceName, BYTE channel, int track) {
    auto row = std::make_unique<CRecMap>();
    row->deviceName = deviceName;
    row->channel = channel & 0x0F;
    row->track = track;
    m_rows.push_back(std::move(row));
}

void CRecordRealtimeMultiSetting::Exchange(bool save, CIniFile* file, const CString& section) {
    if (save) {
        file->WriteInt(section, "Count", GetRowCount());
        for (int i = 0; i < GetRowCount(); ++i) {
            const CRecMap& row = GetRow(i);
            CString key;
            key.Format("dat%d_name", i);
            file->WriteString(section, key, row.deviceName);
            key.Format("dat%d_ch", i);
            file->WriteInt(section, key, row.channel);
            key.Format("dat%d_tr", i);
            file->WriteInt(section, key, row.track);
        }
        return;
    }
    RemoveAll();
    const int count = std::clamp(file->GetInt(section, "Count", 0), 0, kMaximumRows);
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("dat%d_name", i);
        const CString name = file->GetString(section, key, "");
        if (name.IsEmpty())
            continue;
        key.Format("dat%d_ch", i);
        const int channel = file->GetInt(section, key, 0);
        key.Format("dat%d_tr", i);
        const int track = file->GetInt(section, key, -1);
        AddRow(name, static_cast<BYTE>(std::clamp(channel, 0, 15)), track);
    }
}

void CRecordRealtimeMultiSetting::Prepare(int trackCount) {
    if (m_rows.empty()) {
        OutputMessage(MB_ICONWARNING, "%s",
                      "[詳細]ボタンをクリックし、複数チャンネル録音の詳細設定を行ってください。");
        return;
    }
    for (const std::unique_ptr<CRecMap>& row : m_rows) {
        if (row->device)
            continue;
        row->device = CMidiInDeviceManager::GetInstance().OpenByName(row->deviceName);
        if (!row->deviceName.IsEmpty() && (!row->device || !row->device->GetHandle()))
            OutputMessage(MB_ICONWARNING, "MIDI入力デバイス「%s」が開けませんでした。",
                          row->deviceName.GetString());
    }
    m_routes.clear();
    for (const std::unique_ptr<CRecMap>& row : m_rows)
        if (row->track >= 0 && row->track < trackCount && row->device && row->device->GetHandle())
            m_routes[row->device->GetHandle()][row->channel] = row->track;
}

int CRecordRealtimeMultiSetting::FindTrack(HMIDIIN device, BYTE channel) const {
    const auto outer = m_routes.find(device);
    if (!device || outer == m_routes.end())
        return -1;
    const auto inner = outer->second.find(channel);
    return inner == outer->second.end() ? -1 : inner->second;
}
