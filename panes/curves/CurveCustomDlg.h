#pragma once

// The custom shapes dialog (Tools > Custom > Edit...): up to twenty shapes, each a label and a
// formula over the curve variables, listed in their id order, with a preview that plots the
// formula between two anchors the user drags. OK renumbers the shapes from 32864 in list order
// and writes "Curve.ini". Modal. User-interface thread only.

#include <memory>
#include <utility>
#include <vector>

#include "platform/gui/Dialog.h"
#include "platform/gui/ListBox.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/EditText.h"

class CCurveCustomPreviewWnd : public CWnd {
public:
    // Palette entries of the surface (128 up: their inverses).
    static constexpr BYTE kWhite = 0;
    static constexpr BYTE kBlack = 1;

    CCurveCustomPreviewWnd();
    ~CCurveCustomPreviewWnd() override;

    // A static-edged child over rect; the start anchor at the bottom left, the end anchor at the
    // top right, an empty formula drawn.
    using CWnd::Create;
    BOOL Create(CDialog* parent, CRect rect);
    // Stores the text and redraws.
    void SetFormula(const CString& text);

    // Anchors: x in pixels, y counted upward from the bottom row.
    CPoint GetAnchor(int index) const { return m_anchors[index]; }
    void SetAnchor(int index, CPoint anchor);
    const CDibSection_8& GetSurface() const { return m_dib; }

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

private:
    void Render();
    // The anchor whose square holds the client point: 0 start, 1 end, -1 none.
    int HitAnchor(CPoint point) const;

    CDibSection_8 m_dib;
    CPoint m_anchors[2];
    CString m_formula;
    int m_dragged = -1;
    CPoint m_offset;
};

class CCurveCustomDlg : public CDialog {
public:
    static constexpr int kPreviewTimer = 103;
    static constexpr UINT kPreviewDelay = 300;

    explicit CCurveCustomDlg(CWnd* parent = nullptr);
    ~CCurveCustomDlg() override;

    CCurveCustomPreviewWnd& GetPreview() { return m_preview; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

private:
    // {label, formula} of list item i.
    std::pair<CString, CString>* Item(int index);
    void Select(int index);
    void FillEdits();

    CCurveCustomPreviewWnd m_preview;
    CEditText m_label;
    CEditText m_formula;
    CListBox m_list;
    std::vector<std::unique_ptr<std::pair<CString, CString>>> m_items;
};
