/*
 * Hands out hero ids, rolls tavern heroes and puts character figures together from armatures. The
 * heroes live in GameMain::player, so the id and lookup helpers read that list and do nothing, or
 * answer null or 1, while there is no player. A roll narrows the hero kinds by quality, race and
 * class, then loosens those filters until a kind is left. A figure starts from a body armature
 * that must match the model's race and class, and the other parts are laid over it as skins. The
 * result of a roll is not in the player's list: the caller gives it an instance id and passes it
 * to AddHero.
 */
#include "army/ActorsManager.h"

#include <random>
#include <string>

#include "army/Hero.h"
#include "army/HeroData.h"
#include "city/StructureData.h"
#include "core/CharacterPartArt.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/MathTools.h"
#include "core/ResourcesManager.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mainscreen/QuestionManager.h"

using engine::ArmatureData;
using engine::ArmaturePtr;
using engine::GameObject;
using engine::Log;
using engine::Skeleton;

// ---------------------------------------------------------------- tables

const std::array<std::string, ActorsManager::kPartTypes>& ActorsManager::partsFolder() {
    // Indexed by the PartType value, so the folder order must follow that enum; PartResourcePath
    // relies on it.
    return CharacterPartArt::Folders();
}

// The position is the personType number. The code becomes the middle piece of the body armature's
// name in SpawnActorModel, so reordering the entries would make bodies fail to match their race.
const std::array<std::string, 4>& ActorsManager::personTypesEn() {
    static const std::array<std::string, 4> codes{"rl", "sr", "yz", "jxr"};
    return codes;
}

// The position is the clazz number. SpawnActorModel lowers the name before comparing, so
// "warrior_D" matches an armature ending in "warrior_d".
const std::array<std::string, 6>& ActorsManager::clazzesEn() {
    static const std::array<std::string, 6> codes{"warrior_D", "warrior",   "sagittary",
                                                  "shooter",   "shooter_D", "knight"};
    return codes;
}

// ---------------------------------------------------------------- the player's heroes

int32_t ActorsManager::GetHeroNewInstanceId() {
    // Starting at 0 gives 1 for an empty list. Ids 3 and 7 give 8: gaps are not filled, so the new
    // id differs from that of each hero now in the list.
    int32_t highest = 0;
    if (GameMain::player)
        for (const auto& hero : GameMain::player->herosData)
            if (hero) highest = std::max(highest, hero->instanceId);
    return highest + 1;
}

// A hero whose instance id is already present is dropped silently, and the quest counter moves
// only after a real add. The id must therefore be set before this call.
void ActorsManager::AddHero(const std::shared_ptr<HeroData>& data) {
    if (!data || !GameMain::player || GetHeroData(data->instanceId)) return;
    GameMain::player->AddHero(data);
    QuestionManager::Instance()->AddGetHero(1);
}

std::shared_ptr<HeroData> ActorsManager::GetHeroData(int32_t insId) {
    return GameMain::player ? GameMain::player->GetHero(insId) : nullptr;
}

// Null has two causes here: no hero of that id, or a hero that has no figure at the moment.
Hero* ActorsManager::GetHero(int32_t insId) {
    std::shared_ptr<HeroData> hero = GetHeroData(insId);
    return hero ? hero->GetHero() : nullptr;
}

// ---------------------------------------------------------------- rolls

