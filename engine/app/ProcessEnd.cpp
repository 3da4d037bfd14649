/*
 * Settles at compile time whether teardown may be skipped, and ends the process without it.
 */
#include "engine/app/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace eng {
namespace {

constexpr bool kLeakChecked =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

}  // namespace

bool processMayEndNow() {
    return !kLeakChecked;
}

void endProcessNow(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    // Covers the remaining C output streams, since _Exit need not write out what is still
    // buffered.
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace eng
