#include "engine/app/NoComposeTable.h"

#include <cstdlib>

namespace eng {

namespace {
constexpr const char* kVariable = "XCOMPOSEFILE";
}  // namespace

NoComposeTable::NoComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv(kVariable)) return;  // the user's own table is read as ever
    set_ = ::setenv(kVariable, "/dev/null", 0) == 0;
#endif
}

NoComposeTable::~NoComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (set_) ::unsetenv(kVariable);
#endif
}

}  // namespace eng
