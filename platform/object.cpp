/*
 * Keeps the object tree and drives the life of its components from Awake to OnDestroy. Scenes own
 * root objects, and each object owns its children and components; a flat registry in WorldState
 * lists the components for the per-frame walks. Changes to activity or enabling set a flag and
 * then go through World::RefreshActive, which compares flags with what was last reported and
 * delivers the callbacks that are due. Inside a BuildScope that delivery waits until the outermost
 * scope ends. Destroy only queues; World::ProcessDestroys does the freeing and closes the gaps
 * left in the registry.
 */
#include "platform/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <typeindex>

#include "platform/frame_demand.h"
#include "platform/scene.h"
#include "platform/scene_data.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wx {

namespace {

int gNextObjectId = 1;
int gNextComponentOrder = 0;

struct WorldState {
    // Live components in creation order; destroyed ones become null until compacted.
    std::vector<Component*> components;
    // Set by Unregister and cleared by ProcessDestroys. Until then the null slots keep the other
    // indexes steady for a walk in progress.
    bool needsCompaction = false;
    int buildDepth = 0;
    std::vector<Ref<GameObject>> builtRoots;  // objects created during the current build
    struct TimedDestroy {
        // A Ref, since the object may be freed some other way before its time comes;
        // ProcessDestroys drops entries that read empty.
        Ref<GameObject> go;
        double at;
    };
    std::vector<TimedDestroy> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
};

// Left to the OS at exit: components freed by other statics' destructors still call in.
WorldState& W() {
    static auto* w = new WorldState;
    return *w;
}

// May run twice for one component, at teardown and again from its destructor. Comparing the
// pointer as well as the index keeps the second call from clearing a slot that compaction has
// since given to another component.
void Unregister(Component* c) {
    WorldState& w = W();
    if (c->registryIndex() < w.components.size() && w.components[c->registryIndex()] == c) {
        w.components[c->registryIndex()] = nullptr;
        w.needsCompaction = true;
    }
}

bool ShouldBeEnabled(const Component* c) {
    return c->enabled() && c->gameObject()->activeInHierarchy();
}

// Callers clear reportedEnabled_ first, so a refresh set off from inside OnDisable does not report
// the same change again.
void CallDisable(Component* c) {
    // Disabling stops the component's routines, as deactivating its object does.
    c->StopAllRoutines();
    c->OnDisable();
}

}  // namespace

// Object -----------------------------------------------------------------------------------

Object::Object() : token_(std::make_shared<char>(0)), id_(gNextObjectId++) {}
Object::~Object() = default;

// Transform --------------------------------------------------------------------------------

Transform* Transform::parent() const {
    return parent_ ? &parent_->transform() : nullptr;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &children_[i]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner_->FindChild(path);
    return g ? &g->transform() : nullptr;
}

// The position among the parent's children or, for a root, among the scene's roots; 0 also when no
// list is found.
int Transform::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) {
        list = &parent_->transform().children_;
    } else if (SceneData* s = FindSceneData(owner_->sceneHandle_)) {
        list = &s->roots;
    }
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

// The list that owns g: its parent's children or its scene's roots. Null when g has no parent and
// its scene handle finds no scene. Moving an entry out of it moves ownership of the object.
static std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* g) {
    if (g->parent())
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(
            &g->parent()->transform().children());
    SceneData* s = FindSceneData(g->scene().handle());
    return s ? &s->roots : nullptr;
}

// The index counts places after the object has been taken out. With [A, B, C], moving A to 1
// leaves [B, C] and gives [B, A, C]; a huge index is clamped to 2 and gives [B, C, A].
void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(owner_);
    if (!list) return;
    int cur = GetSiblingIndex();
    auto item = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(item));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// A transform counts as a child of itself, which SetParent uses to refuse parenting an object to
// itself as well as to its descendants.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

// Worked out up the whole chain on each call. Nothing is cached, so the local fields can be
// written directly with nothing to invalidate.
Affine Transform::localToWorld() const {
    Affine local = Affine::TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->transform().localToWorld() * local : local;
}

void Transform::SetPosition(Vec2 world) {
    localPosition = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
}

