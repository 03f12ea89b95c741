/*
 * Checks when component callbacks run and what happens to objects as they are built, switched off,
 * moved, copied and destroyed. Recorder appends each callback to the shared list gCalls, which is
 * emptied before every test, and the expected lists fix the exact order. Callbacks that belong to
 * a frame need a Step, while waking at the end of a build and disabling through SetActive show up
 * without one. Weak Ref handles are used to look at things after their destruction, when the raw
 * pointers can no longer be read.
 */
#include <string>
#include <vector>

#include "platform/object.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

std::vector<std::string> gCalls;

// The tag and value are read at the moment of the call, so the text of the Awake entry shows which
// fields had been set by then.
class Recorder : public Component {
public:
    std::string tag = "r";
    int value = 0;  // set by the builder before Awake must see it
    void Awake() override { gCalls.push_back(tag + ".Awake(" + std::to_string(value) + ")"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public wxtest::RuntimeTest {
protected:
    // The list is global and outlives a fixture, so entries of an earlier test would otherwise
    // spoil the exact comparisons.
    void SetUp() override {
        RuntimeTest::SetUp();
        gCalls.clear();
    }
};

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateAndFieldsAreSetBeforeAwake) {
    Recorder* r = nullptr;
    {
        // While the scope is open, waking is held back. The inner braces matter: Awake and
        // OnEnable run when they close, so value is already 7 although it was assigned after
        // AddComponent.
        BuildScope scope;
        r = GameObject::Create("a")->AddComponent<Recorder>();
        r->value = 7;
        EXPECT_TRUE(gCalls.empty()) << "Awake must wait for the build to finish";
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake(7)", "r.OnEnable"}));
    gCalls.clear();
    // Two frames give one Start but two pairs of Update and LateUpdate.
    Steps(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update",
                                                "r.LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringABuildToAnOlderObjectStillWakes) {
    GameObject* older = GameObject::Create("older");
    {
        // Waking follows the added component, not the age of its object: this object existed
        // before the scope opened, yet its new component waits for the scope's end like any other.
        BuildScope scope;
        older->AddComponent<Recorder>()->value = 5;
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake(5)", "r.OnEnable"}));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesWhenActivatedAndDisableStopsUpdates) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    // Added to an inactive object, the component gets no Awake even when a frame passes; that
    // comes only once the object is active.
    auto* r = go->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(gCalls.empty());
    go->SetActive(true);
    Step();
    // The Step after this adds nothing to the list, so OnDisable stays its last entry.
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake(0)", "r.OnEnable", "r.Start", "r.Update",
                                                "r.LateUpdate", "r.OnDisable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>()->tag = "c";
    // Removes whatever was logged while the child was set up; OnDisable must then appear from the
    // SetActive call itself, since no Step follows.
    gCalls.clear();
    parent->SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable"}));
    // The child keeps its own flag; only the combined state with its parent turns false.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesWeakHandles) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", go);
    auto* r = go->AddComponent<Recorder>();
    // One handle each for the object, its child and its component, since destroying the object
    // must empty all three.
    Ref<GameObject> handle = go;
    Ref<GameObject> childHandle = child;
    Ref<Recorder> compHandle = r;
    Step();
    gCalls.clear();
    Destroy(go);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(compHandle);
    EXPECT_EQ(handle.get(), nullptr);
    // It updated once more in the frame of the call, then went.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> h = r;
    // Only the component goes. Its raw pointer is dead after the Step, so the check uses the
    // handle.
    Destroy(r);
    Step();
    EXPECT_FALSE(h);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(FindObject("a"), go);
}

TEST_F(LifecycleTest, TimedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> h = go;
    Destroy(go, 0.5f);
    Steps(20);  // 0.333 s
    EXPECT_TRUE(h);
    // 32 frames of 1/60 s make 0.533 s, just past the half second asked for.
    Steps(12);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, TransformsComposeAndReparentingKeepsTheWorldPlace) {
    GameObject* a = GameObject::Create("a");
    a->transform().localPosition = {2, 0};
    a->transform().localRotation = 90;
    a->transform().localScale = {2, 2};
    GameObject* b = GameObject::Create("b", a);
    b->transform().localPosition = {1, 0};
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // the parent's (2, 0) to (2, 2).
    Vec2 p = b->transform().position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(b->transform().rotation(), 90, 1e-5);
    // Detaching has to rewrite the local values: left at (1, 0) with no parent, the object would
    // jump there from (2, 2).
    b->transform().SetParent(nullptr);
    EXPECT_NEAR(b->transform().position().x, 2, 1e-5);
    EXPECT_NEAR(b->transform().position().y, 2, 1e-5);
    EXPECT_EQ(a->transform().childCount(), 0);
    EXPECT_EQ(FindObject("b"), b);
}

TEST_F(LifecycleTest, TemplatesBuildATreeAndCopiesCopyWhatCanCopy) {
    // The builder fills in a root that Instantiate makes and names after the template. Awake(3) in
    // the list shows that waking waits until the builder has set its fields.
    Template tpl{"Card", [](GameObject& root) {
                     root.AddComponent<Recorder>()->value = 3;
                     GameObject::Create("Face", &root);
                 }};
    GameObject* parent = GameObject::Create("Board");
    GameObject* card = Instantiate(tpl, parent);
    EXPECT_EQ(card->Path(), "Board/Card");
    EXPECT_NE(card->FindChild("Face"), nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake(3)", "r.OnEnable"}));
    // Copying an existing object brings its children along but leaves out a component that cannot
    // copy itself, without failing the whole copy.
    GameObject* copy = Instantiate(card);
    EXPECT_NE(copy->FindChild("Face"), nullptr);
    EXPECT_EQ(copy->GetComponent<Recorder>(), nullptr) << "Recorder cannot copy itself";
}

}  // namespace
