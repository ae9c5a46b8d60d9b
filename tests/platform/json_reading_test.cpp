// [JsonReading] the bound on nesting and the edges of each type's range.
#include <gtest/gtest.h>

#include "platform/json_reading.h"

namespace {

// Feeds parseJsonData bracket strings of an exact depth, and readValue numbers that lie on both
// sides of the limits of int and float. The parse tests tell a depth refusal from a syntax error
// by the message left in the error string. The number tests parse with nlohmann directly, so a
// refusal there comes from readValue alone.
std::string nestedLists(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonReading, SixtyFourLevelsAreReadAndOneMoreIsRefused) {
    std::string error;
    EXPECT_TRUE(platform::parseJsonData(nestedLists(64), error)) << error;
    // The object is a level too: one object around 63 lists makes 64, and around 64 lists makes
    // 65.
    EXPECT_TRUE(platform::parseJsonData(R"({"a": )" + nestedLists(63) + "}", error)) << error;
    EXPECT_FALSE(platform::parseJsonData(nestedLists(65), error));
    EXPECT_EQ(error, "arrays and objects nest deeper than 64 levels");
    EXPECT_FALSE(platform::parseJsonData(R"({"a": )" + nestedLists(64) + "}", error));
    // The same string still holds an earlier refusal, so the next check also shows that the
    // message is replaced.
    EXPECT_FALSE(platform::parseJsonData("[1, 2", error));
    EXPECT_EQ(error, "not valid JSON");
}

TEST(JsonReading, NumbersAreTakenOnlyWithinTheirTypesRange) {
    struct Case {
        const char* json;
        bool asInt, asFloat;
    };
    // A whole number written as 2.0 counts as an int, while 2.5 does not. 2147483648 is one past
    // the largest int but well within float.
    const Case cases[] = {
        {"2", true, true},
        {"2.0", true, true},
        {"2.5", false, true},
        {"-2147483648", true, true},
        {"2147483647", true, true},
        {"2147483648", false, true},
        {"-2147483649", false, true},
        {"18446744073709551615", false, true},
        {"-1e30", false, true},
        {"3.4e38", false, true},
        {"3.5e38", false, false},
        {"-1e300", false, false},
        {"\"2\"", false, false},
        {"true", false, false},
        {"null", false, false},
    };
    for (const Case& c : cases) {
        const nlohmann::json value = nlohmann::json::parse(c.json);
        // No case holds 7, so a write to a refused field would show.
        int i = 7;
        float f = 7.0f;
        EXPECT_EQ(platform::readValue(value, i), c.asInt) << c.json;
        EXPECT_EQ(platform::readValue(value, f), c.asFloat) << c.json;
        // A refused value leaves the field as it was.
        if (!c.asInt) {
            EXPECT_EQ(i, 7) << c.json;
        }
        if (!c.asFloat) {
            EXPECT_EQ(f, 7.0f) << c.json;
        }
    }
    glm::vec3 v(7.0f);
    // 1 and 2 fit but 1e39 is above float's maximum of about 3.4e38; one bad component must leave
    // all three untouched.
    EXPECT_FALSE(platform::readValue(nlohmann::json::parse("[1, 2, 1e39]"), v));
    EXPECT_EQ(v, glm::vec3(7.0f));
}

}  // namespace
