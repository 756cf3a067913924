#pragma once

// What the chord and the scale property dialogs share: a root list, a type list, the choice
// between the list and a custom set painted on a one-octave key colour editor, a free name, and
// the colour buttons. Both edit an event that their caller owns, and only on OK: root and type
// from the lists, and in customize mode the twelve painted colour indexes and the name.

#include <vector>

#include "platform/gui/Dialog.h"
#include "platform/gui/ImageList.h"
#include "song/CindelAccessor.h"
#include "song/ScaleChord.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/KeyboardWnd.h"

class CEventScaleChordBase;

class CEventScaleChordDlgBase : public CDialog, public CKeyColorEditWndEvent, public CCindelAccessor {
public:
    static constexpr int kModeList = 0;
    static constexpr int kModeCustom = 1;

    int GetMode() const { return m_mode; }
    CKeyColorEditWnd* GetKeyColors() { return &m_keyColors; }

protected:
    struct SColorButton {
        int id;
        BYTE color;
    };

    CEventScaleChordDlgBase(UINT templateId, CEventBase* event, bool insert, int typeListId,
                            std::vector<SColorButton> buttons, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnKeyColorClick(CKeyColorEditWnd* wnd, int pitchClass) override;

    // The kind's own parts: the insert caption, the type table, the colours and name of a
    // root and type (or of the event), and what follows a list choice.
    virtual const char* GetInsertCaption() const = 0;
    virtual void FillTypes(std::vector<SScaleChordListItem>* items) const = 0;
    virtual void BuildColors(int root, int typeId, const CEventScaleChordBase* event, BYTE colors[12],
                             CString* name) const = 0;
    virtual void OnListChoice(int root, int typeId) { (void)root, (void)typeId; }

    int SelectedRoot() const;
    int SelectedType() const;
    void SetMode(int mode);
    void Enable();

    CEventScaleChordBase* m_event;
    bool m_insert;
    int m_typeListId;
    int m_mode = kModeList;
    BYTE m_currentColor = 5;
    std::vector<SColorButton> m_buttonInfo;
    CKeyColorEditWnd m_keyColors;
    CImageList m_swatches;
    std::vector<std::unique_ptr<CFlatButton>> m_buttons;
};
