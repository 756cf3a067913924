#include "recording/RecordStepKeyboardWnd.h"

#include <cstring>

#include "foundation/Utility.h"
#include "midi/MidiInEventListenerManager.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GdiObjects.h"
#include "platform/midi/Midi.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/PngLoader.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/Accelerator.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

// The keys of one octave in picture coordinates, by semitone.
constexpr RECT kKeyRects[12] = {
    {0, 0, 21, 100},  {13, 0, 25, 50},    {21, 0, 42, 100},  {37, 0, 49, 50},
    {42, 0, 62, 100}, {62, 0, 83, 100},   {73, 0, 85, 50},   {83, 0, 103, 100},
    {97, 0, 109, 50}, {103, 0, 124, 100}, {121, 0, 133, 50}, {124, 0, 144, 100},
};
constexpr int kBlackKeys[5] = {1, 3, 6, 8, 10};
constexpr int kWhiteKeys[7] = {0, 2, 4, 5, 7, 9, 11};

bool Contains(const RECT& rect, int dx, CPoint point) {
    return point.x >= rect.left + dx && point.x < rect.right + dx && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace

BYTE CRecordStepKeyboardWndEvent::GetKeyLabel(BYTE) {
    return 0;
}
int CRecordStepKeyboardWndEvent::GetVelocity() {
    return 100;
}
int CRecordStepKeyboardWndEvent::GetOctave() {
    return 4;
}

CRecordStepKeyboardWnd::CRecordStepKeyboardWnd() = default;

CRecordStepKeyboardWnd::~CRecordStepKeyboardWnd() {
    if (GetSafeHwnd())
        DestroyWindow();
}

int CRecordStepKeyboardWnd::HitTest(CPoint point, int octave) {
    for (const int* keys : {kBlackKeys, kWhiteKeys}) {
        const int count = keys == kBlackKeys ? 5 : 7;
        for (int i = 0; i < kOctaves; ++i) {
            for (int n = 0; n < count; ++n) {
                const int k = keys[n];
                if (!Contains(kKeyRects[k], i * kPictureWidth, point))
                    continue;
                const int key = k + (i + octave) * 12;
                return key >= 0 && key <= 127 ? key : -1;
            }
        }
    }
    return -1;
}

CString CRecordStepKeyboardWnd::LabelText(BYTE virtualKey) {
    CString text = CAccelerator::GetKeyName(virtualKey);
    text.Replace("Num", "");
    if (text.GetLength() == 3 && text[0] == '\'' && text[2] == '\'')
        text = text.Mid(1, 1);
    return text;
}

BOOL CRecordStepKeyboardWnd::Create(CWnd* parent, int x, int y, CRecordStepKeyboardWndEvent* owner) {
    m_owner = owner;
    if (!LoadPngToDib(GetSystemFolder() + "StepRecPiano.png", &m_picture) ||
        m_picture.GetBitsPerPixel() != 8 || m_picture.GetWidth() <= 0 || m_picture.GetHeight() <= 0) {
        // The keys still play on an empty picture of the right size.
        m_picture.Create(kPictureWidth, kPictureHeight, 8);
    }
    const CRect rect(x, y, x + kPictureWidth * kOctaves, y + kPictureHeight);
    if (!CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const int width = m_picture.GetWidth() * kOctaves;
    const int height = m_picture.GetHeight();
    SetWindowPos(nullptr, 0, 0, rect.Width() + width - client.Width(),
                 rect.Height() + height - client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_surface.Create(width, height, 8))
        m_surface.SetColorTable(m_picture.GetColors());
    DrawKeys();
    return TRUE;
}

void CRecordStepKeyboardWnd::DrawKeys() {
    if (!m_surface.GetPixels() || !m_picture.GetPixels())
        return;
    const int pictureWidth = m_picture.GetWidth();
    for (int i = 0; i < kOctaves; ++i)
        for (int y = 0; y < m_picture.GetHeight() && y < m_surface.GetHeight(); ++y)
            std::memcpy(m_surface.PixelAt(i * pictureWidth, y), m_picture.PixelAt(0, y),
                        static_cast<size_t>(pictureWidth));
    if (!m_owner)
        return;
    CBmpDC dc(m_surface.GetBitmap());
    CFont font;
    font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < kOctaves; ++i) {
        for (int k = 0; k < 12; ++k) {
            const BYTE label = m_owner->GetKeyLabel(static_cast<BYTE>(i * 12 + k));
            if (label == 0)
                continue;
            CRect rect(kKeyRects[k]);
            rect.OffsetRect(i * pictureWidth, 0);
            rect.bottom -= 4;
            dc.SetTextColor(rect.bottom <= 50 ? RGB(255, 255, 255) : RGB(0, 0, 0));
            dc.DrawText(LabelText(label), &rect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    dc.SelectObject(old);
}

void CRecordStepKeyboardWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_surface.GetBitmap())
        m_surface.Draw(dc.GetSafeHdc(), 0, 0);
}

void CRecordStepKeyboardWnd::SendNote(int key, bool on) {
    if (key < 0 || key > 127)
        return;
    CMidiInEventListener* sink = m_sink;
    BYTE channel = 0;
    if (IFrameServices* frame = GetFrameServices()) {
        if (!sink)
            sink = frame->GetMidiInListeners();
    }
    if (IViewServices* view = GetViewServices())
        channel = view->GetMidiInChannel();
    if (!sink)
        return;
    const int velocity = on && m_owner ? m_owner->GetVelocity() : 0;
    sink->OnShortMessage(
        nullptr,
        MakeMidiShortMessage(static_cast<BYTE>((on ? 0x90 : 0x80) | (channel & 0x0F)), key, velocity));
}

void CRecordStepKeyboardWnd::Press(CPoint point) {
    const int key = HitTest(point, m_owner ? m_owner->GetOctave() : 4);
    if (key < 0)
        return;
    if (m_heldKey >= 0)
        SendNote(m_heldKey, false);
    m_heldKey = key;
    SendNote(key, true);
    SetCapture();
}

void CRecordStepKeyboardWnd::OnLButtonDown(UINT, CPoint point) {
    Press(point);
}

void CRecordStepKeyboardWnd::OnLButtonDblClk(UINT, CPoint point) {
    Press(point);
}

void CRecordStepKeyboardWnd::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() != this)
        return;
    const int key = HitTest(point, m_owner ? m_owner->GetOctave() : 4);
    if (key == m_heldKey)
        return;
    SendNote(m_heldKey, false);
    m_heldKey = key;
    SendNote(key, true);
}

void CRecordStepKeyboardWnd::OnLButtonUp(UINT, CPoint) {
    if (GetCapture() == this)
        ::ReleaseCapture();
    else
        OnCaptureChanged(nullptr);
}

void CRecordStepKeyboardWnd::OnCaptureChanged(CWnd* window) {
    CWnd::OnCaptureChanged(window);
    // Whatever ended the capture ends the note.
    if (m_heldKey >= 0) {
        const int key = m_heldKey;
        m_heldKey = -1;
        SendNote(key, false);
    }
}
