/*
 * Turns the road JSON into a table of templates indexed by road code. The read method parses the
 * text and passes each entry to a chain of functions that share one Reader, which keeps the first
 * fault and the name of the entry it was found in. Each function returns false at a fault, so the
 * chain stops there and the fault goes back to the caller. The table is built aside and moved in
 * only when every code has exactly one template, so a failed read leaves the catalogue empty. One
 * shared catalogue serves the whole process and is read on first use.
 */
#include "game/level/RoadCatalog.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// Reads one template, naming the template and the member in every fault. Every number is
// bounded: a coordinate far outside the few pieces a template spans, or a sampling or list size
// far beyond what is drawn, would make placement loop or allocate without end.
struct Reader {
    std::string entry;  // "entry 7" until the code is known, then "road 12"
    // Tells a refused list from an absent optional one, since the list helper returns null for
    // both.
    std::optional<TableError> fault;

    // Returns false so that a check can report and leave in one statement. A later fault does not
    // replace the first, which carries the entry name current when it was found.
    bool fail(const std::string& member, const std::string& what) {
        if (!fault) fault = TableError{std::string(RoadCatalog::kFile), 0, member, what, entry};
        return false;
    }
    // The pointer leads into the parsed document and is valid only as long as that is. Null means
    // that a "missing" fault has been recorded.
    const json* member(const json& obj, const char* key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            fail(where, "missing");
            return nullptr;
        }
        return &*it;
    }
    // Builds the dotted name used in faults: "path" and "loop" give "path.loop", while an empty
    // parent gives the key alone.
    static std::string at(const std::string& parent, const char* key) {
        return parent.empty() ? std::string(key) : parent + "." + key;
    }
    bool coordinate(const json& v, const std::string& where, float& out) {
        if (!v.is_number()) return fail(where, "not a vector of 2 or 3 numbers");
        const double d = v.get<double>();
        // The comparison is negated so that a value that is not a number would fail it too. It is
        // made on the double, before the narrowing to float.
        if (!(std::fabs(d) <= RoadLimits::kMaxCoordinate))
            return fail(where, excerpt(v) + " is outside -" + number(RoadLimits::kMaxCoordinate) +
                                   ".." + number(RoadLimits::kMaxCoordinate));
        out = static_cast<float>(d);
        return true;
    }
    // Two numbers leave z at 0, so [1, 2] becomes (1, 2, 0). The result is written only after all
    // the coordinates have passed, so a fault leaves `out` as it was.
    bool vec(const json& v, const std::string& where, eng::Vec3& out) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            return fail(where, "not a vector of 2 or 3 numbers");
        float c[3] = {0, 0, 0};
        for (size_t i = 0; i < v.size(); ++i)
            if (!coordinate(v[i], where, c[i])) return false;
        out = {c[0], c[1], c[2]};
        return true;
    }
    // An absent optional member counts as success and leaves `out` untouched, so the caller must
    // put the default there first.
    bool vec(const json& obj, const char* key, const std::string& parent, eng::Vec3& out,
             bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return required ? fail(at(parent, key), "missing") : true;
        return vec(*it, at(parent, key), out);
    }
    // A third number is accepted and checked like the others, then dropped.
    bool vec2(const json& obj, const char* key, const std::string& parent, eng::Vec2& out) {
        eng::Vec3 v;
        if (!vec(obj, key, parent, v, true)) return false;
        out = v.xy();
        return true;
    }
    // Both limits are inclusive. As with the vectors, an absent optional number keeps the value
    // already in `out`.
    bool number(const json& obj, const char* key, const std::string& parent, float& out,
                bool required, double lo, double hi) {
        auto it = obj.find(key);
        const std::string where = at(parent, key);
        if (it == obj.end()) return required ? fail(where, "missing") : true;
        if (!it->is_number()) return fail(where, "not a number");
        const double d = it->get<double>();
        if (!(d >= lo && d <= hi))
            return fail(where, excerpt(*it) + " is outside " + number(lo) + ".." + number(hi));
        out = static_cast<float>(d);
        return true;
    }
    bool integer(const json& obj, const char* key, const std::string& parent, int32_t& out,
                 bool required, int64_t lo, int64_t hi) {
        auto it = obj.find(key);
        const std::string where = at(parent, key);
        if (it == obj.end()) return required ? fail(where, "missing") : true;
        // A number written with a decimal point, such as 3.0, is held as floating point and is
        // refused here.
        if (!it->is_number_integer()) return fail(where, "not an integer");
        if (it->is_number_unsigned() ? it->get<uint64_t>() > static_cast<uint64_t>(hi)
                                     : (it->get<int64_t>() < lo || it->get<int64_t>() > hi))
            return fail(where, excerpt(*it) + " is outside " + std::to_string(lo) + ".." +
                                   std::to_string(hi));
        out = static_cast<int32_t>(it->get<int64_t>());
        return true;
    }
    // Success means the text has at least one character, which plainSpriteName relies on. The
    // length is counted in bytes, so letters outside ASCII use up the limit faster.
    bool text(const json& obj, const char* key, const std::string& parent, std::string& out) {
        const std::string where = at(parent, key);
        const json* v = member(obj, key, where);
        if (!v) return false;
        if (!v->is_string()) return fail(where, "not text");
        out = v->get<std::string>();
        if (out.empty() || out.size() > RoadLimits::kMaxName)
            return fail(where, "empty or longer than " + std::to_string(RoadLimits::kMaxName) +
                                   " characters");
        return true;
    }
    bool heading(const json& obj, const char* key, RoadHeading& out) {
        std::string s;
        if (!text(obj, key, "", s)) return false;
        auto h = roadheading::parse(s);
        // The text helper has already found the key, as operator[] on a const object requires.
        if (!h) return fail(key, excerpt(obj[key]) + " is not one of U, R, D, L");
        out = *h;
        return true;
    }
    // A list member of at most `most` entries.
    const json* list(const json& obj, const char* key, const std::string& parent, size_t least,
                     size_t most, bool required, const char* what) {
        const std::string where = at(parent, key);
        auto it = obj.find(key);
        // An optional list that is absent gives null without a fault. Callers that pass `required`
        // as false have to look at `fault` to know whether to go on.
        if (it == obj.end()) {
            if (required) fail(where, "missing");
            return nullptr;
        }
        if (!it->is_array()) {
            fail(where, std::string("not a list of ") + what);
            return nullptr;
        }
        // The size is checked before any entry is read, which also limits how far the caller's own
        // list can grow.
        if (it->size() < least || it->size() > most) {
            fail(where, std::to_string(it->size()) + " " + what + "; " + std::to_string(least) +
                            " to " + std::to_string(most) + " are allowed");
            return nullptr;
        }
        return &*it;
    }

    // A stream prints a limit such as 360 as "360", where std::to_string would give "360.000000".
    static std::string number(double d) {
        std::ostringstream o;
        o << d;
        return o.str();
    }
    // What the member holds, cut short: a hostile file may hold anything there.
    static std::string excerpt(const json& v) { return eng::JsonAsset::quote(v, 21); }
};

