#pragma once

// Storage for the single-event commands, which a whole-song edit makes by the million while it
// is built (its record keeps none of them). They come from pages of their own instead of the
// general heap, so that they do not lie between the new events: when the record has taken them
// over, their pages empty completely and go back to the system at once, and the events leave no
// holes behind them. Any thread; one lock.

#include <cstddef>
#include <mutex>

class CCommandPool {
public:
    // Objects of exactly objectSize bytes (at most a few hundred).
    explicit CCommandPool(std::size_t objectSize);
    // Every object must have been freed: only the kept empty page is left to give back.
    ~CCommandPool();
    CCommandPool(const CCommandPool&) = delete;
    CCommandPool& operator=(const CCommandPool&) = delete;

    // Throws std::bad_alloc when no page can be had.
    void* Allocate();
    // pointer came from Allocate of this pool.
    void Free(void* pointer);
    std::size_t GetObjectSize() const { return m_objectSize; }
    // Pages held now, the kept empty one included.
    int GetPageCount();

    // The page's size and alignment; a page also holds its header.
    static constexpr std::size_t kPageBytes = 256 * 1024;

private:
    struct SPage;
    void Unlink(SPage* page);
    void PushFront(SPage* page);

    std::size_t m_objectSize;
    std::size_t m_firstOffset;
    std::size_t m_objectsPerPage;
    std::mutex m_mutex;
    SPage* m_partial = nullptr; // pages with a free slot
    int m_pages = 0;
    SPage* m_spare = nullptr; // one emptied page kept, so that a single edit does not take a page each time
};
