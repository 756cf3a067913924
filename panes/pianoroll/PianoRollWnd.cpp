// The piano roll's window: construction, layout, blits, coordinate conversions, hit tests,
// vertical scrolling, settings and the picture caches. Drawing is in PianoRollDraw.cpp, the
// overlays in PianoRollOverlay.cpp.

#include "panes/pianoroll/PianoRollWnd.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/IniFile.h"
#include "foundation/Range.h"
#include "foundation/Utility.h"
#include "panes/framework/SurfaceBlit.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/KeyboardWnd.h"
#include "ui/controls/PngLoader.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/FrameServices.h"

CPianoRollWnd* g_pPianoRollWnd = nullptr;
int g_nPrevBeatCount = 32;

namespace {

// Pixel results are kept well inside int so that callers may add margins without overflow.
constexpr long long kPixelLimit = 1 << 28;

int ClampPixel(long long value) {
    return static_cast<int>(std::clamp(value, -kPixelLimit, kPixelLimit));
}

int NearestStep(const int* steps, int count, int value) {
    int best = steps[0];
    for (int i = 1; i < count; ++i) {
        const long long distance = std::llabs(static_cast<long long>(value) - steps[i]);
        if (distance < std::llabs(static_cast<long long>(value) - best))
            best = steps[i];
    }
    return best;
}

CCindelData* Song() {
    return CCindelAccessor::GetData();
}

CTrack* CurrentTrack() {
    CCindelData* song = Song();
    return song ? song->GetCurrentTrack() : nullptr;
}

int Resolution() {
    const CCindelData* song = Song();
    return song ? std::max(1, song->GetResolution()) : CCindelData::kDefaultResolution;
}

} // namespace

CPianoRollWnd::CPianoRollWnd()
    : m_pRollSurface(std::make_unique<CDibSection_8>()),
      m_pKeyboardSurface(std::make_unique<CDibSection_8>()) {
    g_pPianoRollWnd = this;
    // The key-colour editors show the roll's palette.
    CKeyColorEditWnd::SetPaletteColorSource([this](BYTE index) { return GetPaletteColor(index); });
    ExchangeSettings(FALSE);
}

CPianoRollWnd::~CPianoRollWnd() {
    ExchangeSettings(TRUE);
    if (g_pPianoRollWnd == this) {
        g_pPianoRollWnd = nullptr;
        CKeyColorEditWnd::SetPaletteColorSource(nullptr);
    }
}

// --- Window and layout -----------------------------------------------------------------------

BOOL CPianoRollWnd::Create(CWnd* parent) {
    if (!CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "",
                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 5, 5), parent, 0))
        return FALSE;
    m_vscroll.Create(CRect(0, 0, 0, 0), this, FALSE, this);
    m_vscroll.SetScrollInfo(0, 50, 50, 1, 1, 1, FALSE);
    m_font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
    IFrameServices* frame = GetFrameServices();
    if (parent && frame) {
        struct SButton {
            std::unique_ptr<CFlatButton>* button;
            UINT command;
            int image;
        } const buttons[] = {{&m_zoomInButton, kZoomInCommand, kZoomInImage},
                             {&m_zoomOutButton, kZoomOutCommand, kZoomOutImage}};
        for (const SButton& entry : buttons) {
            auto button = std::make_unique<CFlatButton>();
            if (button->CreateWithImage(CRect(0, 0, 1, 1), parent, entry.command, &frame->GetImageList(),
                                        entry.image)) {
                button->SetStyle(button->GetFlatStyle() | CFlatButton::kStyleAlwaysRaised);
                *entry.button = std::move(button);
            }
        }
    }
    return TRUE;
}

