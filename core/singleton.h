#pragma once
// A scene component of which only one instance may exist per type. The first one created
// registers itself (and, when it is a root object, stays across scene loads); any later one
// destroys its own object at creation and never runs its start-up.
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

#include "platform/object.h"

template <class T>
class Singleton : public wx::Component {
public:
    // Set once the application quits; from then on no instance is handed out or registered.
    static bool Quitting() { return quitting_; }
    static void Quitting(bool value) { quitting_ = value; }

    // The registered instance, or null. Never creates one.
    static T* Instance() {
        if (quitting_) return nullptr;
        std::lock_guard<std::mutex> guard(Lock());
        auto& registry = Registry();
        auto it = registry.find(std::type_index(typeid(T)));
        if (it == registry.end()) return nullptr;
        return static_cast<T*>(it->second.get());
    }

protected:
    // The subclass's start-up, run once on the instance that registers.
    virtual void OnAwakeCallback() = 0;

    void Awake() final {
        if (quitting_) return;
        bool registered = false;
        {
            std::lock_guard<std::mutex> guard(Lock());
            auto& registry = Registry();
            auto key = std::type_index(typeid(T));
            auto it = registry.find(key);
            // An entry whose instance is gone (its scene was torn down) no longer counts.
            if (it != registry.end() && it->second) {
                wx::Destroy(gameObject());
            } else {
                registry[key] = wx::Ref<Singleton<T>>(this);
                registeredHere_ = true;
                if (!gameObject()->parent()) wx::DontDestroyOnLoad(gameObject());
                registered = true;
            }
        }
        if (registered) OnAwakeCallback();
    }

    void OnApplicationQuit() override { quitting_ = true; }

    // Subclasses that override this call it too.
    void OnDestroy() override {
        std::lock_guard<std::mutex> guard(Lock());
        auto& registry = Registry();
        auto it = registry.find(std::type_index(typeid(T)));
        if (it != registry.end() && it->second.get() == this) registry.erase(it);
    }

    // Whether this object is the registered one (a discarded copy is not).
    bool IsRegisteredInstance() const { return registeredHere_; }

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static std::map<std::type_index, wx::Ref<Singleton<T>>>& Registry() {
        static std::unique_ptr<std::map<std::type_index, wx::Ref<Singleton<T>>>> registry;
        if (!registry)
            registry = std::make_unique<std::map<std::type_index, wx::Ref<Singleton<T>>>>();
        return *registry;
    }
    static inline bool quitting_ = false;
    bool registeredHere_ = false;
};
