#include "panes/curves/CurveComboBox.h"

#include <cstdlib>

#include "editing/CommandManager.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "panes/curves/CurveComboBoxCustomizeDlg.h"
#include "panes/eventgraph/CurveFormula.h"
#include "panes/eventgraph/EventGraphToolPen.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Edit.h"
#include "platform/gui/FrameWnd.h"
#include "song/CindelData.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/FrameServices.h"

namespace {

constexpr const char* kSection = "ComboBox";

bool g_loaded = false;

} // namespace

SCurveComboSettings& GetCurveComboSettings() {
    static SCurveComboSettings settings;
    if (!g_loaded)
        ExchangeCurveComboSettings(FALSE);
    return settings;
}

void ExchangeCurveComboSettings(BOOL save) {
    g_loaded = true;
    SCurveComboSettings& settings = GetCurveComboSettings();
    CIniFile ini(CCurveFormulaManager::kIniFileName, CIniFile::kUserFolder);
    if (save) {
        ini.WriteBool(kSection, "Default", settings.isDefault);
        CString data;
        for (int i = 0; i < settings.items.GetSize(); ++i) {
            CString part;
            part.Format(i == 0 ? "%d" : ",%d", settings.items[i]);
            data += part;
        }
        ini.WriteString(kSection, "Data", data);
        return;
    }
    settings.isDefault = ini.GetBool(kSection, "Default", true);
    settings.items.RemoveAll();
    CStringArray parts;
    SplitStringSkipEmpty(&parts, ini.GetString(kSection, "Data", ""), ",");
    for (int i = 0; i < parts.GetSize(); ++i) {
        // Only ids of shapes: anything else in the file has no item to show.
        const long id = std::strtol(parts[i], nullptr, 10);
        if (id > 0 && id <= 0xFFFF && GetCurveItem(static_cast<WORD>(id), nullptr, nullptr))
            settings.items.Add(static_cast<WORD>(id));
    }
}

BOOL GetCurveItem(WORD id, CString* label, int* image) {
    const CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance();
    const CCurveFormulaManager& curves = CCurveFormulaManager::GetInstance();
    CString text;
    int picture = 0;
    if (id == kCurveIdFreehand) {
        text = "フリーハンド";
        picture = toolBars ? toolBars->GetButtonImage(id) : 0;
    } else if (id == kCurveIdLine || id == kCurveIdGentle || id == kCurveIdFast || id == kCurveIdSShape ||
               id == kCurveIdRandom) {
        curves.GetCurve(id, &text, nullptr);
        picture = toolBars ? toolBars->GetButtonImage(id) : 0;
    } else if (id >= kCurveIdFirstCustom && id <= kCurveIdLastCustom) {
        text.Format("(Custom%d)", id - kCurveIdFirstCustom);
        CString registered;
        if (curves.GetCurve(id, &registered, nullptr))
            text = registered;
    } else {
        return FALSE;
    }
    if (label)
        *label = text;
    if (image)
        *image = picture < 0 ? 0 : picture;
    return TRUE;
}

void RefreshCurveComboBoxes() {
    CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance();
    if (!toolBars)
        return;
    toolBars->RefillComboBoxes(kToolBarChildCurveShape);
    toolBars->SelectComboByItemData(kToolBarChildCurveShape,
                                    static_cast<DWORD_PTR>(CEventGraphToolPen::s_settings.curveId));
}

void SetCurveInterval(int interval) {
    IPaneViewServices* view = GetPaneViewServices();
    CCindelData* song = view ? view->GetData() : nullptr;
    if (song && song->GetPointInterval() != interval) {
        song->SetPointInterval(interval);
        // The interval is saved with the song but kept by no command: closing must ask to save.
        if (CCommandManager* commands = view->GetCommandManager()) {
            const bool modified = view->IsModified();
            commands->MarkModified();
            if (!modified)
                view->UpdateTitle();
        }
    }
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance())
        toolBars->SetEditIntValue(kToolBarChildCurveInterval, interval);
    if (view)
        view->GetSettings().egStep = interval;
}

