#pragma once

// The editor of the multi-channel recording routes: one list row per route {input device, channel,
// track}. A click on a cell opens a drop-down of that column's choices right below the cell. OK
// replaces the owner's rows by the list's; Cancel leaves them. Named presets of the rows live in
// "Dialog\RecordRTMulti.ini". User-interface thread only.

#include <memory>
#include <vector>

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"
#include "recording/RecordRealtimeMultiSetting.h"
#include "ui/controls/PresetDlg.h"

class CCindelData;
class CPopupListDlg;

class CRecordRealtimeMultiDlg : public CDialog, public CPresetDlg {
public:
    // The list's columns; a column's drop-down reports to the dialog with kPopupMessages[column].
    enum EColumn { kColumnDevice = 0, kColumnChannel = 1, kColumnTrack = 2, kColumnCount = 3 };
    static constexpr UINT kPopupMessages[kColumnCount] = {0x8001, 0x8002, 0x8003};

    // table: the routes edited, replaced on OK. The tracks are those of the main view's song.
    CRecordRealtimeMultiDlg(CRecordRealtimeMultiSetting* table, CWnd* parent);
    ~CRecordRealtimeMultiDlg() override;

    CListCtrl& GetList() { return m_list; }
    // "add to": a row that follows the last one (its device, the next channel and track).
    void AddItem();
    void DeleteSelectedItems();
    void DeleteAllItems();
    // Opens the drop-down of the cell at row and column (nothing for a point off the rows).
    void OnCellClicked(int row, int column);
    // The open drop-down of a column, null when none.
    CPopupListDlg* GetPopup(int column) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnDestroy() override;
    // CPresetDlg: the rows of the list through a table of their own.
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    CCindelData* GetSong() const;
    CString GetTrackName(int track) const;
    int GetItemTrack(int item) const;
    // channel 1..16 as shown; track -1 for none. The index of the new item.
    int AppendItem(const CString& deviceName, int channel, int track);
    void ShowRows(const CRecordRealtimeMultiSetting& table);
    void CopyItemsTo(CRecordRealtimeMultiSetting* table) const;
    void OpenPopup(int row, int column);
    void OnPopupMessage(int column, LPARAM code);
    void ClosePopup(int column);
    void CloseAllPopups();

    CRecordRealtimeMultiSetting* m_table; // the owner's, not owned
    CIniFile m_ini;
    CListCtrl m_list;
    std::unique_ptr<CPopupListDlg> m_popups[kColumnCount];
    int m_popupRows[kColumnCount] = {-1, -1, -1};
    // Closed drop-downs: a choice arrives while the drop-down's own handler runs, so its object
    // is deleted only when the next one opens or the dialog goes.
    std::vector<std::unique_ptr<CPopupListDlg>> m_closedPopups;
};
