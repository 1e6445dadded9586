#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"
#include "engine/io/record_traits.h"

// The binary form of plain records. Every field is kept, date-times to the tick. Each field is
// stored under its name with its byte length, so a record from an older or newer build still
// reads (unknown fields are skipped, missing ones keep their defaults). The file starts with a
// header (magic, version, payload length, CRC-32) so that an empty, truncated, damaged or
// foreign file is recognised and refused instead of half-read.
namespace engine {

namespace binary_detail {

constexpr char kMagic[4] = {'P', 'L', 'C', 'O'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderSize = 4 + 2 + 2 + 4 + 4;

std::uint32_t Crc32(std::string_view bytes);

class Writer {
public:
    std::string out;
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    template <class I>
    void Raw(I v) {
        char b[sizeof(I)];
        std::memcpy(b, &v, sizeof(I));  // little-endian machines only: x86-64 and arm64
        out.append(b, sizeof(I));
    }
    void U32(std::uint32_t v) { Raw(v); }
    void Str(std::string_view s) {
        U32(static_cast<std::uint32_t>(s.size()));
        out.append(s);
    }
};

class Reader {
public:
    Reader(std::string_view bytes) : data_(bytes) {}
    bool ok = true;
    std::size_t pos = 0;

    bool Need(std::size_t n) {
        if (!ok || data_.size() - pos < n) ok = false;
        return ok;
    }
    std::uint8_t U8() { return Need(1) ? static_cast<std::uint8_t>(data_[pos++]) : 0; }
    template <class I>
    I Raw() {
        I v{};
        if (!Need(sizeof(I))) return v;
        std::memcpy(&v, data_.data() + pos, sizeof(I));
        pos += sizeof(I);
        return v;
    }
    std::uint32_t U32() { return Raw<std::uint32_t>(); }
    std::string_view Bytes(std::size_t n) {
        if (!Need(n)) return {};
        auto s = data_.substr(pos, n);
        pos += n;
        return s;
    }
    std::string_view Str() { return Bytes(U32()); }
    bool AtEnd() const { return pos == data_.size(); }

private:
    std::string_view data_;
};

template <class T> void Put(Writer& w, const T& value);
template <class T> bool Get(Reader& r, T& out);

struct FieldWriter {
    Writer& w;
    std::uint32_t count = 0;
    template <class T>
    void operator()(const char* name, T& member) {
        w.Str(name);
        const std::size_t lenAt = w.out.size();
        w.U32(0);
        const std::size_t start = w.out.size();
        Put(w, member);
        const auto len = static_cast<std::uint32_t>(w.out.size() - start);
        std::memcpy(w.out.data() + lenAt, &len, 4);
        ++count;
    }
};

struct StoredField {
    std::string_view name;
    std::string_view bytes;
};

struct FieldReader {
    const std::vector<StoredField>& stored;
    std::size_t next = 0;
    bool ok = true;
    template <class T>
    void operator()(const char* name, T& member) {
        if (!ok) return;
        // Fields are normally stored in the order they are visited, so start where the last
        // one was found and wrap around once.
        const std::size_t n = stored.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (next + k) % n;
            if (stored[i].name == name) {
                Reader sub(stored[i].bytes);
                ok = Get(sub, member) && sub.AtEnd();
                next = i + 1;
                return;
            }
        }
    }
};

template <class T>
void Put(Writer& w, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        w.U8(value ? 1 : 0);
    } else if constexpr (std::is_enum_v<T>) {
        w.Raw(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
        w.Raw(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        w.Raw(value.Ticks());
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.Str(value);
    } else if constexpr (record::IsOptional<T>::value) {
        w.U8(value ? 1 : 0);
        if (value) Put(w, *value);
    } else if constexpr (record::IsVector<T>::value || record::IsStdArray<T>::value) {
        w.U32(static_cast<std::uint32_t>(value.size()));
        for (const auto& e : value) Put(w, e);
    } else if constexpr (std::is_same_v<T, Json>) {
        w.Str(value.dump());
    } else if constexpr (record::Record<T>) {
        const std::size_t countAt = w.out.size();
        w.U32(0);
        FieldWriter fw{w};
        record::VisitConst(value, fw);
        std::memcpy(w.out.data() + countAt, &fw.count, 4);
    } else {
        static_assert(sizeof(T) == 0, "type has no binary form");
    }
}

template <class T>
bool Get(Reader& r, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        const auto b = r.U8();
        if (b > 1) return false;
        out = b == 1;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(r.Raw<std::int64_t>());
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
        out = r.Raw<T>();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const auto t = r.Raw<std::int64_t>();
        if (t < 0 || t > DateTime::MaxTicks) return false;
        out = DateTime(t);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = std::string(r.Str());
    } else if constexpr (record::IsOptional<T>::value) {
        const auto present = r.U8();
        if (present > 1) return false;
        if (present) {
            typename T::value_type v{};
            if (!Get(r, v)) return false;
            out = std::move(v);
        } else {
            out.reset();
        }
    } else if constexpr (record::IsVector<T>::value) {
        const std::uint32_t n = r.U32();
        // Each element takes at least one byte, so a count beyond what is left is damage, not
        // a reason to allocate gigabytes.
        if (!r.ok || !r.Need(0) || n > (1u << 28)) return false;
        out.clear();
        out.reserve(std::min<std::uint32_t>(n, 4096));
        for (std::uint32_t i = 0; i < n && r.ok; ++i) {
            typename T::value_type e{};
            if (!Get(r, e)) return false;
            out.push_back(std::move(e));
        }
    } else if constexpr (record::IsStdArray<T>::value) {
        const std::uint32_t n = r.U32();
        if (n > out.size()) return false;
        for (std::uint32_t i = 0; i < n; ++i)
            if (!Get(r, out[i])) return false;
    } else if constexpr (std::is_same_v<T, Json>) {
        auto text = r.Str();
        out = Json::parse(text.begin(), text.end(), nullptr, false);
        if (out.is_discarded()) return false;
    } else if constexpr (record::Record<T>) {
        const std::uint32_t count = r.U32();
        if (!r.ok || count > (1u << 20)) return false;
        std::vector<StoredField> stored;
        stored.reserve(count);
        for (std::uint32_t i = 0; i < count && r.ok; ++i) {
            auto name = r.Str();
            auto bytes = r.Str();
            stored.push_back({name, bytes});
        }
        if (!r.ok) return false;
        FieldReader fr{stored};
        out.Fields(fr);
        return fr.ok;
    } else {
        static_assert(sizeof(T) == 0, "type has no binary form");
    }
    return r.ok;
}

}  // namespace binary_detail

template <class T>
std::string ToBinary(const T& value) {
    using namespace binary_detail;
    // The header goes first with room for length and checksum, filled in once the body is known.
    static thread_local std::size_t lastSize = 1024;
    Writer w;
    w.out.reserve(lastSize + lastSize / 8);
    w.out.append(kMagic, 4);
    w.Raw(kVersion);
    w.Raw(std::uint16_t{0});
    w.U32(0);
    w.U32(0);
    Put(w, value);
    const auto length = static_cast<std::uint32_t>(w.out.size() - kHeaderSize);
    const std::uint32_t crc = Crc32(std::string_view(w.out).substr(kHeaderSize));
    std::memcpy(w.out.data() + 8, &length, 4);
    std::memcpy(w.out.data() + 12, &crc, 4);
    lastSize = w.out.size();
    return std::move(w.out);
}

// Reads a whole binary file. On failure `out` is untouched and `error` says why.
template <class T>
bool FromBinary(std::string_view bytes, T& out, std::string* error = nullptr) {
    using namespace binary_detail;
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (bytes.empty()) return fail("empty file");
    if (bytes.size() < kHeaderSize) return fail("truncated header");
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a Pilco record");
    Reader h(bytes);
    h.Bytes(4);
    const auto version = h.Raw<std::uint16_t>();
    h.Raw<std::uint16_t>();
    const auto length = h.U32();
    const auto crc = h.U32();
    if (version > kVersion) return fail("written by a newer version");
    if (bytes.size() - kHeaderSize != length) return fail("truncated or padded");
    auto body = bytes.substr(kHeaderSize);
    if (Crc32(body) != crc) return fail("checksum mismatch");
    Reader r(body);
    T tmp{};
    if (!Get(r, tmp) || !r.AtEnd()) return fail("damaged contents");
    out = std::move(tmp);
    return true;
}

// Field-by-field equality through the one field list, for tests and change detection.
template <class T>
bool RecordEqual(const T& a, const T& b) {
    return ToBinary(a) == ToBinary(b);
}

}  // namespace engine
