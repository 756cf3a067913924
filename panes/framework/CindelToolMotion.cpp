#include <cstring>
#include <vector>

#include "foundation/HostServices.h"
#include "panes/framework/CindelTool.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "preferences/archive/ConfigManager.h"

namespace {

constexpr char kFileHeader[] = "ToolMotion";
constexpr UINT kFileHeaderSize = 10;
constexpr WORD kFileEndMark = 0xFFFF;
// Every situation is a WORD, so a file with more entries than this only repeats itself; reading
// stops there rather than running for as long as a huge file lasts.
constexpr int kMaxFileEntries = 0x10000;

// Reads count bytes or throws the end-of-file error of a cut-off file.
void ReadExact(CFile& file, void* buffer, UINT count) {
    if (file.Read(buffer, count) != count)
        throw CFileException(CFileException::endOfFile, file.GetFilePath());
}

DWORD ColumnsOf(const ToolMotionDefaultRow& row) {
    // The fourth column has no use; a default row's value there is not taken over.
    return static_cast<DWORD>(row.actions[0]) | static_cast<DWORD>(row.actions[1]) << 8 |
           static_cast<DWORD>(row.actions[2]) << 16;
}

} // namespace

CCindelToolMotion::CCindelToolMotion(const ToolMotionDefaultRow* defaults, const char* fileName)
    : m_pDefaults(defaults), m_strFileName(fileName ? fileName : "") {
    if (!m_pDefaults)
        return;
    for (const ToolMotionDefaultRow* row = m_pDefaults; !IsToolMotionEnd(*row); ++row)
        m_map.SetAt(row->situation, ColumnsOf(*row));
}

int CCindelToolMotion::GetDefaultRowCount() const {
    int count = 0;
    if (m_pDefaults) {
        while (!IsToolMotionEnd(m_pDefaults[count]))
            ++count;
    }
    return count;
}

void CCindelToolMotion::EnsureLoaded() {
    if (m_bLoaded)
        return;
    // An imported preferences archive must be in place before the first settings file is read.
    CConfigManager::GetInstance()->Startup();
    Load();
}

int CCindelToolMotion::GetAction(WORD situation, int modifier) {
    EnsureLoaded();
    DWORD columns = 0;
    if (modifier < 0 || modifier >= kToolMotionColumns || !m_map.Lookup(situation, columns))
        return -1;
    return static_cast<int>(columns >> (8 * modifier) & 0xFF);
}

void CCindelToolMotion::SetAction(WORD situation, int modifier, BYTE action) {
    EnsureLoaded();
    if (modifier < 0 || modifier >= kToolMotionColumns)
        return;
    DWORD columns = 0;
    m_map.Lookup(situation, columns);
    const int shift = 8 * modifier;
    columns = (columns & ~(0xFFu << shift)) | static_cast<DWORD>(action) << shift;
    m_map.SetAt(situation, columns);
}

CString CCindelToolMotion::GetFilePath() const {
    return GetIniFolder() + "MouseTool\\" + m_strFileName;
}

BOOL CCindelToolMotion::Load() {
    m_bLoaded = true;
    CFile file;
    if (!file.Open(GetFilePath(), CFile::modeRead | CFile::shareExclusive))
        return FALSE;
    try {
        char header[kFileHeaderSize];
        ReadExact(file, header, kFileHeaderSize);
        if (std::memcmp(header, kFileHeader, kFileHeaderSize) != 0) {
            file.Close();
            return FALSE;
        }
        for (int entry = 0; entry < kMaxFileEntries; ++entry) {
            BYTE situation[2];
            ReadExact(file, situation, sizeof situation);
            const WORD code = static_cast<WORD>(situation[0] | situation[1] << 8);
            if (code == kFileEndMark)
                break;
            BYTE columns[4];
            ReadExact(file, columns, sizeof columns);
            m_map.SetAt(code, static_cast<DWORD>(columns[0]) | static_cast<DWORD>(columns[1]) << 8 |
                                  static_cast<DWORD>(columns[2]) << 16 |
                                  static_cast<DWORD>(columns[3]) << 24);
        }
        file.Close();
    } catch (const CFileException& error) {
        // What was read before the cut stays in force.
        file.Abort();
        AfxMessageBox(error.GetMessage(), MB_OK);
    } catch (const CException&) {
        file.Abort();
    }
    return TRUE;
}

BOOL CCindelToolMotion::Save() {
    EnsureLoaded();
    std::vector<BYTE> bytes(kFileHeader, kFileHeader + kFileHeaderSize);
    auto put = [&bytes](DWORD value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    };
    for (int i = 0, count = GetDefaultRowCount(); i < count; ++i) {
        const WORD situation = m_pDefaults[i].situation;
        DWORD columns = 0;
        if (!m_map.Lookup(situation, columns))
            continue;
        put(situation, 2);
        put(columns, 4);
    }
    put(kFileEndMark, 2);
    // A failed save never leaves a cut table behind.
    return SaveFileContent(GetFilePath(), bytes.data(), bytes.size()) == SaveResult::saved ? TRUE : FALSE;
}
