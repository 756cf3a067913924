#pragma once

// The event list's one mouse tool: a click selects a cell and starts a range drag, Ctrl+click
// toggles a row in the selection, Shift+click extends the range to the row, a double click opens
// the event's property dialog, the middle button drags the list, and a right drag with Ctrl
// changes the value under the pointer, one undo step per drag. The actions come from the table
// "MouseTool\EventList.dat", which the preferences page does not offer.

#include <memory>

#include "panes/framework/CindelTool.h"

class CCommand;
class CEventListWnd;

class CEventListTool : public CCindelTool {
public:
    enum EAction : UINT {
        kActionSelect = 1,
        kActionPopup = 2,
        kActionProperty = 3,
        kActionScrollDrag = 4,
        kActionExtend = 5,
        kActionToggle = 6,
        kActionValueDrag = 7,
        kActionValueZero = 8,
    };
    enum EDrag : WORD {
        kDragRange = 1,
        kDragScroll = 2,
        kDragValue = 3,
    };

    explicit CEventListTool(CEventListWnd* list);
    ~CEventListTool() override;

    CWnd* GetWnd() override;
    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;
    CPoint GetScrollPos() override;
    void SetScrollPos(int x, int y) override;
    CPoint GetAutoScrollPos() override;
    BOOL CanAutoScroll() override { return TRUE; }
    // No name and no table for the preferences page.
    CString GetToolName() override { return CString(); }
    CCindelToolMotion* GetToolMotion() override { return nullptr; }

    // The table the actions are looked up in.
    static CCindelToolMotion& GetMotion();
    // The visible column under point's x, -1 when none.
    int HitTestColumn(CPoint point) const;

private:
    // The cursor event's number setter of column, for a relative change or a value; builds
    // into *out when out is given.
    void SetNumber(int column, int value, bool relative, CCommand** out);
    void DropPendingCommand();

    CEventListWnd* m_list;
    std::unique_ptr<CCommand> m_pending;
    int m_dragStartRow = 0;
    CPoint m_dragStart;
    int m_scrollStart = 0;
};
