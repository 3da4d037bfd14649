#pragma once
// The passengers' progress as the car and the passengers report it: a slot is marked when its
// passenger boards or leaves. The bar implements it and names itself the current one at creation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PassengerBar : public eng::Component {
  public:
    // The bar of the running level, while it exists.
    static inline eng::Ref<PassengerBar> Current;

    virtual void ProgressBarActivity(bool dropped) = 0;
    virtual void startEndControl(bool start) = 0;
};
