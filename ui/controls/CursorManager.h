#pragma once

// The program's own mouse cursors, cut from one picture ("Cursor.png" of the "System" folder):
// 32 x 32 cells from left to right and then band by band, in cursor order. The cursors in use:
// 0 pen, 1 select, 2 eraser, 3 track drag, 4 drop allowed, 5 drop refused, 6 hand scroll.

#include "platform/core/Collections.h"
#include "platform/gui/Cursor.h"

class CCursorManager {
public:
    static constexpr int kCellSize = 32;

    CCursorManager() = default;
    CCursorManager(const CCursorManager&) = delete;
    CCursorManager& operator=(const CCursorManager&) = delete;
    virtual ~CCursorManager();

    // Destroys the current cursors, then builds count cursors from the sheet at path. FALSE, with
    // an empty set, when the picture cannot be loaded or is not an 8-bit palette picture; a cell
    // that does not lie wholly inside the sheet leaves its cursor null.
    BOOL Load(const CString& path, int count);
    // The cursor to show for index: the standard arrow while the own cursors are switched off,
    // and for an index without a cursor.
    HCURSOR GetCursor(int index) const;
    // The loaded cursor itself, null when there is none.
    HCURSOR GetLoadedCursor(int index) const;
    int GetCount() const { return m_cursors.GetSize(); }
    BOOL UseOwnCursors() const { return m_useOwnCursors != 0; }
    void SetUseOwnCursors(BOOL use) { m_useOwnCursors = use ? 1 : 0; }

    // "UseOrgCursor" of the view's settings: 1 shows the program's cursors.
    BYTE m_useOwnCursors = 1;

private:
    void DestroyCursors();

    CArray<HCURSOR, HCURSOR> m_cursors;
};

// The process's cursor set.
CCursorManager* GetCursorManager();
