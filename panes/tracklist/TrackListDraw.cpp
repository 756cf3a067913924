// The track list's palette, its performing icon and the painting of its two surfaces.

#include <algorithm>
#include <cstdio>

#include "editing/Selection.h"
#include "foundation/Utility.h"
#include "instruments/ControlChangeMacro.h"
#include "midi/EventControlChange.h"
#include "panes/framework/PaletteQuad.h"
#include "panes/framework/SurfaceBlit.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "panes/tracklist/TrackListSheet.h"
#include "platform/gui/Gdi.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/KeyTable.h"
#include "song/Mark.h"
#include "song/Measure.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/PngLoader.h"

namespace {

RGBQUAD SysQuad(int index) {
    const COLORREF color = GetSysColor(index);
    return MakeQuad(GetRValue(color), GetGValue(color), GetBValue(color));
}

// from x (1 - t) + to x t per channel.
RGBQUAD Blend(const RGBQUAD& from, const RGBQUAD& to, float t) {
    auto mix = [t](BYTE a, BYTE b) { return static_cast<int>(a * (1.0f - t) + b * t); };
    return MakeQuad(mix(from.rgbRed, to.rgbRed), mix(from.rgbGreen, to.rgbGreen),
                    mix(from.rgbBlue, to.rgbBlue));
}

} // namespace

// --- Palette and icon ---------------------------------------------------------------------------

void CTrackListSheet::BuildPalette(RGBQUAD* palette) const {
    std::fill(palette, palette + 256, MakeQuad(0, 0, 0));
    palette[kIndexLabelBorder] = MakeQuad(155, 155, 155);
    palette[kIndexFace] = SysQuad(COLOR_BTNFACE);
    palette[kIndexFaceText] = SysQuad(COLOR_BTNTEXT);
    palette[kIndexShadow] = SysQuad(COLOR_BTNSHADOW);
    palette[kIndexEvenRow] = MakeQuad(255, 255, 255);
    palette[kIndexOddRow] = MakeQuad(237, 243, 254);
    palette[kIndexMarkLine] = MakeQuad(0, 0, 128);
    palette[kIndexBarLine] = MakeQuad(175, 175, 175);
    palette[kIndexSeparator] = MakeQuad(186, 210, 242);
    for (BYTE index : {kIndexCurrent, kIndexNote, kIndexValueBar})
        palette[index] = MakeQuad(61, 128, 223);
    if (m_performIcon && m_performIcon->GetColors()) {
        for (int i = 0; i < 16; ++i)
            palette[kIndexIconFirst + i] = m_performIcon->GetColors()[i + 1];
    } else if (m_performIcon) {
        RGBQUAD colors[17] = {};
        m_performIcon->GetColorTable(colors, 0, 17);
        for (int i = 0; i < 16; ++i)
            palette[kIndexIconFirst + i] = colors[i + 1];
    }
    if (g_pPianoRollWnd) {
        const RGBQUAD* roll = g_pPianoRollWnd->GetPalette();
        for (int i = 0; i < 7; ++i)
            palette[kIndexOnionFirst + i] = roll[60 + 10 * i];
    }
    palette[kIndexHighlight] = SysQuad(COLOR_BTNHIGHLIGHT);
    palette[kIndexFrameShadow] = SysQuad(COLOR_BTNSHADOW);
    palette[kIndexDimEvenRow] = Blend(palette[kIndexEvenRow], palette[kIndexFace], 0.62f);
    palette[kIndexDimOddRow] = Blend(palette[kIndexOddRow], palette[kIndexFace], 0.62f);
    palette[kIndexLoopEdge] = MakeQuad(96, 96, 0);
    palette[kIndexLoopInside] = MakeQuad(254, 254, 0);
    palette[kIndexLoopBack] = MakeQuad(202, 200, 100);
    palette[kIndexLinkOutline] = MakeQuad(61, 128, 223);
    palette[kIndexLinkFill] = MakeQuad(179, 205, 242);
    palette[kIndexLabelSelected] = Blend(palette[kIndexEvenRow], palette[kIndexCurrent], 0.6f);
    for (int i = 0; i < 128; ++i) {
        const RGBQUAD& source = palette[i];
        palette[i + 128] = MakeQuad(255 - source.rgbRed, 255 - source.rgbGreen, 255 - source.rgbBlue);
    }
    palette[135] = MakeQuad(200, 0, 0);
}

