#pragma once

// The MIDI-OUT page: one row per output port A to P with its device and its instrument
// definition. A click on a device cell opens a list of the output devices, a click on a
// definition cell a tree of the definitions by folder. Apply gives every row to its port and has
// the owner save and reopen the ports.

#include <functional>
#include <memory>

#include "preferences/ConfigDlg.h"

class CImageList;
class CListCtrl;
class CMidiOutPort;
class CPopupListDlg;
class CPopupTreeDlg;

class CConfigSheetMidiOut : public CConfigSheet {
public:
    static constexpr UINT kDeviceChosen = 0x8001;
    static constexpr UINT kDefinitionChosen = 0x8002;

    // ports: the view's output ports (count of them); save writes "MidiOut.ini" and reopens them.
    CConfigSheetMidiOut(CMidiOutPort* ports, int count, std::function<void()> save,
                        CImageList* images = nullptr);
    ~CConfigSheetMidiOut() override;

    BOOL CreatePage(CConfigDlg* dialog) override;
    void Apply() override;

    CListCtrl* GetList() const;
    // Opens the popup of a cell (column 1 devices, 2 definitions; others do nothing).
    void OnCellClicked(int row, int column);
    CPopupListDlg* GetDevicePopup() const { return m_devicePopup.get(); }
    CPopupTreeDlg* GetDefinitionPopup() const { return m_definitionPopup.get(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    void OpenDevicePopup(int row);
    void OpenDefinitionPopup(int row);
    void OnDevicePopup(WPARAM code);
    void OnDefinitionPopup(WPARAM code);
    void PlacePopup(CWnd* popup, int row, int column, int cx, int cy);

    CMidiOutPort* m_ports;
    int m_count;
    std::function<void()> m_save;
    CImageList* m_images;
    std::unique_ptr<CPopupListDlg> m_devicePopup;
    std::unique_ptr<CPopupTreeDlg> m_definitionPopup;
    int m_popupRow = -1;
};
