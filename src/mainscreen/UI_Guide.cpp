/*
 * Plays scripted guides step by step over the city and its panels. runNextStep queues a request,
 * PerformNextStep moves the index in guideProgress to the next step not yet passed, Perform acts
 * on it, and ApplyAfterCondition settles what brings the following one: nothing more, a delay, a
 * tap, marked cells, a building or an event. Progress is saved along the way, and RestartGuide
 * turns what was stored into a place to resume. Closing and destruction raise generation_ and call
 * UndoScreenChanges, so delayed callbacks drop out and borrowed canvases, lids, mask effects and
 * listeners are taken back.
 */
#include "mainscreen/UI_Guide.h"

#include <algorithm>

#include "army/HeroData.h"
#include "city/BuildControl.h"
#include "city/ControlManager.h"
#include "city/MapBuildingManager.h"
#include "city/MapControl.h"
#include "city/MapParentGameobject.h"
#include "city/RoadControl.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/AnalyticsEvents.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/PlayerData.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/platform/MoviePlayer.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "mainscreen/UI_HeadInfo.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/UI_BuildingList.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kCameraSeconds = 1.0f;
// Pause between two looks at the marked cells in StartTileCheck, so a correct placement may wait
// up to half a second before the next step runs.
constexpr float kCheckSeconds = 0.5f;
// How far above a cell the finger points: a building by a tile's height, a cell by 1.5 half ones.
constexpr float kBuildingRaise = 1.8f;
constexpr float kCellRaise = 1.35f;
// Added to the whole width and height, so a centred frame stands out by half of it on each side: a
// lit button of 320 by 100 gets a frame of 336 by 116, 8 beyond every edge.
constexpr float kBorderMargin = 16.0f;

// The cells of "x,y,x,y...": whole pairs only (an odd count drops the last number, logged).
std::vector<Vector2Int> ParsePoses(const std::string& text, int32_t guideId, int32_t stepIndex) {
    // An empty text skips the loop and gives no cells without a log line. A text ending in a comma
    // takes one more turn with an empty piece, which std::stoi refuses.
    std::vector<int32_t> numbers;
    size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        size_t comma = text.find(',', at);
        std::string piece = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        try {
            size_t used = 0;
            int value = std::stoi(piece, &used);
            numbers.push_back(value);
        } catch (const std::exception&) {
            Log::Error("tutorial: guide " + std::to_string(guideId) + " step " + std::to_string(stepIndex) +
                       ": \"" + piece + "\" in mapTilePoses is not a number");
            // One unreadable piece discards the cells read before it as well. The MAPTILE step
            // treats the empty result as a failure and closes the tutorial, so half a shape is not
            // marked.
            return {};
        }
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (numbers.size() % 2 != 0)
        Log::Error("tutorial: guide " + std::to_string(guideId) + " step " + std::to_string(stepIndex) +
                   ": mapTilePoses \"" + text + "\" has an odd count of numbers; the whole pairs are used");
    std::vector<Vector2Int> cells;
    // The bound i + 1 keeps a lone last number out: 3,4,5 gives the single cell (3,4), while
    // 3,4,3,5 gives (3,4) and (3,5).
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) cells.push_back({numbers[i], numbers[i + 1]});
    return cells;
}

// Accepts a bare file name: not empty, without slash or backslash, and not one of the two dot
// entries of a directory. PLAYMOVIE asks this before the extension is appended; a refused name is
// logged and the guide goes on without the movie.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

}  // namespace

// Gives null once the registered panel is being destroyed, even while its handle still resolves,
// so callers and the hook set in Awake see no guide during teardown.
UI_Guide* UI_Guide::Instance() {
    UI_Guide* g = instance_.Get();
    return g && !g->IsDestroying() ? g : nullptr;
}

// ---------------------------------------------------------------- the template

void UI_Guide::Build(GameObject& root) {
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* guide = root.AddComponent<UI_Guide>();
    const Theme& th = Theme::Get();

    // The lids close over the city, under the interface: a canvas drawn before the main one.
    RectTransform* eyes = MakeNode(&root, "eyes", Place::Fill());
    Canvas* eyeCanvas = eyes->gameObject()->AddComponent<Canvas>();
    eyeCanvas->overrideSorting = true;
    eyeCanvas->sortingOrder = -1;
    for (int i = 0; i < 2; ++i) {
        // The strips start with no height; SetEyeBlink later gives them their size through their
        // anchors.
        Image* lid = MakeImage(eyes->gameObject(), i == 0 ? "lidTop" : "lidBottom",
                               i == 0 ? Place::TopStrip(0) : Place::BottomStrip(0), Color(0, 0, 0, 1));
        lid->raycastTarget = false;
        guide->eyeLids[static_cast<size_t>(i)] = lid;
    }

    // The mask: blocks every control beneath it, hands its own taps and drags to the map's input.
    Image* mask = MakeImage(&root, "maskMode", Place::Fill(), Color(0, 0, 0, 0.45f));
    mask->passesPointerToGame = true;
    guide->maskMode = mask->gameObject();
    guide->maskImage = mask;

    // An invisible button over the whole screen for steps that end by a tap anywhere. It is
    // switched on by after-condition 3 and off again by Click_Board.
    Button* board = MakeButton(&root, "clickBoard", Place::Fill(), "");
    if (Image* bg = board->gameObject()->GetComponent<Image>()) bg->color = Color(0, 0, 0, 0);
    guide->clickBoard = board;

    // Dialog anchors 0..4: top left, top right, bottom left, bottom right, bottom centre.
    const Place anchors[5] = {
        Place::At(Anchor::TopLeft, 900, 240, 40, -140), Place::At(Anchor::TopRight, 900, 240, -40, -140),
        Place::At(Anchor::BottomLeft, 900, 240, 40, 200), Place::At(Anchor::BottomRight, 900, 240, -40, 200),
        Place::At(Anchor::Bottom, 1100, 240, 0, 200)};
    for (size_t i = 0; i < 5; ++i)
        guide->dialogTrans[i] = MakeNode(&root, "dialogTrans" + std::to_string(i), anchors[i])->gameObject();

    // The bottom centre is just the starting place; ShowTexts moves the dialog to one of the five
    // anchors before showing it.
    Image* dialog = MakePanel(&root, "dialogObj", anchors[4]);
    dialog->raycastTarget = false;
    // The order of these two texts matters: ShowDialogPanel finds the content as child 0 and the
    // name as child 1, so anything new in the dialog has to be added after them.
    MakeText(dialog->gameObject(), "content", Place::Fill(220, 20, 30, 60), "", 30, th.textLight,
             Anchor::Left);
    MakeText(dialog->gameObject(), "npcName", Place::At(Anchor::TopLeft, 400, 50, 220, -8), "", 28,
             th.brassLight, Anchor::Left);
    guide->dialogObj = dialog->gameObject();
    // Heads beside the dialog, one per kind from 1; head 1 shows the player's own picture.
    for (int i = 0; i < 6; ++i) {
        Image* head =
            MakeImage(dialog->gameObject(), "npc" + std::to_string(i + 1),
                      Place::At(Anchor::Left, 180, 200, 20, 0), "guide_npc_" + std::to_string(i + 1));
        head->raycastTarget = false;
        guide->npcObjs.push_back(head->gameObject());
    }

    RectTransform* full = MakeNode(&root, "fullScreenText", Place::Fill());
    MakeImage(full->gameObject(), "bg", Place::Fill(), Color(0, 0, 0, 0.8f))->raycastTarget = false;
    MakeText(full->gameObject(), "text", Place::Center(1400, 400), "", 40);
    guide->fullScreenText = full->gameObject();

    RectTransform* choices = MakeNode(&root, "chooseBtns", Place::At(Anchor::Bottom, 700, 100, 0, 60));
    // Index 0 starts the guide in btnOkParam and index 1 the one in btnCancelParam. The two
    // buttons are switched singly; their parent node stays active.
    guide->chooseBtns[0] = MakeButton(choices->gameObject(), "btnOk", Place::At(Anchor::Left, 320, 100), "");
    guide->chooseBtns[1] = MakeButton(choices->gameObject(), "btnCancel", Place::At(Anchor::Right, 320, 100),
                                      "", "ui_button_teal");

    // Border hints by kind; kind 12 holds two rectangles sized to the lit object.
    RectTransform* borders = MakeNode(&root, "effectBorders", Place::Fill());
    for (int k = 0; k < kBorderKinds; ++k) {
        if (k == static_cast<int>(BorderType::None)) {
            // An empty handle holds the place of the kind without a border, so the index in
            // effectBorders stays equal to the kind. Skipping the entry would shift all later
            // kinds by one.
            guide->effectBorders.emplace_back();
            continue;
        }
        RectTransform* b =
            MakeNode(borders->gameObject(), "border" + std::to_string(k), Place::Center(200, 120));
        // The rectangles of this kind have centred anchors, so SetHintBorderSize can set their
        // size directly. The frame of the other kinds fills its node and keeps the fixed 200 by
        // 120.
        if (k == static_cast<int>(BorderType::Normal)) {
            MakeImage(b->gameObject(), "outer", Place::Center(200, 120), "guide_border")->raycastTarget =
                false;
            MakeImage(b->gameObject(), "inner", Place::Center(200, 120), "guide_border_glow")->raycastTarget =
                false;
        } else {
            MakeImage(b->gameObject(), "frame", Place::Fill(), "guide_border")->raycastTarget = false;
        }
        guide->effectBorders.push_back(b->gameObject());
    }
    RectTransform* fingers = MakeNode(&root, "fingerClickObjs", Place::Fill());
    for (int f = 0; f < kFingerKinds; ++f) {
        Image* finger = MakeImage(fingers->gameObject(), "finger" + std::to_string(f), Place::Center(90, 110),
                                  "guide_finger_" + std::to_string(f));
        finger->raycastTarget = false;
        guide->fingerClickObjs.push_back(finger->gameObject());
    }

    // The cell markers: moved under the map root when cells are marked.
    GameObject* tiles = GameObject::Create("mapTileHintParent", &root);
    // The markers are made once and reused, so kTileMarkers is also the most cells SetMapTiles can
    // show for one step.
    for (int i = 0; i < kTileMarkers; ++i) {
        GameObject* marker = GameObject::Create("mapTile_" + std::to_string(i), tiles);
        auto* r = marker->AddComponent<SpriteRenderer>();
        r->sprite = Resources::LoadSprite("guide_tile");
        r->color = Color(1, 0.85f, 0.2f, 0.6f);
        marker->AddComponent<MapTileForGuide>();
        guide->mapTiles.push_back(marker);
    }
    guide->mapTileHintParent = tiles;
    // A new panel shows nothing until its first step.
    guide->HideAll();
}

