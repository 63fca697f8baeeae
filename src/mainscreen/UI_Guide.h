#pragma once
// The tutorial ("UI_Guide"): while its panel is open it runs the steps of one
// guide at a time from the scripts (GameDataManager::guideUnits), hands over
// from guide to guide, lifts the one object a step lets the player use above a
// mask over everything else, filters the map's taps and drags to the cells and
// the building a step names, and stores its place ("guidesaveflag") after each
// step, so the next start resumes it.
//
//   UIManager::Instance()->OpenUI(UI_Guide::UINAME);
//   UI_Guide::Instance()->StartGuide(1);        // or RestartGuide() on a stored progress
//
// Everything a run holds lives on the panel; closing the panel forgets it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerDataHooks.h"
#include "data/GuideUnit.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/input/Gesture.h"
#include "mainscreen/GuideProgress.h"

class Structure;
namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UI_Guide : public engine::Component {
public:
    const char* TypeName() const override { return "UI_Guide"; }
    static inline const std::string UINAME = "UI_Guide";

    // Step types.
    enum StepType : int32_t {
        GUIDE_STEP_OPENUI = 0,
        GUIDE_STEP_CLICKBTN = 1,
        GUIDE_STEP_ADDANI = 2,
        GUIDE_STEP_ADDTEXT = 3,
        GUIDE_STEP_CLOSEUI = 4,
        GUIDE_STEP_REMOVEBTN = 5,
        GUIDE_STEP_REMOVEANI = 6,
        GUIDE_STEP_REMOVETEXT = 7,
        GUIDE_STEP_STARTMODE = 8,
        GUIDE_STEP_REMOVEMODE = 9,
        GUIDE_STEP_CLICKBTN_BAG = 10,
        GUIDE_STEP_CLICKBTN_QUEST = 11,
        GUIDE_STEP_MAPTILE = 12,
        GUIDE_STEP_REMOVEMAPTILE = 13,
        GUIDE_STEP_CLICKSTRUCTURE = 14,
        GUIDE_STEP_FOCUSSTRUCTURE = 15,
        GUIDE_STEP_FOCUSINPUTFIELD = 16,
        GUIDE_STEP_OPENEYE = 17,
        GUIDE_STEP_CLOSEEYE = 18,
        GUIDE_STEP_ADDTEXT_FULLSCREEN = 19,
        GUIDE_STEP_CLOSEMAINCANVAS = 20,
        GUIDE_STEP_OPENMAINCANVAS = 21,
        GUIDE_STEP_FOCUSTEIJIANGPU = 22,
        GUIDE_STEP_PLAYMOVIE = 23,
        GUIDE_STEP_RUNGUIDE = 24,
        GUIDE_STEP_WAITCOMMONHINTCLOSE = 25,
    };
    // Wait codes of ChooseSoldierForGuide.
    static constexpr int32_t GUIDE_WAITEVENT_CHOOSESOLDIER = 0, GUIDE_WAITEVENT_PVESUCC = 1,
                             GUIDE_WAITEVENT_COMMONHINTCLOSE = 2;
    enum class NpcHeadType { None, Xingcunzhe1, Xingcunzhe2, Worker, Tianpinshi, Farmer, Leader };
    enum class BorderType {
        RectBig,
        RectSmall,
        Circle,
        InputBorder,
        Rect378X130,
        Rect578X130,
        BankTakeout,
        CreateOrSpeedup,
        None,
        Questgoto,
        Junying,
        Jiuguan,
        Normal
    };
    enum class FingerType { Click, Down, Slide, SlideHor };
    enum class FingerDirection { UP, DOWN, LEFT, RIGHT };
    static constexpr int kBorderKinds = 13, kFingerKinds = 4, kTileMarkers = 16;
    // Guides of the main tutorial end with 9; the battle tutorial starts at 10.
    static constexpr int32_t kFirstBattleGuide = 10;

    // The tutorial panel while it is open; null otherwise.
    static UI_Guide* Instance();
    // The panel template: mask, click board, dialog, texts, choices, hints, markers, lids.
    static void Build(engine::GameObject& root);

    // ---- what the rest of the game reads
    bool isGuide = false;                           // a guide runs
    std::optional<GuideProgress> guideProgress;     // the running guide's place
    engine::Handle<Structure> curStructure;         // the one building taps may reach
    bool waitStructureComplate = false;             // countdowns hold; a completion runs the next step
    std::optional<GuideStepUnit> selGuideStepUnit;  // the step whose after-condition ran last
    int32_t maxStepCount = 0;
    bool isMode = false;  // the mask is shown
    engine::Handle<engine::GameObject> selBtn;
    float btnPosX = 0, btnPosY = 0;         // the focus point on screen
    std::vector<engine::Vector2Int> poses;  // the marked cells

    // ---- the template's objects
    engine::Handle<engine::GameObject> maskMode;
    engine::Handle<engine::ui::Image> maskImage;
    engine::Handle<engine::ui::Button> clickBoard;
    engine::Handle<engine::GameObject> dialogObj;  // child 0 the words, child 1 the name
    std::array<engine::Handle<engine::GameObject>, 5> dialogTrans;
    engine::Handle<engine::GameObject> fullScreenText;
    std::vector<engine::Handle<engine::GameObject>> npcObjs;
    std::array<engine::Handle<engine::ui::Button>, 2> chooseBtns;
    std::vector<engine::Handle<engine::GameObject>> effectBorders;
    std::vector<engine::Handle<engine::GameObject>> fingerClickObjs;
    engine::Handle<engine::GameObject> mapTileHintParent;
    std::vector<engine::Handle<engine::GameObject>> mapTiles;
    std::array<engine::Handle<engine::ui::Image>, 2> eyeLids;  // top, bottom

    // ---- running
    void StartGuide(int32_t guideIndex);
    void RestartGuide();
    void runNextStep();
    void runAfterCondition(const GuideStepUnit& guideStepUnit);
    void closeBtnHandle();
    void SaveGuide();
    void RefreshOpenUIState(const std::string& uiname);
    void CheckWaitEvent(const std::vector<int32_t>& args);
    void SetLastHeroInsId(int32_t insId);
    void Click_Board();
    void ClickOK();
    void ClickCancel();

    // ---- lifting objects and hints
    void ShowHightLight(engine::GameObject* go);
    void CancelHightLight(engine::GameObject* go);
    void ShowHightLightForInput(engine::GameObject* go);
    void CancelHightLightForInput(engine::GameObject* go);
    void InputExit();
    void ShowBorderHint(engine::GameObject* obj, int kind, engine::Vector3 offset);
    static void SetHintBorderSize(engine::GameObject* hint, float width, float height);
    void CloseBorderHint();
    void ShowFingerHint(int kind, FingerDirection direction, engine::Vector2 position, bool isFlipX);
    void CloseFingreHint();
    void ShowDialogPanel(int npcType, const std::string& name, const std::string& content);
    void SetMaskAlpha(float alpha);
    // The eyes' lids: 1 closed, 0 open.
    void SetEyeBlink(float closed);
    float eyeBlink() const { return eyeBlink_; }

    // ---- the map
    void FocusStructure();
    void FocusMapTile();
    void SetMapTiles();
    void OnTap(const engine::Gesture& gesture);
    void OnDrag(const engine::Gesture& gesture);
    bool isGuideTile(engine::Vector2 pos) const;
    void PlayMovie(const std::string& moviename);
    // The first active object under `obj` (itself included, depth-first) named `btnName`.
    static engine::GameObject* findChildObject(engine::GameObject* obj, const std::string& btnName);

    // The steps run so far in this panel's life (tests, benchmarks).
    int64_t stepsRun() const { return stepsRun_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // "guide G step S: " and what the step waits for.
    bool DumpText(std::string& out) const override;

private:
    const GuideUnit* guideUnit() const;
    const GuideStepUnit* CurrentStep() const;
    void PerformNextStep();
    void Perform(const GuideStepUnit& step);
    void ApplyAfterCondition(const GuideStepUnit& step);
    void MarkCurrentDone();
    bool Closed(uint64_t generation) const { return generation != generation_; }
    void Fail(const std::string& why);
    void EndTutorial();
    void TakeGuide(int32_t id);
    void PassSteps(int32_t from, int32_t to);
    void ClickStep(const GuideStepUnit& step, bool input);
    // Adds the click hook that ends the lit object's step; false when it takes no clicks.
    bool Hook(engine::GameObject* go);
    void KeepHook();
    void ShowTexts(const GuideStepUnit& step);
    void ShowMask(bool on);
    void HideAll();
    void ClearFocus();
    void HideTiles();
    void UndoScreenChanges();
    void EaseEyes(float from, float to, float seconds, bool thenShowInterface);
    void StartWait(float seconds);
    void StartTileCheck(bool road);
    void Listen(bool on);
    engine::Vector2 ScreenOfCell(int32_t x, int32_t y, float raise) const;
    engine::GameObject* FindPanel(const std::string& name) const;
    static std::string Unescape(const std::string& text);

    int32_t WaitUIOpenType = 0;
    int32_t getHeroInsId = 0;
    int32_t btnOkParam = 0, btnCancelParam = 0;
    engine::Handle<engine::GameObject> curEffect, curTarget, curFinger, curFingerTarget;
    engine::Vector3 curOffset;
    // The lit object's own click hook and the parts it was given, to take back.
    struct Lift {
        engine::Handle<engine::GameObject> target;
        uint32_t listener = 0;
        bool addedCanvas = false, addedRaycaster = false, hooked = false;
    };
    Lift lift_;
    // A lit object's hook taken over by the next step while the building wait is on: the
    // speed-up's click under way still ends the wait through it (and only that).
    Lift staleLift_;
    void DropStaleHook();
    engine::RoutineId waitRoutine_{}, checkRoutine_{}, eyeRoutine_{};
    bool listening_ = false, heroListening_ = false;
    bool boardClickable_ = false;
    bool movieRunning_ = false, cameraMoving_ = false;
    bool hidMainCanvas_ = false, showedPreview_ = false;
    float eyeBlink_ = 0;
    int pendingSteps_ = 0;
    bool running_ = false;
    bool markAtEnd_ = false;
    uint64_t generation_ = 0;
    int64_t stepsRun_ = 0;
    static inline engine::Handle<UI_Guide> instance_;
};
