#include "platform/SplitText.h"

#include <gtest/gtest.h>

using zorvane::SplitText;

TEST(SplitText, KeepsEveryPartEmptyOnesIncluded) {
    using Parts = std::vector<std::string_view>;
    EXPECT_EQ(SplitText("1,2,3", ','), (Parts{"1", "2", "3"}));
    EXPECT_EQ(SplitText("a,,b,", ','), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(SplitText("", ','), (Parts{""}));
    EXPECT_EQ(SplitText("no separator", '|'), (Parts{"no separator"}));
}
