#pragma once
// A component that writes every hook it receives into a shared log, as "name.hook".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace test {

using Log = std::vector<std::string>;

class Recorder : public eng::Cloneable<Recorder> {
  public:
    Recorder(Log* log, std::string name, int order = 0) : log_(log), name_(std::move(name)) {
        executionOrder = order;
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

    const std::string& name() const { return name_; }

  private:
    void note(const char* hook) { log_->push_back(name_ + "." + hook); }
    Log* log_;
    std::string name_;
};

// The entries of log that start with prefix (one object's or one hook's story).
inline Log only(const Log& log, const std::string& part) {
    Log out;
    for (auto& e : log)
        if (e.find(part) != std::string::npos) out.push_back(e);
    return out;
}

}  // namespace test
