/*
 * Turns a level's layout into the road the player drives, with its stops, crossings, decorations,
 * labels, ending and bridge decks. DrawRoad runs the job in a fixed order: the level's pieces,
 * then the ending, then the steps that need the finished road, such as bridges, passengers and
 * traffic. Crossings are filed in lists by RoadSegment, which goes up at each drop-off, so that
 * traffic can be started and stopped one stretch at a time. The names the pieces carry decide
 * afterwards where pedestrian crossings and street lights may appear.
 */
#include "game/level/GenerateRoad.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "game/control/LevelHud.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/level/CrossingCode.h"
#include "game/level/DropLineControl.h"
#include "game/level/FollowPath.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelRules.h"
#include "game/level/LocationControl.h"
#include "game/level/LocationGenerator.h"
#include "game/level/PassengerStops.h"
#include "game/level/PathPoints.h"
#include "game/level/PickUpLineControl.h"
#include "game/level/RoadBridgeDeck.h"
#include "game/level/RoadCatalog.h"
#include "game/level/RoadCode.h"
#include "game/level/RoadCrossing.h"
#include "game/level/RoadDriver.h"
#include "game/level/RoadLabelRules.h"
#include "game/level/RoadLayout.h"
#include "game/level/RoadLengths.h"
#include "game/level/RoadOverlap.h"
#include "game/level/StreetReach.h"

