#pragma once

// The system-exclusive reception dialog: every system-exclusive message of the chosen MIDI input
// device becomes an event of the current track at the play position, which then advances by the
// step, so that a bulk dump lands as a row of events. What arrives until the next edit, undo,
// redo, change of the current track or the dialog's closing is one undo step.

#include <memory>

#include "editing/CommandInput.h"
#include "foundation/IniFile.h"
#include "platform/gui/ComboBox.h"
#include "recording/RecordDlg.h"
#include "ui/controls/EditInt.h"

class CMidiInDevice;

class CRecordExclusiveDlg : public CRecordDlg {
public:
    static constexpr UINT kCommandId = 32802;

    explicit CRecordExclusiveDlg(CWnd* parent = nullptr);
    ~CRecordExclusiveDlg() override;

    // CRecordDlg.
    UINT GetCommandId() const override { return kCommandId; }
    int GetIconIndex() const override { return 17; }
    const char* GetSectionName() const override { return "RecExc"; }
    void OnBeforeEdit() override;
    EKind GetRecordingKind() const override { return kKindExclusive; }

    void OnLongMessage(HMIDIIN device, const BYTE* data, DWORD length) override;

    // The device of the combo box's selection (the null device when nothing is selected).
    CMidiInDevice* GetDevice() const { return m_device; }
    bool IsCollecting() const { return m_command != nullptr; }

    // The bytes as system-exclusive text: " %02xh" each, the leading blank dropped.
    static CString MakeDataText(const BYTE* data, DWORD length);

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OpenDevice();
    CString GetSelectedName() const;
    void Commit();

    CIniFile m_ini;
    CMidiInDevice* m_device = nullptr;
    std::unique_ptr<CCommandEventExclusiveRecord> m_command;
    CEditInt m_step;
    CComboBox m_devices;
};
