/*
 * Turns a JSON score into timed notes, one Performance per variant, or refuses it with a sentence
 * saying where it is wrong. ReadFile loads and parses the text; Read checks the header, parts,
 * sections and form, then walks the form once per variant, handing each part's line to ReadLine,
 * which flattens groups with Tokens and resolves names and lengths with Pitch and Duration. Time
 * is counted in ticks, 96 to a quarter note, until FrameOf converts it to sample frames. The
 * helpers report a bad score by throwing Fail, which Read catches, so they must run inside its try
 * block.
 */
#include "engine/audio/score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/io/files.h"

namespace engine::score {

namespace {

// Not derived from std::exception, so a handler for that type would not stop it; Read has to name
// it in a catch clause of its own.
struct Fail {
    std::string what;
};

[[noreturn]] void Throw(std::string what) { throw Fail{std::move(what)}; }

// General MIDI drum kit keys by the names the scores use.
const std::map<std::string, int>& DrumKeys() {
    static const std::map<std::string, int> keys = {
        {"kick", 36},     {"kick2", 35},    {"rim", 37},       {"snare", 38},    {"clap", 39},
        {"snare2", 40},   {"tom3", 41},     {"hat", 42},       {"tom2", 45},     {"pedalhat", 44},
        {"openhat", 46},  {"tom1", 48},     {"crash", 49},     {"ride", 51},     {"china", 52},
        {"bell", 53},     {"tamb", 54},     {"splash", 55},    {"cowbell", 56},  {"vibraslap", 58},
        {"bongo", 60},    {"bongo2", 61},   {"conga", 63},     {"conga2", 62},   {"conga3", 64},
        {"timbale", 65},  {"agogo", 67},    {"cabasa", 69},    {"shaker", 70},   {"whistle", 72},
        {"guiro", 73},    {"guiro2", 74},   {"claves", 75},    {"wood", 76},     {"wood2", 77},
        {"cuica", 79},    {"triangle", 81}, {"triangle2", 80}, {"jingle", 83},   {"chimes", 84},
        {"castanet", 85}, {"surdo", 86},
    };
    return keys;
}

// The initial values are what a score gets for the keys it leaves out. Ranges are enforced by
// ReadPart, not here.
struct PartSpec {
    std::string name;
    bool drums = false;
    bool mute = false;
    int program = 0, bank = 0, volume = 100, pan = 64, reverb = 40, chorus = 0;
    int octave = 0, transpose = 0, velocity = 90;
};

// Looks for the key before indexing, because operator[] on a const json object with a missing key
// is undefined. A missing key yields the fallback, which is not range checked itself; 3.0 is
// refused, being a float in JSON terms.
int Int(const nlohmann::json& j, const char* key, int fallback, int lo, int hi, const std::string& where) {
    if (!j.contains(key)) return fallback;
    const auto& v = j[key];
    if (!v.is_number_integer()) Throw(where + ": \"" + key + "\" wants a whole number");
    const int n = v.get<int>();
    if (n < lo || n > hi) Throw(where + ": \"" + key + "\" must lie within " + std::to_string(lo) + "-" + std::to_string(hi));
    return n;
}

double Num(const nlohmann::json& j, const char* key, double fallback, double lo, double hi, const std::string& where) {
    if (!j.contains(key)) return fallback;
    const auto& v = j[key];
    if (!v.is_number()) Throw(where + ": \"" + key + "\" wants a number");
    const double n = v.get<double>();
    // Phrased as a negated "inside" test so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(n >= lo && n <= hi)) {
        char range[64];
        // %g keeps the message short: 0.05 and 4 print as "0.05-4", where std::to_string would
        // give six decimals.
        std::snprintf(range, sizeof range, "%g-%g", lo, hi);
        Throw(where + ": \"" + key + "\" must lie within " + range);
    }
    return n;
}

// Changes only the fields whose keys are present, since each current value serves as its own
// fallback. That lets Read call it twice: over the defaults for the score's part, then over a copy
// of the result for a variant's changes.
void ReadPart(const nlohmann::json& j, PartSpec& p, const std::string& where) {
    if (!j.is_object()) Throw(where + " is not an object");
    if (j.contains("drums")) {
        if (!j["drums"].is_boolean()) Throw(where + ": \"drums\" wants true or false");
        p.drums = j["drums"].get<bool>();
    }
    if (j.contains("mute")) {
        if (!j["mute"].is_boolean()) Throw(where + ": \"mute\" wants true or false");
        p.mute = j["mute"].get<bool>();
    }
    p.program = Int(j, "program", p.program, 0, 127, where);
    p.bank = Int(j, "bank", p.bank, 0, 128, where);
    p.volume = Int(j, "volume", p.volume, 0, 127, where);
    p.pan = Int(j, "pan", p.pan, 0, 127, where);
    p.reverb = Int(j, "reverb", p.reverb, 0, 127, where);
    p.chorus = Int(j, "chorus", p.chorus, 0, 127, where);
    p.octave = Int(j, "octave", p.octave, -4, 4, where);
    p.transpose = Int(j, "transpose", p.transpose, -24, 24, where);
    p.velocity = Int(j, "velocity", p.velocity, 1, 127, where);
}

// Groups "( ... )xN" written out, so the note reader sees a flat list.
std::vector<std::string> Tokens(const std::string& text, const std::string& where) {
    // First pass: puts spaces around brackets and bar lines so that splitting on white space is
    // enough. "(c4/8 d4)x2|" becomes the tokens "(", "c4/8", "d4", ")x2" and "|".
    std::string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '|') {
            spaced += ' ';
            spaced += c;
            spaced += ' ';
        } else if (c == ')') {
            spaced += " )";
            // The repeat count stays glued to its bracket as one token; with a space between them,
            // "x2" would be read as a note and refused.
            while (i + 1 < text.size() && (text[i + 1] == 'x' || std::isdigit(static_cast<unsigned char>(text[i + 1]))))
                spaced += text[++i];
            spaced += ' ';
        } else {
            spaced += c;
        }
    }
    std::vector<std::string> raw;
    std::size_t i = 0;
    while (i < spaced.size()) {
        while (i < spaced.size() && std::isspace(static_cast<unsigned char>(spaced[i]))) ++i;
        std::size_t j = i;
        while (j < spaced.size() && !std::isspace(static_cast<unsigned char>(spaced[j]))) ++j;
        if (j > i) raw.push_back(spaced.substr(i, j - i));
        i = j;
    }
    // Second pass: the bottom list is the finished line, and each open "(" has a list of its own
    // on top. Closing a group copies its list into the one below, so nested repeats are already
    // written out when the outer group repeats.
    std::vector<std::vector<std::string>> stack(1);
    for (const auto& t : raw) {
        if (t == "(") {
            stack.emplace_back();
        } else if (t[0] == ')') {
            if (stack.size() < 2) Throw(where + ": \")\" without \"(\"");
            int times = 1;
            if (t.size() > 1) {
                if (t[1] != 'x' || t.size() < 3) Throw(where + ": a group ends with \")\" or \")xN\", not \"" + t + "\"");
                times = std::atoi(t.c_str() + 2);
                if (times < 1 || times > 64) Throw(where + ": a group repeats 1 to 64 times, not \"" + t + "\"");
            }
            // Taken off the stack before anything is added, so that stack.back() below means the
            // enclosing list. The size is checked before copying: three nested x64 groups around
            // one note would already make 262144 tokens. Bar lines and velocities inside a group
            // are counted and repeated as well.
            auto group = std::move(stack.back());
            stack.pop_back();
            // Groups in groups multiply: a line is kept to a size any piece of music stays within.
            if (stack.back().size() + group.size() * static_cast<std::size_t>(times) > 100000)
                Throw(where + ": the line grows to more than 100000 notes");
            for (int k = 0; k < times; ++k) stack.back().insert(stack.back().end(), group.begin(), group.end());
        } else {
            stack.back().push_back(t);
        }
    }
    // Anything above the bottom list at this point is a group that was never closed.
    if (stack.size() != 1) Throw(where + ": \"(\" without \")\"");
    return stack[0];
}

