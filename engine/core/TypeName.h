#pragma once
// Readable names of C++ types, for messages and for objects named after their component type:
// typeName<eng::GameObject>() is "GameObject", typeName<std::string>() is "string".
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace eng {

// The demangled name with namespaces and template arguments' namespaces dropped.
inline std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && raw ? raw : type.name();
    std::free(raw);
    if (full.rfind("std::__cxx11::basic_string<char", 0) == 0) return "string";
    for (size_t at; (at = full.find("(anonymous namespace)::")) != std::string::npos;)
        full.erase(at, 23);
    // Drop every "a::b::" qualifier, also inside template arguments.
    std::string out;
    size_t wordStart = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out.resize(wordStart);
            ++i;
            continue;
        }
        out += full[i];
        if (full[i] == '<' || full[i] == ',' || full[i] == ' ') wordStart = out.size();
    }
    return out;
}

template <class T>
std::string typeName() {
    return shortTypeName(typeid(T));
}

}  // namespace eng
