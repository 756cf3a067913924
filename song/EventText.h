#pragma once

// Four kinds that carry one line of text: a comment, a lyric syllable, a mark (the named
// positions of the mark bar, conductor track only) and a cue point. They share one
// implementation and differ in their type code, default text, list prefix, dialog texts, filter
// bits, tracks and the Standard MIDI File meta type under which they are exported. None of them
// sends anything during playback.

#include "song/EventBase.h"

class CEventText : public CEventBase {
public:
    static constexpr WORD kChunkText = 2001; // string

    // What distinguishes the kinds of the family.
    struct SKind {
        int m_type;
        const char* m_defaultText;
        const char* m_prefix; // of the list text
        int m_metaType;
        bool m_conductorOnly;
        DWORD m_updateFlags;
        int m_listFilterBit;
        DWORD m_selectionKindBit;
        const char* m_description;
        const char* m_dialogTitle;
        const char* m_dialogLabel;
    };

    // "Text".
    CEventText();
    explicit CEventText(const CString& text) : m_text(text) {}
    CEventText(const CEventText& other) = default;

    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }

    // The Standard MIDI File meta type: 1 comment, 5 lyrics, 6 mark, 7 cue point.
    virtual int GetMetaType() const { return GetKind().m_metaType; }

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int GetType() const override { return GetKind().m_type; }
    // The object's size plus the text's length.
    int GetMemorySize() const override;
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    // Any kind of the family at the same tick with a byte-equal text.
    bool IsEqual(const CEventBase& other) const override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool conductor) const override { return conductor || !GetKind().m_conductorOnly; }
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override { return GetKind().m_description; }
    DWORD GetUpdateFlags() const override { return GetKind().m_updateFlags; }
    // The kind's prefix followed by the text.
    CString GetNameText() const override;
    bool GetNameEditText(bool fill, CString* text) const override;
    // A text that differs from the event's replaces it (one undo step); an equal text does
    // nothing.
    void SetNameText(CString text, int eventIndex) override;

protected:
    virtual const SKind& GetKind() const;

private:
    CString m_text;
};

class CEventLyrics : public CEventText {
public:
    CEventLyrics() : CEventText(CString()) {}
    explicit CEventLyrics(const CString& text) : CEventText(text) {}
    std::unique_ptr<CEventBase> Clone() const override;

protected:
    const SKind& GetKind() const override;
};

class CEventCuePoint : public CEventText {
public:
    CEventCuePoint() : CEventText(CString()) {}
    explicit CEventCuePoint(const CString& text) : CEventText(text) {}
    std::unique_ptr<CEventBase> Clone() const override;

protected:
    const SKind& GetKind() const override;
};

class CEventMark : public CEventText {
public:
    CEventMark() = default;
    explicit CEventMark(const CString& text) : CEventText(text) {}
    std::unique_ptr<CEventBase> Clone() const override;

protected:
    const SKind& GetKind() const override;
};
