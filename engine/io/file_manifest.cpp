/*
 * Records the path, size and CRC-32 of the files under a folder, and later tells which of them
 * have changed. Make scans a folder into a manifest, ToText writes it out, Parse reads that text
 * back, and Check compares the entries with a folder on disk. Make and Parse both apply SafePath,
 * and both leave the entries in strictly rising path order. The text ends with a count and a
 * checksum of everything before it, so Parse can refuse a shortened or altered list.
 */
#include "engine/io/file_manifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "engine/io/binary.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "pilco files 1";

// Skips hidden names and those ending in '~'. Make applies this to folders as well as files.
bool Listed(const fs::path& name) {
    const std::string n = name.filename().string();
    return !n.empty() && n.front() != '.' && n.back() != '~';
}

// The whole file in one read into a buffer kept between calls: thousands of small files are
// read at start-up and the allocations would cost more than the reading.
bool ReadAll(const fs::path& file, std::string& buffer, std::uint64_t expected) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The extra byte reveals a file that has grown: it then reads as longer than expected, and
    // callers compare the sizes.
    buffer.resize(expected + 1);
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so it repeats until the end of the file or a
    // full buffer.
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    buffer.resize(got);
    return true;
}

std::string Hex8(std::uint32_t v) {
    char b[9];
    std::snprintf(b, sizeof b, "%08x", v);
    return b;
}

// The whole text must be one number that fits the type: "12x", an empty string or an overflow all
// give false. On failure the output may already have been written.
template <class T>
bool Number(std::string_view s, T& out, int base = 10) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

bool FileManifest::SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.size() > 1024) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/", start becomes 2, equal to the size, and the
    // empty last part is refused.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // Control characters are refused because a line break in a name would split its entry in the
    // line-based text.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

