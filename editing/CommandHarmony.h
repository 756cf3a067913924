#pragma once

// Harmony generation: every selected note of the current track whose key belongs to the scale
// in force at its measure is copied once per voice, moved by a number of scale steps within
// that scale, given a scaled velocity and inserted into the voice's destination track;
// optionally the source notes are deleted.

#include <memory>

#include "editing/Command.h"
#include "platform/core/Collections.h"

class CCommandEventChorus : public CCommandEvent {
public:
    struct CParam {
        int steps = 0;           // scale steps, positive up, negative down
        int velocityPercent = 0; // of the source note's velocity
        int track = 0;           // destination track index
    };

    explicit CCommandEventChorus(bool deleteSourceNotes);

    // Ignored for 0 steps and when a voice with the same steps and destination track exists
    // (the velocity is not compared). The dialog passes n - 1 steps for an interval of n upward
    // and 1 - n downward.
    void AddVoice(int steps, int velocityPercent, int track);
    int GetVoiceCount() const { return m_voices.GetSize(); }

    // Refuses without a voice, without a selection range, and when nothing was generated or
    // deleted.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "ハモリパートの生成"; }

private:
    CArray<CParam, const CParam&> m_voices;
    bool m_deleteSourceNotes;
    std::unique_ptr<CCommandList> m_list;
};
