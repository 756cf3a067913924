#pragma once

// The program-change event (type code 2): an optional bank select (MSB and LSB) and an optional
// program number, with the voice name that the instrument definition gives for them. The name
// is looked up when the event is edited and stored with it. Normal tracks only; changes make the
// tracks' program names due (update flag 20H).

#include "song/EventBase.h"

class CModule;

class CEventProgramChange : public CEventBase {
public:
    static constexpr WORD kChunkLsb = 2001;       // byte
    static constexpr WORD kChunkMsb = 2002;       // byte
    static constexpr WORD kChunkProgram = 2003;   // byte
    static constexpr WORD kChunkVoiceName = 2004; // string
    static constexpr WORD kChunkDrum = 2005;      // byte
    static constexpr WORD kChunkMapIndex = 2006;  // WORD, signed
    static constexpr BYTE kNoBank = 255;
    static constexpr BYTE kNoProgram = 0;

    // LSB 0, MSB 0, program 1, no drum flag, no name, map index -1.
    CEventProgramChange();
    // Program only: both bank bytes 255.
    explicit CEventProgramChange(BYTE program);
    CEventProgramChange(const CEventProgramChange& other) = default;
    CEventProgramChange& operator=(const CEventProgramChange&) = delete;

    // Bank bytes are 0..127 or 255 (not sent); the program is 1..128 or 0 (not sent).
    BYTE GetLsb() const { return m_lsb; }
    BYTE GetMsb() const { return m_msb; }
    BYTE GetProgram() const { return m_program; }
    bool IsDrum() const { return m_drum; }
    const CString& GetVoiceName() const { return m_voiceName; }
    short GetMapIndex() const { return m_mapIndex; }
    void SetBank(BYTE msb, BYTE lsb);
    void SetProgram(BYTE program);
    void SetDrum(bool drum) { m_drum = drum; }
    void SetVoiceName(const CString& name) { m_voiceName = name; }
    void SetMapIndex(short index) { m_mapIndex = index; }
    // The name of the voice in the definition's drum-set maps (drum flag on) or instrument maps:
    // exact banks in all maps first, then wildcard banks; empty when either bank byte is 255,
    // without a definition or without an entry.
    void UpdateVoiceName(const CModule* definition);

    void Write(CChunkFile& file) const override;
    // Bank bytes above 127 other than 255 are held to 127, programs to 0..128.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int GetType() const override { return kEventTypeProgramChange; }
    int GetMemorySize() const override { return static_cast<int>(sizeof(CEventProgramChange)); }
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    // MSB (B0H 00H), LSB (B0H 20H) and program (C0H), each only when set.
    void Perform(const SPerformContext& context) override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool conductor) const override { return !conductor; }
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    bool IsZeroPaddedColumn(int column) const override;
    DWORD GetUpdateFlags() const override { return kUpdateProgramNames; }
    CString GetNameText() const override;
    bool HasGate() const override { return true; }
    // "%d/%d" of MSB and LSB when both are set; empty otherwise.
    CString GetGateText() const override;
    bool GetGateEditText(bool fill, CString* text) const override;
    // "MSB/LSB" or "MSB LSB" with both 0..127; any other text removes the bank.
    void SetGateText(CString text, int eventIndex) override;
    bool HasValue() const override { return true; }
    CString GetValueText() const override;
    bool GetValueEditText(bool fill, CString* text) const override;
    void SetValueText(CString text, int eventIndex) override;
    void SetValueNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out,
                        bool keepDefaults) override;

private:
    BYTE m_lsb = 0;
    BYTE m_msb = 0;
    BYTE m_program = 1;
    bool m_drum = false;
    CString m_voiceName;
    short m_mapIndex = -1;
};

// Program numbers as shown and typed: from 1 (1..128), or from 0 with "PCFrom0".
bool IsProgramFrom0();
int ProgramToDisplayNumber(int program);
int DisplayNumberToProgram(int number);
int GetMinDisplayProgram();
int GetMaxDisplayProgram();