// A plain sum of degrees that is not wrapped: a parent at 350 and a child at 20 give 370. Scale,
// mirrored or not, plays no part.
float Transform::rotation() const {
    float r = localRotation;
    for (GameObject* p = parent_; p; p = p->parent()) r += p->transform().localRotation;
    return r;
}

// Under a parent at 30, a world angle of 90 is stored as 60.
void Transform::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->transform().rotation() : 0.0f);
}

// Multiplies the scales axis by axis and ignores rotation, so it is inexact under a rotated parent
// with uneven scale.
Vec2 Transform::lossyScale() const {
    Vec2 s = localScale;
    for (GameObject* p = parent_; p; p = p->parent()) s = Vec2::Scale(s, p->transform().localScale);
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Also covers a root given no parent: it keeps its place in the list instead of moving to the
    // end.
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values, activity and scene are all read before Detach, which clears the parent link
    // and scene handle they depend on.
    Vec2 wp = position();
    float wr = rotation();
    Vec2 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    Scene scene = owner_->scene();
    // From here until it is attached again, this pointer is the tree's sole owner of the object.
    auto self = World::Detach(owner_);
    if (newParent) {
        World::AttachChild(std::move(self), newParent->gameObject());
    } else {
        World::AttachRoot(std::move(self), scene.handle());
    }
    // Otherwise the local values stay as they are, and the object shifts with its new parent.
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // A world scale of 2 under a parent of scale 4 becomes a local 0.5. A parent scale of 0
        // cannot be divided out, so the world value is stored as it is.
        Vec2 ps = newParent ? newParent->lossyScale() : Vec2{1, 1};
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    }
    if (wasActive != owner_->activeInHierarchy()) World::RefreshActive(owner_);
}

// GameObject -------------------------------------------------------------------------------

GameObject::GameObject(std::string n) : name(std::move(n)) {}

// The tree owns the new object and the returned pointer is borrowed. Without a parent it becomes a
// root of the current creation scene.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto go = World::NewObject(std::move(name));
    GameObject* raw = go.get();
    if (parent) {
        World::AttachChild(std::move(go), parent);
    } else {
        World::AttachRoot(std::move(go), SceneManager::CreationScene().handle());
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent())
        if (!g->active_) return false;
    return true;
}

// Changes this object's own flag; children keep theirs, so a child that was switched off itself
// stays off when its parent comes back.
void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    World::RefreshActive(this);
    // What woke up starts, and what it shows moves, from the next frame on.
    if (active) FrameDemand::Motion();
}

Scene GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent()) g = g->parent();
    // Just the root's handle counts: AttachChild sets it to 0 on anything below.
    return Scene(g->sceneHandle_);
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* g = parent(); g; g = g->parent()) p = g->name + "/" + p;
    return p;
}

// Takes the first child with a matching name at each level and does not go back to try a later
// namesake. An empty path gives the object itself. Inactive objects are found too.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->transform_.children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

// Takes ownership and returns a borrowed pointer. Outside a build, on an active object, an enabled
// component has had Awake and OnEnable by the time this returns. The refresh walks the whole
// subtree, but components already settled have nothing to report.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    World::Register(raw);
    if (World::building()) {
        // An object made before the build began is not among the build's new objects: it
        // must still wake the component when the build ends.
        World::NoteBuilt(this);
    } else if (activeInHierarchy()) {
        World::RefreshActive(this);
    }
    return raw;
}

// Component --------------------------------------------------------------------------------

Component::~Component() {
    // However it was freed, the frame's walks must not reach it again.
    Unregister(this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

// During a build just the flag is stored. CopyTree depends on this, as it sets the flag on a copy
// that has no owner yet.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!World::building()) World::RefreshActive(owner_);
}

// Turns false as soon as the component's own destruction is requested, though its OnDisable comes
// later, in ProcessDestroys.
bool Component::isActiveAndEnabled() const {
    return !destroyRequested_ && ShouldBeEnabled(this);
}

// The name of the most derived type, looked up once per type and cached, without the leading
// namespace: "wx::Foo" gives "Foo". If demangling fails, the raw type name is used.
std::string Component::TypeName() const {
    static std::map<std::type_index, std::string> cache;
    std::type_index key(typeid(*this));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && d) ? d : typeid(*this).name();
    // The demangler allocates its result with malloc; freeing null after a failure is allowed.
    std::free(d);
    if (name.rfind("wx::", 0) == 0) name = name.substr(4);
    cache.emplace(key, name);
    return name;
}

