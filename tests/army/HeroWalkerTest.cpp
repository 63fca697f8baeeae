// Resting heroes in the city: when their figure appears, where it is put and
// walks, how it faces, the house marker, work taking it away, a dismissal or
// another game while it waits, and the map cell of a scene point.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "army/ActorPathFinding.h"
#include "army/ActorsManager.h"
#include "army/Hero.h"
#include "army/HeroData.h"
#include "city/RoadTestSupport.h"
#include "core/ResourcesManager.h"
#include "engine/Scene.h"
#include "panels/heroes/HeroPanels.h"

using engine::GameObject;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using AiState = GameConfig::HeroAiState;

namespace {

class HeroWalkerTest : public testsupport::RoadTest {
protected:
    static constexpr int32_t kLodge = 100227;  // Hero Lodge, level 1
    static constexpr int kMaxWaitFrames = 39 * 60 + 3;

    void SetUp() override {
        RoadTest::SetUp();
        HeroPanels::Register();  // the packaged house marker
    }
    void TearDown() override {
        ResourcesManager::Clear();
        RoadTest::TearDown();
    }

    // The tutorial's hero, one of the player's; housed in a new standing lodge when asked.
    std::shared_ptr<HeroData> Hire(bool housed = true, int32_t insId = 1) {
        auto hero = ActorsManager::SpawnGuideHero();
        hero->instanceId = insId;
        GameMain::player->herosData.push_back(hero);
        if (housed) Lodge()->SetHerohouseFinded(*hero);
        return hero;
    }
    // A Hero Lodge record in the city, in that building state, empty.
    static std::shared_ptr<StructureData> Lodge(int32_t state = StructureData::STATE_ANIM_NORMAL) {
        auto house = std::make_shared<StructureData>();
        house->InitBuildData(kLodge);
        house->State_Animation = state;
        GameDataManager::buildings().push_back(house);
        return house;
    }
    // Frames of the game: the engine's, then every hero's step, as the main object runs them.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            if (GameMain::player)
                for (const auto& hero : GameMain::player->herosData)
                    if (hero) hero->update();
        }
    }
    // Frames until the hero has a figure (-1 when it got none in that many).
    int StepUntilFigure(const HeroData& hero, int max = kMaxWaitFrames + 5) {
        for (int i = 1; i <= max; ++i) {
            Step();
            if (hero.GetHero()) return i;
        }
        return -1;
    }
    // Frames until the hero's walking state is that one (false when it never got there).
    bool StepUntil(const HeroData& hero, AiState state, int max = 600) {
        for (int i = 0; i < max; ++i) {
            if (Ai(hero) == state) return true;
            Step();
        }
        return Ai(hero) == state;
    }
    static AiState Ai(const HeroData& hero) { return static_cast<AiState>(hero.GetAiSate()); }
    static Vector3 Local(const Hero& figure) { return figure.gameObject()->localPosition(); }
    static bool At(const Hero& figure, Vector2Int cell) {
        const Vector3 tile = map().GetWroldLocalPosByMapXY(cell.x, cell.y);
        const Vector3 here = Local(figure);
        return std::fabs(here.x - tile.x) < 1e-3f && std::fabs(here.y - tile.y) < 1e-3f;
    }
    static Vector3Int CellOf(const Hero& figure) {
        const Vector3 p = figure.gameObject()->position();
        return ActorPathFinding::GetGridPosition({p.x, p.y});
    }
    // The figure object of that hero anywhere in the scene, or null.
    static GameObject* FigureObject(int32_t insId) {
        GameObject* found = nullptr;
        engine::SceneManager::ForEachObject(
            [&](GameObject* o) {
                if (o->name() == "hero_" + std::to_string(insId)) found = o;
            },
            true);
        return found;
    }
};

