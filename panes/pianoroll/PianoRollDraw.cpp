// The piano roll's palette and the full repaints of its two surfaces. Rectangles and lines use
// the byte primitives of CDibSection_8 with palette indices; GDI draws only text and the two
// arrows.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "editing/EditingServices.h"
#include "editing/Selection.h"
#include "foundation/Range.h"
#include "panes/framework/PaletteQuad.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/KeyTable.h"
#include "song/Mark.h"
#include "song/Measure.h"
#include "song/NoteName.h"
#include "song/PianoRollChord.h"
#include "song/PianoRollOnionskin.h"
#include "song/ScaleChord.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"

namespace {

// Palette indices of the roll (the colour table is built in BuildPalette).
enum : BYTE {
    kIndexSelectedFill = 0,
    kIndexRulerBack = 2,
    kIndexText = 3,
    kIndexRulerLine = 4,
    kIndexWhiteRow = 5,
    kIndexBlackRow = 6,
    kIndexMeasureLine = 7,
    kIndexBeatLine = 8,
    kIndexOctaveLine = 9,
    kIndexRowLine = 10,
    kIndexNoteOutline = 18,
    kIndexGradientFirst = 19,
    kIndexPlainFill = 50,
    kIndexSelectedOutline = 50,
    kIndexOnionFirst = 51,
    kIndexMeasureLinkFill = 29,
    kIndexArrowFill = 43,
    kIndexWhiteRowOutside = 124,
    kIndexBlackRowOutside = 125,
};

RGBQUAD SystemQuad(int index) {
    const COLORREF color = GetSysColor(index);
    return MakeQuad(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Entries first..last from a to b, each channel a x (1 - d / (n - 1)) + b x d / (n - 1),
// truncated.
void Gradient(RGBQUAD* palette, int first, int last, RGBQUAD a, RGBQUAD b) {
    const int n = last - first + 1;
    for (int d = 0; d < n; ++d) {
        const double t = n > 1 ? static_cast<double>(d) / (n - 1) : 0.0;
        auto mix = [t](BYTE from, BYTE to) { return static_cast<int>(from * (1.0 - t) + to * t); };
        palette[first + d] =
            MakeQuad(mix(a.rgbRed, b.rgbRed), mix(a.rgbGreen, b.rgbGreen), mix(a.rgbBlue, b.rgbBlue));
    }
}

// a x (1 - weight) + b x weight with a single-precision weight, truncated.
RGBQUAD Blend(RGBQUAD a, RGBQUAD b, float weight) {
    const double w = weight;
    const double other = 1.0 - w;
    auto mix = [&](BYTE from, BYTE to) { return static_cast<int>(from * other + to * w); };
    return MakeQuad(mix(a.rgbRed, b.rgbRed), mix(a.rgbGreen, b.rgbGreen), mix(a.rgbBlue, b.rgbBlue));
}

// Hue in degrees, lightness and saturation 0..255.
RGBQUAD HlsToRgb(int hue, int lightness, int saturation) {
    if (saturation == 0)
        return MakeQuad(lightness, lightness, lightness);
    const int m2 = lightness >= 128 ? lightness + saturation - lightness * saturation / 255
                                    : lightness * (255 + saturation) / 255;
    const int m1 = 2 * lightness - m2;
    auto channel = [m1, m2](int c) {
        if (c < 0)
            c += 360;
        else if (c >= 360)
            c -= 360;
        int value;
        if (c < 60)
            value = m1 + (m2 - m1) * c / 60;
        else if (c < 180)
            value = m2;
        else if (c < 240)
            value = m1 + (m2 - m1) * (240 - c) / 60;
        else
            value = m1;
        return std::clamp(value, 0, 255);
    };
    return MakeQuad(channel(hue + 120), channel(hue), channel(hue - 120));
}

struct SOnionGroup {
    int hue;
    int lightnessOffset;
};
constexpr SOnionGroup kOnionGroups[7] = {{0, 40},  {37, 0},   {60, -20}, {100, 0},
                                         {170, 0}, {270, 45}, {302, 30}};

bool IsKeyInTrackRange(const CTrack* track, int key) {
    return !track || (key >= track->GetKeyRangeLow() && key <= track->GetKeyRangeHigh());
}

// The row fill of a key: its guide colour, the white and black colours dimmed outside the range.
BYTE RowColor(BYTE guide, bool inRange) {
    if (!inRange) {
        if (guide == kIndexWhiteRow)
            return kIndexWhiteRowOutside;
        if (guide == kIndexBlackRow)
            return kIndexBlackRowOutside;
    }
    return guide;
}

int PitchClass(int key) {
    return ((key % 12) + 12) % 12;
}

// The index of the first mark whose measure is measure, or -1.
int FindFirstMarkOfMeasure(const CCindelData* song, int measure) {
    int low = 0;
    int high = song->GetMarkCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (song->GetMark(middle)->m_measure < measure)
            low = middle + 1;
        else
            high = middle;
    }
    return low < song->GetMarkCount() && song->GetMark(low)->m_measure == measure ? low : -1;
}

// Calls paint(source, target) for every pixel of the 8-bit stamp image put with its top left at
// x, y that falls inside the surface's clip.
template <class Paint>
void ForEachStampPixel(CDibSection_8* surface, int x, int y, CDibSection* image, Paint paint) {
    if (!surface || !surface->GetPixels() || !image || !image->GetPixels() || image->GetBitsPerPixel() != 8)
        return;
    const CRect& clip = surface->GetClipRect();
    const int x0 = std::max(x, static_cast<int>(clip.left));
    const int x1 = std::min(x + image->GetWidth(), static_cast<int>(clip.right));
    const int y0 = std::max(y, static_cast<int>(clip.top));
    const int y1 = std::min(y + image->GetHeight(), static_cast<int>(clip.bottom));
    for (int py = y0; py < y1; ++py) {
        const BYTE* source = image->PixelAt(x0 - x, py - y);
        BYTE* target = surface->PixelAt(x0, py);
        for (int px = x0; px < x1; ++px, ++source, ++target)
            paint(*source, *target);
    }
}

} // namespace

// What every step of one DrawRoll shares.
struct CPianoRollWnd::SRollFrame {
    CDibSection_8* surface = nullptr;
    CCindelData* song = nullptr;
    CTrack* track = nullptr;
    int width = 0;  // W
    int height = 0; // H
    int keyHeight = 12;
    int beatWidth = 48;
    int resolution = 480;
    int leftTick = 0;
    int topKey = 127;
    int bottomKey = 0;
    int rowsBottom = 0; // y where the key rows end (the top of the area below key 0, else H)
    int rightTick = 0;  // XToTick of the roll's right edge
    bool notesAbove = false;
    bool notesBelow = false;
};

// --- Palette ---------------------------------------------------------------------------------

void CPianoRollWnd::BuildPalette(RGBQUAD* palette) const {
    const bool dark = m_nColorScheme == 1;
    std::fill(palette, palette + 256, MakeQuad(0, 0, 0));
    palette[1] = MakeQuad(155, 155, 155);
    palette[2] = dark ? MakeQuad(0, 0, 0) : SystemQuad(COLOR_BTNFACE);
    palette[3] = dark ? MakeQuad(255, 255, 255) : SystemQuad(COLOR_BTNTEXT);
    palette[4] = dark ? MakeQuad(255, 255, 255) : SystemQuad(COLOR_BTNSHADOW);
    palette[5] = dark ? MakeQuad(0, 0, 0) : MakeQuad(255, 255, 255);
    palette[6] = dark ? MakeQuad(70, 70, 70) : MakeQuad(237, 243, 254);
    palette[7] = dark ? MakeQuad(255, 255, 255) : MakeQuad(0, 0, 128);
    palette[8] = MakeQuad(175, 175, 175);
    palette[9] = dark ? MakeQuad(255, 255, 255) : MakeQuad(0, 0, 0);
    palette[10] = dark ? MakeQuad(100, 100, 100) : MakeQuad(186, 210, 242);
    palette[11] = palette[12] = MakeQuad(255, 229, 229);
    palette[13] = MakeQuad(224, 255, 224);
    palette[14] = MakeQuad(229, 229, 255);
    palette[15] = MakeQuad(255, 255, 196);
    palette[16] = MakeQuad(224, 255, 255);
    palette[17] = MakeQuad(255, 224, 255);
    palette[18] = dark ? MakeQuad(131, 118, 0) : MakeQuad(0, 0, 128);
    if (dark)
        Gradient(palette, 19, 50, MakeQuad(0, 0, 0), MakeQuad(255, 255, 0));
    else
        Gradient(palette, 19, 50, MakeQuad(255, 255, 255), MakeQuad(61, 128, 223));
    for (int k = 0; k < 7; ++k) {
        const SOnionGroup& group = kOnionGroups[k];
        palette[51 + 10 * k] = HlsToRgb(group.hue, 60, 255);
        const int lightness = std::clamp(170 + group.lightnessOffset + m_nOnionLightOffset, 0, 255);
        Gradient(palette, 52 + 10 * k, 60 + 10 * k, MakeQuad(255, 255, 255),
                 HlsToRgb(group.hue, lightness, 255));
    }
    palette[121] = MakeQuad(96, 96, 0);
    palette[122] = MakeQuad(254, 254, 0);
    palette[123] = MakeQuad(202, 200, 100);
    if (dark) {
        palette[124] = Blend(palette[3], palette[5], 0.4f);
        palette[125] = Blend(palette[3], palette[6], 0.4f);
    } else {
        palette[124] = Blend(palette[0], palette[5], 0.88f);
        palette[125] = Blend(palette[0], palette[6], 0.88f);
    }
    for (int i = 0; i < 128; ++i) {
        const RGBQUAD& q = palette[i];
        palette[i + 128] = MakeQuad(255 - q.rgbRed, 255 - q.rgbGreen, 255 - q.rgbBlue);
    }
    // The measure lines' inversion is the play cursor over them: red reads better than a
    // complement.
    palette[135] = MakeQuad(200, 0, 0);
    if (dark)
        palette[136] = MakeQuad(200, 0, 0);
}

const RGBQUAD* CPianoRollWnd::GetPalette() {
    if (!m_pPalette) {
        m_pPalette = std::make_unique<RGBQUAD[]>(256);
        BuildPalette(m_pPalette.get());
    }
    return m_pPalette.get();
}

COLORREF CPianoRollWnd::GetPaletteColor(BYTE index) {
    return QuadToColor(GetPalette()[index]);
}

void CPianoRollWnd::ResetPalette() {
    m_pPalette.reset();
    const RGBQUAD* palette = GetPalette();
    if (m_pRollSurface->GetBitmap())
        m_pRollSurface->SetColorTable(palette);
    ApplyKeyboardPalette();
}

// --- Stamps ----------------------------------------------------------------------------------

void CPianoRollWnd::DrawRhythmNote(CDibSection_8* surface, int x, int y, CDibSection* image, BYTE outline,
                                   BYTE fill) {
    ForEachStampPixel(surface, x, y, image, [&](BYTE source, BYTE& target) {
        if (source == 1)
            target = outline;
        else if (source == 2)
            target = fill;
    });
}

void CPianoRollWnd::DrawNoteBox(CDibSection_8* surface, int x, int y, int cx, int cy, BYTE outline,
                                BYTE fill) {
    if (!surface || !surface->GetPixels() || cx <= 0 || cy <= 0)
        return;
    const CRect& clip = surface->GetClipRect();
    const long long right = static_cast<long long>(x) + cx; // exclusive
    const int x0 = static_cast<int>(std::max<long long>(x, clip.left));
    const int x1 = static_cast<int>(std::min<long long>(right, clip.right));
    const int y0 = std::max(y, static_cast<int>(clip.top));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + cy, clip.bottom));
    if (x0 >= x1 || y0 >= y1)
        return;
    const bool leftEdge = x >= clip.left;
    const bool rightEdge = right <= clip.right;
    for (int py = y0; py < y1; ++py) {
        BYTE* row = surface->PixelAt(0, py);
        if (py == y || py == y + cy - 1) {
            std::fill(row + x0, row + x1, outline);
            continue;
        }
        std::fill(row + x0, row + x1, fill);
        if (leftEdge)
            row[x] = outline;
        if (rightEdge)
            row[right - 1] = outline;
    }
}

