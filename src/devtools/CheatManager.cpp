/*
 * Runs typed developer commands against the live player, city and managers, and offers a hidden
 * mouse gesture that resets the account. A line from the input field goes through ClickOK to
 * Check, which splits it into words, looks the first one up in a table of handlers and returns an
 * Outcome that decides whether the field is cleared. The buttons, the f1 key and the gesture are
 * all gated by Enabled(). Commands that replace records close the open panels first, and those
 * that replace the whole save end in RestartFromTheSave, which logs in again after a short wait.
 */
#include "devtools/CheatManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <functional>
#include <map>
#include <memory>

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "army/MapCopyManager.h"
#include "core/GameDataManager.h"
#include "core/GameInitScene.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/PlayerDataHooks.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/TextConstant.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/SoleInstance.h"
#include "engine/Time.h"
#include "engine/devui/DevUI.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "mainscreen/MailManager.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Guide.h"

using engine::GameObject;
using engine::Handle;
using engine::Log;
using Outcome = CheatManager::Outcome;
using WordList = std::vector<std::string>;

namespace {

void Say(const std::string& text) { Log::Info("console: " + text); }
// Logs the reason and hands back the outcome, so that a handler can refuse in a single return.
Outcome Refuse(const std::string& why) {
    Log::Warning("console: " + why);
    return Outcome::Refused;
}

// A whole decimal number of 32 bits; an optional sign.
bool Whole(const std::string& word, int32_t& out) {
    // IsInt also accepts an empty word and a lone sign, so those are sorted out here.
    // std::from_chars takes no leading '+', which is why it is cut off; a value beyond 32 bits,
    // such as 3000000000, comes back with an error and is refused.
    if (word.empty() || !CheatManager::IsInt(word)) return false;
    std::string_view digits = word;
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits == "-") return false;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return r.ec == std::errc() && r.ptr == digits.data() + digits.size();
}

// The numbers a command reads: nullopt when one is missing or not whole.
std::optional<std::vector<int32_t>> Numbers(const WordList& w, size_t count) {
    // Counting starts at 1 because w[0] is the command itself. Words beyond the count are ignored:
    // "gold 5 9" reads 5.
    std::vector<int32_t> out;
    for (size_t k = 1; k <= count; ++k) {
        int32_t v = 0;
        if (k >= w.size() || !Whole(w[k], v)) return std::nullopt;
        out.push_back(v);
    }
    return out;
}

// Takes 64 bits so that callers can add first and check afterwards without the sum overflowing.
bool InRange(int64_t v) { return v >= 0 && v <= INT32_MAX; }

// Null as long as no save is loaded; handlers that work on the player test for that. The pointer
// goes stale when GameMain::player is replaced.
PlayerData* Player() { return GameMain::player.get(); }

void Save() { GameDataManager::SavePlayerData(); }

// Panels may hold the records a command replaces: they go first.
void CloseAllPanels() {
    // The names are copied before the first panel closes, since closing may change the map being
    // walked.
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    std::vector<std::string> open;
    for (const auto& [name, panel] : ui->allUI) open.push_back(name);
    for (const std::string& name : open) ui->CloseUI(name);
}

std::string ItemName(int32_t id) {
    const GameItemTemplate* t = ItemTemplateManager::GetGameItemTemplate(id);
    return t ? t->name() : std::to_string(id);
}

// The record of a building of that small type, first in the city.
StructureData* BuildingOfSmallType(int32_t smallType) {
    // The pointer belongs to the city's list and is good only while that list keeps the record.
    // Empty entries and buildings without a template are passed over.
    for (const auto& b : GameDataManager::buildings())
        if (const BuildingTemplate* t = b ? b->GetBuildingTemplate() : nullptr;
            t && t->smallType == smallType)
            return b.get();
    return nullptr;
}

