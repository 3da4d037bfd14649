#include "engine/audio/SoundBank.h"

#include "engine/audio/sounds/GameSounds.h"

namespace eng {

SoundBank& SoundBank::standard() {
    static SoundBank bank;
    static std::once_flag filled;
    std::call_once(filled, [] { addGameSounds(bank); });
    return bank;
}

void SoundBank::add(std::string name, Recipe recipe, bool loops) {
    std::lock_guard lock(mutex_);
    entries_[std::move(name)] = Entry{std::move(recipe), loops, nullptr};
}

bool SoundBank::has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entries_.find(name) != entries_.end();
}

ClipPtr SoundBank::get(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.clip) e.clip = std::make_shared<const Clip>(e.recipe().toClip(it->first, e.loops));
    return e.clip;
}

std::vector<std::string> SoundBank::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& [name, e] : entries_) out.push_back(name);
    return out;
}

void SoundBank::buildAll() {
    for (const std::string& n : names()) get(n);
}

}  // namespace eng
