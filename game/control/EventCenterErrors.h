#pragma once
// The two kinds of error the event hub raises: a handler added or removed with the wrong
// signature (or for an event it does not know), and a broadcast whose arguments differ from
// its listeners'.
#include <stdexcept>
#include <string>

class ListenerException : public std::runtime_error {
  public:
    explicit ListenerException(const std::string& message) : std::runtime_error(message) {}
};

class BroadcastException : public std::runtime_error {
  public:
    explicit BroadcastException(const std::string& message) : std::runtime_error(message) {}
};
