/*
 * Keeps a recipe and a shared clip under each name. add stores a clip without samples, get hands
 * out the pointer, and the recipe runs when someone first reads the samples. releaseUnheld swaps a
 * made clip that only the bank holds for an unmade one, so its next use runs the recipe again.
 */
#include "engine/audio/SoundBank.h"

#include <future>

#include "engine/core/AssetRelease.h"

namespace eng {

namespace {

ClipPtr unmade(std::string name, const SoundBank::Recipe& recipe, bool loops) {
    // The clip carries its own copy of the recipe, so it can still be made after its entry has
    // been replaced.
    return std::make_shared<const Clip>(
        std::move(name), [r = recipe] { return r().take(); }, loops);
}

}  // namespace

SoundBank& SoundBank::standard() {
    static SoundBank bank;
    // Its samples are the game's to let go of once nothing plays or keeps them.
    static const int releaser =
        AssetRelease::add([] { bank.releaseUnheld(); }, AssetRelease::kOriginals);
    (void)releaser;
    return bank;
}

void SoundBank::add(std::string name, Recipe recipe, bool loops) {
    std::lock_guard lock(mutex_);
    entries_.erase(name);
    Entry& e = entries_[name];
    e.recipe = std::move(recipe);
    e.loops = loops;
    // The name is moved only here, since the map needed it as the key first.
    e.clip = unmade(std::move(name), e.recipe, loops);
}

size_t SoundBank::releaseUnheld() {
    // get copies pointers under this same lock, so it cannot hand out a clip between the count
    // check and the swap.
    std::lock_guard lock(mutex_);
    size_t released = 0;
    for (auto& [name, e] : entries_) {
        // Held elsewhere (a source playing it, a component keeping it) or never made: kept.
        if (!e.clip || e.clip.use_count() > 1 || !e.clip->made()) continue;
        released += e.clip->samples().size();
        e.clip = unmade(name, e.recipe, e.loops);
    }
    return released;
}

bool SoundBank::has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entries_.find(name) != entries_.end();
}

ClipPtr SoundBank::get(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.clip;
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
            // get locks only for the lookup; the samples are made after the lock is released, so
            // the jobs can run side by side.
            if (ClipPtr c = get(n)) c->samples();
        }));
    // Waits for each job and passes on an exception thrown by its recipe.
    for (auto& j : jobs) j.get();
}

}  // namespace eng
