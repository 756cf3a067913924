#pragma once

// Small leaf commands over the selection builders, standing in for the transforms that use
// them: a shift of tick and key (move or copy), a grid snap, a deletion, and in-place changes of
// velocity and key.

#include <memory>

#include "editing/CommandEventMulti.h"
#include "editing/CommandEventSingle.h"
#include "editing/Quantize.h"
#include "song/CindelAccessor.h"
#include "song/EventNote.h"

// Moves (or with copy, copies) every selected event by ticks and every selected note by keys.
class CTestShiftCommand : public CCommandEventMultiMoveUtility {
public:
    CTestShiftCommand(int ticks, int keys, bool copy = false) : m_ticks(ticks), m_keys(keys), m_copy(copy) {}

    bool Execute() override {
        CSelection* selection = CCindelAccessor::GetSelection();
        CUIntArray tracks;
        int from = 0;
        int to = 0;
        if (!selection || !selection->HasSelection() || !selection->GetTracksAndRange(&tracks, &from, &to))
            return false;
        const bool result = Build(&tracks, from, to, m_copy);
        Notify();
        return result;
    }
    int GetSize() const override { return static_cast<int>(sizeof(*this)) + GetListsSize(); }
    CString GetName() const override { return "シフト"; }

    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override {
        std::unique_ptr<CEventBase> copy = event->Clone();
        if (!copy)
            return nullptr;
        if (copy->GetType() == kEventTypeNote) {
            auto* note = static_cast<CEventNote*>(copy.get());
            note->SetKey(note->GetKey() + m_keys);
        }
        const int tick = event->GetTick() + m_ticks;
        return std::make_unique<CCommandEventInsertSingle>(tick, std::move(copy), track, kInsertPlaced);
    }

private:
    int m_ticks;
    int m_keys;
    bool m_copy;
};

// Snaps the start of every selected note to the nearest grid point.
class CTestSnapCommand : public CCommandEventMultiMoveUtility {
public:
    explicit CTestSnapCommand(int row, int swing = 50) : m_grid(row), m_swing(swing) {}

    bool Execute() override {
        const bool result = BuildFromSelection();
        Notify();
        return result;
    }
    int GetSize() const override { return static_cast<int>(sizeof(*this)) + GetListsSize(); }
    CString GetName() const override { return "スナップ"; }

    bool Filter(const CEventBase* event, int) override {
        return event->IsSelected() && event->GetType() == kEventTypeNote;
    }
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override {
        const int tick = m_grid.SnapTick(CCindelAccessor::GetData(), event->GetTick(), m_swing, false);
        return std::make_unique<CCommandEventInsertSingle>(tick, event->Clone(), track, kInsertPlaced);
    }

private:
    CQuantize m_grid;
    int m_swing;
};

// Deletes every selected event.
class CTestDeleteCommand : public CCommandEventMultiMoveUtility {
public:
    bool Execute() override {
        const bool result = BuildFromSelection();
        Notify();
        return result;
    }
    int GetSize() const override { return static_cast<int>(sizeof(*this)) + GetListsSize(); }
};

// Changes the velocity (by velocityDelta) and key (by keys) of every selected note in place.
class CTestNotePropertyCommand : public CCommandEventMultiPropertyUtility {
public:
    CTestNotePropertyCommand(int velocityDelta, int keys) : m_velocityDelta(velocityDelta), m_keys(keys) {}

    bool Execute() override {
        const bool result = BuildFromSelection();
        Notify();
        return result;
    }
    int GetSize() const override { return static_cast<int>(sizeof(*this)) + GetListSize(); }

    std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int, int) override {
        if (event->GetType() != kEventTypeNote)
            return nullptr;
        auto copy = std::make_unique<CEventNote>(*static_cast<const CEventNote*>(event));
        copy->SetVelocity(copy->GetVelocity() + m_velocityDelta);
        copy->SetKey(copy->GetKey() + m_keys);
        return copy;
    }

private:
    int m_velocityDelta;
    int m_keys;
};
