#include "persistence/simple_save.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <random>

#include "engine/io/binary.h"
#include "engine/io/json.h"
#include "engine/io/utf8.h"
#include "items/pilco_item_data.h"

using Save = GameManagerTypes::Save;

namespace {

// One letter per decimal digit, 0 to 9. Codes exchanged between builds depend on it: never change.
constexpr std::string_view kDigitLetters = "HKMNPRSTWX";
// The checksum after the record: CRC-32 as ten letters.
constexpr std::size_t kChecksumLetters = 10;
// The record's JSON always opens with its version, and ends with the expiry number and a brace.
constexpr std::string_view kOpening = "@v=";
constexpr char kClosing = '}';
// Far beyond a late-game code (a few kilobytes); anything longer is not ours.
constexpr std::size_t kLongestCode = 256 * 1024;

char RandomCase(char upper) {
    // The case is only there to vary the code; any generator of fair bits will do, and the
    // game's shared one stays untouched for the rolls that must repeat.
    thread_local std::mt19937 bits{std::random_device{}()};
    thread_local std::uint32_t pool = 0;
    thread_local int left = 0;
    if (left == 0) {
        pool = bits();
        left = 32;
    }
    const bool lower = pool & 1u;
    pool >>= 1;
    --left;
    return lower ? static_cast<char>(upper - 'A' + 'a') : upper;
}

std::string Letters(unsigned long long value, std::size_t width = 0) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    for (char& ch : digits) ch = RandomCase(kDigitLetters[static_cast<std::size_t>(ch - '0')]);
    return digits;
}

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

std::uint32_t Checksum(std::string_view body) {
    std::string folded(body);
    // Letter case carries nothing in a code (letters decode either way, hexadecimal too), so a
    // program that changed it has not changed the code.
    for (char& ch : folded) ch = Lower(ch);
    return engine::binary_detail::Crc32(folded);
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; }

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// The expiry stamp: `now` plus the validity, in hundredths of a day as the code has always kept
// it, rounded up (to the nearest, a code could be expired the moment it is made) and then up
// again to the next 32-bit float, so a code is always good for the whole validity.
float ExpiryStamp(engine::DateTime now) {
    const double target = now.AddMinutes(SimpleSave::kValidMinutes).ToOADate();
    float stamp = static_cast<float>(std::ceil(target * 100.0) / 100.0);
    while (static_cast<double>(stamp) < target) stamp = std::nextafter(stamp, INFINITY);
    return stamp;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Letters and hexadecimal

std::optional<std::string> SimpleSave::EncryptNum(long long num) {
    if (num < 0) return std::nullopt;
    return Letters(static_cast<unsigned long long>(num));
}

int SimpleSave::GetNum(char letter) {
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    const auto at = kDigitLetters.find(upper);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::optional<int> SimpleSave::DecryptNum(std::string_view num) {
    if (num.empty()) return std::nullopt;
    long long value = 0;
    for (char ch : num) {
        const int digit = GetNum(ch);
        if (digit < 0) return std::nullopt;
        value = value * 10 + digit;
        if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(value);
}

std::string SimpleSave::EncryptToHexa(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size() * 2);
    for (unsigned char byte : name) {
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0xF]);
    }
    return out;
}

