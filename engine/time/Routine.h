#pragma once
// Timed sequences written as C++20 coroutines:
//
//   eng::Routine Blink::flash() {
//       for (int i = 0; i < 3; ++i) {
//           light->setActive(true);
//           co_await eng::WaitSeconds{0.2f};
//           light->setActive(false);
//           co_await eng::nextFrame();
//       }
//   }
//   eng::startRoutine(this, flash());
//
// A routine runs at once up to its first wait, then resumes on the main thread after the frame's
// update hooks. It ends with its owner component's object being destroyed or deactivated, or by
// stopRoutine / stopAllRoutines. A routine may co_await another routine to run it to its end.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>

namespace eng {

struct WaitSeconds {
    float seconds;
};  // game time
struct WaitRealSeconds {
    float seconds;
};  // real time, runs while paused
struct WaitFrames {
    int frames;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};
inline WaitFrames nextFrame() {
    return {1};
}

// Coroutine frames come from size-class free lists, so a routine that keeps calling child
// routines allocates nothing once the lists have grown (main thread only).
void* allocateRoutineFrame(std::size_t size);
void freeRoutineFrame(void* frame, std::size_t size) noexcept;

class Routine {
  public:
    enum class Wait { None, Seconds, RealSeconds, Frames, Until, While, Child };

    struct promise_type {
        static void* operator new(std::size_t size) { return allocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            freeRoutineFrame(frame, size);
        }

        Wait wait = Wait::None;
        double until = 0;  // time to resume at (seconds kinds) or frame number
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;  // routine being awaited

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(WaitFrames w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Routine&& r);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

}  // namespace eng
