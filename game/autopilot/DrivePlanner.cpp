#include "game/autopilot/DrivePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/autopilot/RoadTrack.h"

namespace {

// Room kept around the car, and the hazards' own margins: what is seen is never exact.
constexpr float kCarMargin = 0.1f;
constexpr float kMoverMargin = 0.2f;
constexpr float kFigureMargin = 0.3f;
constexpr float kRedMargin = 0.3f;
// When nothing is clear with the usual room, the room is cut to this share: a close pass beats
// braking into the path of what is coming.
constexpr float kTightRoom = 0.2f;
constexpr float kStreetReach = 14;  // how far down a cross street its cars matter
// A unit of average progress is worth this much risk: 10 units ahead buys 3 %.
constexpr float kProgressWeight = 0.003f;
// When each way switches between holding and lifting (seconds ahead): finely at first.
constexpr float kSwitchTimes[] = {0, 0.05f, 0.1f, 0.15f, 0.25f, 0.35f, 0.5f, 0.75f,
                                  1, 1.25f, 1.5f, 2,     2.5f,  3,     3.5f, 4};
// When a short lift starts, and how long it lasts (lifting from full speed halves it in 0.1 s).
constexpr float kDabAt[] = {0.1f, 0.25f, 0.5f, 0.75f, 1, 1.5f};
constexpr float kDabFor[] = {0.05f, 0.1f, 0.2f, 0.35f};

// Standing after a drop-off, the car waits: the law keeps a standing car standing.
float nextSpeed(const DrivePlanner::CarModel& car, float v, bool hold) {
    return car.law.next(v, hold, DrivePlanner::kStep);
}

Box grown(Box b, float by) {
    b.half = {b.half.x + by, b.half.y + by};
    return b;
}

// The lane a source's cars drive along, as a box from the source down the street.
Box laneOf(const HazardView::Source& src) {
    Box b;
    b.c = src.origin + src.direction * (0.5f * kStreetReach);
    b.half = {src.half.x + kMoverMargin, 0.5f * kStreetReach};
    b.up = src.direction;
    return b;
}

// Whether the car's box is on a curving street's way, and if so how far along it (from the
// source) the piece it is on starts, plus where on that piece it is.
bool onRoute(const HazardView::Route& route, const Box& car, float& along) {
    const float r = car.radius();
    if (car.c.x + r < route.lo.x - 1 || car.c.x - r > route.hi.x + 1 ||
        car.c.y + r < route.lo.y - 1 || car.c.y - r > route.hi.y + 1)
        return false;
    for (size_t k = 0; k < route.runs.size(); ++k) {
        if (!Overlap(car, route.runs[k])) continue;
        const size_t last = std::min(route.pieces.size(), (k + 1) * HazardView::Route::kRun);
        for (size_t i = k * HazardView::Route::kRun; i < last; ++i) {
            const Box piece = grown(route.pieces[i], kMoverMargin);
            if (!Overlap(car, piece)) continue;
            const float into =
                eng::Vec2::dot(car.c - piece.c, piece.up) + piece.half.y - kMoverMargin;
            along = route.startsAt[i] + std::clamp(into, 0.0f, 2 * route.pieces[i].half.y);
            return true;
        }
    }
    return false;
}

}  // namespace

