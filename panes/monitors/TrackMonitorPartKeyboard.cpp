#include "panes/monitors/TrackMonitorPartKeyboard.h"

#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "song/ScaleChord.h"
#include "ui/controls/DibSection_8.h"

namespace {

constexpr int kWhiteOfPitchClass[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
// The white key left of each black pitch class.
constexpr int kWhiteBeforeBlack[12] = {-1, 0, -1, 1, -1, -1, 3, -1, 4, -1, 5, -1};
// The chord colours of the twelve roots, C first (COLORREF).
constexpr COLORREF kRootColors[12] = {0x0000FF, 0x0000FF, 0x00C000, 0x00C000, 0xFE0000, 0x00A0A0,
                                      0x00A0A0, 0xC0C000, 0xC0C000, 0xE000E0, 0xE000E0, 0x2B66FF};

std::mutex& ChannelsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const CTrackMonitorPartKeyboard::CChannelList>& Channels() {
    static std::shared_ptr<const CTrackMonitorPartKeyboard::CChannelList> channels;
    return channels;
}

bool HasBlackLeft(int white) {
    return white != 0 && white != 3;
}

bool HasBlackRight(int white) {
    return white != 2 && white != 6;
}

} // namespace

CTrackMonitorPartKeyboard::CTrackMonitorPartKeyboard() : CTrackMonitorPart(376) {}

void CTrackMonitorPartKeyboard::SetAllTracksChannels(std::shared_ptr<const CChannelList> channels) {
    std::lock_guard<std::mutex> lock(ChannelsMutex());
    Channels() = std::move(channels);
}

std::shared_ptr<const CTrackMonitorPartKeyboard::CChannelList>
CTrackMonitorPartKeyboard::GetAllTracksChannels() {
    std::lock_guard<std::mutex> lock(ChannelsMutex());
    return Channels();
}

std::unique_ptr<CTrackMonitorPart> CTrackMonitorPartKeyboard::Clone() const {
    return std::make_unique<CTrackMonitorPartKeyboard>();
}

void CTrackMonitorPartKeyboard::SetTarget(const CMonitorChannel* state, CModule*, BOOL) {
    if (IsAllTracks() || !state)
        return;
    for (int word = 0; word < 4; ++word) {
        m_notesOn[word] = state->GetSoundingWord(word);
        m_sustained[word] = state->GetSustainedWord(word);
    }
}

void CTrackMonitorPartKeyboard::DrawStatic(CDibSection_8* surface, CDC*) {
    surface->DrawFrame(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), kIndexShadow);
    m_keyboardBox = m_rect;
    m_keyboardBox.DeflateRect(1, 1);
}

void CTrackMonitorPartKeyboard::DrawKeyboard(CDibSection_8* surface) {
    const CRect& box = m_keyboardBox;
    surface->FillRect(box.left, box.top, box.Width(), box.Height(), kIndexWhite);
    surface->DrawHLine(box.left, box.top + 12, box.Width(), kIndexBlack);
    for (int key = 0; key < 128; ++key)
        DrawKey(surface, key, -1);
    m_chordsShown = false;
}

// litIndex -1 draws the key's normal picture.
void CTrackMonitorPartKeyboard::DrawKey(CDibSection_8* surface, int key, int litIndex) {
    const CRect& box = m_keyboardBox;
    const int whiteCount = box.Width() / 5;
    const int octave = key / 12;
    const int pitchClass = key % 12;
    const int top = box.top;
    const int white = kWhiteOfPitchClass[pitchClass];
    surface->SetClipRect(box);
    if (white >= 0) {
        const int index = octave * 7 + white;
        if (index >= whiteCount) {
            surface->ResetClip();
            return;
        }
        const int x0 = box.left + 5 * index;
        const BYTE fill = litIndex < 0 ? BYTE{kIndexWhite} : static_cast<BYTE>(litIndex);
        const int left = HasBlackLeft(white) ? x0 + 1 : x0;
        const int right = HasBlackRight(white) ? x0 + 3 : x0 + 4;
        surface->FillRect(left, top, right - left, 7, fill);
        surface->FillRect(x0, top + 7, 4, 5, fill);
        surface->DrawVLine(x0 + 4, top, 12, kIndexBlack);
        if (litIndex < 0) {
            surface->SetPixel(x0, top + 11, kIndexKeyCorner);
            surface->SetPixel(x0 + 3, top + 11, kIndexKeyCorner);
        }
    } else {
        const int index = octave * 7 + kWhiteBeforeBlack[pitchClass];
        if (index >= whiteCount) {
            surface->ResetClip();
            return;
        }
        const int x0 = box.left + 5 * index;
        if (litIndex < 0) {
            surface->DrawVLine(x0 + 3, top, 7, kIndexKeyEdge);
            surface->SetPixel(x0 + 3, top + 5, kIndexKeyEdgeLow);
            surface->FillRect(x0 + 4, top, 2, 7, kIndexBlack);
        } else {
            surface->DrawVLine(x0 + 3, top, 7, static_cast<BYTE>(litIndex + 1));
            surface->DrawVLine(x0 + 4, top, 7, static_cast<BYTE>(litIndex));
            surface->DrawVLine(x0 + 5, top, 7, static_cast<BYTE>(litIndex + 1));
        }
    }
    surface->ResetClip();
}