// Returns 0 when nothing was started: an empty routine, a component being destroyed, or an
// inactive object. The component's own enabled flag is not asked. A routine that finishes in its
// first step still returns its id.
Component::RoutineId Component::StartRoutine(Routine r) {
    if (!r.valid()) return 0;
    if (destroyRequested_ || !owner_ || !owner_->activeInHierarchy()) return 0;
    RoutineId id = nextRoutine_++;
    // The slot goes in first, empty, so that the first step can already be stopped by a
    // StopAllRoutines. The routine itself runs from a local, because a nested start may grow the
    // vector and move its elements.
    routines_.push_back({id, Routine{}, false});
    Routine local = std::move(r);
    // Remembered because a start can happen inside another start or a tick; just the outermost one
    // may erase slots.
    bool wasTicking = tickingRoutines_;
    tickingRoutines_ = true;
    local.Begin();  // the first step runs inside the start call
    tickingRoutines_ = wasTicking;
    // Looked up again by id, since the vector may have moved during Begin. If the slot was stopped
    // meanwhile, the routine is not stored and ends with the local.
    for (auto& slot : routines_)
        if (slot.id == id) {
            if (local.done()) slot.stopped = true;
            if (!slot.stopped) slot.routine = std::move(local);
            break;
        }
    if (!tickingRoutines_) std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped; });
    return id;
}

// While routines are being stepped this just marks the slot. A routine may stop itself, and its
// frame must not be destroyed while it runs.
void Component::StopRoutine(RoutineId id) {
    for (auto& s : routines_)
        if (s.id == id) s.stopped = true;
    if (!tickingRoutines_) std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped; });
}

void Component::StopAllRoutines() {
    for (auto& s : routines_) s.stopped = true;
    if (!tickingRoutines_) routines_.clear();
}

int Component::runningRoutines() const {
    int n = 0;
    for (auto& s : routines_) n += !s.stopped;
    return n;
}

void Component::TickRoutines() {
    if (routines_.empty()) return;
    tickingRoutines_ = true;
    // Routines started during this pass lie beyond n. They took their first step inside
    // StartRoutine and get their first tick on the next pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        if (routines_[i].stopped || !routines_[i].routine.valid()) continue;
        // Take the routine out while it runs: it may start others, which grows the list.
        Routine r = std::move(routines_[i].routine);
        RoutineId id = routines_[i].id;
        bool finished = r.Tick();
        // Found by id, as a nested start may have moved the slots. A routine that ended or was
        // stopped during its tick is not put back and is destroyed with r.
        for (auto& s : routines_)
            if (s.id == id) {
                if (finished) s.stopped = true;
                if (!s.stopped) s.routine = std::move(r);
                break;
            }
    }
    tickingRoutines_ = false;
    std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped || !s.routine.valid(); });
}

// Free functions ---------------------------------------------------------------------------

void Destroy(GameObject* go) {
    Destroy(go, 0.0f);
}

// Nothing is freed here: the object stays until a ProcessDestroys at or after that time. A
// negative delay counts as 0.
void Destroy(GameObject* go, float delaySeconds) {
    if (!go) return;
    World::RequestDestroy(go, Time::time() + std::max(0.0f, delaySeconds));
}

void Destroy(Component* c) {
    if (c) World::RequestDestroy(c);
}

// Scenes hold whole trees, so the root is moved even when a child was passed in. Activity does not
// change, and no callbacks are sent.
void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    while (go->parent()) go = go->parent();
    Scene kept = SceneManager::DontDestroyOnLoadScene();
    if (go->scene() == kept) return;
    auto owned = World::Detach(go);
    World::AttachRoot(std::move(owned), kept.handle());
}

