#pragma once

// The in-place editor of the lists and the tree combo boxes: an edit that tells its listener when
// it loses the focus, unless its owner closed it. Owners close it only through Close (one guard
// for Enter, Escape and the focus loss) and delete the object only after its handlers have
// returned, since a close may start inside the edit's own focus-loss or key handling.

#include "platform/gui/Edit.h"

class CKillFocusableEdit;

class CKillFocusableEditEvent {
public:
    virtual ~CKillFocusableEditEvent() = default;
    // The edit lost the focus while open. The edit is still inside its focus-loss handler: the
    // listener may Close it but must defer deleting it.
    virtual void OnEditKillFocus(CKillFocusableEdit* edit) = 0;
};

class CKillFocusableEdit : public CEdit {
public:
    // listener may be null.
    explicit CKillFocusableEdit(CKillFocusableEditEvent* listener) : m_listener(listener) {}
    ~CKillFocusableEdit() override;

    // Sets the closing flag and destroys the window, so that the focus loss the close causes is
    // not reported. A second call does nothing.
    void Close();
    BOOL IsClosing() const { return m_closing; }

protected:
    void OnKillFocus(CWnd* newWindow) override;

private:
    BYTE m_closing = FALSE;
    CKillFocusableEditEvent* m_listener;
};