void CPianoRollWnd::InvertRhythmNote(CDibSection_8* surface, int x, int y, CDibSection* image) {
    ForEachStampPixel(surface, x, y, image, [](BYTE source, BYTE& target) {
        if (source == 1)
            target ^= 0x80;
    });
}

// --- The roll --------------------------------------------------------------------------------

int CPianoRollWnd::FindFirstVisibleEvent(const CTrack* track, int leftTick) const {
    long long first;
    if (track->IsRhythm()) {
        // Drum notes are pictures around their tick: only notes near the left edge reach into it.
        first = std::min(GetScanStartTick(), XToTick(-(m_nKeyHeight / 2)));
    } else {
        // Every gate is at most the longest one, so a note that sounds at the left edge starts
        // after this tick; the scan never reaches further back, however long the song.
        first = static_cast<long long>(leftTick) - CEventNote::kMaximumGate;
    }
    return track->FindFirstEventAtTick(static_cast<int>(std::max(0LL, first)));
}

void CPianoRollWnd::DrawRows(SRollFrame& frame) {
    CDibSection_8* surface = frame.surface;
    const int width = frame.width;
    const int height = frame.height;
    const int keyHeight = frame.keyHeight;
    int y = kRulerHeight;
    int key = frame.topKey;
    frame.rowsBottom = height;
    // In the guide's song modes the rows are filled measure by measure afterwards.
    const CPianoRollChord* guide = frame.song ? frame.song->GetPianoRollChord() : nullptr;
    const bool byMeasure = guide && guide->IsByMeasure();
    while (y < height) {
        if (key < 0) {
            surface->DrawHLine(0, y, width, kIndexOctaveLine);
            surface->FillRect(0, y + 1, width, height - y - 1, kIndexRulerBack);
            frame.rowsBottom = y;
            break;
        }
        surface->DrawHLine(0, y, width, key % 12 == 11 ? kIndexOctaveLine : kIndexRowLine);
        if (!byMeasure) {
            const BYTE color = RowColor(m_guideColors[key % 12], IsKeyInTrackRange(frame.track, key));
            surface->FillRect(0, y + 1, width, keyHeight - 1, color);
        }
        y += keyHeight;
        --key;
    }
    if (byMeasure)
        DrawGuideByMeasure(frame, *guide);
}

