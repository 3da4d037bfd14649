#pragma once
// --report FILE: one JSON line per finished attempt, written when the result panel shows it:
//   {"level":3,"outcome":"passed","stars":3,"cash":120,"time":41.2,"passengers":3,"of":3}
#include <cstdint>
#include <string>
#include <string_view>

struct AttemptResult {
    int32_t level = 0;
    std::string outcome;  // "passed", "wrecked" or "timeout"
    int32_t stars = 0;
    int32_t cash = 0;
    float time = 0;
    int32_t passengers = 0;
    int32_t of = 0;
};

class AttemptReport {
  public:
    // Starts the report (the file is emptied); an empty path turns it off.
    static bool Open(const std::string& path, std::string* error = nullptr);
    static void Close();
    static bool Enabled();
    static void Write(const AttemptResult& r);
    static std::string ToJson(const AttemptResult& r);
    // Called once per finished attempt (with or without a report file).
    static inline int finishedAttempts = 0;
    static inline AttemptResult last;
};
