#pragma once

// The property dialog of a chord event: root and chord type (35 types, ids 100 to 134) or a
// custom set painted in the colours of the root (12) and the chord tones (13 to 17). With
// automatic preview a list choice sounds the chord for one second on the current track.

#include "dialogs/EventScaleChordDlgBase.h"
#include "foundation/IniFile.h"

class CEventChordPropertyDlg : public CEventScaleChordDlgBase {
public:
    static constexpr UINT_PTR kPreviewTimer = 103;
    static constexpr int kPreviewMilliseconds = 1000;

    // chord: the event edited on OK (owned by the caller).
    CEventChordPropertyDlg(CEventBase* chord, bool insert, CWnd* parent = nullptr);
    ~CEventChordPropertyDlg() override;

    const std::vector<BYTE>& GetSoundingKeys() const { return m_sounding; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

    const char* GetInsertCaption() const override { return "コードの挿入"; }
    void FillTypes(std::vector<SScaleChordListItem>* items) const override;
    void BuildColors(int root, int typeId, const CEventScaleChordBase* event, BYTE colors[12],
                     CString* name) const override;
    void OnListChoice(int root, int typeId) override;

private:
    void Preview(int root, int typeId);
    void StopPreview();

    CIniFile m_file;
    int m_autoPreview = 0;
    std::vector<BYTE> m_sounding;
};
