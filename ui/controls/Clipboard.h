#pragma once

// Opens the clipboard around one copy or paste and closes it again when the object goes. The
// clipboard is the one installed for the program (foundation/ClipboardBlock.h; the desktop's,
// platform/gui/Clipboard.h); without one it cannot be opened. User-interface thread only.

#include "foundation/ClipboardBlock.h"

class CWnd;

class CClipboard {
public:
    // Not open yet. owner: the window on whose behalf the clipboard is used (may be null).
    explicit CClipboard(CWnd* owner);
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;
    virtual ~CClipboard();

    // TRUE at once when this object has the clipboard open; FALSE when it cannot be opened.
    BOOL Open();
    // Closes the clipboard when this object opened it.
    void Close();
    BOOL IsOpen() const { return m_open != 0; }
    CWnd* GetOwner() const { return m_owner; }
    // Removes every format, so that the program owns the content; FALSE when not open.
    BOOL Empty();
    // Places block under format while open: on success the clipboard owns the block and the
    // block is returned; null when not open or refused (the caller then still owns it).
    HGLOBAL SetData(UINT format, HGLOBAL block);
    // The clipboard's block of format while open (the clipboard keeps owning it); else null.
    HGLOBAL GetData(UINT format);

private:
    CWnd* m_owner;
    BYTE m_open = 0;
};
