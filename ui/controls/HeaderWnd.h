#pragma once

// The own-drawn column header above the event list: a row of titled columns whose widths the user
// changes by dragging the border at a column's right edge (at least 5 pixels). Hidden columns
// take no room. The owner hears of every width change and asks where each column lies, so that
// its cells line up under the header.

#include <memory>
#include <vector>

#include "platform/gui/Wnd.h"

class CFont;
class CHeaderWnd;

class CHeaderWndEvent {
public:
    // The width of column has just changed (by the user's drag).
    virtual void OnHeaderColumnResized(CHeaderWnd* header, int column) = 0;

protected:
    ~CHeaderWndEvent() = default;
};

class CHeaderWnd : public CWnd {
public:
    static constexpr int kMinColumnWidth = 5;

    // Title alignment.
    static constexpr BYTE kAlignLeft = 0;
    static constexpr BYTE kAlignCenter = 1;
    static constexpr BYTE kAlignRight = 2;

    struct CColumn {
        CString m_title;
        int m_width = 0;
        int m_defaultWidth = 0; // the width given when the column was added
        BYTE m_alignment = kAlignLeft;
        BYTE m_visible = 1;
    };

    CHeaderWnd() = default;
    ~CHeaderWnd() override;

    using CWnd::Create;
    // A visible child with control id 0.
    BOOL Create(CRect rect, CWnd* parent, CHeaderWndEvent* listener);

    void AddColumn(const CString& title, int width, BYTE alignment, BOOL visible);
    void RemoveAllColumns(BOOL redraw);
    // Every column back to the width it was added with.
    void ResetColumnWidths();

    // Columns follow each other from x = 0, hidden ones skipped; a visible column lies in
    // {x, client top, x + width, client bottom - 1}. An empty rectangle for a hidden or missing
    // column.
    CRect GetColumnRect(int column) const;
    int GetTotalWidth() const;
    // The visible column that contains point (right and bottom edges excluded), -1 when none.
    // With clamp the point is first brought into the columns' area, so that a point beyond the
    // last column hits the last visible one.
    int HitTestColumn(CPoint point, BOOL clamp) const;
    // The first visible column whose right edge e has e - 4 <= x < e + 2, whatever y is; -1 when
    // none.
    int HitTestBorder(CPoint point) const;

    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Null for a missing column. The owner may change a column's width and visibility through
    // it (then it invalidates the header itself).
    const CColumn* GetColumn(int column) const;
    CColumn* GetColumn(int column) { return IsValid(column) ? m_columns[column].get() : nullptr; }
    // The owner's restore of saved widths (held to the minimum) and visibility; both invalidate.
    void SetColumnWidth(int column, int width);
    void SetColumnVisible(int column, BOOL visible);

    // The font the titles are drawn with; not owned, may be null (the default font).
    void SetHeaderFont(CFont* font) { m_font = font; }
    CFont* GetHeaderFont() const { return m_font; }

protected:
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    bool IsValid(int column) const { return column >= 0 && column < GetColumnCount(); }

    CHeaderWndEvent* m_listener = nullptr;
    std::vector<std::unique_ptr<CColumn>> m_columns; // in display order
    int m_grabOffset = 0;
    int m_resizing = -1; // the column whose border is dragged
    CFont* m_font = nullptr;
};
