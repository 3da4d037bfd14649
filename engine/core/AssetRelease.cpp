#include "engine/core/AssetRelease.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

struct Entry {
    int id;
    int stage;
    AssetRelease::Releaser release;
};

// Never destroyed: keepers made and ended around the program's exit still find it.
std::vector<Entry>& entries() {
    static auto* all = new std::vector<Entry>;
    return *all;
}

}  // namespace

int AssetRelease::add(Releaser releaser, int stage) {
    static int next = 0;
    entries().push_back({++next, stage, std::move(releaser)});
    return next;
}

void AssetRelease::remove(int id) {
    std::erase_if(entries(), [id](const Entry& e) { return e.id == id; });
}

void AssetRelease::releaseUnused() {
    // A releaser may not add or remove others; a copy keeps the walk safe if one does.
    const std::vector<Entry> now = entries();
    for (int stage : {kCopies, kOriginals})
        for (const Entry& e : now)
            if (e.stage == stage) e.release();
}

}  // namespace eng