const RGBQUAD* CTrackListSheet::GetPalette() {
    if (!m_palette) {
        // The icon's colours are part of the palette.
        GetPerformIcon();
        m_palette = std::make_unique<RGBQUAD[]>(256);
        BuildPalette(m_palette.get());
    }
    return m_palette.get();
}

void CTrackListSheet::ResetPalette() {
    m_palette.reset();
    const RGBQUAD* palette = GetPalette();
    for (CDibSection_8* surface : {&m_rollSurface, &m_labelSurface}) {
        if (surface->GetBitmap())
            surface->SetColorTable(palette);
    }
}

CDibSection* CTrackListSheet::GetPerformIcon() {
    if (m_iconTried)
        return m_performIcon.get();
    m_iconTried = true;
    auto icon = std::make_unique<CDibSection_8>();
    CString path = GetSystemFolder();
    path += "TrackListPerform.png";
    if (!LoadPngToDib(path, icon.get()) || icon->GetBitsPerPixel() != 8)
        return nullptr;
    for (int y = 0; y < icon->GetHeight(); ++y) {
        for (int x = 0; x < icon->GetWidth(); ++x) {
            BYTE* pixel = icon->PixelAt(x, y);
            // Pictures of more than 16 colours would run into the onion-skin entries.
            if (*pixel != 0)
                *pixel = static_cast<BYTE>(std::min(*pixel, BYTE{16}) + 13);
        }
    }
    m_performIcon = std::move(icon);
    return m_performIcon.get();
}

// --- Blits --------------------------------------------------------------------------------------

void CTrackListSheet::Blit(bool roll, bool labels) {
    if (roll)
        BlitRoll(CRect(0, 0, m_rollSurface.GetWidth(), m_rollSurface.GetHeight()));
    if (labels)
        BlitLabels(CRect(0, 0, m_labelSurface.GetWidth(), m_labelSurface.GetHeight()));
}

void CTrackListSheet::BlitRoll(const CRect& rect) {
    BlitSurfaceRect(this, &m_rollSurface, m_rollRect.TopLeft(), rect);
}

void CTrackListSheet::BlitLabels(const CRect& rect) {
    BlitSurfaceRect(this, &m_labelSurface, m_labelRect.TopLeft(), rect);
}

// --- The roll -----------------------------------------------------------------------------------

