#pragma once

// The property dialog of a control-change event of the current track: the controller macro
// (a plain controller 0..127 or a macro of the track's instrument definition) chosen in the
// macro tree, and its value and gate as number-or-formula texts, picked from the macro's value
// names or on a keyboard. The edited event can be sent at any moment (by hand, or automatically
// 300 ms after the last change) and the bytes it produces shown in a monitor. OK sends the event
// once and makes one property command.

#include <memory>

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GdiObjects.h"
#include "song/CindelAccessor.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"
#include "ui/controls/EditText.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/IconButton.h"

class CEventControlChange;

class CEventControlChangePropertyDlg : public CDialog, public CCindelAccessor {
public:
    static constexpr UINT_PTR kAutoSendTimer = 105;
    static constexpr int kAutoSendDelay = 300;

    explicit CEventControlChangePropertyDlg(int eventIndex, CWnd* parent = nullptr);
    ~CEventControlChangePropertyDlg() override;

    // The shared edit of the dialog's OK and the event list's value and gate cells.
    static bool ApplyEdit(int eventIndex, int macroId, bool setValue, const CString& valueText, bool setGate,
                          const CString& gateText, int track, CCommand** out, bool send);
    // The monitor lines of what event produces on the current track's channel: "SHORT : %08x"
    // per short message, "LONG  : " and "%02x " per byte (trailing blank removed) per long one.
    static CString FormatMonitorLines(CEventBase* event);

    CControlChangeMacroTreeCtrl& GetTree() { return m_tree; }
    bool IsMonitorShown() const { return m_monitorShown; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    void ReadChecks();
    void Refresh();
    void RefreshPanel(const CControlChangeMacro::SParam* param, int staticId, CEditText& edit, int spinId,
                      int listId, int keyButtonId);
    void TakeDefaultsFromSelection();
    void AutoSend(bool now);
    void TestSend(bool now, bool showError);
    void ApplyMonitorLayout();
    void PickKey(CEditText& edit);

    int m_eventIndex;
    CIniFile m_file;
    CControlChangeMacroTreeCtrl m_tree;
    CEditText m_value;
    CEditText m_gate;
    CIconButton m_test;
    // Pick a key on a keyboard for the value and for the gate.
    CFlatButton m_valueKey;
    CFlatButton m_gateKey;
    CFont m_fixedFont;
    int m_testAuto = 0;
    int m_monitor = 0;
    int m_initValueGate = 0;
    bool m_monitorShown = true;
    bool m_initialised = false;
    int m_fullHeight = 0;
    int m_gap = 0;
};
