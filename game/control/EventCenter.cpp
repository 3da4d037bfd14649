/*
 * Holds the parts of the hub that need no handler type. Cleanup drops whole entries with their
 * handlers, so an event must be marked permanent before it runs for its subscriptions to survive.
 */
#include "game/control/EventCenter.h"

#include <algorithm>

void EventCenter::SendEvent(const CEvent& evt) {
    Broadcast<CEvent>(evt.GetEventId(), evt);
}

void EventCenter::MarkAsPermanent(EGameEvent eventType) {
    mPermanentMessages.push_back(eventType);
}

void EventCenter::Cleanup() {
    std::erase_if(mEventTable, [](const auto& entry) {
        return std::find(mPermanentMessages.begin(), mPermanentMessages.end(), entry.first) ==
               mPermanentMessages.end();
    });
}

size_t EventCenter::ListenerCount(EGameEvent eventType) {
    auto it = mEventTable.find(eventType);
    return it == mEventTable.end() || !it->second ? 0 : it->second->size();
}
