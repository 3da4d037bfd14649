/*
 * Turns resource names into paths under one root folder, which is looked up on first use and then
 * kept in a static slot until setRoot changes it. resolve checks the name's spelling first, then
 * where the path really leads, and readText hands the resulting path to the file reader.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/FileReader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& rootSlot() {
    static std::optional<fs::path> root;
    return root;
}

fs::path findRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CURBSIDE_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        // The folder is taken only if it holds a config folder; otherwise the source tree's is
        // used.
        if (fs::is_directory(beside / "config", ec)) return beside;
    }
    return fs::path(CURBSIDE_SOURCE_DIR) / "assets";
}

bool partChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Built by appending: GCC 12 warns falsely about `"\"" + std::string(...)` at -O3.
std::string quoted(std::string_view name) {
    std::string q;
    q.reserve(name.size() + 2);
    q.append(1, '"').append(name).append(1, '"');
    return q;
}

}  // namespace

const fs::path& Assets::root() {
    auto& slot = rootSlot();
    if (!slot) slot = findRoot();
    return *slot;
}

void Assets::setRoot(const fs::path& folder) {
    if (folder.empty())
        rootSlot().reset();
    else
        rootSlot() = folder;
}

bool Assets::validName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" start reaches 2, the
    // size, and the part there is empty.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!partChar(c)) return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Assets::resolve(std::string_view name, std::string_view extension,
                                        std::string* error) {
    if (!validName(name)) {
        if (error) *error = quoted(name).append(" is not a resource name");
        return std::nullopt;
    }
    // The extension is appended, not replaced: "a.b" with ".json" gives a.b.json.
    fs::path p = root() / fs::path(std::string(name) + std::string(extension));
    // A link inside the folder must not lead out of it either.
    std::error_code ec;
    fs::path real = fs::weakly_canonical(p, ec);
    fs::path base = fs::weakly_canonical(root(), ec);
    if (!ec) {
        // Compares whole path components, so /x/assets2 does not pass for /x/assets; b reaches the
        // end only when real begins with all of base.
        auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
        if (b != base.end()) {
            if (error) *error = quoted(name).append(" leads outside the assets folder");
            return std::nullopt;
        }
    }
    // Existence is not checked here; a missing file shows when it is read.
    return p;
}

bool Assets::readText(std::string_view name, std::string& out, std::string* error) {
    auto p = resolve(name, ".json", error);
    if (!p) return false;
    return FileReader::read(*p, out, kMaxTextBytes, error);
}

}  // namespace eng
