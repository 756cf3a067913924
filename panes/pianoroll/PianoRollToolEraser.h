#pragma once

// Three small relatives of the select tool.
//
// CPianoRollToolEraser (tool id 32852) selects like the select tool and deletes what a band
// selected when the button is released, as one undoable "範囲の削除"; it never extends or moves a
// selection. It shares the select tool's name and table ("PianoRollSelect.dat").
//
// CPianoRollToolHeader and CPianoRollToolKeyboard are never the active tool: they carry the
// user-configurable tables of presses in the ruler ("PianoRollHeader.dat") and in the keyboard
// strip ("PianoRollKeyboard.dat"), which the piano-roll tool base applies whatever tool is active.
// The mouse preference page lists and edits their tables through them. User-interface thread only.

#include "panes/pianoroll/PianoRollToolSelect.h"

class CPianoRollToolEraser : public CPianoRollToolSelect {
public:
    CPianoRollToolEraser() = default;
    ~CPianoRollToolEraser() override;

    // The base's cursor outside the note area, the selection's hit cursor on it, else cursor 2.
    BOOL OnSetCursor() override;
    // The view takes the selection, its events are marked and deleted by one command.
    void OnSelect(CSelection* selection) override;
    BOOL CanMoveSelection() override { return FALSE; }
};

class CPianoRollToolHeader : public CPianoRollToolSelect {
public:
    CPianoRollToolHeader() = default;
    ~CPianoRollToolHeader() override;

    CString GetToolName() override;
    CCindelToolMotion* GetToolMotion() override;
    void GetActions(UINT situation, CUIntArray* actions) override;
};

class CPianoRollToolKeyboard : public CPianoRollToolSelect {
public:
    CPianoRollToolKeyboard() = default;
    ~CPianoRollToolKeyboard() override;

    CString GetToolName() override;
    CCindelToolMotion* GetToolMotion() override;
    void GetActions(UINT situation, CUIntArray* actions) override;
};
