#include "foundation/ChunkSerializer.h"

#include <algorithm>
#include <new>
#include <vector>
#include <zlib.h>

#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"

namespace {

constexpr const char* kOpenFailed = "ファイルのオープンに失敗しました。";
constexpr const char* kWrongType = "ファイルの種類が異なります。";
constexpr const char* kLibraryFailed = "圧縮ライブラリの初期化に失敗しました。";
constexpr const char* kCompressFailed = "データ圧縮中にエラーが発生しました。\n保存を中止します。";
constexpr const char* kInflateFailed = "圧縮データ展開中にエラーが発生しました。";
constexpr const char* kSaveFailed = "データ保存中にエラーが発生しました。\n保存を中止します。";
constexpr const char* kLoadFailed = "データ読み込み中にエラーが発生しました。\n読み込みを中止します。";

// The compressed data is written and read in blocks of this size.
constexpr UINT kBlockSize = 10240;
// The chunk stream is built in a memory file that grows in steps of this size.
constexpr UINT kStreamGrowBytes = 65536;
// Bounds of the first output buffer of a load; it doubles from there up to the stated length.
constexpr size_t kMinimumInitialOutput = 65536;
constexpr size_t kMaximumInitialOutput = 64u << 20;
// The longest exception message passed on, in bytes.
constexpr UINT kMaximumMessage = 1023;

// The exception's message, cut to kMaximumMessage bytes without splitting a double-byte
// character; empty when the exception has none.
CString MessageOf(const CException& exception) {
    char buffer[kMaximumMessage + 1];
    if (!exception.GetErrorMessage(buffer, sizeof buffer))
        return CString();
    CString message(buffer);
    int length = 0;
    while (length < message.GetLength()) {
        const int step = message.CharLength(length);
        if (length + step > message.GetLength())
            break;
        length += step;
    }
    return message.Left(length);
}

class CDeflateStream {
public:
    CDeflateStream() = default;
    CDeflateStream(const CDeflateStream&) = delete;
    CDeflateStream& operator=(const CDeflateStream&) = delete;
    ~CDeflateStream() {
        if (m_initialised)
            deflateEnd(&m_stream);
    }
    bool Init() {
        m_initialised = deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) == Z_OK;
        return m_initialised;
    }
    z_stream* operator->() { return &m_stream; }
    z_stream* Get() { return &m_stream; }

private:
    z_stream m_stream{};
    bool m_initialised = false;
};

class CInflateStream {
public:
    CInflateStream() = default;
    CInflateStream(const CInflateStream&) = delete;
    CInflateStream& operator=(const CInflateStream&) = delete;
    ~CInflateStream() {
        if (m_initialised)
            inflateEnd(&m_stream);
    }
    bool Init() {
        m_initialised = inflateInit(&m_stream) == Z_OK;
        return m_initialised;
    }
    z_stream* operator->() { return &m_stream; }
    z_stream* Get() { return &m_stream; }

private:
    z_stream m_stream{};
    bool m_initialised = false;
};

enum class EInflateResult { ok, libraryFailed, dataFailed };

// Inflates the rest of source into output, which ends up exactly length bytes long. The stated
// length is not trusted: the buffer starts small, doubles while the data fills it and never
// exceeds length, so a large length in front of little data costs little memory. A stream that
// ends early, runs past length or is damaged fails.
EInflateResult InflateStream(CFileUtility& source, DWORD length, std::vector<BYTE>& output) {
    CInflateStream stream;
    if (!stream.Init())
        return EInflateResult::libraryFailed;

    CFile* file = source.GetFile();
    const long long compressed = std::max(0LL, file->GetLength() - file->GetPosition());
    // Song data typically inflates to four to eight times its compressed size.
    const size_t guess = static_cast<size_t>(std::min<long long>(compressed, kMaximumInitialOutput / 8)) * 8;
    const size_t initial =
        std::min<size_t>(length, std::clamp(guess, kMinimumInitialOutput, kMaximumInitialOutput));
    output.reserve(initial);
    output.resize(initial);
    stream->next_out = output.data();
    stream->avail_out = static_cast<uInt>(output.size());

    BYTE input[kBlockSize];
    // Once output holds length bytes, inflate writes into this byte: anything landing here means
    // the stream is longer than stated.
    BYTE overflow = 0;
    bool overflowing = false;
    for (;;) {
        if (stream->avail_out == 0 && !overflowing) {
            const size_t produced = output.size();
            if (produced < length) {
                const size_t grown = std::min<size_t>(length, std::max(produced * 2, kMinimumInitialOutput));
                // reserve first: resize alone may round the capacity up past length.
                output.reserve(grown);
                output.resize(grown);
                stream->next_out = output.data() + produced;
                stream->avail_out = static_cast<uInt>(grown - produced);
            } else {
                overflowing = true;
                stream->next_out = &overflow;
                stream->avail_out = 1;
            }
        }
        if (stream->avail_in == 0) {
            // A short block is normal at the end; with none left inflate reports Z_BUF_ERROR
            // unless it still has output to deliver.
            stream->avail_in = source.Read(input, sizeof input, false);
            stream->next_in = input;
        }
        const int result = inflate(stream.Get(), Z_NO_FLUSH);
        if (overflowing && stream->avail_out == 0)
            return EInflateResult::dataFailed;
        if (result == Z_STREAM_END)
            return stream->total_out == length ? EInflateResult::ok : EInflateResult::dataFailed;
        if (result != Z_OK)
            return EInflateResult::dataFailed;
    }
}

} // namespace

void CChunkSerializer::Write(CChunkFile&) const {}

void CChunkSerializer::ReadChunk(CFileUtility&, WORD, DWORD) {}

void CChunkSerializer::OnBeginRead() {}

