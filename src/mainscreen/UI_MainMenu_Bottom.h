#pragma once
// The town view's bottom bar ("UIRoot/MainUI/UI_MainMenu_Bottom"): the main
// buttons (heroes, building, roads, the chapter map) with their red points and
// the idle-battle tip, the menu toggle, the fold-out group of the bag and the
// city's edit mode, and the road half: the road-kind menu, the create panel
// with its running price, the delete panel with the prosperity to be lost,
// and the confirm, cancel and return buttons.
//
//   UI_MainMenu_Bottom::Build(mainUI);                 // with the town view
//   UI_MainMenu_Bottom::Instance()->Click_EditRoad();  // as the road button does
//
// Every part is bound by the layout and may be absent: a bare bar still holds
// the road being drawn and the tiles picked (the road mode needs no layout).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "city/RoadList.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class RoadNode;

class UI_MainMenu_Bottom : public engine::Component {
public:
    const char* TypeName() const override { return "UI_MainMenu_Bottom"; }
    // The bar of the city scene; null while there is none.
    static UI_MainMenu_Bottom* Instance() { return instance_.Get(); }
    // Lays the bar out along the bottom of `mainUI` and gives it.
    static UI_MainMenu_Bottom* Build(engine::GameObject* mainUI);

    // The main menu's and the bag group's animator states.
    static inline const std::string showmainmenu = "roadeditmenu";
    static inline const std::string hidemainmenu = "roadedithide";
    const std::string bagshow = "rightbtnsshow";
    const std::string baghide = "rightbtnshide";

    // ---- bound by the layout (each may be absent)
    engine::Handle<engine::ui::Button> btn_showmenu, btn_hidemenu;  // the menu toggle's two states
    engine::Handle<engine::ui::Button> BtnGoMap;                    // child 0 its label
    engine::Handle<engine::Animator> animator_mainmenu;
    engine::Handle<engine::GameObject> btn_main;        // the main buttons
    engine::Handle<engine::GameObject> btn_choosetype;  // the menu toggle beside them
    engine::Handle<engine::GameObject> OnhookTip;
    engine::Handle<engine::ui::Button> showBagBtn;     // child 0 the new-item red tip, child 1 its label
    engine::Handle<engine::ui::Button> btnExtendArea;  // child 1 its label
    engine::Handle<engine::ui::Toggle> bagToggle;      // folds the bag and edit-mode buttons out and in
    engine::Handle<engine::Animator> animatorBagAndExtendArea;
    engine::Handle<engine::GameObject> redPoint_Hero, redPoint_Structures;
    engine::Handle<engine::ui::Button> btnStructure, btnHeros;  // labels in child 1
    engine::Handle<engine::ui::Button> btnRoad;                 // label in child 0
    engine::Handle<engine::ui::Text> txtGomapWarn;

    void Awake() override;
    void Start() override;
    // The listeners go; a road still pending when the bar goes is taken up, its cells free again.
    void OnDestroy() override;

    // The map button: the battle tutorial the first time after a start while it is
    // pending, else the chapter map.
    void ClickGoMap();
    void ClickBag();
    void OnBagBtnChange(bool isOn);
    void OnClickMapEditor();
    void Click_Hero();
    // The build button: the build menu on its first tab, the title "Build", the bar hidden.
    void Click_Building();
    // The bar's buttons shown again (after a panel that hid the town view closes), or
    // hidden (while a building menu is up).
    void Show();
    void Hide();
    void ShowEditButtons();
    void HideEditButtons();
    // The idle-battle tip, shown while a stage's idle rewards wait.
    void ShowOnhookFinishTip(int32_t id);
    void ShowGetNewEuipRedTip(bool isShow);
    void SetRedPointEnabled_Structures(bool enabled);
    void SetRedPointEnabled_Hero(bool enabled);
    bool structuresRedPoint() const { return structuresRedPoint_; }
    bool heroRedPoint() const { return heroRedPoint_; }
    bool bagRedTip() const;
    int32_t ClickGomapCount() const { return clickGomapCount; }

