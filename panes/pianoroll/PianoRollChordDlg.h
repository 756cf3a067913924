#pragma once

// The scale and chord guide's dialog and the rule that turns the song's guide into the piano
// roll's row colours. The dialog edits the song's CPianoRollChord directly: "preview" and OK
// write the controls' setting into the song and repaint the roll, Cancel puts back the setting
// of the dialog's start. The change is not an undoable edit. With "Pronunciation upon change"
// a scale or chord choice sounds its root (scale) or its tones (chord) for one second on the
// current track's output.

#include <vector>

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/ListBox.h"
#include "song/PianoRollChord.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/KeyboardWnd.h"

// Sets the piano roll's twelve guide colours from the song's guide (the keyboard pattern when
// it is off or colours by measure). Nothing without a roll.
void UpdateGuideColors();

class CPianoRollChordDlg : public CDialog, public CKeyColorEditWndEvent {
public:
    static constexpr UINT_PTR kPreviewTimer = 103;
    static constexpr UINT kPreviewMilliseconds = 1000;
    static constexpr int kColorCount = 9;
    // The palette index of each colour button, in the order of their ids.
    static constexpr BYTE kButtonColors[kColorCount] = {5, 6, 11, 12, 13, 14, 15, 16, 17};

    explicit CPianoRollChordDlg(CWnd* parent = nullptr);
    ~CPianoRollChordDlg() override;

    // Writes setting into the song, updates the guide colours and repaints the roll.
    static void Apply(const CPianoRollChord& setting);
    // The setting the controls show.
    CPianoRollChord CollectSettings();

    void OnKeyColorClick(CKeyColorEditWnd* wnd, int pitchClass) override;
    CKeyColorEditWnd* GetKeyColors() { return &m_keyColors; }
    BYTE GetCurrentColor() const { return m_nCurrentColor; }
    const std::vector<BYTE>& GetPreviewKeys() const { return m_previewKeys; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    // Members from the controls and back.
    void ReadControls();
    void ShowMembers();
    void ShowColorButtons();
    void SetMode(BYTE mode);
    // A scale or chord list changed: the guide turns to mode (scale or chord) and is previewed.
    void OnGuideChanged(BYTE mode);
    void StartPreview();
    void StopPreview();
    int SelectedData(int listId) const;

    CIniFile m_file;
    CPianoRollChord m_saved;
    CKeyColorEditWnd m_keyColors;
    CImageList m_swatches;
    CFlatButton m_colorButtons[kColorCount];
    BOOL m_bShow = FALSE;
    BOOL m_bSoundPreview = FALSE;
    BYTE m_nMode = 0;
    BYTE m_nCurrentColor = 5;
    std::vector<BYTE> m_previewKeys;
    bool m_ready = false;
};