void CChunkSerializer::OnEndRead() {}

CString CChunkSerializer::GetFormatId() const {
    return CString();
}

void CChunkSerializer::ReportError(CString* error, const CString& message, const CString& detail) {
    CString text = message;
    if (!detail.IsEmpty())
        text += "\n\n" + detail;
    if (error)
        *error = text;
    else
        AfxMessageBox(text, MB_OK);
}

bool CChunkSerializer::SaveToFile(const CString& path, CString* error) const {
    // The whole file is made in memory first, so that the old one is given up only for complete
    // new content.
    CMemFile memory(kStreamGrowBytes);
    if (!Save(memory, error))
        return false;
    const std::vector<BYTE> bytes = memory.Detach();
    CFileException failure;
    switch (SaveFileContent(path, bytes.data(), bytes.size(), &failure)) {
    case SaveResult::saved:
        return true;
    case SaveResult::notOpened:
        ReportError(error, kOpenFailed, path);
        return false;
    case SaveResult::notWritten:
        break;
    }
    const CString message = MessageOf(failure);
    ReportError(error, message.IsEmpty() ? CString(kSaveFailed) : message, CString());
    return false;
}

bool CChunkSerializer::Save(CFile& file, CString* error) const {
    try {
        CFileUtility target;
        target.Attach(&file, false);
        const CString formatId = GetFormatId();
        target.WriteString(formatId, false);

        CMemFile memory(kStreamGrowBytes);
        {
            CChunkFile stream;
            stream.Attach(&memory, false);
            Write(stream);
        }

        CDeflateStream deflater;
        if (!deflater.Init()) {
            ReportError(error, kLibraryFailed, CString());
            return false;
        }
        const long long length = memory.GetLength();
        if (length > 0xFFFFFFFFLL) {
            // The length field cannot state a longer stream.
            ReportError(error, kCompressFailed, CString());
            return false;
        }
        target.WriteDword(static_cast<DWORD>(length));

        deflater->next_in = const_cast<Bytef*>(memory.GetData());
        deflater->avail_in = static_cast<uInt>(length);
        BYTE output[kBlockSize];
        for (;;) {
            deflater->next_out = output;
            deflater->avail_out = sizeof output;
            const int result = deflate(deflater.Get(), Z_FINISH);
            if (result != Z_OK && result != Z_STREAM_END) {
                ReportError(error, kCompressFailed, CString());
                return false;
            }
            target.Write(output, static_cast<UINT>(sizeof output - deflater->avail_out));
            if (result == Z_STREAM_END)
                return true;
        }
    } catch (const CException& exception) {
        const CString message = MessageOf(exception);
        ReportError(error, message.IsEmpty() ? CString(kSaveFailed) : message, CString());
    } catch (const std::bad_alloc&) {
        ReportError(error, MessageOf(CMemoryException()), CString());
    } catch (...) {
        ReportError(error, kSaveFailed, CString());
    }
    return false;
}

bool CChunkSerializer::LoadFromFile(const CString& path, CString* error) {
    CFileUtility source;
    if (!source.Open(path, false)) {
        ReportError(error, kOpenFailed, path);
        return false;
    }
    return Load(*source.GetFile(), error);
}

bool CChunkSerializer::Load(CFile& file, CString* error) {
    try {
        CFileUtility source;
        source.Attach(&file, false);
        const CString formatId = GetFormatId();
        if (source.ReadString(formatId.GetLength()) != formatId) {
            ReportError(error, kWrongType, CString());
            return false;
        }
        const DWORD length = source.ReadDword();
        std::vector<BYTE> stream;
        switch (InflateStream(source, length, stream)) {
        case EInflateResult::ok:
            break;
        case EInflateResult::libraryFailed:
            ReportError(error, kLibraryFailed, CString());
            return false;
        case EInflateResult::dataFailed:
            ReportError(error, kInflateFailed, CString());
            return false;
        }
        CMemFile memory(stream.data(), length);
        CChunkFile chunks;
        chunks.Attach(&memory, false);
        ReadChunks(chunks, length);
    } catch (const CException& exception) {
        // A short read or a lack of memory is shown at once, whether or not error was given.
        const CString message = MessageOf(exception);
        AfxMessageBox(message.IsEmpty() ? CString(kLoadFailed) : message, MB_OK);
        return false;
    } catch (const std::bad_alloc&) {
        AfxMessageBox(MessageOf(CMemoryException()), MB_OK);
        return false;
    } catch (...) {
        ReportError(error, kLoadFailed, CString());
        return false;
    }
    // Outside the handlers above: what OnEndRead throws belongs to the caller.
    OnEndRead();
    return true;
}

void CChunkSerializer::ReadChunks(CFileUtility& file, DWORD size) {
    OnBeginRead();
    CFile* stream = file.GetFile();
    if (!stream)
        throw CFileException(CFileException::invalidFile, "");
    const long long start = stream->GetPosition();
    const long long end = start + size;
    // 64-bit positions: a chunk size near 4 GB carries next past end instead of wrapping.
    for (long long chunk = start; chunk < end;) {
        BYTE header[6];
        file.Read(header, sizeof header, true);
        const WORD id = static_cast<WORD>(header[0] | (header[1] << 8));
        const DWORD chunkSize = static_cast<DWORD>(header[2]) | (static_cast<DWORD>(header[3]) << 8) |
                                (static_cast<DWORD>(header[4]) << 16) | (static_cast<DWORD>(header[5]) << 24);
        const long long next = chunk + 6 + chunkSize;
        ReadChunk(file, id, chunkSize);
        if (stream->GetPosition() != next)
            stream->Seek(next, CFile::begin);
        chunk = next;
    }
    stream->Seek(end, CFile::begin);
}
