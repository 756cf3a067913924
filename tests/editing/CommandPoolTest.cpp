#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "editing/CommandPool.h"

namespace {

TEST(CommandPoolTest, EmptiedPagesGoBackExceptOneAndFreedSlotsAreReused) {
    CCommandPool pool(56);
    const std::size_t perPage = CCommandPool::kPageBytes / 56;
    std::vector<void*> objects;
    std::set<void*> distinct;
    for (std::size_t i = 0; i < 3 * perPage; ++i) {
        void* object = pool.Allocate();
        std::memset(object, 0xA5, 56); // the whole slot is the caller's
        objects.push_back(object);
        distinct.insert(object);
    }
    EXPECT_EQ(distinct.size(), objects.size());
    EXPECT_GE(pool.GetPageCount(), 3);
    void* reused = objects[5];
    pool.Free(reused);
    EXPECT_EQ(pool.Allocate(), reused);
    for (void* object : objects)
        pool.Free(object);
    EXPECT_EQ(pool.GetPageCount(), 1);
    // The kept page serves again.
    void* again = pool.Allocate();
    EXPECT_EQ(pool.GetPageCount(), 1);
    pool.Free(again);
}

} // namespace