void CTrackListSheet::DrawRoll() {
    CDibSection_8& surface = m_rollSurface;
    if (!surface.GetBitmap())
        return;
    surface.ResetClip();
    m_frames.clear();
    m_bands.clear();
    m_playCursorX = -1;
    m_cellCursor.SetRectEmpty();
    m_loopMarkers.SetRectEmpty();

    const CCindelData* song = GetData();
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    surface.FillRect(0, 0, width, kHeaderHeight - 1, kIndexFace);
    surface.DrawHLine(0, kHeaderHeight - 1, width, kIndexShadow);

    const bool light = m_settings.bgLightOnEventMeasure;
    const int count = GetTrackCount();
    int y = kHeaderHeight;
    int rowsBottom = kHeaderHeight;
    for (int track = GetFirstTrack(); y < height; ++track) {
        if (track >= count) {
            surface.DrawHLine(0, y, width, kIndexShadow);
            surface.FillRect(0, y + 1, width, height - y - 1, kIndexFace);
            break;
        }
        const bool odd = (track & 1) != 0;
        const BYTE fill =
            light ? (odd ? kIndexDimOddRow : kIndexDimEvenRow) : (odd ? kIndexOddRow : kIndexEvenRow);
        surface.FillRect(0, y + 1, width, m_cyTrack - 1, fill);
        surface.DrawHLine(0, y, width, kIndexSeparator);
        y += m_cyTrack;
        rowsBottom = std::min(y, height);
    }
    if (!song)
        return;

    std::vector<SBGLightData> lights;
    CBmpDC dc(surface.GetBitmap());
    CFont* headerFont = GetHeaderFont();
    CFont* oldFont = headerFont->GetSafeHandle() ? dc.SelectObject(headerFont) : nullptr;
    dc.SetTextColor(QuadToColor(GetPalette()[kIndexFaceText]));
    dc.SetBkMode(TRANSPARENT);
    DrawMeasures(&dc, light ? &lights : nullptr, rowsBottom);
    if (oldFont)
        dc.SelectObject(oldFont);

    // Lit cells: a measure of a track is light when an event other than End of Track starts in it.
    if (light && lights.size() >= 2) {
        for (int track = GetFirstTrack(); track < count; ++track) {
            const int top = TrackToY(track);
            if (top >= height)
                break;
            const CTrack* owner = song->GetTrack(track);
            const BYTE fill = (track & 1) ? kIndexOddRow : kIndexEvenRow;
            size_t measure = 0;
            size_t lastLit = SIZE_MAX;
            const int endTick = lights.back().tick;
            for (int i = std::max(0, owner->FindFirstEventAtTick(lights.front().tick));
                 i < owner->GetEventCount(); ++i) {
                const CEventBase* event = owner->GetEvent(i);
                if (event->GetType() == kEventTypeEndOfTrack || event->GetTick() >= endTick)
                    break;
                if (event->GetTick() < lights.front().tick)
                    continue;
                while (measure + 1 < lights.size() && lights[measure + 1].tick <= event->GetTick())
                    ++measure;
                if (measure + 1 >= lights.size() || measure == lastLit)
                    continue;
                lastLit = measure;
                const int x = lights[measure].x;
                surface.FillRect(x + 1, top + 1, lights[measure + 1].x - x - 1, m_cyTrack - 1, fill);
            }
        }
    }

    for (int track = GetFirstTrack(); track < count; ++track) {
        const int top = TrackToY(track);
        if (top >= height)
            break;
        DrawEvents(track, top);
    }

    DrawLoopMarkers(false, false);
    DrawPlayCursor();
    DrawSelection();
}

