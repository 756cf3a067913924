#pragma once

// The function-key bar: what F1 to F12 enter in the event list for the modifier keys held now,
// drawn as twelve framed labels in three groups of four into one 8-bit picture. In the event
// list's Vel/Value column the labels are the velocities, elsewhere the steps, or "Tie",
// "Legato" and "Rest" for keys that only change gates. Owned by the main frame.

#include <memory>

#include "ui/frame/CindelDialogBar.h"

class CDibSectionWnd;

class CFunctionKeyBar : public CCindelDialogBar {
public:
    static constexpr int kPictureLeft = 9;
    static constexpr int kPictureTop = 3;
    static constexpr int kPictureWidth = 634;
    static constexpr int kPictureHeight = 14;
    static constexpr int kKeyWidth = 48;

    CFunctionKeyBar();
    ~CFunctionKeyBar() override;

    // The process's function-key bar (null when there is none).
    static CFunctionKeyBar* GetInstance();

    // Redraws the labels when the modifier state or the value mode changed since the last
    // drawing, or with force. Nothing without an event list.
    void DrawKeys(BOOL force);
    // The label of key (0 for F1) in modifier row; valueMode shows the velocity.
    static CString GetLabel(int modifier, int key, bool valueMode);
    // The label rectangle of key in the picture.
    static CRect GetKeyRect(int key);
    CDibSectionWnd* GetPicture() const { return m_picture.get(); }

protected:
    void OnInitBar() override;
    void OnPaint() override;

private:
    int m_lastModifier = -1;
    BYTE m_lastValueMode = 0;
    std::unique_ptr<CDibSectionWnd> m_picture;
};
