#pragma once
// Single instances, kind A: services that live for the whole run (the data service, the shared
// game state, the ads controller, ...). Reading Instance() when there is none finds one in the
// scene or makes an object named "Controller" carrying it. Every such object survives scene
// loads; a second one destroys its own object at creation.
//
//   class GameStateManager : public Singleton<GameStateManager> {
//       void onAwake() override { ... }  // runs for the kept instance only
//   };
//   GameStateManager::Instance()->eGameSate = GAMESTATE::IDLE;
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

template <class T>
class Singleton : public eng::Cloneable<T> {
  public:
    static T* Instance() {
        if (!instance_) {
            eng::World& world = eng::World::current();
            instance_ = world.template findObjectOfType<T>();
            // Adding the component runs its awake, which stores it.
            if (!instance_) instance_ = world.create("Controller")->template addComponent<T>();
        }
        return instance_.get();
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

    void awake() final {
        eng::GameObject& object = this->gameObject();
        object.world().dontDestroyOnLoad(&object);
        T* self = static_cast<T*>(this);
        if (!instance_) {
            instance_ = self;
        } else if (instance_.get() != self) {
            object.world().destroy(&object);
            return;
        }
        onAwake();
    }

  protected:
    // The type's own creation work, for the instance that is kept.
    virtual void onAwake() {}

  private:
    static inline eng::Ref<T> instance_;
};
