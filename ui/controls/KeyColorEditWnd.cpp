#include <utility>

#include "foundation/Utility.h"
#include "midi/MidiOutDevice.h"
#include "platform/gui/DC.h"
#include "platform/gui/Dialog.h"
#include "platform/midi/Midi.h"
#include "song/CindelAccessor.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/KeyboardWnd.h"
#include "ui/controls/PngLoader.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr int kPitchClassCount = 12;
// The colour indices at construction: 5 for the white-key pitch classes, 6 for the black ones.
constexpr BYTE kDefaultColors[kPitchClassCount] = {5, 6, 5, 6, 5, 5, 6, 5, 6, 5, 6, 5};
constexpr int kMiddleOctaveBase = 60;

CKeyColorEditWnd::PaletteColorSource& PaletteSource() {
    static CKeyColorEditWnd::PaletteColorSource source;
    return source;
}

} // namespace

void CKeyColorEditWnd::SetPaletteColorSource(PaletteColorSource source) {
    PaletteSource() = std::move(source);
}

COLORREF CKeyColorEditWnd::GetPaletteColor(BYTE index) {
    // Without a piano roll there is no palette: black.
    return PaletteSource() ? PaletteSource()(index) : RGB(0, 0, 0);
}

CKeyColorEditWnd::CKeyColorEditWnd() {
    std::copy(std::begin(kDefaultColors), std::end(kDefaultColors), m_colors);
}

CKeyColorEditWnd::~CKeyColorEditWnd() {
    DestroyWindow();
}

BOOL CKeyColorEditWnd::Create(CDialog* parent, CKeyColorEditWndEvent* listener, int placeholderId) {
    m_listener = listener;
    const CRect placeholder = GetDlgItemRectAndHide(parent, placeholderId);
    const CRect rect(placeholder.left, placeholder.top, placeholder.right, placeholder.top + kHeight);
    if (!CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    const CSize size = GetClientSize(this);
    if (size.cx <= 0 || size.cy <= 0 || !m_surface.Create(size.cx, size.cy, 24))
        return TRUE;
    {
        CBmpDC dc(m_surface.GetBitmap());
        dc.FillSolidRect(0, 0, size.cx, size.cy, GetSysColor(COLOR_BTNFACE));
        CDibSection picture;
        // The "System" folder beside the program holds the pictures; a missing one leaves the strip.
        if (LoadPngToDib(GetDataFolder() + "System/Piano_12.png", &picture) && picture.GetBitmap()) {
            CBmpDC source(picture.GetBitmap());
            dc.SetStretchBltMode(HALFTONE);
            dc.StretchBlt(0, 0, kPictureWidth, size.cy, &source, 0, 0, picture.GetWidth(),
                          picture.GetHeight(), SRCCOPY);
        }
    }
    Redraw();
    return TRUE;
}

int CKeyColorEditWnd::RowFromY(int y) {
    if (y < 0 || y / kRowPitch > 11)
        return -1;
    return 11 - y / kRowPitch;
}

void CKeyColorEditWnd::SetColors(const BYTE colors[12]) {
    std::copy(colors, colors + kPitchClassCount, m_colors);
    Redraw();
}

void CKeyColorEditWnd::SetColor(BYTE pitchClass, BYTE colorIndex) {
    if (pitchClass >= kPitchClassCount)
        return;
    m_colors[pitchClass] = colorIndex;
    Redraw();
}

void CKeyColorEditWnd::SetMarkMask(UINT mask) {
    m_markMask = mask;
    Redraw();
}

void CKeyColorEditWnd::ToggleMark(BYTE pitchClass) {
    if (pitchClass >= kPitchClassCount)
        return;
    m_markMask ^= 1u << pitchClass;
    Redraw();
}

void CKeyColorEditWnd::Redraw() {
    if (!GetSafeHwnd() || !m_surface.GetBitmap())
        return;
    const int width = m_surface.GetWidth();
    const int height = m_surface.GetHeight();
    {
        CBmpDC dc(m_surface.GetBitmap());
        dc.FillSolidRect(kPictureWidth, 0, width - kPictureWidth, height, GetPaletteColor(kBackgroundColor));
        for (int p = 0; p < kPitchClassCount; ++p) {
            const COLORREF color = (m_markMask & (1u << p)) ? kMarkColor : GetPaletteColor(m_colors[p]);
            dc.FillSolidRect(kPictureWidth, 1 + kRowPitch * (11 - p), width - kPictureWidth, kRowHeight,
                             color);
        }
    }
    CClientDC dc(this);
    m_surface.Draw(dc.GetSafeHdc(), 0, 0);
}

void CKeyColorEditWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_surface.GetBitmap())
        m_surface.Draw(dc.GetSafeHdc(), 0, 0);
}

// --- Mouse --------------------------------------------------------------------------------------

void CKeyColorEditWnd::OnLButtonDown(UINT, CPoint point) {
    if (GetCapture() == this)
        return;
    const int row = RowFromY(point.y);
    if (row == -1)
        return;
    m_currentRow = row;
    if (m_listener)
        m_listener->OnKeyColorClick(this, row);
    SetCapture();
    m_leftDrag = 1;
}

void CKeyColorEditWnd::OnLButtonDblClk(UINT flags, CPoint point) {
    OnLButtonDown(flags, point);
}

void CKeyColorEditWnd::OnLButtonUp(UINT, CPoint) {
    if (m_leftDrag && GetCapture() == this)
        ::ReleaseCapture();
}

void CKeyColorEditWnd::OnRButtonDown(UINT, CPoint point) {
    if (GetCapture() == this)
        return;
    const int row = RowFromY(point.y);
    if (row == -1)
        return;
    SetCapture();
    m_leftDrag = 0;
    m_currentRow = row;
    m_soundingNote = kMiddleOctaveBase + row;
    SendNote(m_soundingNote, true);
}

void CKeyColorEditWnd::OnRButtonDblClk(UINT flags, CPoint point) {
    OnRButtonDown(flags, point);
}

void CKeyColorEditWnd::OnRButtonUp(UINT, CPoint) {
    if (!m_leftDrag && GetCapture() == this)
        ::ReleaseCapture();
}

void CKeyColorEditWnd::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() != this)
        return;
    const int row = RowFromY(point.y);
    if (row == m_currentRow)
        return;
    if (m_leftDrag) {
        if (row == -1)
            return;
        m_currentRow = row;
        if (m_listener)
            m_listener->OnKeyColorClick(this, row);
        return;
    }
    m_currentRow = row;
    EndNote();
    if (row != -1) {
        m_soundingNote = kMiddleOctaveBase + row;
        SendNote(m_soundingNote, true);
    }
}

void CKeyColorEditWnd::OnCaptureChanged(CWnd* window) {
    EndNote();
    m_leftDrag = 0;
    m_currentRow = -1;
    CWnd::OnCaptureChanged(window);
}

void CKeyColorEditWnd::OnDestroy() {
    EndNote();
    CWnd::OnDestroy();
}

void CKeyColorEditWnd::EndNote() {
    if (m_soundingNote == -1)
        return;
    SendNote(m_soundingNote, false);
    m_soundingNote = -1;
}

void CKeyColorEditWnd::SendNote(int note, bool on) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    CMidiOutDevice* device = CCindelAccessor::GetCurrentOutputDevice();
    if (!track || !device)
        return;
    const BYTE status = static_cast<BYTE>((on ? 0x90 : 0x80) | (track->GetChannel() & 0x0F));
    device->SendShort(MakeMidiShortMessage(status, note, on ? track->GetDefaultVelocity() : 0));
}