// ---------------------------------------------------------------- lifecycle

void UI_Guide::Awake() {
    if (!Instance()) instance_ = this;
    // The records ask whether a guide runs.
    PlayerDataHooks::screen.guideRunning = [] {
        // The panel is looked up at each question instead of being captured, so the hook may
        // outlive it: with no live panel the answer is false.
        UI_Guide* guide = Instance();
        return guide && guide->isGuide;
    };
    // The guide counts as running from the panel's creation, before StartGuide or RestartGuide has
    // chosen a guide.
    isGuide = true;
}

// Puts the panel in its blank state. It hides what the panel itself draws and forgets the finger's
// position and target; lit objects, routines and the main canvas are the business of
// UndoScreenChanges.
void UI_Guide::HideAll() {
    if (GameObject* g = dialogObj.Get()) g->SetActive(false);
    if (GameObject* g = fullScreenText.Get()) g->SetActive(false);
    if (GameObject* g = maskMode.Get()) g->SetActive(false);
    for (auto& h : npcObjs)
        if (GameObject* g = h.Get()) g->SetActive(false);
    for (auto& b : chooseBtns)
        if (Button* btn = b.Get()) btn->gameObject()->SetActive(false);
    CloseBorderHint();
    CloseFingreHint();
    if (GameObject* t = mapTileHintParent.Get()) t->SetActive(false);
    SetEyeBlink(0);
    btnPosX = btnPosY = 0;
    boardClickable_ = false;
    if (Button* b = clickBoard.Get()) b->gameObject()->SetActive(false);
}

// The listeners hold a handle to the panel instead of a bare pointer, so a click arriving after
// its destruction does nothing.
void UI_Guide::Start() {
    Handle<UI_Guide> self(this);
    if (Button* b = clickBoard.Get())
        b->onClick.AddListener([self] {
            if (UI_Guide* g = self.Get()) g->Click_Board();
        });
    if (Button* ok = chooseBtns[0].Get())
        if (Text* t = LabelOf(ok)) t->SetText(TextConstant::common_guidefight().value_or(""));
    if (Button* cancel = chooseBtns[1].Get())
        if (Text* t = LabelOf(cancel)) t->SetText(TextConstant::common_guidecancelsafe().value_or(""));
    // Heard for the panel's whole life, not just while a step waits, because a hero may be gained
    // several steps before one points at it.
    EventCenter::AddListener(EventCenter::EventType::GetNewHero, this, &UI_Guide::SetLastHeroInsId);
    heroListening_ = true;
}

// The generation goes up before the undoing, so a camera, movie or wait callback that still
// arrives finds its guide closed.
void UI_Guide::OnDestroy() {
    isGuide = false;
    ++generation_;
    UndoScreenChanges();
    Listen(false);
    if (heroListening_)
        EventCenter::RemoveListener(EventCenter::EventType::GetNewHero, this, &UI_Guide::SetLastHeroInsId);
    heroListening_ = false;
    // SetMapTiles may have moved the markers under the map root, where they would not go with this
    // panel, so they are destroyed by hand.
    if (GameObject* t = mapTileHintParent.Get()) GameObject::Destroy(t);
    // A second panel that did not become the registered one must not clear the registration of the
    // first.
    if (instance_.Get() == this) instance_ = nullptr;
}

// Keeps the per-frame parts in step: the leftover click hook is dropped, a replaced hook is put
// back, and the border and the finger follow their targets, which may sit in a scrolling or moving
// panel.
void UI_Guide::Update() {
    // A click under way has ended by now.
    if (staleLift_.target.Get()) DropStaleHook();
    KeepHook();
    if (GameObject* effect = curEffect.Get())
        if (GameObject* target = curTarget.Get()) effect->SetPosition(target->position() + curOffset);
    if (GameObject* finger = curFinger.Get())
        if (GameObject* target = curFingerTarget.Get()) finger->SetPosition(target->position());
    // The back key closes the tutorial, back in the running game; the progress stays for the
    // next start (closing the panel alone would leave the game in the tutorial's step).
    if (Input::GetBackDown() && isGuide) {
        Log::Info("tutorial: the back key closes the tutorial; its progress stays");
        closeBtnHandle();
    }
}

// ---------------------------------------------------------------- guides

const GuideUnit* UI_Guide::guideUnit() const {
    // Null means that no progress is loaded or that the scripts have no guide of the stored id;
    // callers have to handle both.
    if (!guideProgress) return nullptr;
    auto it = GameDataManager::guideUnits.find(guideProgress->currentGuideId);
    return it == GameDataManager::guideUnits.end() ? nullptr : &it->second;
}

// The index is -1 between taking a guide and its first step, so a null here does not have to mean
// a broken script.
const GuideStepUnit* UI_Guide::CurrentStep() const {
    const GuideUnit* unit = guideUnit();
    if (!unit || !guideProgress) return nullptr;
    int32_t i = guideProgress->currentGuideStepIndex;
    if (i < 0 || static_cast<size_t>(i) >= unit->steps.size()) return nullptr;
    return &unit->steps[static_cast<size_t>(i)];
}

// Shared way out for a step that cannot be carried out. The tutorial is closed when this returns,
// so callers return at once; the stored progress is left as it is and can be resumed.
void UI_Guide::Fail(const std::string& why) {
    const int32_t id = guideProgress ? guideProgress->currentGuideId : 0;
    const int32_t step = guideProgress ? guideProgress->currentGuideStepIndex : 0;
    Log::Error("tutorial: guide " + std::to_string(id) + " step " + std::to_string(step) + ": " + why +
               "; the tutorial closes");
    closeBtnHandle();
}

// Has to run before step flags are made, since their number comes from maxStepCount. An unknown id
// gives 0, and guideUnit then reports the failure.
void UI_Guide::TakeGuide(int32_t id) {
    const GuideUnit* unit = nullptr;
    auto it = GameDataManager::guideUnits.find(id);
    if (it != GameDataManager::guideUnits.end()) unit = &it->second;
    maxStepCount = unit ? static_cast<int32_t>(unit->steps.size()) : 0;
}

// Begins a guide from its first step; -1 in place of an id means that the tutorial is over. Called
// from a step already running, it only queues the first step, because runNextStep does not nest.
void UI_Guide::StartGuide(int32_t guideIndex) {
    if (guideIndex == -1) {
        EndTutorial();
        return;
    }
    PlayerData* player = GameMain::player.get();
    UIManager* ui = UIManager::Instance();
    if (player && player->isGuided == 0 && ui) ui->ShowMainQuestPanelForGuide(guideIndex > 2);
    ShowMask(true);
    isGuide = true;
    GuideProgress progress;
    progress.currentGuideId = guideIndex;
    // One before the first step, since PerformNextStep raises the index before it looks at the
    // step: -1 becomes 0.
    progress.currentGuideStepIndex = -1;
    TakeGuide(guideIndex);
    progress.stepIndexes = std::vector<int32_t>(static_cast<size_t>(maxStepCount), 0);
    guideProgress = progress;
    SaveGuide();
    if (!guideUnit()) {
        Fail("no guide of that id in the scripts");
        return;
    }
    runNextStep();
}

