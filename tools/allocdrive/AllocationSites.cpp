/*
 * Turns the raw return addresses kept by CountingAllocator into a text report of who allocated.
 * Describe groups the accepted stacks by their exact addresses, has Namer name all the distinct
 * addresses in one go, and only then renders each stack, because render just looks names up.
 * Stacks whose rendered text is equal are merged into one site, and the sites are also summed by
 * calling line of game or engine code. The searches for callers and libraries work on the text of
 * the names, so they depend on the form Namer gives them.
 */
#include "tools/allocdrive/AllocationSites.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tools/allocdrive/CountingAllocator.h"

namespace allocdrive {

namespace {

using Stack = CountingAllocator::Stack;

// The standard library's long spellings of its string types, as the code spells them.
std::string shortened(std::string s) {
    // Replaced until no long form is left; this ends because no replacement contains the text it
    // stands for. The last entry just erases the tag, so "name[abi:cxx11]()" becomes "name()".
    static const char* const kLong[][2] = {
        {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
         "std::string"},
        {"std::basic_string_view<char, std::char_traits<char> >", "std::string_view"},
        {"[abi:cxx11]", ""}};
    for (const auto& [from, to] : kLong)
        for (size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, std::strlen(from), to);
    return s;
}

std::string demangled(const char* name) {
    int status = 0;
    // The result is allocated with malloc and must be freed here; on failure it is null, which
    // free accepts, and the raw name is used instead.
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    std::free(d);
    return shortened(out);
}

std::string programPath() {
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives an empty path.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// Where a return address is: the program's own code, named by addr2line from its debug
// information (inlined calls too), or a shared library's, named by its exported symbol.
struct Namer {
    const void* programBase = nullptr;
    // One address can stand for several calls when some were inlined; they are listed innermost
    // first, the order in which render walks them.
    std::map<const void*, std::vector<std::string>> names;

    Namer() {
        // The address of a function known to be in the program yields the program's load address,
        // against which the others are compared.
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&demangled), &self)) programBase = self.dli_fbase;
    }

    void name(const std::vector<const void*>& addresses) {
        std::vector<const void*> own;
        for (const void* a : addresses) {
            // Names are kept between calls, so an address is looked up once.
            if (names.count(a)) continue;
            Dl_info info{};
            if (!dladdr(a, &info)) {
                names[a] = {"??"};
            } else if (info.dli_fbase == programBase) {
                own.push_back(a);
                // The empty entry stays if addr2line yields nothing for this address, and render
                // then shows no line for it.
                names[a] = {};
            } else {
                const char* lib = std::strrchr(info.dli_fname, '/');
                names[a] = {(info.dli_sname ? demangled(info.dli_sname) : std::string("??")) +
                            " in " + (lib ? lib + 1 : info.dli_fname)};
            }
        }
        if (own.empty()) return;
        // The parsing below relies on these options: -p puts a function and its place on one line,
        // and -i adds a line for each enclosing call, marked "(inlined by)".
        std::string cmd = "addr2line -C -f -i -p -e '" + programPath() + "'";
        char hex[32];
        for (const void* a : own) {
            // The call before the return address.
            std::snprintf(hex, sizeof hex, " 0x%lx",
                          static_cast<unsigned long>(static_cast<const char*>(a) -
                                                     static_cast<const char*>(programBase) - 1));
            cmd += hex;
        }
        FILE* out = popen(cmd.c_str(), "r");
        if (!out) return;
        char line[4096];
        size_t i = 0;
        std::vector<std::string>* current = nullptr;
        while (std::fgets(line, sizeof line, out)) {
            std::string s(line);
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
            s = shortened(s);
            const std::string source = std::string(CURBSIDE_SOURCE_DIR) + "/";
            // Leaves paths relative to the source folder, the form " at game/" and " at engine/"
            // that Describe searches for.
            for (size_t at; (at = s.find(source)) != std::string::npos;) s.erase(at, source.size());
            // Output comes in the order of the addresses asked for: a line without the mark moves
            // on to the next address, a marked one adds an outer call to the current address.
            const bool inlined = s.rfind(" (inlined by) ", 0) == 0;
            if (!inlined) {
                if (i >= own.size()) break;
                current = &names[own[i++]];
            } else {
                s = s.substr(std::strlen(" (inlined by) "));
            }
            if (current) current->push_back(s);
        }
        pclose(out);
    }
};

bool allocatorsOwn(const std::string& call) {
    static const char* const kOwn[] = {"allocdrive::", "malloc",        "calloc",
                                       "realloc",      "aligned_alloc", "posix_memalign",
                                       "memalign",     "operator new",  "__interceptor",
                                       "__sanitizer",  "__asan",        "__lsan"};
    // These must match at the start of the call, so a function that merely mentions malloc later
    // in its name is not taken for the allocator.
    for (const char* o : kOwn)
        if (call.rfind(o, 0) == 0) return true;
    return call.find(" in libasan") != std::string::npos ||
           call.find(" in libubsan") != std::string::npos;
}

// The shared library a named call is in; empty for the program's own code.
std::string libraryOf(const std::string& call) {
    // Tells the two forms of name apart: "f at game/A.cpp:5" has a source place and gives an empty
    // string, "f in libfoo.so" gives "libfoo.so".
    if (call.find(" at ") != std::string::npos) return {};
    const size_t in = call.rfind(" in ");
    return in == std::string::npos ? std::string() : call.substr(in + 4);
}