// A sprite is named like "roads/straight_vertical": a path below assets/sprites, no way out.
bool plainSpriteName(const std::string& name) {
    // Calling front() needs a name that is not empty, which Reader::text has made sure of. The
    // loop below also refuses capitals and dots, so neither "Roads/bend" nor "roads/bend.png"
    // passes.
    if (name.front() == '/' || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '/' || c == '-'))
            return false;
    return true;
}

// Appends to the template's node list, so `out` must be a fresh template. A path needs at least
// two nodes, the fewest that make a curve.
bool readPath(Reader& r, const json& t, RoadTemplate& out) {
    const json* path = r.member(t, "path", "path");
    if (!path) return false;
    if (!path->is_object()) return r.fail("path", "not an object");
    if (!r.integer(*path, "segmentsForCurve", "path", out.segmentsForCurve, false, 1,
                   RoadLimits::kMaxSegmentsForCurve))
        return false;
    if (auto it = path->find("loop"); it != path->end()) {
        if (!it->is_boolean()) return r.fail("path.loop", "not true or false");
        out.loop = it->get<bool>();
    }
    const json* nodes =
        r.list(*path, "nodes", "path", 2, RoadLimits::kMaxNodes, true, "path nodes");
    if (!nodes) return false;
    for (size_t i = 0; i < nodes->size(); ++i) {
        const json& n = (*nodes)[i];
        const std::string where = "path.nodes[" + std::to_string(i) + "]";
        if (!n.is_object()) return r.fail(where, "not an object");
        PathNode node;
        if (!r.vec(n, "position", where, node.position, true)) return false;
        // The handles start at the node itself because the optional reads below leave them alone
        // when absent. Nodes at (0, 0) and (0, 4) without handles then give the control points (0,
        // 0), (0, 0), (0, 4), (0, 4), which is a straight line.
        node.handleIn = node.handleOut = node.position;
        if (!r.vec(n, "in", where, node.handleIn, false) ||
            !r.vec(n, "out", where, node.handleOut, false))
            return false;
        out.nodes.push_back(node);
    }
    return true;
}

