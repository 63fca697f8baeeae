// Character figures put together from body parts: the generated part
// resources, the body by race and class, the weapon parts following the
// hero's equipment, interface figures, refused models and part names, and what
// a figure tells a scene dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "core/CharacterPartArt.h"
#include "core/ResourcesManager.h"
#include "data/CharacterModelTemplate.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

namespace {

using engine::Skeleton;
using testsupport::LogCapture;

// Each test spawns figures through ActorsManager and reads them back by slot name or dump text, so
// a figure is judged by the sprite names it ends up showing. Those names have the form stem_index,
// as in weapon_sword_2, which tells both the part resource and the armature chosen from it.
class HeroFigureTest : public testsupport::SaveRecordsTest {
protected:
    // The resources are dropped before the base fixture is torn down, so nothing loaded for one
    // test is still held in the next.
    void TearDown() override {
        ResourcesManager::Clear();
        SaveRecordsTest::TearDown();
    }
    // The name of the sprite a slot of a figure shows ("" for none).
    static std::string Skin(const Skeleton* figure, const std::string& slot) {
        // A slot that does not exist and a slot without a sprite both give "", so an empty result
        // cannot tell them apart. The figure itself must not be null.
        engine::SpriteTarget* target = figure->Slot(slot);
        engine::SpritePtr sprite = target ? target->GetSprite() : nullptr;
        return sprite ? sprite->name : "";
    }
    // A missing component and one with nothing to tell both give "", so a check against real text
    // fails instead of crashing.
    static std::string Dump(const engine::Component* c) {
        std::string text;
        return c && c->DumpText(text) ? text : "";
    }
};

TEST_F(HeroFigureTest, PartResourcesAreGeneratedForEveryBodyAndPart) {
    const nlohmann::json body = nlohmann::json::parse(*CharacterPartArt::Text("Body/body_rl/body_rl_ske"));
    ASSERT_EQ(body["armature"].size(), 24u);  // four races, six classes
    std::set<std::string> names;
    for (const auto& a : body["armature"]) names.insert(a["name"]);
    EXPECT_TRUE(names.count("body_rl_warrior_d"));
    EXPECT_TRUE(names.count("body_jxr_knight"));
    const auto& first = body["armature"][0];
    EXPECT_EQ(first["slot"].size(), 19u);  // one slot per part kind
    const CharacterModelTemplate* model = CharacterModelTemplateManager::GetTemplate(5001);
    ASSERT_NE(model, nullptr);
    std::set<std::string> clips;
    for (const auto& c : first["animation"]) clips.insert(c["name"]);
    // A figure can play just the clips its body has, so each animation the model names must be
    // among them.
    for (const std::string& n : model->animationNames) EXPECT_TRUE(clips.count(n)) << n;

    auto parts = CharacterPartArt::Parse(*CharacterPartArt::Text("Hat/hat01/hat01_ske"), 1);
    ASSERT_TRUE(parts) << parts.error();
    ASSERT_EQ(parts->size(), 5u);
    EXPECT_EQ((*parts)[3]->name, "hat01_3");
    // A part's armature holds one slot, named after the kind of part, and its sprite bears the
    // armature's own name. That is how index 3 of hat01 comes to show hat01_3 in the slot Hat.
    ASSERT_EQ((*parts)[3]->slots.size(), 1u);
    EXPECT_EQ((*parts)[3]->slots[0].name, "Hat");
    EXPECT_EQ((*parts)[3]->slots[0].sprite, "hat01_3");

    // Only the form "<folder>/<stem>/<stem>_ske" of a known folder and a plain stem.
    for (const char* path : {"Hat/hat01/hat02_ske", "Nope/a/a_ske", "Hat/../x/.._ske", "Hat/a b/a b_ske",
                             "Hat/hat01_ske", "Hat/a/a_ske/b"})
        EXPECT_FALSE(CharacterPartArt::Text(path)) << path;
    // Text that is not JSON and JSON of the wrong shape both come back as a failed result that the
    // caller can test.
    EXPECT_FALSE(CharacterPartArt::Parse("not json", 1));
    EXPECT_FALSE(CharacterPartArt::Parse("{\"armature\": 3}", 1));
}

TEST_F(HeroFigureTest, TheWeaponPartsFollowTheHerosEquipment) {
    HeroData hero;
    hero.roleModelId = 5001;  // a human swordsman: sword, shield
    Skeleton* bare = ActorsManager::SpawnActorModel(5001, false, &hero);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->data()->name, "body_rl_warrior_d");
    EXPECT_EQ(Skin(bare, "Body"), "body_rl_warrior_d");
    EXPECT_EQ(Skin(bare, "WeaponR"), "weapon_sword_0");  // an empty main hand: armature 0
    EXPECT_EQ(Skin(bare, "WeaponL"), "weapon_shield_0");
    EXPECT_EQ(Skin(bare, "Hat"), "");  // the model names no hat
    EXPECT_EQ(bare->gameObject()->position().x, 0);

    // Slot 2 holds the main hand's piece and slot 3 the other hand's. The armature follows the
    // piece worn: the shield of quality 3 shows armature 2.
    hero.equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 1, 2003);  // Steam Sword
    hero.equipIds[3] =
        std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 2, 2063);  // a shield, quality 3
    // A new figure is spawned after the slots change, since the spawn is where the hero's
    // equipment is read.
    Skeleton* armed = ActorsManager::SpawnActorModel(5001, false, &hero);
    EXPECT_EQ(Skin(armed, "WeaponR"), "weapon_sword_2");
    EXPECT_EQ(Skin(armed, "WeaponL"), "weapon_shield_2");
    // Without a hero the model's own index shows.
    Skeleton* plain = ActorsManager::SpawnActorModel(5001, false, nullptr);
    EXPECT_EQ(Skin(plain, "WeaponR"), "weapon_sword_0");
    EXPECT_EQ(Skin(plain, "Head"), "head_rl_0");
    // Another model of the same race takes its head from the same resource, but under its own
    // index 1.
    EXPECT_EQ(Skin(ActorsManager::SpawnActorModel(5002, false, nullptr), "Head"), "head_rl_1");
}

