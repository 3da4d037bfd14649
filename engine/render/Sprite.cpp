#include "engine/render/Sprite.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/FileReader.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SvgHeader.h"
#include "engine/render/SvgLimits.h"
#include "engine/render/SvgStretch.h"

namespace eng {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<SpriteAsset>, std::less<>> byName;
    std::vector<SpriteAsset*> byIndex;
    size_t readUpTo = 0;      // every asset before this one has been read (readPending)
    size_t knownAtShare = 0;  // how many were known when `share` was last worked out
    size_t share = 0;         // how many readPending reads a frame at the least
};

Registry& registry() {
    static Registry r;
    return r;
}

SpriteAsset* intern(std::string_view name) {
    Registry& r = registry();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) return it->second.get();
    auto a = std::make_unique<SpriteAsset>();
    a->name = std::string(name);
    a->index = static_cast<uint32_t>(r.byIndex.size());
    SpriteAsset* raw = a.get();
    r.byIndex.push_back(raw);
    r.byName.emplace(raw->name, std::move(a));
    return raw;
}

// Takes `svg` as the sprite's picture; false, with why in `refused`, when it is beyond what we
// rasterise (the sprite then draws as the placeholder).
bool adopt(SpriteAsset& a, std::string svg, std::string& refused) {
    a.loaded = true;
    ++a.version;
    if (!SvgLimits::within(svg, refused)) {
        a.svg.clear();
        a.valid = false;
        return false;
    }
    a.svg = std::move(svg);
    Vec2 size;
    a.valid = SvgHeader::size(a.svg, size);
    if (a.valid) a.pixelSize = size;
    a.stretchable = a.valid && SvgStretch::stretchable(a.svg);
    return true;
}

}  // namespace

void SpriteAsset::ensureLoaded() const {
    if (loaded) return;
    auto& self = const_cast<SpriteAsset&>(*this);
    // Resolved on first need, so a test or tool may point the assets folder elsewhere first. A
    // name that is not a plain resource name (one leading out of the folder) is never read.
    std::string why;
    if (auto p = Assets::resolve("sprites/" + name, ".svg", &why)) self.path = p->string();
    std::string text, refused;
    bool read = false;
    if (!path.empty()) {
        read = FileReader::read(self.path, text, SvgLimits::kMaxBytes, &why);
        if (read) adopt(self, std::move(text), refused);
        std::string().swap(self.svg);  // read again for each raster
    }
    self.loaded = true;
    if (!valid && !warned) {
        self.warned = true;
        const std::string detail =
            !refused.empty() ? "refused: " + refused
                             : (read ? "unreadable (" + path + ")" : "missing (" + why + ")");
        log(LogLevel::Warning, "sprite \"%s\" %s; drawing a placeholder", name.c_str(),
            detail.c_str());
    }
}

std::string_view SpriteAsset::text(std::string& scratch) const {
    if (!valid) return {};
    if (path.empty()) return svg;
    std::string why;
    if (FileReader::read(path, scratch, SvgLimits::kMaxBytes, &why) &&
        SvgLimits::within(scratch, why))
        return scratch;
    if (!warned) {
        const_cast<SpriteAsset&>(*this).warned = true;
        log(LogLevel::Warning, "sprite \"%s\" cannot be read again (%s); drawing a placeholder",
            name.c_str(), why.c_str());
    }
    scratch.clear();
    return {};
}

Sprite Sprite::load(std::string_view name) {
    if (name.empty()) return {};
    return Sprite(intern(name));
}

Sprite Sprite::fromSvg(std::string_view name, std::string_view svgText) {
    if (name.empty()) return {};
    SpriteAsset* a = intern(name);
    a->path.clear();
    a->warned = false;
    std::string refused;
    adopt(*a, std::string(svgText), refused);
    if (!a->valid && !a->warned) {
        a->warned = true;
        log(LogLevel::Warning, "sprite \"%s\" %s; drawing a placeholder", a->name.c_str(),
            refused.empty() ? "unreadable" : ("refused: " + refused).c_str());
    }
    return Sprite(a);
}

void Sprite::readPending(double seconds) {
    Registry& r = registry();
    const size_t known = r.byIndex.size();
    if (r.readUpTo >= known) return;
    // The time alone would let a slow or busy machine read on for seconds into play, where a
    // read allocates; so each frame also reads its share of what was waiting when the last
    // names came, and all of it is read within kReadAheadFrames frames on any machine.
    if (known != r.knownAtShare) {
        r.knownAtShare = known;
        r.share = (known - r.readUpTo + kReadAheadFrames - 1) / kReadAheadFrames;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
    size_t read = 0;
    while (r.readUpTo < known) {
        r.byIndex[r.readUpTo++]->ensureLoaded();
        if (++read >= r.share && Clock::now() >= until) break;
    }
}

const std::string& Sprite::name() const {
    static const std::string none;
    return asset_ ? asset_->name : none;
}

Vec2 Sprite::pixelSize() const {
    if (!asset_) return {};
    asset_->ensureLoaded();
    return asset_->pixelSize;
}

bool Sprite::valid() const {
    if (!asset_) return false;
    asset_->ensureLoaded();
    return asset_->valid;
}

}  // namespace eng
