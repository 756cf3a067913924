#include "song/EventFormula.h"

#include <algorithm>

#include "foundation/Utility.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"
#include "song/EventListFilter.h"
#include "song/SelectionFilter.h"

CEventFormula::CEventFormula() : m_expression(std::make_unique<CCindelParamFormula>()) {}

CEventFormula::CEventFormula(const CEventFormula& other)
    : CEventBase(other), m_name(other.m_name),
      m_expression(std::make_unique<CCindelParamFormula>(*other.m_expression)) {}

bool CEventFormula::SetAssignment(const CString& name, const CString& expression) {
    m_name = name;
    return m_expression->Parse(expression);
}

void CEventFormula::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteStringChunk(kChunkName, m_name);
    file.WriteStringChunk(kChunkExpression, m_expression->GetText());
}

void CEventFormula::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkName:
        m_name = file.ReadString(static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF)));
        break;
    case kChunkExpression:
        // A text that no longer parses is kept; it then fails to evaluate and assigns nothing.
        m_expression->Parse(file.ReadString(static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF))));
        break;
    default:
        CEventBase::ReadChunk(file, id, size);
        break;
    }
}

int CEventFormula::GetMemorySize() const {
    return static_cast<int>(sizeof(CEventFormula)) + m_expression->GetSize();
}

std::unique_ptr<CEventBase> CEventFormula::Clone() const {
    return std::make_unique<CEventFormula>(*this);
}

bool CEventFormula::IsEqual(const CEventBase& other) const {
    if (!CEventBase::IsEqual(other) || other.GetType() != kEventTypeFormula)
        return false;
    const auto& formula = static_cast<const CEventFormula&>(other);
    return m_name == formula.m_name && m_expression->IsSameText(*formula.m_expression);
}

void CEventFormula::Perform(const SPerformContext&) {
    if (m_name.IsEmpty())
        return;
    float result = 0.0f;
    if (!m_expression->Evaluate(&result))
        return;
    // Always the view's song: the formulas that read the variable evaluate against it, also
    // while a temporary copy of the song is being exported.
    if (CCindelData* song = CCindelAccessor::GetData())
        song->GetVariables()->SetValue(m_name, result);
}

void CEventFormula::ShowPropertyDialog(int eventIndex, int trackIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ShowEventPropertyDialog(this, eventIndex, trackIndex);
}

bool CEventFormula::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                           CTrack* track) const {
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kFormula, nullptr, nullptr);
}

bool CEventFormula::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, 6);
}

CString CEventFormula::GetDescription() const {
    return "変数代入イベントです。";
}

CString CEventFormula::GetNameText() const {
    if (m_name.IsEmpty())
        return "変数代入式";
    return FormatText("%s = %s", m_name.GetString(), m_expression->GetText().GetString());
}

bool CEventFormula::GetNameEditText(bool fill, CString* text) const {
    if (fill)
        *text = GetNameText();
    return true;
}

void CEventFormula::SetNameText(CString text, int eventIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ApplyFormulaText(eventIndex, text);
}

bool ApplyFormulaAssignmentText(int eventIndex, CString text) {
    const CEventBase* event = CCindelAccessor::GetCurrentTrackEvent(eventIndex);
    if (!event || event->GetType() != kEventTypeFormula)
        return false;
    auto assignment = std::make_unique<CEventFormula>(*static_cast<const CEventFormula*>(event));
    text.Trim();
    if (text.IsEmpty()) {
        assignment->SetAssignment(CString(), CString());
    } else {
        const int equals = text.Find('=');
        CString name = equals < 0 ? CString() : text.Left(equals);
        CString expression = equals < 0 ? CString() : text.Mid(equals + 1);
        name.Trim();
        expression.Trim();
        if (name.IsEmpty() || expression.IsEmpty()) {
            AfxMessageBox("「代入先の変数名 = 数値または数式」となるように入力してください。");
            return false;
        }
        if (name.FindOneOf("+-*/()") >= 0) {
            AfxMessageBox("代入先の変数名が異常です。");
            return false;
        }
        if (expression.Find('=') >= 0) {
            AfxMessageBox("「=」が複数存在します。");
            return false;
        }
        float result = 0.0f;
        if (!assignment->SetAssignment(name, expression) || !assignment->GetExpression().Evaluate(&result)) {
            AfxMessageBox(CFormula::GetErrorText());
            return false;
        }
    }
    // The variable holds its value at once, not only from the next performance on.
    assignment->Perform(SPerformContext{});
    return CCindelAccessor::ApplyAcceptedEdit(std::move(assignment), eventIndex);
}
