#pragma once
// The town hall's three panels. "UI_build_townhall" shows the city: its name,
// the town hall's level, five statistics (prosperity, water, steam, heroes,
// soldiers) and the player's head, and leads to the upgrade, the head chooser
// and the rename dialog. "UI_build_townhall_head" picks one of the configured
// heads (locked heads can be looked at, not used); the top bar opens it too.
// "UI_build_townhall_rename" renames the city for 5 diamonds through the pay
// dialog. The name lives in the town hall's record, the head in the player's.
//
//   UIManager::Instance()->OpenUI(UI_build_townhall::UINAME);        // fills itself
//   UIManager::Instance()->OpenUI(UI_build_townhall_head::UINAME);
//   UI_build_townhall_head::Instance()->Init([](engine::SpritePtr head) { ... });
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include "city/Structure.h"

class UI_build_townhall : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_townhall"; }
    static inline const std::string UINAME = "UI_build_townhall";
    static constexpr int kStatistics = 5;

    static UI_build_townhall* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> curStructure;

    // ---- bound by the layout
    engine::Handle<engine::ui::Button> Btn_EditHeadIcon, Btn_Upgrade, Btn_EditCityName;
    engine::Handle<engine::ui::Text> Txt_Level, Txt_CityName, txtTitle, txtCityNameLabel, txtCityInfoLabel;
    engine::Handle<engine::GameObject> Grid_CityInfos;  // rows: child 1 the label, child 2 the value

    void Awake() override;
    void Start() override;

    void Init();
    void Click_EditHeadIcon();
    void Click_Upgrade();
    void Click_EditCityName();
    void Click_Close();
    // The chooser's answer: the head button shows it (nothing for none).
    void ResetHead(engine::SpritePtr head);
    // The rename dialog's answer: shown, kept in the town hall's record, saved.
    void Rename(const std::string& newName);
    // Statistic i of the rows: prosperity, water, steam, heroes, soldiers; 0 past them.
    static int32_t Statistic(int index);
};

class UI_build_townhall_head : public UIBase {
public:
    using ActionOKType = std::function<void(engine::SpritePtr)>;
    const char* TypeName() const override { return "UI_build_townhall_head"; }
    static inline const std::string UINAME = "UI_build_townhall_head";

    static UI_build_townhall_head* Instance();
    static void Build(engine::GameObject& root);

    ActionOKType ActionOK;
    std::map<std::string, engine::SpritePtr> heads;           // by icon name
    std::vector<engine::Handle<engine::ui::Toggle>> toggles;  // the rows', in configured order
    std::string CurHeadName;
    int32_t curHeadIndex = 0;

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> TxtTitle, TxtDescript;
    engine::Handle<engine::ui::Image> ImgCurrentHeadIcon;
    engine::Handle<engine::GameObject> grid,
        HeadIconItem;  // the row: a toggle, its picture child 1 of child 0
    engine::Handle<engine::ui::ToggleGroup> group;
    engine::Handle<engine::ui::Button> BtnOK, BtnCancel, btnCheat;

    void Awake() override;
    void Start() override;

    void Init(ActionOKType actionOK);
    void ClickHead(engine::GameObject* head, int32_t index);
    // A locked head is refused with "headlockhint" and the chooser stays.
    void ClickOK();
    void ClickCancel();
    void ClickCheat();
    // Whether the player has unlocked the configured head at that position.
    static bool IsUnlocked(int32_t index);

private:
    std::string Description(int32_t index) const;
};

class UI_build_townhall_rename : public UIBase {
public:
    using ActionOKType = std::function<void(const std::string&)>;
    const char* TypeName() const override { return "UI_build_townhall_rename"; }
    static inline const std::string UINAME = "UI_build_townhall_rename";
    static constexpr int32_t kRenamePrice = 5;  // diamonds

    static UI_build_townhall_rename* Instance();
    static void Build(engine::GameObject& root);

    ActionOKType ActionOK;
    std::string newName;  // the trimmed text ClickOK tested

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> text_title, txtInputDefault;
    engine::Handle<engine::ui::InputField> Input;
    engine::Handle<engine::ui::Button> BtnOK, BtnCancel;
    engine::Handle<engine::GameObject> Remind;

    void Awake() override;
    void Start() override;

    void Init(ActionOKType ok);
    void EndValue(const std::string& value);
    // Empty after trimming: "townhall_renamewarningnull"; the current name:
    // "townhall_renamewarningduplicate"; otherwise the pay dialog (5 diamonds) renames.
    void ClickOK();
    void Rename();
    void ClickCancel();
    void OnInputClick();
    void OnInputExit() {}
    // The text without white space at either end, Unicode's included (U+3000 and the others).
    static std::string TrimName(const std::string& text);
};