TEST_F(HeroWalkerTest, WithoutRoadsAHeroWaitsUnseenAndRoadsBringItsFigure) {
    auto hero = Hire();
    Step(120);
    EXPECT_EQ(Ai(*hero), AiState::FindStartNode);
    EXPECT_EQ(hero->GetHero(), nullptr);
    EXPECT_EQ(FigureObject(1), nullptr);

    RegisteredRow(2, 8, 5);
    Step();
    EXPECT_EQ(Ai(*hero), AiState::SpawnMode);
    const int waited = StepUntilFigure(*hero);
    ASSERT_GE(waited, 59);  // at least a second
    ASSERT_LE(waited, kMaxWaitFrames);
    Hero* figure = hero->GetHero();
    EXPECT_EQ(figure->data.lock(), hero);
    EXPECT_EQ(FigureObject(1), figure->gameObject());
    EXPECT_EQ(figure->gameObject()->parent(), map().GetMapParent());
    EXPECT_EQ(figure->model->gameObject(), figure->gameObject());
    EXPECT_EQ(figure->model->sortingOrder(), ActorPathFinding::kSortingOrder);
    EXPECT_FLOAT_EQ(figure->gameObject()->localScale().x, ActorPathFinding::kScale);
    EXPECT_FLOAT_EQ(figure->gameObject()->localScale().z, ActorPathFinding::kScale);

    // Made, it is put on a road tile in the same frame, standing, and sent off (it has a house).
    const Vector3Int cell = CellOf(*figure);
    EXPECT_EQ(cell.y, 5);
    EXPECT_TRUE(cell.x >= 2 && cell.x <= 7) << cell.x;  // never the last record
    EXPECT_EQ(figure->model->currentAnimation(), hero->animationsName().at(0));
    EXPECT_EQ(Ai(*hero), AiState::FindTargetRoadNode);
    ASSERT_TRUE(StepUntil(*hero, AiState::PathFinding));
    EXPECT_TRUE(figure->newPath);

    // It walks the row, only ever on its cells, and picks new targets as it arrives.
    std::set<int> visited;
    for (int i = 0; i < 60 * 30; ++i) {
        Step();
        ASSERT_EQ(hero->GetHero(), figure);
        const Vector3Int c = CellOf(*figure);
        ASSERT_EQ(c.y, 5) << i;
        visited.insert(c.x);
    }
    EXPECT_GE(visited.size(), 3u);
}

TEST_F(HeroWalkerTest, WithTwoRoadTilesOnlyTheFirstIsEverStartOrTarget) {
    Registered(3, 3);
    Registered(4, 3);
    auto hero = Hire();
    ASSERT_GT(StepUntilFigure(*hero), 0);
    Hero* figure = hero->GetHero();
    for (int i = 0; i < 300; ++i) {
        Step();
        ASSERT_TRUE(At(*figure, {3, 3})) << i;
        if (Ai(*hero) == AiState::CheckTargetValid || Ai(*hero) == AiState::PathFinding) {
            ASSERT_EQ(figure->targetMapPos, Vector3Int(3, 3, 0)) << i;
        }
    }
}

TEST_F(HeroWalkerTest, WorkTakesTheFigureAtOnceAndRestBringsANewOneAfterItsWait) {
    RegisteredRow(2, 9, 4);
    auto hero = Hire();
    ASSERT_GT(StepUntilFigure(*hero), 0);
    ASSERT_TRUE(StepUntil(*hero, AiState::PathFinding));
    GameObject* old = hero->GetHero()->gameObject();
    ASSERT_NE(old, nullptr);

    for (auto busy : {GameConfig::HeroWorkState::Work, GameConfig::HeroWorkState::Onhook}) {
        SCOPED_TRACE(static_cast<int>(busy));
        hero->SetHeroState(busy);
        Step();
        EXPECT_EQ(hero->GetHero(), nullptr);  // the same frame
        Step(120);
        EXPECT_EQ(FigureObject(1), nullptr);
        EXPECT_EQ(Ai(*hero), AiState::PathFinding);  // its walking state waits for its return

        hero->SetHeroState(GameConfig::HeroWorkState::Rest);
        Step();
        EXPECT_EQ(Ai(*hero), AiState::FindStartNode);  // no figure to walk
        const int waited = StepUntilFigure(*hero);
        EXPECT_GE(waited, 59);
        EXPECT_LE(waited, kMaxWaitFrames);
        EXPECT_NE(hero->GetHero()->gameObject(), old);
        old = hero->GetHero()->gameObject();
        EXPECT_TRUE(StepUntil(*hero, AiState::PathFinding));
    }
    // A hero put to work between its states (a path not searched yet) also comes back.
    hero->SetAiState(AiState::CheckTargetValid);
    hero->SetHeroState(GameConfig::HeroWorkState::Work);
    Step();
    hero->SetHeroState(GameConfig::HeroWorkState::Rest);
    EXPECT_GT(StepUntilFigure(*hero), 0);
}

