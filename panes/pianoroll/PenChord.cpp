#include "panes/pianoroll/PenChord.h"

#include <algorithm>

#include "foundation/IniFile.h"
#include "foundation/Utility.h"

CString CPenChord::GetText() const {
    CString text;
    for (int offset : m_offsets) {
        if (!text.IsEmpty())
            text += " ";
        CString part;
        part.Format(offset > 0 ? "+%d" : "%d", offset);
        text += part;
    }
    return text;
}

void CPenChord::SetText(const CString& text) {
    m_offsets.clear();
    const CString halfWidth = ToHalfWidth(text);
    const char* rest = halfWidth.GetString();
    while (*rest) {
        const char* end = rest;
        while (*end && *end != ' ')
            ++end;
        if (end != rest)
            m_offsets.push_back(LeadingInteger(CString(rest, static_cast<int>(end - rest)).GetString()));
        rest = *end ? end + 1 : end;
    }
    std::sort(m_offsets.begin(), m_offsets.end());
    m_offsets.erase(std::unique(m_offsets.begin(), m_offsets.end()), m_offsets.end());
}

void CPenChord::Exchange(CIniFile& ini, bool save, const CString& section, const CString& index) {
    const CString nameKey = "Name_" + index;
    const CString dataKey = "Data_" + index;
    if (save) {
        ini.WriteString(section, nameKey, m_name);
        ini.WriteString(section, dataKey, GetText());
    } else {
        m_name = ini.GetString(section, nameKey, "");
        SetText(ini.GetString(section, dataKey, ""));
    }
}

CPenChordManager* CPenChordManager::GetInstance() {
    static CPenChordManager manager;
    return &manager;
}

void CPenChordManager::LoadSave(bool save) {
    if (m_chords.empty())
        m_chords.resize(kChordCount);
    CIniFile ini(kIniFileName, CIniFile::kUserFolder);
    for (int slot = 0; slot < kChordCount; ++slot) {
        CString index;
        index.Format("%02d", slot + 1);
        m_chords[static_cast<size_t>(slot)].Exchange(ini, save, kSection, index);
    }
}

void CPenChordManager::EnsureLoaded() {
    if (m_chords.empty())
        LoadSave(false);
}

CPenChord* CPenChordManager::GetChord(int slot) {
    EnsureLoaded();
    if (slot < 0 || slot >= kChordCount)
        return nullptr;
    return &m_chords[static_cast<size_t>(slot)];
}

CPenChord* CPenChordManager::GetCurrentChord() {
    return m_currentIndex == kNoChord ? nullptr : GetChord(m_currentIndex);
}

void CPenChordManager::SetCurrentIndex(int slot) {
    m_currentIndex = slot >= 0 && slot < kChordCount ? slot : kNoChord;
}

void CPenChordManager::ChooseChord(int slot) {
    SetCurrentIndex(slot == m_currentIndex ? kNoChord : slot);
}

CString CPenChordManager::GetMenuText(int slot) {
    const CPenChord* chord = GetChord(slot);
    if (chord && !chord->GetName().IsEmpty())
        return chord->GetName();
    CString text;
    text.Format("No.%03d", slot + 1);
    return text;
}