void DrivePlanner::Relevant(const RoadTrack& road, const HazardView& view, float carS, double now) {
    // Everything the car could reach in the horizon, as a box around that stretch of road.
    const float reach = (kHorizon + kTail) * 20 + 3;
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    size_t hint = 0;
    for (float s = carS - 2; s <= carS + reach; s += 1.0f) {
        const eng::Vec2 p = road.PointAt(s, &hint);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    lo = lo - eng::Vec2{2, 2};
    hi = hi + eng::Vec2{2, 2};
    auto touches = [&](eng::Vec2 a, eng::Vec2 b, float r) {
        return std::max(a.x, b.x) + r >= lo.x && std::min(a.x, b.x) - r <= hi.x &&
               std::max(a.y, b.y) + r >= lo.y && std::min(a.y, b.y) - r <= hi.y;
    };
    const auto& movers = view.Movers();
    for (size_t i = 0; i < movers.size() && i < moverNear_.size(); ++i) {
        const auto& m = movers[i];
        if (!m.path) {
            moverNear_[i] =
                touches(m.box.c, m.box.c + m.velocity * (kHorizon + kTail), m.box.radius());
            continue;
        }
        // A steered car: where it will be at every check, worked out once.
        moverNear_[i] = false;
        for (size_t k = 0; k < kPathChecks; ++k) {
            const Box b = HazardView::MoverAt(m, static_cast<float>(k) * kCheck);
            pathBoxes_[i][k] = b;
            moverNear_[i] = moverNear_[i] || touches(b.c, b.c, b.radius());
        }
    }
    const auto& figures = view.Figures();
    for (size_t i = 0; i < figures.size() && i < figureNear_.size(); ++i) {
        const auto& f = figures[i];
        figureNear_[i] =
            touches(f.start, f.target, f.box.radius()) || touches(f.box.c, f.box.c, f.box.radius());
        if (!figureNear_[i] || i >= kTabledFigures) continue;
        for (size_t k = 0; k < kAllChecks; ++k) {
            const double t = now + static_cast<double>(k) * kCheck;
            figureAt_[i][k] = {view.FigureAt(f, t), view.FigureAt(f, t + 0.15)};
        }
    }
    const auto& lights = view.LightLines();
    for (size_t i = 0; i < lights.size() && i < lightNear_.size(); ++i)
        lightNear_[i] = touches(lights[i].c, lights[i].c, lights[i].radius());
    const auto& sources = view.Sources();
    for (size_t i = 0; i < sources.size() && i < sourceNear_.size(); ++i) {
        const auto& src = sources[i];
        sourceNear_[i] = src.route
                             ? touches(src.route->lo, src.route->hi, 1.0f)
                             : touches(src.origin, src.origin + src.direction * kStreetReach, 1.0f);
    }
}

float DrivePlanner::Risk(const HazardView::Source& src, const Crossing& c, double now) {
    if (c.count == 0) return 0;
    // Cars to come: the next one leaves within its window (not before now, or it would be seen)
    // and the ones after it a gap later each; speeds anywhere in the street's range.
    constexpr int kTimes = 7, kSpeeds = 4;
    float clear = 1;
    // Enough cars to cover every way's whole play: leaving later must not look safer only
    // because no car was thought of that far ahead.
    const float lastOut = c.passes[static_cast<size_t>(c.count - 1)].out;
    for (int k = 1; k <= 12; ++k) {
        double a = src.NextEarliest() + (k - 1) * src.gapMin;
        double b = src.NextLatest() + (k - 1) * src.gapMax;
        if (a - now > lastOut + 0.5) break;
        a = std::max(a, now);
        if (b < a) continue;
        int hits = 0, total = 0;
        for (int i = 0; i < kTimes; ++i) {
            const double ts = a + (b - a) * (i + 0.5) / kTimes - now;  // seconds ahead
            for (int j = 0; j < kSpeeds; ++j) {
                const float u = src.speedMin + (src.speedMax - src.speedMin) * (j + 0.5f) / kSpeeds;
                ++total;
                for (int n = 0; n < c.count; ++n) {
                    const Passage& pass = c.passes[static_cast<size_t>(n)];
                    // The unseen car against the car over the pass, from when it is out: its
                    // lead along the lane changes linearly, so the closest moment is one of the
                    // ends unless the lead changes sign between them.
                    const double t0 = std::max(static_cast<double>(pass.in), ts);
                    const double t1 = pass.out;
                    if (t0 > t1) continue;
                    const double span = pass.out - pass.in;
                    const double f0 = span > 0 ? (t0 - pass.in) / span : 0;
                    const double along0 = pass.along + (pass.alongOut - pass.along) * f0;
                    const double lead0 = u * (t0 - ts) - along0;
                    const double lead1 = u * (t1 - ts) - pass.alongOut;
                    const float reach = pass.extent + src.half.y + kMoverMargin;
                    if ((lead0 < 0) != (lead1 < 0) || std::fabs(lead0) < reach ||
                        std::fabs(lead1) < reach) {
                        ++hits;
                        break;
                    }
                }
            }
        }
        clear *= 1 - static_cast<float>(hits) / static_cast<float>(total);
    }
    return 1 - clear;
}

DrivePlanner::Outcome DrivePlanner::Play(const RoadTrack& road, const HazardView& view,
                                         const RoadTrack::Cursor& at, const CarModel& car,
                                         double now, const Way& way, float stopS, float room) {
    float v = car.speed;
    RoadTrack::Cursor cur = at;
    const float carS = road.Distance(at);
    float s = carS;
    const float carMargin = kCarMargin * room, moverMargin = kMoverMargin * room;
    const float figureMargin = kFigureMargin * room, redMargin = kRedMargin * room;
    const auto& movers = view.Movers();
    const auto& figures = view.Figures();
    const auto& lights = view.LightLines();
    const auto& sources = view.Sources();
    const size_t nSources = std::min(sources.size(), kMaxSources);
    for (size_t i = 0; i < nSources; ++i) crossings_[i] = Crossing{};
    std::array<bool, 16> onLight{};
    const int checks = static_cast<int>((kHorizon + kTail) / kCheck + 0.5f);
    const int most = static_cast<int>(kLongest / kCheck + 0.5f);
    const int steps = static_cast<int>(kCheck / kStep + 0.5f);
    Outcome result{-1, 0, 0};
    float travelled = 0;
    // What does not change over the play, worked out once: the boxes' reach (the far test that
    // rules most of them out at a glance) and the straight lanes.
    const float carReach = Box{{}, {car.half.x + carMargin, car.half.y + carMargin}}.radius();
    for (size_t i = 0; i < movers.size() && i < moverReach_.size(); ++i)
        moverReach_[i] = carReach + grown(movers[i].box, moverMargin).radius();
    for (size_t i = 0; i < figures.size() && i < figureReach_.size(); ++i)
        figureReach_[i] = carReach + grown(figures[i].box, figureMargin).radius();
    for (size_t i = 0; i < nSources; ++i)
        if (!sources[i].route) lanes_[i] = laneOf(sources[i]);
    auto farApart = [](eng::Vec2 a, eng::Vec2 b, float reach) {
        const eng::Vec2 d = b - a;
        return eng::Vec2::dot(d, d) > reach * reach;
    };
    // Every way is played on until it is clear of the road ahead (or halts at a stop line), so
    // that none looks safe only by leaving the danger for later.
    for (int k = 0; k <= most && result.contact < 0; ++k) {
        if (k > checks && (s >= carS + clearAhead_ || (v == 0 && stopS >= 0))) break;
        const float t = static_cast<float>(k) * kCheck;
        if (k <= checks) travelled += s - carS;
        const eng::Vec2 p = cur.position;
        const eng::Vec2 dir = cur.heading;
        const Box carBox{p, {car.half.x + carMargin, car.half.y + carMargin}, dir};
        for (size_t i = 0; i < movers.size() && i < moverNear_.size() && t <= kHorizon; ++i) {
            if (!moverNear_[i]) continue;
            Box b = movers[i].box;
            if (!movers[i].path)
                b.c = b.c + movers[i].velocity * t;
            else if (static_cast<size_t>(k) < kPathChecks)
                b = pathBoxes_[i][static_cast<size_t>(k)];
            else
                b = HazardView::MoverAt(movers[i], t);
            if (farApart(p, b.c, moverReach_[i])) continue;
            if (Overlap(carBox, grown(b, moverMargin))) result.contact = t;
        }
        for (size_t i = 0; i < figures.size() && i < figureNear_.size(); ++i) {
            if (!figureNear_[i]) continue;
            Box b = grown(figures[i].box, figureMargin);
            // A moment later too: the walk's timing is known only to a frame or two.
            const bool tabled = i < kTabledFigures && static_cast<size_t>(k) < kAllChecks;
            b.c = tabled ? figureAt_[i][static_cast<size_t>(k)][0]
                         : view.FigureAt(figures[i], now + t);
            if (!farApart(p, b.c, figureReach_[i]) && Overlap(carBox, b)) result.contact = t;
            b.c = tabled ? figureAt_[i][static_cast<size_t>(k)][1]
                         : view.FigureAt(figures[i], now + t + 0.15);
            if (!farApart(p, b.c, figureReach_[i]) && Overlap(carBox, b)) result.contact = t;
        }
        for (size_t i = 0; i < lights.size() && i < lightNear_.size(); ++i) {
            if (!lightNear_[i]) continue;
            const bool on = Overlap(carBox, lights[i]);
            // Only driving onto the line counts, and only while red.
            if (on && !onLight[i] && k > 0 && view.RedAt(now + t, redMargin)) result.contact = t;
            onLight[i] = on || (k == 0 && Overlap(carBox, grown(lights[i], 0.1f)));
        }
        for (size_t i = 0; i < nSources; ++i) {
            if (!sourceNear_[i]) continue;
            Crossing& c = crossings_[i];
            float routeAlong = 0;
            const bool on = sources[i].route ? onRoute(*sources[i].route, carBox, routeAlong)
                                             : Overlap(carBox, lanes_[i]);
            const float along = sources[i].route
                                    ? routeAlong
                                    : eng::Vec2::dot(p - sources[i].origin, sources[i].direction);
            if (on && !c.on && c.count < Crossing::kMost) {
                Passage& pass = c.passes[static_cast<size_t>(c.count++)];
                pass.in = t;
                pass.along = along;
                const eng::Vec2 u = carBox.right();
                const eng::Vec2 w = carBox.up;
                // Along a curve the way's direction changes: the car's longer half.
                pass.extent =
                    sources[i].route
                        ? std::max(carBox.half.x, carBox.half.y)
                        : carBox.half.x * std::fabs(eng::Vec2::dot(u, sources[i].direction)) +
                              carBox.half.y * std::fabs(eng::Vec2::dot(w, sources[i].direction));
            }
            if (on && c.count > 0) {
                Passage& pass = c.passes[static_cast<size_t>(c.count - 1)];
                pass.out = t;
                pass.alongOut = along;
            }
            c.on = on;
        }
        for (int n = 0; n < steps; ++n) {
            const float at = t + static_cast<float>(n) * kStep;
            const bool hold = at >= kHorizon || way.HoldAt(at);
            v = nextSpeed(car, v, hold);
            // At the stop line the car halts and waits for its passenger.
            if (stopS >= 0 && s >= stopS) v = 0;
            road.Step(cur, v, kStep);
            s = road.Distance(cur);
        }
    }
    // How far on, on average over the whole play: getting somewhere sooner counts.
    result.progress = travelled / static_cast<float>(checks + 1);
    // Streets are independent: the chance of getting across all of them untouched.
    float clear = 1;
    for (size_t i = 0; i < nSources; ++i) {
        if (!sourceNear_[i]) continue;
        const float r = Risk(sources[i], crossings_[i], now);
        clear *= 1 - r;
        if (dumpAt_ >= 0 && std::fabs(now - dumpAt_) < 0.03 && r > 0) {
            const auto& src = sources[i];
            char part[64];
            std::string passes;
            for (int n = 0; n < crossings_[i].count; ++n) {
                const Passage& ps = crossings_[i].passes[static_cast<size_t>(n)];
                std::snprintf(part, sizeof part, " [%.2f-%.2f at %.1f]", ps.in, ps.out, ps.along);
                passes += part;
            }
            eng::log(eng::LogLevel::Info,
                     "      source (%.1f,%.1f) last=%.2f next=[%.2f,%.2f] risk=%.2f:%s",
                     src.origin.x, src.origin.y, src.lastSpawn, src.NextEarliest(),
                     src.NextLatest(), r, passes.c_str());
        }
    }
    result.risk = 1 - clear;
    return result;
}

DrivePlanner::DrivePlanner() {
    // CURBSIDE_AUTOPILOT_DUMP=T lists every way it weighed around game time T (seconds).
    if (const char* v = std::getenv("CURBSIDE_AUTOPILOT_DUMP")) dumpAt_ = std::atof(v);
}

bool DrivePlanner::Decide(const RoadTrack& road, const HazardView& view,
                          const RoadTrack::Cursor& at, const CarModel& car, double now) {
    const float carS = road.Distance(at);
    contact_ = -1;
    risk_ = 0;
    if (!view.AnyHazard()) return true;
    Relevant(road, view, carS, now);
    // The car halts at the stop line: its front touches the line.
    const float stopS = view.NextStop() >= 0 ? view.NextStop() - car.half.y : -1;

    // One score per way: touching something seen is worst (sooner worse still), then the
    // chance of meeting a car not yet seen, then how far it gets.
    auto score = [](const Outcome& o) {
        float c = o.risk - kProgressWeight * o.progress;
        if (o.contact >= 0) c += 2 + (kHorizon - std::min(o.contact, kHorizon)) / kHorizon;
        return c;
    };
    // Every way is played on to where holding throughout gets over the play, so that a way
    // that waits is weighed over the same road as one that goes at once.
    {
        float v = car.speed, reach = 0;
        const int steps = static_cast<int>((kHorizon + kTail) / kStep + 0.5f);
        for (int n = 0; n < steps; ++n) {
            v = nextSpeed(car, std::max(v, car.law.minSpeed), true);
            reach += v * kStep;
        }
        clearAhead_ = std::max(kClearAhead, reach);
    }
    bool bestHold = true;
    Outcome best{0, -1, 2};
    float bestScore = 1e9f, bestOfHold = 1e9f, bestOfLift = 1e9f;
    float room = 1;
    auto consider = [&](const Way& way) {
        const Outcome o = Play(road, view, at, car, now, way, stopS, room);
        if (dumpAt_ >= 0 && std::fabs(now - dumpAt_) < 0.3)
            eng::log(eng::LogLevel::Info,
                     "    t=%.2f room=%.1f %s@%.2f contact=%.2f risk=%.2f progress=%.1f", now, room,
                     way.first ? "hold" : "lift", way.a, o.contact, o.risk, o.progress);
        const bool first = way.HoldsNow();
        const float c = score(o);
        float& ofFirst = first ? bestOfHold : bestOfLift;
        ofFirst = std::min(ofFirst, c);
        if (c < bestScore) {
            bestScore = c;
            best = o;
            bestHold = first;
        }
    };
    auto all = [&] {
        bestScore = bestOfHold = bestOfLift = 1e9f;
        for (float a : kSwitchTimes) consider(Way{true, a});
        for (float a : kSwitchTimes)
            if (a > 0) consider(Way{false, a});
        // Hold, then a short lift, then hold again: the finest way to arrive a little later.
        for (float a : kDabAt)
            for (float d : kDabFor) consider(Way{true, a, a + d});
    };
    all();
    for (float tighter : {kTightRoom, 0.0f}) {
        if (best.contact < 0) break;
        room = tighter;
        all();
    }
    // Nothing gets past untouched: at speed the best hope is to keep going, since lifting only
    // leaves the car longer in the way.
    if (best.contact >= 0 && car.speed > 0.5f * car.law.maxSpeed) bestHold = true;
    lastHold_ = bestHold;
    contact_ = best.contact;
    risk_ = best.risk;
    return bestHold;
}
