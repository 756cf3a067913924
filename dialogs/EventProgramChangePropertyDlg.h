#pragma once

// The property dialog of a program-change event of the current track: the voice is chosen by
// browsing the instrument definition of the track's port (maps, their programs, the programs'
// banks; tone lists or drum-set lists). Every choice sends the voice and can sound a preview
// note; a search walks the bank names. OK sends the event once and makes one property command
// (in drum-set mode it can also give the track the drum set's name).

#include <memory>

#include "foundation/IniFile.h"
#include "instruments/Module.h"
#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/KeyboardWnd.h"

class CEventProgramChange;

class CEventProgramChangePropertyDlg : public CDialog, public CCindelAccessor, public CKeyboardWndEvent {
public:
    static constexpr UINT_PTR kPreviewDelayTimer = 102;
    static constexpr UINT_PTR kPreviewLengthTimer = 103;

    explicit CEventProgramChangePropertyDlg(int eventIndex, CWnd* parent = nullptr);
    ~CEventProgramChangePropertyDlg() override;

    // A clone of the event with the chosen voice; null without a choice in all three lists.
    std::unique_ptr<CEventProgramChange> BuildResultEvent() const;
    // Selects the next (forward) or previous bank whose name contains the search text.
    void Search(bool forward);
    int GetMode() const { return m_mode; }

    // CKeyboardWndEvent.
    BOOL OnKeyboardHover(CKeyboardWnd* kbd, int key) override;
    BOOL OnKeyboardClick(CKeyboardWnd* kbd, int key) override;
    BOOL OnKeyboardRightClick(CKeyboardWnd* kbd, int key) override;
    BOOL OnKeyboardKeyDown(CKeyboardWnd* kbd, int key) override;
    BOOL OnKeyboardKeyUp(CKeyboardWnd* kbd, int key) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    const CModule::CInstMapPtrList* CurrentMaps() const;
    void FillMaps();
    void FillPrograms();
    void FillBanks();
    void Remember();
    void Enable();
    void Preview();
    void StopPreview();
    void SendNote(int key, int velocity);
    void ReadChecks();

    int m_eventIndex;
    int m_previewKey = -1;
    int m_previewGateDefault = 1000;
    const CModule::CInstMap* m_map = nullptr;
    const CModule::CInstPC* m_program = nullptr;
    const CModule::CInstBank* m_bank = nullptr;
    CIniFile m_file;
    CKeyboardWnd m_keyboard;
    CFlatButton m_next;
    CFlatButton m_previous;
    CEditInt m_length;
    CEditInt m_velocity;
    int m_autoPreview = 1;
    int m_mode = 0;
    int m_updateTrack = 1;
    int m_showBankNumbers = 0;
};