// Takes the text after the "/": a number from the table, then dots. Each dot adds half of what the
// previous one added, so "4." is 96 + 48 = 144 ticks and "4.." is 144 + 24 = 168. A missing number
// counts as 0, which the table lacks, so it is refused.
std::int64_t Duration(const std::string& text, const std::string& where) {
    std::size_t i = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    const int n = i ? std::atoi(text.substr(0, i).c_str()) : 0;
    static const std::map<int, std::int64_t> whole = {{1, 384}, {2, 192}, {3, 128}, {4, 96},  {6, 64},
                                                      {8, 48},  {12, 32}, {16, 24}, {24, 16}, {32, 12}};
    auto it = whole.find(n);
    if (it == whole.end()) Throw(where + ": \"/" + text + "\" is not a note length (1 2 3 4 6 8 12 16 24 32)");
    std::int64_t d = it->second;
    std::int64_t add = d / 2;
    for (; i < text.size(); ++i) {
        if (text[i] != '.') Throw(where + ": \"/" + text + "\" is not a note length");
        d += add;
        add /= 2;
    }
    return d;
}

// Gives the MIDI key of one name, without length or accent. Drum parts look it up in the kit and
// ignore octave and transpose; other parts need a lower-case letter, an optional # or b, and a
// single octave digit.
int Pitch(const std::string& text, const PartSpec& part, const std::string& where) {
    if (part.drums) {
        auto it = DrumKeys().find(text);
        if (it == DrumKeys().end()) Throw(where + ": \"" + text + "\" is not a drum of the kit");
        return it->second;
    }
    // The letters run from a, but octaves change at c, so a and b sit at the top of their octave:
    // "a4" is 9 + 12 * 5 = 69 and "c4" is 60.
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') Throw(where + ": \"" + text + "\" is not a note");
    int key = semis[text[0] - 'a'];
    std::size_t i = 1;
    // The letter b is also the flat sign. It counts as a flat only in second place with something
    // after it, so "bb3" is b flat, 11 - 1 + 12 * 4 = 58, while a bare "bb" falls through to the
    // error below.
    if (text[i] == '#') key += 1, ++i;
    else if (text[i] == 'b' && i + 1 < text.size()) key -= 1, ++i;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])) || i + 1 != text.size())
        Throw(where + ": \"" + text + "\" is not a note");
    const int octave = text[i] - '0' + part.octave;
    key += 12 * (octave + 1) + part.transpose;
    // Checked after the part's octave and transpose are added, so a note that is fine as written
    // can still be refused because of its part's shift.
    if (key < 0 || key > 127) Throw(where + ": \"" + text + "\" lies outside the keyboard");
    return key;
}

