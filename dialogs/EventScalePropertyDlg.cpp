#include "dialogs/EventScalePropertyDlg.h"

#include "resources/ResourceIds.h"
#include "song/EventScaleChord.h"

CEventScalePropertyDlg::CEventScalePropertyDlg(CEventBase* scale, bool insert, CWnd* parent)
    : CEventScaleChordDlgBase(IDD_EVENT_SCALE_PROPERTY, scale, insert, IDC_SCALE_TYPE,
                              {{IDC_SCALE_COLOR_5, 5}, {IDC_SCALE_COLOR_6, 6}, {IDC_SCALE_COLOR_11, 11}},
                              parent) {}

void CEventScalePropertyDlg::FillTypes(std::vector<SScaleChordListItem>* items) const {
    CScaleManager::FillListBox(items);
}

void CEventScalePropertyDlg::BuildColors(int root, int typeId, const CEventScaleChordBase* event,
                                         BYTE colors[12], CString* name) const {
    std::unique_ptr<CScale> scale;
    if (const auto* source = dynamic_cast<const CEventScale*>(event)) {
        scale = source->ToScale();
    } else {
        scale = std::make_unique<CScale>();
        scale->m_root = static_cast<BYTE>(root);
        scale->m_typeId = typeId;
    }
    scale->BuildKeyColors();
    *name = scale->GetName();
    std::copy(scale->m_keyColors, scale->m_keyColors + 12, colors);
}