void CTrackListSheet::DrawMeasures(CDC* dc, std::vector<SBGLightData>* lights, int rowsBottom) {
    CDibSection_8& surface = m_rollSurface;
    const CCindelData* song = GetData();
    const int width = surface.GetWidth();
    const int left = GetLeftTick();
    int measure = 0;
    int inMeasure = 0;
    int start = song->TickToMeasureTick(left, &measure, &inMeasure);
    auto measureWidth = [this, song](int number) {
        CMeasure* entry = nullptr;
        song->MeasureToTick(number, &entry);
        const int numerator = entry ? entry->m_numerator : 4;
        const int denominator = entry ? std::max<int>(1, entry->m_denominator) : 4;
        return std::max(1, numerator * m_cxBeat * 4 / denominator);
    };
    // The first measure lines up with the next one's start.
    const int nextStart = song->MeasureToTick(measure + 1);
    int x = TickToX(nextStart) - measureWidth(measure);
    int textEnd = INT_MIN;   // right end of the last upper text
    int numberEnd = INT_MIN; // right end of the last measure number (narrow case)
    const bool narrow = m_cxBeat < 4;
    int markIndex = 0;
    while (markIndex < song->GetMarkCount() && song->GetMark(markIndex)->m_measure < measure)
        ++markIndex;
    for (;; ++measure) {
        const int w = measureWidth(measure);
        start = song->MeasureToTick(measure);
        if (lights)
            lights->push_back({x, start});
        if (x >= width)
            break;
        // The mark at the start of this measure and a key that starts here.
        CString text;
        bool markStarts = false;
        while (markIndex < song->GetMarkCount() && song->GetMark(markIndex)->m_measure <= measure) {
            const CMark* mark = song->GetMark(markIndex++);
            if (mark->m_measure == measure && mark->m_atMeasureStart && !markStarts) {
                text = mark->m_name;
                markStarts = true;
            }
        }
        const int keyIndex = song->FindKeySignatureByMeasure(measure);
        if (keyIndex >= 0) {
            if (const CKeySignature* key = song->GetKeySignature(keyIndex);
                key && key->m_measure == measure) {
                if (!text.IsEmpty())
                    text += " ";
                CString name;
                name.Format("(%s)", GetKeyTableEntry(key->m_key).m_name);
                text += name;
            }
        }
        if (!text.IsEmpty()) {
            if (textEnd > x)
                surface.FillRect(x, 0, textEnd - x, 13, kIndexFace);
            DrawTextInBox(dc, text, CRect(x + 2, 0, x + 2 + 2000, 13), m_headerInk, DT_NOCLIP);
            textEnd = x + 2 + dc->GetTextExtent(text).cx;
        }
        CString number;
        number.Format("%d", measure);
        const bool numbered = !narrow || measure % 4 == 1;
        if (numbered) {
            if (narrow) {
                if (numberEnd > x)
                    surface.FillRect(x, 13, numberEnd - x, 12, kIndexFace);
                DrawTextInBox(dc, number, CRect(x + 2, 13, x + 2 + 2000, 25), m_headerInk, DT_NOCLIP);
                numberEnd = x + 2 + dc->GetTextExtent(number).cx;
            } else {
                DrawTextInBox(dc, number, CRect(x + 2, 13, x + w, 25), m_headerInk, DT_END_ELLIPSIS);
            }
        }
        if (markStarts)
            surface.DrawVLine(x, 0, rowsBottom, kIndexMarkLine);
        else if (numbered)
            surface.DrawVLine(x, kHeaderHeight, rowsBottom - kHeaderHeight, kIndexBarLine);
        x += w;
    }
}