// --- The shape chooser --------------------------------------------------------------------------

std::unique_ptr<CCustomToolBarChild> CCurveComboBox::CreateInstance() const {
    return std::make_unique<CCurveComboBox>();
}

CString CCurveComboBox::GetName() const {
    return "直線・曲線";
}

BOOL CCurveComboBox::Create(RECT rect, CWnd* toolBar) {
    if (!CCustomToolBarComboBoxIL::Create(rect, toolBar))
        return FALSE;
    TakeCommandImageList();
    Refill();
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemData(i) == static_cast<DWORD_PTR>(CEventGraphToolPen::s_settings.curveId))
            SetCurSel(i);
    return TRUE;
}

void CCurveComboBox::Refill() {
    if (!GetSafeHwnd())
        return;
    ResetItems();
    const SCurveComboSettings& settings = GetCurveComboSettings();
    CWordArray ids;
    if (settings.isDefault) {
        for (WORD id : kCurveStandardIds)
            ids.Add(id);
        for (WORD id = kCurveIdFirstCustom; id <= kCurveIdLastCustom; ++id)
            if (CCurveFormulaManager::GetInstance().GetCurve(id, nullptr, nullptr))
                ids.Add(id);
    } else {
        ids.Copy(settings.items);
    }
    for (int i = 0; i < ids.GetSize(); ++i) {
        CString label;
        int image = 0;
        if (GetCurveItem(ids[i], &label, &image))
            AddItem(label, image, ids[i]);
    }
    AddItem("カスタマイズ...", kCustomizeImage, 0);
}

// --- The interval edit --------------------------------------------------------------------------

std::unique_ptr<CCustomToolBarChild> CCurveIntervalEdit::CreateInstance() const {
    return std::make_unique<CCurveIntervalEdit>();
}

CString CCurveIntervalEdit::GetName() const {
    return "直線・曲線の間隔";
}

CString CCurveIntervalEdit::GetLabel() const {
    return "C.St: ";
}

BOOL CCurveIntervalEdit::Create(RECT rect, CWnd* toolBar) {
    if (!CCustomToolBarEditInt::Create(rect, toolBar))
        return FALSE;
    SetValueRange(48, 1, 99999);
    return TRUE;
}

// --- The frame's side ---------------------------------------------------------------------------

BOOL HandleCurveToolBarNotify(UINT id, UINT code, CWnd* control) {
    if (id == kToolBarChildCurveInterval) {
        auto* edit = dynamic_cast<CCurveIntervalEdit*>(control);
        if (code == EN_CHANGE && edit && edit->OnChange())
            SetCurveInterval(edit->GetValue());
        return TRUE;
    }
    if (id != kToolBarChildCurveShape)
        return FALSE;
    auto* combo = dynamic_cast<CCurveComboBox*>(control);
    if (code != CBN_SELCHANGE || !combo)
        return TRUE;
    const int index = combo->GetCurSel();
    const DWORD_PTR data = index >= 0 ? combo->GetItemData(index) : 0;
    if (data != 0) {
        IPaneViewServices* view = GetPaneViewServices();
        if (ITrackSheetEventGraphs* graphs =
                view && view->GetTrackSheet() ? view->GetTrackSheet()->GetEventGraphs() : nullptr)
            graphs->SelectCurve(static_cast<int>(data));
        else
            CEventGraphToolPen::s_settings.curveId = static_cast<int>(data);
        return TRUE;
    }
    CCurveComboBoxCustomizeDlg dialog(GetFrameWindow());
    if (dialog.DoModal() != IDOK) {
        if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance())
            toolBars->SelectComboByItemData(kToolBarChildCurveShape,
                                            static_cast<DWORD_PTR>(CEventGraphToolPen::s_settings.curveId));
    }
    return TRUE;
}
