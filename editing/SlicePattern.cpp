#include "editing/SlicePattern.h"

#include "foundation/IniFile.h"
#include "foundation/Utility.h"

namespace {

constexpr const char* kDataKey = "Data";

} // namespace

CString CSlicePattern::GetText() const {
    CString text;
    for (int i = 0; i < m_data.GetSize(); ++i) {
        CString part;
        part.Format("t%d,v%d", m_data[i].tick, static_cast<unsigned>(m_data[i].velocity));
        if (i > 0)
            text += ",";
        text += part;
    }
    return text;
}

void CSlicePattern::SetText(const CString& text) {
    m_data.RemoveAll();
    int start = 0;
    while (start <= text.GetLength()) {
        int comma = text.Find(',', start);
        if (comma < 0)
            comma = text.GetLength();
        const CString part = text.Mid(start, comma - start);
        start = comma + 1;
        if (part.IsEmpty())
            continue;
        if (part[0] == 't') {
            m_data.Add(SData{LeadingInteger(part.Mid(1)), 100});
        } else if (part[0] == 'v' && !m_data.IsEmpty()) {
            m_data.ElementAt(m_data.GetSize() - 1).velocity = static_cast<BYTE>(LeadingInteger(part.Mid(1)));
        }
    }
}

void CSlicePattern::Save(CIniFile* ini, const CString& section) const {
    if (ini)
        ini->WriteString(section, kDataKey, GetText());
}

void CSlicePattern::Load(CIniFile* ini, const CString& section) {
    m_data.RemoveAll();
    if (ini)
        SetText(ini->GetString(section, kDataKey, ""));
}
