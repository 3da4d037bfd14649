#include "engine/core/Ref.h"

namespace eng {

void Tracked::release(LifeToken* t) {
    if (t && --t->refs == 0) delete t;
}

}  // namespace eng
