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
// How far the car or a hazard may move between two checks is worked out from speeds: this much
// more, for rounding, keeps a far one from being passed over when it could be near.
constexpr float kDriftSlack = 1.01f;
constexpr float kDriftRoom = 0.01f;

// The first check after `k` at which two things `gap` apart (beyond the reach at which they
// could touch) that close by at most `closing` a check could be within reach.
int farUntil(int k, float gap, float closing) {
    if (!(gap > kDriftRoom) || !(closing > 0)) return k + 1;
    const float checks = (gap - kDriftRoom) / closing;
    return checks >= 1e6f ? k + 1000000 : k + 1 + static_cast<int>(checks);
}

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
    nearMoverCount_ = nearFigureCount_ = nearLightCount_ = nearSourceCount_ = 0;
    for (size_t i = 0; i < movers.size() && i < moverNear_.size(); ++i) {
        const auto& m = movers[i];
        if (!m.path) {
            moverNear_[i] =
                touches(m.box.c, m.box.c + m.velocity * (kHorizon + kTail), m.box.radius());
            if (moverNear_[i]) nearMovers_[nearMoverCount_++] = i;
            moverDrift_[i] = m.velocity.length() * kCheck * kDriftSlack + kDriftRoom;
            continue;
        }
        // A steered car: where it will be at every check, worked out once.
        moverNear_[i] = false;
        float drift = 0;
        for (size_t k = 0; k < kPathChecks; ++k) {
            const Box b = HazardView::MoverAt(m, static_cast<float>(k) * kCheck);
            pathBoxes_[i][k] = b;
            moverNear_[i] = moverNear_[i] || touches(b.c, b.c, b.radius());
            if (k > 0) drift = std::max(drift, eng::Vec2::distance(b.c, pathBoxes_[i][k - 1].c));
        }
        moverDrift_[i] = drift * kDriftSlack + kDriftRoom;
        if (moverNear_[i]) nearMovers_[nearMoverCount_++] = i;
    }
    const auto& figures = view.Figures();
    for (size_t i = 0; i < figures.size() && i < figureNear_.size(); ++i) {
        const auto& f = figures[i];
        figureNear_[i] =
            touches(f.start, f.target, f.box.radius()) || touches(f.box.c, f.box.c, f.box.radius());
        if (figureNear_[i]) nearFigures_[nearFigureCount_++] = i;
        if (!figureNear_[i] || i >= kTabledFigures) continue;
        for (size_t k = 0; k < kAllChecks; ++k) {
            const double t = now + static_cast<double>(k) * kCheck;
            figureAt_[i][k] = {view.FigureAt(f, t), view.FigureAt(f, t + 0.15)};
        }
    }
    const auto& lights = view.LightLines();
    for (size_t i = 0; i < lights.size() && i < lightNear_.size(); ++i) {
        lightNear_[i] = touches(lights[i].c, lights[i].c, lights[i].radius());
        if (lightNear_[i]) nearLights_[nearLightCount_++] = i;
    }
    const auto& sources = view.Sources();
    for (size_t i = 0; i < sources.size() && i < sourceNear_.size(); ++i) {
        const auto& src = sources[i];
        sourceNear_[i] = src.route
                             ? touches(src.route->lo, src.route->hi, 1.0f)
                             : touches(src.origin, src.origin + src.direction * kStreetReach, 1.0f);
        if (sourceNear_[i]) nearSources_[nearSourceCount_++] = i;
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

void DrivePlanner::PrepareRoom(const HazardView& view, const CarModel& car, float room) {
    // What does not change over a play, worked out once: the boxes' reach (the far test that
    // rules most of them out at a glance) and the straight lanes.
    const float carMargin = kCarMargin * room, moverMargin = kMoverMargin * room;
    const float figureMargin = kFigureMargin * room;
    const auto& movers = view.Movers();
    const auto& figures = view.Figures();
    const auto& sources = view.Sources();
    const float carReach = Box{{}, {car.half.x + carMargin, car.half.y + carMargin}}.radius();
    for (size_t i = 0; i < movers.size() && i < moverReach_.size(); ++i)
        moverReach_[i] = carReach + grown(movers[i].box, moverMargin).radius();
    for (size_t i = 0; i < figures.size() && i < figureReach_.size(); ++i)
        figureReach_[i] = carReach + grown(figures[i].box, figureMargin).radius();
    for (size_t i = 0; i < sources.size() && i < kMaxSources; ++i)
        if (!sources[i].route) {
            lanes_[i] = laneOf(sources[i]);
            laneRadius_[i] = lanes_[i].radius();
        }
}

DrivePlanner::Outcome DrivePlanner::Play(const RoadTrack& road, const HazardView& view,
                                         const CarModel& car, double now, size_t way, float stopS,
                                         float room, PlayState& st, float bestScore,
                                         bool& givenUp) {
    givenUp = false;
    const float carS = carS_;
    const float carMargin = kCarMargin * room, moverMargin = kMoverMargin * room;
    const float figureMargin = kFigureMargin * room, redMargin = kRedMargin * room;
    const auto& movers = view.Movers();
    const auto& figures = view.Figures();
    const auto& lights = view.LightLines();
    const auto& sources = view.Sources();
    const size_t nSources = std::min(sources.size(), kMaxSources);
    const bool* holds = holds_[way].data();
    const size_t* kids = children_[way].data();
    const size_t kidCount = childCount_[way];
    size_t nextKid = 0;
    // A way may be given up once it can no longer be the best; not while every way is listed.
    const bool mayGiveUp = dumpAt_ < 0;
    Outcome result{-1, 0, 0};
    endedAt_[way] = kNever;
    int k = st.k;
    float v = st.v, s = st.s, travelled = st.travelled;
    RoadTrack::Cursor cur = st.cur;
    for (size_t n = 0; n < nearMoverCount_; ++n) moverFarUntil_[n] = k;
    for (size_t n = 0; n < nearSourceCount_; ++n) sourceFarUntil_[n] = k;
    const float carRadius = Box{{}, {car.half.x + carMargin, car.half.y + carMargin}}.radius();
    auto farApart = [](eng::Vec2 a, eng::Vec2 b, float reach) {
        const eng::Vec2 d = b - a;
        return eng::Vec2::dot(d, d) > reach * reach;
    };
    // Every way is played on until it is clear of the road ahead (or halts at a stop line), so
    // that none looks safe only by leaving the danger for later.
    for (; k <= kMostChecks; ++k) {
        // The ways that part from this one here go on from its state as it is now.
        while (nextKid < kidCount && splitAt_[kids[nextKid]] == k) {
            PlayState& child = saved_[kids[nextKid++]];
            child.k = k;
            child.v = v;
            child.s = s;
            child.travelled = travelled;
            child.cur = cur;
            child.onLight = st.onLight;
            std::copy_n(st.crossings.begin(), nSources, child.crossings.begin());
        }
        if (k > kChecks && (s >= carS + clearAhead_ || (v == 0 && stopS >= 0))) break;
        // Past the horizon the way's progress is known, and what it meets from here on only
        // makes its score worse: one that cannot beat the best so far even untouched and
        // without risk is given up.
        if (k == kChecks + 1 && mayGiveUp) {
            const float progress = travelled / static_cast<float>(kChecks + 1);
            if (0.0f - kProgressWeight * progress > bestScore) {
                givenUp = true;
                return result;
            }
        }
        const float t = static_cast<float>(k) * kCheck;
        if (k <= kChecks) travelled += s - carS;
        const eng::Vec2 p = cur.position;
        const eng::Vec2 dir = cur.heading;
        const Box carBox{p, {car.half.x + carMargin, car.half.y + carMargin}, dir};
        if (t <= kHorizon) {
            for (size_t n = 0; n < nearMoverCount_; ++n) {
                if (k < moverFarUntil_[n]) continue;
                const size_t i = nearMovers_[n];
                Box b = movers[i].box;
                if (!movers[i].path)
                    b.c = b.c + movers[i].velocity * t;
                else if (static_cast<size_t>(k) < kPathChecks)
                    b = pathBoxes_[i][static_cast<size_t>(k)];
                else
                    b = HazardView::MoverAt(movers[i], t);
                if (farApart(p, b.c, moverReach_[i])) {
                    moverFarUntil_[n] = farUntil(k, eng::Vec2::distance(p, b.c) - moverReach_[i],
                                                 carDrift_ + moverDrift_[i]);
                    continue;
                }
                if (Overlap(carBox, grown(b, moverMargin))) {
                    result.contact = t;
                    break;
                }
            }
        }
        for (size_t n = 0; n < nearFigureCount_ && result.contact < 0; ++n) {
            const size_t i = nearFigures_[n];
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
        // Once something is met the lights no longer matter: the play ends with this check.
        for (size_t n = 0; n < nearLightCount_ && result.contact < 0; ++n) {
            const size_t i = nearLights_[n];
            const bool on = Overlap(carBox, lights[i]);
            // Only driving onto the line counts, and only while red.
            if (on && !st.onLight[i] && k > 0 && view.RedAt(now + t, redMargin)) result.contact = t;
            st.onLight[i] = on || (k == 0 && Overlap(carBox, grown(lights[i], 0.1f)));
        }
        for (size_t n = 0; n < nearSourceCount_; ++n) {
            // Off its lane until then (and so off it at the last check too: nothing to note).
            if (k < sourceFarUntil_[n]) continue;
            const size_t i = nearSources_[n];
            Crossing& c = st.crossings[i];
            if (const HazardView::Route* route = sources[i].route) {
                // Its way's box, grown as the way's first test grows it.
                const float gap = std::max(std::max(route->lo.x - 1 - (p.x + carRadius),
                                                    p.x - carRadius - route->hi.x - 1),
                                           std::max(route->lo.y - 1 - (p.y + carRadius),
                                                    p.y - carRadius - route->hi.y - 1));
                if (gap > kDriftRoom && !c.on) {
                    sourceFarUntil_[n] = farUntil(k, gap, carDrift_);
                    continue;
                }
            } else {
                const float gap = eng::Vec2::distance(p, lanes_[i].c) - carRadius - laneRadius_[i];
                if (gap > kDriftRoom && !c.on) {
                    sourceFarUntil_[n] = farUntil(k, gap, carDrift_);
                    continue;
                }
            }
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
        if (result.contact >= 0) {
            endedAt_[way] = k;
            break;  // where the car would go next no longer matters
        }
        const bool* hold = holds + static_cast<size_t>(k) * kStepsPerCheck;
        for (int n = 0; n < kStepsPerCheck; ++n) {
            v = nextSpeed(car, v, hold[n]);
            // At the stop line the car halts and waits for its passenger.
            if (stopS >= 0) {
                if (s >= stopS) v = 0;
                road.Step(cur, v, kStep);
                s = road.Distance(cur);
            } else {
                road.Step(cur, v, kStep);
            }
        }
        if (stopS < 0) s = road.Distance(cur);
    }
    // How far on, on average over the whole play: getting somewhere sooner counts.
    result.progress = travelled / static_cast<float>(kChecks + 1);
    // Streets are independent: the chance of getting across all of them untouched.
    float clear = 1;
    for (size_t n = 0; n < nearSourceCount_; ++n) {
        const size_t i = nearSources_[n];
        const float r = Risk(sources[i], st.crossings[i], now);
        clear *= 1 - r;
        if (dumpAt_ >= 0 && std::fabs(now - dumpAt_) < 0.03 && r > 0) {
            const auto& src = sources[i];
            char part[64];
            std::string passes;
            for (int m = 0; m < st.crossings[i].count; ++m) {
                const Passage& ps = st.crossings[i].passes[static_cast<size_t>(m)];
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

    // The ways, in the order a tie goes by.
    size_t n = 0;
    for (float a : kSwitchTimes) ways_[n++] = Way{true, a};
    for (float a : kSwitchTimes)
        if (a > 0) ways_[n++] = Way{false, a};
    // Hold, then a short lift, then hold again: the finest way to arrive a little later.
    for (float a : kDabAt)
        for (float d : kDabFor) ways_[n++] = Way{true, a, a + d};
    for (size_t w = 0; w < kWays; ++w) {
        for (int k = 0; k <= kMostChecks; ++k) {
            const float t = static_cast<float>(k) * kCheck;
            for (int j = 0; j < kStepsPerCheck; ++j) {
                const float at = t + static_cast<float>(j) * kStep;
                holds_[w][static_cast<size_t>(k * kStepsPerCheck + j)] =
                    at >= kHorizon || ways_[w].HoldAt(at);
            }
        }
    }

    // Played in this order: holding throughout first (when nothing is in the way it gets
    // furthest, and the slower ways are given up against it), then the ways that hold first
    // from the latest lift to the earliest and the short lifts, then lifting throughout and
    // the ways that lift first.
    n = 0;
    auto add = [&](float first, float a, float b) {
        for (size_t w = 0; w < kWays; ++w)
            if (ways_[w].first == (first > 0) && ways_[w].a == a && ways_[w].b == b)
                order_[n++] = w;
    };
    add(1, kHorizon, 1e9f);
    for (size_t i = std::size(kSwitchTimes); i-- > 0;)
        if (kSwitchTimes[i] > 0 && kSwitchTimes[i] < kHorizon) add(1, kSwitchTimes[i], 1e9f);
    for (float a : kDabAt)
        for (float d : kDabFor) add(1, a, a + d);
    add(1, 0, 1e9f);
    for (float a : kSwitchTimes)
        if (a > 0) add(0, a, 1e9f);

    // Each way goes on from the way played before it that it drives alike the longest: the
    // first check at which two ways hold or lift differently at some step.
    auto partsAt = [this](size_t a, size_t b) {
        for (size_t n = 0; n < kPlaySteps; ++n)
            if (holds_[a][n] != holds_[b][n]) return static_cast<int>(n) / kStepsPerCheck;
        return kNever;
    };
    childCount_.fill(0);
    for (size_t i = 0; i < kWays; ++i) {
        const size_t w = order_[i];
        parent_[w] = twin_[w] = -1;
        splitAt_[w] = 0;
        int best = 0;
        size_t from = kWays;
        for (size_t j = 0; j < i; ++j) {
            const size_t p = order_[j];
            if (twin_[p] >= 0) continue;
            const int at = partsAt(w, p);
            if (at > best) {
                best = at;
                from = p;
            }
        }
        if (from == kWays) continue;  // parts from every way at once: played from the start
        if (best == kNever) {
            twin_[w] = static_cast<int>(from);
            continue;
        }
        // The state at the parting check comes from a play that passes it.
        while (parent_[from] >= 0 && splitAt_[from] > best)
            from = static_cast<size_t>(parent_[from]);
        parent_[w] = static_cast<int>(from);
        splitAt_[w] = best;
        size_t& count = childCount_[from];
        size_t at = count++;
        for (; at > 0 && splitAt_[children_[from][at - 1]] > best; --at)
            children_[from][at] = children_[from][at - 1];
        children_[from][at] = w;
    }
}

bool DrivePlanner::Decide(const RoadTrack& road, const HazardView& view,
                          const RoadTrack::Cursor& at, const CarModel& car, double now) {
    const float carS = road.Distance(at);
    carS_ = carS;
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
    // Held or lifted, the car is never faster than this.
    const float fastest = std::max({car.speed, car.law.maxSpeed, car.law.minSpeed});
    carDrift_ =
        static_cast<float>(kStepsPerCheck) * kStep * fastest * road.LegStretch(at) * kDriftSlack +
        kDriftRoom;
    PlayState start;
    start.k = 0;
    start.v = car.speed;
    start.s = carS;
    start.travelled = 0;
    start.cur = at;
    bool bestHold = true;
    Outcome best{0, -1, 2};
    float room = 1;
    auto all = [&] {
        PrepareRoom(view, car, room);
        float bestScore = 1e9f;
        size_t bestWay = kWays;
        for (size_t w : order_) {
            bool givenUp = false;
            Outcome o{-1, 0, 0};
            const int twin = twin_[w], parent = parent_[w];
            if (twin >= 0) {
                o = outcomes_[static_cast<size_t>(twin)];
                givenUp = givenUp_[static_cast<size_t>(twin)];
                endedAt_[w] = endedAt_[static_cast<size_t>(twin)];
            } else if (parent >= 0 && endedAt_[static_cast<size_t>(parent)] <= splitAt_[w]) {
                // Its parent met something before they part: so does this way, alike.
                o = outcomes_[static_cast<size_t>(parent)];
                endedAt_[w] = endedAt_[static_cast<size_t>(parent)];
            } else {
                PlayState& st = saved_[w];
                if (parent < 0) st = start;
                o = Play(road, view, car, now, w, stopS, room, st, bestScore, givenUp);
            }
            outcomes_[w] = o;
            givenUp_[w] = givenUp;
            if (givenUp) continue;
            const float c = score(o);
            if (c < bestScore || (c == bestScore && w < bestWay)) {
                bestScore = c;
                bestWay = w;
            }
        }
        if (dumpAt_ >= 0 && std::fabs(now - dumpAt_) < 0.3)
            for (size_t w = 0; w < kWays; ++w)
                eng::log(eng::LogLevel::Info,
                         "    t=%.2f room=%.1f %s@%.2f contact=%.2f risk=%.2f progress=%.1f", now,
                         room, ways_[w].first ? "hold" : "lift", ways_[w].a, outcomes_[w].contact,
                         outcomes_[w].risk, outcomes_[w].progress);
        best = outcomes_[bestWay];
        bestHold = ways_[bestWay].HoldsNow();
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