void CPianoRollWnd::DrawGuideByMeasure(SRollFrame& frame, const CPianoRollChord& guide) {
    const CCindelData* song = frame.song;
    if (!song)
        return;
    const long long left = frame.leftTick;
    const long long beatWidth = frame.beatWidth;
    const long long resolution = frame.resolution;
    int measure = song->GetMeasureAt(frame.leftTick);
    long long previousStart = -1;
    for (;;) {
        CMeasure* entry = nullptr;
        const long long start = song->MeasureToTick(measure, &entry);
        const long long length =
            entry ? std::max(1LL, static_cast<long long>(entry->GetMeasureLength())) : resolution * 4;
        const long long x1 = (start - left) * beatWidth / resolution;
        // Measure starts only grow; one that does not ends the walk.
        if (x1 >= frame.width || start <= previousStart)
            break;
        previousStart = start;
        const long long x2 = (start + length - left) * beatWidth / resolution;
        const int from = static_cast<int>(std::max(0LL, x1));
        const int to = static_cast<int>(std::min(static_cast<long long>(frame.width), x2));
        if (to > from) {
            BYTE colors[12];
            guide.BuildMeasureColors(song, measure, colors);
            int y = kRulerHeight;
            for (int key = frame.topKey; key >= 0 && y < frame.rowsBottom; --key, y += frame.keyHeight) {
                const BYTE color = RowColor(colors[key % 12], IsKeyInTrackRange(frame.track, key));
                frame.surface->FillRect(from, y + 1, to - from, frame.keyHeight - 1, color);
            }
        }
        ++measure;
    }
}

