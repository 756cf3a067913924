#pragma once

// Helpers of the Standard MIDI File tests: files composed byte by byte, imports and exports
// through temporary files, the shipped General MIDI definition on every port, and the
// independent reader midicsv (Debian's package) with a parser of its CSV.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "instruments/Module.h"
#include "midi/EventExclusive.h"
#include "midi/SmfSerializer.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "tests/TestTempFolder.h"
#include "tests/midi/MidiTestHost.h"

extern char** environ;

namespace smf_test {

using Bytes = std::vector<BYTE>;

// The tests/data folder of the source tree (CINDEL_SOURCE_DIR as CTest sets it).
inline std::string TestDataFolder() {
    if (const char* source = std::getenv("CINDEL_SOURCE_DIR"))
        return std::string(source) + "/tests/data";
    const std::string here = __FILE__;
    return here.substr(0, here.rfind("/midi/")) + "/data";
}

inline std::string FixturePath(const std::string& name) {
    return TestDataFolder() + "/smf/" + name;
}

inline Bytes ReadAll(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Composing files.
inline Bytes VarLen(DWORD value) {
    Bytes out{static_cast<BYTE>(value & 0x7F)};
    while (value >>= 7)
        out.insert(out.begin(), static_cast<BYTE>((value & 0x7F) | 0x80));
    return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes Dword(DWORD value) {
    return {static_cast<BYTE>(value >> 24), static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8),
            static_cast<BYTE>(value)};
}

inline Bytes Header(int format, int tracks, int division = 480) {
    return Cat({{'M', 'T', 'h', 'd'},
                Dword(6),
                {static_cast<BYTE>(format >> 8), static_cast<BYTE>(format), static_cast<BYTE>(tracks >> 8),
                 static_cast<BYTE>(tracks), static_cast<BYTE>(division >> 8), static_cast<BYTE>(division)}});
}

inline Bytes Chunk(const char* tag, const Bytes& data) {
    return Cat({Bytes(tag, tag + 4), Dword(static_cast<DWORD>(data.size())), data});
}

inline Bytes Track(std::initializer_list<Bytes> events) {
    return Chunk("MTrk", Cat(events));
}

// A delta time and the bytes of one event.
inline Bytes Ev(DWORD delta, std::initializer_list<int> data) {
    Bytes out = VarLen(delta);
    for (const int byte : data)
        out.push_back(static_cast<BYTE>(byte));
    return out;
}

inline Bytes Meta(DWORD delta, int type, const Bytes& payload) {
    return Cat({VarLen(delta),
                {0xFF, static_cast<BYTE>(type)},
                VarLen(static_cast<DWORD>(payload.size())),
                payload});
}

inline Bytes Meta(DWORD delta, int type, const std::string& text) {
    return Meta(delta, type, Bytes(text.begin(), text.end()));
}

inline Bytes Tempo(DWORD delta, DWORD microseconds) {
    return Meta(delta, 0x51,
                Bytes{static_cast<BYTE>(microseconds >> 16), static_cast<BYTE>(microseconds >> 8),
                      static_cast<BYTE>(microseconds)});
}

inline Bytes End(DWORD delta = 0) {
    return Meta(delta, 0x2F, Bytes());
}

// A scratch folder for the files of one test, removed with its files at the end.
class CScratchFolder {
public:
    CScratchFolder() {
        std::string pattern = TempPattern("smf-test-");
        const char* made = mkdtemp(pattern.data());
        m_path = made ? made : "/tmp";
    }
    ~CScratchFolder() {
        for (const std::string& file : m_files)
            unlink(file.c_str());
        rmdir(m_path.c_str());
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    std::string File(const std::string& name) {
        m_files.push_back(m_path + "/" + name);
        return m_files.back();
    }

private:
    std::string m_path;
    std::vector<std::string> m_files;
};

// The shipped General MIDI definition (data/Module/GM.xml), read once.
inline CModule* GMModule() {
    static std::unique_ptr<CModule> module = [] {
        auto loaded = std::make_unique<CModule>();
        EXPECT_TRUE(loaded->Load((TestDataFolder() + "/../../data/Module/GM.xml").c_str()));
        return loaded;
    }();
    return module.get();
}

// A host with the General MIDI definition on every port, a capture device as every port's
// output and a recorder of message boxes and output lines.
class CSmfTestHost : public midi_test::CMidiTestHost {
public:
    CSmfTestHost() {
        for (int port = 0; port < 16; ++port)
            SetModule(port, GMModule());
        GetSmfSettings() = SSmfSettings();
    }
    ~CSmfTestHost() override { GetSmfSettings() = SSmfSettings(); }

    bool UseBeat() override { return m_useBeat; }
    // Keeps the jump target of every line and adds the plain line.
    void OutputEventJumpLine(UINT iconFlags, const CString& text, int track, int eventIndex) override {
        m_jumps.emplace_back(track, eventIndex);
        ICindelHost::OutputEventJumpLine(iconFlags, text, track, eventIndex);
    }

    // Reads bytes as a file through CSerializer::Load; null when the import is refused.
    std::unique_ptr<CCindelData> Import(const Bytes& bytes, int portOffset = 0) {
        const std::string path = m_scratch.File("import" + std::to_string(m_files++) + ".mid");
        WriteAll(path, bytes);
        return ImportPath(path, portOffset);
    }
    std::unique_ptr<CCindelData> ImportPath(const std::string& path, int portOffset = 0) {
        auto song = std::make_unique<CCindelData>();
        CSerializerSMF serializer;
        serializer.SetPortOffset(portOffset);
        if (!serializer.Load(song.get(), path.c_str()))
            return nullptr;
        return song;
    }
    std::unique_ptr<CCindelData> ImportFixture(const std::string& name) {
        return ImportPath(FixturePath(name));
    }

    // Writes the song through CSerializer::Save in the given format; empty when it fails.
    Bytes Export(CCindelData& song, int format, bool useTie = false, bool portA = false) {
        const std::string path = m_scratch.File("export" + std::to_string(m_files++) + ".mid");
        song.GetExportData()->SetSmfFormat(format);
        CSerializerSMF serializer;
        serializer.SetUseTie(useTie);
        serializer.SetPortA(portA);
        if (!serializer.Save(&song, path.c_str()))
            return Bytes();
        return ReadAll(path);
    }

    CMessageRecorder m_messages;
    CScratchFolder m_scratch;
    bool m_useBeat = true;
    int m_files = 0;
    std::vector<std::pair<int, int>> m_jumps; // track, event index
};

inline bool HasLine(const CMessageRecorder& messages, const char* text) {
    return std::any_of(messages.m_lines.begin(), messages.m_lines.end(),
                       [&](const CMessageRecorder::SLine& line) { return line.text == text; });
}

inline int CountLines(const CMessageRecorder& messages, const char* text) {
    return static_cast<int>(
        std::count_if(messages.m_lines.begin(), messages.m_lines.end(),
                      [&](const CMessageRecorder::SLine& line) { return line.text == text; }));
}

// midicsv with a fixed argument vector; false when it is not installed.
inline bool RunMidicsv(const std::string& path, std::string* output) {
    static const char* const kProgram = "/usr/bin/midicsv";
    if (access(kProgram, X_OK) != 0)
        return false;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string argument = path;
    char* const arguments[] = {const_cast<char*>("midicsv"), argument.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, kProgram, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output->clear();
    char buffer[65536];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
        output->append(buffer, static_cast<size_t>(count));
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    return spawned == 0 && WIFEXITED(status);
}

// One record of midicsv's output: its fields, strings unquoted and unescaped.
using CsvRecord = std::vector<std::string>;

inline std::vector<CsvRecord> ParseMidicsv(const std::string& text) {
    std::vector<CsvRecord> records;
    size_t at = 0;
    while (at < text.size()) {
        CsvRecord record;
        std::string field;
        bool quoted = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (quoted) {
                if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                    field += '"';
                    ++at;
                } else if (c == '"') {
                    quoted = false;
                } else if (c == '\\' && at + 1 < text.size() && text[at + 1] == '\\') {
                    field += '\\';
                    ++at;
                } else if (c == '\\' && at + 3 < text.size()) {
                    field += static_cast<char>(std::stoi(text.substr(at + 1, 3), nullptr, 8));
                    at += 3;
                } else {
                    field += c;
                }
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                record.push_back(field);
                field.clear();
                if (at + 1 < text.size() && text[at + 1] == ' ')
                    ++at;
            } else if (c == '\n') {
                ++at;
                break;
            } else if (c != '\r') {
                field += c;
            }
        }
        record.push_back(field);
        records.push_back(record);
    }
    return records;
}

// What both readers must agree on: notes with their gates, tempos, texts and complete
// system-exclusive messages, each sorted.
struct SSongSummary {
    // tick, channel, key, velocity, gate
    std::vector<std::tuple<int, int, int, int, int>> notes;
    // tick, tempo as the reader stores it
    std::vector<std::pair<int, float>> tempos;
    // kind, tick, text
    std::vector<std::tuple<std::string, int, std::string>> texts;
    // tick, bytes after F0
    std::vector<std::pair<int, Bytes>> exclusives;
    std::string copyright;

    void Sort() {
        std::sort(notes.begin(), notes.end());
        std::sort(tempos.begin(), tempos.end());
        std::sort(texts.begin(), texts.end());
        std::sort(exclusives.begin(), exclusives.end());
    }
};

inline SSongSummary SummarizeMidicsv(const std::vector<CsvRecord>& records) {
    SSongSummary summary;
    // Open notes by track, channel and key, oldest first; each holds its index in notes.
    std::map<std::tuple<int, int, int>, std::vector<size_t>> open;
    for (const CsvRecord& record : records) {
        if (record.size() < 3)
            continue;
        const int track = std::stoi(record[0]);
        const int tick = std::stoi(record[1]);
        const std::string& type = record[2];
        if ((type == "Note_on_c" || type == "Note_off_c") && record.size() >= 6) {
            const int channel = std::stoi(record[3]);
            const int key = std::stoi(record[4]);
            const int velocity = std::stoi(record[5]);
            auto& queue = open[{track, channel, key}];
            if (type == "Note_on_c" && velocity > 0) {
                queue.push_back(summary.notes.size());
                summary.notes.emplace_back(tick, channel, key, velocity, 1);
            } else if (!queue.empty()) {
                auto& note = summary.notes[queue.front()];
                std::get<4>(note) = std::clamp(tick - std::get<0>(note), 1, 65535);
                queue.erase(queue.begin());
            }
        } else if (type == "Tempo" && record.size() >= 4) {
            summary.tempos.emplace_back(tick, 60000000.0f / static_cast<float>(std::stoi(record[3])));
        } else if ((type == "Text_t" || type == "Lyric_t" || type == "Cue_point_t" || type == "Marker_t") &&
                   record.size() >= 4) {
            summary.texts.emplace_back(type, tick, record[3]);
        } else if (type == "Copyright_t" && record.size() >= 4) {
            summary.copyright = record[3];
        } else if (type == "System_exclusive" && record.size() >= 4) {
            Bytes bytes;
            for (size_t i = 4; i < record.size(); ++i)
                bytes.push_back(static_cast<BYTE>(std::stoi(record[i])));
            if (!bytes.empty() && bytes.back() == 0xF7)
                summary.exclusives.emplace_back(tick, bytes);
        }
    }
    summary.Sort();
    return summary;
}

inline SSongSummary SummarizeSong(const CCindelData& song) {
    SSongSummary summary;
    summary.copyright = song.GetCopyright().GetString();
    for (int t = 0; t < song.GetTrackCount(); ++t) {
        const CTrack* track = song.GetTrack(t);
        for (int i = 0; i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            const int tick = event->GetTick();
            switch (event->GetType()) {
            case kEventTypeNote: {
                const auto* note = static_cast<const CEventNote*>(event);
                summary.notes.emplace_back(tick, track->GetChannel(), note->GetKey(), note->GetVelocity(),
                                           note->GetGate());
                break;
            }
            case kEventTypeTempo:
                summary.tempos.emplace_back(tick, static_cast<const CEventTempo*>(event)->GetTempo(false));
                break;
            case kEventTypeText:
            case kEventTypeLyrics:
            case kEventTypeCuePoint:
            case kEventTypeMark: {
                static const std::map<int, std::string> kNames = {{kEventTypeText, "Text_t"},
                                                                  {kEventTypeLyrics, "Lyric_t"},
                                                                  {kEventTypeCuePoint, "Cue_point_t"},
                                                                  {kEventTypeMark, "Marker_t"}};
                summary.texts.emplace_back(kNames.at(event->GetType()), tick,
                                           static_cast<const CEventText*>(event)->GetText().GetString());
                break;
            }
            case kEventTypeExclusive: {
                const Bytes& bytes = static_cast<const CEventExclusive*>(event)->GetCompiled().m_bytes;
                summary.exclusives.emplace_back(tick, Bytes(bytes.begin() + 1, bytes.end()));
                break;
            }
            default:
                break;
            }
        }
    }
    summary.Sort();
    return summary;
}

} // namespace smf_test
