#pragma once

// The system-exclusive event (type code 4): one message that the user writes as text in the
// language of midi/ExclusiveText.h. The text is kept as written and compiled whenever it is set;
// the checksum between its brackets is computed afresh at every send. Normal tracks only.

#include "midi/ExclusiveText.h"
#include "song/EventBase.h"

class CEventExclusive : public CEventBase {
public:
    static constexpr WORD kChunkDataText = 2001; // string; compiled when read
    static constexpr WORD kChunkLabel = 2002;    // string
    // The event list shows at most this many bytes of a text without label.
    static constexpr int kNameTextLength = 100;

    // The text "f0h f7h", not compiled: the event sends nothing until its text is set.
    CEventExclusive();
    CEventExclusive(const CEventExclusive& other) = default;
    CEventExclusive& operator=(const CEventExclusive&) = delete;

    // Stores text and compiles it. A failure leaves the text and the bytes compiled before the
    // fault in the event; its message goes to *error when given, else into a message box.
    bool SetDataText(const CString& text, CString* error);
    // Compiles one token into the event's bytes; a failure's message as for SetDataText.
    bool AddToken(const CString& token, CString* error);
    // Reads one number token; a bad hexadecimal digit shows its message in a message box.
    static bool ParseNumberToken(const CString& token, int* value);

    const CString& GetDataText() const { return m_dataText; }
    const CString& GetLabel() const { return m_label; }
    void SetLabel(const CString& label) { m_label = label; }
    const SExclusiveBytes& GetCompiled() const { return m_compiled; }

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int GetType() const override { return kEventTypeExclusive; }
    int GetMemorySize() const override;
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    // Sends the compiled bytes as one block, the checksum inserted; nothing without bytes. The
    // event is not changed, so the playback thread and an audition may send it at once.
    void Perform(const SPerformContext& context) override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool conductor) const override { return !conductor; }
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    // "Ex:" and the label, or "Ex:" and the data text (its first 100 bytes, never half a
    // character, when it is that long).
    CString GetNameText() const override;

private:
    bool Report(bool compiled, const CString& message, CString* error) const;

    CString m_dataText;
    CString m_label;
    SExclusiveBytes m_compiled;
};