// Makes a resumed guide play its opening again and then jump over pairs already seen. With 2 and 3
// flagged, steps 0 and 1 run, step 2 is found flagged, the index moves over 3 and step 4 runs.
void UI_Guide::PassSteps(int32_t from, int32_t to) {
    guideProgress->currentGuideStepIndex = -1;
    std::vector<int32_t> flags(static_cast<size_t>(maxStepCount), 0);
    for (int32_t i = from; i <= to; ++i)
        if (i >= 0 && static_cast<size_t>(i) < flags.size()) flags[static_cast<size_t>(i)] = 1;
    guideProgress->stepIndexes = std::move(flags);
}

// Resumes from the stored progress. Many steps depend on panels opened by earlier ones, so the
// switch mostly picks a fresh start, a start with passed pairs, or the next guide instead of the
// exact stored step.
void UI_Guide::RestartGuide() {
    guideProgress = LocalDataManager::GetGuideProgress();
    if (!guideProgress) {
        Log::Error("tutorial: asked to resume without a stored progress; the tutorial closes");
        closeBtnHandle();
        return;
    }
    GuideProgress& p = *guideProgress;
    if (p.currentGuideId == -1) {
        EndTutorial();
        return;
    }
    const int32_t id = p.currentGuideId, s = p.currentGuideStepIndex;
    TakeGuide(id);
    // Changes the progress in memory only; next also saves, because it moves on to another guide
    // id.
    auto afresh = [&] {
        p.currentGuideStepIndex = -1;
        p.stepIndexes = std::vector<int32_t>(static_cast<size_t>(maxStepCount), 0);
    };
    auto next = [&](int32_t n) {
        p.currentGuideId = n;
        TakeGuide(n);
        afresh();
        SaveGuide();
    };
    // Below its threshold a guide starts again; at or past it the next guide runs.
    auto threshold = [&](int32_t t) { s < t ? afresh() : next(id + 1); };
    // Guides shown by pairs skip the pairs already seen.
    auto pairs = [&](int32_t last) {
        // For guide 6, with last at 10: index 3 starts over, 5 passes steps 2 to 3, 7 passes 2 to
        // 5, 9 passes 2 to 7, and 10 moves on to guide 7. Guide 9 has its limits shifted: 8 still
        // passes 2 to 5, and 9 moves on to guide 10.
        if (s <= 3)
            afresh();
        else if (s <= 5)
            PassSteps(2, 3);
        else if (s <= (id == 9 ? 8 : 7))
            PassSteps(2, 5);
        else if (s < last)
            PassSteps(2, 7);
        else
            next(id + 1);
    };
    switch (id) {
        case 1:
            // Keeps the stored index and clears the flags alone, so this guide goes on right after
            // the stored step: stored at 4, it runs 5 next.
            p.stepIndexes = std::vector<int32_t>(static_cast<size_t>(maxStepCount), 0);
            break;
        case 2:
            // Stored at step 16, guide 2 starts over; stored at 17, guide 3 begins instead.
            threshold(17);
            break;
        case 3:
            threshold(18);
            break;
        case 4:
            threshold(17);
            break;
        case 5:
            threshold(17);
            break;
        case 6:
            pairs(10);
            break;
        case 7:
            threshold(7);
            break;
        case 8:
            threshold(10);
            break;
        case 9:
            pairs(9);
            break;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            afresh();
            break;
        case 15:
            threshold(10);
            break;
        case 16:
            threshold(34);
            break;
        case 17:
            pairs(10);
            break;
        case 18:
            threshold(22);
            break;
        case 19:
            threshold(17);
            break;
        case 20:
            afresh();
            break;
        default:
            break;
    }
    if (UIManager* ui = UIManager::Instance()) ui->ShowMainQuestPanelForGuide(p.currentGuideId > 3);
    ShowMask(true);
    isGuide = true;
    // Repeated because the switch may have moved on to another guide; maxStepCount has to belong
    // to the guide about to run.
    TakeGuide(p.currentGuideId);
    if (!guideUnit()) {
        Fail("no guide of that id in the scripts");
        return;
    }
    runNextStep();
}

// Serves two endings. The first time it sets isGuided, stores a null progress and shows the
// welcome hint; a later ending, with isGuided set, records isFightGuided. With both set, nothing
// is recorded and the panel just closes.
void UI_Guide::EndTutorial() {
    PlayerData* player = GameMain::player.get();
    if (player && player->isGuided == 0) {
        player->isGuided = 1;
        GameDataManager::SavePlayerData();
        AnalyticsEvents::TrackEndGuide(0);
        LocalDataManager::SaveGuideFile(nullptr);
        if (UI_hint_common* hint = UI_hint_common::Instance())
            hint->Show2(TextConstant::guide_welcomehint().value_or(""), {}, {}, {});
    } else if (player && player->isFightGuided == 0) {
        player->isFightGuided = 1;
        GameDataManager::SavePlayerData();
        AnalyticsEvents::TrackEndGuide(1);
    }
    closeBtnHandle();
}

// The common way to close: the end of the tutorial, a failure, the back key and an unexpected
// panel all come here. Raising generation_ and emptying the queue stop the loop in runNextStep,
// even when the close comes from inside a step. Progress is neither saved nor erased here.
void UI_Guide::closeBtnHandle() {
    isGuide = false;
    selGuideStepUnit.reset();
    ++generation_;
    pendingSteps_ = 0;
    UndoScreenChanges();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    if (GameMain* main = GameMain::Instance()) main->SetGameStep(GameMain::GAMESTEP_GAMERUNNING);
}

// Writes the progress of the registered panel, which is found through Instance, and does nothing
// before a guide has been taken.
void UI_Guide::SaveGuide() {
    if (UI_Guide* g = Instance(); g && g->guideProgress) LocalDataManager::SaveGuideFile(&*g->guideProgress);
}

// Does nothing at index -1, without flags or past their end, so it may be called right after
// StartGuide has reset the index.
void UI_Guide::MarkCurrentDone() {
    if (!guideProgress) return;
    auto& flags = guideProgress->stepIndexes;
    const int32_t i = guideProgress->currentGuideStepIndex;
    if (flags && i >= 0 && static_cast<size_t>(i) < flags->size()) (*flags)[static_cast<size_t>(i)] = 1;
}

// Steps that go on at once run in this loop, not by calling each other, however long the chain.
void UI_Guide::runNextStep() {
    // A call from inside a step only raises the count; the loop already running further out takes
    // it up after the step returns. This keeps the stack flat and lets a step finish its own work
    // before the next one begins.
    ++pendingSteps_;
    if (running_) return;
    running_ = true;
    const uint64_t generation = generation_;
    while (pendingSteps_ > 0 && !Closed(generation)) {
        --pendingSteps_;
        PerformNextStep();
    }
    // Reset on the closed path too; otherwise a guide started later on this panel would return at
    // the check above and never run a step.
    running_ = false;
    if (Closed(generation)) return;
    // Each step that went on at once marks the step the chain stopped at, so a step that
    // waits for the player is stored as done while it waits.
    if (markAtEnd_) {
        markAtEnd_ = false;
        MarkCurrentDone();
        SaveGuide();
    }
}

void UI_Guide::PerformNextStep() {
    if (!guideProgress) return;
    const GuideUnit* unit = guideUnit();
    if (!unit) {
        Fail("no guide of that id in the scripts");
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        // Sibling order is drawing order: the guide is put above the other panels, and the common
        // hint, if present, above the guide. With five siblings the hint ends at index 4 and the
        // guide at 3.
        gameObject()->SetAsLastSibling();
        if (GameObject* hint = ui->GetUI(UI_hint_common::UINAME)) {
            hint->SetAsLastSibling();
            gameObject()->SetSiblingIndex(hint->GetSiblingIndex() - 1);
        }
    }
    GuideProgress& p = *guideProgress;
    const size_t count = unit->steps.size();
    // Flags stored for a script of another length would pass the wrong steps, so a mismatch closes
    // the tutorial instead of guessing.
    if (!p.stepIndexes || p.stepIndexes->size() != count) {
        Fail("its step flags are missing or do not match its " + std::to_string(count) + " steps");
        return;
    }
    for (;;) {
        // The step is reported to analytics before its flag is read, so the first step of a passed
        // pair is reported as well.
        ++p.currentGuideStepIndex;
        AnalyticsEvents::TrackGuide(p.currentGuideId, p.currentGuideStepIndex);
        if (p.currentGuideStepIndex < 0 || static_cast<size_t>(p.currentGuideStepIndex) >= count) {
            Fail("there is no such step (the guide has " + std::to_string(count) + ")");
            return;
        }
        // A flag of 1 ahead of the index stands for a pair: with 2 to 5 flagged, the index goes
        // from 1 to 2, over 3 to 4, over 5 to 6, and step 6 runs.
        if ((*p.stepIndexes)[static_cast<size_t>(p.currentGuideStepIndex)] != 1) break;
        ++p.currentGuideStepIndex;  // a passed pair: this step and the next
    }
    ++stepsRun_;
    Perform(unit->steps[static_cast<size_t>(p.currentGuideStepIndex)]);
}

