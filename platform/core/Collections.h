#pragma once

// The framework's array, list and map templates as thin layers over the standard containers.
// Sizes and indexes are ints, as the stored formats and the callers count them.

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/String.h"

struct __POSITION {};
using POSITION = __POSITION*;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }
    void SetSize(int size, int /*growBy*/ = -1) { m_items.resize(static_cast<size_t>(std::max(size, 0))); }

    const TYPE& GetAt(int index) const { return m_items[static_cast<size_t>(index)]; }
    TYPE& ElementAt(int index) { return m_items[static_cast<size_t>(index)]; }
    void SetAt(int index, ARG_TYPE value) { m_items[static_cast<size_t>(index)] = value; }
    TYPE& operator[](int index) { return m_items[static_cast<size_t>(index)]; }
    const TYPE& operator[](int index) const { return m_items[static_cast<size_t>(index)]; }
    TYPE* GetData() { return m_items.data(); }
    const TYPE* GetData() const { return m_items.data(); }

    int Add(ARG_TYPE value) {
        m_items.push_back(value);
        return GetSize() - 1;
    }
    int Append(const CArray& other) {
        const int first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }
    void Copy(const CArray& other) { m_items = other.m_items; }
    void SetAtGrow(int index, ARG_TYPE value) {
        if (index >= GetSize())
            SetSize(index + 1);
        SetAt(index, value);
    }
    void InsertAt(int index, ARG_TYPE value, int count = 1) {
        if (index > GetSize())
            SetSize(index);
        m_items.insert(m_items.begin() + index, static_cast<size_t>(count), value);
    }
    void InsertAt(int index, const CArray* other) {
        if (index > GetSize())
            SetSize(index);
        m_items.insert(m_items.begin() + index, other->m_items.begin(), other->m_items.end());
    }
    void RemoveAt(int index, int count = 1) { m_items.erase(m_items.begin() + index, m_items.begin() + index + count); }
    void RemoveAll() { m_items.clear(); }
    void FreeExtra() { m_items.shrink_to_fit(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    std::vector<TYPE>& Items() { return m_items; }
    const std::vector<TYPE>& Items() const { return m_items; }

    bool operator==(const CArray& other) const { return m_items == other.m_items; }

private:
    std::vector<TYPE> m_items;
};

using CStringArray = CArray<CString, const CString&>;
using CByteArray = CArray<BYTE, BYTE>;
using CWordArray = CArray<WORD, WORD>;
using CUIntArray = CArray<UINT, UINT>;
using CDWordArray = CArray<DWORD, DWORD>;
using CPtrArray = CArray<void*, void*>;

// A doubly linked list addressed by POSITION values that stay valid until their element is removed.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
public:
    CList() = default;
    CList(const CList& other) { CopyFrom(other); }
    CList& operator=(const CList& other) {
        if (this != &other) {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }
    ~CList() { RemoveAll(); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return m_head->value; }
    const TYPE& GetHead() const { return m_head->value; }
    TYPE& GetTail() { return m_tail->value; }
    const TYPE& GetTail() const { return m_tail->value; }

    POSITION AddHead(ARG_TYPE value) { return InsertBefore(GetHeadPosition(), value); }
    POSITION AddTail(ARG_TYPE value) { return InsertAfter(GetTailPosition(), value); }
    TYPE RemoveHead() {
        TYPE value = m_head->value;
        RemoveAt(ToPosition(m_head));
        return value;
    }
    TYPE RemoveTail() {
        TYPE value = m_tail->value;
        RemoveAt(ToPosition(m_tail));
        return value;
    }
    void RemoveAll() {
        while (m_head)
            RemoveAt(ToPosition(m_head));
    }

    POSITION GetHeadPosition() const { return ToPosition(m_head); }
    POSITION GetTailPosition() const { return ToPosition(m_tail); }
    TYPE& GetNext(POSITION& position) {
        Node* node = FromPosition(position);
        position = ToPosition(node->next);
        return node->value;
    }
    const TYPE& GetNext(POSITION& position) const {
        Node* node = FromPosition(position);
        position = ToPosition(node->next);
        return node->value;
    }
    TYPE& GetPrev(POSITION& position) {
        Node* node = FromPosition(position);
        position = ToPosition(node->previous);
        return node->value;
    }
    TYPE& GetAt(POSITION position) { return FromPosition(position)->value; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->value; }
    void SetAt(POSITION position, ARG_TYPE value) { FromPosition(position)->value = value; }
    void RemoveAt(POSITION position) {
        Node* node = FromPosition(position);
        (node->previous ? node->previous->next : m_head) = node->next;
        (node->next ? node->next->previous : m_tail) = node->previous;
        delete node;
        --m_count;
    }
    // A null position inserts at the head.
    POSITION InsertBefore(POSITION position, ARG_TYPE value) {
        Node* next = position ? FromPosition(position) : m_head;
        Node* node = new Node{value, next ? next->previous : nullptr, next};
        (node->previous ? node->previous->next : m_head) = node;
        (next ? next->previous : m_tail) = node;
        ++m_count;
        return ToPosition(node);
    }
    // A null position inserts at the tail.
    POSITION InsertAfter(POSITION position, ARG_TYPE value) {
        Node* previous = position ? FromPosition(position) : m_tail;
        Node* node = new Node{value, previous, previous ? previous->next : nullptr};
        (previous ? previous->next : m_head) = node;
        (node->next ? node->next->previous : m_tail) = node;
        ++m_count;
        return ToPosition(node);
    }
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
        for (Node* node = startAfter ? FromPosition(startAfter)->next : m_head; node; node = node->next) {
            if (node->value == value)
                return ToPosition(node);
        }
        return nullptr;
    }
    POSITION FindIndex(int index) const {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* node = m_head;
        while (index-- > 0)
            node = node->next;
        return ToPosition(node);
    }

private:
    struct Node {
        TYPE value;
        Node* previous;
        Node* next;
    };
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* FromPosition(POSITION position) { return reinterpret_cast<Node*>(position); }
    void CopyFrom(const CList& other) {
        for (Node* node = other.m_head; node; node = node->next)
            AddTail(node->value);
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

// A map with the framework's interface, ordered by key.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_items.empty(); }
    bool Lookup(ARG_KEY key, VALUE& value) const {
        auto it = m_items.find(key);
        if (it == m_items.end())
            return false;
        value = it->second;
        return true;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { m_items[key] = value; }
    VALUE& operator[](ARG_KEY key) { return m_items[key]; }
    bool RemoveKey(ARG_KEY key) { return m_items.erase(key) > 0; }
    void RemoveAll() { m_items.clear(); }

    POSITION GetStartPosition() const {
        return m_items.empty() ? nullptr : reinterpret_cast<POSITION>(const_cast<Entry*>(&*m_items.begin()));
    }
    void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
        const Entry* entry = reinterpret_cast<const Entry*>(position);
        key = entry->first;
        value = entry->second;
        auto it = m_items.find(entry->first);
        ++it;
        position = it == m_items.end() ? nullptr : reinterpret_cast<POSITION>(const_cast<Entry*>(&*it));
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    using Entry = std::pair<const KEY, VALUE>;
    std::map<KEY, VALUE> m_items;
};
