/*
 * Builds a small scene whose runner component fights one battle on the stored save and then shows
 * its outcome as a text named "Done". The builder sets up camera, canvas and runner, loads the
 * data and asks for the server time; the answer, good or bad, leads to Fight. Run fills the global
 * game data and player through ReadSave, reads the settings, and turns back with a reason before
 * the battle opens if one of them does not fit. Update then holds the text back until the pending
 * requests are gone or the wait runs out.
 */
#include "devtools/BattleSim.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "army/SoldierUpgradeInstance.h"
#include "army/battle/BattleRecords.h"
#include "army/battle/BattleReport.h"
#include "army/battle/StageBattle.h"
#include "core/GameData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/NetworkManager.h"
#include "core/PlayerData.h"
#include "core/SceneSingleton.h"
#include "data/MapcopyLevelTemplate.h"
#include "devtools/ScratchData.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/net/Http.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/Files.h"
#include "engine/ui/Builder.h"

using namespace engine;

namespace devtools {
namespace {

constexpr const char* kRoot = "BattleSim";
constexpr double kPostWaitSeconds = 15;  // for the mail a full bag sends

// "1,2,3" as numbers; nullopt when a part is not one.
std::optional<std::vector<int32_t>> Numbers(const std::string& text) {
    // Empty text is an empty list, not an error, so a battle may be asked for without heroes or
    // soldiers. "1,,2" fails because std::stoi throws on the empty part, while "1,2," passes as 1
    // and 2, since getline yields nothing after a final comma.
    std::vector<int32_t> out;
    if (text.empty()) return out;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        try {
            size_t used = 0;
            int value = std::stoi(part, &used);
            // std::stoi stops at the first character it cannot use: "12x" gives 12 with used = 2
            // against a size of 3, and is turned down here.
            if (used != part.size()) return std::nullopt;
            out.push_back(value);
        } catch (...) {
            return std::nullopt;
        }
    }
    return out;
}

// The save of the persistent folder, read as the login reads it: false, with nothing
// changed or written, when there is none or a half cannot be read.
bool ReadSave(std::string& why) {
    std::optional<std::string> text =
        Files::ReadText(Files::PersistentPath(GameDataManager::GAMEDATAFILENAME));
    if (!text) {
        why = "no save \"" + GameDataManager::GAMEDATAFILENAME + "\" in the persistent folder";
        return false;
    }
    // The halves are two JSON texts joined by a bar. A bar inside a string, such as a name, must
    // not split them, hence the search outside strings; a bar at either end would leave one half
    // empty.
    size_t bar = JsonText::FindOutsideStrings(*text, '|');
    if (bar == std::string::npos || bar == 0 || bar + 1 == text->size()) {
        why = "the save does not hold both halves";
        return false;
    }
    // A save the reader could take only by repairing it is the login's to repair (it keeps the
    // text as read aside first); written back from here, the original would be gone.
    std::vector<std::string> repairs;
    auto city = RecordJson::Read<GameData>(std::string_view(*text).substr(0, bar), repairs);
    if (!city) {
        why = "the city half cannot be read: " + city.error();
        return false;
    }
    auto player = RecordJson::Read<PlayerData>(std::string_view(*text).substr(bar + 1), repairs);
    if (!player) {
        why = "the player half cannot be read: " + player.error();
        return false;
    }
    // Joins the list the reader fills, so that the one check below turns down both kinds of
    // damage.
    if (player->goldCoin < 0 || player->diamond < 0) repairs.push_back("a negative purse");
    if (!repairs.empty()) {
        why = "the save can be read only by repairing it (" + repairs.front() +
              "); start the game once to repair it";
        return false;
    }
    // The globals are replaced only here, after the last check, so an early return leaves them as
    // they were. The calls below work on the installed player and need this order.
    GameDataManager::gameData = std::move(*city);
    GameMain::player = std::make_unique<PlayerData>(std::move(*player));
    GameMain::player->LengthenHeadsState();
    for (const auto& hero : GameMain::player->herosData)
        if (hero) hero->InitHeroEquipAttr();
    return true;
}

// Runs the battle once the game clock is known, then waits for the posts before it says so.
class BattleSimRunner : public Component {
public:
    const char* TypeName() const override { return "BattleSimRunner"; }

    // Setting result_ is what starts the wait in Update. A refusal sets it too, so a script
    // waiting for "Done" also gets its text when nothing was fought.
    void Fight() {
        std::string summary = Run();
        engine::Log::Info("battlesim: " + summary);
        result_ = summary;
        waited_ = 0;
    }

    void Update() override {
        // Idle until Fight has left a result, and again once the text is made, so that a second
        // "Done" never appears.
        if (!result_ || done_) return;
        waited_ += Time::deltaTime();
        if (Http::PendingCount() > 0 && waited_ < kPostWaitSeconds) return;
        if (Http::PendingCount() > 0)
            engine::Log::Warning("battlesim: requests still on their way after the wait");
        done_ = true;
        ui::MakeText(gameObject(), "Done", ui::Place::Center(1600, 120), *result_);
    }

private:
    std::optional<std::string> result_;
    double waited_ = 0;
    bool done_ = false;