std::optional<std::string> SimpleSave::DecryptToString(std::string_view code) {
    if (code.empty() || code.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(code.size() / 2);
    for (std::size_t i = 0; i < code.size(); i += 2) {
        const int hi = HexValue(code[i]), lo = HexValue(code[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    if (!engine::IsUtf8(out) || out.find('\0') != std::string::npos) return std::nullopt;
    return out;
}

const std::vector<SimpleSave::Substitution>& SimpleSave::Substitutions() {
    // Every run of punctuation between the keys and values of the record's JSON, each run before
    // the shorter runs inside it; the characters never occur in that JSON. The one brace that
    // closes the record stays as it is and marks where the checksum begins.
    static const std::vector<Substitution> table = {
        {"\"},{\"", ';'}, {"\"}],\"", ')'}, {"\":[{\"", '('}, {"\":[],\"", '!'}, {"\":[\"", '#'},
        {"\"],\"", '$'},  {"\":\"", '='},   {"\",\"", '%'},   {"{\"", '@'},     {"\":", '^'},
    };
    return table;
}

// ---------------------------------------------------------------------------------------------
// The element records

SimpleSave::SimpleDiary::SimpleDiary(const GameManagerTypes::DiarySave& save) {
    // The date itself when there is one: its twin is only refreshed when the game saves.
    const double day = save.dateAchieved.IsUnset() ? save.dateAchievedOA : save.dateAchieved.ToOADate();
    d = EncryptNum(save.diaryNumber).value_or("");
    dd = std::isfinite(day) ? EncryptNum(static_cast<long long>(std::floor(day))).value_or("") : "";
}

GameManagerTypes::DiarySave SimpleSave::SimpleDiary::GetSave() const {
    GameManagerTypes::DiarySave s;
    s.diaryNumber = DecryptNum(d).value_or(0);
    const int day = DecryptNum(dd).value_or(0);
    s.dateAchievedOA = static_cast<float>(day);
    s.dateAchieved = engine::DateTime::FromOADate(day);
    s.triggered = true;
    return s;
}

SimpleSave::SimpleInv::SimpleInv(const GameManagerTypes::InventoryItem& inv) {
    const bool empty = inv.name.empty();
    i = EncryptNum(empty ? 0 : inv.GetNum()).value_or("");
    q = EncryptNum(empty ? 0 : inv.quantity).value_or("");
}

GameManagerTypes::InventoryItem SimpleSave::SimpleInv::GetSave() const {
    const int num = DecryptNum(i).value_or(0);
    const PilcoItem* item = num > 0 ? PilcoItemData::Instance()->At(num) : nullptr;
    // Entry 0 has no name: an empty slot (or one whose name the catalogue did not know) comes
    // back empty, in its place.
    if (!item) return GameManagerTypes::InventoryItem{};
    return {item->name.EN, DecryptNum(q).value_or(0)};
}

SimpleSave::SimpleFriend::SimpleFriend(const GameManagerTypes::CharactersTypes::CharacterSave& c) {
    n = EncryptToHexa(c.name);
    f = EncryptNum(c.friendshipLevel).value_or("");
}

GameManagerTypes::CharactersTypes::CharacterSave SimpleSave::SimpleFriend::GetSave() const {
    GameManagerTypes::CharactersTypes::CharacterSave c;
    c.name = DecryptToString(n).value_or("");
    c.friendshipLevel = DecryptNum(f).value_or(0);
    c.conditionsFulfilled = std::vector<std::string>{};
    c.conditions = std::vector<GameManagerTypes::CharactersTypes::Condition>{};
    return c;
}

// ---------------------------------------------------------------------------------------------
// Building and encoding

SimpleSave::SimpleSave(const Save& save, engine::DateTime now) {
    auto num = [&](const char* what, long long value) -> std::string {
        auto letters = EncryptNum(value);
        if (!letters && encodeProblem_.empty())
            encodeProblem_ = std::string(what) + " is negative (" + std::to_string(value) + ")";
        return letters.value_or("");
    };
    v = Letters(kVersion);
    c = num("carrots", save.carrots);
    r = num("recyclables", save.recyclables);
    if (save.diarySaves) {
        d.reserve(save.diarySaves->size());
        for (const auto& entry : *save.diarySaves) {
            num("a diary number", entry.diaryNumber);
            d.emplace_back(entry);
            if (d.back().dd.empty() && encodeProblem_.empty()) encodeProblem_ = "a diary date is before 1900";
        }
    }
    if (save.inventoryItems) {
        o.reserve(save.inventoryItems->size());
        for (const auto& slot : *save.inventoryItems) {
            if (!slot.name.empty()) num("an item quantity", slot.quantity);
            o.emplace_back(slot);
        }
    }
    if (save.charSave) {
        f.reserve(save.charSave->size());
        for (const auto& ch : *save.charSave) {
            num("a friendship level", ch.friendshipLevel);
            f.emplace_back(ch);
        }
    }
    if (save.gachaCollected)
        for (int toy : *save.gachaCollected) g.push_back(num("a toy number", toy));
    if (save.stats)
        for (int stat : *save.stats) m.push_back(num("a mini-game result", stat));
    b = num("deaths", save.deaths);
    j = ExpiryStamp(now);
}

std::string SimpleSave::Json() const { return engine::ToJson(*this); }

std::optional<std::string> SimpleSave::Encrypt() const {
    if (!encodeProblem_.empty()) return std::nullopt;
    std::string text = Json();
    std::string out;
    for (const auto& sub : Substitutions()) {
        out.clear();
        out.reserve(text.size());
        std::size_t from = 0;
        for (std::size_t at; (at = text.find(sub.run, from)) != std::string::npos; from = at + sub.run.size()) {
            out.append(text, from, at - from);
            out.push_back(sub.replacement);
        }
        out.append(text, from, std::string::npos);
        text.swap(out);
    }
    return Seal(text);
}

std::string SimpleSave::Seal(std::string_view body) {
    return std::string(body) + Letters(Checksum(body), kChecksumLetters);
}

// ---------------------------------------------------------------------------------------------
// Decoding

bool SimpleSave::Expired(engine::DateTime now) const { return now.ToOADate() > static_cast<double>(j); }

SimpleSave::Decoded SimpleSave::Decrypt(std::string_view pasted, const Limits& limits, engine::DateTime now) {
    Decoded result;
    auto fail = [&](Problem p, std::string detail = {}) {
        result.problem = p;
        result.detail = std::move(detail);
        result.code.reset();
        return result;
    };
    if (pasted.size() > kLongestCode) return fail(Problem::NotACode, "longer than any code");
    std::string code;
    code.reserve(pasted.size());
    for (char ch : pasted)
        if (!IsSpace(ch)) code.push_back(ch);
    if (code.empty()) return fail(Problem::Empty);
    if (code.size() < kOpening.size() || code[0] != kOpening[0] || Lower(code[1]) != kOpening[1] ||
        code[2] != kOpening[2])
        return fail(Problem::NotACode);

    // The version first: a newer game may have changed everything after it.
    const std::size_t versionEnd = code.find_first_of("%}", kOpening.size());
    const auto version = DecryptNum(std::string_view(code).substr(kOpening.size(), versionEnd - kOpening.size()));
    if (!version || *version < 1) return fail(versionEnd == std::string::npos ? Problem::Truncated : Problem::NotACode);
    if (*version > kVersion) return fail(Problem::NewerVersion, "version " + std::to_string(*version));

    // The record ends with its one bare closing brace, then the checksum.
    const std::size_t closing = code.find(kClosing);
    if (closing == std::string::npos) return fail(Problem::Truncated);
    const std::string_view body = std::string_view(code).substr(0, closing + 1);
    const std::string_view trailer = std::string_view(code).substr(closing + 1);
    if (trailer.size() < kChecksumLetters) {
        for (char ch : trailer)
            if (GetNum(ch) < 0) return fail(Problem::Altered, "something follows the code");
        return fail(Problem::Truncated);
    }
    if (trailer.size() > kChecksumLetters) return fail(Problem::Altered, "something follows the code");
    long long sum = 0;
    for (char ch : trailer) {
        const int digit = GetNum(ch);
        if (digit < 0) return fail(Problem::Altered, "the checksum is not letters");
        sum = sum * 10 + digit;
    }
    if (sum != static_cast<long long>(Checksum(body))) return fail(Problem::Altered, "the checksum does not match");

    std::string json;
    json.reserve(body.size() * 2);
    // Keys, letters and hexadecimal all read in either case, so a code a program has put in
    // capitals still loads.
    for (char ch : body) {
        ch = Lower(ch);
        const auto& table = Substitutions();
        auto it = std::find_if(table.begin(), table.end(), [&](const Substitution& s) { return s.replacement == ch; });
        if (it != table.end()) json.append(it->run);
        else json.push_back(ch);
    }
    SimpleSave s;
    std::string why;
    if (!engine::FromJson(json, s, &why)) return fail(Problem::Unreadable, why);

    // Every value is checked before anything is built, so a code is taken whole or not at all.
    auto number = [&](std::string_view letters, const char* what, long long most) -> std::optional<int> {
        auto n = DecryptNum(letters);
        if (!n) {
            fail(letters.empty() ? Problem::Unreadable : Problem::Impossible, std::string(what) + " is not a number");
            return std::nullopt;
        }
        if (*n > most) {
            fail(Problem::Impossible, std::string(what) + " " + std::to_string(*n) + " is out of range");
            return std::nullopt;
        }
        return n;
    };
    const long long anyInt = INT_MAX;
    if (!number(s.c, "carrots", anyInt) || !number(s.r, "recyclables", anyInt) || !number(s.b, "deaths", anyInt))
        return result;
    const long long lastDay = static_cast<long long>(engine::DateTime::LatestClock().ToOADate());
    for (const auto& entry : s.d)
        if (!number(entry.d, "a diary number", anyInt) || !number(entry.dd, "a diary date", lastDay)) return result;
    for (const auto& slot : s.o)
        if (!number(slot.i, "an item number", limits.itemCount - 1) || !number(slot.q, "an item quantity", anyInt))
            return result;
    for (const auto& ch : s.f) {
        auto name = DecryptToString(ch.n);
        if (!name) return fail(ch.n.empty() ? Problem::Unreadable : Problem::Impossible, "a character name is not text");
        if (!limits.characterNames.empty() &&
            std::find(limits.characterNames.begin(), limits.characterNames.end(), *name) == limits.characterNames.end())
            return fail(Problem::Impossible, "no character is called \"" + *name + "\"");
        if (!number(ch.f, "a friendship level", limits.maxFriendship)) return result;
    }
    for (const auto& toy : s.g)
        if (!number(toy, "a toy number", anyInt)) return result;
    for (const auto& stat : s.m)
        if (!number(stat, "a mini-game result", anyInt)) return result;
    if (!std::isfinite(s.j) || s.j <= 0) return fail(Problem::Impossible, "the expiry is not a date");
    if (s.Expired(now)) return fail(Problem::Expired);
    result.code = std::move(s);
    return result;
}

Save SimpleSave::GetSave(engine::DateTime now, const Save* settingsOf) const {
    Save s;
    s.carrots = DecryptNum(c).value_or(0);
    s.recyclables = DecryptNum(r).value_or(0);
    s.diarySaves.emplace();
    s.diarySaves->reserve(d.size());
    for (const auto& entry : d) s.diarySaves->push_back(entry.GetSave());
    s.inventoryItems.emplace();
    s.inventoryItems->reserve(o.size());
    for (const auto& slot : o) s.inventoryItems->push_back(slot.GetSave());
    s.charSave.emplace();
    s.charSave->reserve(f.size());
    for (const auto& ch : f) s.charSave->push_back(ch.GetSave());
    s.gachaCollected.emplace();
    for (const auto& toy : g) s.gachaCollected->push_back(DecryptNum(toy).value_or(0));
    s.stats.emplace();
    for (const auto& stat : m) s.stats->push_back(DecryptNum(stat).value_or(0));
    s.deaths = DecryptNum(b).value_or(0);

    // The game starts over now; the twins are written with their dates, as everywhere else,
    // so that a JSON copy read later does not find these dates back in 1899.
    s._CarrotStartTime = s._GameStartTime = s._activityStartTime = s._AwayTime = now;
    s.carrotStartOA = s.gameStartOA = s.activityStartOA = s.awayTimeOA = now.ToOADateFloat();
    s.tutorialProgress = 5;
    s.reviewed = true;
    s.helpViewed = true;
    if (settingsOf) {
        s._volumn = settingsOf->_volumn;
        s._sfx = settingsOf->_sfx;
        s._notification = settingsOf->_notification;
        s.language = settingsOf->language;
        s.cloudDisabled = settingsOf->cloudDisabled;
    }
    return s;
}

std::string TransferProblemText(SimpleSave::Problem problem) {
    switch (problem) {
        case SimpleSave::Problem::None: return "the code is good";
        case SimpleSave::Problem::Empty: return "no code was given";
        case SimpleSave::Problem::NotACode: return "this is not a transfer code";
        case SimpleSave::Problem::NewerVersion: return "the code was made by a newer version of Pilco";
        case SimpleSave::Problem::Truncated: return "the code is cut short: its end is missing";
        case SimpleSave::Problem::Altered: return "the code has been changed: a character is wrong, missing or added";
        case SimpleSave::Problem::Unreadable: return "the code does not read as a game";
        case SimpleSave::Problem::Impossible: return "the code holds values no game can have";
        case SimpleSave::Problem::Expired: return "the code has expired";
    }
    return "?";
}