TEST_F(HeroFigureTest, ARaceOrClassOutsideTheTablesOrAnUnknownModelGivesNoFigure) {
    // A copy under a free id keeps the table's own model 5001 intact for the other figures.
    CharacterModelTemplate stranger = *CharacterModelTemplateManager::GetTemplate(5001);
    stranger.id = 5999;
    // The four races count from 0, so 4 is the first value outside the body table.
    stranger.personType = 4;
    CharacterModelTemplateManager::modeltemplates.TryAdd(stranger.id, std::move(stranger));
    LogCapture log;
    EXPECT_EQ(ActorsManager::SpawnActorModel(5999, false, nullptr), nullptr);
    // The message says that the body does not match the race or class. The unknown id below has a
    // message of its own, so the two refusals can be told apart though both return null.
    EXPECT_TRUE(log.Contains("素体与种族或职业不匹配"));
    EXPECT_EQ(ActorsManager::SpawnActorModel(123, false, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("character model 123 does not exist"));
}

TEST_F(HeroFigureTest, APartNameThatIsNotPlainIsAMissingResource) {
    CharacterModelTemplate odd = *CharacterModelTemplateManager::GetTemplate(5001);
    odd.id = 5998;
    // The name climbs out of the part folders but ends in _ske like a real part, so the ending
    // alone must not let it through.
    odd.hat = "../../../Data/gameconfig_ske|0";
    odd.face = "";
    CharacterModelTemplateManager::modeltemplates.TryAdd(odd.id, std::move(odd));
    LogCapture log;
    Skeleton* figure = ActorsManager::SpawnActorModel(5998, false, nullptr);
    ASSERT_NE(figure, nullptr);  // the other parts still dress it
    EXPECT_EQ(Skin(figure, "Hat"), "");
    EXPECT_EQ(Skin(figure, "Head"), "head_rl_0");
    EXPECT_TRUE(log.Contains("can not find resource ../../../Data/gameconfig_ske"));
    EXPECT_FALSE(log.Contains("Can not LoadTextAsset"));  // no path was ever asked for
    // A refused name gives an empty path. An accepted one loses its _ske to give the folder, so
    // hat01_ske becomes Hat/hat01/hat01_ske, the form CharacterPartArt::Text takes.
    EXPECT_EQ(ActorsManager::PartResourcePath(1, "../x_ske"), "");
    EXPECT_EQ(ActorsManager::PartResourcePath(1, "hat01_ske"), "Hat/hat01/hat01_ske");
    EXPECT_EQ(ActorsManager::PartResourcePath(11, "horse01_ske"), "Ride/horse01/horse01_ske");
}

TEST_F(HeroFigureTest, InterfaceFiguresDrawWithImagesInPixels) {
    Skeleton* scene = ActorsManager::SpawnActorModel(5001, false, nullptr);
    Skeleton* ui = ActorsManager::SpawnActorModel(5001, true, nullptr);
    ASSERT_NE(ui, nullptr);
    // A slot carries an Image in the interface and a SpriteRenderer in the scene, and the
    // interface slot must not have both.
    EXPECT_NE(ui->SlotObject("Head")->GetComponent<engine::ui::Image>(), nullptr);
    EXPECT_EQ(ui->SlotObject("Head")->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(scene->SlotObject("Head")->GetComponent<engine::SpriteRenderer>(), nullptr);
    // Interface slots are placed at 100 pixels to the scene unit: a head at 0.5 in the scene would
    // sit at 50 here. Each figure therefore needs skeleton data of its own scale.
    EXPECT_FLOAT_EQ(
        ui->data()->slots[static_cast<size_t>(ui->data()->SlotIndex("Head"))].position.y,
        100 * scene->data()->slots[static_cast<size_t>(scene->data()->SlotIndex("Head"))].position.y);
    EXPECT_EQ(Skin(ui, "WeaponR"), "weapon_sword_0");
}

TEST_F(HeroFigureTest, AFigureDumpsItsAnimationAndMirrorAndASlotItsSkin) {
    Skeleton* figure = ActorsManager::SpawnActorModel(5001, false, nullptr);
    ASSERT_TRUE(figure->Play("walk_ld"));
    EXPECT_EQ(Dump(figure), "skeleton: walk_ld");
    // Read before the mirroring, which changes it.
    const float x = figure->SlotObject("WeaponR")->localPosition().x;
    figure->SetFlipX(true);
    EXPECT_EQ(Dump(figure), "skeleton: walk_ld, mirrored");
    // Mirroring takes two changes for each slot: its x is negated and its picture flipped. With
    // just one of them the weapon would sit on the wrong side or face the wrong way.
    EXPECT_FLOAT_EQ(figure->SlotObject("WeaponR")->localPosition().x, -x);
    EXPECT_TRUE(figure->SlotObject("WeaponR")->GetComponent<engine::SpriteRenderer>()->flipX);
    EXPECT_EQ(Dump(figure->SlotObject("WeaponR")->GetComponent<engine::SkeletonSlot>()),
              "skin: weapon_sword_0");
    EXPECT_EQ(Dump(figure->SlotObject("Wing")->GetComponent<engine::SkeletonSlot>()), "skin: -");
}

}  // namespace