TEST_F(HeroWalkerTest, AHomelessHeroStandsUnderTheMarkerUntilItsLodgeIsBuilt) {
    RegisteredRow(1, 10, 6);
    auto hero = Hire(false);
    ASSERT_GT(StepUntilFigure(*hero), 0);
    Hero* figure = hero->GetHero();
    EXPECT_EQ(Ai(*hero), AiState::FindHerohouse);
    Step();
    EXPECT_EQ(Ai(*hero), AiState::StandAndNoHouseHint);
    ASSERT_NE(figure->HouseTipObj(), nullptr);
    EXPECT_TRUE(figure->HouseTipObj()->activeSelf());
    EXPECT_EQ(figure->HouseTipObj()->name(), Hero::kHouseTipName);
    const Vector3 standing = Local(*figure);
    EXPECT_NEAR(standing.z, ActorPathFinding::GetZorder(*hero), 1e-4f);

    // A lodge being built is a house, not a home yet: the hero checks and stands on.
    auto lodge = Lodge(StructureData::STATE_ANIM_CREATING);
    std::set<AiState> seen;
    for (int i = 0; i < 120; ++i) {
        Step();
        seen.insert(Ai(*hero));
        ASSERT_TRUE(figure->HouseTipObj()->activeSelf()) << i;
        ASSERT_EQ(Local(*figure).x, standing.x) << i;
        ASSERT_EQ(Local(*figure).y, standing.y) << i;
    }
    EXPECT_EQ(seen, (std::set<AiState>{AiState::FindHerohouse, AiState::StandAndNoHouseHint}));

    // Finished, it takes the hero in: the marker goes and the hero walks.
    lodge->State_Animation = StructureData::STATE_ANIM_NORMAL;
    lodge->SetHerohouseFinded(*hero);
    Step();
    EXPECT_FALSE(figure->HouseTipObj()->activeSelf());
    EXPECT_EQ(Ai(*hero), AiState::FindTargetRoadNode);
    EXPECT_TRUE(StepUntil(*hero, AiState::PathFinding));
}

TEST_F(HeroWalkerTest, AHeroHousedWhileItStandsOrChecksWalksOnWithoutTheMarker) {
    RegisteredRow(1, 10, 6);
    int32_t id = 0;
    for (AiState at : {AiState::FindHerohouse, AiState::StandAndNoHouseHint}) {
        SCOPED_TRACE(static_cast<int>(at));
        // Every lodge is taken: an empty one would send it on anyway.
        auto hero = Hire(false, ++id);
        ASSERT_GT(StepUntilFigure(*hero), 0);
        Step();
        ASSERT_EQ(Ai(*hero), AiState::StandAndNoHouseHint);
        hero->SetAiState(at);
        Lodge()->SetHerohouseFinded(*hero);
        Step();
        EXPECT_FALSE(hero->GetHero()->HouseTipObj()->activeSelf());
        EXPECT_EQ(Ai(*hero), AiState::FindTargetRoadNode);
    }
}

TEST_F(HeroWalkerTest, AHeroDismissedOrAGameForgottenWhileItWaitsGetsNoFigure) {
    RegisteredRow(2, 8, 5);
    auto hero = Hire();
    Step();
    ASSERT_EQ(Ai(*hero), AiState::SpawnMode);
    ASSERT_TRUE(GameMain::player->DelHero(1));
    Step(kMaxWaitFrames + 5);
    EXPECT_EQ(hero->GetHero(), nullptr);
    EXPECT_EQ(FigureObject(1), nullptr);

    auto second = Hire(true, 2);
    Step();
    ASSERT_EQ(Ai(*second), AiState::SpawnMode);
    std::weak_ptr<HeroData> gone = second;
    second.reset();
    LoadedGame::Forget();
    GameMain::player = std::make_unique<PlayerData>();
    Step(kMaxWaitFrames + 5);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(FigureObject(2), nullptr);
}

TEST_F(HeroWalkerTest, AnUnreachableTargetMakesTheHeroChooseAnother) {
    RegisteredRow(1, 3, 2);
    RegisteredRow(7, 9, 8);  // apart from the first
    auto hero = Hire();
    ASSERT_NE(ActorPathFinding::MakeFigure(hero), nullptr);
    Hero* figure = hero->GetHero();
    figure->gameObject()->SetPosition(GameDataManager::GetRoadNode(2, 2)->WorldPos());
    figure->targetMapPos = {8, 8, 0};
    hero->SetAiState(AiState::CheckTargetValid);
    hero->PathFinding().updateHeroAi(*hero);
    EXPECT_EQ(Ai(*hero), AiState::FindTargetRoadNode);
    EXPECT_FALSE(figure->newPath);
    // A cell outside the grid is a request the search refuses.
    figure->targetMapPos = {500, 2, 0};
    hero->SetAiState(AiState::CheckTargetValid);
    hero->PathFinding().updateHeroAi(*hero);
    EXPECT_EQ(Ai(*hero), AiState::FindTargetRoadNode);
    // Its own row is reachable.
    figure->targetMapPos = {1, 2, 0};
    hero->SetAiState(AiState::CheckTargetValid);
    hero->PathFinding().updateHeroAi(*hero);
    EXPECT_EQ(Ai(*hero), AiState::PathFinding);
    EXPECT_TRUE(figure->newPath);
    ASSERT_EQ(figure->roadList.size(), 2u);
    EXPECT_EQ(figure->roadList.front().cell, Vector2Int(2, 2));
}

