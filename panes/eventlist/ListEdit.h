#pragma once

// The event list's in-place editor: a one-line edit that tells its listener when it loses the
// focus, unless it is being closed. Close marks it as closing and destroys its window; the
// object itself must be deleted later by its owner, never from inside one of its own handlers
// (the focus loss that reports it may be on the stack).

#include "platform/gui/Edit.h"

class CListEdit;

class CListEditEvent {
public:
    // The editor lost the focus while open. Called from the editor's own handler.
    virtual void OnEditKillFocus(CListEdit* edit) = 0;

protected:
    ~CListEditEvent() = default;
};

class CListEdit : public CEdit {
public:
    explicit CListEdit(CListEditEvent* listener) : m_listener(listener) {}

    // Destroys the window without reporting the focus loss that this causes.
    void Close();
    BOOL IsClosing() const { return m_closing; }
    CString GetText() const;

protected:
    void OnKillFocus(CWnd* newWindow) override;

private:
    CListEditEvent* m_listener;
    BOOL m_closing = FALSE;
};
