#pragma once
// The UI root of the game: one canvas that carries every panel, toast and
// floating tip, kept across scene changes. Panels come and go only through
// it, by the name of their template ("UI/" + name):
//
//   UIManager::Instance()->OpenUI("UI_build_bank");          // made once, recorded by name
//   UI_build_bank::Instance()->Init(bank);                   // then bound by the caller
//   UIManager::Instance()->CloseUI("UI_build_bank");         // close actions run, panel destroyed
//
// There is no panel stack: any number of panels may be open, and closing one
// never touches another. Opening any panel but the tutorial's holds the
// building-tap lock (CanClickBuilding false) until 0.3 s after a later close.
// Beside the panels it owns the four toasts (one object each, not queued,
// hidden 1 s after each call), the floating gain tips, the map edit mode's
// title and buttons, the main-quest side panel, the loading window, the
// grey look of disabled controls and the double-coin advert button.
//
// Every scene builder calls UIManager::Place(), which lays the root out the
// first time (UIRootLayout) and keeps it from then on.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Structure;
class StructureData;
class UI_Ads_Button;
class QuestionInstance;

class UIManager : public engine::Component {
public:
    using Action = std::function<void()>;
    const char* TypeName() const override { return "UIManager"; }

    static inline const std::string ANIM_SHOWTITLE = "showedittile";
    static inline const std::string ANIM_HIDETITLE = "hideedittile";
    // The tutorial's panel: the one name that leaves the building-tap lock alone.
    static inline const std::string GUIDE_UI = "UI_Guide";
    static inline const std::string HINT_LAYER_UI = "ui_build_hint_common";
    static constexpr float kClickReleaseSeconds = 0.3f;
    static constexpr float kToastSeconds = 1.0f;

    // The UI root: the first one made; null before.
    static UIManager* Instance();
    // The UI root, laid out now when there is none yet.
    static UIManager* Place();

    // ---- state
    std::map<std::string, engine::Handle<engine::GameObject>> allUI;  // open panels by name
    bool isOpen = false;                                              // some panel is recorded
    std::map<std::string, std::vector<Action>> actions;               // close actions by name
    bool CanClickBuilding = true;     // false while the building-tap lock holds
    bool isShowBuildings = true;      // the buildings are shown in map edit mode
    bool isShowMainTaskPanel = true;  // the main-quest side panel is slid in
    float timedelay = 0;              // frame time towards the once-a-second tick
    engine::Handle<UI_Ads_Button> adsBtn;
    engine::Handle<engine::ui::Canvas> myCanvas;

    // ---- scene references (bound by the layout)
    engine::Handle<engine::Animator> titleAnim;
    engine::Handle<engine::ui::Text> text_title;
    engine::Handle<engine::GameObject> btn_showbuildings;  // child 0 and 1: its two labels
    engine::Handle<engine::ui::Button> btn_closeMapEditor;
    engine::Handle<engine::ui::Text> TxtCoin, TxtTicket;
    engine::Handle<engine::GameObject> go_Remind;            // child 0: text
    engine::Handle<engine::GameObject> RemindCommon;         // children 0, 1, 2: title, subtitle, content
    engine::Handle<engine::GameObject> remind_factory_Buss;  // children 0, 1, 2: title, subtitle, content
    engine::Handle<engine::GameObject> textRemindAuto;       // child 0: text
    std::vector<engine::Handle<engine::GameObject>> BattleNeedHideUI;
    std::vector<engine::Handle<engine::GameObject>> MapEditorNeedHideUI;
    engine::Handle<engine::GameObject> MainUI;
    engine::Handle<engine::GameObject> HudParent;  // carries a canvas group
    engine::Handle<engine::ui::Canvas> previewCanvas;
    std::vector<engine::Handle<engine::ui::Text>> text_Preview;
    engine::Handle<engine::ui::RectTransform> taskMainContent;  // child 0 of child 0: the title text
    engine::Handle<engine::ui::Text> txtTaskGuide;
    std::array<engine::SpritePtr, 2> maintaskBtnSprites;  // [0] slid out, [1] shown
    engine::Handle<engine::ui::Button> btnShowHideMainTaskPanel, btnMainTaskPanel;
    engine::Handle<engine::GameObject> GoDoubleCoinTime;
    engine::Handle<engine::ui::Image> ImgDoubleCoinTime;
    engine::Handle<engine::GameObject> AdsSpeedupBtn0Pos;
    engine::Handle<engine::ui::Button> NoviceGiftGo;  // the main screen's novice gift button

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Points the records' screen hooks (PlayerDataHooks::screen) at this manager's labels and popups.
    static void InstallScreenHooks();

