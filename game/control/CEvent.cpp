/*
 * Stores an event's named values in a map; reads use find and count, so asking for an absent name
 * adds no entry.
 */
#include "game/control/CEvent.h"

void CEvent::AddParam(const std::string& name, std::any value) {
    paramList[name] = std::move(value);
}

std::any CEvent::GetParam(const std::string& name) const {
    auto it = paramList.find(name);
    return it == paramList.end() ? std::any{} : it->second;
}

bool CEvent::HasParam(const std::string& name) const {
    return paramList.count(name) > 0;
}
