#pragma once

// The control-change event (type code 3): a plain MIDI control change (controller 0 to 127) or
// one use of a controller macro that the instrument definition of the track's port declares
// under the same id (0 to 1300). The event's two parameters, value and gate, may be formulas
// over the song's variables. How the event is sent is in midi/ControlChangeSend.h. Normal
// tracks only.
//
// Threads: everything but Perform runs on the user-interface thread. Perform runs on the
// playback thread and on the user-interface thread (auditions) at once; it changes only the
// two atomic evaluated numbers, which the readers of GetValue and GetGate may read meanwhile.

#include <atomic>
#include <memory>

#include "instruments/ControlChangeMacro.h"
#include "song/EventBase.h"
#include "song/ValueOrFormula.h"

class CIniFile;
class CModule;

// The event-list settings of the kind ("EventList.ini", section "General").
struct SControlChangeSettings {
    // "VisibleCCMID" 0..6: the form of a macro's Event column: 0 the name alone; 1 "%d %s",
    // 2 "%3d %s", 3 "%03d %s", 4 "[%d] %s", 5 "[%3d] %s", 6 "[%03d] %s" of id and name.
    BYTE m_visibleMacroId = 0;
    // "UseXMLColor": a macro event is drawn in the macro's colour.
    bool m_useMacroColor = true;
    // "TypeKeyFmt" 0..3: the key-name style of key-typed parameter values (FormatNoteNameStyled).
    int m_keyNameFormat = 0;
};
// Read and written on the user-interface thread.
SControlChangeSettings& GetControlChangeSettings();
// Reads or writes the three settings in the file's default section; a form read back outside
// its range becomes 0.
void ExchangeControlChangeSettings(bool save, CIniFile* ini);
// The Event-column text of a macro by the "VisibleCCMID" form.
CString FormatMacroName(int id, const CString& name, int form);

class CEventControlChange : public CEventBase {
public:
    static constexpr WORD kChunkId = 2001;    // WORD
    static constexpr WORD kChunkGate = 2002;  // nested CValueOrFormula
    static constexpr WORD kChunkValue = 2003; // nested CValueOrFormula
    static constexpr int kMaxId = CControlChangeMacro::kMaxId;
    static constexpr int kMaxPlainId = 127;

    // Id 0, gate 0, value 0.
    CEventControlChange();
    // Plain numbers; the id is held to 0..1300.
    CEventControlChange(int id, int gate, int value);
    // Independent copies of both parameters, formulas included.
    CEventControlChange(const CEventControlChange& other);
    CEventControlChange& operator=(const CEventControlChange&) = delete;
    ~CEventControlChange() override;

    int GetId() const { return m_id; }
    // Held to 0..1300.
    void SetId(int id);
    // The parameter's current number truncated toward zero: with a formula the number of its
    // last evaluation (by a send or by the edit that set it).
    int GetValue() const;
    int GetGate() const;
    // Store a plain number; a formula is dropped.
    void SetValue(int value);
    void SetGate(int gate);
    const CValueOrFormula& GetValueField() const { return *m_value; }
    const CValueOrFormula& GetGateField() const { return *m_gate; }
    // For edits of a clone (user-interface thread): the evaluation of an earlier send is
    // forgotten, the field's own number counts again.
    CValueOrFormula& GetValueField();
    CValueOrFormula& GetGateField();

    // The macro of this id in the definition of the track's port (-1 the current track); null
    // without a definition, macro table or macro.
    CControlChangeMacro* GetMacro(int track) const;
    // With a macro of the current track's definition: the gate and/or the value become the
    // parameters' defaults.
    void ApplyMacroDefaults(bool gate, bool value);
    // A formula shows its text. Else, with x the number: with useNames and a macro, the label of
    // x in the parameter's value names when it is listed; else, for a key-typed parameter of a
    // macro, the key name in the "TypeKeyFmt" style; otherwise "%d" of x.
    CString FormatValueText(bool useNames) const;
    CString FormatGateText(bool useNames) const;
    // The value of one argument word of a macro's data when this event is sent with context.
    int RenderDataWord(const CControlChangeMacro& macro, const CControlChangeMacro::SData& word, BYTE channel,
                       const SPerformContext& context) const;

