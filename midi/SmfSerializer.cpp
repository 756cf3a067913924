#include "midi/SmfSerializer.h"

#include <cstdarg>
#include <vector>

#include "foundation/IniFile.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"

namespace {

SSmfSettings g_smfSettings;

constexpr const char* kUnknownError = "原因不明のエラーが発生しました。";

void ReportException(const CString& text, const CString& path) {
    AfxMessageBox(text + "\n\n" + path, MB_OK | MB_ICONERROR);
}

} // namespace

SSmfSettings& GetSmfSettings() {
    return g_smfSettings;
}

void ExchangeSmfSettings(bool save) {
    CIniFile ini("Smf.ini", CIniFile::kUserFolder);
    SSmfSettings& settings = g_smfSettings;
    ini.ExchangeBool(save, "Read", "OptimizePC", &settings.m_optimizeProgramChange);
    ini.ExchangeInt(save, "Read", "ReadPortMode", &settings.m_readPortMode);
    ini.ExchangeBool(save, "Write", "WarningNoteLapOver", &settings.m_warnNoteOverlap);
    ini.ExchangeInt(save, "Write", "WriteTrackMode", &settings.m_writeTrackMode);
}

void ReportFileError(const CString& path, const char* format, ...) {
    CString text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    AfxMessageBox(text + "\n\n" + path, MB_OK | MB_ICONERROR);
}

bool CSerializer::Read(CCindelData*, CString) {
    return false;
}

bool CSerializer::Write(CCindelData*, CString) {
    return false;
}

bool CSerializer::Load(CCindelData* song, CString path) {
    try {
        return Read(song, path);
    } catch (const CException& exception) {
        ReportException(exception.GetMessage(), path);
    } catch (...) {
        ReportException(kUnknownError, path);
    }
    return false;
}

bool CSerializer::Save(CCindelData* song, CString path) {
    try {
        return Write(song, path);
    } catch (const CException& exception) {
        ReportException(exception.GetMessage(), path);
    } catch (...) {
        ReportException(kUnknownError, path);
    }
    return false;
}

void CSerializerSMF::CNoteOffList::Insert(const SNoteOff& noteOff) {
    // Taken entries are dropped once they make up most of the storage, so the list stays as
    // long as the notes that sound at one time.
    if (m_first > 64 && m_first * 2 > m_entries.size()) {
        m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<long>(m_first));
        m_first = 0;
    }
    if (IsEmpty() || noteOff.tick >= m_entries.back().tick) {
        m_entries.push_back(noteOff);
        return;
    }
    // Before the first entry whose tick is at or after the new one.
    auto at = m_entries.begin() + static_cast<long>(m_first);
    while (at->tick < noteOff.tick)
        ++at;
    m_entries.insert(at, noteOff);
}

CSerializerSMF::SNoteOff CSerializerSMF::CNoteOffList::TakeFirst() {
    return m_entries[m_first++];
}

bool CSerializerSMF::Read(CCindelData* song, CString path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        ReportFileError(path, "ファイルを開けませんでした。");
        return false;
    }
    return ReadSmf(song, file, path);
}

bool CSerializerSMF::Write(CCindelData* song, CString path) {
    const int format = song && song->GetExportData() ? song->GetExportData()->GetSmfFormat() : 1;
    return WriteToPath(song, path, format == 0 ? 0 : 1);
}

bool CSerializerSMF::WriteSmfFormat1(CCindelData* song, const CString& path) {
    return WriteToPath(song, path, 1);
}

bool CSerializerSMF::WriteSmfFormat0(CCindelData* song, const CString& path) {
    return WriteToPath(song, path, 0);
}

bool CSerializerSMF::WriteToPath(CCindelData* song, const CString& path, int format) {
    if (!song)
        return false;
    CMemFile memory;
    if (format == 0)
        WriteSmfFormat0(song, memory);
    else
        WriteSmfFormat1(song, memory);
    const std::vector<BYTE> bytes = memory.Detach();
    CFileException error;
    const SaveResult result = SaveFileContent(path, bytes.data(), bytes.size(), &error);
    if (result == SaveResult::notOpened)
        ReportFileError(path, "ファイルを開けませんでした。");
    else if (result == SaveResult::notWritten)
        AfxMessageBox(error.GetMessage(), MB_OK | MB_ICONERROR);
    return result == SaveResult::saved;
}