int32_t ActorsManager::GetRandomNum(std::span<const int32_t> weights) {
    // Summed in 64 bits so that large 32-bit weights cannot overflow the total.
    int64_t total = 0;
    for (int32_t w : weights) total += w;
    int64_t r = 0;
    // With a total of 0 the distribution's range would be 0 to -1, which is not allowed, so r
    // stays 0 and the first entry wins.
    if (total > 0) {
        std::mt19937 generator(static_cast<uint32_t>(GetRandomSeed()));
        r = std::uniform_int_distribution<int64_t>(0, total - 1)(generator);
    }
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // With {40, 30, 20, 10, 0} r runs from 0 to 99: 0..40 gives index 0, 41..70 index 1,
        // 71..90 index 2 and 91..99 index 3. The last entry, of weight 0, is not reached.
        if (sum >= r) {
            Log::Info("sum_temp = :" + std::to_string(sum) + "  randomRatio = :" + std::to_string(r));
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

int32_t ActorsManager::GetRandom(int32_t max) {
    // Keeps the distribution's upper bound from falling below its lower one. Callers that use the
    // result as an index must still check that their list is not empty.
    if (max < 1) return 0;
    std::mt19937 generator(static_cast<uint32_t>(GetRandomSeed()));
    return std::uniform_int_distribution<int32_t>(0, max - 1)(generator);
}

int32_t ActorsManager::GetRandomSeed() { return MathTools::GetRandomSeed(); }

namespace {

// The classes a race may have in the tavern.
std::vector<int32_t> ClassesOfRace(int32_t race) {
    // No branch returns an empty list, which SpawnHero needs because it indexes the result without
    // a check. Race 0 and numbers outside 1..3 may have each of the six classes.
    switch (race) {
        case 3:
            return {3, 4};
        case 2:
            return {2};
        case 1:
            return {0, 1, 5};
        default:
            return {0, 1, 2, 3, 4, 5};
    }
}

}  // namespace

// Race comes first because it limits the classes to draw from; quality is drawn independently of
// both. The three together may name a combination that no hero kind has, which the fallbacks
// further down deal with.
std::shared_ptr<HeroData> ActorsManager::SpawnHero(int32_t, std::span<const int32_t> weights) {
    const std::vector<std::string> races = TextConstant::personTypes();
    const int32_t race = GetRandom(static_cast<int32_t>(races.size()));
    const std::vector<int32_t> classes = ClassesOfRace(race);
    const int32_t clazz = classes[static_cast<size_t>(GetRandom(static_cast<int32_t>(classes.size())))];
    // Weights are indexed from 0 and qualities from 1, so the first weight belongs to quality 1.
    int32_t quality = GetRandomNum(weights) + 1;
    const StructureData* tavern = GameDataManager::GetJiuguan();
    // Without a tavern the refresh count is taken as 0, so the limit holds then too. A rolled 5
    // becomes 4 at refresh count 4 and stays 5 at refresh count 5.
    if ((tavern ? tavern->jiuguanData.refreshCount : 0) <= 4 && quality > 4) quality = 4;

    // The kinds of that quality and race, and of those the ones of that class; with none,
    // the class and then the race are let go rather than offering nothing.
    std::vector<const RolePropertyTemplate*> byQuality, byRace, byClass;
    // One pass fills three nested lists: each kind in byClass is also in byRace, and each one in
    // byRace is also in byQuality. Falling back to a wider list therefore drops exactly one
    // condition.
    for (const RolePropertyTemplate& kind : RolePropertyTemplateManager::roleinfos) {
        if (kind.quality != quality) continue;
        byQuality.push_back(&kind);
        if (kind.personType != race) continue;
        byRace.push_back(&kind);
        if (kind.clazz == clazz) byClass.push_back(&kind);
    }
    const std::string rolled = "race " + std::to_string(race) + " class " + std::to_string(clazz) +
                               " quality " + std::to_string(quality);
    // Points at the narrowest list and moves outward only while the current one is empty, so
    // quality is the last condition to be given up.
    const std::vector<const RolePropertyTemplate*>* candidates = &byClass;
    if (candidates->empty()) {
        Log::Warning("tavern: no hero kind of " + rolled + "; any class of the race will do");
        candidates = &byRace;
    }
    if (candidates->empty()) {
        Log::Warning("tavern: no hero kind of race " + std::to_string(race) + " and quality " +
                     std::to_string(quality) + "; any race will do");
        candidates = &byQuality;
    }
    // Declared outside the branch because candidates may point at it until the kind is picked.
    std::vector<const RolePropertyTemplate*> any;
    if (candidates->empty()) {
        Log::Error("tavern: no hero kind of quality " + std::to_string(quality) + "; any kind will do");
        for (const RolePropertyTemplate& kind : RolePropertyTemplateManager::roleinfos) any.push_back(&kind);
        candidates = &any;
    }
    if (candidates->empty()) {
        Log::Error("tavern: there are no hero kinds at all");
        // Keeps the promise of a non-null result even with an empty kind table; this hero has
        // default values and no drawn name.
        return std::make_shared<HeroData>();
    }
    // A single candidate is taken directly, without spending a random draw on it.
    const RolePropertyTemplate* kind =
        candidates->size() >= 2
            ? (*candidates)[static_cast<size_t>(GetRandom(static_cast<int32_t>(candidates->size())))]
            : candidates->front();
    auto hero = std::make_shared<HeroData>(kind->GetRoleData());
    // Set after construction, because the sex that selects the name comes from the kind's role
    // data.
    hero->name = GameConfig::GetRandomName(hero->sex);
    return hero;
}

std::shared_ptr<HeroData> ActorsManager::SpawnGuideHero() {
    const RolePropertyTemplate* kind = RolePropertyTemplateManager::GetRoleInfoTemplate(kGuideHeroKind);
    if (!kind) {
        Log::Error("the tutorial's hero kind " + std::to_string(kGuideHeroKind) + " does not exist");
        return std::make_shared<HeroData>();
    }
    auto hero = std::make_shared<HeroData>(kind->GetRoleData());
    const std::vector<std::string> names = TextConstant::NPCNAMES();
    // An empty name list would make back() undefined; in that case the hero keeps the name from
    // its role data.
    if (!names.empty()) hero->name = names.back();
    return hero;
}

// ---------------------------------------------------------------- figures

std::string ActorsManager::PartResourcePath(int32_t partType, const std::string& partName) {
    if (partType < 0 || partType >= kPartTypes || !CharacterPartArt::IsPlainName(partName)) return "";
    std::string stem = partName;
    // Turns the "_ske" ending into the slash of a subfolder, and the full name is then appended
    // once more as the file.
    if (size_t at = stem.find("_ske"); at != std::string::npos) stem.replace(at, 4, "/");
    return partsFolder()[static_cast<size_t>(partType)] + "/" + stem + partName;
}

namespace {

// The armatures of a part, or null (logged as the loaders do).
const std::vector<ArmaturePtr>* LoadPart(int32_t partType, const std::string& partName, bool isUGUI) {
    // A model without a body entry arrives here as an empty name and gets its own warning, apart
    // from a name that does not load.
    if (partName.empty()) {
        Log::Warning("resource is null!!!");
        return nullptr;
    }
    const std::string path = ActorsManager::PartResourcePath(partType, partName);
    // A rejected name gives an empty path and skips the loader; it ends in the same warning as a
    // missing resource.
    const std::vector<ArmaturePtr>* armatures =
        path.empty() ? nullptr : ResourcesManager::LoadCharacterSkeleton(path, isUGUI);
    if (!armatures) Log::Warning("can not find resource " + partName);
    return armatures;
}

// Accepts a null list, so the result of LoadPart can be passed straight in; the first armature
// with an exactly equal name wins.
ArmaturePtr FindArmature(const std::vector<ArmaturePtr>* armatures, const std::string& name) {
    if (armatures)
        for (const ArmaturePtr& a : *armatures)
            if (a && a->name == name) return a;
    return nullptr;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The armature index a weapon part shows for a hero: its piece's look, 0 for an empty slot.
int32_t WeaponIndex(const HeroData& hero, int32_t slot) {
    // An empty slot and a piece whose template is not found both lead to armature 0.
    std::shared_ptr<GameItem> piece = hero.GetEquipByPos(slot);
    const GameEquipTemplate* t = piece ? piece->GetEquipTemplate() : nullptr;
    return t ? t->partIndex : 0;
}

// Slots of a figure inside the interface: images of their part's size.
engine::SpriteTarget* InterfaceSlot(GameObject* slotObject, const engine::SlotData& slot) {
    auto* rect = slotObject->AddComponent<engine::ui::RectTransform>();
    // The size depends on the slot's name, and preserveAspect below keeps a sprite's proportions
    // inside that box.
    rect->SetSizeDelta(CharacterPartArt::SlotPixels(slot.name));
    auto* image = slotObject->AddComponent<engine::ui::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

}  // namespace

// Failures are treated in two ways: an unknown model or a missing body ends the call with null,
// while another part that fails is left out and the figure is still returned.
Skeleton* ActorsManager::SpawnActorModel(int32_t roleModelId, bool isUGUI, const HeroData* heroInfo) {
    const CharacterModelTemplate* model = CharacterModelTemplateManager::GetTemplate(roleModelId);
    if (!model) {
        Log::Error("character model " + std::to_string(roleModelId) + " does not exist");
        return nullptr;
    }
    ArmaturePtr body;
    // Guards the two table lookups. A number out of range leaves body null and so reaches the
    // error below.
    if (model->personType >= 0 && model->personType < 4 && model->clazz >= 0 && model->clazz < 6) {
        // Race 1 with class 0 gives "body_sr_warrior_d".
        const std::string bodyName = Lower("body_" + personTypesEn()[static_cast<size_t>(model->personType)] +
                                           "_" + clazzesEn()[static_cast<size_t>(model->clazz)]);
        std::optional<CharacterPart> part = model->GetPartInfo(EnumValue(PartType::Body));
        body = FindArmature(LoadPart(EnumValue(PartType::Body), part ? part->name : "", isUGUI), bodyName);
    }
    // Checked before Skeleton::Create, so a failed body leaves no half-built object behind.
    if (!body) {
        Log::Error("素体与种族或职业不匹配");
        return nullptr;
    }
    Skeleton* figure = Skeleton::Create(
        body, nullptr, isUGUI ? Skeleton::SlotFactory(&InterfaceSlot) : Skeleton::SlotFactory());
    if (isUGUI) figure->gameObject()->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 0});
    figure->gameObject()->SetPosition({0, 0, 0});

    // Starts at 1 because part 0, the body, is already the base of the figure.
    for (int32_t kind = 1; kind < kPartTypes; ++kind) {
        std::optional<CharacterPart> part = model->GetPartInfo(kind);
        if (!part) continue;
        int32_t index = part->index;
        // Without a hero each part keeps the index from the model. With one, only the weapon parts
        // change: classes 3 and 5 show the main-hand piece in WeaponL, the other classes show the
        // TomeOfTheDawn piece there, and WeaponR and Weapon follow the main hand.
        if (heroInfo) {
            const int32_t mainHand = EnumValue(GameConfig::BODYEQUIPPOS::MainHand);
            if (kind == EnumValue(PartType::WeaponL))
                index = WeaponIndex(*heroInfo, model->clazz == 3 || model->clazz == 5
                                                   ? mainHand
                                                   : EnumValue(GameConfig::BODYEQUIPPOS::TomeOfTheDawn));
            else if (kind == EnumValue(PartType::WeaponR) || kind == EnumValue(PartType::Weapon))
                index = WeaponIndex(*heroInfo, mainHand);
        }
        const std::vector<ArmaturePtr>* armatures = LoadPart(kind, part->name, isUGUI);
        if (!armatures) continue;
        // The negative test must come first, since the cast to size_t would turn -1 into a huge
        // number. Equipment can supply an index that this part's list does not reach.
        if (index < 0 || static_cast<size_t>(index) >= armatures->size() || !(*armatures)[index]) {
            Log::Warning("character part " + part->name + " has no armature " + std::to_string(index));
            continue;
        }
        // Looked up by name, as the part's index names it.
        if (ArmaturePtr skin = FindArmature(armatures, (*armatures)[static_cast<size_t>(index)]->name))
            figure->ApplySkin(*skin);
    }
    return figure;
}