// Asks the manager for an open panel first and then searches the scene for the first object of
// that name, which lets scripts name parts of the main screen that are not managed panels.
GameObject* UI_Guide::FindPanel(const std::string& name) const {
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* panel = ui->GetUI(name)) return panel;
    GameObject* found = nullptr;
    SceneManager::ForEachObject([&](GameObject* o) {
        if (!found && o->name() == name) found = o;
    });
    return found;
}

// Depth-first search that counts the object itself. An inactive object ends its whole branch, so a
// hidden copy of a button is passed over; among active ones of the same name, the first in child
// order wins.
GameObject* UI_Guide::findChildObject(GameObject* obj, const std::string& btnName) {
    if (!obj || !obj->activeInHierarchy()) return nullptr;
    if (obj->name() == btnName) return obj;
    for (const auto& child : obj->children())
        if (GameObject* hit = findChildObject(child.get(), btnName)) return hit;
    return nullptr;
}

// Scripts write a line break as a backslash followed by the letter n. This pair becomes one
// newline; a backslash before anything else, or at the very end, stays as it is.
std::string UI_Guide::Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Lights a named control in a named panel, for a click or, with input set, for typing. The click
// form hooks the control so that using it ends the step; the input form only lifts it, and
// InputExit or CheckWaitEvent ends the step.
void UI_Guide::ClickStep(const GuideStepUnit& step, bool input) {
    GameObject* panel = FindPanel(step.stepString);
    if (!panel) {
        // The panel is not open yet. The step stays current without its after-condition, and
        // RefreshOpenUIState performs it again once a panel of that name opens.
        WaitUIOpenType = 1;
        return;
    }
    // "chooselasthero": the hero gained last, as heard this run; after a restart nothing was
    // heard, and the newest hero of the record is that hero (a new hero takes the highest id).
    int32_t lastHero = getHeroInsId;
    if (lastHero <= 0 && GameMain::player)
        for (const auto& hero : GameMain::player->herosData)
            if (hero) lastHero = std::max(lastHero, hero->instanceId);
    const std::string name = step.buttonStr == "chooselasthero" ? std::to_string(lastHero) : step.buttonStr;
    GameObject* target = findChildObject(panel, name);
    if (!target) {
        Fail("no active \"" + name + "\" in " + step.stepString);
        return;
    }
    if (input)
        ShowHightLightForInput(target);
    else
        ShowHightLight(target);
    selBtn = target;
    // Remembered for a following ADDANI step, which places the finger here unless it asks for the
    // button's position of that moment.
    btnPosX = target->position().x;
    btnPosY = target->position().y;
    // Has to follow the lighting: taking back the previously lit object closes the border hint,
    // which would hide this one again.
    ShowBorderHint(target, step.animationType, {0, 0, 0});
    if (!input) ClearFocus();
    ApplyAfterCondition(step);
}

void UI_Guide::Perform(const GuideStepUnit& step) {
    UIManager* ui = UIManager::Instance();
    const int32_t guideId = guideProgress->currentGuideId;
    const int32_t index = guideProgress->currentGuideStepIndex;
    switch (step.stepType) {
        case GUIDE_STEP_OPENUI:
            if (ui) ui->OpenUI(step.stepString);
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_CLICKBTN:
            ClickStep(step, false);
            break;
        case GUIDE_STEP_FOCUSINPUTFIELD:
            ClickStep(step, true);
            break;
        case GUIDE_STEP_ADDANI: {
            // With posType 1 the button's position is read now, since its panel may have moved
            // since it was lit; otherwise the place saved by the last click, input, cell or
            // building step is used.
            Vector2 at{btnPosX, btnPosY};
            if (step.posType == 1)
                if (GameObject* b = selBtn.Get()) at = {b->position().x, b->position().y};
            ShowFingerHint(step.animationType, FingerDirection::UP, at, step.animationScaleType == 1);
            ApplyAfterCondition(step);
            break;
        }
        case GUIDE_STEP_ADDTEXT:
            ShowTexts(step);
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_CLOSEUI:
            if (ui) ui->CloseUI(step.stepString);
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_REMOVEANI:
            CloseFingreHint();
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_REMOVETEXT:
            if (GameObject* d = dialogObj.Get()) d->SetActive(false);
            if (GameObject* f = fullScreenText.Get()) f->SetActive(false);
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_STARTMODE:
            ShowMask(true);
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_REMOVEMODE:
            ShowMask(false);
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_MAPTILE: {
            poses = ParsePoses(step.mapTilePoses, guideId, index);
            // Stored before the camera starts, because the after-condition is not applied until
            // the move has ended, in FocusMapTile.
            MarkCurrentDone();
            SaveGuide();
            GameMain* main = GameMain::Instance();
            if (poses.empty() || !main) {
                Fail("no cells to mark");
                return;
            }
            cameraMoving_ = true;
            Handle<UI_Guide> self(this);
            const uint64_t generation = generation_;
            main->MoveMap2ScreenCenter(poses[0].x, poses[0].y, [self, generation] {
                UI_Guide* g = self.Get();
                if (!g || g->Closed(generation)) return;
                g->cameraMoving_ = false;
                g->FocusMapTile();
            });
            break;
        }
        case GUIDE_STEP_REMOVEMAPTILE:
            HideTiles();
            poses.clear();
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_CLICKSTRUCTURE: {
            GameObject* list = FindPanel(UI_BuildingList::uiname);
            UI_BuildingList* menu = list ? list->GetComponent<UI_BuildingList>() : nullptr;
            GameObject* entry = menu ? menu->GetSelBtnById(step.posType) : nullptr;
            if (!entry || !entry->activeInHierarchy()) {
                Fail("the build menu has no card for " + std::to_string(step.posType));
                return;
            }
            entry->SetAsFirstSibling();
            ShowHightLight(entry);
            selBtn = entry;
            btnPosX = entry->position().x;
            btnPosY = entry->position().y;
            ShowBorderHint(entry, step.animationType, {0, 0, 0});
            ApplyAfterCondition(step);
            break;
        }
        case GUIDE_STEP_FOCUSSTRUCTURE: {
            // The mask turns clear but stays active, so the map can be seen while the controls
            // beneath remain blocked and taps still go to OnTap.
            SetMaskAlpha(0);
            Structure* s = curStructure.Get();
            if (!s) {
                s = GameDataManager::GetStructureBySmallType(step.posType);
                curStructure = s;
            }
            GameMain* main = GameMain::Instance();
            if (!s || !main) {
                // Without a building of that type there is nothing to focus, and the step goes
                // straight to its after-condition instead of failing.
                ApplyAfterCondition(step);
                break;
            }
            // A first position, valid for the camera as it stands; FocusStructure works it out
            // again after the map has moved.
            Vector2 at = ScreenOfCell(s->Data().mapX, s->Data().mapY, kBuildingRaise);
            btnPosX = at.x;
            btnPosY = at.y;
            s->SetFocus(true);
            MarkCurrentDone();
            SaveGuide();
            cameraMoving_ = true;
            Handle<UI_Guide> self(this);
            const uint64_t generation = generation_;
            main->MoveMap2ScreenCenter(s->Data().mapX, s->Data().mapY, [self, generation] {
                UI_Guide* g = self.Get();
                if (!g || g->Closed(generation)) return;
                g->cameraMoving_ = false;
                g->FocusStructure();
            });
            break;
        }
        case GUIDE_STEP_OPENEYE:
            EaseEyes(0.8f, 0.75f, 1.0f, false);
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_CLOSEEYE:
            EaseEyes(0.75f, 0.8f, 1.0f, false);
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_ADDTEXT_FULLSCREEN:
            if (ui) ui->ShowPreviewText(Unescape(step.stepString), step.direction);
            // Tells UndoScreenChanges that the preview text has to be hidden if the tutorial
            // closes before the lids open again.
            showedPreview_ = true;
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_CLOSEMAINCANVAS:
            if (ui) ui->HideMainCanvas();
            // Without this mark, closing in the middle of the dark scene would leave the player
            // with no interface.
            hidMainCanvas_ = true;
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_OPENMAINCANVAS:
            // The preview goes at once, while the lids are set fully closed and then open over two
            // seconds; the end of that easing hides the preview text and clears the marks for
            // undoing.
            if (ui && ui->previewCanvas.Get()) ui->previewCanvas.Get()->gameObject()->SetActive(false);
            EaseEyes(1.0f, 0.0f, 2.0f, true);
            ApplyAfterCondition(step);
            break;
        case GUIDE_STEP_PLAYMOVIE:
            // A movie step applies no after-condition: it is marked and stored here, and PlayMovie
            // queues the next step when the movie has ended.
            MarkCurrentDone();
            SaveGuide();
            if (!PlainName(step.stepString)) {
                Log::Error("tutorial: guide " + std::to_string(guideId) + " step " + std::to_string(index) +
                           ": the movie \"" + step.stepString + "\" is not a plain file name; not played");
                runNextStep();
                break;
            }
            PlayMovie(step.stepString);
            break;
        case GUIDE_STEP_RUNGUIDE: {
            const uint64_t generation = generation_;
            // Replaces guideProgress with that of the new guide, whose first step is only queued
            // while this one runs. The index is then -1, so the marking below changes no flag of
            // the new guide. An id of -1 ends the tutorial instead.
            StartGuide(step.posType);
            if (Closed(generation)) break;
            MarkCurrentDone();
            SaveGuide();
            break;
        }
        default:  // 5, 10, 11, 22, 25 and unknown types do nothing of their own
            ApplyAfterCondition(step);
            break;
    }
}

