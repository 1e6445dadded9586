/*
 * Checks how TextFile puts changed values back into a JSON file's own text and how it reads a
 * text's layout. The table-driven test passes Rewrite a hand-laid original and a parsed update,
 * then compares the result character by character, so spacing, member order and number spelling
 * all count. A second test covers the indent and final newline that LayoutOf reports.
 */
#include "localisation/text_file.h"

#include <gtest/gtest.h>

using OJson = nlohmann::ordered_json;

// A content file keeps its own layout when texts change: only the changed values are written.
TEST(TextFileTest, RewriteChangesOnlyWhatChanged) {
    struct Case {
        const char* name;
        std::string original;
        std::string updated;  // as the game writes it
        std::string expected;
    };
    // One text with its members as the game writes them, without braces so that a case can wrap
    // it. Its zero numbers and empty languages are absent from the short original and must stay
    // absent there; only FR is new.
    const std::string full =
        R"("categoryID":0,"internalID":0,"ID":"T","EN":"Hat","SP":"","FR":"Chapeau","ptBR":"","RU":"","CNSimplified":"",)"
        R"("CNTaiwan":"","JPN":"","GER":"","ITA":"","KOR":"","THAI":"","MY":"")";
    const std::vector<Case> cases = {
        {"nothing changed, hand-made layout kept",
         "{\n \"a\": [1,2],\n \"t\": {\"ID\": \"T\", \"EN\": \"Hat\"}, \"f\": 0.50\n}",
         R"({"a":[1,2],"t":{)" + std::string(R"("categoryID":0,"internalID":0,"ID":"T","EN":"Hat","SP":"","FR":"","ptBR":"","RU":"","CNSimplified":"","CNTaiwan":"","JPN":"","GER":"","ITA":"","KOR":"","THAI":"","MY":"")") + R"(},"f":0.5})",
         "{\n \"a\": [1,2],\n \"t\": {\"ID\": \"T\", \"EN\": \"Hat\"}, \"f\": 0.50\n}"},
        {"a translation added to a short text goes in its place, empty ones stay out",
         "{\n \"t\": {\n  \"ID\": \"T\",\n  \"EN\": \"Hat\"\n },\n \"n\": 1.0\n}\n",
         R"({"t":{)" + full + R"(},"n":1})",
         "{\n \"t\": {\n  \"ID\": \"T\",\n  \"EN\": \"Hat\",\n  \"FR\": \"Chapeau\"\n },\n \"n\": 1.0\n}\n"},
        {"a numbered text takes its numbers before its ID",
         "{\"t\":{\"ID\":\"T\",\"EN\":\"Hat\"}}",
         R"({"t":{"categoryID":3,"internalID":7,"ID":"T","EN":"Hat","SP":"","FR":"","ptBR":"","RU":"","CNSimplified":"","CNTaiwan":"","JPN":"","GER":"","ITA":"","KOR":"","THAI":"","MY":""}})",
         "{\"t\":{\"categoryID\":3,\"internalID\":7,\"ID\":\"T\",\"EN\":\"Hat\"}}"},
        {"a full text changes its one line",
         "{\n  \"t\": {\n    \"ID\": \"T\",\n    \"EN\": \"Hat\",\n    \"FR\": \"\",\n    \"RU\": \"\"\n  }}",
         R"({"t":{)" + full + R"(}})",
         "{\n  \"t\": {\n    \"ID\": \"T\",\n    \"EN\": \"Hat\",\n    \"FR\": \"Chapeau\",\n    \"RU\": \"\"\n  }}"},
        {"a list whose length changed is written whole, indented from its line",
         "{\n \"list\": [\n  1\n ],\n \"keep\": [ 3 ]\n}",
         R"({"list":[1,2],"keep":[4]})",
         "{\n \"list\": [\n  1,\n  2\n ],\n \"keep\": [ 3 ]\n}"},
    };
    for (const auto& c : cases) {
        // Numbers count as unchanged by value: 0.50 against 0.5 and 1.0 against 1 keep the
        // original's spelling.
        const auto out = TextFile::Rewrite(c.original, OJson::parse(c.updated));
        ASSERT_TRUE(out) << c.name;
        EXPECT_EQ(*out, c.expected) << c.name;
    }
    // An original that stops inside an array is not valid JSON, so there is no result rather than
    // a partial text.
    EXPECT_FALSE(TextFile::Rewrite("{\"a\": [1,", OJson::parse("{}")));
}

TEST(TextFileTest, LayoutOfCompactAndIndentedTexts) {
    // A text on one line gives -1, the value nlohmann's dump takes for compact output; a final
    // newline alone does not make it indented.
    EXPECT_EQ(TextFile::LayoutOf("{\"a\":1}").indent, -1);
    EXPECT_FALSE(TextFile::LayoutOf("{\"a\":1}").finalNewline);
    EXPECT_EQ(TextFile::LayoutOf("{\"a\":1}\n").indent, -1);
    EXPECT_EQ(TextFile::LayoutOf("{\n \"a\": 1\n}\n").indent, 1);
    EXPECT_EQ(TextFile::LayoutOf("{\n  \"a\": 1\n}").indent, 2);
}