// One part's line of one section, from its start: its notes and how long it lasts.
std::int64_t ReadLine(const std::string& text, const PartSpec& part, std::int64_t barTicks, int channel,
                      std::int64_t offset, std::vector<Note>& out, const std::string& where) {
    // The length carries over from token to token, starting at a quarter note: in "c4/8 d4 e4" all
    // three are eighths. A velocity mark likewise holds until the next one.
    std::int64_t pos = 0, lastBar = 0, dur = 96;
    int velocity = part.velocity;
    int bar = 1;
    // Indices rather than pointers, because push_back may move the notes. Bar lines and velocity
    // marks leave the list alone, so a "-" can hold a note across a bar line; a rest empties it.
    std::vector<std::size_t> held;  // the notes a "-" lengthens
    for (const auto& t : Tokens(text, where)) {
        const std::string at = where + ", bar " + std::to_string(bar);
        // With bar lines written, each must close exactly one full bar. A line therefore cannot
        // open with "|", which would close a bar of 0 ticks.
        if (t == "|") {
            if (pos - lastBar != barTicks)
                Throw(at + " lasts " + std::to_string(pos - lastBar) + " ticks, not " + std::to_string(barTicks) +
                      " (a quarter note is 96)");
            lastBar = pos;
            ++bar;
            continue;
        }
        // The digit is what tells "v90" from a drum whose name begins with v, such as "vibraslap".
        if (t[0] == 'v' && t.size() > 1 && std::isdigit(static_cast<unsigned char>(t[1]))) {
            velocity = std::atoi(t.c_str() + 1);
            if (velocity < 1 || velocity > 127) Throw(at + ": velocity " + t + " lies outside 1-127");
            continue;
        }
        std::string body = t;
        // Accents come off first because they stand after the length, as in "c4/8!!"; Duration
        // would refuse them. Each adds 20 to this token only, leaving the running velocity as it
        // was, and the sum is capped at 127 below.
        int accent = 0;
        while (!body.empty() && body.back() == '!') accent += 20, body.pop_back();
        const auto slash = body.find('/');
        if (slash != std::string::npos) {
            dur = Duration(body.substr(slash + 1), at);
            body = body.substr(0, slash);
        }
        if (body == "r") {
            held.clear();
        } else if (body == "-") {
            if (held.empty()) Throw(at + ": \"-\" holds nothing");
            // The whole chord is lengthened, and it stays held, so several "-" in a row keep
            // adding to it.
            for (std::size_t k : held) out[k].end += dur;
        } else {
            held.clear();
            std::size_t from = 0;
            // The "<=" gives an empty name one turn as well, so "c4+" or a bare "/8" reaches Pitch
            // with an empty text and is refused instead of being dropped silently.
            while (from <= body.size()) {
                std::size_t plus = body.find('+', from);
                if (plus == std::string::npos) plus = body.size();
                Note n;
                n.start = offset + pos;
                n.end = offset + pos + dur;
                n.channel = channel;
                n.key = Pitch(body.substr(from, plus - from), part, at);
                n.velocity = std::min(127, velocity + accent);
                held.push_back(out.size());
                out.push_back(n);
                from = plus + 1;
            }
        }
        // Advances once per token, so the notes of a chord share their start and a "-" or rest
        // takes up time like a note.
        pos += dur;
    }
    // A line without bar lines (a drum pattern in groups) must still fill whole bars.
    if ((pos - lastBar) % barTicks != 0)
        Throw(where + ", bar " + std::to_string(bar + (pos - lastBar) / barTicks) + " lasts " +
              std::to_string((pos - lastBar) % barTicks) + " ticks, not " + std::to_string(barTicks) +
              " (a quarter note is 96)");
    // A whole number of bars, by the checks above; 0 for an empty line.
    return pos;
}

