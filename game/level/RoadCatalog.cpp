#include "game/level/RoadCatalog.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"

namespace {

using nlohmann::json;

struct Reader {
    std::string where;
    std::string* error;

    bool fail(const std::string& what) {
        if (error) *error = "roads: " + where + ": " + what;
        return false;
    }
    const json* member(const json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            fail(std::string("missing \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }
    bool vec(const json& v, const char* key, eng::Vec3& out) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            return fail(std::string("\"") + key + "\" is not a vector of 2 or 3 numbers");
        float c[3] = {0, 0, 0};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number())
                return fail(std::string("\"") + key + "\" is not a vector of 2 or 3 numbers");
            c[i] = v[i].get<float>();
        }
        out = {c[0], c[1], c[2]};
        return true;
    }
    bool vec(const json& obj, const char* key, eng::Vec3& out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return required ? fail(std::string("missing \"") + key + "\"") : true;
        return vec(*it, key, out);
    }
    bool vec2(const json& obj, const char* key, eng::Vec2& out) {
        eng::Vec3 v;
        if (!vec(obj, key, v, true)) return false;
        out = v.xy();
        return true;
    }
    bool number(const json& obj, const char* key, float& out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return required ? fail(std::string("missing \"") + key + "\"") : true;
        if (!it->is_number()) return fail(std::string("\"") + key + "\" is not a number");
        out = it->get<float>();
        return true;
    }
    bool integer(const json& obj, const char* key, int32_t& out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return required ? fail(std::string("missing \"") + key + "\"") : true;
        if (!it->is_number_integer()) return fail(std::string("\"") + key + "\" is not an integer");
        out = it->get<int32_t>();
        return true;
    }
    bool text(const json& obj, const char* key, std::string& out) {
        const json* v = member(obj, key);
        if (!v) return false;
        if (!v->is_string()) return fail(std::string("\"") + key + "\" is not text");
        out = v->get<std::string>();
        return true;
    }
    bool heading(const json& obj, const char* key, RoadHeading& out) {
        std::string s;
        if (!text(obj, key, s)) return false;
        auto h = roadheading::parse(s);
        if (!h) return fail(std::string("\"") + key + "\" is not one of U, R, D, L");
        out = *h;
        return true;
    }
};

bool readPath(Reader& r, const json& t, RoadTemplate& out) {
    const json* path = r.member(t, "path");
    if (!path) return false;
    if (!path->is_object()) return r.fail("\"path\" is not an object");
    if (!r.integer(*path, "segmentsForCurve", out.segmentsForCurve, false)) return false;
    if (out.segmentsForCurve < 1) return r.fail("\"segmentsForCurve\" is below 1");
    if (auto it = path->find("loop"); it != path->end()) {
        if (!it->is_boolean()) return r.fail("\"loop\" is not true or false");
        out.loop = it->get<bool>();
    }
    const json* nodes = r.member(*path, "nodes");
    if (!nodes) return false;
    if (!nodes->is_array() || nodes->size() < 2) return r.fail("a path needs two nodes or more");
    for (const json& n : *nodes) {
        if (!n.is_object()) return r.fail("a path node is not an object");
        PathNode node;
        if (!r.vec(n, "position", node.position, true)) return false;
        node.handleIn = node.handleOut = node.position;
        if (!r.vec(n, "in", node.handleIn, false) || !r.vec(n, "out", node.handleOut, false))
            return false;
        out.nodes.push_back(node);
    }
    return true;
}

bool readLabels(Reader& r, const json& t, RoadLabelPoints& out) {
    const json* l = r.member(t, "labels");
    if (!l) return false;
    if (!l->is_object()) return r.fail("\"labels\" is not an object");
    if (!r.vec(*l, "left", out.left, true) || !r.vec(*l, "right", out.right, true) ||
        !r.vec(*l, "leftCrossing", out.leftCrossing, true) ||
        !r.vec(*l, "rightCrossing", out.rightCrossing, true))
        return false;
    if (auto it = l->find("fixed"); it != l->end()) {
        if (!it->is_boolean()) return r.fail("\"fixed\" is not true or false");
        out.fixed = it->get<bool>();
    }
    if (auto it = l->find("fixedPoints"); it != l->end()) {
        if (!it->is_array()) return r.fail("\"fixedPoints\" is not a list");
        for (const json& p : *it) {
            eng::Vec3 v;
            if (!r.vec(p, "fixedPoints", v)) return false;
            out.fixedPoints.push_back(v);
        }
    }
    if (auto it = l->find("fixedPointTypes"); it != l->end()) {
        if (!it->is_array()) return r.fail("\"fixedPointTypes\" is not a list");
        for (const json& p : *it) {
            if (!p.is_number_integer()) return r.fail("\"fixedPointTypes\" holds a non-integer");
            out.fixedPointTypes.push_back(p.get<int32_t>());
        }
    }
    if (out.fixedPointTypes.size() != out.fixedPoints.size())
        return r.fail("\"fixedPointTypes\" and \"fixedPoints\" differ in length");
    return true;
}

bool readSurface(Reader& r, const json& t, RoadTemplate& out) {
    const json* s = r.member(t, "surface");
    if (!s) return false;
    if (!s->is_array() || s->empty()) return r.fail("\"surface\" is not a list of polygons");
    for (const json& poly : *s) {
        if (!poly.is_array() || poly.size() < 3) return r.fail("a surface polygon has < 3 points");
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

bool readChildren(Reader& r, const json& t, RoadTemplate& out) {
    const json* sprite = r.member(t, "sprite");
    if (!sprite) return false;
    if (!sprite->is_object()) return r.fail("\"sprite\" is not an object");
    if (!r.text(*sprite, "name", out.sprite.name) ||
        !r.vec2(*sprite, "center", out.sprite.center) || !r.vec2(*sprite, "size", out.sprite.size))
        return false;
    if (auto it = t.find("pedestrian"); it != t.end() && !it->is_null()) {
        RoadPedestrianSpot p;
        if (!it->is_object()) return r.fail("\"pedestrian\" is not an object");
        if (!r.vec(*it, "position", p.position, true) ||
            !r.number(*it, "rotation", p.rotation, false) || !r.vec(*it, "from", p.from, true) ||
            !r.vec(*it, "to", p.to, true))
            return false;
        out.pedestrian = p;
    }
    if (auto it = t.find("streetlight"); it != t.end() && !it->is_null()) {
        RoadStreetlightSpot s;
        if (!it->is_object()) return r.fail("\"streetlight\" is not an object");
        if (!r.vec(*it, "position", s.position, true) ||
            !r.number(*it, "rotation", s.rotation, false) || !r.vec(*it, "pole", s.pole, true))
            return false;
        out.streetlight = s;
    }
    if (auto it = t.find("rail"); it != t.end() && !it->is_null()) {
        RoadRailSpot s;
        if (!it->is_object()) return r.fail("\"rail\" is not an object");
        if (!r.vec(*it, "position", s.position, true) ||
            !r.number(*it, "rotation", s.rotation, false) || !r.number(*it, "reach", s.reach, true))
            return false;
        out.rail = s;
    }
    return true;
}

bool readTemplate(Reader& r, const json& t, RoadTemplate& out) {
    if (!t.is_object()) return r.fail("not an object");
    if (!r.integer(t, "code", out.code, true)) return false;
    r.where = "road " + std::to_string(out.code);
    if (!r.text(t, "name", out.name) || !r.heading(t, "enter", out.enter) ||
        !r.heading(t, "leave", out.leave) || !r.vec(t, "position", out.position, false) ||
        !r.number(t, "rotation", out.rotation, false) ||
        !r.number(t, "length", out.length, false) || !r.vec(t, "placeGap", out.placeGap, true) ||
        !r.vec(t, "nextPlaceGap", out.nextPlaceGap, true))
        return false;
    return readPath(r, t, out) && readLabels(r, t, out.labels) && readSurface(r, t, out) &&
           readChildren(r, t, out);
}

}  // namespace

bool RoadCatalog::parse(std::string_view text, std::string* error) {
    roads_.clear();
    json doc = json::parse(text, nullptr, false);
    Reader r{"file", error};
    if (doc.is_discarded()) return r.fail("not JSON");
    auto list = doc.find("roads");
    if (!doc.is_object() || list == doc.end() || !list->is_array())
        return r.fail("no \"roads\" list");
    std::vector<RoadTemplate> roads(kRoadCodes);
    size_t index = 0;
    for (const json& t : *list) {
        r.where = "entry " + std::to_string(index++);
        RoadTemplate tpl;
        if (!readTemplate(r, t, tpl)) return false;
        if (tpl.code < 0 || tpl.code >= kRoadCodes) return r.fail("code outside 0..48");
        if (roads[tpl.code].code == tpl.code) return r.fail("code given twice");
        roads[tpl.code] = std::move(tpl);
    }
    for (int32_t c = 0; c < kRoadCodes; ++c)
        if (roads[c].code != c) {
            r.where = "road " + std::to_string(c);
            return r.fail("missing");
        }
    roads_ = std::move(roads);
    return true;
}

const RoadCatalog& RoadCatalog::shipped() {
    static const RoadCatalog roads = [] {
        RoadCatalog c;
        std::string text, error;
        if (!eng::Assets::readText("content/roads", text, &error) || !c.parse(text, &error))
            std::fprintf(stderr, "curbside: %s\n", error.c_str());
        return c;
    }();
    return roads;
}