TEST_F(HeroWalkerTest, EachStepFacesTheWayTheNextTileLies) {
    // A cross of roads around (5, 5).
    RegisteredRow(3, 7, 5);
    for (int y = 3; y <= 7; ++y)
        if (y != 5) Registered(5, y);
    auto hero = Hire();
    ASSERT_NE(ActorPathFinding::MakeFigure(hero), nullptr);
    Hero* figure = hero->GetHero();
    const auto& poses = hero->animationsName();
    ASSERT_GE(poses.size(), 5u);
    const Vector3 centre = map().GetWroldLocalPosByMapXY(5, 5);
    std::set<std::pair<size_t, bool>> shown;
    for (Vector2Int next : {Vector2Int{4, 5}, Vector2Int{6, 5}, Vector2Int{5, 4}, Vector2Int{5, 6}}) {
        figure->gameObject()->SetLocalPosition(centre);
        figure->roadList = {RoadStep{{5, 5}, {}}, RoadStep{next, {}}, RoadStep{next, {}}};
        figure->newPath = true;
        hero->SetAiState(AiState::PathFinding);
        hero->PathFinding().updateHeroAi(*hero);  // arrived at (5, 5): turns to the next
        ASSERT_EQ(figure->roadList.size(), 2u);
        const Vector3 to = map().GetWroldLocalPosByMapXY(next.x, next.y);
        const bool lower = to.y<centre.y, right = to.x> centre.x;
        const size_t expected = lower ? (right ? 4 : 3) : (right ? 2 : 1);
        const bool mirrored = lower ? !right : right;
        EXPECT_EQ(figure->model->currentAnimation(), poses[expected]) << next.x << "," << next.y;
        EXPECT_EQ(figure->model->flipX(), mirrored) << next.x << "," << next.y;
        shown.insert({expected, mirrored});
        // The next frames walk towards it at one unit a second, never past it.
        const Vector3 before = Local(*figure);
        Step();
        const Vector3 after = Local(*figure);
        EXPECT_NEAR(std::hypot(after.x - before.x, after.y - before.y), 1.0f / 60, 1e-4f);
        EXPECT_NEAR(after.z, ActorPathFinding::GetZorder(*hero), 0.05f);
        bool arrived = false;
        for (int i = 0; i < 5 * 60 && !arrived; ++i) {
            Step();
            arrived = At(*figure, next);
        }
        EXPECT_TRUE(arrived);
    }
    EXPECT_EQ(shown.size(), 4u);  // the four poses of the table

    // The path's last tile reached: standing, unmirrored pose kept, a new target next.
    figure->gameObject()->SetLocalPosition(centre);
    figure->roadList = {RoadStep{{5, 5}, {}}};
    figure->newPath = true;
    hero->SetAiState(AiState::PathFinding);
    hero->PathFinding().updateHeroAi(*hero);
    EXPECT_FALSE(figure->newPath);
    EXPECT_EQ(figure->model->currentAnimation(), poses[0]);
    EXPECT_EQ(Ai(*hero), AiState::FindTargetRoadNode);
    // No path being walked: the figure is placed anew.
    hero->SetAiState(AiState::PathFinding);
    hero->PathFinding().updateHeroAi(*hero);
    EXPECT_EQ(Ai(*hero), AiState::FindStartNode);
}

TEST_F(HeroWalkerTest, TheMapCellOfAScenePointInvertsTheTileProjection) {
    for (int x = 0; x < kRows; ++x)
        for (int y = 0; y < kColumns; ++y) {
            const Vector3 world = map().GetWorldPosCenterByMapXY({x, y, 0});
            ASSERT_EQ(ActorPathFinding::GetGridPosition({world.x, world.y}), Vector3Int(x, y, 0))
                << x << "," << y;
            const engine::Vector2 coords = ActorPathFinding::GetGridCoOrdsWithWorldPos({world.x, world.y});
            ASSERT_FLOAT_EQ(coords.x, static_cast<float>(x));
            ASSERT_FLOAT_EQ(coords.y, static_cast<float>(y));
        }
    // A figure on no tile reads the nearest cell; no figure stands at depth 0.
    auto hero = Hire();
    EXPECT_EQ(ActorPathFinding::GetZorder(*hero), 0.0f);
}

}  // namespace
