#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "zentak/zkPodArray.h"
#include "zentak/zkStringPool.h"

namespace {

// Large enough to move from the heap into mapped pages and to be remapped several times.
TEST(PodArray, KeepsItsValuesWhileGrowingFromTheHeapIntoMappedPages) {
    zkPodArray<int> a;
    const int count = 3'000'000;  // 12 MB
    for (int i = 0; i < count; ++i) {
        a.push_back(i);
    }
    ASSERT_EQ(a.size(), size_t(count));
    for (int i = 0; i < count; i += 9973) {
        ASSERT_EQ(a[size_t(i)], i);
    }
    a.insert(1, -1);
    a.erase(0, 1);
    EXPECT_EQ(a[0], -1);
    EXPECT_EQ(a[1], 1);
    a.erase(10, size_t(count));  // clipped to the end
    EXPECT_EQ(a.size(), 10u);
    a.clear();
    EXPECT_TRUE(a.empty());
    a.push_back(7);
    EXPECT_EQ(a[0], 7);
}

TEST(PodArray, TakesCopiesOfItsOwnValuesWhenItMoves) {
    zkPodArray<char> a;
    a.append("abcdefghijklmnop", 16);  // exactly the first capacity
    a.append(a.begin(), a.size());     // grows while reading from its old block
    a.push_back(a[0]);                 // grows again
    EXPECT_EQ(std::string(a.begin(), a.end()), "abcdefghijklmnopabcdefghijklmnopa");
    a.insert(0, a[32]);
    EXPECT_EQ(a[0], 'a');
}

// Random edits against std::vector<std::string>, through compactions.
TEST(StringPool, HoldsWhatAVectorOfStringsHoldsThroughInsertsRemovalsAndCompactions) {
    std::mt19937 random(29);
    zkStringPool pool;
    std::vector<std::string> model;
    bool compacted = false;
    for (int step = 0; step < 20000; ++step) {
        const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
        const unsigned what = random() % 10;
        if (what < 4) {
            std::string text(random() % 40, char('a' + random() % 26));
            pool.push_back(text);
            model.push_back(text);
        } else if (what < 6) {
            std::string text = "#" + std::to_string(step);
            pool.insert(at, text);
            model.insert(model.begin() + long(std::min(at, model.size())), text);
        } else if (what < 9 && !model.empty()) {
            const size_t before = pool.deadBytes();
            const size_t count = 1 + random() % 3;
            pool.erase(at, count);
            if (at < model.size()) {
                model.erase(model.begin() + long(at),
                            model.begin() + long(std::min(model.size(), at + count)));
            }
            compacted = compacted || pool.deadBytes() < before;
        } else if (!model.empty()) {
            // A copy of one of its own strings.
            const size_t from = random() % model.size();
            pool.push_back(pool[from]);
            model.push_back(model[from]);
        }
        ASSERT_EQ(pool.size(), model.size());
    }
    EXPECT_TRUE(compacted);
    for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(pool[i], model[i]) << i;
    }
    pool.clear();
    EXPECT_TRUE(pool.empty());
    EXPECT_EQ(pool.deadBytes(), 0u);
}

TEST(StringPool, KeepsEmptyStringsAndBytesOfEveryValue) {
    zkStringPool pool;
    pool.push_back("");
    pool.push_back(std::string("\0\xff\n", 3));
    pool.insert(0, "Über");
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0], "Über");
    EXPECT_EQ(pool[1], "");
    EXPECT_EQ(pool[2], std::string_view("\0\xff\n", 3));
    // Removing past the end, as many as a size_t holds, counts the bytes of what went.
    pool.erase(1, SIZE_MAX);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.deadBytes(), 3u);
    pool.erase(5);
    EXPECT_EQ(pool.size(), 1u);
}

}  // namespace
