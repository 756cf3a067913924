#pragma once

// The on-screen keyboard of the recording dialogs: three octaves of one picture, each key
// labelled with the PC key that plays it. Clicking or dragging over the keys plays notes: the
// window injects note-ons and note-offs into the main frame's MIDI input (a null device, the
// MIDI-IN receive channel), where the open dialog records them like any other input. At most
// one key sounds; it is ended at the latest when the mouse capture ends, for whatever reason.

#include "platform/gui/Wnd.h"
#include "ui/controls/DibSection.h"

class CDialog;
class CMidiInEventListener;

// What the keyboard asks of its owner.
class CRecordStepKeyboardWndEvent {
public:
    virtual ~CRecordStepKeyboardWndEvent() = default;
    // The virtual key labelling keyboard position 0..35 (C of the left octave = 0); 0 = none.
    virtual BYTE GetKeyLabel(BYTE position);
    virtual int GetVelocity();
    virtual int GetOctave();
};

class CRecordStepKeyboardWnd : public CWnd {
public:
    static constexpr int kPictureWidth = 144;
    static constexpr int kPictureHeight = 100;
    static constexpr int kOctaves = 3;

    CRecordStepKeyboardWnd();
    ~CRecordStepKeyboardWnd() override;

    // A visible child of parent at (x, y) whose client area holds the three octaves.
    using CWnd::Create;
    BOOL Create(CWnd* parent, int x, int y, CRecordStepKeyboardWndEvent* owner);
    // Redraws the surface with the owner's current labels; the caller invalidates.
    void DrawKeys();

    // The key (0..127) under point of the client area at octave, -1 for none; a black key wins
    // where it overlaps a white key.
    static int HitTest(CPoint point, int octave);
    // A key label as the keyboard shows it: without "Num", and 'x' as x.
    static CString LabelText(BYTE virtualKey);
    // Where the note messages go; the main frame's listener list unless a test sets another.
    void SetSink(CMidiInEventListener* sink) { m_sink = sink; }
    int GetHeldKey() const { return m_heldKey; }

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* window) override;

private:
    void Press(CPoint point);
    void SendNote(int key, bool on);

    CDibSection m_picture;
    CDibSection m_surface;
    CRecordStepKeyboardWndEvent* m_owner = nullptr;
    CMidiInEventListener* m_sink = nullptr;
    int m_heldKey = -1;
};
