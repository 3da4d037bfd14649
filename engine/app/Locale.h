#pragma once
// The languages the system prefers, most preferred first, as lower-case codes such as "zh_cn" or
// "en". Empty when the platform does not say.
#include <string>
#include <vector>

namespace eng {

std::vector<std::string> preferredLanguages();

}  // namespace eng