// The direction chooses the form: 0 to 4 put the dialog at that anchor, 5 fills the screen with
// the text, and 6 shows the dialog at the bottom centre with the two choice buttons. Any other
// value shows no text.
void UI_Guide::ShowTexts(const GuideStepUnit& step) {
    const int d = step.direction;
    const std::string text = Unescape(step.stepString);
    for (auto& b : chooseBtns)
        if (Button* btn = b.Get()) btn->gameObject()->SetActive(d == 6);
    std::vector<std::string> names = TextConstant::NPCNAMES();
    // An index below 0 reads the first name, and one past the end of the table gives an empty
    // name.
    const size_t n = static_cast<size_t>(std::max(0, step.showNpcIndex));
    const std::string name = n < names.size() ? names[n] : "";
    GameObject* full = fullScreenText.Get();
    auto placeDialog = [&](size_t anchor) {
        if (GameObject* d0 = dialogObj.Get())
            if (GameObject* a = dialogTrans[anchor].Get()) d0->SetPosition(a->position());
    };
    if (d >= 0 && d <= 4) {
        if (full) full->SetActive(false);
        placeDialog(static_cast<size_t>(d));
        ShowDialogPanel(step.showNpcIndex, name, text);
    } else if (d == 5) {
        if (full) {
            full->SetActive(true);
            if (Text* t = full->GetComponentInChildren<Text>()) t->SetText(text);
        }
    } else if (d == 6) {
        if (full) full->SetActive(false);
        placeDialog(4);
        ShowDialogPanel(step.showNpcIndex, name, text);
        Handle<UI_Guide> self(this);
        if (Button* ok = chooseBtns[0].Get()) {
            // The step may be shown more than once; without the clearing, listeners would pile up
            // and one tap would start the guide several times.
            ok->onClick.RemoveAllListeners();
            ok->onClick.AddListener([self] {
                if (UI_Guide* g = self.Get()) g->ClickOK();
            });
        }
        if (Button* cancel = chooseBtns[1].Get()) {
            cancel->onClick.RemoveAllListeners();
            cancel->onClick.AddListener([self] {
                if (UI_Guide* g = self.Get()) g->ClickCancel();
            });
        }
    }
}

// Fills the dialog and turns on the one head whose number is npcType, counted from 1; 0 therefore
// shows no head. The second head borrows the sprite of the head display on the main screen when
// that exists.
void UI_Guide::ShowDialogPanel(int npcType, const std::string& name, const std::string& content) {
    for (size_t i = 0; i < npcObjs.size(); ++i) {
        GameObject* head = npcObjs[i].Get();
        if (!head) continue;
        head->SetActive(npcType == static_cast<int>(i) + 1);
        if (npcType == static_cast<int>(NpcHeadType::Xingcunzhe2) && i == 1)
            if (UI_HeadInfo* top = UI_HeadInfo::Instance())
                if (Image* own = top->headImg.Get())
                    if (Image* img = head->GetComponent<Image>()) img->sprite = own->sprite;
    }
    GameObject* d = dialogObj.Get();
    if (!d) return;
    if (GameObject* c1 = d->GetChild(1))
        if (Text* t = c1->GetComponent<Text>()) t->SetText(name);
    if (GameObject* c0 = d->GetChild(0))
        if (Text* t = c0->GetComponent<Text>()) t->SetText(content);
    d->SetActive(true);
}

// The buttons are hidden before the guide starts, because its first steps run within this call and
// may offer a choice of their own.
void UI_Guide::ClickOK() {
    for (auto& b : chooseBtns)
        if (Button* btn = b.Get()) {
            btn->gameObject()->SetActive(false);
            btn->onClick.RemoveAllListeners();
        }
    StartGuide(btnOkParam);
}

void UI_Guide::ClickCancel() {
    for (auto& b : chooseBtns)
        if (Button* btn = b.Get()) {
            btn->gameObject()->SetActive(false);
            btn->onClick.RemoveAllListeners();
        }
    StartGuide(btnCancelParam);
}

// ---------------------------------------------------------------- after-conditions

void UI_Guide::runAfterCondition(const GuideStepUnit& guideStepUnit) {
    ApplyAfterCondition(guideStepUnit);
    // Called from outside a chain: the mark its chain leaves comes now.
    if (!running_ && markAtEnd_ && isGuide) {
        markAtEnd_ = false;
        MarkCurrentDone();
        SaveGuide();
    }
}

void UI_Guide::ApplyAfterCondition(const GuideStepUnit& step) {
    // Kept apart from the current index because taps arrive later: OnTap and Click_Board read from
    // it what the step is waiting for.
    selGuideStepUnit = step;
    switch (step.stepAfterCondition) {
        case 0:
            MarkCurrentDone();
            SaveGuide();
            // Set before the call below, which can run the rest of the chain before it returns.
            // The outermost runNextStep reads the flag once the queue is empty and marks the step
            // it stopped at.
            markAtEnd_ = true;
            runNextStep();
            return;  // the chain's end marks the step it stops at
        case 1:
            // The script gives milliseconds: 1500 becomes a wait of 1.5 seconds.
            StartWait(static_cast<float>(step.waitTime) / 1000.0f);
            break;
        case 2: {
            const size_t comma = step.afterBtnParams.find(',');
            if (comma != std::string::npos) {
                try {
                    // A text of 7,-1 makes OK start guide 7 and makes cancel end the tutorial,
                    // since StartGuide takes -1 as the end.
                    btnOkParam = std::stoi(step.afterBtnParams.substr(0, comma));
                    btnCancelParam = std::stoi(step.afterBtnParams.substr(comma + 1));
                } catch (const std::exception&) {
                    Log::Error("tutorial: afterBtnParams \"" + step.afterBtnParams +
                               "\" are not two guide ids");
                }
            }
            break;
        }
        case 3:
            boardClickable_ = true;
            if (Button* b = clickBoard.Get()) {
                b->gameObject()->SetActive(true);
                // The board has to lie above everything else in the panel, or the dialog and the
                // mask would take part of the taps meant for it.
                b->gameObject()->SetAsLastSibling();
            }
            break;
        case 4:
            StartTileCheck(true);
            break;
        case 5:
            StartTileCheck(false);
            break;
        case 7:
            // The building's completion brings on the next step here. A click on the lit object
            // then only ends this wait; CancelHightLight reads the flag so that the same event
            // does not advance the guide twice.
            waitStructureComplate = true;
            break;
        case 10:
            Listen(true);
            break;
        default:  // 6, 8, 9: nothing
            break;
    }
    // Waiting steps are marked when their wait begins, not when it is over, so the stored flags
    // already count them as done.
    MarkCurrentDone();
    SaveGuide();
}

void UI_Guide::StartWait(float seconds) {
    Handle<UI_Guide> self(this);
    const uint64_t generation = generation_;
    waitRoutine_ = Routines::Start(this, [self, seconds, generation]() -> Routine {
        co_await WaitSeconds(seconds);
        UI_Guide* g = self.Get();
        if (!g || g->Closed(generation)) co_return;
        // Cleared before the next step runs, since that step may start a wait of its own whose
        // handle would otherwise be wiped here.
        g->waitRoutine_ = {};
        g->MarkCurrentDone();
        g->SaveGuide();
        g->runNextStep();
    });
}

