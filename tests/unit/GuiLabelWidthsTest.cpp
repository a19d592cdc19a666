// The widest label kept up to date as labels come and go, against its plain twin: the
// maximum over all widths, computed from scratch after every change.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "views/GuiLabelWidths.h"

namespace {

TEST(LabelWidths, WidestFollowsRandomEditsAsAFullScanWould) {
    std::mt19937 rng(3);
    GuiLabelWidths widths;
    std::vector<int> twin;
    for (int step = 0; step < 20000; ++step) {
        // Mostly ordinary label widths, now and then a very wide one.
        const int w =
            rng() % 50 == 0 ? 4000 + static_cast<int>(rng() % 200000) : static_cast<int>(rng() % 400);
        const unsigned op = rng() % 10;
        if (op < 5 || twin.empty()) {
            widths.append(w);
            twin.push_back(w);
        } else if (op < 7) {
            const size_t at = rng() % (twin.size() + 1);
            widths.insert(at, w);
            twin.insert(twin.begin() + static_cast<long>(at), w);
        } else if (op < 9) {
            const size_t at = rng() % twin.size();
            const size_t n = 1 + rng() % 3;
            widths.erase(at, n);
            twin.erase(twin.begin() + static_cast<long>(at),
                       twin.begin() + static_cast<long>(std::min(twin.size(), at + n)));
        } else if (rng() % 100 == 0) {
            widths.clear();
            twin.clear();
        }
        ASSERT_EQ(widths.size(), twin.size());
        const int widest = twin.empty() ? 0 : *std::max_element(twin.begin(), twin.end());
        ASSERT_EQ(widths.widest(), widest) << "step " << step;
    }
    for (size_t i = 0; i < twin.size(); ++i) {
        ASSERT_EQ(widths.at(i), twin[i]);
    }
}

TEST(LabelWidths, RemovingTheWidestFindsTheNextAndEmptyIsZero) {
    GuiLabelWidths widths;
    for (int w : {30, 90, 90, 5000, 60}) {
        widths.append(w);
    }
    EXPECT_EQ(widths.widest(), 5000);
    widths.erase(3);
    EXPECT_EQ(widths.widest(), 90);
    widths.erase(1);
    EXPECT_EQ(widths.widest(), 90);
    widths.erase(1);
    EXPECT_EQ(widths.widest(), 60);
    widths.erase(0, 10);
    EXPECT_EQ(widths.size(), 0u);
    EXPECT_EQ(widths.widest(), 0);
    widths.erase(0);    // nothing left to remove
    widths.append(-3);  // a failed measurement counts as 0
    EXPECT_EQ(widths.widest(), 0);
}

}  // namespace
