/*
 * Turns catalogue road descriptions into inactive-part-bearing template objects that the level can
 * copy. Each piece gets its picture, label settings, a Bezier path of node objects, boxes covering
 * the road surface, and optional crossing parts filled in by the caller's hooks. The catalogue
 * gives offsets along world axes, while children live in the piece's turned frame, so positions
 * and angles are converted on the way in. Bridge decks are made separately, as plain pictures
 * placed by world position.
 */
#include "game/content/roads/RoadTemplateBuilder.h"

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BezierPath.h"
#include "game/level/FollowPath.h"
#include "game/level/PathControlPoints.h"
#include "game/level/PathPoints.h"

namespace {

constexpr float kRoadWidth = 3.28f;  // pavement to pavement: buildings keep off all of it
// Chords per Bezier curve of a bend. Each chord gets its own box, so a higher number hugs the bend
// more closely but adds child objects.
constexpr float kBoundsPerCurve = 6;
constexpr float kJointOverlap = 0.1f;  // boxes run on past the joints: no seam between pieces

// World-axis offsets become positions in the piece's turned frame.
eng::Vec3 local(eng::Vec3 v, float rotation) {
    // Undoes the turn the parent will apply. With rotation 90, a world offset of (-3, 0) becomes
    // (0, 3) here, and the piece's own turn carries it back to (-3, 0). Depth is left alone.
    return eng::Vec3{v.xy().rotated(-rotation), v.z};
}

eng::SpriteRenderer* addPicture(eng::GameObject& obj, const char* name, int order) {
    auto* r = obj.addComponent<eng::SpriteRenderer>(eng::Sprite::load(name));
    r->sortingOrder = order;
    return r;
}

void addPath(eng::World& world, eng::GameObject& piece, const RoadTemplate& road,
             PathPoints& points) {
    eng::GameObject* path = world.create("Path", &piece);
    auto* follow = path->addComponent<FollowPath>();
    follow->setLoop(road.loop);
    follow->segmentsForCurve = road.segmentsForCurve;
    for (size_t k = 0; k < road.nodes.size(); ++k) {
        const PathNode& n = road.nodes[k];
        eng::GameObject* node = world.create("Node " + std::to_string(k), path);
        node->transform().setLocalPosition(local(n.position, road.rotation));
        // Handles are the node's children 0 (incoming) and 1 (outgoing).
        eng::GameObject* in = world.create("In", node);
        // Handles are stored relative to their node, so the node's position is subtracted before
        // turning: node (2, 3) with handle (2, 5) gives (0, 2) in an unturned piece.
        in->transform().setLocalPosition(local(n.handleIn - n.position, road.rotation));
        eng::GameObject* out = world.create("Out", node);
        out->transform().setLocalPosition(local(n.handleOut - n.position, road.rotation));
        follow->points.push_back(node);
    }
    // Set on the piece's PathPoints, so that the path can be reached from the piece without
    // searching its children.
    points.m_pathController = follow;
}

void addBounds(eng::World& world, eng::GameObject& piece, const RoadTemplate& road) {
    // Equal entry and exit headings mean a straight piece, which needs one box on the piece
    // itself. Anything else is covered by a chain of child boxes.
    const bool run = road.enter == road.leave;
    if (run) {
        // In the turned frame every run goes up.
        piece.addComponent<eng::BoxCollider2D>(eng::Vec2{kRoadWidth, road.length + kJointOverlap},
                                               eng::Vec2{}, true);
        return;
    }
    BezierPath curve;
    curve.SEGMENTS_PER_CURVE = static_cast<int32_t>(kBoundsPerCurve);
    // Built as an open path even when road.loop is set, so no box runs from the last node back to
    // the first.
    curve.SetControlPoints(PathControlPoints::build(road.nodes, false));
    std::vector<eng::Vec3> pts = curve.GetDrawingPoints1();
    for (size_t i = 1; i < pts.size(); ++i) {
        eng::Vec2 a = local(pts[i - 1], road.rotation).xy(), b = local(pts[i], road.rotation).xy();
        eng::Vec2 d = b - a;
        eng::GameObject* box = world.create("Road Bounds " + std::to_string(i - 1), &piece);
        box->setTag("Road");
        box->layer = piece.layer;
        box->transform().setLocalPosition((a + b) * 0.5f);
        // The angle that turns the box's long y axis onto the chord: d = (-1, 0) gives 90 degrees,
        // d = (1, 1) gives -45.
        box->transform().setLocalRotation(std::atan2(-d.x, d.y) * eng::kRad2Deg);
        // A little longer than the chord so the boxes close over the outside of the curve.
        box->addComponent<eng::BoxCollider2D>(eng::Vec2{kRoadWidth, d.length() + 0.45f},
                                              eng::Vec2{}, true);
    }
}

void addChildren(eng::World& world, eng::GameObject& piece, const RoadTemplate& road,
                 const RoadTemplateHooks& hooks) {
    if (road.pedestrian) {
        eng::GameObject* p = world.create("Pedestrian", &piece);
        p->transform().setLocalPosition(local(road.pedestrian->position, road.rotation));
        // The catalogue angle is a world one; subtracting the piece's turn keeps it so once the
        // parent's rotation is added.
        p->transform().setLocalRotation(road.pedestrian->rotation - road.rotation);
        addPicture(*p, "roads/zebra", RoadTemplateBuilder::kMarkingOrder);
        if (hooks.pedestrian) hooks.pedestrian(*p, *road.pedestrian);
        // Switched off only after the hook has added its parts, so the crossing stays hidden until
        // something activates it.
        p->setActive(false);
    }
    if (road.streetlight) {
        eng::GameObject* s = world.create("streetlight", &piece);
        s->transform().setLocalPosition(local(road.streetlight->position, road.rotation));
        s->transform().setLocalRotation(road.streetlight->rotation - road.rotation);
        addPicture(*s, "roads/stop_line", RoadTemplateBuilder::kMarkingOrder);
        if (hooks.streetlight) hooks.streetlight(*s, *road.streetlight);
        s->setActive(false);
    }
    // Unlike the two above, no child is made here: the hook receives the whole piece and builds
    // what it needs.
    if (road.rail && hooks.rail) hooks.rail(piece, *road.rail);
}

}  // namespace

