#pragma once

// The property dialogs on the real frame and view of DialogTest: events are put into a track
// outside the history, their dialogs opened the way the tools open them (through the event's
// ShowPropertyDialog and the view's host), and driven while their modal loop runs.

#include <functional>
#include <memory>

#include "DialogTestSupport.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ListCtrl.h"

class PropertyDialogTest : public DialogTest {
protected:
    // Puts event at tick of track (outside the history) and answers its index.
    int Put(int track, int tick, std::unique_ptr<CEventBase> event) {
        CEventBase* raw = event.get();
        CTrack* target = Song()->GetTrack(track);
        target->InsertEventKeepEnd(tick, std::move(event));
        for (int i = 0; i < target->GetEventCount(); ++i)
            if (target->GetEvent(i) == raw)
                return i;
        return -1;
    }
    // Runs open (which opens a modal dialog) while action works in the innermost dialog, as
    // RunCommand does for menu commands.
    void RunOpen(const std::function<void()>& open, std::function<int(CDialog&)> action,
                 std::source_location where = std::source_location::current()) {
        CModalDialogDriver().Run(open, std::move(action), where);
    }
    // Opens the property dialog of event index of track 1 (the current track).
    void RunEvent(int index, std::function<int(CDialog&)> action,
                  std::source_location where = std::source_location::current()) {
        RunOpen([&] { Track()->GetEvent(index)->ShowPropertyDialog(index, 1); }, std::move(action), where);
    }
    static CString Caption(CDialog& dialog) {
        CString text;
        dialog.GetWindowText(text);
        return text;
    }
    static CListBox* ListOf(CDialog& dialog, int id) {
        return dynamic_cast<CListBox*>(dialog.GetDlgItem(id));
    }
    static CComboBox* ComboOf(CDialog& dialog, int id) {
        return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    }
    static CListCtrl* ReportOf(CDialog& dialog, int id) {
        return dynamic_cast<CListCtrl*>(dialog.GetDlgItem(id));
    }
    static CString ListText(CListBox* list, int index) {
        CString text;
        if (list && index >= 0 && index < list->GetCount())
            list->GetText(index, text);
        return text;
    }
    static CString ComboText(CComboBox* combo, int index) {
        CString text;
        if (combo && index >= 0 && index < combo->GetCount())
            combo->GetLBText(index, text);
        return text;
    }
    // Selects a list box item as the user does: selection plus the notification.
    static void SelectListItem(CDialog& dialog, int id, int index) {
        CListBox* list = ListOf(dialog, id);
        list->SetCurSel(index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    }
    static void SetText(CDialog& dialog, int id, const char* text) { dialog.SetDlgItemText(id, text); }
    int UndoCount() { return History().GetUndoCount(); }
};
