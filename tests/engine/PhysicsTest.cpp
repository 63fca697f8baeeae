/*
 * Places colliders in a headless engine and asks the 2D physics for point hits, ray hits and
 * trigger contacts, then checks that seeded random numbers repeat. Point and ray queries are asked
 * without running frames, while trigger events are counted after frames have run. The random test
 * needs no engine and ends by removing its seed, as that state is global.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class PhysicsTest : public testsupport::EngineTest {};

// The component belongs to its game object, so callers keep the returned pointer without deleting
// it.
BoxCollider2D* Box(const char* name, Vector3 pos, Vector2 size, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->SetLocalPosition(pos);
    o->SetLayer(layer);
    auto* b = o->AddComponent<BoxCollider2D>();
    b->size = size;
    return b;
}

// The smaller z is nearer, so front at 1 beats back at 10. The point (1.5, 1.5) lies outside
// front, which reaches 1 from its centre, but inside back, which reaches 2. The box at -5 would
// win, yet the default mask leaves its layer out.
TEST_F(PhysicsTest, PointQueryTakesTheFrontMostOnTheMask) {
    auto* back = Box("back", {0, 0, 10}, {4, 4});
    auto* front = Box("front", {0, 0, 1}, {2, 2});
    auto* ignored = Box("ignored", {0, 0, -5}, {4, 4}, Layers::IgnoreRaycast);
    EXPECT_EQ(Physics2D::GetRayIntersection({0, 0, 0}).collider, front);
    EXPECT_EQ(Physics2D::GetRayIntersection({1.5f, 1.5f, 0}).collider, back);
    EXPECT_FALSE(Physics2D::GetRayIntersection({5, 5, 0}));
    EXPECT_EQ(Physics2D::GetRayIntersection({0, 0, 0}, Layers::Everything).collider, ignored);
    EXPECT_EQ(Physics2D::GetRayIntersection({0, 0, 0}, 1u << 7).collider, nullptr);
    front->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::GetRayIntersection({0, 0, 0}).collider, back);
}

TEST_F(PhysicsTest, PolygonAndRotatedShapes) {
    GameObject* o = GameObject::Create("diamond");
    auto* poly = o->AddComponent<PolygonCollider2D>();
    // A point is inside when |x|/2 + |y| is at most 1. (1, 0.2) gives 0.7; (1.8, 0.8) gives 1.7
    // and is outside, though within the bounding box.
    poly->points = {{0, 1}, {2, 0}, {0, -1}, {-2, 0}};
    EXPECT_TRUE(poly->OverlapPoint({1, 0.2f}));
    EXPECT_FALSE(poly->OverlapPoint({1.8f, 0.8f}));
    auto* rotated = Box("rot", {10, 0, 0}, {4, 0.5f});
    // Turned by 90 degrees, the box spans 9.75 to 10.25 in x and -2 to 2 in y.
    rotated->gameObject()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(rotated->OverlapPoint({10, 1.8f}));
    EXPECT_FALSE(rotated->OverlapPoint({11.8f, 0}));
    // The ray meets the diamond's left corner at x = -2, 8 units from its start, before the
    // rotated box.
    RaycastHit2D hit = Physics2D::Raycast({-10, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, poly);
    EXPECT_NEAR(hit.distance, 8, 1e-3);
}

TEST_F(PhysicsTest, TriggersReportEnterAndExitOncePerContact) {
    struct Watch : ComponentT<Watch> {
        int enter = 0, exit = 0;
        void OnTriggerEnter2D(Collider2D*) override { ++enter; }
        void OnTriggerExit2D(Collider2D*) override { ++exit; }
    };
    auto* a = Box("a", {0, 0, 0}, {1, 1});
    a->isTrigger = true;
    auto* watch = a->gameObject()->AddComponent<Watch>();
    auto* b = Box("b", {5, 0, 0}, {1, 1});
    auto* body = b->gameObject()->AddComponent<Rigidbody2D>();
    Frames(10);
    EXPECT_EQ(watch->enter, 0);
    // The unit boxes overlap while their centres are less than 1 apart. The contact lasts for
    // several frames and still counts as one enter.
    b->gameObject()->SetLocalPosition({0.5f, 0, 0});
    Frames(10);
    EXPECT_EQ(watch->enter, 1);
    b->gameObject()->SetLocalPosition({5, 0, 0});
    Frames(10);
    EXPECT_EQ(watch->exit, 1);
    body->simulated = false;  // a body switched off takes no part
    b->gameObject()->SetLocalPosition({0, 0, 0});
    Frames(10);
    EXPECT_EQ(watch->enter, 1);
}

TEST(RandomTest, SeededStreamsRepeat) {
    Random::Seed(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::CryptoU32());
    int r1 = Random::Range(0, 1000);
    Random::Seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::CryptoU32(), first[i]);
    EXPECT_EQ(Random::Range(0, 1000), r1);
    // The upper bound is exclusive, and an empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
    }
    Random::Unseed();
    EXPECT_FALSE(Random::IsSeeded());
}

}  // namespace
