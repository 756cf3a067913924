#include "foundation/ChunkSerializer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>
#include <zlib.h>

#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Progress.h"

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

// The inflated stream of a container as a file that inflates as it is read, block by block into
// a ring of the last kHistory bytes. Its length is the stated one; skipping forward (a chunk
// nobody reads) inflates through the ring, so a load costs the memory of what its objects keep,
// not that of the stream. What the ring still holds may be read again, so that a reader that
// read past the end of its chunk in a damaged file can be moved back to the next chunk. A stream
// that is damaged or ends before the stated length marks the file failed and throws
// CInflateFailure from the read that meets it.
class CInflatingFile : public CFile {
public:
    struct CInflateFailure {};

    CInflatingFile(CFileUtility& source, DWORD length) : m_source(source), m_length(length) {
        if (const CFile* file = source.GetFile())
            m_path = file->GetFilePath();
    }
    bool Init() { return m_stream.Init(); }

    UINT Read(void* buffer, UINT count) override {
        BYTE* out = static_cast<BYTE*>(buffer);
        const UINT wanted =
            static_cast<UINT>(std::min<long long>(count, std::max(0LL, m_length - m_position)));
        UINT got = 0;
        while (got < wanted) {
            if (m_position >= m_produced) {
                Produce();
                continue;
            }
            const size_t at = static_cast<size_t>(m_position % kHistory);
            const UINT step = static_cast<UINT>(std::min<long long>(
                {wanted - got, m_produced - m_position, static_cast<long long>(kHistory - at)}));
            std::memcpy(out + got, m_ring.data() + at, step);
            got += step;
            m_position += step;
        }
        return got;
    }
    void Write(const void*, UINT) override { throw CFileException(CFileException::accessDenied, m_path); }
    long long Seek(long long offset, UINT from) override {
        const long long base = from == current ? m_position : (from == end ? m_length : 0);
        if (base + offset < std::max(0LL, m_produced - static_cast<long long>(kHistory)))
            throw CFileException(CFileException::badSeek, m_path);
        // Inflated on the next read: a seek past the end costs nothing.
        m_position = base + offset;
        return m_position;
    }
    long long GetPosition() const override { return m_position; }
    long long GetLength() const override { return m_length; }
    void SetLength(long long) override { throw CFileException(CFileException::accessDenied, m_path); }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}
    bool IsOpen() const override { return true; }

    // After the chunks: the stream must hold exactly the stated length and end there. Once.
    bool Finish() {
        if (m_failed)
            return false;
        try {
            while (m_produced < m_length)
                Produce();
            BYTE overflow = 0;
            for (;;) {
                m_stream->next_out = &overflow;
                m_stream->avail_out = 1;
                const int result = Step();
                if (m_stream->avail_out == 0)
                    return false;
                if (result == Z_STREAM_END)
                    return true;
                if (result != Z_OK)
                    return false;
            }
        } catch (const CInflateFailure&) {
            return false;
        }
    }

private:
    static constexpr size_t kHistory = 65536;
    static constexpr size_t kProduceBlock = 16384;

    // One inflate call, with input refilled first when it ran out.
    int Step() {
        if (m_stream->avail_in == 0) {
            // A short block is normal at the end; with none left inflate reports Z_BUF_ERROR
            // unless it still has output to deliver.
            m_stream->avail_in = m_source.Read(m_input, sizeof m_input, false);
            m_stream->next_in = m_input;
        }
        return inflate(m_stream.Get(), Z_NO_FLUSH);
    }
    // Inflates the next block into the ring; only called before the stated length is reached.
    void Produce() {
        if (m_failed)
            throw CInflateFailure();
        const size_t at = static_cast<size_t>(m_produced % kHistory);
        const UINT room = static_cast<UINT>(
            std::min<long long>({static_cast<long long>(kProduceBlock), m_length - m_produced,
                                 static_cast<long long>(kHistory - at)}));
        m_stream->next_out = m_ring.data() + at;
        m_stream->avail_out = room;
        while (m_stream->avail_out > 0) {
            const int result = Step();
            // The stream may not end or break before the stated length.
            if (result != Z_OK && (m_stream->avail_out > 0 || result != Z_STREAM_END)) {
                m_failed = true;
                throw CInflateFailure();
            }
        }
        m_produced += room;
    }

    CFileUtility& m_source;
    std::vector<BYTE> m_ring = std::vector<BYTE>(kHistory);
    long long m_length;
    long long m_position = 0; // where the next read starts
    long long m_produced = 0; // bytes inflated so far; the ring holds the last kHistory of them
    bool m_failed = false;
    CInflateStream m_stream;
    BYTE m_input[kBlockSize];
};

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
            ReportCoarseProgress(length - deflater->avail_in, length);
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
        CInflatingFile stream(source, length);
        if (!stream.Init()) {
            ReportError(error, kLibraryFailed, CString());
            return false;
        }
        try {
            CChunkFile chunks;
            chunks.Attach(&stream, false);
            ReadChunks(chunks, length);
        } catch (const CInflatingFile::CInflateFailure&) {
        } catch (...) {
            // What a stream that is damaged or longer or shorter than stated made the readers
            // meet is the stream's failure; anything else goes to the handlers below.
            if (stream.Finish())
                throw;
            ReportError(error, kInflateFailed, CString());
            return false;
        }
        if (!stream.Finish()) {
            ReportError(error, kInflateFailed, CString());
            return false;
        }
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
        ReportProgress(chunk, stream->GetLength());
        ReadChunk(file, id, chunkSize);
        if (stream->GetPosition() != next)
            stream->Seek(next, CFile::begin);
        chunk = next;
    }
    stream->Seek(end, CFile::begin);
}
