#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_record.h"
#include "engine/time/date_time.h"

// The transfer code: the part of a game that is progress (carrots, recycling points, diary,
// inventory, friendships, toys, mini-game results, deaths) as a short text a player copies from
// one computer and pastes into another. Numbers are written as letters, names as the hexadecimal
// of their UTF-8 bytes, and the JSON's punctuation is shortened to single characters.
//
// Beyond the compact record itself a code carries its format version (first, so that a newer
// game's code is recognised as such even if the rest changed) and a checksum after the record,
// so that a code cut short, changed by hand or mangled by a chat program is refused with the
// reason instead of loading something else. A code is good for a few minutes after it is made.
class SimpleSave {
public:
    using Save = GameManagerTypes::Save;

    struct SimpleDiary {
        std::string d;   // diary number
        std::string dd;  // the day it was earned (whole OLE Automation day)

        SimpleDiary() = default;
        explicit SimpleDiary(const GameManagerTypes::DiarySave& save);
        GameManagerTypes::DiarySave GetSave() const;

        template <class V> void Fields(V& v) {
            v("d", d);
            v("dd", dd);
        }
        bool operator==(const SimpleDiary&) const = default;
    };

    struct SimpleInv {
        std::string i;  // item number in the catalogue (0: an empty slot or an unknown name)
        std::string q;  // quantity

        SimpleInv() = default;
        explicit SimpleInv(const GameManagerTypes::InventoryItem& inv);
        GameManagerTypes::InventoryItem GetSave() const;

        template <class V> void Fields(V& v) {
            v("i", i);
            v("q", q);
        }
        bool operator==(const SimpleInv&) const = default;
    };

    struct SimpleFriend {
        std::string n;  // name, hexadecimal of its UTF-8 bytes
        std::string f;  // friendship level

        SimpleFriend() = default;
        explicit SimpleFriend(const GameManagerTypes::CharactersTypes::CharacterSave& c);
        GameManagerTypes::CharactersTypes::CharacterSave GetSave() const;

        template <class V> void Fields(V& v) {
            v("n", n);
            v("f", f);
        }
        bool operator==(const SimpleFriend&) const = default;
    };

    std::string v;  // the code's format version
    std::string c;
    std::string r;
    std::vector<SimpleDiary> d;
    std::vector<SimpleInv> o;
    std::vector<SimpleFriend> f;
    std::vector<std::string> g;
    std::vector<std::string> m;
    std::string b;
    float j = 0;  // expiry, an OLE Automation day number

    template <class V> void Fields(V& vis) {
        vis("v", v);
        vis("c", c);
        vis("r", r);
        vis("d", d);
        vis("o", o);
        vis("f", f);
        vis("g", g);
        vis("m", m);
        vis("b", b);
        vis("j", j);
    }
    bool operator==(const SimpleSave&) const = default;

    static constexpr int kVersion = 1;
    // How long a code is good for, at the least.
    static constexpr double kValidMinutes = 5.0;

    SimpleSave() = default;
    // The compact form of a record, expiring kValidMinutes after `now`. A negative value in one
    // of the kept fields cannot be written as letters: the result then says why it has no code
    // (Encrypt gives none).
    SimpleSave(const Save& save, engine::DateTime now);

    // Why this record has no code (a negative value); empty when it has one.
    const std::string& EncodeProblem() const { return encodeProblem_; }

    // The transfer code; none when the record cannot be written (EncodeProblem says why).
    std::optional<std::string> Encrypt() const;
    // The compact record's JSON before its punctuation is shortened.
    std::string Json() const;

    enum class Problem {
        None,
        Empty,         // nothing was pasted
        NotACode,      // text that is no transfer code at all
        NewerVersion,  // made by a newer version of the game
        Truncated,     // the end is missing
        Altered,       // a character changed, missing or added inside
        Unreadable,    // the checksum holds but the record does not read (a forged code)
        Impossible,    // values no game can have (negative, outside the catalogue, out of range)
        Expired,
    };
    struct Decoded;
    // What a game accepts from a code: the catalogue's size and the characters it knows.
    struct Limits {
        int itemCount = 0;                        // item numbers 0..itemCount-1
        std::vector<std::string> characterNames;  // empty: any name
        int maxFriendship = 100;
    };
    // Reads a transfer code (white space anywhere in it is ignored: pasting often breaks lines),
    // checks it whole and tells it apart from every kind of bad input. Nothing is built unless
    // every value is one a game can have, and nothing is built from an expired code.
    static Decoded Decrypt(std::string_view code, const Limits& limits, engine::DateTime now);

    // A fresh game-state record from this compact one: the tutorial finished, everything the
    // code does not carry at its defaults. `settingsOf` (the game it replaces, if any) gives the
    // device's own settings: volumes, notifications, language, the cloud toggle.
    Save GetSave(engine::DateTime now, const Save* settingsOf) const;

    // Whether `now` is past the expiry stamp.
    bool Expired(engine::DateTime now) const;

    // Numbers as letters: each decimal digit is one letter of the digit alphabet, in upper or
    // lower case at random. None for a negative number.
    static std::optional<std::string> EncryptNum(long long num);
    // The number of a letter number; none when it is empty, holds anything but the alphabet's
    // letters or does not fit an int.
    static std::optional<int> DecryptNum(std::string_view num);
    // The digit one letter stands for (either case); -1 for any other character.
    static int GetNum(char letter);

    // Names as the hexadecimal of their UTF-8 bytes, two upper-case digits a byte.
    static std::string EncryptToHexa(std::string_view name);
    // None when the text is empty, of odd length, not hexadecimal or not UTF-8.
    static std::optional<std::string> DecryptToString(std::string_view code);

    // The punctuation runs of the record's JSON and the single characters that stand for them,
    // longest first.
    struct Substitution {
        std::string_view run;
        char replacement;
    };
    static const std::vector<Substitution>& Substitutions();
    // A shortened record with its checksum after it: what Encrypt hands out (and what a fuzzer
    // needs to reach the checks behind the checksum).
    static std::string Seal(std::string_view body);

private:
    std::string encodeProblem_;
};

struct SimpleSave::Decoded {
    Problem problem = Problem::None;
    std::string detail;  // which value was impossible, for the log and the tools
    std::optional<SimpleSave> code;

    bool ok() const { return problem == Problem::None; }
};

// A line for the log and the tools saying why a code was refused (English).
std::string TransferProblemText(SimpleSave::Problem problem);
