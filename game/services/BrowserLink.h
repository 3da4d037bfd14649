#pragma once
// Opens web pages in the player's browser through the platform (SDL_OpenURL: no shell is
// involved). Only http and https addresses are opened; anything else is refused with one line on
// the error stream.
#include <functional>
#include <string_view>

class BrowserLink {
  public:
    // True when the page was handed to the browser.
    static bool Open(std::string_view url);
    // Where accepted addresses go (the platform's browser by default; tests and headless runs
    // put their own here). Returns whether the page opened.
    static inline std::function<bool(std::string_view)> opener;
};
