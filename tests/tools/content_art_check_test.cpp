// Which characters an activity's name and title mention, so the content check can ask for them.
#include "app/tools/content_art_check.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kCast = {"Ruzi", "Dodu", "Chi", "Moca", "Ed", "Captain Zeppo", "Inu"};

TEST(CharactersNamed, FindsNamesInNamesAndTitles) {
    const struct {
        const char* text;
        std::vector<std::string> named;
    } cases[] = {
        {"TeaWithEdInHisCave", {"Ed"}},                        // a name between capitals
        {"BoardGamesAtChis", {"Chi"}},                         // the possessive of an activity name
        {"Loading Chi's van for a road trip", {"Chi"}},        // and of a title
        {"Chatting with the blimp captain", {"Captain Zeppo"}},  // any word of a name, any case
        {"Slipping Sheriff Inu a dog biscuit", {"Inu"}},
        {"DJLessonWithLuna", {}},                              // not in this cast
        {"Baking carrot bread", {}},
        {"Chipping the ice off the education board", {}},     // words, not parts of words
        {"SundayFishingWithRuziAndMoca", {"Ruzi", "Moca"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CharactersNamed(c.text, kCast), c.named) << c.text;
}

}  // namespace
