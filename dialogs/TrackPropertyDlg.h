#pragma once

// The properties of the song's tracks: name, port, channel, melody or rhythm with the drum set,
// tick correction from a measure, key and gate correction, onion-skin colour and key range. The
// user moves between tracks inside the dialog and may change several; OK makes one
// CCommandTrackProperty of every changed track. The change can be auditioned first: it is
// applied outside the undo history and taken back by Cancel Audition, Cancel, OK or the next
// audition.

#include <memory>
#include <vector>

#include "dialogs/CommandPreviewDlg.h"
#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/IconButton.h"
#include "ui/controls/TreeComboBox.h"

class CCommandTrackProperty;

// For a conductor song track only the names count; otherwise every edited property.
bool TrackPropertiesEqual(const CTrack* songTrack, const CTrack* copy);

class CTrackPropertyDlg : public CDialog,
                          public CCommandPreviewDlg,
                          public CCindelAccessor,
                          public CTreeComboBoxEvent {
public:
    static constexpr BYTE kOnionAuto = 255;

    explicit CTrackPropertyDlg(CWnd* parent = nullptr);
    ~CTrackPropertyDlg() override;

    CTrack* GetWorkingCopy(int index);
    void SelectTarget(int index);
    int GetTarget() const { return m_target; }
    // The command of every changed working copy; force makes an empty one run.
    std::unique_ptr<CCommandTrackProperty> BuildCommand(bool force);
    // The name that the drum-set face shows: the last line of the drum-set name.
    const CString& GetDrumSetName() const { return m_drumSetName; }
    bool IsAuditioning() const { return GetPreviewCommand() != nullptr; }
    CTreeComboBox& GetDrumSetCombo() { return m_drumSet; }

    // CTreeComboBoxEvent.
    void OnTreeComboDropDown(CTreeComboBox* combo, CPopupTreeDlg* popup) override;
    BOOL OnTreeComboSelect(CTreeComboBox* combo, CPopupTreeDlg* popup) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem) override;

private:
    void LoadControls();
    void StoreControls();
    void UpdateArrowButtons();
    void UpdateEnables();
    // The drum set becomes item's name path: its ancestors' texts and its own, one per line.
    void SetDrumSetFromTree(CTreeCtrl* tree, HTREEITEM item);
    void ShowDrumSetName();

    std::vector<std::unique_ptr<CTrack>> m_copies;
    int m_target = -1;
    CString m_drumSetName;
    CFlatButton m_previousButton;
    CFlatButton m_nextButton;
    CTreeComboBox m_drumSet;
    CEditInt m_channel;
    CEditInt m_tick;
    CEditInt m_from;
    CEditInt m_key;
    CEditInt m_gate;
    CEditInt m_low;
    CEditInt m_high;
};
