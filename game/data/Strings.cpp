/*
 * Looks texts up by key in two static tables, one per language, falling back to the other language
 * and then to the key itself. The first lookup loads both tables through ensureLoaded, unless load
 * or setTables has filled them already; setTables is what marks them as loaded. format passes the
 * text from get to fill, which puts the arguments in. The current language is shared state:
 * setLanguage changes it, then calls the listeners, which are kept by id.
 */
#include "game/data/Strings.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/assets/JsonAsset.h"
#include "engine/core/Log.h"

namespace {

Strings::Table readTable(Language l, std::vector<std::string>& problems) {
    Strings::Table out;
    const std::string name = "strings/" + std::string(language::code(l));
    std::string error;
    nlohmann::json j;
    if (!eng::JsonAsset::read(name, j, &error)) {
        // An unreadable file leaves an empty table, so lookups in this language fall through to
        // the other one.
        problems.push_back(name + ": " + error);
        return out;
    }
    if (!j.is_object()) {
        problems.push_back(name + ".json: not a JSON object of texts");
        return out;
    }
    // A few of the keys that are not texts are named; a hostile file may hold thousands.
    constexpr size_t kNamed = 4;
    std::string named;
    size_t bad = 0;
    for (auto& [key, value] : j.items()) {
        if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
            continue;
        }
        if (++bad <= kNamed) named += (bad > 1 ? ", \"" : "\"") + eng::JsonAsset::cut(key) + "\"";
    }
    // With 6 bad keys, four are quoted and the text ends in "and 2 more".
    if (bad > kNamed) named += " and " + std::to_string(bad - kNamed) + " more";
    if (bad > 0)
        problems.push_back(name + ".json: " + named +
                           (bad > 1 ? " are not texts" : " is not a text"));
    return out;
}

// The slot in tables_. It is 0 or 1, so 1 - index(l) is the other language's slot.
int index(Language l) {
    return l == Language::Chinese ? 1 : 0;
}

}  // namespace

std::vector<std::string> Strings::load() {
    std::vector<std::string> problems;
    Table en = readTable(Language::English, problems);
    Table zh = readTable(Language::Chinese, problems);
    // Must come before missingKeys, which calls ensureLoaded: with loaded_ still false that would
    // start load again, without end.
    setTables(std::move(en), std::move(zh));
    for (Language l : kLanguages) {
        std::vector<std::string> missing = missingKeys(l);
        if (missing.empty()) continue;
        std::string line = "strings/" + std::string(language::code(l)) + ".json lacks";
        const size_t shown = std::min<size_t>(missing.size(), 8);
        for (size_t i = 0; i < shown; ++i) line += (i ? ", " : " ") + missing[i];
        if (missing.size() > shown)
            line += " and " + std::to_string(missing.size() - shown) + " more";
        problems.push_back(line + " (the other language's text is shown)");
    }
    if (!problems.empty()) {
        std::string line = "texts:";
        for (size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : " ") + problems[i];
        eng::log(eng::LogLevel::Warning, "%s", line.c_str());
    }
    return problems;
}

void Strings::setTables(Table english, Table chinese) {
    tables_[0] = std::move(english);
    tables_[1] = std::move(chinese);
    loaded_ = true;
}

void Strings::ensureLoaded() {
    if (!loaded_) load();
}

void Strings::setLanguage(Language l) {
    if (l == current_) return;
    // Set before the calls, so a listener that calls get already receives the new language.
    current_ = l;
    // A copy: a subscriber may subscribe or unsubscribe while it is told.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn();
}

const std::string& Strings::get(std::string_view key) {
    return get(current_, key);
}

const std::string& Strings::get(Language l, std::string_view key) {
    ensureLoaded();
    const Table& own = tables_[index(l)];
    // Table compares with std::less<>, so the view is searched without building a string. The
    // returned reference points into the table and ends when setTables replaces it.
    if (auto it = own.find(key); it != own.end()) return it->second;
    const Table& other = tables_[1 - index(l)];
    if (auto it = other.find(key); it != other.end()) return it->second;
    // Neither has it: the key itself, kept so the reference stays valid.
    static Table unknown;
    auto it = unknown.find(key);
    // Map nodes stay put on later inserts, so references handed out earlier hold; a key asked for
    // again reuses its entry.
    if (it == unknown.end()) it = unknown.emplace(std::string(key), std::string(key)).first;
    return it->second;
}

namespace {

// "{n}" in `pattern` replaced by argument n; a "{n}" without its argument stays as it is.
template <class Args>
std::string fillPattern(std::string_view pattern, const Args& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only one digit fits between the braces, so "{10}" is copied as it stands. In "LEVEL {0}"
        // with "7", the brace at 6 gives n = 0, "7" is appended and i ends up at 9, past the "}".
        // Inserted text is not scanned again.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(pattern[i + 1] - '0');
            if (n < args.size()) {
                out += *(args.begin() + static_cast<std::ptrdiff_t>(n));
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace

std::string Strings::fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return fillPattern(pattern, args);
}

std::string Strings::fill(std::string_view pattern, const std::vector<std::string>& args) {
    return fillPattern(pattern, args);
}

std::string Strings::format(std::string_view key, std::initializer_list<std::string_view> args) {
    return fill(get(key), args);
}

const std::string& Strings::pick(const std::string& chinese, const std::string& english) {
    // Returns one of the two arguments by reference, so the chosen one must outlive the result.
    if (current_ == Language::Chinese) return chinese.empty() ? english : chinese;
    return english.empty() ? chinese : english;
}

const Strings::Table& Strings::table(Language l) {
    ensureLoaded();
    return tables_[index(l)];
}

std::vector<std::string> Strings::missingKeys(Language l) {
    ensureLoaded();
    std::vector<std::string> out;
    const Table& own = tables_[index(l)];
    for (const auto& [key, text] : tables_[1 - index(l)])
        if (!own.contains(key)) out.push_back(key);
    return out;
}

int Strings::subscribe(std::function<void()> onChange) {
    // Ids start at 1, which leaves 0 free for StringsSubscription to mean not subscribed.
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(onChange));
    return id;
}

void Strings::unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}
