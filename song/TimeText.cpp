#include "song/TimeText.h"

#include <climits>

#include "foundation/Utility.h"
#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Measure.h"
#include "song/SongVariables.h"

namespace {

const char kSyntaxError[] = "構文が間違っています。";

bool FitsTick(long long tick) {
    return tick >= INT_MIN && tick <= INT_MAX;
}

// The start tick of measure, unsaturated, with the measure-list entry that governs it; false when
// the start lies beyond the tick range.
bool MeasureStart(const CCindelData& song, int measure, long long* start, const CMeasure** governing) {
    CMeasure* entry = nullptr;
    song.MeasureToTick(measure, &entry);
    *governing = entry;
    if (!entry || measure <= entry->m_measure) {
        *start = entry ? entry->m_start : 0;
        return true;
    }
    *start = entry->m_start + static_cast<long long>(entry->GetMeasureLength()) *
                                  (static_cast<long long>(measure) - entry->m_measure);
    return FitsTick(*start);
}

// Adds (value of part + offset) x unit ticks to *result; false, with *result unchanged, when the
// part does not evaluate or the sum leaves the tick range.
bool AddPart(const CString& part, int unit, int offset, bool showError, long long* result) {
    int value = 0;
    if (!EvaluateNumberText(part, &value, showError))
        return false;
    const long long sum = *result + static_cast<long long>(unit) * (static_cast<long long>(value) + offset);
    if (!FitsTick(sum)) {
        if (showError)
            AfxMessageBox(kSyntaxError, MB_OK);
        return false;
    }
    *result = sum;
    return true;
}

// Adds the beat (counted from 1) and tick parts, or the tick part alone, from index first of
// parts while they succeed.
void AddBeatAndTick(const CStringArray& parts, int first, bool useBeat, int beatLength, bool showError,
                    long long* result) {
    if (parts.GetSize() <= first)
        return;
    if (!useBeat) {
        AddPart(parts[first], 1, 0, showError, result);
        return;
    }
    if (AddPart(parts[first], beatLength, -1, showError, result) && parts.GetSize() > first + 1)
        AddPart(parts[first + 1], 1, 0, showError, result);
}

} // namespace

void SplitTimeText(CStringArray* parts, const CString& text) {
    // No CP932 trail byte lies below 0x40, so these single-byte replacements never split a
    // double-byte character.
    CString colons = text;
    colons.Replace('.', ':');
    colons.Replace(',', ':');
    SplitString(parts, colons, ":");
}

bool EvaluateNumberText(const CString& text, int* value, bool showError) {
    CCindelParamFormula formula;
    float result = 0.0f;
    bool evaluated = formula.Parse(text) && formula.Evaluate(&result);
    CString error = evaluated ? CString() : CFormula::GetErrorText();
    // A value beyond the int range (or not a number) cannot be a position or a count.
    if (evaluated && !(result >= -2147483648.0f && result < 2147483648.0f)) {
        evaluated = false;
        error = kSyntaxError;
    }
    if (!evaluated) {
        if (showError)
            AfxMessageBox(error.IsEmpty() ? CString(kSyntaxError) : error, MB_OK);
        return false;
    }
    const int number = static_cast<int>(result);
    *value = number < 0 ? 0 : number;
    return true;
}

bool ParseTimeText(int* tick, const CString& text, bool showError) {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    CStringArray parts;
    SplitTimeText(&parts, text);
    int measure = 0;
    if (!EvaluateNumberText(parts[0], &measure, showError))
        return false;
    long long result = 0;
    const CMeasure* entry = nullptr;
    if (!MeasureStart(*song, measure, &result, &entry)) {
        if (showError)
            AfxMessageBox(kSyntaxError, MB_OK);
        return false;
    }
    const int beatLength = entry ? entry->GetBeatLength() : CCindelData::kDefaultResolution;
    AddBeatAndTick(parts, 1, CCindelAccessor::UseBeat(), beatLength, showError, &result);
    *tick = static_cast<int>(result);
    return true;
}

bool ParseLengthText(int startTick, int* length, const CString& text) {
    CStringArray parts;
    SplitTimeText(&parts, text);
    int measures = 0;
    if (!EvaluateNumberText(parts[0], &measures, false))
        return false;
    long long result = 0;
    const CCindelData* song = CCindelAccessor::GetData();
    const CMeasure* entry =
        song ? song->GetMeasure(song->FindMeasureByNumber(song->GetMeasureAt(startTick))) : nullptr;
    if (entry) {
        result = static_cast<long long>(measures) * entry->GetMeasureLength();
        if (!FitsTick(result))
            return false;
        AddBeatAndTick(parts, 1, CCindelAccessor::UseBeat(), entry->GetBeatLength(), false, &result);
    }
    *length = static_cast<int>(result);
    return true;
}
