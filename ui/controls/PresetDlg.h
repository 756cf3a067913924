#pragma once

// Named presets of a dialog. A dialog that offers them derives from CPresetDlg besides CDialog,
// has the preset row in its template (the editable combo box IDC_PRESET_COMBO, the save button
// IDC_PRESET_SAVE and the delete button IDC_PRESET_DELETE), keeps its ini file open for its whole
// life, calls InitPresets while it initialises, offers every message to HandlePresetCommand first
// and writes and reads its values in SavePreset and LoadPreset.
//
// The file holds the names in the section "PresetList" ("Count", then "Data000", "Data001"...,
// as typed, in the order of the combo box) and the values of each preset in the section
// "Preset\" followed by the escaped name. Name keys at or beyond "Count" are ignored and not
// removed. The last confirmed values of a dialog live in the section "Default".

#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ToolTipCtrl.h"
#include "ui/controls/FlatButton.h"

class CIniFile;

// The escaped form of a preset name for its section: ini section names cannot hold brackets, so
// "[" becomes "___SECST___" and "]" becomes "___SECED___".
CString EscapePresetSectionName(const CString& name);

// The combo box of the names.
class CPresetComboBox : public CComboBox {
public:
    // Selects name, adding it when the list has no entry of that name (compared without case),
    // and turns name into its escaped form. With readText the name is the box's edit text first.
    // An empty name is refused with a message box (FALSE).
    BOOL AddName(CString& name, BOOL readText);
    // Deletes the entry of name and empties the edit text; name becomes its escaped form. An
    // empty name or one that is not in the list is refused with a message box (FALSE).
    BOOL RemoveName(CString& name, BOOL readText);
    // "Count" and one "Data%03d" key per entry.
    void WriteList(CIniFile* ini, LPCTSTR section);
    // Replaces the entries by the names of the section; missing name keys below "Count" give
    // empty entries. At most kMaxNames are read, so that a damaged count cannot stall the dialog.
    void ReadList(CIniFile* ini, LPCTSTR section);
    // The selected entry's text, escaped; empty when nothing is selected.
    CString GetSelectedSectionName() const;

    static constexpr int kMaxNames = 1000;
};

class CPresetDlg {
public:
    CPresetDlg() = default;
    CPresetDlg(const CPresetDlg&) = delete;
    CPresetDlg& operator=(const CPresetDlg&) = delete;
    virtual ~CPresetDlg() = default;

    // Takes over the dialog's preset row and reads the names. ini is the dialog's own file; it
    // must stay valid while the dialog exists.
    void InitPresets(CDialog* dialog, CIniFile* ini);
    // The dialog's window procedure offers every message here first and returns *result when
    // the answer is TRUE: a selection in the combo box loads that preset, the save button adds
    // the typed name and stores the values under it, the delete button removes the name and its
    // section.
    BOOL HandlePresetCommand(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The main frame's command pictures, which the save and delete buttons show (pictures 3 and
    // 14); the frame sets them while it exists. Without them the buttons keep their texts.
    static void SetCommandImages(CImageList* images);
    // Whether the keyboard focus lies in the preset combo box (its edit field), so that the
    // dialog does not take Enter and other keys typed into a name as its own.
    BOOL IsPresetComboFocused() const;
    // The dialog's last values in the section "Default": restored as the last step of its
    // initialisation, stored when it is confirmed.
    void LoadDefault() { LoadPreset("Default"); }
    void SaveDefault() { SavePreset("Default"); }

protected:
    // The dialog writes its current values into section, or reads section into its controls.
    virtual void SavePreset(LPCTSTR section) = 0;
    virtual void LoadPreset(LPCTSTR section) = 0;

    CPresetComboBox m_presetCombo;
    CFlatButton m_presetSaveButton;
    CFlatButton m_presetDeleteButton;
    CToolTipCtrl m_presetTips;
    CIniFile* m_presetIni = nullptr; // the dialog's, not owned
};