std::optional<FileManifest> FileManifest::Make(const fs::path& folder, std::string* error) {
    FileManifest m;
    std::error_code ec;
    m.root = fs::absolute(folder, ec).lexically_normal().string();
    if (!fs::is_directory(folder, ec)) {
        if (error) *error = folder.string() + " is not a folder";
        return std::nullopt;
    }
    std::string buffer;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end;
    if (ec) {
        if (error) *error = "cannot list " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            if (error) *error = "cannot list " + folder.string() + ": " + ec.message();
            return std::nullopt;
        }
        if (!Listed(it->path())) {
            // Without this the walk would still descend into the skipped folder and list its
            // contents.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        const std::string rel = it->path().lexically_relative(folder).generic_string();
        // Such a file is left out, because Parse would refuse the whole list over its entry.
        if (!SafePath(rel)) continue;
        const std::uint64_t size = it->file_size(ec);
        // A size that differs from the one just asked for means the file changed meanwhile, so no
        // manifest is made.
        if (ec || !ReadAll(it->path(), buffer, size) || buffer.size() != size) {
            if (error) *error = "cannot read " + it->path().string();
            return std::nullopt;
        }
        m.files.push_back({rel, size, binary_detail::Crc32(buffer)});
    }
    // Directory order is unspecified. Sorting makes the text repeatable and gives the order that
    // Parse demands, by the same comparison.
    std::sort(m.files.begin(), m.files.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return m;
}

std::string FileManifest::ToText() const {
    std::string out;
    out.reserve(64 + files.size() * 64);
    out += kHeader;
    out += "\nroot ";
    out += root;
    out += '\n';
    for (const Entry& e : files) {
        out += Hex8(e.crc);
        out += ' ';
        out += std::to_string(e.size);
        out += ' ';
        out += e.path;
        out += '\n';
    }
    // Taken before the end line is added, so it covers everything up to and including the last
    // entry's line break.
    const std::uint32_t crc = binary_detail::Crc32(out);
    out += "end " + std::to_string(files.size()) + " " + Hex8(crc) + "\n";
    return out;
}

std::optional<FileManifest> FileManifest::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::size_t line, const std::string& why) -> std::optional<FileManifest> {
        if (error) *error = (line ? "line " + std::to_string(line) + ": " : std::string()) + why;
        return std::nullopt;
    };
    FileManifest m;
    std::size_t pos = 0, lineNo = 0;
    bool ended = false, rooted = false;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        // Each line must end in a line break, so a list cut in the middle of a line is caught
        // here.
        if (nl == std::string_view::npos) return fail(lineNo + 1, "the list is cut short (its last line has no end)");
        const std::string_view line = text.substr(pos, nl - pos);
        const std::size_t lineStart = pos;
        pos = nl + 1;
        ++lineNo;
        if (ended) return fail(lineNo, "text after the end of the list");
        if (lineNo == 1) {
            if (line != kHeader) return fail(1, "not a list of the game's files");
            continue;
        }
        // The root line is optional and is accepted only as the second line.
        if (line.rfind("root ", 0) == 0 && !rooted && lineNo == 2) {
            m.root = std::string(line.substr(5));
            rooted = true;
            continue;
        }
        if (line.rfind("end ", 0) == 0) {
            const std::string_view rest = line.substr(4);
            const std::size_t sp = rest.find(' ');
            std::size_t count = 0;
            std::uint32_t crc = 0;
            // Exactly eight hex digits must follow the count. In "2 0000abcd" the space is at 1
            // and the size is 10, so 10 - 1 - 1 = 8.
            if (sp == std::string_view::npos || !Number(rest.substr(0, sp), count) || rest.size() - sp - 1 != 8 ||
                !Number(rest.substr(sp + 1), crc, 16))
                return fail(lineNo, "the end line is not \"end <count> <checksum>\"");
            if (count != m.files.size())
                return fail(lineNo, "the list names " + std::to_string(m.files.size()) + " files but says " +
                                        std::to_string(count));
            // Hashes the text up to the start of the end line, the same bytes ToText hashed.
            if (binary_detail::Crc32(text.substr(0, lineStart)) != crc)
                return fail(lineNo, "the list has been changed since it was made (its checksum does not match)");
            ended = true;
            continue;
        }
        // <crc> <size> <path>
        const std::size_t a = line.find(' ');
        // Only the first two spaces separate fields, so a path may contain spaces: "0000abcd 12 a
        // b.txt" splits at 8 and 11 and leaves "a b.txt".
        const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
        Entry e;
        if (a != 8 || b == std::string_view::npos || !Number(line.substr(0, a), e.crc, 16) ||
            !Number(line.substr(a + 1, b - a - 1), e.size))
            return fail(lineNo, "not \"<checksum> <size> <path>\"");
        e.path = std::string(line.substr(b + 1));
        // Check joins this path to a folder, so absolute paths and ".." parts must be stopped
        // here.
        if (!SafePath(e.path)) return fail(lineNo, "the path \"" + e.path + "\" is not one inside the game's folder");
        // Strictly rising order rules out duplicates without a separate search.
        if (!m.files.empty() && !(m.files.back().path < e.path))
            return fail(lineNo, "the paths are out of order or repeated (\"" + e.path + "\")");
        m.files.push_back(std::move(e));
    }
    if (lineNo == 0) return fail(0, "the list is empty");
    if (!ended) return fail(lineNo, "the list is cut short (no end line)");
    return m;
}

// Reports at most one problem per entry, going from the cheapest test to the dearest: status,
// size, then contents. An empty result means every listed file matched; files on disk that the
// list doesn't name are not reported.
std::vector<FileManifest::Problem> FileManifest::Check(const fs::path& folder) const {
    std::vector<Problem> problems;
    std::string buffer;
    for (const Entry& e : files) {
        const fs::path file = folder / e.path;
        struct stat st{};
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            problems.push_back({Problem::Kind::Missing, e.path, e.size, 0});
            continue;
        }
        const auto size = static_cast<std::uint64_t>(st.st_size);
        if (size != e.size) {
            problems.push_back({Problem::Kind::WrongSize, e.path, e.size, size});
            continue;
        }
        // A length other than the one stat gave means the file changed in between, and it counts
        // as unreadable.
        if (!ReadAll(file, buffer, size) || buffer.size() != size) {
            problems.push_back({Problem::Kind::Unreadable, e.path, e.size, size});
            continue;
        }
        if (binary_detail::Crc32(buffer) != e.crc) problems.push_back({Problem::Kind::Damaged, e.path, e.size, size});
    }
    return problems;
}

}  // namespace engine
