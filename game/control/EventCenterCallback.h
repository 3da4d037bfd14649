#pragma once
// One handler of the event hub: a free function or an object's method taking zero to four
// arguments. Handlers compare equal when they call the same function on the same object, which
// is what removal goes by:
//
//   EventCenter::AddListener(EGameEvent::eGameEvent_StartUpdateCamera, this,
//   &CameraFollow::Follow); EventCenter::RemoveListener(EGameEvent::eGameEvent_StartUpdateCamera,
//   this, &CameraFollow::Follow);
//
// A handler on an engine object (a component) is skipped once that object has been deleted.
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

template <class... Args>
class Callback {
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "a Callback names its argument types without const or &");

  public:
    // A free function (or a lambda without captures) taking the arguments by value or by
    // const reference.
    template <class... P>
    requires(std::is_same_v<std::decay_t<P>, Args>&&...) Callback(void (*fn)(P...))
        : fn_(reinterpret_cast<void (*)()>(fn)), thunk_(&callFree<P...>) {}

    template <class T, class... P>
    requires(std::is_same_v<std::decay_t<P>, Args>&&...)
        Callback(T* object, void (T::*method)(P...))
        : object_(object), thunk_(&callMember<T, P...>) {
        storeMethod(method);
        track(object);
    }

    template <class T, class... P>
    requires(std::is_same_v<std::decay_t<P>, Args>&&...)
        Callback(const T* object, void (T::*method)(P...) const)
        : object_(object), thunk_(&callConstMember<T, P...>) {
        storeMethod(method);
        track(object);
    }

    void operator()(const Args&... args) const {
        if (tracked_ && !life_) return;
        thunk_(*this, args...);
    }

    bool operator==(const Callback& o) const {
        return object_ == o.object_ && fn_ == o.fn_ && thunk_ == o.thunk_ &&
               std::memcmp(method_, o.method_, sizeof method_) == 0;
    }

    // "Callback", "Callback<bool>", "Callback<GameObject>", "Callback<int, string>".
    static std::string TypeName() {
        std::string out = "Callback";
        if constexpr (sizeof...(Args) > 0) {
            out += '<';
            bool first = true;
            ((out += (first ? "" : ", ") + eng::typeName<std::remove_pointer_t<Args>>(),
              first = false),
             ...);
            out += '>';
        }
        return out;
    }

  private:
    using Thunk = void (*)(const Callback&, const Args&...);
    struct Probe {
        void f();
    };
    static constexpr size_t kMethodBytes = 2 * sizeof(void(Probe::*)());

    template <class M>
    void storeMethod(M method) {
        static_assert(sizeof(M) <= kMethodBytes, "method pointer too large");
        std::memcpy(method_, &method, sizeof(M));
    }
    template <class M>
    M loadMethod() const {
        M m;
        std::memcpy(&m, method_, sizeof(M));
        return m;
    }
    template <class T>
    void track(const T* object) {
        if constexpr (std::is_base_of_v<eng::Tracked, T>) {
            tracked_ = true;
            life_ = const_cast<eng::Tracked*>(static_cast<const eng::Tracked*>(object));
        }
    }

    template <class... P>
    static void callFree(const Callback& c, const Args&... args) {
        reinterpret_cast<void (*)(P...)>(c.fn_)(args...);
    }
    template <class T, class... P>
    static void callMember(const Callback& c, const Args&... args) {
        T* object = static_cast<T*>(const_cast<void*>(c.object_));
        (object->*c.loadMethod<void (T::*)(P...)>())(args...);
    }
    template <class T, class... P>
    static void callConstMember(const Callback& c, const Args&... args) {
        const T* object = static_cast<const T*>(c.object_);
        (object->*c.loadMethod<void (T::*)(P...) const>())(args...);
    }

    const void* object_ = nullptr;
    void (*fn_)() = nullptr;
    Thunk thunk_ = nullptr;
    alignas(void*) unsigned char method_[kMethodBytes]{};
    eng::Ref<eng::Tracked> life_;
    bool tracked_ = false;
};