// The four side offsets are required. The fixed points and their types are optional, but have to
// agree in number.
bool readLabels(Reader& r, const json& t, RoadLabelPoints& out) {
    const json* l = r.member(t, "labels", "labels");
    if (!l) return false;
    if (!l->is_object()) return r.fail("labels", "not an object");
    if (!r.vec(*l, "left", "labels", out.left, true) ||
        !r.vec(*l, "right", "labels", out.right, true) ||
        !r.vec(*l, "leftCrossing", "labels", out.leftCrossing, true) ||
        !r.vec(*l, "rightCrossing", "labels", out.rightCrossing, true))
        return false;
    if (auto it = l->find("fixed"); it != l->end()) {
        if (!it->is_boolean()) return r.fail("labels.fixed", "not true or false");
        out.fixed = it->get<bool>();
    }
    if (!r.fault)
        if (const json* points = r.list(*l, "fixedPoints", "labels", 0, RoadLimits::kMaxFixedPoints,
                                        false, "points"))
            for (const json& p : *points) {
                eng::Vec3 v;
                if (!r.vec(p, "labels.fixedPoints", v)) return false;
                out.fixedPoints.push_back(v);
            }
    // A refused fixedPoints list skips its loop just as an absent one does, so the fault decides
    // whether the types are read at all.
    if (!r.fault)
        if (const json* types = r.list(*l, "fixedPointTypes", "labels", 0,
                                       RoadLimits::kMaxFixedPoints, false, "types"))
            for (const json& p : *types) {
                if (!p.is_number_integer() || p.get<int64_t>() < 0 || p.get<int64_t>() > 1)
                    return r.fail("labels.fixedPointTypes", Reader::excerpt(p) + " is not 0 or 1");
                out.fixedPointTypes.push_back(p.get<int32_t>());
            }
    if (r.fault) return false;
    // Two points need two types. Both lists absent compare as 0 and 0 and pass.
    if (out.fixedPointTypes.size() != out.fixedPoints.size())
        return r.fail("labels.fixedPointTypes", "differ in length from labels.fixedPoints");
    return true;
}

