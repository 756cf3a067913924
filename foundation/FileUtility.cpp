#include "foundation/FileUtility.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A text read by its stated length grows in steps of this size, so that a length field larger
// than the data behind it costs no more memory than the data itself.
constexpr UINT kStringStep = 65536;

CFileException EndOfFile(const CFile* file) {
    return CFileException(CFileException::endOfFile, file ? file->GetFilePath() : CString());
}

} // namespace

CFileUtility::~CFileUtility() {
    if (m_owned)
        delete m_file;
}

bool CFileUtility::Open(const CString& path, bool write) {
    try {
        if (!m_file) {
            m_file = new CFile;
            m_owned = true;
        }
        const UINT flags = write ? (CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)
                                 : (CFile::modeRead | CFile::shareExclusive);
        return m_file->Open(path, flags);
    } catch (...) {
        return false;
    }
}

void CFileUtility::Attach(CFile* file, bool autoDelete) {
    if (m_owned && m_file != file)
        delete m_file;
    m_file = file;
    m_owned = autoDelete;
}

CFile* CFileUtility::Detach() {
    CFile* file = m_file;
    m_file = nullptr;
    m_owned = false;
    return file;
}

void CFileUtility::Write(const void* data, UINT count) {
    if (!m_file)
        throw CFileException(CFileException::invalidFile, "");
    if (count > 0)
        m_file->Write(data, count);
}

UINT CFileUtility::Read(void* buffer, UINT count, bool exact) {
    if (!m_file)
        throw CFileException(CFileException::invalidFile, "");
    if (count == 0)
        return 0;
    const UINT got = m_file->Read(buffer, count);
    if (exact && got < count)
        throw EndOfFile(m_file);
    return got;
}

void CFileUtility::WriteByte(BYTE value) {
    Write(&value, 1);
}

void CFileUtility::WriteWord(WORD value) {
    const BYTE bytes[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    Write(bytes, sizeof bytes);
}

void CFileUtility::WriteDword(DWORD value) {
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                           static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
    Write(bytes, sizeof bytes);
}

BYTE CFileUtility::ReadByte() {
    BYTE value = 0;
    Read(&value, 1, true);
    return value;
}

WORD CFileUtility::ReadWord() {
    BYTE bytes[2];
    Read(bytes, sizeof bytes, true);
    return static_cast<WORD>(bytes[0] | (bytes[1] << 8));
}

DWORD CFileUtility::ReadDword() {
    BYTE bytes[4];
    Read(bytes, sizeof bytes, true);
    return static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) |
           (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}

float CFileUtility::ReadFloat() {
    const DWORD bits = ReadDword();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void CFileUtility::WriteString(const CString& text, bool withLength) {
    const UINT length = static_cast<UINT>(text.GetLength());
    if (withLength)
        WriteDword(length);
    Write(text.GetString(), length);
}

CString CFileUtility::ReadString(int length) {
    // The stated count comes from the file: a count beyond what a CString can hold cannot be
    // satisfied by any real file and fails like a short read.
    long long remaining = length;
    if (length == -1)
        remaining = ReadDword();
    if (remaining < 0 || remaining > 0x7FFFFFFF)
        throw EndOfFile(m_file);
    std::string text;
    try {
        while (remaining > 0) {
            const UINT step = static_cast<UINT>(std::min<long long>(remaining, kStringStep));
            const size_t offset = text.size();
            text.resize(offset + step);
            Read(text.data() + offset, step, true);
            remaining -= step;
        }
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
    return CString(std::move(text));
}

CRange CFileUtility::ReadPair() {
    const DWORD begin = ReadDword();
    const DWORD end = ReadDword();
    return CRange(static_cast<int>(begin), static_cast<int>(end));
}