    // ---------------------------------------------------------- the road half (UI_MainMenu_Bottom_Road.cpp)
    // The road-kind menu's animator states.
    static inline const std::string showroadchoosemenu = "roadchoosemenu";
    static inline const std::string hideroadchoosemenu = "roadchoosemenuhide";
    static constexpr int kRoadKinds = 3;

    RoadList roadList;                                // the road being drawn and not yet paid for
    std::vector<engine::Handle<RoadNode>> roadNodes;  // laid tiles picked for removal
    std::array<engine::Handle<engine::ui::Button>, kRoadKinds> roadBtnItem;  // child 0 the icon, 1 the price
    engine::Handle<engine::Animator> animator_road;                          // the road-kind menu
    engine::Handle<engine::GameObject> roadPanel;                            // the road-kind menu's object
    engine::Handle<engine::GameObject> createRoadPanel, deleteRoadPanel;  // child 4 of the latter: txtDelPro
    // The price board: icon, kind name, gold and prosperity a tile, the two totals.
    engine::Handle<engine::GameObject> createroad_hint;
    engine::Handle<engine::ui::Image> roadIcon;
    engine::Handle<engine::ui::Text> roadTypeName, txtGoldPerTile, txtProsperityPerTile, txtTotalGold,
        txtTotalProsperity;
    engine::Handle<engine::ui::Button> btn_createroad_ok, btn_createroad_cancel;
    engine::Handle<engine::ui::Text> txtgoldprice, txtPropsLabel, txtCreateroadDraghint,
        txtDelRoadPropsSubTitle, txtDelroadDraghint;
    bool IsShowMenuChooseRoad = false;

    // The road button: the road-kind menu, game state 2.
    void Click_EditRoad();
    // A road-kind button: drawing that kind, or the toast of the town-hall level it needs.
    void Click_RoadByIndex(engine::GameObject* btn);
    // The remove button: picking laid tiles for removal.
    void Click_ToDestroyRoad();
    // OK: the drawn road paid for and laid, or the picked tiles removed; saved.
    void Click_ConfirmBuildRoad();
    // Cancel: the drawn road taken up, or the picks dropped; nothing saved.
    void Click_CancelBuildRoad();
    // The return button: the normal bar and game state 0.
    void Click_RetureMainMenu();
    // The drawn tiles times the gold a tile of the current kind.
    int32_t GetCurRoadListPrice() const;
    int32_t GetPriceCoins() const { return GetCurRoadListPrice(); }
    // The price board's totals (red gold when the player has less).
    void RefreshCreateRoadPanel();
    // A laid tile picked for removal (each once); the prosperity to lose shown.
    void AddRoadNode(RoadNode* roadNode);
    int32_t GetDelRoadValue() const;
    void ShowCreateRoadPanel();
    void HideCreateRoadPanel();
    void SetRoadInfo(int32_t kind);
    bool isDeleteRoadState() const { return isDeleteRoadState_; }
    // The text of the delete panel with the prosperity to lose.
    engine::ui::Text* DelProText() const { return txtDelPro.Get(); }
    // Routines: the create buttons after half the menu's animation, the bar's buttons
    // after half of it, RoadChange one second after a confirm.
    engine::Routine ShowRoadBuilPanel(float time);
    engine::Routine ShowMainMenu(float time);
    engine::Routine BroadCastRoadChange();

private:
    // Binds the road buttons and fills the road labels (the bar's first run).
    void StartRoads();
    // The common end of a confirm or a cancel.
    void BackToRoadMenu();
    // The length of the road menu's state right after a cross-fade to `state`.
    float CrossFadeRoadMenu(const std::string& state);

    bool isDeleteRoadState_ = false;
    std::map<std::string, int32_t> roadBtnName2Index;
    engine::Handle<engine::ui::Text> txtDelPro;

    static inline engine::Handle<UI_MainMenu_Bottom> instance_;
    bool structuresRedPoint_ = false;
    bool heroRedPoint_ = false;
    bool listening_ = false;
    int32_t clickGomapCount = 0;  // 1 once the map button has started the battle tutorial
};
