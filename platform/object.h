#pragma once
// Scene objects, their transforms and components.
//
// Scenes own their root objects, objects own their children and components. Destroy is
// deferred to the end of the frame; a Ref<T> is the handle to keep across frames and reads as
// empty once its target is gone.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"

namespace wx {

class Component;
class GameObject;
class Inspector;
class Collider2D;
class Scene;

// Base of everything a weak handle can point at.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    int GetInstanceID() const { return id_; }
    const std::shared_ptr<char>& LifeToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
    int id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p) w_ = p->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    T* get() const { return (p_ && !w_.expired()) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* p_ = nullptr;
    std::weak_ptr<char> w_;
};

// Position, rotation (degrees about the screen's normal) and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec2 localPosition{};
    float localRotation = 0;  // degrees, counter-clockwise
    Vec2 localScale{1, 1};

    GameObject* gameObject() const { return owner_; }
    GameObject* parentObject() const { return parent_; }
    Transform* parent() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    GameObject* GetChildObject(int i) const { return children_.at(i).get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // A direct child by name, or a path of names joined by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Re-parent (null: becomes a root of its scene). Keeps the world placement by default.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* other) const;

    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().Inverse(); }
    Vec2 position() const { return localToWorld().Apply({0, 0}); }
    void SetPosition(Vec2 world);
    float rotation() const;  // world degrees
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().Apply(world); }
    void Translate(Vec2 delta) { localPosition += delta; }
    void Rotate(float degrees) { localRotation += degrees; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// A scene's copyable recipe for an object tree: Instantiate runs `build` on a new root.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
};

class GameObject : public Object {
public:
    // Created in `parent`, or as a root of the scene being built, or of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    std::string name;
    int layer = 0;
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return transform_.parent_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponentInstance(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : transform_.children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : transform_.children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent())
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* AddComponentInstance(std::unique_ptr<Component> c);

    // The scene this object belongs to (that of its root).
    Scene scene() const;
    // Path of names from the root, joined by '/'.
    std::string Path() const;
    // A descendant by path ("a/b/c"), active or not.
    GameObject* FindChild(std::string_view path) const;
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string n);

    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyRequested_ = false;
    bool tornDown_ = false;
    int sceneHandle_ = 0;  // roots only
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Type name for the dump and the log ("Memory::Controller").
    std::string TypeName() const;

    // Lifecycle. Awake and OnEnable run when the component becomes active (after the whole
    // template or scene it belongs to is built); Start before its first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // Plain-valued fields shown by the dump, like an inspector.
    virtual void Inspect(Inspector& /*ins*/) const {}
    // For copying a live object; components that return null are left out of the copy.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    using RoutineId = int;
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    int runningRoutines() const;
    // Where the runtime keeps it among the live components (internal).
    size_t registryIndex() const { return registryIndex_; }

private:
    friend class World;
    friend class GameObject;
    struct RoutineSlot {
        RoutineId id;
        Routine routine;
        bool stopped = false;
    };
    void TickRoutines();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool reportedEnabled_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    bool destroyRequested_ = false;
    bool tickingRoutines_ = false;
    int order_ = 0;  // creation order, for stable iteration
    size_t registryIndex_ = 0;
    RoutineId nextRoutine_ = 1;
    std::vector<RoutineSlot> routines_;
};

// Free functions that act on the world.
void Destroy(GameObject* go);
void Destroy(Component* c);
void Destroy(GameObject* go, float delaySeconds);  // game seconds
// Keep the object (a root, or the root above it) across single-mode scene loads.
void DontDestroyOnLoad(GameObject* go);
// Runs the template on a new root under `parent` (or a root of the current scene).
GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
// Copies a live object tree (names, transforms, flags and the components that can copy).
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
// A root or descendant of any loaded scene by path ("Canvas/Button"), active or not.
GameObject* FindObject(std::string_view path);

// While one lives, new components wait for Awake/OnEnable until the outermost scope ends, so a
// builder can set their fields first, as a scene file would.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace wx
