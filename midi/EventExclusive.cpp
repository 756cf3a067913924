#include "midi/EventExclusive.h"

#include "midi/MidiOutDevice.h"
#include "midi/SendBuffer.h"
#include "platform/core/MessageSink.h"
#include "song/SelectionFilter.h"

CEventExclusive::CEventExclusive() : m_dataText("f0h f7h") {}

bool CEventExclusive::Report(bool compiled, const CString& message, CString* error) const {
    if (compiled)
        return true;
    if (error)
        *error = message;
    else
        AfxMessageBox(message, MB_OK);
    return false;
}

bool CEventExclusive::SetDataText(const CString& text, CString* error) {
    m_dataText = text;
    CString message;
    const bool compiled = CExclusiveTextCompiler(&m_compiled).Compile(text, GetSysExEndNotF7(), &message);
    return Report(compiled, message, error);
}

bool CEventExclusive::AddToken(const CString& token, CString* error) {
    CString message;
    const bool compiled = CExclusiveTextCompiler(&m_compiled).AddToken(token, &message);
    return Report(compiled, message, error);
}

bool CEventExclusive::ParseNumberToken(const CString& token, int* value) {
    CString message;
    if (CExclusiveTextCompiler::ParseNumberToken(token, value, &message))
        return true;
    AfxMessageBox(message, MB_OK);
    return false;
}

void CEventExclusive::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteStringChunk(kChunkDataText, m_dataText);
    file.WriteStringChunk(kChunkLabel, m_label);
}

void CEventExclusive::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkDataText:
        if (size <= 0x7FFFFFFF)
            SetDataText(file.ReadString(static_cast<int>(size)), nullptr);
        break;
    case kChunkLabel:
        if (size <= 0x7FFFFFFF)
            m_label = file.ReadString(static_cast<int>(size));
        break;
    default:
        CEventBase::ReadChunk(file, id, size);
        break;
    }
}

int CEventExclusive::GetMemorySize() const {
    return static_cast<int>(sizeof(CEventExclusive)) + m_dataText.GetLength() + m_label.GetLength();
}

std::unique_ptr<CEventBase> CEventExclusive::Clone() const {
    return std::make_unique<CEventExclusive>(*this);
}

bool CEventExclusive::IsEqual(const CEventBase& other) const {
    if (!CEventBase::IsEqual(other) || other.GetType() != kEventTypeExclusive)
        return false;
    const auto& exclusive = static_cast<const CEventExclusive&>(other);
    return m_dataText == exclusive.m_dataText && m_label == exclusive.m_label;
}

void CEventExclusive::Perform(const SPerformContext& context) {
    if (!context.device || m_compiled.m_bytes.empty())
        return;
    CSendBuffer buffer;
    BYTE* block = buffer.Reserve(m_compiled.GetSendLength());
    m_compiled.Render(block);
    context.device->SendLongAt(block, static_cast<DWORD>(m_compiled.GetSendLength()), context.due);
}

void CEventExclusive::ShowPropertyDialog(int eventIndex, int trackIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ShowEventPropertyDialog(this, eventIndex, trackIndex);
}

bool CEventExclusive::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                             CTrack* track) const {
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kExclusive, nullptr,
                                     nullptr);
}

bool CEventExclusive::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, 4);
}

CString CEventExclusive::GetDescription() const {
    return "エクスクルーシブイベントです。";
}

CString CEventExclusive::GetNameText() const {
    if (!m_label.IsEmpty())
        return "Ex:" + m_label;
    if (m_dataText.GetLength() < kNameTextLength)
        return "Ex:" + m_dataText;
    // Cut at a character boundary at or before byte 100.
    int cut = 0;
    while (cut < m_dataText.GetLength()) {
        const int next = cut + m_dataText.CharLength(cut);
        if (next > kNameTextLength)
            break;
        cut = next;
    }
    return "Ex:" + m_dataText.Left(cut);
}