// The scope holds callbacks back while the template is filled, so an Awake can find siblings and
// children added after its own component. They run as the scope closes on return, or at the end of
// an outer build if there is one.
GameObject* Instantiate(const Template& tpl, GameObject* parent) {
    BuildScope scope;
    GameObject* root = GameObject::Create(tpl.name, parent);
    if (tpl.build) tpl.build(*root);
    return root;
}

// Fills dst, which already exists and has its name. The caller sets dst's active flag afterwards,
// and must hold a BuildScope so that nothing wakes in a half-copied tree.
static void CopyTree(const GameObject* src, GameObject* dst) {
    dst->layer = src->layer;
    dst->tag = src->tag;
    dst->transform().localPosition = src->transform().localPosition;
    dst->transform().localRotation = src->transform().localRotation;
    dst->transform().localScale = src->transform().localScale;
    for (auto& c : src->components()) {
        // A component whose Clone returns null is left out of the copy.
        if (auto copy = c->Clone()) {
            copy->SetEnabled(c->enabled());
            dst->AddComponentInstance(std::move(copy));
        }
    }
    for (auto& ch : src->transform().children()) {
        GameObject* d = GameObject::Create(ch->name, dst);
        CopyTree(ch.get(), d);
        d->SetActive(ch->activeSelf());
    }
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    BuildScope scope;
    GameObject* root = GameObject::Create(original->name, parent);
    CopyTree(original, root);
    // Set before the scope closes, so a copy of a switched-off object does not wake.
    root->SetActive(original->activeSelf());
    return root;
}

// "Root/Panel/Icon" looks for a root "Root" and then the path "Panel/Icon" below it. If that
// fails, later roots of the same name are tried, in this scene and the next ones.
GameObject* FindObject(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene s : SceneManager::LoadedScenes())
        for (GameObject* r : s.GetRootGameObjects())
            if (r->name == rootName) {
                if (GameObject* g = rest.empty() ? r : r->FindChild(rest)) return g;
            }
    return nullptr;
}

BuildScope::BuildScope() {
    World::BeginBuild();
}
BuildScope::~BuildScope() {
    World::EndBuild();
}

// World ------------------------------------------------------------------------------------

void World::Register(Component* c) {
    c->order_ = gNextComponentOrder++;
    // The slot this component will occupy. Unregister checks it, and compaction rewrites it.
    c->registryIndex_ = W().components.size();
    W().components.push_back(c);
    // Its Start comes on the next frame, which must come.
    FrameDemand::Motion();
}

bool World::building() {
    return W().buildDepth > 0;
}

int World::liveComponents() {
    int n = 0;
    for (auto* c : W().components) n += c != nullptr;
    return n;
}

void World::BeginBuild() {
    ++W().buildDepth;
}

// Skips an object already listed, for instance when several components are added to it in one
// build.
void World::NoteBuilt(GameObject* go) {
    auto& roots = W().builtRoots;
    for (auto& r : roots)
        if (r.get() == go) return;
    roots.push_back(go);
}

void World::EndBuild() {
    WorldState& w = W();
    // An inner scope ends here: with depth 2 it drops to 1 and the outermost scope does the
    // waking. Depth must be 0 below, since RefreshActive does nothing during a build.
    if (--w.buildDepth > 0) return;
    // Taken out first, because an Awake may open a build of its own that fills builtRoots again.
    // The Refs cover objects that an earlier callback frees.
    auto roots = std::move(w.builtRoots);
    w.builtRoots.clear();
    for (auto& r : roots)
        if (GameObject* g = r.get()) RefreshActive(g);
}

std::unique_ptr<GameObject> World::NewObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    if (building()) W().builtRoots.push_back(go.get());
    return go;
}

// Hands ownership to the caller, who must attach the object again or let it be freed. No callbacks
// are sent. The list has to be found before the parent link and scene handle are cleared.
std::unique_ptr<GameObject> World::Detach(GameObject* go) {
    std::vector<std::unique_ptr<GameObject>>* list = SiblingList(go);
    std::unique_ptr<GameObject> owned;
    if (list) {
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->get() == go) {
                owned = std::move(*it);
                list->erase(it);
                break;
            }
    }
    go->transform_.parent_ = nullptr;
    go->sceneHandle_ = 0;
    return owned;
}