const RoadCatalog& RoadTemplateBuilder::catalog() {
    return RoadCatalog::shipped();
}

eng::GameObject* RoadTemplateBuilder::buildOne(eng::World& world, const RoadTemplate& road,
                                               const RoadTemplateHooks& hooks) {
    eng::GameObject* piece = world.create(road.name);
    piece->makeTemplate();
    piece->setTag("Road");
    // Must be set before addBounds, which copies the piece's layer to the boxes of a bend.
    piece->layer = world.layerFromName("Road");
    piece->transform().setLocalPosition(road.position);
    piece->transform().setLocalRotation(road.rotation);

    auto* picture = addPicture(*piece, road.sprite.name.c_str(), kRoadOrder);
    picture->size = road.sprite.size;
    // The piece's origin, as a fraction of the picture from its bottom-left corner.
    eng::Vec2 corner = road.sprite.center - road.sprite.size * 0.5f;
    // A picture of size (4, 6) centred at (1, 0) has its corner at (-1, -3), giving pivot (0.25,
    // 0.5). Both sides of the size must be non-zero.
    picture->pivot = {-corner.x / road.sprite.size.x, -corner.y / road.sprite.size.y};

    auto* points = piece->addComponent<PathPoints>();
    points->placeGap = road.placeGap;
    points->nextPlaceGap = road.nextPlaceGap;
    points->PointerPositionLeft = road.labels.left;
    points->PointerPositionRight = road.labels.right;
    points->PointerPositionLeftCrossing = road.labels.leftCrossing;
    points->PointerPositionRightCrossing = road.labels.rightCrossing;
    points->FixedLocationPointters = road.labels.fixed;
    if (road.labels.fixed) {
        points->FixedPoints = road.labels.fixedPoints;
        points->FixedPointTypeIndex = road.labels.fixedPointTypes;
    }

    addPath(world, *piece, road, *points);
    addBounds(world, *piece, road);
    addChildren(world, *piece, road, hooks);
    return piece;
}

std::vector<eng::GameObject*> RoadTemplateBuilder::build(eng::World& world,
                                                         const RoadCatalog& roads,
                                                         const RoadTemplateHooks& hooks) {
    std::vector<eng::GameObject*> out;
    out.reserve(roads.size());
    // Keeps catalogue order, because the resulting list is indexed by road code.
    for (const RoadTemplate& road : roads.all()) out.push_back(buildOne(world, road, hooks));
    return out;
}

eng::GameObject* RoadTemplateBuilder::makeBridge(eng::World& world, const RoadBridge& bridge,
                                                 eng::GameObject* parent) {
    eng::GameObject* deck = world.create("Bridge", parent);
    // World position and rotation, set after parenting, so the deck lands on the bridge's centre
    // wherever the parent stands.
    deck->transform().setPosition(eng::Vec3{bridge.centre, 0});
    deck->transform().setRotation(bridge.rotation);
    addPicture(*deck, "roads/bridge", kBridgeOrder);  // centred on the deck
    return deck;
}
