/*
 * Keeps the latest attempt's result and a running count in memory and, while a report file is
 * open, appends each result to it as a line of JSON.
 */
#include "game/data/AttemptReport.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

std::unique_ptr<std::ofstream> file;

}  // namespace

bool AttemptReport::Open(const std::string& path, std::string* error) {
    // The earlier file goes first, so a failed open leaves reporting off.
    file.reset();
    if (path.empty()) return true;
    auto out = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*out) {
        if (error) *error = "cannot write the report file " + path;
        return false;
    }
    file = std::move(out);
    return true;
}

void AttemptReport::Close() {
    file.reset();
}

bool AttemptReport::Enabled() {
    return file != nullptr;
}

std::string AttemptReport::ToJson(const AttemptResult& r) {
    // ordered_json writes keys in insertion order; plain json would sort them by name.
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["outcome"] = r.outcome;
    j["stars"] = r.stars;
    j["cash"] = r.cash;
    // Hundredths of a second: enough to check the stars against.
    j["time"] =
        std::isfinite(r.time) ? std::round(static_cast<double>(r.time) * 100.0) / 100.0 : 0.0;
    j["passengers"] = r.passengers;
    j["of"] = r.of;
    return j.dump();
}

void AttemptReport::Write(const AttemptResult& r) {
    ++finishedAttempts;
    last = r;
    if (!file) return;
    *file << ToJson(r) << '\n';
    // Flushed per line, so finished attempts survive a later crash of the game.
    file->flush();
}