void World::AttachRoot(std::unique_ptr<GameObject> go, int sceneHandle) {
    SceneData* s = FindSceneData(sceneHandle);
    // The scene may no longer exist; the object then joins the current creation scene instead of
    // being lost.
    if (!s) s = FindSceneData(SceneManager::CreationScene().handle());
    go->transform_.parent_ = nullptr;
    go->sceneHandle_ = s->handle;
    s->roots.push_back(std::move(go));
}

// A negative index, or one at or past the end, appends. With three children, 1 inserts before the
// second and 3 appends.
void World::AttachChild(std::unique_ptr<GameObject> go, GameObject* parent, int index) {
    go->transform_.parent_ = parent;
    go->sceneHandle_ = 0;
    auto& list = parent->transform_.children_;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        list.push_back(std::move(go));
    } else {
        list.insert(list.begin() + index, std::move(go));
    }
}

// Walks the tree in order and delivers the first Awake, OnEnable and OnDisable where the
// flags say the component's state changed. Recomputes from the flags, so nested changes made
// by the callbacks themselves settle correctly.
void World::RefreshActive(GameObject* go) {
    if (!go || building()) return;
    bool active = go->activeInHierarchy();
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // ProcessDestroys delivers the last callbacks of these.
        if (c->destroyRequested_) continue;
        if (active && !c->awakened_) {
            // Flags are set before their callbacks here and below, so that a refresh started from
            // inside one does not deliver it a second time.
            c->awakened_ = true;
            c->Awake();
            if (!go->activeInHierarchy()) return;  // Awake switched us off
        }
        // Asked again for each component, as Awake or an earlier component's callback may have
        // changed either flag.
        bool want = c->enabled_ && go->activeInHierarchy();
        if (want && !c->reportedEnabled_) {
            c->reportedEnabled_ = true;
            c->OnEnable();
        } else if (!want && c->reportedEnabled_) {
            c->reportedEnabled_ = false;
            CallDisable(c);
        }
    }
    for (size_t i = 0; i < go->transform_.children_.size(); ++i)
        RefreshActive(go->transform_.children_[i].get());
}

void World::RunStart() {
    WorldState& w = W();
    // The count is fixed up front, so components added by a Start wait for the next call. Walking
    // by index survives growth of the vector, and the null test skips components torn down on the
    // way.
    size_t n = w.components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.components[i];
        if (c && !c->started_ && c->reportedEnabled_ && !c->destroyRequested_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunUpdate() {
    WorldState& w = W();
    size_t n = w.components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.components[i];
        // Needs started_, so a component enabled after RunStart gets no Update before its Start.
        if (c && c->started_ && c->reportedEnabled_ && !c->destroyRequested_) c->Update();
    }
}

// Asks for no enabled flag: CallDisable has already stopped the routines of a component that went
// off. One started by a disabled component on an active object does run.
void World::RunRoutines() {
    WorldState& w = W();
    size_t n = w.components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.components[i];
        if (c && !c->routines_.empty()) c->TickRoutines();
    }
}

void World::RunLateUpdate() {
    WorldState& w = W();
    size_t n = w.components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.components[i];
        if (c && c->started_ && c->reportedEnabled_ && !c->destroyRequested_) c->LateUpdate();
    }
}

void World::RequestDestroy(GameObject* go, double at) {
    if (!go) return;
    // A delayed request leaves the flag alone, so the object is not marked while it still has time
    // to live. With the time at 10, a delay of 2 queues it for 12.
    if (at <= Time::time()) go->destroyRequested_ = true;
    // The same object may be queued more than once; the earliest entry frees it, and the others
    // then read empty and are dropped.
    W().destroyObjects.push_back({go, at});
    // An object that goes later leaves the picture then.
    FrameDemand::WakeAtGameTime(at);
}

void World::RequestDestroy(Component* c) {
    // A second request is ignored, so a component is queued once.
    if (!c || c->destroyRequested_) return;
    c->destroyRequested_ = true;
    W().destroyComponents.push_back(c);
}