// A stack's calls as a person reads them: the allocator's own and the standard library's
// templates at the top left out, a shared library's run of calls in one line, `lines` at most.
std::string render(const std::vector<const void*>& stack, Namer& namer, int lines) {
    std::vector<std::string> calls;
    bool top = true;
    for (const void* a : stack)
        for (const std::string& call : namer.names[a]) {
            // Skipping stops at the first call that is kept; standard library templates further
            // out stay, as they show how the code got there.
            if (top && (allocatorsOwn(call) || call.find(" at /usr/include/") != std::string::npos))
                continue;
            top = false;
            if (!calls.empty() && !libraryOf(call).empty() &&
                libraryOf(call) == libraryOf(calls.back())) {
                calls.back() = call;  // the outermost call of the run names it
                continue;
            }
            calls.push_back(call);
        }
    std::string out;
    for (size_t i = 0; i < calls.size() && static_cast<int>(i) < lines; ++i)
        out += "    " + calls[i] + "\n";
    return out;
}

}  // namespace

std::string AllocationSites::Describe(const std::function<bool(long frame)>& include, int groups,
                                      int lines) {
    // One frame number is stored per allocation, repeats included, so the length of the list is
    // the number of allocations.
    std::map<std::vector<const void*>, std::vector<long>> byStack;
    const int kept = CountingAllocator::stacksKept();
    for (int i = 0; i < kept; ++i) {
        const Stack& s = CountingAllocator::stack(i);
        if (include(s.frame))
            byStack[std::vector<const void*>(s.frames, s.frames + s.depth)].push_back(s.frame);
    }
    Namer namer;
    std::vector<const void*> all;
    for (const auto& g : byStack) all.insert(all.end(), g.first.begin(), g.first.end());
    // Stacks share many addresses; without duplicates each is passed to addr2line once.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    namer.name(all);

    // Stacks that read the same as shown are one site; sites are also summed by the first call
    // of the game's own code (else the engine's) they pass through, for a first look.
    std::map<std::string, std::vector<long>> bySite;
    std::map<std::string, size_t> byCaller;
    size_t total = 0;
    for (const auto& [stack, frames] : byStack) {
        // The caller is searched in a longer rendering, so that a small `lines` does not hide it.
        const std::string shown = render(stack, namer, 64);
        std::vector<long>& f = bySite[render(stack, namer, lines)];
        f.insert(f.end(), frames.begin(), frames.end());
        total += frames.size();
        // The run's own frame (GameRun) is on every stack: the code below it names the site.
        size_t at = shown.find(" at game/");
        // The 17 is the length of " at game/GameRun."; such lines are passed over until another
        // game line or the end is reached.
        while (at != std::string::npos && shown.compare(at, 17, " at game/GameRun.") == 0)
            at = shown.find(" at game/", at + 1);
        if (at == std::string::npos) at = shown.find(" at engine/");
        std::string caller = "(no game or engine call)";
        if (at != std::string::npos) {
            const size_t begin =
                shown.rfind("\n", at) == std::string::npos ? 0 : shown.rfind("\n", at) + 1;
            // The line is cut before a discriminator if it has one, so that calls from the same
            // source line add up under one caller. A discriminator on a later line lies beyond the
            // newline and is not used.
            const size_t end = shown.find(" (discriminator", at) < shown.find("\n", at)
                                   ? shown.find(" (discriminator", at)
                                   : shown.find("\n", at);
            caller = shown.substr(begin, end - begin);
            caller.erase(0, caller.find_first_not_of(' '));
        }
        byCaller[caller] += frames.size();
    }
    std::vector<std::pair<std::string, std::vector<long>>> sorted(bySite.begin(), bySite.end());
    // Ties keep the alphabetical order of the map, so equal counts come out in a steady order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second.size() > b.second.size();
    });

    std::string out;
    char head[200];
    std::snprintf(
        head, sizeof head, "%zu allocations seen at %zu call sites%s\n", total, sorted.size(),
        kept >= CountingAllocator::kMaxStacks ? " (the stacks of the first ones only)" : "");
    out += head;
    std::vector<std::pair<size_t, std::string>> callers;
    for (const auto& [caller, n] : byCaller) callers.push_back({n, caller});
    std::stable_sort(callers.begin(), callers.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    out += "by the first call of the game's code (else the engine's) on the stack:\n";
    for (size_t k = 0; k < callers.size() && static_cast<int>(k) < groups; ++k)
        out += "  " + std::to_string(callers[k].first) + "  " + callers[k].second + "\n";
    for (size_t g = 0; g < sorted.size() && static_cast<int>(g) < groups; ++g) {
        // Works on a copy, because the full list still supplies the allocation count: frames 7, 7
        // and 9 read as 3 allocations in 2 frames.
        std::vector<long> frames = sorted[g].second;
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        std::snprintf(head, sizeof head,
                      "\n%zu allocations in %zu frames:", sorted[g].second.size(), frames.size());
        out += head;
        for (size_t k = 0; k < frames.size() && k < 6; ++k) {
            out += ' ';
            out += std::to_string(frames[k]);
        }
        out += frames.size() > 6 ? " ...\n" : "\n";
        out += sorted[g].first;
    }
    return out;
}

}  // namespace allocdrive