void CPianoRollWnd::RecalcLayout() {
    const int a = GetSystemMetrics(SM_CXVSCROLL);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    if (m_vscroll.GetSafeHwnd())
        m_vscroll.MoveWindow(width - a, 0, a, std::max(0, height - 2 * a), TRUE);
    CWnd* parent = GetParent();
    const struct {
        CFlatButton* button;
        int top;
    } buttons[] = {{m_zoomInButton.get(), height - 2 * a}, {m_zoomOutButton.get(), height - a}};
    for (const auto& entry : buttons) {
        if (!entry.button || !entry.button->GetSafeHwnd() || !parent)
            continue;
        CRect rect(width - a, entry.top, width, entry.top + a);
        MapWindowPoints(parent, &rect);
        entry.button->SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOACTIVATE);
    }
    const int keyboardWidth = m_nKeyboardWidth;
    m_rcRoll = CRect(keyboardWidth, 0, std::max(keyboardWidth, width - a), std::max(0, height));
    m_rcKeyboard = CRect(0, kRulerHeight, keyboardWidth, std::max(kRulerHeight, height));
}

void CPianoRollWnd::RecreateSurfaces() {
    m_pRollSurface->Destroy();
    if (m_rcRoll.Width() > 0 && m_rcRoll.Height() > 0 &&
        m_pRollSurface->Create(m_rcRoll.Width(), m_rcRoll.Height(), 8))
        m_pRollSurface->SetColorTable(GetPalette());
    m_pKeyboardSurface->Destroy();
    if (m_rcKeyboard.Width() > 0 && m_rcKeyboard.Height() > 0 &&
        m_pKeyboardSurface->Create(m_rcKeyboard.Width(), m_rcKeyboard.Height(), 8))
        ApplyKeyboardPalette();
}

void CPianoRollWnd::ApplySize() {
    RecalcLayout();
    UpdateVScroll();
    RecreateSurfaces();
    if (m_pListener)
        m_pListener->OnPianoRollSized(this);
    DrawRoll();
    DrawKeyboard();
    Invalidate(FALSE);
}

void CPianoRollWnd::OnSize(UINT type, int cx, int cy) {
    CMouseWnd::OnSize(type, cx, cy);
    if (m_vscroll.GetSafeHwnd())
        ApplySize();
}

void CPianoRollWnd::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc, TRUE, TRUE, TRUE);
}

