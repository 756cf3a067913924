#include "platform/gui/Resource.h"

#include <algorithm>
#include <vector>

namespace {

// The sets registered by tests and tools, the latest first.
std::vector<const SResourceTable*>& RegisteredTables() {
    static std::vector<const SResourceTable*> tables;
    return tables;
}

template <class F> auto Search(F find) -> decltype(find(ProgramResources())) {
    for (const SResourceTable* table : RegisteredTables()) {
        if (auto found = find(*table))
            return found;
    }
    return find(ProgramResources());
}

} // namespace

void RegisterResources(const SResourceTable* table) {
    if (!table)
        return;
    auto& tables = RegisteredTables();
    tables.erase(std::remove(tables.begin(), tables.end(), table), tables.end());
    tables.insert(tables.begin(), table);
}

void UnregisterResources(const SResourceTable* table) {
    auto& tables = RegisteredTables();
    tables.erase(std::remove(tables.begin(), tables.end(), table), tables.end());
}

const SDialogTemplate* FindDialogTemplate(UINT id) {
    return Search([id](const SResourceTable& table) -> const SDialogTemplate* {
        for (int i = 0; i < table.dialogCount; ++i) {
            if (table.dialogs[i] && table.dialogs[i]->id == id)
                return table.dialogs[i];
        }
        return nullptr;
    });
}

const SMenuTemplate* FindMenuTemplate(UINT id) {
    return Search([id](const SResourceTable& table) -> const SMenuTemplate* {
        for (int i = 0; i < table.menuCount; ++i) {
            if (table.menus[i] && table.menus[i]->id == id)
                return table.menus[i];
        }
        return nullptr;
    });
}

const SIconTemplate* FindIconTemplate(UINT id) {
    return Search([id](const SResourceTable& table) -> const SIconTemplate* {
        for (int i = 0; i < table.iconCount; ++i) {
            if (table.icons[i].id == id)
                return &table.icons[i];
        }
        return nullptr;
    });
}

bool LoadResourceString(UINT id, CString& text) {
    const SStringTemplate* found = Search([id](const SResourceTable& table) -> const SStringTemplate* {
        for (int i = 0; i < table.stringCount; ++i) {
            if (table.strings[i].id == id)
                return &table.strings[i];
        }
        return nullptr;
    });
    if (!found) {
        text.Empty();
        return false;
    }
    text = found->text;
    return true;
}

CString LoadResourceString(UINT id) {
    CString text;
    LoadResourceString(id, text);
    return text;
}
