/*
 * Builds the list of laid pieces by walking the layout codes and placing each piece from the one
 * before it, using the gaps stored in the two templates. layLevel starts the list afresh and
 * layEnding appends to it, so they must run in that order, once each per level; lay does both. A
 * failed layLevel leaves the list empty, which turns a following layEnding into a no-op.
 */
#include "game/level/RoadLayout.h"

void RoadLayout::chain(const RoadCatalog& roads, const LaidRoad& previous, int32_t code,
                       LaidRole role, int32_t u, int32_t x) {
    const RoadTemplate& p = roads.at(previous.code);
    const RoadTemplate& t = roads.at(code);
    // The joint is split between the templates: a previous piece at y 10 with nextPlaceGap y 4 and
    // a placeGap y of 3 puts the new piece at y 17.
    const eng::Vec3 at = previous.position + p.nextPlaceGap + t.placeGap;
    pieces_.push_back({code, at, role, u, x});
}

bool RoadLayout::lay(const RoadCatalog& roads, const std::vector<int32_t>& codes,
                     const std::vector<int32_t>& crossings, int32_t placementType,
                     std::string* error, float initialGapY) {
    if (!layLevel(roads, codes, crossings, error, initialGapY)) return false;
    layEnding(roads, placementType);
    return true;
}

bool RoadLayout::layLevel(const RoadCatalog& roads, const std::vector<int32_t>& codes,
                          const std::vector<int32_t>& crossings, std::string* error,
                          float initialGapY) {
    pieces_.clear();
    lastDrop_ = 0;
    ending_ = {};
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        pieces_.clear();
        return false;
    };
    if (codes.size() != crossings.size()) return fail("road codes and crossings differ in length");
    if (!roads.has(0)) return fail("no road template 0");
    // Every layout code is checked before anything is laid, because RoadCatalog::at only asserts
    // that its code exists.
    for (size_t u = 0; u < codes.size(); ++u)
        if (!roads.has(codes[u]))
            return fail("no road template for code " + std::to_string(codes[u]) + " at piece " +
                        std::to_string(u));

    // A code adds at most two pieces, its transition and itself; the 8 leaves room for the initial
    // roads and the ending.
    pieces_.reserve(codes.size() * 2 + 8);
    pieces_.push_back({0, {0, 0, 0}, LaidRole::Initial});
    pieces_.push_back({0, {0, -kInitialRoadGap, 0}, LaidRole::Initial});

    int32_t previousCode = 0;
    for (size_t u = 0; u < codes.size(); ++u) {
        const int32_t g = codes[u];
        const int32_t ui = static_cast<int32_t>(u);
        if (u > 0) previousCode = codes[u - 1];
        // Only the first of a run of such turns gets a lead-in: a straight followed by two of them
        // is laid as straight, transition, turn, turn. The transition shares the turn's layout
        // index but has crossing 0.
        if (LevelRules::needsTransition(g) && !LevelRules::needsTransition(previousCode)) {
            // A turn that opened a level would have no piece to follow: its lead-in joins the
            // first initial road instead.
            const LaidRoad previous = u == 0 ? pieces_.front() : pieces_.back();
            chain(roads, previous, LevelRules::transitionFor(g), LaidRole::Transition, ui, 0);
            chain(roads, pieces_.back(), g, LaidRole::Level, ui, crossings[u]);
            continue;
        }
        if (u == 0) {
            const RoadTemplate& t = roads.at(g);
            // The first piece has no road to chain from, since back() is the lower initial road,
            // so it stands at its template's own position raised by initialGapY.
            pieces_.push_back(
                {g, t.position + eng::Vec3{0, initialGapY, 0}, LaidRole::Level, ui, crossings[u]});
        } else {
            chain(roads, pieces_.back(), g, LaidRole::Level, ui, crossings[u]);
        }
    }

    return true;
}

void RoadLayout::layEnding(const RoadCatalog& roads, int32_t placementType) {
    if (pieces_.empty()) return;
    ending_ = LevelRules::endingFor(placementType);
    // A negative turnCode means the ending goes straight on, with no turn.
    if (ending_.turnCode >= 0)
        chain(roads, pieces_.back(), ending_.turnCode, LaidRole::Ending, -1, 0);
    for (int k = 0; k < RoadEnding::kFinalPieces; ++k) {
        chain(roads, pieces_.back(), ending_.finalCode, LaidRole::Ending, -1, 0);
        // The first final piece carries the last drop-off, and finishPiece() counts on the next
        // one following it. After two initial roads and one level piece, with no turn, these are
        // pieces 3 and 4.
        if (k == 0) lastDrop_ = pieces_.size() - 1;
    }
}

std::vector<PathNode> RoadLayout::worldNodes(const RoadCatalog& roads, size_t i) const {
    const LaidRoad& piece = pieces_[i];
    // This is a copy, so the catalogue's template stays unmoved. Handles are stored in the same
    // piece coordinates as the node, not relative to it, and need the same shift.
    std::vector<PathNode> out = roads.at(piece.code).nodes;
    for (PathNode& n : out) {
        n.position += piece.position;
        n.handleIn += piece.position;
        n.handleOut += piece.position;
    }
    return out;
}