void CPianoRollWnd::DrawGridAndLabels(SRollFrame& frame, CDC* dc) {
    const CCindelData* song = frame.song;
    CDibSection_8* surface = frame.surface;
    const int width = frame.width;
    const int bottom = frame.rowsBottom;
    const long long beatWidth = frame.beatWidth;
    const long long resolution = frame.resolution;
    const int left = frame.leftTick;

    int measure = song ? song->GetMeasureAt(left) : 1;
    CMeasure* entry = nullptr;
    const long long start = song ? song->MeasureToTick(measure, &entry) : 0;
    int numerator = entry ? std::max(1, static_cast<int>(entry->m_numerator)) : 4;
    int denominator = entry ? std::max(1, static_cast<int>(entry->m_denominator)) : 4;
    // At least one pixel per beat, so that very short beats at a small zoom still end the walk.
    long long b = std::max(1LL, beatWidth * 4 / denominator);
    long long x;
    if (start < left) {
        const long long length = entry ? entry->GetMeasureLength() : resolution * 4;
        x = (start + length - left) * beatWidth / resolution - numerator * b;
    } else {
        x = (start - left) * beatWidth / resolution;
    }

    // The vertical lines are collected and then written row by row: column by column, every
    // pixel of a line would lie on another cache line.
    enum EPattern { kSolid, kDotted, kSparse };
    struct SLine {
        int x;
        int top;
        BYTE index;
        EPattern pattern;
    };
    std::vector<SLine> lines;
    int beat = 0;
    while (x < width) {
        const int px = static_cast<int>(x);
        if (beat > 0) {
            lines.push_back({px, kRulerHeight, kIndexBeatLine, kSolid});
        } else {
            lines.push_back({px, 0, kIndexMeasureLine, kSolid});
            CString label;
            label.Format("%d", measure);
            if (song) {
                const int mark = FindFirstMarkOfMeasure(song, measure);
                if (mark >= 0 && song->GetMark(mark)->m_atMeasureStart)
                    label += " " + song->GetMark(mark)->m_name;
                const int keyIndex = song->FindKeySignatureByMeasure(measure);
                if (keyIndex >= 0 && song->GetKeySignature(keyIndex)->m_measure == measure) {
                    CString part;
                    part.Format(" (%s)", GetKeyTableEntry(song->GetKeySignature(keyIndex)->m_key).m_name);
                    label += part;
                }
                const int scale = song->FindScaleByMeasure(measure);
                if (scale >= 0 && song->GetScale(scale)->m_measure == measure)
                    label += " <" + song->GetScale(scale)->GetName() + ">";
                const int chord = song->FindChordByMeasure(measure);
                if (chord >= 0 && song->GetChord(chord)->m_measure == measure)
                    label += " [" + song->GetChord(chord)->GetName() + "]";
            }
            const long long right = std::min<long long>(x + numerator * b, width + 1000);
            CRect text(px + 3, 1, static_cast<int>(right), 15);
            if (text.right > 0 && text.left < width)
                dc->DrawText(label, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        if (m_nVLineMode >= 1 && b >= 24)
            lines.push_back({static_cast<int>(x + b / 2), kRulerHeight, kIndexBeatLine, kDotted});
        if (m_nVLineMode >= 2 && b >= 48) {
            lines.push_back({static_cast<int>(x + b / 4), kRulerHeight, kIndexBeatLine, kSparse});
            lines.push_back({static_cast<int>(x + b / 2 + b / 4), kRulerHeight, kIndexBeatLine, kSparse});
        }
        x += b;
        if (++beat == numerator) {
            beat = 0;
            ++measure;
            if (song) {
                const int index = song->FindMeasureByNumber(measure);
                CMeasure* next = song->GetMeasure(index);
                if (next && next->m_measure == measure) {
                    numerator = std::max(1, static_cast<int>(next->m_numerator));
                    denominator = std::max(1, static_cast<int>(next->m_denominator));
                    b = std::max(1LL, beatWidth * 4 / denominator);
                }
            }
        }
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [width](const SLine& line) { return line.x < 0 || line.x >= width; }),
                lines.end());
    // Later lines win where two meet, as if each had been drawn in turn.
    for (int y = 0; y < std::min(bottom, frame.height); ++y) {
        BYTE* row = surface->PixelAt(0, y);
        const bool dotted = (y & 2) != 0;
        const bool sparse = y % 4 == 2;
        for (const SLine& line : lines) {
            if (y < line.top)
                continue;
            if (line.pattern == kSolid || (line.pattern == kDotted && dotted) ||
                (line.pattern == kSparse && sparse))
                row[line.x] = line.index;
        }
    }
}

void CPianoRollWnd::DrawOnionNotes(SRollFrame& frame) {
    CTrack* current = frame.track;
    CPianoRollOnionskin* skin = current ? current->GetOnionskin() : nullptr;
    if (!frame.song || !skin || !skin->m_bOn)
        return;
    CWordArray tracks;
    skin->GetSkinTracks(&tracks, frame.song, FALSE);
    CDibSection_8* surface = frame.surface;
    const int keyHeight = frame.keyHeight;
    const long long beatWidth = frame.beatWidth;
    const long long resolution = frame.resolution;
    const int left = frame.leftTick;
    for (int position = 0; position < tracks.GetSize(); ++position) {
        const CTrack* track = frame.song->GetTrack(tracks[position]);
        if (!track || track == current)
            continue;
        const int group = track->GetOnionSkinColor() == 255 ? position % 7 : track->GetOnionSkinColor() % 7;
        const BYTE outline = static_cast<BYTE>(kIndexOnionFirst + 10 * group);
        const int fillTo = 60 + 10 * group;
        const int fillFrom = m_bOnionGradient ? 52 + 10 * group : fillTo;
        const bool rhythm = track->IsRhythm();
        CDibSection* drum = rhythm ? GetRhythmImage() : nullptr;
        const int drumWidth = drum ? drum->GetWidth() : 0;
        const int minimumTick = rhythm ? XToTick(-(m_nKeyHeight / 2)) : 0;
        const int stop = rhythm ? XToTick(m_rcRoll.right + drumWidth / 2 + 1) : frame.rightTick;
        const int count = track->GetEventCount();
        for (int i = FindFirstVisibleEvent(track, left); i < count; ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetTick() >= stop)
                break;
            if (event->GetType() != kEventTypeNote)
                continue;
            const CEventNote* note = static_cast<const CEventNote*>(event);
            if (!note->IsVisible())
                continue;
            const int key = note->GetKey();
            if (key > frame.topKey || key < frame.bottomKey)
                continue;
            const BYTE fill = static_cast<BYTE>(fillFrom + (fillTo - fillFrom) * note->GetVelocity() / 127);
            const int y = KeyToRollY(key);
            if (rhythm) {
                if (note->GetTick() >= minimumTick)
                    DrawRhythmNote(surface, TickToX(note->GetTick()) - drumWidth / 2, y, drum, outline, fill);
                continue;
            }
            const long long end = static_cast<long long>(note->GetTick()) + note->GetGate();
            if (end <= left)
                continue;
            const int x1 = TickToX(note->GetTick());
            const long long noteWidth = (end - left) * beatWidth / resolution - x1;
            if (noteWidth <= 0)
                continue;
            const int w = static_cast<int>(std::min<long long>(noteWidth, 1 << 28));
            DrawNoteBox(surface, x1, y, w, keyHeight, outline, fill);
        }
    }
}

