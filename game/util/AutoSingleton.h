#pragma once
// Single instances, kind B (the device bridge's MobileController): reading Instance() when there
// is none finds one in the scene or makes an object named after the type carrying it and calls
// its Init(). An object of the type made otherwise becomes the instance when there is none.
// Neither survival across scene loads nor removal of duplicates comes with it; quitting the
// application forgets the instance.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

template <class T>
class AutoSingleton : public eng::Cloneable<T> {
  public:
    static T* Instance() {
        if (!instance_) {
            eng::World& world = eng::World::current();
            instance_ = world.template findObjectOfType<T>();
            if (!instance_) {
                T* made = world.create(eng::typeName<T>())->template addComponent<T>();
                instance_ = made;
                if (instance_) static_cast<AutoSingleton<T>*>(made)->Init();
            }
        }
        return instance_.get();
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

    void awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }
    void onApplicationQuit() override { instance_ = nullptr; }

  protected:
    // Set-up for an instance made by Instance(); does nothing unless the type provides it.
    virtual void Init() {}

  private:
    static inline eng::Ref<T> instance_;
};
