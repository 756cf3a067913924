#include "editing/CommandTemplate.h"

#include "editing/CommandEventSingle.h"
#include "song/EventBase.h"

CCommandEventTemplate::CCommandEventTemplate() = default;

CCommandEventTemplate::~CCommandEventTemplate() = default;

void CCommandEventTemplate::AddEvent(int tick, std::unique_ptr<CEventBase> event, int index) {
    auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(event), -1, index);
    insert->SetNotify(false);
    m_list.AddTail(std::move(insert));
}

bool CCommandEventTemplate::Execute() {
    if (!m_list.Execute())
        return false;
    Notify();
    return true;
}

void CCommandEventTemplate::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventTemplate::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventTemplate::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize();
}
