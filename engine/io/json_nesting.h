#pragma once
#include <string_view>

namespace engine {

// How deep arrays and objects may nest in a JSON text from outside (content, saves, tables).
// The game's own files stay below 20 levels; the bound keeps every reader that walks a tree by
// recursion (copies, dumps, scene building, whatever parser sits behind engine/io/json.h) far
// away from the end of the stack.
inline constexpr int kMaxJsonNesting = 512;

// True when no array or object in the text nests deeper than `limit`. A byte scan that runs
// before any parser sees the text, so the bound holds whichever parser is used; text that is
// not JSON at all is left for the parser to refuse.
bool JsonNestingWithin(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace engine