// Needs at least one polygon, each with three points or more, since fewer enclose no area. Points
// may have a z, which is checked and then dropped. A fault part way leaves the earlier polygons in
// `out`, which the caller throws away with the template.
bool readSurface(Reader& r, const json& t, RoadTemplate& out) {
    const json* s = r.list(t, "surface", "", 1, RoadLimits::kMaxSurfacePolygons, true, "polygons");
    if (!s) return false;
    for (const json& poly : *s) {
        if (!poly.is_array() || poly.size() < 3 || poly.size() > RoadLimits::kMaxPolygonPoints)
            return r.fail("surface", "a polygon has fewer than 3 or more than " +
                                         std::to_string(RoadLimits::kMaxPolygonPoints) + " points");
        std::vector<eng::Vec2> pts;
        for (const json& p : poly) {
            eng::Vec3 v;
            if (!r.vec(p, "surface", v)) return false;
            pts.push_back(v.xy());
        }
        out.surface.push_back(std::move(pts));
    }
    return true;
}

// The sprite is required; the pedestrian, the streetlight and the rail may each be absent or null,
// which both mean that the piece has none. Each of these is filled in a local first, so the
// template holds either a fully read spot or nothing.
bool readChildren(Reader& r, const json& t, RoadTemplate& out) {
    const json* sprite = r.member(t, "sprite", "sprite");
    if (!sprite) return false;
    if (!sprite->is_object()) return r.fail("sprite", "not an object");
    if (!r.text(*sprite, "name", "sprite", out.sprite.name) ||
        !r.vec2(*sprite, "center", "sprite", out.sprite.center) ||
        !r.vec2(*sprite, "size", "sprite", out.sprite.size))
        return false;
    if (!plainSpriteName(out.sprite.name))
        return r.fail("sprite.name", "not a plain name of lower-case letters, digits, _ and /");
    // Rotations may turn either way, up to the same limit.
    constexpr double kTurn = RoadLimits::kMaxRotation;
    if (auto it = t.find("pedestrian"); it != t.end() && !it->is_null()) {
        RoadPedestrianSpot p;
        if (!it->is_object()) return r.fail("pedestrian", "not an object");
        if (!r.vec(*it, "position", "pedestrian", p.position, true) ||
            !r.number(*it, "rotation", "pedestrian", p.rotation, false, -kTurn, kTurn) ||
            !r.vec(*it, "from", "pedestrian", p.from, true) ||
            !r.vec(*it, "to", "pedestrian", p.to, true))
            return false;
        out.pedestrian = p;
    }
    if (auto it = t.find("streetlight"); it != t.end() && !it->is_null()) {
        RoadStreetlightSpot s;
        if (!it->is_object()) return r.fail("streetlight", "not an object");
        if (!r.vec(*it, "position", "streetlight", s.position, true) ||
            !r.number(*it, "rotation", "streetlight", s.rotation, false, -kTurn, kTurn) ||
            !r.vec(*it, "pole", "streetlight", s.pole, true))
            return false;
        out.streetlight = s;
    }
    if (auto it = t.find("rail"); it != t.end() && !it->is_null()) {
        RoadRailSpot s;
        if (!it->is_object()) return r.fail("rail", "not an object");
        if (!r.vec(*it, "position", "rail", s.position, true) ||
            !r.number(*it, "rotation", "rail", s.rotation, false, -kTurn, kTurn) ||
            !r.number(*it, "reach", "rail", s.reach, true, 0, RoadLimits::kMaxCoordinate))
            return false;
        out.rail = s;
    }
    return true;
}

// Reads the code before anything else, because the later faults are named by it: "entry 7" becomes
// "road 12" once the code 12 is known. The range check on the code also makes it a valid index
// into the table that the caller fills.
bool readTemplate(Reader& r, const json& t, RoadTemplate& out) {
    if (!t.is_object()) return r.fail("", "not an object");
    if (!r.integer(t, "code", "", out.code, true, 0, RoadCatalog::kRoadCodes - 1)) return false;
    r.entry = "road " + std::to_string(out.code);
    constexpr double kTurn = RoadLimits::kMaxRotation;
    if (!r.text(t, "name", "", out.name) || !r.heading(t, "enter", out.enter) ||
        !r.heading(t, "leave", out.leave) || !r.vec(t, "position", "", out.position, false) ||
        !r.number(t, "rotation", "", out.rotation, false, -kTurn, kTurn) ||
        !r.number(t, "length", "", out.length, false, 0, RoadLimits::kMaxCoordinate) ||
        !r.vec(t, "placeGap", "", out.placeGap, true) ||
        !r.vec(t, "nextPlaceGap", "", out.nextPlaceGap, true))
        return false;
    // The order decides which fault is reported when an entry has several: path, then labels,
    // surface and the parts placed on the piece.
    return readPath(r, t, out) && readLabels(r, t, out.labels) && readSurface(r, t, out) &&
           readChildren(r, t, out);
}

}  // namespace