namespace {

eng::GameObject* entry(const std::vector<eng::Ref<eng::GameObject>>& list, int32_t i) {
    // An index outside the list means "lay nothing": dress starts from -1 and keeps it where no
    // template fits.
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

PathPoints* pointsOf(eng::GameObject* piece) {
    return piece ? piece->getComponent<PathPoints>() : nullptr;
}

RoadCrossing* crossingOf(eng::GameObject* o) {
    // Null is let through so that dress can pass on the result of a placeCrossing that made
    // nothing.
    if (!o) return nullptr;
    if (auto* c = o->getComponent<RoadCrossing>()) return c;
    return o->getComponentInChildren<RoadCrossing>(true);
}

bool contains(const std::string& name, const char* text) {
    return name.find(text) != std::string::npos;
}

}  // namespace

int32_t GenerateRoad::GetCityInfoIndex() const {
    return LevelRules::GetCityInfoIndex(eng::store().getInt(StoreKey::CurrentLevel));
}

int32_t GenerateRoad::GetLastLoctionIndex() const {
    return LevelRules::GetLastLoctionIndex(eng::store().getInt(StoreKey::CurrentLevel));
}

// Makes the piece a child of this object, which is where SetRoadSpriteRender and SetRoadAI look
// for it. Returns null, leaving previousRoad alone, when Roads has no template for the code.
eng::GameObject* GenerateRoad::layPiece(const LaidRoad& laid) {
    eng::GameObject* tpl = entry(Roads, laid.code);
    if (!tpl) return nullptr;
    eng::GameObject* piece = gameObject().world().instantiateAt(*tpl, laid.position, &gameObject());
    // The car drives this curve when it reaches the piece: built now that the piece stands
    // where it stays, rather than in the frame the car gets there.
    if (PathPoints* p = pointsOf(piece))
        if (FollowPath* path = p->m_pathController.get()) path->InitializeBerzierPath();
    previousRoad = piece;
    return piece;
}

eng::Sprite GenerateRoad::randomBuilding() const {
    // The upper bound is left out of the draw, so three buildings give 0, 1 or 2. With an empty
    // list the check below fails and the line gets an empty sprite.
    const int k = eng::rand(0, static_cast<int>(NormalBuilding.size()));
    if (static_cast<size_t>(k) >= NormalBuilding.size()) return {};
    return NormalBuilding[static_cast<size_t>(k)];
}

void GenerateRoad::DrawRoad() {
    eng::World& world = gameObject().world();
    if (LevelHud* hud = GCC.get()) hud->cityInfoIndex = GetCityInfoIndex();

    PickUpPoints = world.create("Pick Up Points");
    DropOffPoints = world.create("Drop Off Points");
    Crossings = world.create("Crossings");
    Decorations = world.create("Decos");
    EnemyCarsContainer = world.create("Enemy Cars");

    if (LevelGenerator* lg = LG.get()) {
        RoadTypes = lg->RoadType;
        crossingIndex = lg->crossingIndex;
    }
    // Pads missing entries with 0, the code for nothing, so that crossingIndex[u] can be read for
    // each piece: codes 3, 0, 4 for five pieces become 3, 0, 4, 0, 0.
    if (crossingIndex.size() < RoadTypes.size()) crossingIndex.resize(RoadTypes.size(), 0);

    // Every piece goes where the layout puts it; the content check at start refuses a level it
    // cannot lay, so this only fails on content made by hand.
    std::string why;
    // The same lists and initialGapY go into carryStreetsOn, which lays the road a second time and
    // relies on getting the same one.
    if (!layout_.layLevel(RoadCatalog::shipped(), RoadTypes, crossingIndex, &why, initialGapY)) {
        eng::log(eng::LogLevel::Error, "the level cannot be laid: %s", why.c_str());
        return;
    }
    const std::vector<LaidRoad>& laid = layout_.pieces();

    const int32_t side = eng::rand(0, 2);
    labelSide_ = side != 0;

    // The two initial roads stand behind the start as scenery: no path, nothing on them.
    auto initialRoad = [&](const char* name, const LaidRoad& at) -> eng::GameObject* {
        eng::GameObject* tpl = entry(Roads, at.code);
        if (!tpl) return nullptr;
        // Unlike layPiece, this does not make the road a child of this object, so it is neither
        // numbered nor considered for pedestrian crossings and street lights.
        eng::GameObject* road = world.instantiateAt(*tpl, at.position);
        if (PathPoints* p = pointsOf(road)) p->DestroyTheFollowPath();
        road->name = name;
        road->setTag("Untagged");
        for (eng::GameObject* child : road->children()) child->setActive(false);
        return road;
    };
    eng::GameObject* initial1 = initialRoad("Initial Road 1", laid[0]);
    // Two draws in three give the first initial road a label. initialLabel then flips labelSide_,
    // so the level's first plain label falls on the opposite side; without it, that label takes
    // the side drawn above.
    if (eng::rand(0, 3) != 0 && initial1) initialLabel(*initial1, side);
    initialRoad("Initial Road 2", laid[1]);

    crossingSide_ = eng::rand(0, 2) != 0;

    int32_t pickUps = 0, drops = 0;
    previousRoad = initial1;
    for (size_t i = RoadLayout::kInitialRoads; i < laid.size(); ++i) {
        eng::GameObject* piece = layPiece(laid[i]);
        // Only the level's own pieces are matched to RoadTypes and crossingIndex; one with another
        // role stays bare road. A piece without a template is passed over together with its stop
        // and crossing.
        if (!piece || laid[i].role != LaidRole::Level) continue;
        const size_t u = static_cast<size_t>(laid[i].layoutIndex);
        const int32_t G = RoadTypes[u];
        const int32_t X = crossingIndex[u];

        // A rail piece carries its crossing within itself rather than getting it through its
        // crossing code, so it is set up here, before a drop-off on the same piece can move
        // RoadSegment on.
        if (roadcode::isRail(G)) {
            if (RoadCrossing* own = crossingOf(piece)) {
                own->setCrossingParameters(EnemyCarsContainer, Car);
                AssignCrosssings(piece);
            }
        }
        pieceLabel(*piece, u);
        dress(*piece, G, X);
        if (crossingcode::is(X, CrossingCode::PickUp)) layPickUp(*piece, G, pickUps);
        if (crossingcode::is(X, CrossingCode::DropOff)) {
            // Raised after this piece's own crossing has been filed. With RoadSegment at 0,
            // crossings up to and including this piece go to FirstCrossings and later ones to
            // SeccondCrossings.
            ++RoadSegment;
            eng::GameObject* line = layDrop(*piece, dropLineFor(G), drops);
            ++drops;
            auto* control = line ? line->getComponent<DropLineControl>() : nullptr;
            if (PassengerStops* spawner = MS.get(); spawner && control)
                spawner->DropOffPoints.push_back(control);
        }
    }

    // The ending has to come first: layBridges looks for overlaps in the whole layout, the
    // ending's pieces among them, and carryStreetsOn needs the ending_ that layEnding sets.
    layEnding(drops);
    layBridges();
    carryStreetsOn();

    // Passengers wait until the stops have been added in road order, with the last destination's
    // line at the end of DropOffPoints.
    if (PassengerStops* spawner = MS.get()) spawner->SpawnMen();
    SpawnCarForSegment(0);
    SetRoadSpriteRender();
    SetRoadAI();
}

// The drop line of a piece faces the way the road runs; on a straight up either one will do.
int32_t GenerateRoad::dropLineFor(int32_t G) {
    // These numbers fit DropLines only. pickUpLines is ordered differently: down is 4 there
    // instead of 3, right 3 instead of 2, and left 2 instead of 4.
    switch (static_cast<RoadCode>(G)) {
        case RoadCode::StraightRoadUp:
            return eng::rand(0, 2);
        case RoadCode::StraightRoadDown:
            return 3;
        case RoadCode::StraightRoadRight:
            return 2;
        case RoadCode::StraightRoadLeft:
            return 4;
        default:
            return 0;
    }
}

void GenerateRoad::layPickUp(eng::GameObject& piece, int32_t G, int32_t& counter) {
    // The pick-up line faces the way the road runs; on a straight up either one will do.
    int32_t d = 0;
    switch (static_cast<RoadCode>(G)) {
        case RoadCode::StraightRoadUp:
            d = eng::rand(0, 2);
            break;
        case RoadCode::StraightRoadDown:
            d = 4;
            break;
        case RoadCode::StraightRoadRight:
            d = 3;
            break;
        case RoadCode::StraightRoadLeft:
            d = 2;
            break;
        default:
            d = 0;
            break;
    }
    eng::GameObject* tpl = entry(pickUpLines, d);
    if (!tpl) return;
    eng::GameObject* line =
        gameObject().world().instantiateAt(*tpl, piece.transform().position(), PickUpPoints.get());
    if (auto* control = line->getComponent<PickUpLineControl>()) {
        control->IndexNumber = counter;
        control->setIndex(randomBuilding());
        if (PassengerStops* spawner = MS.get()) spawner->PickUpPoints.push_back(control);
    }
    // Reached only when a line was made, so a missing template uses up no number.
    ++counter;
}

// Numbers the line but leaves counting to the callers, which raise their count even when no line
// came back. They also decide whether it joins the passengers' stops.
eng::GameObject* GenerateRoad::layDrop(eng::GameObject& piece, int32_t tplIndex, int32_t& counter) {
    eng::GameObject* tpl = entry(DropLines, tplIndex);
    if (!tpl) return nullptr;
    eng::GameObject* line =
        gameObject().world().instantiateAt(*tpl, piece.transform().position(), DropOffPoints.get());
    if (auto* control = line->getComponent<DropLineControl>()) {
        // The number goes in first, as setIndex copies it to the line's marker.
        control->IndexNumber = counter;
        control->setIndex(randomBuilding());
    }
    return line;
}

// Lays the pieces after the level and equips two of them, one with the last drop line and one with
// the finish. The numbering carries on from the level: after drop-offs 0, 1 and 2, the last line
// is number 3.
void GenerateRoad::layEnding(int32_t& drops) {
    LastDestinationControl* last = LDC.get();
    const int32_t F = GetLastLoctionIndex();
    const int32_t C = GetCityInfoIndex();
    const int32_t P = LevelRules::resolvePlacementType(last ? last->returnPlacementType(F, C) : 0);
    // Kept so that carryStreetsOn can lay the same ending again.
    ending_ = P;

    // Taken before the ending is added, so that the loop below makes only the new pieces.
    const size_t first = layout_.pieces().size();
    layout_.layEnding(RoadCatalog::shipped(), P);
    const RoadEnding& ending = layout_.ending();
    const int32_t a = ending.finalCode;
    // The last drop line faces the way the ending runs: left, right, or up (either one).
    int32_t dropTemplate = 0;
    if (roadcode::is(a, RoadCode::StraightRoadLeft))
        dropTemplate = 4;
    else if (roadcode::is(a, RoadCode::StraightRoadRight))
        dropTemplate = 2;
    else if (P == 0)
        dropTemplate = eng::rand(0, 2);

    const std::vector<LaidRoad>& laid = layout_.pieces();
    for (size_t i = first; i < laid.size(); ++i) {
        eng::GameObject* piece = layPiece(laid[i]);
        // A missing template stops the ending here, and whatever the later pieces would carry is
        // not placed.
        if (!piece) return;
        if (i == layout_.lastDropPiece()) {
            eng::GameObject* line = layDrop(*piece, dropTemplate, drops);
            auto* control = line ? line->getComponent<DropLineControl>() : nullptr;
            if (control) {
                control->SpawnLastPosition();
                if (PassengerStops* spawner = MS.get()) spawner->DropOffPoints.push_back(control);
            }
            if (last) {
                // The destination goes to the line's drop point, or to the piece itself when there
                // is no line or no point.
                eng::GameObject* point = control ? control->DropPoint.get() : nullptr;
                last->lastDropPosition =
                    point ? point->transform().position() : piece->transform().position();
                last->FinalorNormal = GetLastLoctionIndex();
                last->PlaceLastPosition(last->lastDropPosition, last->FinalorNormal);
                last->gameObject().setActive(true);
            }
            ++drops;
        } else if (i == layout_.finishPiece()) {
            eng::World& world = gameObject().world();
            if (eng::GameObject* finish = world.findWithTag("Finish")) {
                // The finish stands across the road, a little ahead on a turned ending.
                eng::Transform& t = finish->transform();
                t.setPosition(piece->transform().position());
                const float r = piece->transform().rotation();
                if (roadcode::is(a, RoadCode::StraightRoadLeft)) {
                    t.setRotation(r);
                    t.translate({RoadLengths::kFinishAhead, 0});
                } else if (roadcode::is(a, RoadCode::StraightRoadRight)) {
                    t.setRotation(-r);
                    t.translate({-RoadLengths::kFinishAhead, 0});
                } else {
                    t.setRotation(r);
                }
            }
            lastLabel(*piece, a);
        }
    }
}

// Where the road passes over itself the later piece runs on a deck.
void GenerateRoad::layBridges() {
    const RoadCatalog& roads = RoadCatalog::shipped();
    // The pieces were laid from this same layout, so the decks stand where the road is.
    for (const RoadBridge& b : RoadOverlap::bridges(layout_, roads)) {
        eng::GameObject* deck = gameObject().world().create("Bridge");
        deck->transform().setPosition(eng::Vec3{b.centre, 0});
        deck->transform().setRotation(b.rotation);
        auto* picture = deck->addComponent<eng::SpriteRenderer>(eng::Sprite::load("roads/bridge"));
        picture->sortingOrder = RoadBridgeDeck::kOverCarOrder;
        auto* control = deck->addComponent<RoadBridgeDeck>();
        control->Car = Car;
        // b.upper counts from the layout's first entry, initial roads included, while upperPiece
        // counts from the first piece after them.
        control->upperPiece = static_cast<int32_t>(b.upper - RoadLayout::kInitialRoads);
    }
}

// --- Labels ---

eng::GameObject* GenerateRoad::makeLabel() {
    LocationControl* tpl = LocationPoint.get();
    // Each caller returns at once on null, so a label that was not made does not use up a turn of
    // labelSide_.
    if (!tpl) return nullptr;
    eng::GameObject* parent = nullptr;
    if (LocationGenerator* generator = LoGe.get()) parent = &generator->gameObject();
    return gameObject().world().instantiate(tpl->gameObject(), parent);
}

namespace {

void setAlignment(eng::GameObject* label, int32_t alignment) {
    if (!label) return;
    if (auto* c = label->getComponent<LocationControl>()) c->textAllignMent = alignment;
}

}  // namespace

void GenerateRoad::initialLabel(eng::GameObject& initialRoad, int32_t side) {
    eng::GameObject* label = makeLabel();
    if (!label) return;
    PathPoints* points = pointsOf(&initialRoad);
    if (points && !points->FixedLocationPointters) {
        const eng::Vec3 at = initialRoad.transform().position() +
                             points->ReturnPointerPositioin(side != 0, false) +
                             eng::Vec3{0, eng::rand(-0.5f, 0.5f), 0};
        label->transform().setPosition(at);
    }
    setAlignment(label, side != 0 ? 2 : 0);
    labelSide_ = side == 0;
}

void GenerateRoad::pieceLabel(eng::GameObject& piece, size_t u) {
    switch (RoadLabelRules::labelFor(RoadTypes, crossingIndex, u)) {
        case RoadLabel::Plain:
            plainLabel(piece, RoadTypes[u], crossingIndex[u]);
            break;
        case RoadLabel::Fixed:
            // The piece may still get no label, as fixedLabels also asks for its fixed points.
            // labelSide_ is left alone there, so plain labels go on alternating past this piece.
            fixedLabels(piece);
            break;
        case RoadLabel::None:
            break;
    }
}

void GenerateRoad::plainLabel(eng::GameObject& piece, int32_t G, int32_t X) {
    eng::GameObject* label = makeLabel();
    if (!label) return;
    PathPoints* points = pointsOf(&piece);
    // With fixed pointers, or no points at all, the label keeps the position it was made with, yet
    // the side still flips below.
    if (points && !points->FixedLocationPointters) {
        eng::Vec3 at =
            piece.transform().position() + points->ReturnPointerPositioin(labelSide_, X != 0);
        // A label beside a pick-up or drop-off line stands clear of the line's building.
        const bool line =
            crossingcode::is(X, CrossingCode::PickUp) || crossingcode::is(X, CrossingCode::DropOff);
        // The label slides along the road, not across it: up to 0.5 either way on a bare piece,
        // but only in the direction of travel when there is a crossing code. For a pick-up on a
        // road running right that is 0.5 to 0.75 plus 0.75, so 1.25 to 1.5 ahead.
        switch (static_cast<RoadCode>(G)) {
            case RoadCode::StraightRoadUp:
                at.y += X != 0 ? eng::rand(0.25f, 0.5f) : eng::rand(-0.5f, 0.5f);
                if (line) at.y += 0.75f;
                break;
            case RoadCode::StraightRoadDown:
                at.y += X != 0 ? -eng::rand(0.25f, 0.5f) : eng::rand(-0.5f, 0.5f);
                if (line) at.y -= 0.75f;
                break;
            case RoadCode::StraightRoadRight:
                at.x += X != 0 ? eng::rand(0.5f, 0.75f) : eng::rand(-0.5f, 0.5f);
                if (line) at.x += 0.75f;
                break;
            case RoadCode::StraightRoadLeft:
                at.x += X != 0 ? -eng::rand(0.5f, 0.75f) : eng::rand(-0.5f, 0.5f);
                if (line) at.x -= 0.75f;
                break;
            default:
                break;
        }
        label->transform().setPosition(at);
    }
    setAlignment(label, labelSide_ ? 2 : 0);
    labelSide_ = !labelSide_;
}

void GenerateRoad::fixedLabels(eng::GameObject& piece) {
    PathPoints* points = pointsOf(&piece);
    if (!points || !points->FixedLocationPointters) return;
    for (size_t i = 0; i < points->FixedPoints.size(); ++i) {
        eng::GameObject* label = makeLabel();
        if (!label) return;
        label->transform().setPosition(piece.transform().position() + points->FixedPoints[i]);
        // A point without an entry in FixedPointTypeIndex counts as left.
        const bool right =
            i < points->FixedPointTypeIndex.size() && points->FixedPointTypeIndex[i] != 0;
        setAlignment(label, right ? 2 : 0);
    }
}

void GenerateRoad::lastLabel(eng::GameObject& piece, int32_t a) {
    eng::GameObject* label = makeLabel();
    if (!label) return;
    // The label ends up 2 to 4 units further on in the direction the ending runs, and an ending
    // that is neither left nor right counts as up.
    eng::Vec3 at = piece.transform().position();
    if (PathPoints* points = pointsOf(&piece))
        at += points->ReturnPointerPositioin(labelSide_, false);
    if (roadcode::is(a, RoadCode::StraightRoadLeft))
        at.x -= eng::rand(2.0f, 4.0f);
    else if (roadcode::is(a, RoadCode::StraightRoadRight))
        at.x += eng::rand(2.0f, 4.0f);
    else
        at.y += eng::rand(2.0f, 4.0f);
    label->transform().setPosition(at);
    setAlignment(label, labelSide_ ? 2 : 0);
}

// --- Crossings and decorations ---

eng::GameObject* GenerateRoad::placeCrossing(eng::GameObject* tpl, eng::GameObject& piece) {
    if (!tpl) return nullptr;
    return gameObject().world().instantiateAt(*tpl, piece.transform().position(), Crossings.get());
}

void GenerateRoad::dress(eng::GameObject& piece, int32_t G, int32_t X) {
    eng::World& world = gameObject().world();
    const eng::Vec3 at = piece.transform().position();

    if (crossingcode::is(X, CrossingCode::Decoration)) {
        // Stays -1 on a piece that is not straight, and entry then yields no decoration. Vertical
        // straights draw Decos 0 or 1, horizontal ones 2 or 3, each turned one way or the
        // opposite.
        int32_t k = -1;
        float r = 0;
        if (roadcode::isVerticalStraight(G)) {
            k = eng::rand(0, 2);
            r = eng::rand(0, 2) != 0 ? 0.0f : 180.0f;
        } else if (roadcode::isHorizontalStraight(G)) {
            k = eng::rand(2, 4);
            r = eng::rand(0, 2) != 0 ? -90.0f : 90.0f;
        }
        if (eng::GameObject* tpl = entry(Decos, k)) {
            world.instantiate(*tpl, at, r, Decorations.get());
        }
    }
    if (crossingcode::is(X, CrossingCode::CrossingDecoration) && roadcode::isVerticalStraight(G)) {
        if (eng::GameObject* tpl = entry(Decos, 4)) {
            eng::GameObject* deco = world.instantiateAt(*tpl, at, Decorations.get());
            // This crossing is set up and filed like one from the crossing templates, but it hangs
            // under Decorations, so SetRoadSpriteRender does not number it.
            if (RoadCrossing* c = crossingOf(deco)) {
                c->setCrossingParameters(EnemyCarsContainer, Car);
                AssignCrosssings(deco);
            }
        }
    }

    int32_t tplIndex = -1;
    float angle = 0;
    bool turned = false;
    switch (static_cast<CrossingCode>(X)) {
        case CrossingCode::Nothing:
        case CrossingCode::PickUp:
        case CrossingCode::DropOff:
        case CrossingCode::NoLabel:
        case CrossingCode::FixedLabels:
        case CrossingCode::Decoration:
        case CrossingCode::CrossingDecoration:
            return;
        case CrossingCode::CrossingPair:
            // On a road running up with crossingSide_ set, template 1 is laid at 90 degrees; the
            // flag then flips, and the next pair on such a road gets template 0 at -90. Roads
            // running neither up nor down use angle 0.
            if (crossingSide_) {
                tplIndex = 1;
                angle = roadcode::runsUp(G) ? 90.0f : roadcode::runsDown(G) ? -90.0f : 0.0f;
            } else {
                tplIndex = 0;
                angle = roadcode::runsUp(G) ? -90.0f : roadcode::runsDown(G) ? 90.0f : 0.0f;
            }
            crossingSide_ = !crossingSide_;
            turned = true;
            break;
        case CrossingCode::SideStreetPair:
            // The same scheme with the axes exchanged: here roads running left or right need the
            // turn. Both cases share crossingSide_, so a code 2 straight after a code 1 takes the
            // other side.
            if (crossingSide_) {
                tplIndex = 3;
                angle = roadcode::runsLeft(G) ? -90.0f : roadcode::runsRight(G) ? 90.0f : 0.0f;
            } else {
                tplIndex = 2;
                angle = roadcode::runsLeft(G) ? 90.0f : roadcode::runsRight(G) ? -90.0f : 0.0f;
            }
            crossingSide_ = !crossingSide_;
            turned = true;
            break;
        case CrossingCode::ShiftedCrossing: {
            // Flipped although this case does not read it, so a shifted crossing counts as a step
            // in the alternation even when its template is missing.
            crossingSide_ = !crossingSide_;
            eng::GameObject* made = placeCrossing(entry(crossings, 4), piece);
            if (!made) return;
            if (roadcode::is(G, RoadCode::FullBlendyRoadLeftRightAbove))
                made->transform().translate({-0.7f, 0});
            if (roadcode::is(G, RoadCode::FullBlendyRoadRightLeftAbove))
                made->transform().translate({0.7f, 0});
            if (RoadCrossing* c = crossingOf(made)) {
                c->setCrossingParameters(EnemyCarsContainer, Car);
                AssignCrosssings(made);
            }
            return;
        }
        case CrossingCode::RandomPairLow:
            // The upper bound is excluded, so code 39 draws template 39 or 40, and code 40 below
            // draws 41 or 42.
            tplIndex = eng::rand(39, 41);
            break;
        case CrossingCode::RandomPairHigh:
            tplIndex = eng::rand(41, 43);
            break;
        default:
            // Codes 6 to 38 are themselves the template's index. A number past the end of the list
            // gets null from entry, and nothing is laid.
            tplIndex = X;
            break;
    }
    eng::GameObject* made = placeCrossing(entry(crossings, tplIndex), piece);
    RoadCrossing* c = crossingOf(made);
    if (!c) return;
    if (turned) c->setRotationAndPosition(angle);
    c->setCrossingParameters(EnemyCarsContainer, Car);
    AssignCrosssings(made);
}

void GenerateRoad::AssignCrosssings(eng::GameObject* crossing) {
    RoadCrossing* c = crossingOf(crossing);
    if (!c) return;
    // Lists exist for segments 0 to 4. A crossing filed at segment 5 or later still stands on the
    // road, but the spawn calls below do not reach it.
    if (auto* list = segmentList(RoadSegment)) list->push_back(c);
}

std::vector<eng::Ref<RoadCrossing>>* GenerateRoad::segmentList(int32_t n) {
    switch (n) {
        case 0:
            return &FirstCrossings;
        case 1:
            return &SeccondCrossings;
        case 2:
            return &ThirdCrossings;
        case 3:
            return &FourthCrossings;
        case 4:
            return &FifthCrossings;
        default:
            return nullptr;
    }
}

void GenerateRoad::SpawnCarForSegment(int32_t n) {
    if (auto* list = segmentList(n))
        for (auto& c : *list)
            if (c) c->StartSpawningCar();
}

void GenerateRoad::StopSpawnCarForSegment(int32_t n) {
    if (auto* list = segmentList(n))
        for (auto& c : *list)
            if (c) c->StopSpawningCar();
}

// --- Naming, pedestrian crossings and traffic lights ---

void GenerateRoad::SetRoadSpriteRender() {
    int count = 1;
    for (eng::GameObject* child : gameObject().children()) {
        // The number is added to the name, not put in its place: a third piece called
        // StraightRoadUp becomes StraightRoadUpMyCarRoad3. SetRoadAI still needs the front part to
        // tell the kind of road.
        child->name += "MyCarRoad" + std::to_string(count);
        ++count;
    }
    eng::GameObject* container = Crossings.get();
    if (!container) return;
    count = 0;
    for (eng::GameObject* child : container->children()) {
        // Numbering ends at the first crossing with Rail in its name, so those behind it keep
        // their names too, rail or not.
        if (contains(child->name, "Rail")) break;
        child->name += std::to_string(count);
        ++count;
    }
}

void GenerateRoad::SetRoadAI() {
    const auto& pieces = gameObject().children();
    // Starts at 1 because a straight is judged by the piece before it.
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::string& previous = pieces[i - 1]->name;
        const std::string& current = pieces[i]->name;
        if (!contains(current, "StraightRoad")) continue;
        // FullBlendyRoad has to be tested first because it contains BlendyRoad; in the other
        // order, a straight after such a piece would land in CrossingRoad.
        if (contains(previous, "UnusualBlendRoad") || contains(previous, "FullBlendyRoad"))
            StreeLightRoad.push_back(pieces[i]);
        else if (contains(previous, "BlendyRoad"))
            CrossingRoad.push_back(pieces[i]);
    }
    eng::invoke(
        this, [this] { SetRoadAI1(); }, 1.0f);
}