void CTrackMonitorPartKeyboard::DrawKeyLit(CDibSection_8* surface, int key, BYTE index) {
    DrawKey(surface, key, index);
}

void CTrackMonitorPartKeyboard::DrawKeyNormal(CDibSection_8* surface, int key) {
    DrawKey(surface, key, -1);
}

void CTrackMonitorPartKeyboard::DrawValue(CDibSection_8* surface, CDC* dc) {
    DrawKeyboard(surface);
    for (int key = 0; key < 128; ++key) {
        if (IsKeyShownOn(key))
            DrawKeyLit(surface, key, kIndexKeyOn);
        else if (IsKeyShownSustained(key))
            DrawKeyLit(surface, key, kIndexKeySustained);
    }
    DrawChordNames(surface, dc);
}

void CTrackMonitorPartKeyboard::Update(const CMonitorChannel* state, CMidiOutDevice*, BYTE,
                                       CDibSection_8* surface, CDC* dc, CRect* dirty) {
    DWORD on[4] = {};
    DWORD sustained[4] = {};
    if (IsAllTracks()) {
        if (auto channels = GetAllTracksChannels()) {
            for (const CMonitorChannel* channel : *channels) {
                for (int word = 0; word < 4; ++word) {
                    on[word] |= channel->GetSoundingWord(word);
                    sustained[word] |= channel->GetSustainedWord(word);
                }
            }
        }
    } else if (state) {
        for (int word = 0; word < 4; ++word) {
            on[word] = state->GetSoundingWord(word);
            sustained[word] = state->GetSustainedWord(word);
        }
    } else {
        return;
    }
    bool changed = false;
    for (int word = 0; word < 4; ++word) {
        const DWORD bits = (on[word] ^ m_notesOn[word]) | (sustained[word] ^ m_sustained[word]);
        if (bits == 0)
            continue;
        changed = true;
        for (int bit = 0; bit < 32; ++bit) {
            if (!((bits >> bit) & 1))
                continue;
            const int key = word * 32 + bit;
            if ((on[word] >> bit) & 1)
                DrawKeyLit(surface, key, kIndexKeyOn);
            else if ((sustained[word] >> bit) & 1)
                DrawKeyLit(surface, key, kIndexKeySustained);
            else
                DrawKeyNormal(surface, key);
        }
        m_notesOn[word] = on[word];
        m_sustained[word] = sustained[word];
    }
    if (changed) {
        DrawChordNames(surface, dc);
        dirty->UnionRect(*dirty, m_rect);
    }
}

void CTrackMonitorPartKeyboard::DrawChordNames(CDibSection_8* surface, CDC* dc) {
    int set = 0;
    for (int key = 0; key < 128; ++key) {
        if (IsKeyShownOn(key) || IsKeyShownSustained(key))
            set |= 1 << (key % 12);
    }
    CRect area(m_keyboardBox.left, m_keyboardBox.top + 13, m_keyboardBox.right, m_keyboardBox.bottom);
    if (m_chordsShown) {
        surface->FillRect(area.left, area.top, area.Width(), area.Height(), kIndexWhite);
        m_chordsShown = false;
    }
    if (set == 0)
        return;
    const auto& chords = CChordManager::GetInstance()->GetChordLinks(set);
    if (chords.empty())
        return;
    m_chordsShown = true;
    CFont* old = dc->SelectObject(GetFont());
    int x = area.left + 2;
    for (const auto& chord : chords) {
        if (x >= area.right)
            break;
        dc->SetTextColor(kRootColors[chord.m_root % 12]);
        CRect rect(x, area.top, area.right, area.bottom);
        dc->DrawText(*chord.m_name, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        x += dc->GetTextExtent(*chord.m_name).cx + 6;
    }
    dc->SelectObject(old);
}
