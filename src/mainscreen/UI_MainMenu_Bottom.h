#pragma once
// The town view's bottom bar. For now the build button (the build menu) with
// its "new" mark, the hero button's mark, both switched on and off by the
// stored mark lists, and the fold-out group of the bag and the city's edit
// mode: the bag button opens the bag and carries a red tip while new items
// wait in it.
//
//   UI_MainMenu_Bottom::Instance()->Click_Building();  // as the build button does
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class UI_MainMenu_Bottom : public engine::Component {
public:
    const char* TypeName() const override { return "UI_MainMenu_Bottom"; }
    // The bar of the city scene; null while there is none.
    static UI_MainMenu_Bottom* Instance() { return instance_.Get(); }
    // Lays the bar out along the bottom of `mainUI` and gives it.
    static UI_MainMenu_Bottom* Build(engine::GameObject* mainUI);

    // ---- bound by the layout (each may be absent)
    engine::Handle<engine::ui::Button> btnStructure;   // the build menu; its child redPoint_Structures
    engine::Handle<engine::ui::Button> showBagBtn;     // child 0 the new-item red tip, child 1 its label
    engine::Handle<engine::ui::Button> btnExtendArea;  // child 1 its label
    engine::Handle<engine::ui::Toggle> bagToggle;      // folds the bag and edit-mode buttons out and in
    engine::Handle<engine::Animator> animatorBagAndExtendArea;
    engine::Handle<engine::GameObject> redPoint_Hero, redPoint_Structures;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The build button: the build menu on its first tab, the title "Build", the bar hidden.
    void Click_Building();
    // The bar's buttons shown again (after a panel that hid the town view closes), or
    // hidden (while a building menu is up).
    void Show();
    void Hide();
    void ClickBag();
    void OnBagBtnChange(bool isOn);
    void OnClickMapEditor();
    void ShowGetNewEuipRedTip(bool isShow);
    void SetRedPointEnabled_Structures(bool enabled);
    void SetRedPointEnabled_Hero(bool enabled);
    bool structuresRedPoint() const { return structuresRedPoint_; }
    bool heroRedPoint() const { return heroRedPoint_; }
    bool bagRedTip() const;

    const std::string bagshow = "rightbtnsshow";
    const std::string baghide = "rightbtnshide";

private:
    static inline engine::Handle<UI_MainMenu_Bottom> instance_;
    bool structuresRedPoint_ = false;
    bool heroRedPoint_ = false;
    bool listening_ = false;
};
