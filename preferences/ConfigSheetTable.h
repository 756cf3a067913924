#pragma once

// A preferences page made of settings bound to ini keys: each row is a label with a drop-down
// list, a check box, an integer field with its up-down control, a group of radio buttons, a text
// field (with a browse button) or a device list. The page lays its controls out from its rows,
// reads every key when it is made and, on Apply, writes exactly the keys whose value changed,
// then lets the owners know (CConfigDlg::NotifyOwner with the file's name).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "preferences/ConfigDlg.h"

class CEditInt;
class CFontComboBox;

enum class EPrefControl { Combo, Check, Int, Radio, Text, InDevice, OutDevice, Font };
enum class EPrefValue { Bool, Int, String };

// Flags of a row.
constexpr unsigned kPrefInverted = 0x01;     // a check box or a two-item list stands for !value
constexpr unsigned kPrefBrowseFile = 0x02;   // a text field with a song-file browse button
constexpr unsigned kPrefBrowseFolder = 0x04; // a text field with a folder browse button
constexpr unsigned kPrefNoStore = 0x08;      // the value lives in its owner, not in a file

struct SPrefBinding {
    EPrefControl control = EPrefControl::Combo;
    int id = 0;
    const char* label = "";
    const char* file = ""; // relative to the per-user folder; "@layout" for the window layout file
    const char* section = "General";
    const char* key = "";
    EPrefValue value = EPrefValue::Int;
    int defaultValue = 0;
    int min = 0; // integer fields
    int max = 0;
    std::vector<const char*> items; // list items or radio-button texts
    unsigned flags = 0;
    int bit = 0;      // a bit of an int key (several check boxes share the key)
    int element = -1; // an element of a "%d,%d,..." key
    int elementCount = 0;
    int buddyId = 0; // the up-down control of an integer field, or the browse button
    int offset = 0;  // shown value = stored value + offset
    const char* suffix = nullptr;
    const char* defaultText = "";
    // Every (control id, value) pair must hold for the row to be enabled (check boxes 0/1,
    // lists and radio groups their index).
    std::vector<std::pair<int, int>> enabledWhen;
    // The ids of the row's label and of the text after its field (0: the text has no id); they
    // are enabled with the row.
    int labelId = 0;
    int suffixId = 0;
    // The radio buttons' ids when they are not id, id + 1, ...
    std::vector<int> radioIds;
};

// The id of radio button index of a radio row.
int PrefRadioId(const SPrefBinding& row, size_t index);

class CConfigSheetTable : public CConfigSheet {
public:
    CConfigSheetTable(UINT templateId, const char* caption, std::vector<SPrefBinding> rows);
    ~CConfigSheetTable() override;

    BOOL CreatePage(CConfigDlg* dialog) override;
    void Apply() override;
    // The device lists are filled again, each keeping its choice.
    void OnShowAgain() override;

    // The value a row shows now (list index, check state, number, or for text rows 0) and its
    // text; for tests and for the enabling rules.
    int GetControlValue(int id) const;

    // Values kept by an owner in memory (rows with kPrefNoStore): read when the page is made,
    // given back on Apply when changed.
    using OwnerGet = std::function<int()>;
    using OwnerSet = std::function<void(int)>;
    void BindOwner(int id, OwnerGet get, OwnerSet set);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void UpdateEnabling();

private:
    struct SRowState {
        int intValue = 0;
        CString text;
    };
    void BuildTemplate();
    // Lists the devices of a device row as the system offers them now, keeping the row's choice
    // (also a device that is no longer present, so that it is saved unchanged).
    void FillDeviceCombo(const SPrefBinding& row);
    void ReadValues();
    SRowState ReadControl(const SPrefBinding& row) const;
    // Holds the typed text of an integer field to its range and takes it as the field's value.
    void CheckIntField(const SPrefBinding& row);
    void ShowValue(const SPrefBinding& row, const SRowState& state);
    CString ResolveFile(const char* file) const;
    void Browse(const SPrefBinding& row);

    const char* m_caption;
    std::vector<SPrefBinding> m_rows;
    std::vector<SDialogItemTemplate> m_items;
    std::deque<CString> m_itemTexts; // owns the texts the items point at
    SDialogTemplate m_template;
    std::vector<SRowState> m_initial;
    std::map<int, std::unique_ptr<CEditInt>> m_edits;
    std::map<int, std::unique_ptr<CFontComboBox>> m_fonts;
    std::map<int, std::pair<OwnerGet, OwnerSet>> m_owners;
    std::vector<std::vector<CString>> m_deviceItems;
};
