#pragma once

// The item list that list boxes and combo boxes share: every item keeps its text (CP932,
// unchanged) and a data value. An owner-drawn control without strings keeps the pointer it was
// given as the item's data instead of a text. Failures return -1 (LB_ERR and CB_ERR alike),
// success 0 (LB_OKAY and CB_OKAY).

#include <cstring>
#include <vector>

#include "platform/core/String.h"
#include "platform/gui/ControlWnd.h"

// Item needs a CString text and a DWORD_PTR data; kSortStyle is the style bit that keeps added
// items in order.
template <class Item, DWORD kSortStyle> class TStringListControl : public CControlWnd {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Adds at the end, or in order without regard to case in a sorted control with strings.
    int AddString(LPCTSTR text) {
        const bool sorted = (GetStyle() & kSortStyle) && HasStrings();
        return InsertItem(sorted ? SortedInsertIndex(text) : GetCount(), text);
    }
    // index -1 adds at the end; an index past the end fails.
    int InsertString(int index, LPCTSTR text) {
        if (index > GetCount())
            return kError;
        return InsertItem(index, text);
    }
    DWORD_PTR GetItemData(int index) const {
        if (!IsItem(index))
            return static_cast<DWORD_PTR>(kError);
        return m_items[static_cast<size_t>(index)].data;
    }
    int SetItemData(int index, DWORD_PTR data) {
        if (!IsItem(index))
            return kError;
        m_items[static_cast<size_t>(index)].data = data;
        return kOkay;
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data) {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    // The first item after start (-1: from the first) whose text begins with text, without regard
    // to case, searching round to start; -1 when none.
    int FindString(int start, LPCTSTR text) const {
        const CString prefix(text ? text : "");
        return FindFrom(start, [&](const Item& item) {
            return item.text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
        });
    }
    // The same for the whole text.
    int FindStringExact(int start, LPCTSTR text) const {
        const CString whole(text ? text : "");
        return FindFrom(start, [&](const Item& item) { return item.text.CompareNoCase(whole) == 0; });
    }

protected:
    static constexpr int kError = -1;
    static constexpr int kOkay = 0;

    // Whether items keep texts (else the pointer passed as text is their data).
    virtual bool HasStrings() const = 0;
    // Puts a new item at index (out of range: at the end) into the list and the toolkit's control;
    // returns its index, -1 when the control has no widget.
    virtual int InsertItem(int index, LPCTSTR text) = 0;

    bool IsItem(int index) const { return index >= 0 && index < GetCount(); }
    // Puts a new item for text at index (out of range: at the end) into m_items; returns its index.
    int InsertListItem(int index, LPCTSTR text) {
        Item item;
        if (HasStrings())
            item.text = text ? text : "";
        else
            item.data = reinterpret_cast<DWORD_PTR>(text);
        if (index < 0 || index > GetCount())
            index = GetCount();
        m_items.insert(m_items.begin() + index, item);
        return index;
    }
    // The item's text and its length; empty and -1 for an index out of range.
    int GetItemText(int index, CString& text) const {
        if (!IsItem(index)) {
            text.Empty();
            return kError;
        }
        text = m_items[static_cast<size_t>(index)].text;
        return text.GetLength();
    }
    // Copies the text with its terminating zero into buffer, which must hold it.
    int GetItemText(int index, LPTSTR buffer) const {
        CString text;
        const int length = GetItemText(index, text);
        if (length < 0 || !buffer)
            return kError;
        std::memcpy(buffer, text.GetString(), static_cast<size_t>(length) + 1);
        return length;
    }
    int GetItemTextLength(int index) const {
        if (!IsItem(index))
            return kError;
        return m_items[static_cast<size_t>(index)].text.GetLength();
    }

    std::vector<Item> m_items;

private:
    // After every item whose text compares equal or lower without case.
    int SortedInsertIndex(LPCTSTR text) const {
        const CString added(text ? text : "");
        int index = 0;
        while (index < GetCount() && m_items[static_cast<size_t>(index)].text.CompareNoCase(added) <= 0)
            ++index;
        return index;
    }
    template <class Match> int FindFrom(int start, Match match) const {
        const int count = GetCount();
        if (count <= 0)
            return kError;
        const int first = (start < 0 || start >= count) ? 0 : start + 1;
        for (int n = 0; n < count; ++n) {
            const int index = (first + n) % count;
            if (match(m_items[static_cast<size_t>(index)]))
                return index;
        }
        return kError;
    }
};
