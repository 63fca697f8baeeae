// Everything the data files name for the battle on screen has its packaged
// template: a figure (and a panel figure) for every soldier, monster and boss
// model with every animation of its action names, each played once within a
// second; an effect with "moving" and "end" for every attack and skill effect;
// a ground for every chapter with two or more variants of each scenery group;
// the damage number; and the battle panels with the children the code finds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "army/CombatSceneManager.h"
#include "army/combat/CombatArt.h"
#include "army/combat/CombatTestSupport.h"
#include "army/combat/SoliderScr.h"
#include "army/combat/UIDamageHpScr.h"
#include "data/GameSkillTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/WorldText.h"
#include "engine/motion/Skeleton.h"

namespace {

using engine::GameObject;
using engine::Skeleton;
using engine::Templates;

constexpr float kLongestPlay = 1.0f;

// The helpers are static because they need nothing from the battle fixture; the tests use the
// fixture for its loaded tables, templates and UI root.
class CombatContentTest : public combattest::CombatTest {
protected:
    // A null object gives a null skeleton, which ExpectAnimations then reports as a failure
    // instead of dereferencing it.
    static const Skeleton* SkeletonOf(GameObject* obj) {
        return obj ? obj->GetComponentInChildren<Skeleton>(true) : nullptr;
    }
    // A fatal assertion leaves only the function it stands in, which is why this helper returns
    // void and the calling test carries on after it. A missing or overlong animation is not fatal,
    // so one run reports all the faulty names of a model.
    static void ExpectAnimations(const Skeleton* s, const std::vector<std::string>& names,
                                 const std::string& what) {
        ASSERT_NE(s, nullptr) << what;
        ASSERT_NE(s->data(), nullptr) << what;
        for (const std::string& name : names) {
            const engine::SkeletonAnimation* a = s->data()->FindAnimation(name);
            EXPECT_NE(a, nullptr) << what << " has no \"" << name << "\"";
            // EXPECT_NE records the failure and goes on, so the pointer still has to be tested
            // before its duration is read.
            if (a) {
                EXPECT_LE(a->duration, kLongestPlay) << what << " \"" << name << "\"";
            }
        }
    }
};

TEST_F(CombatContentTest, EverySoldierModelHasAFigureWithEveryActionItNames) {
    std::set<std::string> checked;
    for (const GameSoldierUpgradeTemplate& unit : SoldierUpgradeTemplateManager::soldierupgrades) {
        // Several records can share a model. insert().second is false for one already seen, so
        // each model is checked once, against the action list of the first record that names it.
        if (!checked.insert(unit.model).second) continue;
        SCOPED_TRACE(unit.model);
        GameObject* figure = Templates::Instantiate("Characters/" + unit.model);
        ASSERT_NE(figure, nullptr);
        ExpectAnimations(SkeletonOf(figure), unit.actions, unit.model);
        EXPECT_EQ(figure->layer(), GameConfig::Layer_Combat);
        GameObject* panel = Templates::Instantiate("Characters/" + unit.model + "_UI");
        ASSERT_NE(panel, nullptr);
        // The panel figure needs a single animation, the one the record's action list holds at the
        // AttackReady index. at() throws when the list is too short, which fails the test.
        ExpectAnimations(SkeletonOf(panel), {unit.actions.at(EnumValue(GameConfig::ActionType::AttackReady))},
                         unit.model + "_UI");
        // Both instances go at once, so the figures of earlier models do not pile up in the scene
        // while the loop runs.
        GameObject::DestroyImmediate(figure);
        GameObject::DestroyImmediate(panel);
    }
    // Without a lower bound, an empty or half-loaded table would let the loop pass having checked
    // little or nothing.
    EXPECT_GE(checked.size(), 36u);
}

TEST_F(CombatContentTest, EveryAttackAndSkillEffectHasItsFlightAndItsEnd) {
    // The two shots named in code are put in first, then the names from the soldier, hero and
    // skill tables join them. The set merges repeats, so each effect is made once.
    std::set<std::string> names{SoliderScr::ArrowName, SoliderScr::BulletName};
    for (const GameSoldierUpgradeTemplate& unit : SoldierUpgradeTemplateManager::soldierupgrades)
        names.insert(unit.attackEffect);
    for (const RolePropertyTemplate& role : RolePropertyTemplateManager::roleinfos)
        names.insert(role.attackEffect);
    for (const GameSkillTemplate& skill : GameSkillTemplateManager::skilltemplates)
        names.insert(skill.effect);
    names.erase("");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject* effect = Templates::Instantiate("Effects/" + name);
        ASSERT_NE(effect, nullptr);
        const Skeleton* s = SkeletonOf(effect);
        ExpectAnimations(s, {"moving", "end"}, name);
        // An effect that is given no animation by name falls back to its default, which has to be
        // the end and not the flight.
        EXPECT_EQ(s->defaultAnimation(), "end");
        EXPECT_EQ(s->gameObject()->parent(), effect)
            << "its skeleton is a direct child (passives play those)";
        GameObject::DestroyImmediate(effect);
    }
}

