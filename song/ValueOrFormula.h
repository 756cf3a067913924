#pragma once

// A numeric field of an event that holds a plain number or a formula over the song's
// variables, and the short list of recently used numbers that a track keeps for the note
// dialog.

#include <atomic>
#include <memory>
#include <vector>

#include "foundation/ChunkSerializer.h"
#include "platform/core/Collections.h"
#include "song/SongVariables.h"

class CBatchChangeInfo;

class CValueOrFormula : public CChunkSerializer {
public:
    static constexpr WORD kChunkValue = 0;   // the value as a 4-byte IEEE single
    static constexpr WORD kChunkFormula = 1; // the formula's source text, only with a formula

    CValueOrFormula() = default;
    CValueOrFormula(const CValueOrFormula& other);
    CValueOrFormula& operator=(const CValueOrFormula& other);

    // The number; with a formula the result of its last evaluation.
    float GetValue() const { return m_value.load(std::memory_order_relaxed); }
    const CCindelParamFormula* GetFormula() const { return m_formula.get(); }
    bool HasFormula() const { return m_formula != nullptr; }
    // The formula's source text; empty for a plain number (the owner formats numbers itself).
    CString GetFormulaText() const;

    // Deletes a formula and stores the number.
    void SetValue(float value);
    // Parses text: a constant formula is stored as its number, any other formula is kept and
    // evaluated. Fails for an empty text (silently) and for a text that does not parse or
    // evaluate (its error shown in a message box when showError); the field is then a plain
    // number with its previous value.
    bool SetText(const CString& text, bool showError);
    // SetText, then the value brought into [min, max] (a formula is evaluated first).
    bool SetTextInRange(const CString& text, float min, float max, bool showError);
    // Only with a formula: evaluates it into the value (0 when it fails), clamped to [min, max].
    void Reevaluate(float min, float max);
    // Only without a formula: applies the rule to the value and clamps it.
    void BatchChange(const CBatchChangeInfo& info, float min, float max);

    // Both formulas: equal source texts; one formula: false; neither: equal numbers.
    bool IsEqual(const CValueOrFormula& other) const;
    bool IsNotEqual(const CValueOrFormula& other) const { return !IsEqual(other); }
    // The object's size plus the formula's, for the undo limit.
    int GetSize() const;

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void OnBeginRead() override;

private:
    void StoreValue(float value) { m_value.store(value, std::memory_order_relaxed); }

    // Playback re-evaluates formulas into the value while the user-interface thread reads it
    // (time conversions, auditions), so the number itself is atomic; the formula changes only
    // on copies that commands swap in with playback stopped.
    std::atomic<float> m_value{0.0f};
    std::unique_ptr<CCindelParamFormula> m_formula;
};

class CValueHistory : public CChunkSerializer {
public:
    static constexpr WORD kChunkValue = 1000;
    static constexpr int kDefaultLimit = 20;

    // Moves value to the end (removing an earlier copy), then drops the oldest values while
    // more than the limit remain.
    void Add(int value);
    // The values, oldest first.
    void GetValues(CArray<int, int>* out) const;
    const std::vector<int>& GetValues() const { return m_values; }
    void Clear() { m_values.clear(); }
    int GetLimit() const { return m_limit; }

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void OnBeginRead() override;

private:
    int m_limit = kDefaultLimit;
    std::vector<int> m_values;
};
