#include "engine/audio/SoundBank.h"

#include <future>

namespace eng {

SoundBank& SoundBank::standard() {
    static SoundBank bank;
    return bank;
}

void SoundBank::add(std::string name, Recipe recipe, bool loops) {
    std::lock_guard lock(mutex_);
    entries_.erase(name);
    Entry& e = entries_[name];
    e.recipe = std::move(recipe);
    e.loops = loops;
    e.clip = std::make_shared<const Clip>(
        std::move(name), [r = e.recipe] { return r().take(); }, loops);
}

bool SoundBank::has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entries_.find(name) != entries_.end();
}

SoundBank::Entry* SoundBank::find(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

ClipPtr SoundBank::get(std::string_view name) {
    Entry* e = find(name);
    return e ? e->clip : nullptr;
}

std::vector<std::string> SoundBank::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& [name, e] : entries_) out.push_back(name);
    return out;
}

void SoundBank::buildAll() {
    std::vector<std::future<void>> jobs;
    for (const std::string& n : names())
        jobs.push_back(std::async(std::launch::async, [this, n] {
            if (ClipPtr c = get(n)) c->samples();
        }));
    for (auto& j : jobs) j.get();
}

}  // namespace eng