// Delivers the last callbacks for a whole tree but frees nothing; that is up to the caller. A
// parent is disabled before its children, and hears OnDestroy after them.
void World::TearDown(GameObject* go) {
    // Children first lose their enable state with the parent, then everyone hears OnDestroy.
    // Index loops: the callbacks may add components.
    go->tornDown_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->reportedEnabled_) {
            c->reportedEnabled_ = false;
            CallDisable(c);
        }
    }
    for (size_t i = 0; i < go->transform().children().size(); ++i)
        TearDown(go->transform().children()[i].get());
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->reportedEnabled_) {  // added by an OnDestroy above
            c->reportedEnabled_ = false;
            CallDisable(c);
        }
        // A component that was not enabled may still have routines, which CallDisable did not
        // reach.
        c->StopAllRoutines();
        // A component that never woke hears no OnDestroy either.
        if (c->awakened_) c->OnDestroy();
        Unregister(c);
    }
    // Children made by those OnDestroy calls go the same way before they are freed with us.
    for (size_t i = 0; i < go->transform().children().size(); ++i) {
        GameObject* ch = go->transform().children()[i].get();
        if (!ch->tornDown_) TearDown(ch);
    }
}

// For an object the caller already owns, outside any list; DestroyNow is for one still in the
// tree.
void World::DestroyImmediate(std::unique_ptr<GameObject> go) {
    if (!go) return;
    TearDown(go.get());
    go.reset();
}

void World::DestroyNow(GameObject* go) {
    if (!go) return;
    // Runs while the object is still attached, so that its callbacks can reach its parent and
    // scene.
    TearDown(go);
    auto owned = Detach(go);
    owned.reset();
}

// Components go first, then objects, then the registry is compacted. An object destroyed without
// delay from a component's OnDestroy in the first step is therefore still handled in the same
// call.
void World::ProcessDestroys() {
    WorldState& w = W();
    if (!w.destroyComponents.empty()) {
        // Components queued by the callbacks below land in the emptied list and wait for the next
        // call.
        auto list = std::move(w.destroyComponents);
        w.destroyComponents.clear();
        for (auto& r : list) {
            Component* c = r.get();
            // Already freed, for example along with its object.
            if (!c) continue;
            if (c->reportedEnabled_) {
                c->reportedEnabled_ = false;
                CallDisable(c);
            }
            c->StopAllRoutines();
            if (c->awakened_) c->OnDestroy();
            Unregister(c);
            auto& comps = c->owner_->components_;
            for (auto it = comps.begin(); it != comps.end(); ++it)
                if (it->get() == c) {
                    comps.erase(it);
                    break;
                }
        }
    }
    if (!w.destroyObjects.empty()) {
        double now = Time::time();
        // Gathered first and destroyed after the sweep, since their callbacks may queue more
        // objects and must not change the list while it is being filtered. Refs, because
        // destroying a parent also frees a due child.
        std::vector<Ref<GameObject>> due;
        std::erase_if(w.destroyObjects, [&](const WorldState::TimedDestroy& d) {
            if (!d.go) return true;
            // The small allowance absorbs rounding in the time sums.
            if (d.at <= now + 1e-9) {
                due.push_back(d.go);
                return true;
            }
            return false;
        });
        for (auto& r : due)
            if (GameObject* g = r.get()) DestroyNow(g);
    }
    if (w.needsCompaction) {
        std::erase(w.components, nullptr);
        // [A, null, C] becomes [A, C] and C's index goes from 2 to 1. With the old index
        // Unregister would miss C's slot and leave a pointer to freed memory.
        for (size_t i = 0; i < w.components.size(); ++i) w.components[i]->registryIndex_ = i;
        w.needsCompaction = false;
    }
}

void World::BroadcastQuit() {
    WorldState& w = W();
    // The size is read anew each time, so components added by a quit callback hear it too.
    // Disabled ones and those not yet awake are included.
    for (size_t i = 0; i < w.components.size(); ++i)
        if (Component* c = w.components[i]) c->OnApplicationQuit();
}

// Drops pending work without freeing any object. The registry stays, as live components take
// themselves out when they are freed.
void World::Clear() {
    WorldState& w = W();
    w.destroyObjects.clear();
    w.destroyComponents.clear();
    w.builtRoots.clear();
    w.buildDepth = 0;
}

}  // namespace wx