    std::string Run() {
        std::string why;
        if (!ReadSave(why)) return Refuse(why);
        PlayerData& player = *GameMain::player;

        const int32_t stageId = Settings::GetInt("battlesim.stage", 1);
        const MapcopyLevelTemplate* stage = MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(stageId);
        if (!stage) return Refuse("no stage " + std::to_string(stageId));

        auto heroIds = Numbers(Settings::GetString("battlesim.heroes"));
        if (!heroIds) return Refuse("battlesim.heroes must be hero instance ids joined by commas");
        // The ids go to the battle; the records are kept beside them because the strength is taken
        // from the heroes themselves.
        std::vector<std::shared_ptr<HeroData>> heroes;
        for (int32_t id : *heroIds) {
            std::shared_ptr<HeroData> hero = player.GetHero(id);
            if (!hero) return Refuse("the save has no hero " + std::to_string(id));
            heroes.push_back(hero);
        }

        auto counts = Numbers(Settings::GetString("battlesim.soldiers"));
        if (!counts || counts->size() > 4)
            return Refuse("battlesim.soldiers must be up to four soldier counts joined by commas");
        std::map<int32_t, int32_t> soldiers;
        for (size_t type = 0; type < counts->size(); ++type) {
            // The place in the list is the soldier type, and a type the save does not know counts
            // as none owned. With 6 owned, 10 asked gives a warning and 6; -3 asked gives 0.
            int32_t owned = type < player.soldierUpgradeInstances.size()
                                ? player.soldierUpgradeInstances[type].soldierCount
                                : 0;
            int32_t asked = std::max(0, (*counts)[type]);
            if (asked > owned)
                engine::Log::Warning("battlesim: " + std::to_string(asked) + " soldiers of type " +
                                     std::to_string(type) + " asked, " + std::to_string(owned) + " owned");
            soldiers[static_cast<int32_t>(type)] = std::min(asked, owned);
        }

        StageBattle battle(player);
        battle.fixedSeed = StageBattle::SeedSetting();
        std::vector<std::string> report;
        // Set before RunToEnd, which is when the fights end. The lambda holds report by reference,
        // so the list has to stay in place while the battle runs.
        battle.onFightEnd = [&report](const StageBattle& b) {
            report.push_back(BattleReport::FightLine(b));
            engine::Log::Info("battlesim: " + report.back());
        };
        // Opening comes before the strength is taken: a battle that cannot open costs the heroes
        // nothing, which keeps the refusal's "save untouched" true.
        if (!battle.Open(*stage, *heroIds, soldiers)) return Refuse("the battle could not open");
        BattleRecords::DeductHeroStrength(heroes, stage->fightStrengthUse);
        battle.RunToEnd();
        report.push_back(BattleReport::ResultLine(battle));
        engine::Log::Info("battlesim: " + report.back());

        if (std::string path = Settings::GetString("battlesim.report"); !path.empty()) {
            std::string text;
            for (const std::string& line : report) text += line + "\n";
            // A failed write is logged but does not change the summary, as the battle has been
            // fought by then.
            if (!Files::WriteAtomic(path, text))
                engine::Log::Error("battlesim: the report cannot be written to " + path);
        }
        return "stage " + std::to_string(stageId) + ": " + (battle.IsVictory() ? "victory" : "defeat") +
               " after " + std::to_string(battle.CurrFigfhtIndex()) + " fights";
    }

    static std::string Refuse(const std::string& why) {
        engine::Log::Error("battlesim: " + why + "; nothing fought, the save untouched");
        return "not fought: " + why;
    }
};

void BuildBattleSim(Scene&) {
    SceneSingletonRoot::Place();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    ui::Canvas* canvas = ui::MakeCanvas(kRoot);
    auto* runner = canvas->gameObject()->AddComponent<BattleSimRunner>();
    if (auto loaded = LoadLikeTheLaunch(); !loaded) {
        engine::Log::Error("battlesim: the data cannot be loaded: " + loaded.error());
        return;
    }
    NetworkManager::LoadUUID();
    // The answer may come after the runner is gone; the handle then gives null and nothing is
    // fought.
    Handle<BattleSimRunner> handle(runner);
    NetworkManager::GetServerTime(
        [handle] {
            if (BattleSimRunner* r = handle.Get()) r->Fight();
        },
        [handle](bool ok) {
            // The other callback has the fight in hand when the time arrives, so success must stop
            // here or the battle would be fought twice.
            if (ok) return;
            // The save stamps its time with the game clock: without the server, this computer's.
            NetworkManager::GameStartTime = static_cast<int32_t>(std::time(nullptr));
            engine::Log::Warning("battlesim: no server time; using this computer's clock");
            if (BattleSimRunner* r = handle.Get()) r->Fight();
        });
}

}  // namespace

void RegisterBattleSim() {
    SceneManager::Register("battlesim", BuildBattleSim);
    Settings::Declare({"battlesim.stage", "battlesim.heroes", "battlesim.soldiers", "battlesim.report",
                       StageBattle::SEED_SETTING});
}

}  // namespace devtools