// FNV-1a over the bytes of the text, then over the numbers as 32-bit words, with a last fold of
// the high bits into the low ones. It stands in for a random generator: the same input gives the
// same value on every run.
std::uint32_t Hash(const std::string& s, std::int64_t a, int b) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    h = (h ^ static_cast<std::uint32_t>(a)) * 16777619u;
    h = (h ^ static_cast<std::uint32_t>(a >> 32)) * 16777619u;
    h = (h ^ static_cast<std::uint32_t>(b)) * 16777619u;
    return h ^ (h >> 15);
}

}  // namespace

// Converts from the start of the score rather than adding up rounded lengths, so the error stays
// within about half a frame however long the piece is. At tempo 120, tick 96 is 0.5 seconds, or
// frame 22050 at 44100.
std::int64_t Performance::FrameOf(std::int64_t tick, int rate) const {
    const double seconds = static_cast<double>(tick) * 60.0 / (tempo * kTicksPerQuarter);
    return static_cast<std::int64_t>(std::llround(seconds * rate));
}

// Covers the written music only; the tail is not included.
std::int64_t Performance::Frames(int rate) const { return FrameOf(length, rate); }

std::optional<std::vector<Performance>> Read(const nlohmann::json& score, const std::string& name,
                                             std::string* error) {
    // Both handlers below turn a refusal into nullopt, and the Performances built so far are
    // dropped with it: the caller gets all variants or none.
    try {
        if (!score.is_object()) Throw("the score is not a JSON object");
        if (!score.contains("title") || !score["title"].is_string() || score["title"].get<std::string>().empty())
            Throw("the score has no \"title\"");
        Performance base;
        if (!score.contains("tempo")) Throw("the score has no \"tempo\"");
        base.tempo = Num(score, "tempo", 100, 20, 300, "the score");
        if (score.contains("meter") && !score["meter"].is_string()) Throw("the score's \"meter\" is not text like \"4/4\"");
        std::string meter = score.value("meter", std::string("4/4"));
        int num = 0, den = 0;
        if (std::sscanf(meter.c_str(), "%d/%d", &num, &den) != 2 || num < 1 || num > 16 ||
            (den != 2 && den != 4 && den != 8))
            Throw("the meter \"" + meter + "\" is not one like 4/4, 3/4 or 6/8");
        // Exact for the denominators let through: 4/4 gives 384 ticks, 6/8 gives 288. The smallest
        // result, for 1/8, is 48, so ReadLine can divide by it.
        const std::int64_t barTicks = static_cast<std::int64_t>(num) * kTicksPerQuarter * 4 / den;
        if (score.contains("loop") && !score["loop"].is_boolean()) Throw("the score's \"loop\" wants true or false");
        base.loop = score.value("loop", true);
        // The default depends on the loop flag, which must be read first: no tail for a looping
        // tune, 1.5 seconds for one that ends.
        base.tail = Num(score, "tail", base.loop ? 0.0 : 1.5, 0, 30, "the score");
        base.gain = Num(score, "gain", 1.0, 0.05, 4, "the score");
        const double swing = Num(score, "swing", 0.0, 0.0, 0.5, "the score");
        if (score.contains("reverb")) {
            const auto& r = score["reverb"];
            if (!r.is_object()) Throw("the score's \"reverb\" is not an object");
            base.reverbRoom = Num(r, "room", base.reverbRoom, 0, 1, "the reverb");
            base.reverbLevel = Num(r, "level", base.reverbLevel, 0, 1, "the reverb");
        }

        if (!score.contains("parts") || !score["parts"].is_object() || score["parts"].empty())
            Throw("the score has no \"parts\"");
        std::vector<PartSpec> parts;
        // nlohmann::json walks an object in key order, not file order, so the parts are sorted by
        // name. Channel numbers below follow this order, and adding or renaming a part can shift
        // them.
        for (auto it = score["parts"].begin(); it != score["parts"].end(); ++it) {
            PartSpec p;
            p.name = it.key();
            ReadPart(it.value(), p, "part \"" + p.name + "\"");
            parts.push_back(p);
        }
        if (!score.contains("sections") || !score["sections"].is_object() || score["sections"].empty())
            Throw("the score has no \"sections\"");
        const auto& sections = score["sections"];
        // Checks names and kinds for all sections, even those the form leaves out. The notes
        // themselves are read only when the form plays the section.
        for (auto it = sections.begin(); it != sections.end(); ++it) {
            if (!it.value().is_object()) Throw("section \"" + it.key() + "\" is not an object");
            for (auto p = it.value().begin(); p != it.value().end(); ++p) {
                if (!p.value().is_string()) Throw("section \"" + it.key() + "\", part \"" + p.key() + "\" is not a text");
                if (std::none_of(parts.begin(), parts.end(), [&](const PartSpec& s) { return s.name == p.key(); }))
                    Throw("section \"" + it.key() + "\" plays part \"" + p.key() + "\", which \"parts\" does not list");
            }
        }
        if (!score.contains("form") || !score["form"].is_array() || score["form"].empty())
            Throw("the score has no \"form\"");
        // The lookups by section name further down index a const object, so each name has to be
        // known to exist before they run.
        for (const auto& f : score["form"])
            if (!f.is_string() || !sections.contains(f.get<std::string>()))
                Throw("the form names a section that is not written: " + f.dump());

        nlohmann::json variants = score.value("variants", nlohmann::json::array());
        if (!variants.is_array()) Throw("\"variants\" is not a list");
        // A score without variants is treated as having one, named by the caller. That name must
        // pass the same character check as a written one.
        if (variants.empty()) variants.push_back({{"clip", name}});

        std::vector<Performance> out;
        // Lives outside the variant loop on purpose: a section must last equally long each time it
        // is played, in all variants. As they share form and tempo too, a position in one variant
        // is the same musical place in the others.
        std::map<std::string, std::int64_t> sectionLength;
        for (std::size_t v = 0; v < variants.size(); ++v) {
            const auto& variant = variants[v];
            const std::string vWhere = "variant " + std::to_string(v + 1);
            if (!variant.is_object() || !variant.contains("clip") || !variant["clip"].is_string() ||
                variant["clip"].get<std::string>().empty())
                Throw(vWhere + " has no \"clip\" name");
            Performance p = base;
            p.clip = variant["clip"].get<std::string>();
            p.gain = Num(variant, "gain", base.gain, 0.05, 4, vWhere);
            for (char c : p.clip)
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
                    Throw("the clip name \"" + p.clip + "\" may hold only letters, digits, _ and -");
            // A fresh copy for each variant, so its changes do not carry over into the next.
            std::vector<PartSpec> vparts = parts;
            if (variant.contains("parts")) {
                if (!variant["parts"].is_object()) Throw(vWhere + ": \"parts\" is not an object");
                for (auto it = variant["parts"].begin(); it != variant["parts"].end(); ++it) {
                    auto found = std::find_if(vparts.begin(), vparts.end(), [&](const PartSpec& s) { return s.name == it.key(); });
                    if (found == vparts.end()) Throw(vWhere + " changes part \"" + it.key() + "\", which \"parts\" does not list");
                    ReadPart(it.value(), *found, p.clip + ", part \"" + it.key() + "\"");
                }
            }
            const nlohmann::json vsections = variant.value("sections", nlohmann::json::object());
            if (!vsections.is_object()) Throw(vWhere + ": \"sections\" is not an object");
            for (auto it = vsections.begin(); it != vsections.end(); ++it)
                if (!sections.contains(it.key())) Throw(p.clip + " rewrites section \"" + it.key() + "\", which is not written");

            // Melodic parts take channels 0-8 and 10-15, fifteen in all; 9 is kept for drums, so
            // the tenth such part lands on 10. Muted parts take a channel as well, so muting does
            // not renumber the rest.
            int nextChannel = 0;
            for (auto& part : vparts) {
                if (part.drums) continue;
                if (nextChannel == 9) ++nextChannel;
                if (nextChannel > 15) Throw("a score has at most 15 parts besides the drums");
                Channel c;
                c.part = part.name;
                c.channel = nextChannel++;
                c.program = part.program, c.bank = part.bank, c.volume = part.volume;
                c.pan = part.pan, c.reverb = part.reverb, c.chorus = part.chorus;
                p.channels.push_back(c);
            }
            // Drum parts all share channel 9, each adding an entry of its own, and their bank is
            // fixed at 128 whatever the score asks for.
            for (auto& part : vparts) {
                if (!part.drums) continue;
                Channel c;
                c.part = part.name;
                c.channel = 9;
                c.program = part.program, c.bank = 128, c.volume = part.volume;
                c.pan = part.pan, c.reverb = part.reverb, c.chorus = part.chorus;
                p.channels.push_back(c);
            }

            std::int64_t at = 0;
            for (const auto& f : score["form"]) {
                const std::string sname = f.get<std::string>();
                const auto& sec = sections[sname];
                // -1 means no part has played in this section yet; 0 means a line was read but was
                // empty.
                std::int64_t length = -1;
                std::string longest;
                for (std::size_t k = 0; k < vparts.size(); ++k) {
                    const PartSpec& part = vparts[k];
                    const std::string where = p.clip + ", section \"" + sname + "\", part \"" + part.name + "\"";
                    const nlohmann::json* line = nullptr;
                    // A variant replaces single lines, not whole sections: parts it does not
                    // mention keep the line of the original section. It may also give a line to a
                    // part that was silent there.
                    if (vsections.contains(sname) && vsections[sname].contains(part.name)) {
                        line = &vsections[sname][part.name];
                        if (!line->is_string()) Throw(where + " is not a text");
                    } else if (sec.contains(part.name)) {
                        line = &sec[part.name];
                    }
                    if (!line) continue;
                    // Found by name because the channel list puts melodic parts before drums, so
                    // its order can differ from that of the parts.
                    int channel = 9;
                    for (const auto& c : p.channels)
                        if (c.part == part.name) channel = c.channel;
                    std::vector<Note> notes;
                    const std::int64_t l = ReadLine(line->get<std::string>(), part, barTicks, channel, at, notes, where);
                    if (length >= 0 && l != length)
                        Throw(where + " lasts " + std::to_string(l / barTicks) + " bars, part \"" + longest + "\" " +
                              std::to_string(length / barTicks));
                    // Despite its name this holds the first part read in the section, the one
                    // whose length the others are measured against.
                    if (length < 0) longest = part.name;
                    length = l;
                    // Comes after the reading and the length check, so a muted line must still be
                    // correct and still counts towards the section's length. A section whose parts
                    // are all muted becomes silence of the right length.
                    if (part.mute) continue;
                    for (auto& n : notes) {
                        // A touch of life in the loudness; the same in every variant, so they match.
                        const int wobble = static_cast<int>(Hash(part.name, n.start, n.key) % 11) - 5;
                        // The shift runs from -5 to 5. The clamp keeps a note written at 127 from
                        // passing the top, and a very soft one from reaching 0, which MIDI takes
                        // as a note off.
                        n.velocity = std::clamp(n.velocity + wobble, 1, 127);
                        p.notes.push_back(n);
                    }
                }
                // Catches both a section without any line for these parts and one whose lines are
                // all empty.
                if (length <= 0) Throw(p.clip + ", section \"" + sname + "\" plays nothing");
                auto known = sectionLength.find(sname);
                if (known == sectionLength.end()) sectionLength[sname] = length;
                else if (known->second != length)
                    Throw(p.clip + ", section \"" + sname + "\" lasts " + std::to_string(length / barTicks) +
                          " bars in one variant and " + std::to_string(known->second / barTicks) + " in another");
                at += length;
            }
            p.length = at;
            // Needs the length set just above. 44100 is only a yardstick here: the limit is
            // 79380000 frames at that rate, tail not counted.
            if (p.Frames(44100) > 30LL * 60 * 44100) Throw(p.clip + " lasts longer than 30 minutes");
            if (swing > 0) {
                // Off-beat eighths come late; quarter beats stay where they are.
                auto swung = [&](std::int64_t t) {
                    // Splits the tick into its quarter beat and the rest. The first half of the
                    // beat is stretched and the second squeezed to fit: with swing 0.5, 48 moves
                    // to 72 and 72 to 84, while 96 begins the next beat unmoved. Both formulas
                    // agree at the half, so notes keep their order.
                    const std::int64_t q = t / kTicksPerQuarter * kTicksPerQuarter, r = t % kTicksPerQuarter;
                    const double half = kTicksPerQuarter / 2.0;
                    const double moved = r <= half ? r * (1 + swing) : half * (1 + swing) + (r - half) * (1 - swing);
                    return q + static_cast<std::int64_t>(std::llround(moved));
                };
                // Ends move along with starts, so a note that ended where the next began still
                // does.
                for (auto& n : p.notes) n.start = swung(n.start), n.end = swung(n.end);
            }
            // Notes were gathered part by part within each section, so they are not yet in time
            // order. The stable sort keeps those starting together in the order they were added,
            // which makes the result repeatable.
            std::stable_sort(p.notes.begin(), p.notes.end(), [](const Note& a, const Note& b) { return a.start < b.start; });
            out.push_back(std::move(p));
        }
        return out;
    } catch (const Fail& f) {
        if (error) *error = f.what;
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A value of a kind no check above expected: still a score refused with a reason.
        if (error) *error = std::string("the score holds a value of the wrong kind (") + e.what() + ")";
        return std::nullopt;
    }
}

std::optional<std::vector<Performance>> ReadFile(const std::filesystem::path& file, std::string* error) {
    const auto text = files::ReadFile(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; bad text gives a discarded value instead,
    // tested next.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = file.string() + " is not valid JSON";
        return std::nullopt;
    }
    std::string why;
    // The file name without its extension becomes the clip name when the score lists no variants.
    auto result = Read(j, file.stem().string(), &why);
    // The reason goes through a local text so the file's name can be put in front, and so the
    // caller may pass null. On success the caller's error text is left untouched.
    if (!result && error) *error = file.filename().string() + ": " + why;
    return result;
}

}  // namespace engine::score