    void Write(CChunkFile& file) const override;
    // The id is held to 0..1300; a stored number that is no finite number reads as 0.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int GetType() const override { return kEventTypeControlChange; }
    // The macro's colour with "UseXMLColor" and a macro, else the colour of type 3.
    COLORREF GetColor() const override;
    int GetMemorySize() const override;
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    // The send: midi/ControlChangeSend.cpp.
    void Perform(const SPerformContext& context) override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool conductor) const override { return !conductor; }
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    // The macro's memo on one line; empty without a macro.
    CString GetDescription() const override;
    // The pitch-bend macro's value column steps by 17 and 170, and by semitones for the step
    // kinds 4 and 5.
    void GetStepAmount(int* amount, bool* relative, int column, int trackIndex, int stepKind) const override;
    CString GetNameText() const override;
    bool GetNameEditText(bool fill, CString* text) const override;
    void SetNameNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out) override;
    void SetNameText(CString text, int eventIndex) override;
    bool HasGate() const override;
    CString GetGateText() const override { return FormatGateText(true); }
    bool GetGateEditText(bool fill, CString* text) const override;
    void SetGateNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out) override;
    void SetGateText(CString text, int eventIndex) override;
    void BatchChangeGate(const CBatchChangeInfo& info, int trackIndex) override;
    bool HasValue() const override;
    CString GetValueText() const override { return FormatValueText(true); }
    bool GetValueEditText(bool fill, CString* text) const override;
    void SetValueNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out,
                        bool keepDefaults) override;
    void SetValueText(CString text, int eventIndex) override;
    void BatchChangeValue(const CBatchChangeInfo& info, int trackIndex) override;

private:
    // The number a parameter is sent with: a formula of a defined parameter is evaluated (0
    // when it fails), brought into the parameter's range and stored in evaluated; a plain number
    // and an undefined parameter's number are sent as they are.
    static int SendNumber(const CValueOrFormula& field, std::atomic<float>& evaluated,
                          const CControlChangeMacro::SParam& param);
    static int CurrentNumber(const CValueOrFormula& field, const std::atomic<float>& evaluated);
    CString FormatParameterText(const CValueOrFormula& field, int number,
                                const CControlChangeMacro::SParam* param, bool useNames) const;
    // A new event of id with the macro defaults, this event's tick, auditioned.
    std::unique_ptr<CEventControlChange> MakeRenamed(int id) const;

    WORD m_id = 0;
    std::unique_ptr<CValueOrFormula> m_gate;
    std::unique_ptr<CValueOrFormula> m_value;
    // The last evaluation of a formula by a send; NaN when the field's own number counts.
    std::atomic<float> m_evaluatedGate;
    std::atomic<float> m_evaluatedValue;
};

// A typed controller id: a number (ParseIntStrict) in 0..1300, else -1 when it is a number
// outside; otherwise the id of the current definition's macro of that name (letter case
// ignored), else of the first macro whose name contains it; -1 when none.
int ParseControlChangeId(CString text);
// A stepping edit of a parameter: absolute sets current to amount; relative moves |amount|
// entries through the parameter's value names when current is listed there (forward for a
// positive amount, stopping at the ends), else adds amount. Nothing for an undefined
// parameter. True when current changed.
bool StepParameterValue(const CControlChangeMacro::SParam& param, int amount, bool relative, int& current);
// The control-change dialog's shared edit of the event at eventIndex of track (-1 current):
// the clone gets macroId; with a macro of the track's definition whose value parameter is
// defined and setValue, the value text ("@" = the old value) becomes the value within the
// parameter's range; without such a macro the value becomes 0 for an id above 127, else (with
// setValue) the text within 0..127. The gate likewise with the gate parameter, 0 without one. A
// text that fails (its message shown) changes nothing and answers false. With audition the clone
// is sent at once; its property command goes to out when given, else it is executed.
bool ApplyControlChangeEditText(int eventIndex, int macroId, bool setValue, CString valueText, bool setGate,
                                CString gateText, int track, CCommand** out, bool audition);
// The edited clone of that edit without a command; null when a text fails (its message shown only
// with showError). The caller owns the event.
std::unique_ptr<CEventControlChange> BuildControlChangeEditedEvent(int eventIndex, int macroId, bool setValue,
                                                                   CString valueText, bool setGate,
                                                                   CString gateText, bool showError,
                                                                   int track);
