#pragma once

// The property dialog of a scale event: root and scale (33 scales) or a custom set painted in
// the colours "in the scale" (5), "not in the scale" (6) and "root" (11).

#include "dialogs/EventScaleChordDlgBase.h"

class CEventScalePropertyDlg : public CEventScaleChordDlgBase {
public:
    // scale: the event edited on OK (owned by the caller).
    CEventScalePropertyDlg(CEventBase* scale, bool insert, CWnd* parent = nullptr);

protected:
    const char* GetInsertCaption() const override { return "スケールの挿入"; }
    void FillTypes(std::vector<SScaleChordListItem>* items) const override;
    void BuildColors(int root, int typeId, const CEventScaleChordBase* event, BYTE colors[12],
                     CString* name) const override;
};
