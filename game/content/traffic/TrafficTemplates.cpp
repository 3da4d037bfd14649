/*
 * Makes the cars and the train first, because the crossings are built from both and the
 * decorations from the cars.
 */
#include "game/content/traffic/TrafficTemplates.h"

namespace trafficcontent {

TrafficTemplates makeTrafficTemplates(eng::World& world) {
    TrafficTemplates t;
    t.cars = makeTrafficCarTemplates(world);
    t.train = makeTrainTemplate(world);
    t.crossings = makeCrossingTemplates(world, t.cars, t.train);
    t.decorations = makeDecorationTemplates(world, t.cars);
    return t;
}

}  // namespace trafficcontent
