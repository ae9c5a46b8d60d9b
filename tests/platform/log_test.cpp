// [Log] what the log keeps: the captured lines a test reads back, and nothing at all once silenced,
// however many lines a long run writes.
#include <gtest/gtest.h>

#include "platform/log.h"

namespace {

TEST(Log, CapturedLinesAreKeptInOrderUntilCleared) {
    platform::Log log;
    log.capture();
    log.write("Levels/bad: no layers");
    log.write("template missing: templates/x");
    log.write("Levels/worse: no layers");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Levels/bad: no layers", "template missing: templates/x",
                                                     "Levels/worse: no layers"}));
    EXPECT_EQ(log.count("no layers"), 2);
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(Log, ASilencedLogHoldsNoMemoryOverManyWrites) {
    platform::Log log;
    log.capture();
    log.write("kept before the silence");
    log.silence();
    for (int i = 0; i < 200000; ++i) log.write("Max Layer Z: 7");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.lines().capacity(), 0u);
    EXPECT_EQ(log.count("Max Layer"), 0);
}

}  // namespace