std::optional<TableError> RoadCatalog::read(std::string_view text) {
    // Emptied before parsing, so that templates of an earlier read do not outlive a failed one.
    roads_.clear();
    json doc;
    std::string why;
    const bool parsed = eng::JsonAsset::parse(text, doc, &why);
    Reader r;
    // For faults of the file as a whole, which name neither an entry nor a member.
    auto whole = [](std::string what) {
        return TableError{std::string(kFile), 0, "", std::move(what)};
    };
    if (!parsed) return whole("not JSON (" + why + ")");
    // A document that is not an object takes the end iterator, so a bare array gets the same
    // message as an object without "roads".
    auto list = doc.is_object() ? doc.find("roads") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array())
        return whole("no \"roads\" list");
    // With each code allowed once, a longer list must repeat one, so it is refused before its
    // entries are read.
    if (list->size() > static_cast<size_t>(kRoadCodes))
        return whole(std::to_string(list->size()) + " roads; codes run 0.." +
                     std::to_string(kRoadCodes - 1));
    // One slot for each code. A slot counts as filled when its code equals its index, so a new
    // RoadTemplate has to start with a code outside 0..kRoadCodes - 1; otherwise that slot would
    // look taken.
    std::vector<RoadTemplate> roads(kRoadCodes);
    for (size_t index = 0; index < list->size(); ++index) {
        // Counted from 1, so the first element is "entry 1".
        r.entry = "entry " + std::to_string(index + 1);
        RoadTemplate tpl;
        if (!readTemplate(r, (*list)[index], tpl)) return r.fault;
        // The entry is called "road N" by now, so the fault names the repeated code.
        if (roads[tpl.code].code == tpl.code) {
            r.fail("code", "given twice");
            return r.fault;
        }
        roads[tpl.code] = std::move(tpl);
    }
    // Entries may come in any order, but no code may be left out. The lowest missing one is
    // reported.
    for (int32_t c = 0; c < kRoadCodes; ++c)
        if (roads[c].code != c)
            return TableError{std::string(kFile), 0, "", "missing", "road " + std::to_string(c)};
    // From here on the template at index c has code c, for every c.
    roads_ = std::move(roads);
    return std::nullopt;
}

// The same read for callers that want a yes or no. The message is written only on failure, and
// `error` may be null.
bool RoadCatalog::parse(std::string_view text, std::string* error) {
    auto fault = read(text);
    if (fault && error) *error = fault->message();
    return !fault;
}

const RoadCatalog& RoadCatalog::shipped() {
    // A local static is initialised once, even if several threads ask for it first at the same
    // time. After a failure the catalogue stays empty for the rest of the process, and the error
    // is logged that one time.
    static const RoadCatalog roads = [] {
        // The start-up check has refused a faulty file before any level is laid; a program
        // that skips it (a tool, a test) hears of the fault here.
        RoadCatalog c;
        std::string text, error;
        if (!eng::Assets::readText(kFile, text, &error))
            error = std::string(kFile) + ": " + error;
        else if (auto fault = c.read(text))
            error = fault->message();
        // Passed through "%s" because the message can quote the file, and a percent sign in it
        // must not be taken as a format.
        if (!error.empty()) eng::log(eng::LogLevel::Error, "%s", error.c_str());
        return c;
    }();
    return roads;
}