    // ---- panels
    // A name without a template opens nothing: a log line, the "not yet" toast, no lock.
    void OpenUI(const std::string& name);
    // The same, then the list becomes the name's close actions unless it is empty, the
    // name already has some (the first recorded wins) or the panel did not open.
    void OpenUI(const std::string& name, std::vector<Action> action);
    void CloseUI(const std::string& name);
    void CloseUIWithOutDelayClick(const std::string& name);
    bool IsUIOpen(const std::string& name) const;
    // Whether a panel of that name can be made ("UI/" + name is a template).
    static bool HasTemplate(const std::string& name);
    bool IsUIOpenByName(const std::string& name) const { return IsUIOpen(name); }
    // Whether a panel other than `name` is recorded.
    bool IsOtherUIOpen(const std::string& name) const;
    engine::GameObject* GetUI(const std::string& uiName) const;
    void PrintOpenUI() const;

    // ---- building-tap lock
    // Releases the lock 0.3 s from now without closing anything.
    void DelayClick();

    // ---- toasts and tips
    void ShowRemind(const std::string& text);
    void ShowTextRemind(const std::string& content);
    void ShowCommonRemind(const std::string& title, int titleQuality, const std::string& title1,
                          const std::string& content, engine::Vector3 pos);
    void ShowRemind_Produce(const std::string& title, const std::string& title1, const std::string& content,
                            engine::Vector3 pos);
    void ShowGetItemTip(int type, const std::string& IconName, const std::string& ItemName, int count,
                        int quality);
    void ShowTwoTextTip(const std::string& str_1, const std::string& str_2);

    // ---- map edit mode and the interface over the map
    void ShowTitle(const std::string& name);
    void HideTitle();
    void ShowBuilingBtns();
    void HideBuilingBtns();
    void ShowCloseEditorBtton(bool state);
    void Click_ShowHideBuildings();
    void Click_HideBuildings();
    void Click_ShowBuildings();
    void ClickCloseMapEdior();
    void SetHideUIByEditorMode(bool ishide);
    void SetBattleNeedHideUI(bool enabled);
    void SetHudEnabled(bool enabled);
    void SetMainUIEnabled(bool enabled);
    void HideMainCanvas();
    void ShowMainCanvas();
    void ShowPreviewText(const std::string& content, int pos);
    void HidePreviewText();
    void click_OpenBuildingPanel();
    void ClickExtendArea();

    // ---- main-quest side panel
    void SetMainTaskContent(const QuestionInstance* quest);
    void CheckMainQuestBtn();
    // The part of CheckMainQuestBtn for a player without a main quest.
    void ShowNoMainQuest(bool hadGrowupQuest);
    void ClickShowHideMainTaskBtn();
    void ShowMainQuestPanelForGuide(bool isShow);
    void ShowMainQuestPanel(bool isShow);
    void ClickMainTaskPanel();
    // Canvas units per screen pixel.
    float GetScreenScale() const;

    // ---- loading window, grey look, adverts, building panels
    void ShowLoadingWindow(float maxCount, Action func);
    void UpdateLoadingWindow();
    void SetImageGray(engine::ui::Image* image);
    void SetImageNormal(engine::ui::Image* image);
    void SetTextGray(engine::ui::Text* text);
    void SetTextNormal(engine::ui::Text* text);
    void ClickAdsDoubleCoinBtn();
    void ShowDoubleCoinAds();
    void OpenFactoryUI(Structure* structure);
    // The novice gift button opens "UI_GiftPackage".
    void Click_OpenNoviceGift();
    // The gift button shows while the gift is offered (NoviceGift::IsOffered), else hides.
    void ShowNoviceGiftOffer();
    void HideNoviceGift();
    void OpenProductUI(Structure* structure);
    // Opens a hero house's panel by name and binds it to the house's record.
    void OpenHeroHouseInfo(const std::string& name, StructureData* data);
    void CheckExtendMap();

private:
    void CloseRecorded(const std::string& name);
    void StartRelease();
    void SpawnAdsBuffBtn();
    void DoubleCoinTick();
};