void CTrackListSheet::DrawEvents(int track, int y) {
    CDibSection_8& surface = m_rollSurface;
    const CCindelData* song = GetData();
    const CTrack* owner = song->GetTrack(track);
    if (!owner)
        return;
    const int res = GetResolution();
    const int h = m_cyTrack;
    const int left = GetLeftTick();
    const long long scanStart =
        std::max(0LL, static_cast<long long>(left) - static_cast<long long>(res) * g_nPrevBeatCount);
    const int rightTick = XToTick(m_rollRect.right);
    const int first = std::max(0, owner->FindFirstEventAtTick(static_cast<int>(scanStart)));
    int last = first;
    while (last < owner->GetEventCount() && owner->GetEvent(last)->GetTick() < rightTick)
        ++last;
    auto valueBar = [&](int tick, int value, int min, int max) {
        if (max < min)
            return;
        const int x = TickToX(tick);
        const long long span = static_cast<long long>(max) - min + 1;
        value = std::clamp(value, min, max);
        const int top = static_cast<int>(y + (static_cast<long long>(max) - value) * (h - 1) / span + 1);
        const int base =
            min < 0 ? static_cast<int>(y + static_cast<long long>(max) * (h - 1) / span + 1) : y + h - 1;
        const int from = std::min(top, base);
        const int to = std::max(top, base);
        surface.DrawVLine(x, from, to - from + 1, kIndexValueBar);
    };
    CBmpDC dc(surface.GetBitmap());
    CFont* oldFont = nullptr;
    for (int i = first; i < last; ++i) {
        const CEventBase* event = owner->GetEvent(i);
        switch (event->GetType()) {
        case kEventTypeControlChange: {
            const auto* change = static_cast<const CEventControlChange*>(event);
            if (const CControlChangeMacro* macro = change->GetMacro(track))
                valueBar(event->GetTick(), change->GetValue(), macro->m_value.m_min, macro->m_value.m_max);
            break;
        }
        case kEventTypeTempo:
            valueBar(event->GetTick(),
                     static_cast<int>(static_cast<const CEventTempo*>(event)->GetTempo(false)), 0, 512);
            break;
        case kEventTypeMeasureLink: {
            if (i + 1 >= owner->GetEventCount())
                break;
            const int extent = owner->GetEvent(i + 1)->GetTick() - event->GetTick();
            if (extent < 1)
                break;
            const int x0 = TickToX(event->GetTick());
            const int x1 = TickToX(event->GetTick() + extent);
            CRect box(x0, y + 1, x1, y + h);
            if (box.IsRectEmpty())
                break;
            surface.FillRect(box.left, box.top, box.Width(), box.Height(), kIndexLinkOutline);
            surface.FillRect(box.left + 1, box.top + 1, box.Width() - 2, box.Height() - 2, kIndexLinkFill);
            if (!oldFont && m_font.GetSafeHandle()) {
                oldFont = dc.SelectObject(&m_font);
                dc.SetBkMode(TRANSPARENT);
                dc.SetTextColor(QuadToColor(GetPalette()[kIndexBlack]));
            }
            CString text;
            text.Format("ML%d", static_cast<const CEventMeasureLink*>(event)->GetLinkedBar());
            CRect textRect = box;
            textRect.DeflateRect(2, 1);
            dc.DrawText(text, &textRect, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_SINGLELINE);
            break;
        }
        default:
            break;
        }
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    for (int i = first; i < last; ++i) {
        const CEventBase* event = owner->GetEvent(i);
        if (event->GetType() != kEventTypeNote)
            continue;
        const auto* note = static_cast<const CEventNote*>(event);
        if (!note->IsVisible() || static_cast<long long>(event->GetTick()) + note->GetGate() < left)
            continue;
        const int x = TickToX(event->GetTick());
        const int ny = (127 - note->GetKey()) * (h - 1) / 127 + y + 1;
        const int length =
            std::max(1, static_cast<int>(static_cast<long long>(note->GetGate()) * m_cxBeat / res));
        surface.DrawHLine(x, ny, length, kIndexNote);
    }
}

// --- The labels -----------------------------------------------------------------------------------

namespace {
// The channel line: "Port" and the letter, "Ch." and two digits.
const char* const kPortInkProbe = "PortABCDEFGHIJKLMNOPQRSTUVWXYZ Ch.0123456789";
} // namespace

CFont* CTrackListSheet::GetHeaderFont() {
    if (m_headerFont)
        return m_headerFont;
    m_headerFont = &m_font;
    if (m_font.GetSafeHandle() &&
        FitFontToHeight(&m_font, kInkProbeText, 12, &m_headerFontSmaller, &m_headerInk))
        m_headerFont = &m_headerFontSmaller;
    return m_headerFont;
}

CFont* CTrackListSheet::GetLabelFont() {
    const int h = m_cyTrack;
    if (m_labelFontRowHeight == h)
        return m_labelFont;
    m_labelFontRowHeight = h;
    m_labelFontSmaller.DeleteObject();
    m_labelFont = &m_font;
    m_nameInk = m_portInk = SInkExtent();
    if (!m_font.GetSafeHandle())
        return m_labelFont;
    // The smallest rows start a pixel smaller; then the font shrinks until both lines fit.
    const int own = GetCharacterHeight(&m_font);
    for (int pixels = h <= 20 ? own - 1 : own; pixels > 0; --pixels) {
        CFont candidate;
        CFont* font = &m_font;
        if (pixels != own) {
            if (!CreateFontOfHeight(&m_font, pixels, &candidate))
                break;
            font = &candidate;
        }
        const SInkExtent name = MeasureInk(font, kInkProbeText);
        const SInkExtent port = MeasureInk(font, kPortInkProbe);
        if (name.Height() + port.Height() <= h - 1 || pixels <= 6) {
            if (font == &candidate) {
                m_labelFontSmaller.Attach(candidate.Detach());
                m_labelFont = &m_labelFontSmaller;
            }
            m_nameInk = name;
            m_portInk = port;
            break;
        }
    }
    return m_labelFont;
}

int CTrackListSheet::GetLabelNameHeight(int rowHeight) const {
    const int nameInk = m_nameInk.Height();
    return std::clamp((rowHeight - 1) / 2, nameInk, std::max(nameInk, rowHeight - 1 - m_portInk.Height()));
}

void CTrackListSheet::DrawLabels() {
    CDibSection_8& surface = m_labelSurface;
    if (!surface.GetBitmap())
        return;
    surface.ResetClip();
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    const int h = m_cyTrack;
    surface.FillRect(0, 0, width, kHeaderHeight - 1, kIndexFace);
    surface.DrawHLine(0, kHeaderHeight - 1, width, kIndexShadow);

    CBmpDC dc(surface.GetBitmap());
    CFont* font = GetLabelFont();
    CFont* oldFont = font->GetSafeHandle() ? dc.SelectObject(font) : nullptr;
    const int nameHeight = GetLabelNameHeight(h);
    dc.SetBkMode(TRANSPARENT);
    const CCindelData* song = GetData();
    const RGBQUAD* palette = GetPalette();
    CDibSection* icon = GetPerformIcon();
    const int count = GetTrackCount();
    int y = kHeaderHeight;
    int rowsBottom = kHeaderHeight;
    for (int track = GetFirstTrack(); song && track < count && y < height; ++track) {
        const CTrack* owner = song->GetTrack(track);
        BYTE fill = (track & 1) ? kIndexOddRow : kIndexEvenRow;
        COLORREF text = QuadToColor(palette[kIndexBlack]);
        if (track == song->GetCurrentTrackIndex()) {
            fill = kIndexCurrent;
            text = QuadToColor(palette[kIndexEvenRow]);
        } else if (song->GetTrackLabels().Contains(static_cast<WORD>(track))) {
            fill = kIndexLabelSelected;
            text = QuadToColor(palette[kIndexEvenRow]);
        }
        surface.FillRect(0, y + 1, width, h - 1, fill);
        surface.DrawHLine(0, y, width, kIndexSeparator);
        dc.SetTextColor(text);
        CString name = owner->GetName();
        if (!owner->GetProgramName().IsEmpty())
            name.Format("%s (%s)", owner->GetName().GetString(), owner->GetProgramName().GetString());
        const CRect upper(m_cxAllSel + 1, y + 1, kLabelWidth - kMuteWidth, y + 1 + nameHeight);
        DrawTextInBox(&dc, name, upper, m_nameInk, DT_END_ELLIPSIS);
        if (!owner->IsConductor()) {
            CString port;
            port.Format("  Port%c  Ch.%02d", 'A' + std::clamp(owner->GetPort(), 0, 25),
                        owner->GetChannel() + 1);
            const CRect lower(m_cxAllSel + 1, upper.bottom, kLabelWidth - kMuteWidth, y + h);
            DrawTextInBox(&dc, port, lower, m_portInk, DT_END_ELLIPSIS);
            if (owner->IsPlay() && icon)
                surface.CopyTransparent(kLabelWidth - kMuteWidth, y + (h - kIconSize) / 2, kIconSize,
                                        kIconSize, icon, 0, 0, kIndexIconKey);
        }
        y += h;
        rowsBottom = std::min(y, height);
    }
    if (y < height) {
        surface.DrawHLine(0, y, width, kIndexShadow);
        surface.FillRect(0, y + 1, width, height - y - 1, kIndexFace);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    surface.DrawVLine(kLabelWidth - 1, 0, rowsBottom, kIndexLabelBorder);
    surface.DrawVLine(kLabelWidth - kMuteWidth - 1, kHeaderHeight, rowsBottom - kHeaderHeight,
                      kIndexSeparator);
    if (m_cxAllSel > 0)
        surface.DrawVLine(m_cxAllSel - 1, kHeaderHeight, rowsBottom - kHeaderHeight, kIndexSeparator);
}