TEST_F(CombatContentTest, EveryChapterHasAGroundWithVariantsOfEachSceneryGroup) {
    // Many stages can belong to one chapter, and the ground depends only on the chapter, so the
    // set leaves one check for each.
    std::set<int32_t> chapters;
    for (const MapcopyLevelTemplate& stage : MapcopyLevelTemplateManager::mapcopyLevels)
        chapters.insert(stage.ChapterNumber);
    for (int32_t chapter : chapters) {
        SCOPED_TRACE(chapter);
        GameObject* ground = Templates::Instantiate("UI/" + CombatArt::GroundName(chapter));
        ASSERT_NE(ground, nullptr);
        for (const char* group : {"map_sky", "map_hill", "map_ground"}) {
            GameObject* g = ground->Find(group);
            ASSERT_NE(g, nullptr) << group;
            // Each child of a group counts as one variant, so a group with a single child fails.
            EXPECT_GE(g->childCount(), 2) << group;
        }
        GameObject::DestroyImmediate(ground);
    }
}

TEST_F(CombatContentTest, TheDamageNumberAndThePanelsHaveTheChildrenTheCodeFinds) {
    GameObject* number = Templates::Instantiate("UI/UI_HpDamage");
    ASSERT_NE(number, nullptr);
    auto* scr = number->GetComponent<UIDamageHpScr>();
    ASSERT_NE(scr, nullptr);
    // The text must sit on the referenced object itself, since GetComponent is asked here and not
    // the search through children.
    EXPECT_NE(scr->NormalObj.Get()->GetComponent<engine::WorldText>(), nullptr);
    EXPECT_NE(scr->CriticalStrikeObj.Get()->GetComponent<engine::WorldText>(), nullptr);

    struct Panel {
        std::string name;
        std::vector<std::string> paths;
    };
    // Numbered children are sampled rather than listed in full: ArmyGrid 0 to 3 appear once each,
    // every time with a different part beneath. When code starts to look up a new child by path,
    // its path belongs in this table.
    const Panel panels[] = {
        {"UI_pve_tuitu",
         {"ResultUI/panel_win/win", "ResultUI/panel_win/lose",
          "ResultUI/panel_win/bubing_text/bubing_jiesuan_xingcun", "ResultUI/panel_win/gongbing_text/num",
          "ResultUI/panel_win/qiangbing_text/qiangbing_jiesuan_xingcun", "ResultUI/panel_win/qibing_text/num",
          "ResultUI/panel_win/award_panel", "ArmyGrid/0/enemy_panel/info/hp_panel",
          "ArmyGrid/3/my_panel/info/grid_buff", "ArmyGrid/2/my_panel/fight",
          "ArmyGrid/1/enemy_panel/info/troops_act", "heroGrid/card9/hero_panel_1/hero_act",
          "heroGrid/card0/hp_panel/Image_fill", "heroGrid/card0/ui_fight_effect_skill_hero",
          "heroGrid/card0/ui_level_star_Panel", "heroGrid/card0/ui_level_Panel",
          "UI_tuitu_SkillTipScr/BossTipParent/tip0", "RoundTip", "TxtRound"}},
        {"UI_pve_tuitu_hero",
         {"panel/hero_panel/Scroll View/ui_hero_item", "panel/hero_panel/Scroll View/Viewport/Content",
          "panel/hero_panel/hero_title_panel/hero_count", "panel/troops_panel/troops_count",
          "panel/troops_panel/soldierItemsGrid/3/Slider"}},
        {"UI_pve_tuitu_monster", {"Body/soliders/troop3/troops_act", "Body/Act_BG/bg4", "Body/BtnEnter"}},
        {"UI_pve_tuitu_hero_select", {"Body/Tabs/tab4", "Body/BtnOK", "Body/BtnCancel"}},
        {"UI_map", {"BtnReturn", "GoChapters", "BtnOnhook"}},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        ui->OpenUI(p.name);
        // The panel is fetched through the UI manager by the name it was opened with, so this also
        // checks that the name is registered. A panel that does not open ends the test, while a
        // missing path is only recorded and the remaining ones are still tried.
        GameObject* panel = ui->GetUI(p.name);
        ASSERT_NE(panel, nullptr);
        for (const std::string& path : p.paths) EXPECT_NE(panel->Find(path), nullptr) << path;
        ui->CloseUI(p.name);
        Frames(1);
    }
}

}  // namespace
