#pragma once
// An event object: an event number and named values of any type, sent through
// EventCenter::SendEvent as the one argument of its event.
#include <any>
#include <map>
#include <string>

#include "game/control/EGameEvent.h"

class CEvent {
  public:
    explicit CEvent(EGameEvent id) : eventId(id) {}

    // Sets (or replaces) a value.
    void AddParam(const std::string& name, std::any value);
    // The value, or an empty std::any when there is none.
    std::any GetParam(const std::string& name) const;
    bool HasParam(const std::string& name) const;
    size_t GetParamCount() const { return paramList.size(); }
    const std::map<std::string, std::any>& GetParamList() const { return paramList; }
    EGameEvent GetEventId() const { return eventId; }

    EGameEvent eventId;
    std::map<std::string, std::any> paramList;
};
