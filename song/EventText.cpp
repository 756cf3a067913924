#include "song/EventText.h"

#include <algorithm>

#include "song/EventListFilter.h"
#include "song/SelectionFilter.h"

namespace {

const CEventText::SKind kComment = {
    kEventTypeText,
    "Text",
    "",
    1,
    false,
    0,
    5,
    CSelectionFilter::kText,
    "コメントイベントです。",
    "コメントイベントのプロパティ",
    "コメント(&C) :  ",
};
const CEventText::SKind kLyrics = {
    kEventTypeLyrics,
    "",
    "Lyrics: ",
    5,
    false,
    0,
    8,
    CSelectionFilter::kLyrics,
    "歌詞イベントです。",
    "歌詞イベントのプロパティ",
    "歌詞(&L) :  ",
};
const CEventText::SKind kCuePoint = {
    kEventTypeCuePoint,
    "",
    "CuePoint: ",
    7,
    false,
    0,
    9,
    CSelectionFilter::kCuePoint,
    "キューポイントイベントです。",
    "キューポイントイベントのプロパティ",
    "キューポイント(&C) :  ",
};
const CEventText::SKind kMark = {
    kEventTypeMark,
    "Text",
    "Mark: ",
    6,
    true,
    kUpdateMarks,
    13,
    CSelectionFilter::kMark,
    "マークイベントです。",
    "マークイベントのプロパティ",
    "ラベル(&L) :  ",
};

bool IsTextKind(int type) {
    return type == kEventTypeText || type == kEventTypeLyrics || type == kEventTypeCuePoint ||
           type == kEventTypeMark;
}

} // namespace

CEventText::CEventText() : m_text(kComment.m_defaultText) {}

void CEventText::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteStringChunk(kChunkText, m_text);
}

void CEventText::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == kChunkText)
        m_text = file.ReadString(static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF)));
    else
        CEventBase::ReadChunk(file, id, size);
}

int CEventText::GetMemorySize() const {
    return static_cast<int>(sizeof(CEventText)) + m_text.GetLength();
}

std::unique_ptr<CEventBase> CEventText::Clone() const {
    return std::make_unique<CEventText>(*this);
}

bool CEventText::IsEqual(const CEventBase& other) const {
    if (!CEventBase::IsEqual(other) || !IsTextKind(other.GetType()))
        return false;
    return m_text == static_cast<const CEventText&>(other).m_text;
}

void CEventText::ShowPropertyDialog(int eventIndex, int trackIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ShowTextDialog(eventIndex, trackIndex, GetKind().m_dialogTitle, GetKind().m_dialogLabel);
}

bool CEventText::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const {
    return MatchesSelectionFilterFor(filter, eventIndex, track, GetKind().m_selectionKindBit, nullptr,
                                     nullptr);
}

bool CEventText::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, GetKind().m_listFilterBit);
}

CString CEventText::GetNameText() const {
    return GetKind().m_prefix + m_text;
}

bool CEventText::GetNameEditText(bool fill, CString* text) const {
    if (fill)
        *text = m_text;
    return true;
}

void CEventText::SetNameText(CString text, int eventIndex) {
    if (text == m_text)
        return;
    std::unique_ptr<CEventBase> clone = Clone();
    static_cast<CEventText*>(clone.get())->SetText(text);
    CCindelAccessor::ApplyPropertyCommand(std::move(clone), eventIndex, -1, nullptr);
}

const CEventText::SKind& CEventText::GetKind() const {
    return kComment;
}

std::unique_ptr<CEventBase> CEventLyrics::Clone() const {
    return std::make_unique<CEventLyrics>(*this);
}

const CEventText::SKind& CEventLyrics::GetKind() const {
    return kLyrics;
}

std::unique_ptr<CEventBase> CEventCuePoint::Clone() const {
    return std::make_unique<CEventCuePoint>(*this);
}

const CEventText::SKind& CEventCuePoint::GetKind() const {
    return kCuePoint;
}

std::unique_ptr<CEventBase> CEventMark::Clone() const {
    return std::make_unique<CEventMark>(*this);
}

const CEventText::SKind& CEventMark::GetKind() const {
    return kMark;
}
