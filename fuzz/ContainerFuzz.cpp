// Loads any bytes as a compressed container, and also as the chunk stream inside one, into an
// object that reads every payload kind and nests children. A load must fail cleanly or give an
// object that saves and loads back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <zlib.h>

#include "foundation/ChunkSerializer.h"

namespace {

constexpr int kMaximumDepth = 4;

class CFuzzNode : public CChunkSerializer {
public:
    enum : WORD {
        idByte = 1,
        idWord,
        idDword,
        idFloat,
        idText,
        idPair,
        idRaw,
        idCountedText,
        idChild = 10,
    };

    explicit CFuzzNode(int depth) : m_depth(depth) {}

    void Write(CChunkFile& file) const override {
        if (m_present & (1u << idByte))
            file.WriteByteChunk(idByte, m_byte);
        if (m_present & (1u << idWord))
            file.WriteWordChunk(idWord, m_word);
        if (m_present & (1u << idDword))
            file.WriteDwordChunk(idDword, m_dword);
        if (m_present & (1u << idFloat))
            file.WriteDwordChunk(idFloat, m_floatBits);
        if (m_present & (1u << idText))
            file.WriteStringChunk(idText, m_text);
        if (m_present & (1u << idPair))
            file.WritePairChunk(idPair, m_pair.begin, m_pair.end);
        if (m_present & (1u << idRaw))
            file.WriteChunk(idRaw, m_raw.GetString(), static_cast<DWORD>(m_raw.GetLength()));
        if (m_present & (1u << idCountedText)) {
            file.BeginChunk(idCountedText);
            file.WriteString(m_countedText, true);
            file.EndChunk();
        }
        for (const auto& child : m_children)
            file.WriteObjectChunk(idChild, child.get());
    }

    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override {
        switch (id) {
        case idByte:
            m_byte = file.ReadByte();
            break;
        case idWord:
            m_word = file.ReadWord();
            break;
        case idDword:
            m_dword = file.ReadDword();
            break;
        case idFloat: {
            const float value = file.ReadFloat();
            std::memcpy(&m_floatBits, &value, sizeof m_floatBits);
            break;
        }
        case idText:
            m_text = file.ReadString(static_cast<int>(size));
            break;
        case idPair:
            m_pair = file.ReadPair();
            break;
        case idRaw: {
            // Raw bytes through a bounded buffer: never more than the stream can still deliver.
            CString raw;
            BYTE block[256];
            DWORD left = size;
            while (left > 0) {
                const UINT step = left < sizeof block ? left : sizeof block;
                file.Read(block, step, true);
                raw.Append(reinterpret_cast<const char*>(block), static_cast<int>(step));
                left -= step;
            }
            m_raw = raw;
            break;
        }
        case idCountedText:
            m_countedText = file.ReadString();
            break;
        case idChild:
            if (m_depth < kMaximumDepth) {
                m_children.push_back(std::make_unique<CFuzzNode>(m_depth + 1));
                m_children.back()->ReadChunks(file, size);
            }
            return;
        default:
            return;
        }
        m_present |= 1u << id;
    }

    void OnBeginRead() override {
        m_present = 0;
        m_children.clear();
    }
    CString GetFormatId() const override { return m_depth == 0 ? "CindelSequenceData" : ""; }

    bool operator==(const CFuzzNode& other) const {
        if (m_present != other.m_present || m_children.size() != other.m_children.size())
            return false;
        if (m_byte != other.m_byte || m_word != other.m_word || m_dword != other.m_dword ||
            m_floatBits != other.m_floatBits || m_text != other.m_text || m_pair != other.m_pair ||
            m_raw != other.m_raw || m_countedText != other.m_countedText)
            return false;
        for (size_t i = 0; i < m_children.size(); ++i)
            if (!(*m_children[i] == *other.m_children[i]))
                return false;
        return true;
    }

private:
    int m_depth;
    unsigned m_present = 0;
    BYTE m_byte = 0;
    WORD m_word = 0;
    DWORD m_dword = 0;
    DWORD m_floatBits = 0;
    CString m_text;
    CRange m_pair;
    CString m_raw;
    CString m_countedText;
    std::vector<std::unique_ptr<CFuzzNode>> m_children;
};

// Loads bytes as a container; a successful load must survive a save and a second load.
void LoadAndCheck(const BYTE* data, size_t size) {
    CMemFile input(data, static_cast<UINT>(size));
    CFuzzNode node(0);
    CString error;
    if (!node.Load(input, &error))
        return;
    CMemFile saved;
    if (!node.Save(saved, &error))
        std::abort();
    saved.SeekToBegin();
    CFuzzNode again(0);
    if (!again.Load(saved, &error) || !(again == node))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    LoadAndCheck(data, size);

    // The same bytes as the chunk stream of a well-formed container, so that the chunk reader
    // sees them directly rather than only what survives inflation.
    const CString formatId = "CindelSequenceData";
    std::vector<BYTE> container(formatId.GetString(), formatId.GetString() + formatId.GetLength());
    for (int i = 0; i < 4; ++i)
        container.push_back(static_cast<BYTE>(size >> (8 * i)));
    uLongf compressedLength = compressBound(static_cast<uLong>(size));
    const size_t header = container.size();
    container.resize(header + compressedLength);
    if (compress2(container.data() + header, &compressedLength, data, static_cast<uLong>(size), 1) != Z_OK)
        return 0;
    container.resize(header + compressedLength);
    LoadAndCheck(container.data(), container.size());
    return 0;
}
