/*
 * Checks that Contains matches a whole line and ContainsPrefix the start of one, and that lines
 * keep their order and their level.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

TEST(Log, KeepsExactLinesForAssertions) {
    auto& sink = engine::LogSink::Get();
    sink.Clear();
    engine::Log("NewSave");
    engine::LogError("activity not in array");
    EXPECT_TRUE(sink.Contains("NewSave"));
    EXPECT_TRUE(sink.Contains("activity not in array"));
    EXPECT_FALSE(sink.Contains("New"));
    EXPECT_TRUE(sink.ContainsPrefix("New"));
    EXPECT_EQ(sink.Lines().back().level, engine::LogLevel::Error);
}
