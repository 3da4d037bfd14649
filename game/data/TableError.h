#pragma once
// A content error in a configuration table: which table, which row and member, and what.
#include <string>

struct TableError {
    std::string table;   // the resource name, e.g. "config/level"
    int row = 0;         // 1-based; 0 when the table as a whole is at fault
    std::string member;  // empty when no single member is at fault
    std::string what;
    // Names the entry where rows are not the natural word ("level 12", "road 7"); it stands in
    // for the row when given.
    std::string entry = {};

    // One line: `config/level, row 12, member "time": "12a" is not a whole number`.
    std::string message() const {
        std::string m = table;
        if (!entry.empty())
            m += ", " + entry;
        else if (row > 0)
            m += ", row " + std::to_string(row);
        if (!member.empty()) m += ", member \"" + member + "\"";
        return m + ": " + what;
    }
};
