#pragma once

// Two note commands of the piano roll: note join merges the selected notes of each key into the
// first of them, which then lasts to the latest end among them; onion-skin note copy copies into
// the current track the notes of the tracks shown behind it as onion skin that lie inside the
// current selection.

#include <memory>

#include "editing/Command.h"

class CCommandEventNoteJoin : public CCommandEventListUtility {
public:
    CCommandEventNoteJoin() = default;

    // Refuses without a selection and when nothing changed.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "結合"; }

private:
};

class CCommandEventOnionskinNoteReplicate : public CCommandEvent {
public:
    CCommandEventOnionskinNoteReplicate();

    // Refuses unless the selection lies on the current track only, the current track's onion
    // skin is on and shows a track, and at least one note was copied.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "オニオンスキンノートの複製"; }

private:
    CCommandList m_list;
};