void CPianoRollWnd::DrawTrackNotes(SRollFrame& frame, CDC* dc) {
    CTrack* track = frame.track;
    if (!track)
        return;
    CDibSection_8* surface = frame.surface;
    const int keyHeight = frame.keyHeight;
    const long long beatWidth = frame.beatWidth;
    const long long resolution = frame.resolution;
    const int left = frame.leftTick;
    const bool rhythm = track->IsRhythm();
    CDibSection* drum = rhythm ? GetRhythmImage() : nullptr;
    const int drumWidth = drum ? drum->GetWidth() : 0;
    const int minimumTick = rhythm ? XToTick(-(m_nKeyHeight / 2)) : 0;
    const int stop = rhythm ? XToTick(m_rcRoll.right + drumWidth / 2 + 1) : frame.rightTick;
    const BOOL gradient = m_bNoteGradient ? TRUE : FALSE;
    const int count = track->GetEventCount();
    for (int i = FindFirstVisibleEvent(track, left); i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        const int tick = event->GetTick();
        if (tick >= stop)
            break;
        const int type = event->GetType();
        if (type == kEventTypeMeasureLink) {
            const int step = track->GetStep(i);
            if (step <= 0)
                continue;
            CRect box(TickToX(tick), kRulerHeight, TickToX(AddTicks(tick, step)), 48);
            if (box.IsRectEmpty() || box.right <= 0)
                continue;
            surface->FillRect(box.left, box.top, box.Width(), box.Height(), kIndexNoteOutline);
            surface->FillRect(box.left + 1, box.top + 1, box.Width() - 2, box.Height() - 2,
                              kIndexMeasureLinkFill);
            CString text;
            text.Format("MeasureLink\n %d", static_cast<const CEventMeasureLink*>(event)->GetLinkedBar());
            CRect textRect = box;
            dc->DrawText(text, &textRect, DT_NOPREFIX);
            continue;
        }
        if (type != kEventTypeNote)
            continue;
        const CEventNote* note = static_cast<const CEventNote*>(event);
        if (!note->IsVisible())
            continue;
        const int key = note->GetKey();
        const BOOL selected = note->IsSelected() ? TRUE : FALSE;
        if (rhythm) {
            if (tick < minimumTick)
                continue;
        } else if (static_cast<long long>(tick) + note->GetGate() <= left) {
            continue;
        }
        if (key > frame.topKey) {
            frame.notesAbove = true;
            continue;
        }
        if (key < frame.bottomKey) {
            frame.notesBelow = true;
            continue;
        }
        const BYTE outline = selected ? kIndexSelectedOutline : kIndexNoteOutline;
        const BYTE fill = GetNoteFillIndex(selected, note->GetVelocity(), gradient);
        const int y = KeyToRollY(key);
        if (rhythm) {
            DrawRhythmNote(surface, TickToX(tick) - drumWidth / 2, y, drum, outline, fill);
            continue;
        }
        const int x1 = TickToX(tick);
        const long long noteWidth =
            (static_cast<long long>(tick) + note->GetGate() - left) * beatWidth / resolution - x1;
        if (noteWidth <= 0)
            continue;
        const int w = static_cast<int>(std::min<long long>(noteWidth, 1 << 28));
        DrawNoteBox(surface, x1, y, w, keyHeight, outline, fill);
    }
}

