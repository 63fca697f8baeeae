/*
 * Checks the life of objects in the scene: parents and paths, activation, the order of component
 * calls, copying, destruction and scene changes. Trees are built by hand or through registered
 * templates, and small components defined here record what the engine calls or hold references to
 * be followed. Activation acts at once, while destruction and scene loads take effect only as
 * frames run, so the tests look both before and after stepping a frame. Handles show whether an
 * object is still there without touching a freed one.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class SceneTreeTest : public testsupport::EngineTest {};

// Records the calls a component receives, in order, into a shared log.
struct Recorder : ComponentT<Recorder> {
    // Not owned, and must outlive the component, since OnDestroy writes to it too. While it is
    // null, calls go unrecorded, which lets a test use the component merely as something to
    // destroy.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Note(const char* what) {
        if (log) log->push_back(tag + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }
};

// Holds one reference of each kind that copying has to deal with: an object inside the copied
// tree, a component inside it, and an object outside.
struct Linker : ComponentT<Linker> {
    Handle<GameObject> target;
    Handle<Linker> peer;
    Handle<GameObject> outside;
};

TEST_F(SceneTreeTest, ChildrenKeepTheirOrderAndAreFoundByPath) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    GameObject* c = GameObject::Create("C", b);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->GetChild(2), nullptr);
    // A path given to Find starts below the object itself, while FindObject starts with the name
    // of the root.
    EXPECT_EQ(root->Find("B/C"), c);
    EXPECT_EQ(root->Find("B/missing"), nullptr);
    EXPECT_EQ(SceneManager::FindObject("Root/B/C"), c);
    EXPECT_EQ(c->Path(), "Root/B/C");

    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), a);
}

TEST_F(SceneTreeTest, ActivationFollowsTheHierarchy) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    root->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // Inactive objects are skipped unless the second argument asks for them, and an inactive
    // parent is enough to hide a child whose own flag is still on.
    EXPECT_EQ(SceneManager::FindObject("Root/Child"), nullptr);
    EXPECT_EQ(SceneManager::FindObject("Root/Child", true), child);
    root->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    // The child's own flag has to survive its parent going off and on again: activating the parent
    // must not wake a child that was switched off by itself.
    child->SetActive(false);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(SceneTreeTest, ComponentCallsComeInOrder) {
    std::vector<std::string> log;
    GameObject* o = GameObject::Create("O");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;  // set after Awake/OnEnable ran inside AddComponent: record from here
    r->tag = "r";
    Frames(1);
    Frames(1);
    // Both calls reach the component immediately, between frames. Switching it on again gives a
    // second OnEnable but no second Start.
    o->SetActive(false);
    o->SetActive(true);
    Engine::DispatchEvent(InputEvent(InputEventType::FocusLost));
    Engine::DispatchEvent(InputEvent(InputEventType::FocusLost));  // a second loss is the same state
    Engine::DispatchEvent(InputEvent(InputEventType::FocusGained));
    // Destruction waits for the end of the next frame, so the component still gets one Update and
    // LateUpdate before OnDisable and OnDestroy.
    GameObject::Destroy(o);
    EXPECT_TRUE(o->IsDestroying());
    Frames(1);
    std::vector<std::string> want = {
        "r:Start",   "r:Update", "r:LateUpdate", "r:Update",     "r:LateUpdate", "r:OnDisable", "r:OnEnable",
        "r:Unfocus", "r:Focus",  "r:Update",     "r:LateUpdate", "r:OnDisable",  "r:OnDestroy"};
    EXPECT_EQ(log, want);
}

TEST_F(SceneTreeTest, CreatedAndEnabledInsideTheInstancingCallStartedBeforeTheFirstFrame) {
    // Static because the methods of a local struct cannot use the function's ordinary locals. It
    // outlives the test body, hence the clear before use.
    static std::vector<std::string> log;
    log.clear();
    struct Early : ComponentT<Early> {
        void Awake() override { log.push_back("Awake"); }
        void OnEnable() override { log.push_back("OnEnable"); }
        void Start() override { log.push_back("Start"); }
        void Update() override { log.push_back("Update"); }
        void FixedUpdate() override { log.push_back("FixedUpdate"); }
        void LateUpdate() override { log.push_back("LateUpdate"); }
    };
    Templates::Register("Order/Early", [](GameObject& root) { root.AddComponent<Early>(); });
    // Awake and OnEnable have run by the time this returns; Start is left for the first frame.
    Templates::Instantiate("Order/Early");
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
    // A component added to an inactive object waits for its activation.
    GameObject* sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Early>();
    EXPECT_EQ(log.size(), 2u);
    sleeping->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Awake", "OnEnable"}));
    log.clear();
    Frames(3);  // 0.05 s: two fixed steps of 0.02 s
    // The calls go phase by phase over both components, not component by component. After frame
    // one the clock is at 0.0167 s, too early for a fixed step; at 0.0333 s and 0.05 s one step
    // each has come due, and it runs ahead of that frame's Update.
    std::vector<std::string> want = {"Start",      "Start",       "Update",      "Update",      "LateUpdate",
                                     "LateUpdate", "FixedUpdate", "FixedUpdate", "Update",      "Update",
                                     "LateUpdate", "LateUpdate",  "FixedUpdate", "FixedUpdate", "Update",
                                     "Update",     "LateUpdate",  "LateUpdate"};
    EXPECT_EQ(log, want);
}

TEST_F(SceneTreeTest, AwakeWaitsForTheWholeTemplateTree) {
    // A builder adds the component before the child it looks for: Awake still sees the child.
    static bool sawChild = false;
    struct Finder : ComponentT<Finder> {
        void Awake() override { sawChild = gameObject()->Find("Label") != nullptr; }
    };
    // Had Awake run inside AddComponent, as it does for an object built by hand, Label would not
    // exist yet and the search would find nothing.
    Templates::Register("Test/Finder", [](GameObject& root) {
        root.AddComponent<Finder>();
        GameObject::Create("Label", &root);
    });
    // The new object is named after the last part of the template's path.
    GameObject* made = Templates::Instantiate("Test/Finder");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Finder");
    EXPECT_TRUE(sawChild);
    EXPECT_EQ(Templates::Instantiate("Test/Nothing"), nullptr);
    Templates::Register("Test/Other", [](GameObject&) {});
    EXPECT_EQ(Templates::List("Test"), (std::vector<std::string>{"Test/Finder", "Test/Other"}));
}

TEST_F(SceneTreeTest, DestroyIsDeferredAndHandlesEmptyAfterIt) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    auto* rec = child->AddComponent<Recorder>();
    Handle<GameObject> hRoot(root), hChild(child);
    Handle<Recorder> hRec(rec);
    // Only the root is destroyed by name; the child and its component have to go with it, and
    // their handles must empty as well.
    GameObject::Destroy(root);
    EXPECT_TRUE(hRoot);  // still here until the frame ends
    EXPECT_EQ(hChild->name(), "Child");
    Frames(1);
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hRec);
    EXPECT_TRUE(hRec == nullptr);
    // A newer object in the freed slot is not the old one.
    GameObject* fresh = GameObject::Create("Fresh");
    EXPECT_FALSE(hRoot);
    // A handle that went by the slot alone would now return Fresh.
    EXPECT_NE(hChild.Get(), fresh);
}

TEST_F(SceneTreeTest, DelayedDestroyWaitsItsTime) {
    GameObject* o = GameObject::Create("Later");
    Handle<GameObject> h(o);
    GameObject::Destroy(o, 0.5f);
    Frames(20);  // 1/3 s
    EXPECT_TRUE(h);
    // 35 frames in all make about 0.583 s, past the half second with five frames to spare.
    Frames(15);
    EXPECT_FALSE(h);
}

TEST_F(SceneTreeTest, InstantiateCopiesTheTreeAndRepointsInnerReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* row = GameObject::Create("Row");
    GameObject* icon = GameObject::Create("Icon", row);
    // The child is switched off so that the copy can be checked for keeping that flag.
    GameObject::Create("Hidden", row)->SetActive(false);
    auto* link = row->AddComponent<Linker>();
    auto* peer = icon->AddComponent<Linker>();
    link->target = icon;
    link->peer = peer;
    link->outside = outside;
    row->SetLocalPosition({1, 2, 3});

    GameObject* parent = GameObject::Create("List");
    // The list has no offset of its own, and the copy keeps the row's local position as it was.
    GameObject* copy = GameObject::Instantiate(row, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Row(Clone)");
    EXPECT_EQ(copy->parent(), parent);
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_EQ(copy->GetChild(0)->name(), "Icon");
    EXPECT_FALSE(copy->GetChild(1)->activeSelf());
    EXPECT_EQ(copy->localPosition(), Vector3(1, 2, 3));
    auto* copiedLink = copy->GetComponent<Linker>();
    ASSERT_NE(copiedLink, nullptr);
    EXPECT_NE(copiedLink, link);
    EXPECT_EQ(copiedLink->target.Get(), copy->GetChild(0));  // inside: the copy's own child
    // A reference to a component is moved over as well: it leads to the one on the copied icon,
    // not to the original peer.
    EXPECT_EQ(copiedLink->peer.Get(), copy->GetChild(0)->GetComponent<Linker>());
    EXPECT_EQ(copiedLink->outside.Get(), outside);  // outside: unchanged
    EXPECT_EQ(link->target.Get(), icon);            // the original is untouched
}

TEST_F(SceneTreeTest, WorldTransformFollowsParents) {
    GameObject* parent = GameObject::Create("P");
    parent->SetLocalPosition({10, 0, 5});
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", parent);
    child->SetLocalPosition({1, 1, 1});
    // The parent's scale applies before its position: x is 10 + 2 * 1 = 12, y is 0 + 2 * 1 = 2,
    // and z, with scale 1, is 5 + 1 = 6.
    EXPECT_FLOAT_EQ(child->position().x, 12);
    EXPECT_FLOAT_EQ(child->position().y, 2);
    EXPECT_FLOAT_EQ(child->position().z, 6);
    parent->SetLocalEulerAngles({0, 0, 90});
    // The scaled offset (2, 2) turned by 90 degrees becomes (-2, 2), so x is 10 - 2 = 8 and y
    // stays 2.
    EXPECT_NEAR(child->position().x, 8, 1e-4);
    EXPECT_NEAR(child->position().y, 2, 1e-4);
    // Sets the world position, so the local one has to be worked back through the parent's turn
    // and scale.
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-4);
    EXPECT_NEAR(child->position().y, 0, 1e-4);
    // Re-parenting keeps the world position by default.
    GameObject* other = GameObject::Create("O");
    other->SetLocalPosition({-3, 4, 0});
    child->SetParent(other);
    EXPECT_NEAR(child->position().x, 0, 1e-4);
    // The new parent has neither turn nor scale, so the local position is the plain difference: 0
    // - (-3) = 3 and 0 - 4 = -4.
    EXPECT_NEAR(child->localPosition().x, 3, 1e-4);
    EXPECT_NEAR(child->localPosition().y, -4, 1e-4);
    // A half turn about y mirrors x.
    GameObject* m = GameObject::Create("Mirror");
    m->SetLocalEulerAngles({0, 180, 0});
    EXPECT_LT(m->WorldMatrix().a, 0);
}

TEST_F(SceneTreeTest, SceneChangeKeepsPersistentObjects) {
    SceneManager::Register("test_a", [](Scene&) { GameObject::Create("InA"); });
    SceneManager::Register("test_b", [](Scene&) { GameObject::Create("InB"); });
    SceneManager::LoadScene("test_a");
    // The load takes effect when a frame runs, so InA can be looked up only after this. Keep is
    // created afterwards and thus belongs to the running scene until it is marked as persistent.
    Frames(1);
    GameObject* keep = GameObject::Create("Keep");
    SceneManager::DontDestroyOnLoad(keep);
    Handle<GameObject> inA(SceneManager::FindObject("InA"));
    ASSERT_TRUE(inA);
    auto op = SceneManager::LoadSceneAsync("test_b");
    Frames(3);
    EXPECT_FALSE(op->isDone());  // held back
    // Progress stops at 0.9 while activation is withheld, and the old scene stays whole. Once it
    // is allowed, a single frame removes InA, builds InB and leaves Keep as the same object.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(inA);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(inA);
    EXPECT_NE(SceneManager::FindObject("InB"), nullptr);
    EXPECT_EQ(SceneManager::FindObject("Keep"), keep);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "test_b");
}

}  // namespace
