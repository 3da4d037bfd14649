#include "game/autopilot/DrivePlanner.h"

#include <algorithm>
#include <cmath>

#include "game/autopilot/RoadTrack.h"

namespace {

// Room kept around the car, and the hazards' own margins: what is seen is never exact.
constexpr float kCarMargin = 0.15f;
constexpr float kMoverMargin = 0.35f;
constexpr float kFigureMargin = 0.3f;
constexpr float kRedMargin = 0.3f;

float nextSpeed(const DrivePlanner::CarModel& car, float v, bool hold) {
    if (hold) return std::min(v + car.accel * DrivePlanner::kStep, car.maxSpeed);
    if (v == 0) return 0;  // standing after a drop-off: it waits
    v -= DrivePlanner::kStep * (car.decel * v + 20);
    return v <= car.minSpeed ? car.minSpeed : v;
}

Box grown(Box b, float by) {
    b.half = {b.half.x + by, b.half.y + by};
    return b;
}

}  // namespace

void DrivePlanner::Relevant(const RoadTrack& road, const HazardView& view, float carS,
                            double now) {
    // Everything the car could reach in the horizon, as a box around that stretch of road.
    const float reach = kHorizon * 20 + 3;
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    size_t hint = 0;
    for (float s = carS - 2; s <= carS + reach; s += 1.0f) {
        const eng::Vec2 p = road.PointAt(s, nullptr, &hint);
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
        moverNear_[i] = touches(m.box.c, m.box.c + m.velocity * kHorizon, m.box.radius());
    }
    const auto& figures = view.Figures();
    for (size_t i = 0; i < figures.size() && i < figureNear_.size(); ++i) {
        const auto& f = figures[i];
        figureNear_[i] = touches(f.start, f.target, f.box.radius()) ||
                         touches(f.box.c, f.box.c, f.box.radius());
    }
    const auto& lights = view.LightLines();
    for (size_t i = 0; i < lights.size() && i < lightNear_.size(); ++i)
        lightNear_[i] = touches(lights[i].c, lights[i].c, lights[i].radius());
    (void)now;
}

DrivePlanner::Outcome DrivePlanner::Play(const RoadTrack& road, const HazardView& view, float carS,
                                         const CarModel& car, double now, bool holdFirst,
                                         float switchAt, float stopS) {
    float v = car.speed, s = carS;
    size_t hint = 0;
    const auto& movers = view.Movers();
    const auto& figures = view.Figures();
    const auto& lights = view.LightLines();
    std::array<bool, 16> onLight{};
    const int checks = static_cast<int>(kHorizon / kCheck + 0.5f);
    const int steps = static_cast<int>(kCheck / kStep + 0.5f);
    for (int k = 0; k <= checks; ++k) {
        const float t = static_cast<float>(k) * kCheck;
        eng::Vec2 dir;
        const eng::Vec2 p = road.PointAt(s, &dir, &hint);
        const float angle = std::atan2(-dir.x, dir.y) * 57.29578f;
        const Box carBox{p, {car.half.x + kCarMargin, car.half.y + kCarMargin}, angle};
        for (size_t i = 0; i < movers.size() && i < moverNear_.size(); ++i) {
            if (!moverNear_[i]) continue;
            Box b = grown(movers[i].box, kMoverMargin);
            b.c = b.c + movers[i].velocity * t;
            if (Overlap(carBox, b)) return {t, s - carS};
        }
        for (size_t i = 0; i < figures.size() && i < figureNear_.size(); ++i) {
            if (!figureNear_[i]) continue;
            Box b = grown(figures[i].box, kFigureMargin);
            b.c = view.FigureAt(figures[i], now + t);
            if (Overlap(carBox, b)) return {t, s - carS};
            // A moment either way: the walk's timing is known only to a frame or two.
            b.c = view.FigureAt(figures[i], now + t + 0.15);
            if (Overlap(carBox, b)) return {t, s - carS};
        }
        for (size_t i = 0; i < lights.size() && i < lightNear_.size(); ++i) {
            if (!lightNear_[i]) continue;
            const bool on = Overlap(carBox, lights[i]);
            // Only driving onto the line counts, and only while red.
            if (on && !onLight[i] && k > 0 && view.RedAt(now + t, kRedMargin))
                return {t, s - carS};
            onLight[i] = on || (k == 0 && Overlap(carBox, grown(lights[i], 0.1f)));
        }
        for (int n = 0; n < steps; ++n) {
            const float at = t + static_cast<float>(n) * kStep;
            const bool hold = at < switchAt ? holdFirst : !holdFirst;
            v = nextSpeed(car, v, hold);
            s += v * kStep;
            if (stopS >= 0 && s >= stopS) {
                s = stopS;
                v = 0;
            }
        }
    }
    return {-1, s - carS};
}

bool DrivePlanner::Decide(const RoadTrack& road, const HazardView& view, float carS,
                          const CarModel& car, double now) {
    contact_ = -1;
    if (!view.AnyHazard()) return true;
    Relevant(road, view, carS, now);
    // The car halts at the stop line: its front touches the line.
    const float stopS = view.NextStop() >= 0 ? view.NextStop() - car.half.y : -1;

    bool bestHold = true;
    float bestProgress = -1, bestContact = -1;
    bool bestSafe = false;
    auto consider = [&](bool holdFirst, float switchAt) {
        const Outcome o = Play(road, view, carS, car, now, holdFirst, switchAt, stopS);
        const bool first = switchAt > 0 ? holdFirst : !holdFirst;
        const bool safe = o.contact < 0;
        if (safe) {
            if (!bestSafe || o.progress > bestProgress) {
                bestSafe = true;
                bestProgress = o.progress;
                bestHold = first;
            }
        } else if (!bestSafe && o.contact > bestContact) {
            bestContact = o.contact;
            bestProgress = o.progress;
            bestHold = first;
        }
    };
    for (int k = 0; k <= kSwitches; ++k) consider(true, 0.5f * static_cast<float>(k));
    for (int k = 1; k <= kSwitches; ++k) consider(false, 0.5f * static_cast<float>(k));
    contact_ = bestSafe ? -1 : bestContact;
    return bestHold;
}