// An upgrade without cost, on the saved record: the next level's time, or `seconds` when given.
bool StartFreeUpgrade(StructureData& b, int32_t seconds) {
    // Changes the record only; saving is left to the caller, which may start several upgrades and
    // save once. The result tells whether this one started.
    const BuildingTemplate* t = b.GetBuildingTemplate();
    if (!t || t->nextLevelId == -1 || t->id >= t->limitLevelId) return false;  // the last level: nothing
    b.State_Animation = StructureData::STATE_ANIM_UPGRADING;
    b.BuildingTime = seconds > 0 ? seconds : t->upgradeTime;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- the object

CheatManager* CheatManager::Instance() { return engine::SoleInstance<CheatManager>::Get(); }

// Asked anew on each call, so the gate follows the flag and the setting as they stand. Only the
// value 1 counts as on in the setting.
bool CheatManager::Enabled() {
    return GameConfig::CanUseGMTool || engine::Settings::GetInt("developerConsole", 0) == 1;
}

CheatManager* CheatManager::Place(UIManager* ui) {
    // Calling it again is harmless: the console already there is returned and no second one is
    // made.
    if (CheatManager* c = Instance()) return c;
    GameObject* root = ui ? ui->gameObject() : nullptr;
    GameObject* o = GameObject::Create("CheatManager", root);
    o->AddComponent<engine::ui::RectTransform>()->Apply(
        engine::ui::Place::At(engine::ui::Anchor::Left, 760, 84, 24, -160));
    auto* console = o->AddComponent<CheatManager>();
    // With the switch off the object still exists but has no controls, so their handles stay
    // empty; this is why the code below checks each one before use.
    if (Enabled()) console->BuildControls();
    return console;
}

void CheatManager::BuildControls() {
    using namespace engine::ui;
    // The order of creation matters. CheckEnable switches the children by index and spares the
    // last, so a new control has to be made before btnClose. The result panel hangs on the parent
    // instead and is outside that loop.
    GameObject* o = gameObject();
    inputField = MakeInputField(o, "inputField", Place::At(Anchor::Left, 480, 72, 0, 0), "gold 100");
    btnOk = MakeButton(o, "btnOk", Place::At(Anchor::Left, 130, 72, 490, 0), "OK");
    // Last: the show / hide switch stays when the others hide.
    btnClose = MakeButton(o, "btnClose", Place::At(Anchor::Left, 120, 72, 630, 0), "GM");
    // The search result sits apart from the console's children.
    GameObject* root = o->parent();
    btnShow = MakeButton(root, "btnShow", Place::At(Anchor::Right, 900, 560, -40, -40), "", "ui_panel");
    // The panel is a button, and its label doubles as the page for the search results that
    // SetFindResult writes.
    showContent = LabelOf(btnShow.Get());
    if (Text* t = showContent.Get()) {
        t->fontSize = 26;
        t->alignment = Anchor::TopLeft;
    }
}

// Makes this component the one Instance() returns, which Place relies on to avoid a second
// console.
void CheatManager::Awake() { engine::SoleInstance<CheatManager>::Claim(this); }

void CheatManager::Start() {
    if (!Enabled()) return;
    // The listeners hold a handle rather than this, so a click that outlives the console finds
    // null and does nothing.
    Handle<CheatManager> self(this);
    if (auto* b = btnOk.Get())
        b->onClick.AddListener([self] {
            if (CheatManager* c = self.Get()) c->ClickOK();
        });
    // A click anywhere on the result panel closes it. It starts hidden and is opened by a search.
    if (auto* b = btnShow.Get()) {
        b->onClick.AddListener([self] {
            if (CheatManager* c = self.Get()) c->ClickClose();
        });
        b->gameObject()->SetActive(false);
    }
    if (auto* b = btnClose.Get())
        b->onClick.AddListener([self] {
            if (CheatManager* c = self.Get()) c->CheckEnable();
        });
    Say("on (the developer switch is set)");
}

void CheatManager::Update() {
    if (!Enabled()) return;
    // Once the time for the gesture has run out the count falls back to 0, so presses spread too
    // far apart never add up; the next one opens a new span.
    if (clicktime > 0) {
        clicktime -= engine::Time::deltaTime();
    } else {
        clickcount = 0;
        clicktime = 0;
    }
    if (engine::Input::GetKeyDown("f1")) CheckEnable();
    // The gesture sees presses but never takes them: whatever lies beneath still gets them.
    if (engine::Input::GetMouseButtonDown(1) && InSecretSquare(engine::Input::mousePosition()))
        PressSecretSquare();
}

bool CheatManager::InSecretSquare(engine::Vector2 screen) {
    // Screen coordinates with the square at the origin; its edges belong to it.
    if (screen.x < 0 || screen.y < 0 || screen.x > kGestureSquare || screen.y > kGestureSquare) return false;
    // A control there takes the press for itself.
    return !engine::ui::EventSystem::IsPointerOverUI(screen) && !engine::DevUI::WantsMouse();
}

// ---------------------------------------------------------------- the controls

void CheatManager::CheckEnable() {
    // After the flip a true isShow means that the controls are hidden, not shown. With three
    // children the loop switches 0 and 1 and leaves 2, the button that brings them back. An open
    // search result is closed either way.
    if (!Enabled()) return;
    if (auto* b = btnShow.Get()) b->gameObject()->SetActive(false);
    isShow = !isShow;
    GameObject* o = gameObject();
    for (int i = 0; i + 1 < o->childCount(); ++i) o->GetChild(i)->SetActive(!isShow);
}

void CheatManager::ClickClose() {
    if (auto* b = btnShow.Get()) b->gameObject()->SetActive(false);
}

void CheatManager::ClickOK() {
    // The line is kept after BadArguments, so it can be corrected instead of typed again, and when
    // the console is off. It is cleared after a run, a refusal or an unknown command.
    engine::ui::InputField* field = inputField.Get();
    if (!field || field->text().empty()) return;
    Outcome o = Check(field->text());
    if (o != Outcome::BadArguments && o != Outcome::Off) field->SetText("");
}

bool CheatManager::IsInt(const std::string& value) {
    // Tests the characters alone: "", "+" and "-" pass, and so does a number too long for 32 bits.
    // Whole adds what is needed to read a value.
    size_t i = 0;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    for (; i < value.size(); ++i)
        if (value[i] < '0' || value[i] > '9') return false;
    return true;
}

std::vector<std::string> CheatManager::Words(const std::string& line) {
    // Each pair of spaces becomes one, in a single pass: two spaces between words vanish into one,
    // but three leave two, and the split then yields an empty word between them. "a   b" gives
    // "a", "" and "b".
    std::string once;
    for (size_t i = 0; i < line.size(); ++i) {
        once += line[i];
        if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ') ++i;
    }
    std::vector<std::string> words;
    size_t start = 0;
    // The loop adds a word before it tests for the end, so even an empty line gives one empty word
    // and Check may read w[0] without asking.
    for (;;) {
        size_t sp = once.find(' ', start);
        words.push_back(once.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    return words;
}

void CheatManager::SetFindResult(const std::string& name) {
    // An empty name would match every item, so it is dropped and the panel stays as it was.
    if (name.empty()) return;
    // Matches part of the name, with case counting, and writes one line per item. The number
    // logged below is the count of line ends. No match still opens the panel, with an empty text.
    std::string result;
    for (const GameItemTemplate& item : ItemTemplateManager::gameItems)
        if (item.name().find(name) != std::string::npos)
            result += item.name() + " : " + std::to_string(item.id) + "\n";
    if (engine::ui::Text* t = showContent.Get()) t->SetText(result);
    if (auto* b = btnShow.Get()) b->gameObject()->SetActive(true);
    Say("find \"" + name + "\": " + std::to_string(std::count(result.begin(), result.end(), '\n')) +
        " items");
}

// ---------------------------------------------------------------- the commands

Outcome CheatManager::Check(const std::string& checkStr) {
    if (!Enabled()) return Outcome::Off;
    // word refers into w, and the handlers capture both by reference. That holds because the table
    // is built for this call and used up within it; a handler must not be kept for later.
    const WordList w = Words(checkStr);
    const std::string& word = w[0];
    PlayerData* player = Player();
    auto needPlayer = [&]() { return player != nullptr; };

    // An item or equipment id and a count of at least 1, the bag staying within range.
    auto bagAdd = [&](bool equip) -> Outcome {
        // The checks run from the form of the line to the state of the game: bad numbers, no
        // player, the count, an unknown id, then the room left. Nothing is added until all have
        // passed.
        auto n = Numbers(w, 2);
        if (!n) return Outcome::BadArguments;
        auto [id, count] = std::pair{(*n)[0], (*n)[1]};
        if (!needPlayer()) return Refuse(word + ": no player loaded");
        if (count < 1) return Refuse(word + ": the count must be at least 1");
        bool known = equip ? GameEquipTemplateManager::GetGameEquipTemplate(id) != nullptr
                           : ItemTemplateManager::GetGameItemTemplate(id) != nullptr;
        if (!known) return Refuse(word + ": no " + (equip ? "equipment" : "item") + " " + std::to_string(id));
        // Added in 64 bits: 2147483647 held and 1 more makes 2147483648, which is refused rather
        // than wrapping to a negative count.
        if (!InRange(static_cast<int64_t>(player->bag.GetItemCountByTemplateId(id)) + count))
            return Refuse(word + ": the bag cannot hold that many");
        if (equip)
            player->bag.AddGameEquip(id, count, true);
        else
            player->bag.AddGameItem(id, count, true);
        Say(word + " " + std::to_string(id) + " x" + std::to_string(count) + " into the bag");
        return Outcome::Ran;
    };
    // Gold or diamonds: the total stays within 0..2147483647.
    auto currency = [&](bool gold) -> Outcome {
        // The amount may be negative to take money away. With 80 gold, "gold -50" leaves 30; with
        // 40 it would leave -10 and is refused.
        auto n = Numbers(w, 1);
        if (!n) return Outcome::BadArguments;
        if (!needPlayer()) return Refuse(word + ": no player loaded");
        int64_t now = gold ? player->goldCoin : player->diamond;
        if (!InRange(now + (*n)[0])) return Refuse(word + ": the total would leave 0..2147483647");
        if (gold)
            player->AddGoldCoin((*n)[0], true, false);
        else
            player->AddDiamond((*n)[0], true, false);
        Say(word + " " + std::to_string((*n)[0]) + ": now " +
            std::to_string(gold ? player->goldCoin : player->diamond));
        return Outcome::Ran;
    };

    using Handler = std::function<Outcome()>;
    // The whole first word is the key and case counts, as in "ResetPiaoFuBox". A handler logs its
    // own refusals but returns BadArguments silently, leaving that message to the end of Check.
    const std::map<std::string, Handler> commands = {
        {"item", [&] { return bagAdd(false); }},
        {"equip", [&] { return bagAdd(true); }},
        {"gold", [&] { return currency(true); }},
        {"zuan", [&] { return currency(false); }},
        {"bank",
         [&]() -> Outcome {
             auto n = Numbers(w, 1);
             if (!n) return Outcome::BadArguments;
             StructureData* bank = GameDataManager::GetBank();
             if (!bank) return Refuse("bank: the city has no bank");
             if ((*n)[0] < 1) return Refuse("bank: the coins must be at least 1");
             return Refuse("bank: " + std::to_string((*n)[0]) +
                           " coins not paid in: the bank's store is not built yet");
         }},
        {"item2",
         [&]() -> Outcome {
             auto n = Numbers(w, 2);
             if (!n) return Outcome::BadArguments;
             if (!needPlayer()) return Refuse("item2: no player loaded");
             if ((*n)[1] < 1) return Refuse("item2: the count must be at least 1");
             if (!ItemTemplateManager::GetGameItemTemplate((*n)[0]))
                 return Refuse("item2: no item " + std::to_string((*n)[0]));
             player->AddItem2Museum((*n)[0], (*n)[1], true);
             Say("item2 " + std::to_string((*n)[0]) + " x" + std::to_string((*n)[1]) + " to the museum");
             return Outcome::Ran;
         }},
        {"find",
         [&]() -> Outcome {
             // Only one word is searched for: "find red cap" looks for "red".
             if (w.size() < 2) return Outcome::BadArguments;
             SetFindResult(w[1]);
             return Outcome::Ran;
         }},
        {"clearbag",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("clearbag: no player loaded");
             CloseAllPanels();
             player->bag = Bag{};
             // A new Bag still needs its grids made, and that has to happen before the save is
             // written.
             player->bag.InitBagGrids();
             Save();
             Say("clearbag: a new empty bag");
             return Outcome::Ran;
         }},
        {"cleardepot",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("cleardepot: no player loaded");
             CloseAllPanels();
             player->wareHouseDepot = WareHouseDepot{};
             Save();
             Say("cleardepot: a new empty warehouse store");
             return Outcome::Ran;
         }},
        {"initgame",
         [&]() -> Outcome {
             // Needs no loaded player, since it makes one. The new state is saved before the
             // restart because the login reads it back from there. The player pointer taken at the
             // top of Check is stale once GameMain::player is replaced, so it must not be used in
             // this handler.
             CloseAllPanels();
             LocalDataManager::AddHeroInsIds({});
             LocalDataManager::OpenStructures({});
             GameDataManager::buildings().clear();
             GameDataManager::gameData = GameData{};
             GameMain::player = std::make_unique<PlayerData>();
             GameMain::player->bag.InitBagGrids();
             Save();
             Say("initgame: a new player with an empty city is saved");
             RestartFromTheSave();
             return Outcome::Ran;
         }},
        {"resetguide",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("resetguide: no player loaded");
             player->isGuided = 0;
             // Only the step index is set back, and only if progress is stored; the rest of the
             // record stays. resetguide2 passes null instead and drops the stored progress as a
             // whole.
             if (auto progress = LocalDataManager::GetGuideProgress()) {
                 progress->currentGuideStepIndex = -1;
                 LocalDataManager::SaveGuideFile(&*progress);
             }
             Save();
             Say("resetguide: the main tutorial starts again");
             return Outcome::Ran;
         }},
        {"resetguide2",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("resetguide2: no player loaded");
             player->isFightGuided = 0;
             LocalDataManager::SaveGuideFile(nullptr);
             Save();
             Say("resetguide2: the battle tutorial starts again; the stored progress is cleared");
             return Outcome::Ran;
         }},
        {"clearhero",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("clearhero: no player loaded");
             CloseAllPanels();
             // The ids are gathered first because DelHero takes entries out of the very list being
             // walked.
             std::vector<int32_t> ids;
             for (const auto& h : player->herosData)
                 if (h) ids.push_back(h->instanceId);
             for (int32_t id : ids) player->DelHero(id);
             Save();
             Say("clearhero: " + std::to_string(ids.size()) + " heroes removed");
             return Outcome::Ran;
         }},
        {"resetadsbuff",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("resetadsbuff: no player loaded");
             player->produceBuffs = std::vector<ProduceBuff>(PlayerData::kProduceBuffCount);
             Save();
             Say("resetadsbuff: six fresh advert buffs");
             return Outcome::Ran;
         }},
        {"resetmapcopy",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("resetmapcopy: no player loaded");
             CloseAllPanels();
             // Emptied first, so that InitLevels builds on a bare list and no old progress is left
             // among the new stages.
             player->mapcopylevels.clear();
             MapCopyManager::Instance()->InitLevels(0);
             Save();
             Say("resetmapcopy: the stages are made anew");
             return Outcome::Ran;
         }},
        {"setmainquest",
         [&]() -> Outcome {
             auto n = Numbers(w, 1);
             if (!n) return Outcome::BadArguments;
             if (!needPlayer()) return Refuse("setmainquest: no player loaded");
             int32_t id = (*n)[0];
             if (!GameQuestTemplateManager::GetGameQuestTemplate(id))
                 return Refuse("setmainquest: no quest " + std::to_string(id));
             // An instance of the same quest may already be there; taking it out first keeps the
             // player from holding the quest twice. Having none is fine, so this also hands out a
             // quest the player never had.
             player->RemoveQuestion(id);
             auto quest = std::make_shared<QuestionInstance>(id);
             if (UIManager* ui = UIManager::Instance()) ui->SetMainTaskContent(quest.get());
             player->AddQuestion(quest);
             QuestionManager::Instance()->InitQuests({quest});
             Save();
             Say("setmainquest: quest " + std::to_string(id) + " set anew");
             return Outcome::Ran;
         }},
        {"resetquest",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("resetquest: no player loaded");
             // Without an id the whole list is thrown away and made anew; with one, the quest is
             // kept and only its progress goes back.
             if (w.size() < 2) {
                 player->questions.clear();
                 player->InitQuest();
                 QuestionManager::Instance()->InitQuests(player->questions);
                 Save();
                 Say("resetquest: every quest made anew (" + std::to_string(player->questions.size()) + ")");
                 return Outcome::Ran;
             }
             auto n = Numbers(w, 1);
             if (!n) return Outcome::BadArguments;
             std::shared_ptr<QuestionInstance> quest = player->GetQuestion((*n)[0]);
             if (!quest) return Refuse("resetquest: the player has no quest " + std::to_string((*n)[0]));
             for (QuestCondition& c : quest->questConditions) {
                 c.isFinish = 0;
                 c.nowAmount = 0;
             }
             // The quest's own flag counts differently from that of its conditions: a condition
             // starts at 0, while the quest goes to 1 when it starts again and to 2, as in fquest,
             // when it can be claimed.
             quest->isFinish = 1;
             if (UIManager* ui = UIManager::Instance()) ui->SetMainTaskContent(quest.get());
             Save();
             Say("resetquest: quest " + std::to_string(quest->questId) + " starts again");
             return Outcome::Ran;
         }},
        {"fquest",
         [&]() -> Outcome {
             auto n = Numbers(w, 1);
             if (!n) return Outcome::BadArguments;
             if (!needPlayer()) return Refuse("fquest: no player loaded");
             std::shared_ptr<QuestionInstance> quest = player->GetQuestion((*n)[0]);
             if (!quest) return Refuse("fquest: the player has no quest " + std::to_string((*n)[0]));
             quest->isFinish = 2;
             // A main quest has its display refreshed and its conditions left alone. For other
             // kinds the first condition is marked as well, if there is one.
             if (quest->questType == EnumValue(GameConfig::QuestType::MainQuest)) {
                 if (UIManager* ui = UIManager::Instance()) ui->SetMainTaskContent(quest.get());
             } else if (!quest->questConditions.empty()) {
                 quest->questConditions.front().isFinish = 2;
             }
             Save();
             Say("fquest: quest " + std::to_string(quest->questId) + " can be claimed");
             return Outcome::Ran;
         }},
        {"addguidehero",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("addguidehero: no player loaded");
             if (!RolePropertyTemplateManager::GetRoleInfoTemplate(ActorsManager::kGuideHeroKind))
                 return Refuse("addguidehero: no hero kind 1000 in the tables");
             // The tutorial's hero, joined as a recruited one (the quests hear of it).
             auto hero = ActorsManager::SpawnGuideHero();
             // The new id is set before the hero joins, so that AddHero and whatever it informs
             // see the final one.
             const int32_t next = ActorsManager::GetHeroNewInstanceId();
             hero->instanceId = next;
             ActorsManager::AddHero(hero);
             Say("addguidehero: hero " + std::to_string(next) + " \"" + hero->name.value_or("") + "\"");
             return Outcome::Ran;
         }},
        {"startguide",
         [&]() -> Outcome {
             auto n = Numbers(w, 1);
             if (!n) return Outcome::BadArguments;
             // The panel is opened before its instance is asked for, because it may not exist
             // until then. If there is still none, for example without a UI manager, the command
             // refuses.
             if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UIManager::GUIDE_UI);
             UI_Guide* guide = UI_Guide::Instance();
             if (!guide)
                 return Refuse("startguide: there is no tutorial panel to run guide " +
                               std::to_string((*n)[0]));
             // A panel that has no progress yet gets an empty one, since the guide's id is written
             // into it on the next line.
             if (!guide->guideProgress) guide->guideProgress = GuideProgress{};
             guide->guideProgress->currentGuideId = (*n)[0];
             guide->StartGuide((*n)[0]);
             Say("startguide: guide " + std::to_string((*n)[0]));
             return Outcome::Ran;
         }},
        {"fullszt",
         [&]() -> Outcome {
             StructureData* hall = GameDataManager::GetTownHall();
             const BuildingTemplate* t = hall ? hall->GetBuildingTemplate() : nullptr;
             if (!t) return Refuse("fullszt: the city has no town hall");
             // The last level is its own template, found through the limit in the present one. A
             // hall already there is simply set to it again.
             const BuildingTemplate* last = StructureTemplateManager::GetBuildingData(t->limitLevelId);
             if (!last) return Refuse("fullszt: no last level " + std::to_string(t->limitLevelId));
             // Template, id and level describe the same thing on the record and have to change
             // together, or the saved id would point to another level than the one in use.
             hall->SetBuildingTemplate(last);
             hall->id = last->id;
             hall->level = last->Level;
             Save();
             Say("fullszt: the town hall is at level " + std::to_string(last->Level));
             return Outcome::Ran;
         }},
        {"sj",
         [&]() -> Outcome {
             if (w.size() < 2) return Outcome::BadArguments;
             // The short words name one building by its small type; those in the second table name
             // a whole building type. "ck" is in neither and stands for small type 4, of which the
             // city may have several.
             const std::map<std::string, int32_t> single = {{"szt", 13}, {"jy", 14},   {"jg", 16},
                                                            {"yh", 15},  {"kjzx", 11}, {"tjp", 26}};
             const std::map<std::string, int32_t> groups = {{"cc", 1}, {"gc", 2}, {"sy", 3}};
             int started = 0;
             if (auto it = single.find(w[1]); it != single.end()) {
                 StructureData* b = BuildingOfSmallType(it->second);
                 if (!b) return Refuse("sj " + w[1] + ": no such building in the city");
                 // The bool adds 0 or 1 to the count. Passing 0 keeps the upgrade time of the
                 // template, whereas the group branch passes 1 and so lets each upgrade take one
                 // second.
                 started += StartFreeUpgrade(*b, 0);
             } else if (auto g = groups.find(w[1]); g != groups.end() || w[1] == "ck") {
                 for (const auto& b : GameDataManager::buildings()) {
                     const BuildingTemplate* t = b ? b->GetBuildingTemplate() : nullptr;
                     // For "ck" the iterator g is at the end of the map, so the word has to be
                     // tested first; g->second is read only for a word that was found.
                     bool of = t && (w[1] == "ck" ? t->smallType == 4 : t->buildingType == g->second);
                     if (of) started += StartFreeUpgrade(*b, 1);
                 }
             } else {
                 return Refuse("sj: no target \"" + w[1] + "\"");
             }
             // Nothing was changed in this case, so the save is skipped too.
             if (!started) return Refuse("sj " + w[1] + ": nothing to upgrade (none, or at the last level)");
             Save();
             Say("sj " + w[1] + ": " + std::to_string(started) + " upgrades started without cost");
             return Outcome::Ran;
         }},
        {"sendmail",
         [&]() -> Outcome {
             const std::vector<OnhookGrid> items = {OnhookGrid{100053, 1}, OnhookGrid{100054, 1}};
             MailManager::AddMaillIByBagFull(items);
             Say("sendmail: a bag-full mail with 100053 and 100054");
             return Outcome::Ran;
         }},
        {"sendmailgift",
         [&]() -> Outcome {
             return Refuse(
                 "sendmailgift: the beginner's gift mail is not built yet (100053, 100054, 100053)");
         }},
        {"adddepot",
         [&]() -> Outcome {
             int32_t count = 0;
             // The count is read on its own because the word before it may be a name, which
             // Numbers would turn down. A name with a space cannot be given: its second part lands
             // where the count belongs.
             if (w.size() < 3 || !Whole(w[2], count)) return Outcome::BadArguments;
             if (!needPlayer()) return Refuse("adddepot: no player loaded");
             if (count < 1) return Refuse("adddepot: the count must be at least 1");
             std::vector<int32_t> ids;
             // A word of digits is taken as an id, never as a name. One that is too long, such as
             // 99999999999, passes IsInt but not Whole and ends as a bad argument.
             if (IsInt(w[1])) {
                 int32_t id = 0;
                 if (!Whole(w[1], id)) return Outcome::BadArguments;
                 if (!ItemTemplateManager::GetGameItemTemplate(id))
                     return Refuse("adddepot: no item " + w[1]);
                 ids.push_back(id);
             } else {
                 // The name must match in full, unlike in find. Several items may share it, and
                 // then each of them gets the count.
                 for (const GameItemTemplate& item : ItemTemplateManager::gameItems)
                     if (item.name() == w[1]) ids.push_back(item.id);
                 if (ids.empty()) return Refuse("adddepot: no item is named \"" + w[1] + "\"");
             }
             // All items are checked before the first is added, so a refusal never leaves the
             // warehouse half filled.
             for (int32_t id : ids)
                 if (!InRange(static_cast<int64_t>(player->wareHouseDepot.GetItemCount(id)) + count))
                     return Refuse("adddepot: the warehouse cannot hold that many " + ItemName(id));
             for (int32_t id : ids) player->wareHouseDepot.Add(id, count);
             Save();
             Say("adddepot: " + std::to_string(count) + " of " + std::to_string(ids.size()) +
                 " item(s) into the warehouse");
             return Outcome::Ran;
         }},
        {"inithead",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("inithead: no player loaded");
             // One state for each head icon, all 0 at first. The loop's second bound matters if
             // the table lists fewer than two icons.
             player->playerHeadsState.assign(GameConfig::HeadIconsItemIds.size(), 0);
             for (size_t k = 0; k < 2 && k < player->playerHeadsState.size(); ++k)
                 player->playerHeadsState[k] = 1;
             Save();
             Say("inithead: the first two heads unlocked");
             return Outcome::Ran;
         }},
        {"ResetPiaoFuBox",
         [&]() -> Outcome {
             LocalDataManager::PiaoFuBoxTodayGetNum(0);
             Say("ResetPiaoFuBox: no floating boxes taken today");
             return Outcome::Ran;
         }},
        {"openads",
         [&]() -> Outcome {
             GameConfig::ShowAds = true;
             Say("openads: rewarded adverts on for this run");
             return Outcome::Ran;
         }},
        {"bwg",
         [&]() -> Outcome {
             if (!needPlayer()) return Refuse("bwg: no player loaded");
             for (MuseumItemData& m : player->museumItems)
                 for (int32_t& c : m.itemHadCount)
                     if (c < INT32_MAX) c += engine::Random::Range(0, 2);
             player->CheckMuseumHadNotReward();
             Save();
             Say("bwg: the museum's counts raised at random");
             return Outcome::Ran;
         }},
    };
    auto it = commands.find(word);
    if (it == commands.end()) {
        Log::Warning("console: unknown command \"" + word + "\"");
        return Outcome::Unknown;
    }
    Outcome o = it->second();
    if (o == Outcome::BadArguments)
        Log::Warning("console: \"" + checkStr + "\": an argument is missing or not a whole number");
    return o;
}

