#include "editing/CommandPool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

struct CCommandPool::SPage {
    SPage* previous = nullptr;
    SPage* next = nullptr;
    void* freeList = nullptr; // slots given back, each holding the next
    std::size_t used = 0;
    std::size_t bumped = 0; // slots handed out from the untouched end so far
    bool linked = false;
};

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t RoundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

} // namespace

CCommandPool::CCommandPool(std::size_t objectSize)
    : m_objectSize(RoundUp(objectSize < sizeof(void*) ? sizeof(void*) : objectSize, alignof(void*))),
      m_firstOffset(RoundUp(sizeof(SPage), kAlignment)),
      m_objectsPerPage((kPageBytes - m_firstOffset) / m_objectSize) {}

CCommandPool::~CCommandPool() {
    if (m_spare) {
        m_spare->~SPage();
        std::free(m_spare);
    }
}

void CCommandPool::Unlink(SPage* page) {
    if (!page->linked)
        return;
    if (page->previous)
        page->previous->next = page->next;
    else
        m_partial = page->next;
    if (page->next)
        page->next->previous = page->previous;
    page->previous = page->next = nullptr;
    page->linked = false;
}

void CCommandPool::PushFront(SPage* page) {
    page->previous = nullptr;
    page->next = m_partial;
    if (m_partial)
        m_partial->previous = page;
    m_partial = page;
    page->linked = true;
}

void* CCommandPool::Allocate() {
    std::lock_guard<std::mutex> lock(m_mutex);
    SPage* page = m_partial;
    if (!page) {
        if (m_spare) {
            page = m_spare;
            m_spare = nullptr;
        } else {
            void* memory = std::aligned_alloc(kPageBytes, kPageBytes);
            if (!memory)
                throw std::bad_alloc();
            page = new (memory) SPage;
            ++m_pages;
        }
        PushFront(page);
    }
    void* slot;
    if (page->freeList) {
        slot = page->freeList;
        page->freeList = *static_cast<void**>(slot);
    } else {
        slot = reinterpret_cast<char*>(page) + m_firstOffset + page->bumped * m_objectSize;
        ++page->bumped;
    }
    ++page->used;
    if (page->used == m_objectsPerPage)
        Unlink(page);
    return slot;
}

void CCommandPool::Free(void* pointer) {
    if (!pointer)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto* page = reinterpret_cast<SPage*>(reinterpret_cast<std::uintptr_t>(pointer) & ~(kPageBytes - 1));
    *static_cast<void**>(pointer) = page->freeList;
    page->freeList = pointer;
    if (--page->used == 0) {
        // An empty page goes back at once, but one is kept for the next allocation.
        Unlink(page);
        page->freeList = nullptr;
        page->bumped = 0;
        if (!m_spare) {
            m_spare = page;
            return;
        }
        page->~SPage();
        std::free(page);
        --m_pages;
        return;
    }
    if (!page->linked)
        PushFront(page);
}

int CCommandPool::GetPageCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pages;
}