// Polls the map until the marked cells are filled: by road tiles when road is set, otherwise by
// the building now held. The cells are read afresh at each look.
void UI_Guide::StartTileCheck(bool road) {
    // Two checks running side by side would each queue a step when the cells are filled.
    if (checkRoutine_) Routines::Stop(checkRoutine_);
    Handle<UI_Guide> self(this);
    const uint64_t generation = generation_;
    checkRoutine_ = Routines::Start(this, [self, road, generation]() -> Routine {
        for (;;) {
            co_await WaitSeconds(kCheckSeconds);
            UI_Guide* g = self.Get();
            if (!g || g->Closed(generation)) co_return;
            bool done = false;
            if (road) {
                size_t on = 0;
                if (UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance())
                    for (RoadNode* tile : bar->roadList.Tiles())
                        for (const Vector2Int& cell : g->poses)
                            if (tile && tile->Record().mapX == cell.x && tile->Record().mapY == cell.y) ++on;
                // A road is done when there are as many hits as cells. For three marked cells all
                // three need a tile; tiles laid elsewhere add nothing. The count starts from zero
                // at every look, so a removed tile is noticed.
                done = !g->poses.empty() && on == g->poses.size();
            } else if (Structure* held = BuildControl::Instance().CurrentSelBuild()) {
                // Nothing placed yet: the step waits.
                done = !g->poses.empty() && held->Data().mapX == g->poses[0].x &&
                       held->Data().mapY == g->poses[0].y;
            }
            if (done) {
                g->checkRoutine_ = {};
                g->SaveGuide();
                g->runNextStep();
                co_return;
            }
        }
    });
}

// May be called again with the same value; the listener is added or removed just on a change, so
// UndoScreenChanges can switch it off without knowing whether it was on.
void UI_Guide::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on)
        EventCenter::AddListener(EventCenter::EventType::ChooseSoldierForGuide, this,
                                 &UI_Guide::CheckWaitEvent);
    else
        EventCenter::RemoveListener(EventCenter::EventType::ChooseSoldierForGuide, this,
                                    &UI_Guide::CheckWaitEvent);
}

// The first argument names the event and is only logged; the second has to be 1 for the guide to
// go on. Other values leave the step waiting.
void UI_Guide::CheckWaitEvent(const std::vector<int32_t>& args) {
    if (args.size() < 2) return;
    if (args[0] == GUIDE_WAITEVENT_CHOOSESOLDIER)
        Log::Info("UI_guide.CheckWaitEvent >>>>= GUIDE_WAITEVENT_CHOOSESOLDIER");
    else if (args[0] == GUIDE_WAITEVENT_PVESUCC)
        Log::Info("UI_guide.CheckWaitEvent >>>>= GUIDE_WAITEVENT_PVESUCC");
    if (args[1] != 1) return;
    if (GameObject* b = selBtn.Get()) CancelHightLightForInput(b);
    // Has to come before the next step, which may begin listening again; switched off afterwards,
    // that new wait would hear nothing.
    Listen(false);
    MarkCurrentDone();
    SaveGuide();
    runNextStep();
}

// The id is kept for a ClickStep whose button is named chooselasthero.
void UI_Guide::SetLastHeroInsId(int32_t insId) { getHeroInsId = insId; }

void UI_Guide::Click_Board() {
    if (!boardClickable_) return;
    // Lowered before the next step runs, because that step may raise the board again for itself.
    boardClickable_ = false;
    if (Button* b = clickBoard.Get()) b->gameObject()->SetActive(false);
    if (selGuideStepUnit && selGuideStepUnit->stepAfterCondition == 3) runNextStep();
}

void UI_Guide::RefreshOpenUIState(const std::string& uiname) {
    Log::Info("&&&&&&&&&&&&&&&&&&&&: RefreshOpenUIState name = " + uiname +
              " WaitUIOpenType = " + std::to_string(WaitUIOpenType));
    if (WaitUIOpenType == 0 || uiname == UINAME) return;
    const GuideStepUnit* waiting = CurrentStep();
    if (!waiting) return;
    if (waiting->stepString == uiname) {
        GuideProgress& p = *guideProgress;
        // The waiting step may already carry its done flag from the end of the chain. Waiting at
        // 5, its flag goes back to 0 and the index to 4, so the next run lands on 5 and performs
        // it. With the flag left at 1, it would count as a passed pair and 7 would be next.
        if (p.stepIndexes && p.currentGuideStepIndex >= 0 &&
            static_cast<size_t>(p.currentGuideStepIndex) < p.stepIndexes->size())
            (*p.stepIndexes)[static_cast<size_t>(p.currentGuideStepIndex)] = 0;
        --p.currentGuideStepIndex;
        SaveGuide();
        WaitUIOpenType = 0;
        runNextStep();
    } else {
        Log::Info("tutorial: " + uiname + " opened while the step waits for " + waiting->stepString +
                  "; the tutorial closes and resumes at the next start");
        WaitUIOpenType = 0;
        closeBtnHandle();
    }
}

// ---------------------------------------------------------------- lifting objects

void UI_Guide::ShowHightLight(GameObject* go) {
    if (!go) return;
    if (GameObject* old = lift_.target.Get()) {
        if (lift_.hooked && waitStructureComplate) {
            // The completion of a building (a lit speed-up's click) runs the step lighting this,
            // before the speed-up's own hook: that hook must still end the wait.
            DropStaleHook();
            // The old hook moves to staleLift_ with its listener, and lift_ forgets it, so the
            // cancelling below leaves the listener on the button. The click still in progress can
            // then reach CancelHightLight.
            staleLift_ = lift_;
            lift_.hooked = false;
        }
        if (old != go || lift_.hooked) CancelHightLightForInput(old);
    }
    ShowHightLightForInput(go);
    if (go->GetComponent<Slider>()) return;  // a slider's step ends by its event
    if (!Hook(go)) Log::Warning("tutorial: " + go->Path() + " takes no clicks; its step cannot end by one");
}

// Ties the object's own click or change to CancelHightLight. A button is preferred to a toggle,
// and false means that it has neither. The listener's id is kept in lift_, for KeepHook to look
// for and for the cancelling to remove.
bool UI_Guide::Hook(GameObject* go) {
    Handle<UI_Guide> self(this);
    Handle<GameObject> target(go);
    auto hook = [self, target] {
        UI_Guide* g = self.Get();
        if (g && target.Get()) g->CancelHightLight(target.Get());
    };
    if (Button* b = go->GetComponent<Button>()) {
        lift_.listener = b->onClick.AddListener(hook);
    } else if (Toggle* t = go->GetComponent<Toggle>()) {
        lift_.listener = t->onValueChanged.AddListener([hook](bool) { hook(); });
    } else {
        return false;
    }
    lift_.hooked = true;
    return true;
}

// Runs each frame and concerns just an object that was hooked; one lifted for input has no hook to
// keep.
void UI_Guide::KeepHook() {
    GameObject* go = lift_.target.Get();
    if (!go || !lift_.hooked) return;
    // A panel lit as it opens binds its buttons on its first run, replacing every listener of
    // them: the hook goes back on after its own.
    Button* b = go->GetComponent<Button>();
    Toggle* t = b ? nullptr : go->GetComponent<Toggle>();
    const bool kept =
        b ? b->onClick.HasListener(lift_.listener) : t && t->onValueChanged.HasListener(lift_.listener);
    if (!kept && (b || t)) Hook(go);
}

void UI_Guide::ShowHightLightForInput(GameObject* go) {
    if (!go) return;
    // Starts a new record of what is added here, so that cancelling removes those parts and leaves
    // a canvas or raycaster the object already had.
    lift_ = Lift{};
    lift_.target = go;
    // A canvas or raycaster taken back this frame is still there until the frame ends.
    Canvas* canvas = go->GetComponent<Canvas>();
    if (canvas && canvas->IsDestroying()) canvas = nullptr;
    if (!canvas) {
        canvas = go->AddComponent<Canvas>();
        lift_.addedCanvas = true;
    }
    // A canvas with its own sorting draws the object over the mask without moving it in the
    // hierarchy, and the raycaster beside it lets it take clicks there.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 1;
    GraphicRaycaster* raycaster = go->GetComponent<GraphicRaycaster>();
    if (!raycaster || raycaster->IsDestroying()) {
        go->AddComponent<GraphicRaycaster>();
        lift_.addedRaycaster = true;
    }
}

