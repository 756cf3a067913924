#pragma once

// The step-recording dialog: without playback, the keys held together on the MIDI keyboard
// become a chord at the play position, of the selected step length and gate percentage; when
// the last key goes up the chord is one undo step "ステップ録音" and the play position advances.
// While keys are held "Next" lengthens the chord by a step and "Forward" shortens it; after the
// commit a tie lengthens the last chord once more. With "PC keyboard" on, the PC keys and the
// on-screen keyboard right of the separator play notes as well.

#include <array>
#include <memory>

#include "editing/CommandStep.h"
#include "foundation/IniFile.h"
#include "platform/gui/ListCtrl.h"
#include "recording/RecordDlg.h"
#include "recording/RecordPcKeyboard.h"
#include "recording/RecordStepKeyboardWnd.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/IconButton.h"

class CRecordStepDlg : public CRecordDlg, public CRecordStepKeyboardWndEvent {
public:
    static constexpr UINT kCommandId = 32801;

    explicit CRecordStepDlg(CWnd* parent = nullptr);
    ~CRecordStepDlg() override;

    // CRecordDlg.
    UINT GetCommandId() const override { return kCommandId; }
    int GetIconIndex() const override { return 16; }
    const char* GetSectionName() const override { return "RecStep"; }
    void OnBeforeEdit() override;
    EKind GetRecordingKind() const override { return kKindStep; }

    void OnNoteOn(HMIDIIN device, BYTE channel, BYTE key, BYTE velocity) override;
    void OnNoteOff(HMIDIIN device, BYTE channel, BYTE key) override;
    void OnPitchBend(HMIDIIN device, int value) override;

    // CRecordStepKeyboardWndEvent.
    BYTE GetKeyLabel(BYTE position) override;
    int GetVelocity() override;
    int GetOctave() override;

    void OnStepBack();
    void OnStepNext();
    void OnAfterTie();
    void MovePlayPosition(int direction);
    void ToggleDotted();
    void ToggleTriplet();
    // The grid row of the selected step, -1 none; selecting shows the row.
    int GetSelectedRow() const;
    void SelectRow(int row);
    // A key of the step key table's function, octave and length rows; true when it was one.
    bool HandleFunctionKey(BYTE virtualKey);
    // The "Key" column: each step length's PC key.
    void UpdateKeyColumn();
    // Shows the controls right of the separator and widens the window with "PC keyboard" on.
    void UpdateLayout();
    bool IsPcKeyboard() const { return m_pcKeyboard != 0; }
    CRecordPcKeyboard& GetPcKeyboard() { return m_pcKeys; }
    CRecordStepKeyboardWnd& GetKeyboardWnd() { return m_keyboard; }
    CListCtrl& GetList() { return m_list; }
    // After the key settings: labels redrawn, the table stored, the key column refreshed, the
    // note state cleared.
    void AfterKeyConfig(bool accepted);

    // The key table in section "KeyConfig" of the dialog's settings file.
    void ExchangeKeyConfig(bool save);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct SHeld {
        BYTE held = 0;
        BYTE velocity = 0;
    };

    int GetGatePercent() const;
    int SelectedLength() const;
    void EndChord();
    bool HandleKeyDown(BYTE virtualKey);
    bool HandleKeyUp(BYTE virtualKey);
    void ReleasePcKeys();
    void RunKeyConfigDialog();

    CIniFile m_ini;
    CIconButton m_backButton;
    CIconButton m_nextButton;
    CByteArray m_lastKeys;
    CEditInt m_velocity;
    CEditInt m_octave;
    CEditInt m_gate;
    CListCtrl m_list;
    int m_pcKeyboard = 0;
    std::array<SHeld, 128> m_held{};
    CRecordStepKeyboardWnd m_keyboard;
    CSize m_fullSize;
    CRecordPcKeyboard m_pcKeys;
    std::unique_ptr<CCommandEventStepRecord> m_command;
    BYTE m_shortened = 0;
    int m_start = 0;
    int m_chordGate = 0;
    int m_step = 0;
    int m_lastBend = 0;
    int m_lastRow = -1;
    int m_lastStart = 0;
};