void CPianoRollWnd::DrawArrows(SRollFrame& frame, CDC* dc) {
    if (!frame.notesAbove && !frame.notesBelow)
        return;
    CPen pen(PS_SOLID, 1, GetPaletteColor(kIndexNoteOutline));
    CBrush brush(GetPaletteColor(GetNoteFillIndex(FALSE, 100, TRUE)));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const int half = frame.width / 2;
    if (frame.notesAbove) {
        const POINT points[3] = {{half, 20}, {half + 8, 28}, {half - 8, 28}};
        dc->Polygon(points, 3);
    }
    if (frame.notesBelow) {
        const int h = frame.height;
        const POINT points[3] = {{half, h - 4}, {half + 8, h - 12}, {half - 8, h - 12}};
        dc->Polygon(points, 3);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CPianoRollWnd::DrawRoll() {
    ForgetOverlays();
    CDibSection_8* surface = m_pRollSurface.get();
    if (!surface->GetPixels())
        return;
    surface->ResetClip();
    SRollFrame frame;
    frame.surface = surface;
    frame.song = CCindelAccessor::GetData();
    frame.track = frame.song ? frame.song->GetCurrentTrack() : nullptr;
    frame.width = surface->GetWidth();
    frame.height = surface->GetHeight();
    frame.keyHeight = std::max(1, m_nKeyHeight);
    frame.beatWidth = std::max(1, m_nBeatWidth);
    frame.resolution =
        frame.song ? std::max(1, frame.song->GetResolution()) : CCindelData::kDefaultResolution;
    frame.leftTick = GetLeftTick();
    frame.topKey = 127 - GetVScrollPos();
    frame.bottomKey = frame.topKey - (frame.height - kRulerHeight) / frame.keyHeight;
    frame.rightTick = XToTick(m_rcRoll.right);

    // Ruler.
    surface->FillRect(0, 0, frame.width, 15, kIndexRulerBack);
    surface->FillRect(0, 15, frame.width, 1, kIndexRulerLine);
    DrawRows(frame);

    CBmpDC dc(surface->GetBitmap());
    CFont* oldFont = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
    dc.SetTextColor(GetPaletteColor(kIndexText));
    dc.SetBkMode(TRANSPARENT);
    DrawGridAndLabels(frame, &dc);
    DrawOnionNotes(frame);
    DrawTrackNotes(frame, &dc);
    DrawArrows(frame, &dc);
    if (oldFont)
        dc.SelectObject(oldFont);

    DrawLoopRange(FALSE, FALSE);
    DrawPlayCursor(FALSE);
    DrawEventListCursorFrame(FALSE);
    if (CSelection* selection = CCindelAccessor::GetSelection())
        selection->Draw(kPanePianoRoll);
}

// --- The keyboard ----------------------------------------------------------------------------

void CPianoRollWnd::DrawRhythmKeyboard(CDC* dc) {
    CDibSection_8* surface = m_pKeyboardSurface.get();
    CTrack* track = CCindelAccessor::GetCurrentTrack();
    const int width = surface->GetWidth();
    const int height = surface->GetHeight();
    const int keyHeight = std::max(1, m_nKeyHeight);
    const int muteWidth = m_nNoteMuteWidth;

    // Smaller rows take a smaller face.
    CFont small;
    CFont* font = &m_font;
    if (keyHeight <= 10 && m_font.GetSafeHandle()) {
        LOGFONT description;
        m_font.GetLogFont(&description);
        if (keyHeight <= 6) {
            description.lfHeight = 8;
            std::snprintf(description.lfFaceName, sizeof(description.lfFaceName), "%s", "Small Fonts");
        } else {
            description.lfHeight = keyHeight <= 8 ? 10 : 11;
        }
        if (small.CreateFontIndirect(&description))
            font = &small;
    }
    CFont* oldFont = font->GetSafeHandle() ? dc->SelectObject(font) : nullptr;
    const int top = keyHeight <= 8 ? -1 : 1;
    const int under = keyHeight <= 10 ? 1 : 0;
    if (track)
        track->ResolveDrumNames(true);
    const CSize cross = dc->GetTextExtent("x", 1);

    int y = 0;
    int key = 127 - GetVScrollPos();
    int bottom = height;
    while (y < height) {
        if (key < 0) {
            surface->DrawHLine(0, y, width, kIndexOctaveLine);
            surface->FillRect(0, y + 1, width, height - y - 1, kIndexRulerBack);
            bottom = y;
            break;
        }
        surface->DrawHLine(0, y, width, kIndexRowLine);
        surface->FillRect(0, y + 1, width - 1, keyHeight - 1, m_guideColors[key % 12]);
        CString name = track ? track->GetDrumKeyName(key) : CString();
        if (!name.IsEmpty()) {
            UINT format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
            if (m_bShowDrumKeyNumber) {
                CString number;
                number.Format(" %d", key);
                name += number;
            } else {
                format |= DT_END_ELLIPSIS;
            }
            CRect rect(muteWidth, y + top, width - 4, y + keyHeight + under);
            dc->DrawText(name, &rect, format);
        }
        if (muteWidth > 0 && track && track->IsKeyMuted(key)) {
            const CRect column(0, y + top, muteWidth, y + keyHeight + under);
            const int x0 = (muteWidth - cross.cx) / 2;
            const int y0 = (column.top + column.bottom - cross.cy) / 2;
            dc->ExtTextOut(x0, y0, ETO_CLIPPED, &column, "x", 1, nullptr);
            dc->ExtTextOut(x0 + 1, y0, ETO_CLIPPED, &column, "x", 1, nullptr);
        }
        y += keyHeight;
        --key;
    }
    if (muteWidth > 0)
        surface->DrawVLine(muteWidth, 0, bottom, kIndexRowLine);
    surface->DrawVLine(width - 1, 0, bottom, kIndexRulerLine);
    if (oldFont)
        dc->SelectObject(oldFont);
}

void CPianoRollWnd::DrawPianoKeyboard(CDC* dc) {
    CDibSection_8* surface = m_pKeyboardSurface.get();
    CDibSection* piano = GetPianoImage();
    const int width = surface->GetWidth();
    const int height = surface->GetHeight();
    const int keyHeight = std::max(1, m_nKeyHeight);
    const int topKey = 127 - GetVScrollPos();
    const int octaveHeight = 12 * keyHeight;
    const bool usable = piano->GetPixels() && piano->GetBitsPerPixel() == 8;
    const int pictureWidth = usable ? piano->GetWidth() : 0;
    const int pictureHeight = usable ? std::min(piano->GetHeight(), octaveHeight) : 0;

    // The picture is copied by palette index (the surface has the picture's colour table); a
    // keyboard narrower than the picture takes every n-th column, as a colour-on-colour stretch
    // would.
    int y = keyHeight * (PitchClass(topKey) - 11);
    for (; y < height && pictureWidth > 0; y += octaveHeight) {
        for (int row = 0; row < pictureHeight; ++row) {
            const int ty = y + row;
            if (ty < 0 || ty >= height)
                continue;
            const BYTE* source = piano->PixelAt(0, row);
            BYTE* target = surface->PixelAt(0, ty);
            if (width == kPianoImageWidth && pictureWidth >= width) {
                std::copy(source, source + width, target);
            } else {
                for (int x = 0; x < width; ++x)
                    target[x] = source[std::min(pictureWidth - 1, x * kPianoImageWidth / std::max(1, width))];
            }
        }
    }

    CFont* oldFont = m_font.GetSafeHandle() ? dc->SelectObject(&m_font) : nullptr;
    const UINT format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (m_nPianoGuide == 1) {
        const int shift = GetNoteNameSettings().m_note60C3 ? 2 : 1;
        int octave = topKey / 12;
        for (y = keyHeight * (PitchClass(topKey) - 11); y < height && octave >= 0;
             y += octaveHeight, --octave) {
            CString label;
            label.Format("C%d", octave - shift);
            CRect rect(0, y + 11 * keyHeight, width - 3, y + 12 * keyHeight);
            dc->DrawText(label, &rect, format);
        }
    } else if (m_nPianoGuide == 2) {
        for (int key = topKey; key >= 0; --key) {
            const int top = (topKey - key) * keyHeight;
            if (top >= height)
                break;
            if (!((0xAB5 >> (key % 12)) & 1))
                continue;
            CString label;
            label.Format("%d", key);
            CRect rect(0, top, width - 3, top + keyHeight);
            dc->DrawText(label, &rect, format);
        }
    }
    if (oldFont)
        dc->SelectObject(oldFont);
}

void CPianoRollWnd::DrawKeyboard() {
    m_keyboardRanges.clear();
    CDibSection_8* surface = m_pKeyboardSurface.get();
    if (!surface->GetPixels())
        return;
    surface->ResetClip();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const bool rhythm = track && track->IsRhythm();
    CBmpDC dc(surface->GetBitmap());
    dc.SetTextColor(m_nColorScheme == 1 && rhythm ? RGB(255, 255, 255) : GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkMode(TRANSPARENT);
    if (rhythm)
        DrawRhythmKeyboard(&dc);
    else
        DrawPianoKeyboard(&dc);
    if (CSelection* selection = CCindelAccessor::GetSelection())
        selection->Draw(kPaneKeyboard);
}