// ---------------------------------------------------------------- the hidden reset

bool CheatManager::PressSecretSquare() {
    // The first press starts the clock and later ones do not extend it, so all the presses have to
    // fall within one span of kGestureSeconds. The result is true only for the press that set off
    // the reset.
    if (!Enabled()) return false;
    if (clickcount == 0) clicktime = kGestureSeconds;
    ++clickcount;
    if (clickcount < kGesturePresses || clicktime <= 0) return false;
    ResetAccount();
    return true;
}

void CheatManager::ResetAccount() {
    // Cleared first, so that a further press during the restart counts as the first of a new
    // gesture and does not reset again.
    clickcount = 0;
    clicktime = 0;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UIManager::GUIDE_UI);
    if (GameMain* main = GameMain::Instance()) main->goldCount = 0;
    CloseAllPanels();
    GameDataManager::gameData = GameData{};
    GameMain::player = std::make_unique<PlayerData>();
    GameMain::player->GoldcoinAverageValue = 0;
    // These two values lie in the key-value store, outside the save, and would outlast the new
    // records if they were not cleared by hand.
    engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount, 0);
    engine::KeyValueStore::SetString(LocalDataManager::guidesaveflag, "");
    GameMain::player->bag.InitBagGrids();
    GameDataManager::SavePlayerData();
    GameDataManager::SaveGameData_Net();
    // Comes after the stored keys are cleared, so that nothing it reads from them belongs to the
    // old account.
    LocalDataManager::Init();
    Say("the account is reset");
    RestartFromTheSave();
}

void CheatManager::RestartFromTheSave() {
    // The login will read the save back, so a write still waiting has to be finished before the
    // restart goes on.
    GameDataManager::FlushSave();
    // The running city still points at the records just replaced: it stops here.
    if (GameMain* main = GameMain::Instance()) main->SetEnabled(false);
    if (UI_hint_common* hint = UI_hint_common::Instance()) hint->Show2(kResetHint, {}, {}, {});
    // A second call during the wait has already flushed its own save above; the restart under way
    // will read that one, so no second routine is started.
    if (restarting_) return;
    restarting_ = true;
    engine::Routines::Start(this, Restart());
}

engine::Routine CheatManager::Restart() {
    co_await engine::WaitSeconds(kRestartSeconds);
    // Lowered before the scene changes, so a later reset is able to start a restart of its own.
    restarting_ = false;
    Say("logging in again from the new save");
    // What was loaded for the old account is let go before the login scene opens, so that the
    // login starts from the new save.
    LoadedGame::Forget();
    engine::SceneManager::LoadScene(GameInitScene::NAME);
}

namespace devtools {
void RegisterDeveloperConsole() { engine::Settings::Declare({"developerConsole"}); }
}  // namespace devtools
