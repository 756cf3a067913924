#pragma once

// Edits which parts the track monitor strip shows, in which order and with which label, colour
// and width, and the strip's three options; keeps named presets of part lists in
// "Dialog\TrackMonitorBarCustomize.ini". Modal, user-interface thread.

#include <memory>
#include <vector>

#include "foundation/IniFile.h"
#include "panes/monitors/TrackMonitorPart.h"
#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"
#include "ui/controls/ColorWnd.h"
#include "ui/controls/DragInsertListCtrl.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/EditText.h"
#include "ui/controls/PresetDlg.h"

class CTrackMonitorWnd;

class CTrackMonitorBarCustomizeDlg : public CDialog, public CPresetDlg {
public:
    static constexpr int kMaxParts = 100;

    // One part as the lists and the presets carry it.
    struct SPartInfo {
        BYTE type = CTrackMonitorPart::kTypeInstrument;
        int width = 158;
        CString label;
        COLORREF color = 0;
        BYTE controller = 0;

        bool operator==(const SPartInfo& other) const {
            return type == other.type && width == other.width && label == other.label &&
                   color == other.color && controller == other.controller;
        }
        // "%d,%d,%s,%d,%d" (type, width, label, colour, controller); "," of the label as
        // "__COMMA__".
        CString Encode() const;
        // False, leaving *this alone, unless text has exactly five fields; type is held to 1..5
        // and the width of a gauge part to 1..128.
        bool Decode(const CString& text);
        static SPartInfo FromPart(CTrackMonitorPart* part);
        // An instrument part for an unknown type.
        std::unique_ptr<CTrackMonitorPart> CreatePart() const;
    };

    // strip: the strip whose parts and options are edited (the bar's when null).
    explicit CTrackMonitorBarCustomizeDlg(CWnd* parent = nullptr, CTrackMonitorWnd* strip = nullptr);
    ~CTrackMonitorBarCustomizeDlg() override;

    // The message that refuses count parts; empty when the count is accepted.
    static CString CheckPartCount(int count);
    // Writes and reads a preset section of ini (public for the tests).
    static void WriteParts(CIniFile* ini, LPCTSTR section, const std::vector<SPartInfo>& parts);
    static std::vector<SPartInfo> ReadParts(CIniFile* ini, LPCTSTR section);

    const std::vector<SPartInfo>& GetUsedParts() const { return m_used; }
    void SetUsedParts(std::vector<SPartInfo> parts);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* window) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    void FillAvailableList();
    void FillUsedList();
    void AddItem(CListCtrl* list, const SPartInfo& info, int index, bool select);
    void UpdatePropertyControls(bool force);
    int GetSingleSelection() const;
    void DeleteSelected();
    void EndDrag();
    CTrackMonitorWnd* GetStrip() const;

    CTrackMonitorWnd* m_strip;
    CIniFile m_ini;
    CColorWnd m_colorWnd;
    CEditInt m_widthEdit;
    CEditText m_labelEdit;
    CDragInsertListCtrl m_usedList;
    CListCtrl m_availableList;
    CComboBox m_modeCombo;
    int m_mode = 0;
    bool m_allTracks = true;
    bool m_showMapName = true;
    std::vector<SPartInfo> m_used;
    std::vector<SPartInfo> m_available;
    SPartInfo m_shown;
    bool m_hasShown = false;
    bool m_filling = false;
    bool m_dragging = false;
};