// Undoes the lifting. The border is closed in any case; the rest happens just for the object lit
// now, so a late call for an earlier one cannot disturb the new.
void UI_Guide::CancelHightLightForInput(GameObject* go) {
    CloseBorderHint();
    if (!go || lift_.target.Get() != go) return;
    if (lift_.hooked) {
        if (Button* b = go->GetComponent<Button>()) b->onClick.RemoveListener(lift_.listener);
        if (Toggle* t = go->GetComponent<Toggle>()) t->onValueChanged.RemoveListener(lift_.listener);
    }
    // The raycaster goes before the canvas it works with. A canvas that was there beforehand stays
    // and just gives up its own sorting.
    if (lift_.addedRaycaster)
        if (auto* r = go->GetComponent<GraphicRaycaster>()) GameObject::Destroy(r);
    if (Canvas* c = go->GetComponent<Canvas>()) {
        if (lift_.addedCanvas)
            GameObject::Destroy(c);
        else
            c->overrideSorting = false;
    }
    lift_ = Lift{};
}

void UI_Guide::DropStaleHook() {
    if (GameObject* go = staleLift_.target.Get(); go && staleLift_.hooked) {
        if (Button* b = go->GetComponent<Button>()) b->onClick.RemoveListener(staleLift_.listener);
        if (Toggle* t = go->GetComponent<Toggle>()) t->onValueChanged.RemoveListener(staleLift_.listener);
    }
    staleLift_ = Lift{};
}

// Runs on the click or change of a lit object. It takes back the lifting, stores the step as done
// and goes on, unless a building's completion is what advances the guide.
void UI_Guide::CancelHightLight(GameObject* go) {
    if (staleLift_.hooked && staleLift_.target.Get() == go) {
        // The speed-up's click: its completion has run the next step.
        DropStaleHook();
        waitStructureComplate = false;
        return;
    }
    const uint64_t generation = generation_;
    // The hook goes first, so an object lit again by the next step keeps its new one.
    CancelHightLightForInput(go);
    MarkCurrentDone();
    SaveGuide();
    if (waitStructureComplate) {
        // The building's completion has run (or will run) the next step.
        waitStructureComplate = false;
        return;
    }
    if (Closed(generation)) return;
    runNextStep();
}

// Ends an input step from outside: the field, if still remembered, is put back in its place, and
// the guide goes on in either case.
void UI_Guide::InputExit() {
    if (GameObject* b = selBtn.Get()) CancelHightLightForInput(b);
    runNextStep();
}

// ---------------------------------------------------------------- hints

void UI_Guide::ShowBorderHint(GameObject* obj, int kind, Vector3 offset) {
    // Shows one kind and turns the others off; a kind outside the table therefore leaves no border
    // visible.
    for (size_t i = 0; i < effectBorders.size(); ++i)
        if (GameObject* b = effectBorders[i].Get()) b->SetActive(static_cast<int>(i) == kind);
    if (kind < 0 || static_cast<size_t>(kind) >= effectBorders.size()) return;
    GameObject* hint = effectBorders[static_cast<size_t>(kind)].Get();
    if (!hint) return;
    if (obj) hint->SetPosition(obj->position() + offset);
    // Kept so that Update can carry the border along, at the same offset, when the object moves.
    curEffect = hint;
    curTarget = obj;
    curOffset = offset;
    if (kind == static_cast<int>(BorderType::Normal) && obj)
        if (RectTransform* rt = obj->GetComponent<RectTransform>())
            SetHintBorderSize(hint, rt->rect().width, rt->rect().height);
}

// Resizes the children, not the hint node. Their anchors meet in one point, so the size delta is
// their full size.
void UI_Guide::SetHintBorderSize(GameObject* hint, float width, float height) {
    if (!hint) return;
    for (const auto& child : hint->children())
        if (RectTransform* rt = child->GetComponent<RectTransform>())
            rt->SetSizeDelta({width + kBorderMargin, height + kBorderMargin});
}

void UI_Guide::CloseBorderHint() {
    for (auto& h : effectBorders)
        if (GameObject* b = h.Get()) b->SetActive(false);
    curEffect = nullptr;
    curTarget = nullptr;
    curOffset = {0, 0, 0};
}

void UI_Guide::ShowFingerHint(int kind, FingerDirection, Vector2 position, bool isFlipX) {
    curFinger = nullptr;
    for (size_t i = 0; i < fingerClickObjs.size(); ++i) {
        GameObject* f = fingerClickObjs[i].Get();
        if (!f) continue;
        f->SetActive(static_cast<int>(i) == kind);
        if (static_cast<int>(i) != kind) continue;
        curFinger = f;
        // The given place is where the finger starts; when it also has a target, Update moves it
        // there every frame.
        f->SetPosition({position.x, position.y, 0});
        f->SetLocalEulerAngles({0, isFlipX ? 180.0f : 0.0f, 0});
    }
    curFingerTarget = nullptr;
    // The finger follows a lit button but not a focused building: buildings are pointed at by the
    // screen position worked out in FocusStructure, which lies above the building's cell.
    if (selBtn.Get() && !curStructure.Get()) curFingerTarget = selBtn;
}

// Forgets selBtn along with the finger, so a finger shown later does not follow a button of an
// earlier step.
void UI_Guide::CloseFingreHint() {
    for (auto& h : fingerClickObjs)
        if (GameObject* f = h.Get()) f->SetActive(false);
    selBtn = nullptr;
    curFinger = nullptr;
    curFingerTarget = nullptr;
}

void UI_Guide::SetMaskAlpha(float alpha) {
    if (Image* m = maskImage.Get()) m->color.a = alpha;
}

void UI_Guide::ShowMask(bool on) {
    isMode = on;
    if (GameObject* m = maskMode.Get()) m->SetActive(on);
}

// Takes the closed share, from 0 for open to 1 for shut. At 0.8 each lid covers 0.4 of the height:
// the top one from 0.6 to 1, the bottom one from 0 to 0.4, which leaves a slit of 0.2. At 0 both
// are switched off.
void UI_Guide::SetEyeBlink(float closed) {
    eyeBlink_ = std::clamp(closed, 0.0f, 1.0f);
    const float half = eyeBlink_ * 0.5f;
    for (size_t i = 0; i < eyeLids.size(); ++i) {
        Image* lid = eyeLids[i].Get();
        if (!lid) continue;
        RectTransform* rt = lid->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        // Each lid covers its half's share from its edge.
        if (i == 0)
            rt->SetAnchors({0, 1 - half}, {1, 1});
        else
            rt->SetAnchors({0, 0}, {1, half});
        // With no size delta the lid is exactly as large as its anchors span, whatever the screen
        // size.
        rt->SetSizeDelta({0, 0});
        lid->gameObject()->SetActive(eyeBlink_ > 0);
    }
}

void UI_Guide::EaseEyes(float from, float to, float seconds, bool thenShowInterface) {
    if (eyeRoutine_) Routines::Stop(eyeRoutine_);
    SetEyeBlink(from);
    Handle<UI_Guide> self(this);
    eyeRoutine_ = Routines::Start(this, [self, from, to, seconds, thenShowInterface]() -> Routine {
        float t = 0;
        while (t < seconds) {
            co_await WaitFrames(1);
            UI_Guide* g = self.Get();
            if (!g) co_return;
            t += Time::deltaTime();
            // The share is capped at 1, so a long last frame ends exactly at the target instead of
            // beyond it.
            g->SetEyeBlink(from + (to - from) * std::min(1.0f, t / seconds));
        }
        UI_Guide* g = self.Get();
        if (!g) co_return;
        g->eyeRoutine_ = {};
        if (thenShowInterface) {
            g->SetEyeBlink(0);
            if (UIManager* ui = UIManager::Instance()) ui->HidePreviewText();
            // Both marks are lowered here, so a close from now on leaves the preview and the main
            // canvas alone.
            g->showedPreview_ = false;
            g->hidMainCanvas_ = false;
        }
    });
}

// Takes back what the steps changed outside this panel, whatever step it was closed in. It runs on
// closing and again on destruction, so each part must bear a second call: cleared marks and
// handles make that one do nothing.
void UI_Guide::UndoScreenChanges() {
    // The routines are stopped first, so that none moves the lids or runs a step while the rest is
    // being undone.
    if (waitRoutine_) Routines::Stop(waitRoutine_);
    if (checkRoutine_) Routines::Stop(checkRoutine_);
    if (eyeRoutine_) Routines::Stop(eyeRoutine_);
    waitRoutine_ = checkRoutine_ = eyeRoutine_ = {};
    SetEyeBlink(0);
    if (UIManager* ui = UIManager::Instance()) {
        if (showedPreview_) ui->HidePreviewText();
        if (hidMainCanvas_) ui->ShowMainCanvas();
    }
    showedPreview_ = hidMainCanvas_ = false;
    if (GameObject* lit = lift_.target.Get()) CancelHightLightForInput(lit);
    DropStaleHook();
    ClearFocus();
    HideTiles();
    waitStructureComplate = false;
    Listen(false);
    WaitUIOpenType = 0;
}

