#pragma once
// Every text the player reads, looked up by key in one table per language
// (assets/strings/en.json and zh.json: one object of key -> text). The game speaks one language
// at a time; switching it tells every subscriber at once, so labels on screen change without a
// restart.
//
// A key that one table lacks falls back to the other language's text, and a key neither has reads
// as the key itself: never a blank on screen. What was missing is said once, in one line, at load.
//
//   label->setText(Strings::get("home.tap_to_start"));
//   Strings::format("hud.level", {std::to_string(n)});   // "LEVEL {0}" -> "LEVEL 7"
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Language.h"

class Strings {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Reads both tables from the assets. A table that cannot be read or is not an object of texts
    // counts as empty. Returns the problems found (unreadable tables, keys one language lacks),
    // which are also logged in one line when there are any.
    static std::vector<std::string> load();
    // Puts in tables directly (tests).
    static void setTables(Table english, Table chinese);

    static Language language() { return current_; }
    // Switches the language and tells every subscriber (only when it changes).
    static void setLanguage(Language l);

    // The text of `key` in the current language (see the fallbacks above).
    static const std::string& get(std::string_view key);
    static const std::string& get(Language l, std::string_view key);
    // The text with "{0}", "{1}", ... replaced by the arguments.
    static std::string format(std::string_view key, std::initializer_list<std::string_view> args);
    static std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);
    static std::string fill(std::string_view pattern, const std::vector<std::string>& args);
    // One of two texts by the current language: for table rows that carry both.
    static const std::string& pick(const std::string& chinese, const std::string& english);

    static const Table& table(Language l);
    // Keys that the other language has and `l` lacks.
    static std::vector<std::string> missingKeys(Language l);

    // Called after every change of language; the id unsubscribes.
    static int subscribe(std::function<void()> onChange);
    static void unsubscribe(int id);

  private:
    // The shipped tables, read on first use when nothing loaded them (tests, tools).
    static void ensureLoaded();
    static inline bool loaded_ = false;
    static inline Language current_ = Language::English;
    static inline Table tables_[2];
    static inline std::vector<std::pair<int, std::function<void()>>> listeners_;
    static inline int nextId_ = 1;
};

// A component's subscription to changes of language: a copy (a template's object made again)
// starts unsubscribed, and it ends with its owner.
class StringsSubscription {
  public:
    StringsSubscription() = default;
    StringsSubscription(const StringsSubscription&) {}
    StringsSubscription& operator=(const StringsSubscription&) { return *this; }
    ~StringsSubscription() { stop(); }

    void start(std::function<void()> onChange) {
        if (!id_) id_ = Strings::subscribe(std::move(onChange));
    }
    void stop() {
        if (id_) Strings::unsubscribe(id_);
        id_ = 0;
    }

  private:
    int id_ = 0;
};