void CPianoRollWnd::Paint(CDC* dc, BOOL roll, BOOL keyboard, BOOL corner) {
    if (!dc)
        return;
    if (roll && m_pRollSurface->GetPixels())
        m_pRollSurface->Draw(*dc, m_rcRoll.left, m_rcRoll.top);
    if (keyboard && m_pKeyboardSurface->GetPixels())
        m_pKeyboardSurface->Draw(*dc, m_rcKeyboard.left, m_rcKeyboard.top);
    if (corner) {
        // A sunken grip marks the handle of the keyboard width.
        const int k = m_nKeyboardWidth;
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        dc->FillSolidRect(0, 0, k - 1, 15, GetSysColor(COLOR_BTNFACE));
        dc->FillSolidRect(0, 15, k - 1, 1, shadow);
        dc->FillSolidRect(k - 1, 0, 1, 16, shadow);
        dc->FillSolidRect(k - 5, 0, 1, 15, GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->FillSolidRect(k - 6, 0, 1, 15, shadow);
    }
}

void CPianoRollWnd::Redraw(BOOL roll, BOOL keyboard, BOOL corner) {
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    Paint(&dc, roll, keyboard, corner);
}

void CPianoRollWnd::BlitRect(int left, int top, int right, int bottom) {
    BlitSurfaceRect(this, m_pRollSurface.get(), m_rcRoll.TopLeft(), CRect(left, top, right, bottom));
}

void CPianoRollWnd::BlitKeyboardRect(int left, int top, int right, int bottom) {
    BlitSurfaceRect(this, m_pKeyboardSurface.get(), m_rcKeyboard.TopLeft(), CRect(left, top, right, bottom));
}

void CPianoRollWnd::OnMouseMove(UINT flags, CPoint point) {
    if (IFrameServices* frame = GetFrameServices())
        frame->TakeFocusFromToolBars(this);
    CMouseWnd::OnMouseMove(flags, point);
}

void CPianoRollWnd::SetKeyboardWidth(int width, BOOL relayout) {
    m_nKeyboardWidth = static_cast<BYTE>(std::clamp(width, kMinKeyboardWidth, kMaxKeyboardWidth));
    if (!relayout || !GetSafeHwnd())
        return;
    ApplySize();
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    if (m_pListener)
        m_pListener->OnPianoRollKeyboardWidthChanged(this);
}

// --- Coordinates -----------------------------------------------------------------------------

int CPianoRollWnd::GetLeftTick() const {
    return GetTrackSheetLeftTick();
}

int CPianoRollWnd::TickToX(int tick) const {
    return ClampPixel((static_cast<long long>(tick) - GetLeftTick()) * m_nBeatWidth / Resolution());
}

int CPianoRollWnd::XToTick(int x) const {
    const int left = GetLeftTick();
    const CCindelData* song = Song();
    const long long start = song ? song->MeasureToTick(song->GetMeasureAt(left)) : 0;
    const long long resolution = Resolution();
    const long long beatWidth = std::max(1, m_nBeatWidth);
    const long long p = (left - start) * beatWidth / resolution + x - m_nKeyboardWidth;
    // The first tick of the pixel: where a pixel starts between two ticks (a beat width that does
    // not divide the resolution), the tick below it would be drawn one pixel to the left.
    const long long scaled = p * resolution;
    const long long ticks = scaled >= 0 ? (scaled + beatWidth - 1) / beatWidth : scaled / beatWidth;
    return static_cast<int>(
        std::clamp(ticks + start, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

int CPianoRollWnd::KeyToY(int key) const {
    return (127 - GetVScrollPos() - key) * m_nKeyHeight;
}

int CPianoRollWnd::KeyToRollY(int key) const {
    return KeyToY(key) + kRulerHeight;
}

int CPianoRollWnd::YToKey(int y, BOOL clamp) const {
    const int key = 127 - (y - kRulerHeight) / std::max(1, m_nKeyHeight) - GetVScrollPos();
    return clamp ? std::clamp(key, 0, 127) : key;
}

CRect CPianoRollWnd::GetNoteRect(int tick, int key, int gate) {
    const int top = KeyToRollY(key);
    const CTrack* track = CurrentTrack();
    if (track && track->IsRhythm()) {
        const int x = TickToX(tick);
        const int w = GetRhythmImage()->GetWidth();
        return CRect(x - w / 2, top, x - w / 2 + w, top + m_nKeyHeight);
    }
    return CRect(TickToX(tick), top, TickToX(AddTicks(tick, gate)), top + m_nKeyHeight);
}

CRect CPianoRollWnd::TickKeyRectToRect(const CRect& r) const {
    return CRect(TickToX(r.left), KeyToRollY(r.bottom - 1), TickToX(r.right) + 1, KeyToRollY(r.top - 1));
}

int CPianoRollWnd::GetScanStartTick() const {
    const long long start = GetLeftTick() - static_cast<long long>(Resolution()) * g_nPrevBeatCount;
    return static_cast<int>(std::clamp(start, 0LL, static_cast<long long>(INT_MAX)));
}

BYTE CPianoRollWnd::GetNoteFillIndex(BOOL selected, int velocity, BOOL gradient) {
    if (selected)
        return 0;
    if (!gradient)
        return 50;
    return static_cast<BYTE>(19 + std::clamp(velocity, 0, 127) * 31 / 127);
}

PianoRollArea CPianoRollWnd::HitTestPianoRoll(const CPoint& pt) {
    const int k = m_nKeyboardWidth;
    if (pt.y > 15) {
        if (pt.x >= k)
            return kPianoRollAreaRoll;
        const CTrack* track = CurrentTrack();
        if (track && track->IsRhythm() && pt.x < m_nNoteMuteWidth)
            return kPianoRollAreaNoteMute;
        return kPianoRollAreaKeyboard;
    }
    if (pt.x >= k)
        return kPianoRollAreaRuler;
    return pt.x < k - 5 ? kPianoRollAreaCorner : kPianoRollAreaWidthGrip;
}

int CPianoRollWnd::FindNoteAt(const CPoint& pt, CRect* rect, int trackIndex) {
    CCindelData* song = Song();
    if (!song)
        return -1;
    const CTrack* track = song->GetTrack(trackIndex < 0 ? song->GetCurrentTrackIndex() : trackIndex);
    if (!track)
        return -1;
    const int key = YToKey(pt.y, FALSE);
    const int tick = XToTick(pt.x);
    const bool rhythm = track->IsRhythm();
    int tolerance = 0;
    int firstTick;
    if (rhythm) {
        tolerance = tick - XToTick(pt.x - GetRhythmImage()->GetWidth() / 2);
        firstTick = std::min(GetScanStartTick(), tick - tolerance);
    } else {
        // A note sounds at tick only when it starts less than the longest possible gate before.
        firstTick = tick - CEventNote::kMaximumGate;
    }
    const long long upper = rhythm ? static_cast<long long>(tick) + tolerance : tick;
    const int count = track->GetEventCount();
    for (int i = track->FindFirstEventAtTick(std::max(0, firstTick)); i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() > upper)
            break;
        if (event->GetType() != kEventTypeNote)
            continue;
        const CEventNote* note = static_cast<const CEventNote*>(event);
        if (note->GetKey() != key)
            continue;
        const long long noteTick = note->GetTick();
        const bool hit = rhythm ? std::llabs(noteTick - tick) <= tolerance
                                : noteTick <= tick && tick < noteTick + note->GetGate();
        if (!hit)
            continue;
        if (rect) {
            const int top = KeyToRollY(key) + m_rcRoll.top;
            *rect = CRect(TickToX(note->GetTick()) + m_rcRoll.left, top,
                          TickToX(AddTicks(note->GetTick(), note->GetGate())) + m_rcRoll.left,
                          top + m_nKeyHeight);
        }
        return i;
    }
    return -1;
}

// --- Vertical scrolling ----------------------------------------------------------------------

void CPianoRollWnd::UpdateVScroll() {
    const int rows = std::max(0, (m_rcRoll.Height() - kRulerHeight) / std::max(1, m_nKeyHeight));
    const CTrack* track = CurrentTrack();
    const int position = m_bSaveVScrollPerTrack && track ? track->GetPianoRollPosition() : m_vscroll.GetPos();
    // A page of at least one row keeps the bar's page steps moving in a very low window.
    m_vscroll.SetScrollInfo(0, 128 - rows, position, std::max(1, rows), 1, std::max(1, rows), FALSE);
}

void CPianoRollWnd::OnScroll(CScrollWnd* bar) {
    if (CTrack* track = CurrentTrack())
        track->SetPianoRollPosition(bar->GetPos());
    DrawRoll();
    DrawKeyboard();
    Redraw(TRUE, TRUE, FALSE);
}

void CPianoRollWnd::OnScrollEnd(CScrollWnd* /*bar*/) {}

// --- Settings --------------------------------------------------------------------------------

int CPianoRollWnd::ClampKeyHeight(int keyHeight) {
    return NearestStep(kKeyHeightSteps, kKeyHeightStepCount, keyHeight);
}

int CPianoRollWnd::ClampBeatWidth(int beatWidth) {
    return NearestStep(kBeatWidthSteps, kBeatWidthStepCount, beatWidth);
}

void CPianoRollWnd::ExchangeSettings(BOOL save) {
    CIniFile ini(kIniFileName, CIniFile::kUserFolder);
    const bool store = save != FALSE;
    ini.ExchangeInt(store, kIniSection, "PrevBeatCount", &g_nPrevBeatCount);
    ini.ExchangeBool(store, kIniSection, "SaveVSPosET", &m_bSaveVScrollPerTrack);
    ini.ExchangeByte(store, kIniSection, "VLineMode", &m_nVLineMode);
    ini.ExchangeBool(store, kIniSection, "VisibleRhyNoteNum", &m_bShowDrumKeyNumber);
    ini.ExchangeBool(store, kIniSection, "VisibleEvListCurNoteFrm", &m_bShowEvListCursorFrame);
    ini.ExchangeByte(store, kIniSection, "PerfLineBold", &m_nPerfLineBold);
    ini.ExchangeBool(store, kIniSection, "MarkScroll", &m_bMarkScroll);
    ini.ExchangeBool(store, kIniSection, "NoteGrad", &m_bNoteGradient);
    ini.ExchangeBool(store, kIniSection, "OnionNoteGrad", &m_bOnionGradient);
    ini.ExchangeInt(store, kIniSection, "OnionLtOst", &m_nOnionLightOffset);
    ini.ExchangeByte(store, kIniSection, "ColorScheme", &m_nColorScheme);
    ini.ExchangeByte(store, kIniSection, "NoteMuteCX", &m_nNoteMuteWidth);
    ini.ExchangeByte(store, kIniSection, "PianoGuide", &m_nPianoGuide);
    if (!store) {
        // A negative count would start the scan after the left edge.
        g_nPrevBeatCount = std::max(0, g_nPrevBeatCount);
        m_nOnionLightOffset = std::clamp(m_nOnionLightOffset, -255, 255);
    }
}

void CPianoRollWnd::ExchangeLayout(CIniFile& file, BOOL save) {
    const bool store = save != FALSE;
    file.ExchangeInt(store, kLayoutSection, "CYKey", &m_nKeyHeight);
    file.ExchangeInt(store, kLayoutSection, "CXBeat", &m_nBeatWidth);
    file.ExchangeByte(store, kLayoutSection, "CXPiano", &m_nKeyboardWidth);
    if (!store) {
        // Both are divisors of every conversion: only the zoom steps are taken.
        m_nKeyHeight = ClampKeyHeight(m_nKeyHeight);
        m_nBeatWidth = ClampBeatWidth(m_nBeatWidth);
        m_nKeyboardWidth =
            static_cast<BYTE>(std::clamp<int>(m_nKeyboardWidth, kMinKeyboardWidth, kMaxKeyboardWidth));
    }
}

// --- Pictures --------------------------------------------------------------------------------

CDibSection* CPianoRollWnd::GetCachedImage(std::map<int, std::unique_ptr<CDibSection>>& cache,
                                           const char* format, bool rhythm) {
    const int keyHeight = m_nKeyHeight;
    auto found = cache.find(keyHeight);
    if (found != cache.end())
        return found->second.get();
    auto image = std::make_unique<CDibSection>();
    CString name;
    name.Format(format, keyHeight);
    const bool loaded = LoadPngToDib(GetSystemFolder() + name, image.get()) && image->GetBitsPerPixel() == 8;
    if (!loaded) {
        // Without the picture the roll keeps working; drum notes are invisible.
        if (rhythm)
            image->Create(12, std::max(1, keyHeight), 8);
        else
            image->Create(1, 1, 8);
    }
    CDibSection* result = image.get();
    cache[keyHeight] = std::move(image);
    return result;
}

CDibSection* CPianoRollWnd::GetPianoImage() {
    return GetCachedImage(m_pianoImages, "Piano_%d.png", false);
}

CDibSection* CPianoRollWnd::GetRhythmImage() {
    return GetCachedImage(m_rhythmImages, "Rhythm_%d.png", true);
}

void CPianoRollWnd::ApplyKeyboardPalette() {
    if (!m_pKeyboardSurface->GetBitmap())
        return;
    const CTrack* track = CurrentTrack();
    if (track && track->IsRhythm()) {
        m_pKeyboardSurface->SetColorTable(GetPalette());
        return;
    }
    if (!m_pKeyboardPalette)
        m_pKeyboardPalette = std::make_unique<RGBQUAD[]>(256);
    std::fill(m_pKeyboardPalette.get(), m_pKeyboardPalette.get() + 256, RGBQUAD{0, 0, 0, 0});
    CDibSection* piano = GetPianoImage();
    if (piano->GetColors())
        std::copy(piano->GetColors(), piano->GetColors() + 256, m_pKeyboardPalette.get());
    m_pKeyboardSurface->SetColorTable(m_pKeyboardPalette.get());
}