// ---------------------------------------------------------------- the map

Vector2 UI_Guide::ScreenOfCell(int32_t x, int32_t y, float raise) const {
    Vector3 w = MapBuildingManager::Instance().GetWorldPosByMapXY(x, y);
    // The raise is added in the world, before projecting, so the distance on the screen follows
    // the camera's zoom.
    w.y += raise;
    Camera* cam = Camera::main();
    if (!cam) return {0, 0};
    Vector3 s = cam->WorldToScreenPoint(w);
    return {s.x, s.y};
}

// Second half of the FOCUSSTRUCTURE step, run when the camera has arrived. The building is held by
// a handle because it may be removed during the move; the tutorial then closes.
void UI_Guide::FocusStructure() {
    SetMaskAlpha(0);
    Structure* s = curStructure.Get();
    if (!s) {
        Log::Info("tutorial: the focused building is gone; the tutorial closes");
        closeBtnHandle();
        return;
    }
    Vector2 at = ScreenOfCell(s->Data().mapX, s->Data().mapY, kBuildingRaise);
    btnPosX = at.x;
    btnPosY = at.y;
    s->SetFocus(true);
    if (const GuideStepUnit* step = CurrentStep()) runAfterCondition(*step);
}

// Second half of the MAPTILE step, run when the camera has arrived: it shows the markers, notes
// the first cell as the place for the finger, and applies the after-condition put off until now.
void UI_Guide::FocusMapTile() {
    SetMaskAlpha(0);
    const GuideStepUnit* step = CurrentStep();
    if (!step) return;
    poses =
        ParsePoses(step->mapTilePoses, guideProgress->currentGuideId, guideProgress->currentGuideStepIndex);
    SetMapTiles();
    if (!poses.empty()) {
        Vector2 at = ScreenOfCell(poses[0].x, poses[0].y, kCellRaise);
        btnPosX = at.x;
        btnPosY = at.y;
    }
    runAfterCondition(*step);
}

void UI_Guide::SetMapTiles() {
    GameObject* parent = mapTileHintParent.Get();
    if (!parent || poses.empty()) return;
    MapBuildingManager& map = MapBuildingManager::Instance();
    // Under the map root the markers move and scale with the map; left under this panel they would
    // stay with the interface.
    if (GameObject* root = map.GetMapParent()) parent->SetParent(root, false);
    parent->SetLocalScale({1, 1, 1});
    for (size_t i = 0; i < mapTiles.size(); ++i) {
        GameObject* marker = mapTiles[i].Get();
        if (!marker) continue;
        const bool shown = i < poses.size();
        // Markers left over from a longer step are switched off: for three cells, markers 0 to 2
        // are shown and the rest hidden.
        marker->SetActive(shown);
        if (!shown) continue;
        marker->SetPosition(map.GetWorldPosByMapXY(poses[i].x, poses[i].y));
        if (auto* r = marker->GetComponent<SpriteRenderer>()) r->sortingOrder = 3;
    }
    parent->SetActive(true);
}

// Hides the markers but leaves poses alone; the REMOVEMAPTILE step clears them itself, after which
// taps on the map are no longer passed on.
void UI_Guide::HideTiles() {
    if (GameObject* parent = mapTileHintParent.Get()) parent->SetActive(false);
}

// Takes the highlight off and forgets the building, which also lets a finger follow a lit button
// again.
void UI_Guide::ClearFocus() {
    if (Structure* s = curStructure.Get()) s->SetFocus(false);
    curStructure = nullptr;
}

// Compares whole cells; the fraction is cut off, so 3.9 counts as 3.
bool UI_Guide::isGuideTile(Vector2 pos) const {
    const int32_t x = static_cast<int32_t>(pos.x), y = static_cast<int32_t>(pos.y);
    for (const Vector2Int& cell : poses)
        if (cell.x == x && cell.y == y) return true;
    return false;
}

// Receives the taps the mask hands on. While a building is awaited, the map's own control handles
// the tap and the guide looks at what it selected. Otherwise a tap passes just on a marked cell,
// to road or building editing, whichever is current.
void UI_Guide::OnTap(const Gesture& gesture) {
    if (!selGuideStepUnit) return;
    const int32_t ac = selGuideStepUnit->stepAfterCondition;
    if ((ac == 7 || ac == 8) && curStructure.Get()) {
        Structure* focus = curStructure.Get();
        MapControl& map = MapControl::Instance();
        map.OnTap(gesture);
        Structure* selected = map.CurrentSelBuild();
        // Compared by instance id, so another building of the same type does not end the step.
        if (focus && selected && selected->Data().instanceId == focus->Data().instanceId) {
            // The focus goes before the next step, which may focus another building.
            focus->SetFocus(false);
            selected->SetFocus(false);
            curStructure = nullptr;
            // The tap was meant for the guide, so the selection it made is taken back before the
            // next step.
            map.CurrentSelBuild(nullptr);
            runNextStep();
        }
        return;
    }
    if (poses.empty()) return;
    if (!isGuideTile(GameMain::MouseGridCoOrds(gesture))) return;
    ControlManager* hub = ControlManager::Instance();
    if (!hub) return;
    if (hub->IsCurrentControl(&RoadControl::Instance()))
        RoadControl::Instance().OnTap(gesture);
    else if (hub->IsCurrentControl(&BuildControl::Instance()))
        BuildControl::Instance().OnTap(gesture);
}

// Drags reach road editing alone, and while they go on just over marked cells, so the player
// cannot draw a road beside the planned one.
void UI_Guide::OnDrag(const Gesture& gesture) {
    if (poses.empty()) return;
    ControlManager* hub = ControlManager::Instance();
    if (!hub || !hub->IsCurrentControl(&RoadControl::Instance())) return;
    // The drag's end always reaches road editing, wherever it is, so the drag is finished.
    const bool ends = gesture.phase != GesturePhase::Started && gesture.phase != GesturePhase::Updated;
    if (ends || isGuideTile(GameMain::MouseGridCoOrds(gesture))) RoadControl::Instance().OnDrag(gesture);
}

// Plays the file and goes on after it has ended. The wait of two frame ends lets the game draw
// again before the next step changes the screen. A guide closed during the movie ignores its end.
void UI_Guide::PlayMovie(const std::string& moviename) {
    movieRunning_ = true;
    Handle<UI_Guide> self(this);
    const uint64_t generation = generation_;
    MoviePlayer::Play(moviename + ".mp4", [self, generation] {
        UI_Guide* g = self.Get();
        if (!g || g->Closed(generation)) return;
        Routines::Start(g, [self, generation]() -> Routine {
            co_await WaitEndOfFrame();
            co_await WaitEndOfFrame();
            UI_Guide* guide = self.Get();
            if (!guide || guide->Closed(generation)) co_return;
            guide->movieRunning_ = false;
            guide->runNextStep();
        });
    });
}

// ---------------------------------------------------------------- the scene dump

bool UI_Guide::DumpText(std::string& out) const {
    if (!guideProgress) {
        out = "no guide";
        return true;
    }
    // Gives one line saying what the guide waits for, such as guide 3 step 5: tiles 10,12 11,12.
    // Several waits can hold at once, so the order of the tests decides: a missing panel comes
    // before a lit object, and plain time comes last.
    out = "guide " + std::to_string(guideProgress->currentGuideId) + " step " +
          std::to_string(guideProgress->currentGuideStepIndex) + ": ";
    const int32_t ac = selGuideStepUnit ? selGuideStepUnit->stepAfterCondition : -1;
    if (!isGuide) {
        out += "none";
    } else if (WaitUIOpenType == 1) {
        const GuideStepUnit* step = CurrentStep();
        out += "panel " + (step ? step->stepString : std::string());
    } else if (GameObject* lit = lift_.target.Get()) {
        out += "lit " + lit->Path();
    } else if ((ac == 4 || ac == 5) && checkRoutine_) {
        out += "tiles";
        for (const Vector2Int& c : poses) out += " " + std::to_string(c.x) + "," + std::to_string(c.y);
    } else if ((ac == 7 || ac == 8) && curStructure.Get()) {
        out += "building " + curStructure.Get()->gameObject()->Path();
    } else if (boardClickable_) {
        out += "board";
    } else if (chooseBtns[0].Get() && chooseBtns[0].Get()->gameObject()->activeInHierarchy()) {
        out += "choice";
    } else if (listening_) {
        out += "event";
    } else if (waitRoutine_ || movieRunning_ || cameraMoving_ || eyeRoutine_) {
        out += "time";
    } else {
        out += "none";
    }
    return true;
}
