#pragma once

// Pattern slice (template IDD_PATTERN_SLICE): the notes of a range of measures of the current
// track are cut at the slice positions of a pattern, captured from a measure of the track or
// registered earlier under a name ("Dialog\PatternSlice.ini": the names in "PresetList", each
// pattern in "Preset\" + the name, and the remembered mode, velocity switch and pattern name in
// "General"). The audition slices without history and plays; Space auditions or stops.

#include "dialogs/CommandPreviewDlg.h"
#include "editing/SlicePattern.h"
#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/PresetDlg.h"

class CCommand;

class CPatternSliceDlg : public CDialog, public CCommandPreviewDlg {
public:
    explicit CPatternSliceDlg(CWnd* parent);
    ~CPatternSliceDlg() override;

    // The slice positions of measure of the current track: the first note's offset, then every
    // note farther than tolerance ticks from the note before it (kept or skipped).
    static void CapturePattern(int measure, int tolerance, CSlicePattern* pattern);
    // The command from the controls, null (after its message) when it cannot be built; the
    // caller owns it.
    CCommand* BuildCommand();
    CPresetComboBox& GetPatternList() { return m_patterns; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Enable();
    void OnRegister();
    void OnDelete();

    CIniFile m_ini;
    CString m_defaultPattern;
    CPresetComboBox m_patterns;
    CEditInt m_tolerance;
    CEditInt m_lastMeasure;
    CEditInt m_firstMeasure;
    CEditInt m_patternMeasure;
    int m_sourceMode = 0;
    int m_velocity = 0;
    CString m_lastName;
};