namespace {

// Up to ten tries at switching on `wanted` inactive children named `childName` among `pieces`.
void switchOn(const std::vector<eng::Ref<eng::GameObject>>& pieces, const char* childName,
              int32_t wanted) {
    if (pieces.empty()) return;
    int32_t on = 0;
    // The cap on tries ends the loop when too few pieces have such a child still off. A draw that
    // finds no child, or one already on, uses up a try, so fewer than `wanted` may come on.
    for (int tries = 0; tries < 10 && on < wanted; ++tries) {
        const int k = eng::rand(0, static_cast<int>(pieces.size()) - 1);
        eng::GameObject* piece = pieces[static_cast<size_t>(k)].get();
        eng::GameObject* child = piece ? piece->findChild(childName) : nullptr;
        if (child && !child->activeSelf()) {
            child->setActive(true);
            ++on;
        }
    }
}

}  // namespace

void GenerateRoad::SetRoadAI1() {
    const LevelData& row =
        GameDataManager::Instance()->LevelRow(eng::store().getInt(StoreKey::CurrentLevel));
    // The level's row says how many of each are wanted; the candidates are the straights SetRoadAI
    // sorted a second earlier.
    switchOn(CrossingRoad, "Pedestrian", row.crossing);
    switchOn(StreeLightRoad, "streetlight", row.streeLigt);
}

void GenerateRoad::carryStreetsOn() {
    const RoadCatalog& roads = RoadCatalog::shipped();
    // A layout of its own, holding level and ending together, gives the road points from which the
    // camera's positions are worked out; layout_ is not touched.
    RoadLayout layout;
    if (roads.empty() ||
        !layout.lay(roads, RoadTypes, crossingIndex, ending_, nullptr, initialGapY))
        return;
    eng::World& world = gameObject().world();
    // The camera stands still until the car crosses the start line, then keeps its offset.
    eng::Vec2 camera{}, offset{};
    if (eng::Camera* cam = eng::Camera::main()) camera = cam->transform().position().xy();
    // The offset is the camera's place relative to the car, which waits below the start line. For
    // example, with the camera at y 2, the line at 1 and the car 3 behind it, the car is at -2 and
    // the offset is 4. Without a start object it stays zero.
    if (eng::GameObject* start = world.findWithTag("Start"))
        offset = camera - (start->transform().position().xy() -
                           eng::Vec2{0, StreetReach::kCarBehindStartLine});
    StreetReach::carryOn(
        {Crossings.get(), Decorations.get()},
        StreetReach::driveCameras(StreetReach::roadPoints(layout, roads), camera, offset));
}
