#include "song/NoteName.h"

#include <algorithm>

#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/KeyTable.h"

namespace {

// The pitch-class names in force at tick.
const char* const* NameRow(int tick, const char* row[12]) {
    if (!GetNoteNameSettings().m_syncLabelKey || tick < 0)
        return kDefaultPitchClassNames;
    const SKeyTableEntry& entry = GetKeyTableEntry(GetKeySignatureInForce(tick));
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        row[pitchClass] = entry.m_pitchClassNames[pitchClass];
    return row;
}

// The octave number of a key: key 60 is octave 4, or 3 with "Note60C3".
int OctaveOf(int key) {
    return key / 12 - (GetNoteNameSettings().m_note60C3 ? 2 : 1);
}

bool IsAccidental(char character) {
    return character == '#' || character == 'b';
}

// The pitch class of a name spelled in the key in force at tick and the length of the name;
// false when none of the key's names starts the lower-case text. Two-character names are tried
// before one-character ones, so that "bb" in F major is B flat and not B.
bool MatchKeyName(const CString& text, int tick, int* pitchClass, int* length) {
    const SKeyTableEntry& entry = GetKeyTableEntry(GetKeySignatureInForce(tick));
    for (int wanted = 2; wanted >= 1; --wanted) {
        for (int index = 0; index < 12; ++index) {
            CString name = entry.m_pitchClassNames[index];
            name.Remove(' ');
            if (name.GetLength() != wanted)
                continue;
            name.MakeLower();
            if (text.Left(wanted) != name)
                continue;
            // A natural followed by an accidental is no name of this key (its names never take
            // that form): the general spelling below reads it, so "cb4" is B3 in every key.
            if (wanted == 1 && text.GetLength() > 1 && IsAccidental(text[1]))
                continue;
            *pitchClass = index;
            *length = wanted;
            return true;
        }
    }
    return false;
}

// The pitch class of the first character (c d e f g a b) with an optional accidental; the
// result may be -1 (c flat) or 12 (b sharp).
bool MatchGeneralName(const CString& text, int* pitchClass, int* length) {
    static const char kLetters[] = "cdefgab";
    static const int kPitchClasses[] = {0, 2, 4, 5, 7, 9, 11};
    if (text.IsEmpty())
        return false;
    const char* letter = std::find(kLetters, kLetters + 7, text[0]);
    if (letter == kLetters + 7)
        return false;
    *pitchClass = kPitchClasses[letter - kLetters];
    *length = 1;
    if (text.GetLength() > 1 && IsAccidental(text[1])) {
        *pitchClass += text[1] == '#' ? 1 : -1;
        *length = 2;
    }
    return true;
}

int ClampKey(long long key) {
    return static_cast<int>(std::clamp<long long>(key, 0, 127));
}

} // namespace

SNoteNameSettings& GetNoteNameSettings() {
    static SNoteNameSettings settings;
    return settings;
}

int GetKeySignatureInForce(int tick) {
    const CCindelData* song = CCindelAccessor::GetData();
    return song ? song->GetKeySignatureAt(tick) : 0;
}

void GetNoteName(int key, int tick, CString* name, int* octave) {
    const char* row[12];
    const char* const* names = NameRow(tick, row);
    *name = names[static_cast<BYTE>(key) % 12];
    *octave = OctaveOf(key);
}

CString FormatNoteName(int key, int tick) {
    CString name;
    int octave = 0;
    GetNoteName(key, tick, &name, &octave);
    return FormatText("%s%2d [%3d]", name.GetString(), octave, key);
}

CString FormatNoteNameStyled(int key, int tick, int style) {
    CString name;
    int octave = 0;
    GetNoteName(key, tick, &name, &octave);
    switch (style) {
    case 1:
        return FormatText("%s%2d [%3d]", name.GetString(), octave, key);
    case 2:
        return FormatText("%3d %s%2d", key, name.GetString(), octave);
    case 3:
        return FormatText("%s%2d %3d", name.GetString(), octave, key);
    default:
        return FormatText("%d", key);
    }
}

bool ParseNoteName(int* key, CString text, int currentKey, int tick) {
    *key = 0;
    int number = 0;
    if (ParseIntStrict(text, &number)) {
        *key = ClampKey(number);
        return true;
    }
    text.MakeLower();
    text.Replace('+', '#');
    text.Replace('-', 'b');

    const SNoteNameSettings& settings = GetNoteNameSettings();
    int pitchClass = 0;
    int length = 0;
    if (!(settings.m_syncLabelKey && MatchKeyName(text, tick, &pitchClass, &length)) &&
        !MatchGeneralName(text, &pitchClass, &length))
        return false;

    int octave = settings.m_note60C3 ? 3 : 4;
    if (currentKey != -1)
        octave = OctaveOf(currentKey);
    CString rest = text.Mid(length);
    rest.Remove(' ');
    // Blanks alone after the name keep the octave (the strict parser would read them as 0).
    int typedOctave = 0;
    if (!rest.IsEmpty() && ParseIntStrict(rest, &typedOctave))
        octave = typedOctave;

    const long long base = static_cast<long long>(octave) + (settings.m_note60C3 ? 2 : 1);
    *key = ClampKey(pitchClass + base * 12);
    return true;
}

std::unique_ptr<CEventBase> MakeNoteOrRest(int key, int velocity, int gate) {
    if (velocity != 0 && gate != 0)
        return std::make_unique<CEventNote>(key, velocity, gate);
    return std::make_unique<CEventRest>(key, velocity, gate);
}

void LoadSaveNoteNameSettings(bool save, CIniFile* file) {
    SNoteNameSettings& settings = GetNoteNameSettings();
    file->ExchangeBool(save, nullptr, "VisibleRhyNoteNum", &settings.m_visibleRhythmNoteNumber);
    file->ExchangeBool(save, nullptr, "SyncLabelKey", &settings.m_syncLabelKey);
    file->ExchangeBool(save, nullptr, "Note60C3", &settings.m_note60C3);
}
