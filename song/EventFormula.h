#pragma once

// An assignment "variable = expression" that runs when playback reaches it: the expression's
// result is stored under the name in the variable table of the view's song, where the formulas
// of later controller values and tempos find it. Allowed in every track; sends no MIDI.

#include "song/EventBase.h"
#include "song/SongVariables.h"

class CEventFormula : public CEventBase {
public:
    static constexpr WORD kChunkName = 2001;       // string
    static constexpr WORD kChunkExpression = 2002; // string, parsed again when read

    CEventFormula();
    CEventFormula(const CEventFormula& other);
    CEventFormula& operator=(const CEventFormula& other) = delete;

    const CString& GetVariableName() const { return m_name; }
    const CCindelParamFormula& GetExpression() const { return *m_expression; }
    // Sets the name and parses the expression; false (the expression kept as text that fails
    // to evaluate) when it does not parse.
    bool SetAssignment(const CString& name, const CString& expression);

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int GetType() const override { return kEventTypeFormula; }
    // The object's size plus the expression's.
    int GetMemorySize() const override;
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    // Evaluates the expression and stores the result in the view's song (not the context's);
    // nothing for an empty name or a failing expression. Runs on the playback thread too.
    void Perform(const SPerformContext& context) override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool) const override { return true; }
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    // "%s = %s" of name and expression; "変数代入式" for an empty assignment.
    CString GetNameText() const override;
    bool GetNameEditText(bool fill, CString* text) const override;
    void SetNameText(CString text, int eventIndex) override;

private:
    CString m_name;
    std::unique_ptr<CCindelParamFormula> m_expression;
};

// Carries out a typed assignment for the event at eventIndex of the current track: the text is
// checked ("name = expression", a name without "+-*/()", one "="), the expression must parse
// and evaluate (every failure shown in a message box), the changed clone is performed once and
// then replaces the event. An empty text empties the assignment. True when the command was made.
bool ApplyFormulaAssignmentText(int eventIndex, CString text);
