#pragma once

// Tap tempo and fit turns a freely played performance into one that follows the bar grid. One
// note per beat (the beat notes) was recorded on a beat track without a click. For a range of
// measures the command writes a tempo event for each interval between consecutive beat notes
// into the conductor track and moves every movable event of every other track in the range so
// that beat note n lands exactly on the n-th beat after the range start.

#include <vector>

#include "editing/CommandEventMulti.h"

class CCommandEventTapTempoAndFit : public CCommandEventMultiMoveUtility {
public:
    CCommandEventTapTempoAndFit(int beatTrack, int firstMeasure, int lastMeasure);

    // The dialog's check before it builds the command: false, after the message box
    // "指定範囲内にテンポイベントが存在します。\nあらかじめ削除した状態で実行してください。", when the
    // conductor track holds a tempo event from the start of firstMeasure up to the start of the
    // measure after lastMeasure.
    static bool CheckNoTempoEvents(int firstMeasure, int lastMeasure);

    // Refuses with "拍ノートの数が足りません。" when the range holds fewer than two distinct beat
    // ticks; silently when the fitted range would not fit the tick range or an event could not be
    // placed (nothing changes then).
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "タップテンポ＆フィット"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

    // The fitted tick of t with the beat ticks found (at least two): beat n goes to fit start +
    // n x resolution, ticks between beats proportionally, ticks outside continue the first or
    // last interval. Held to 0..INT_MAX.
    int Fit(int tick) const;

private:
    int m_firstMeasure;
    int m_lastMeasure;
    int m_beatTrack;
    CCommandList m_tempoList;
    std::vector<int> m_beatTicks;
    int m_fitStart = 0;
    int m_resolution = 480;
};
