#pragma once

// The pen-chord dialog: edits copies of the 120 pen-chord slots (name and offset text), lets the
// user reorder them by dragging, shows the offsets of the built-in chord types as samples and
// sounds a chord on the current track's channel. Only OK changes the manager and its ini file.

#include <memory>
#include <vector>

#include "panes/pianoroll/PenChord.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListBox.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/IconButton.h"

class CImageList;
class CMidiOutDevice;

class CPenChordDlg : public CDialog {
public:
    static constexpr UINT_PTR kAuditionTimer = 103;
    static constexpr UINT kAuditionMilliseconds = 400;
    static constexpr int kDefaultBaseKey = 60;
    static constexpr BYTE kAuditionVelocity = 100;
    // The picture of the audition button in the main frame's command image list.
    static constexpr int kAuditionImage = 75;

    // The main frame's command image list, installed by the application once the frame made it
    // (null: the audition button shows its caption alone). Not owned.
    static void SetCommandImageList(CImageList* images);

    // manager null: the process-wide one.
    explicit CPenChordDlg(CWnd* parent = nullptr, CPenChordManager* manager = nullptr);
    ~CPenChordDlg() override;

    // The copy shown in list row index (null outside the list); for tests and the owner.
    const CPenChord* GetSlotCopy(int index) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    // The slot list: a drag list that tells the dialog where a moved entry landed.
    class CSlotList : public CDragListBox {
    public:
        explicit CSlotList(CPenChordDlg* owner) : m_owner(owner) {}

    protected:
        void Dropped(int sourceIndex, CPoint point) override;

    private:
        CPenChordDlg* m_owner;
    };

    CPenChord* GetCopy(int index) const;
    // "No.%03d %s" with the row's number from 1 and the name, or "未登録" for an unregistered slot.
    static CString FormatSlotText(int index, const CPenChord* chord);
    // Rewrites a row's text in place, keeping its item data and the selection.
    void RefreshSlotText(int index);
    void ShowSelectedSlot();
    void OnSlotMoved(CPenChord* moved);
    void OnNameChanged();
    void OnOffsetsChanged();
    void OnSampleChanged();
    void Audition();
    void ReleaseAudition();
    // Sets a control's text so that its change handler ignores it.
    void SetTextQuietly(int id, const CString& text);

    CPenChordManager* m_manager;
    CSlotList m_slots;
    CEditInt m_baseKey;
    CIconButton m_audition;
    std::vector<std::unique_ptr<CPenChord>> m_copies; // owned for the list rows
    // Off while the dialog writes the edits' texts itself.
    bool m_ready = false;
    // The keys the audition sounded, with the device and channel they went to.
    std::vector<BYTE> m_soundingKeys;
    CMidiOutDevice* m_auditionDevice = nullptr;
    BYTE m_auditionChannel = 0;
};
