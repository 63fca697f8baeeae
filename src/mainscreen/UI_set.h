#pragma once
// The settings panel ("UI_set"): music and sound switches (stored, effective
// at once), a notice switch without effect, the help pages (topics, then the
// pages of a topic, then a page's text) and the language for the next start.
// The help list also leads to the feedback form, whose send button writes the
// form to the log and whose photo button takes a picture through the photo
// picker and shows it. Closing the panel shows the bottom bar again.
//
//   UIManager::Instance()->OpenUI(UI_set::UINAME);
//
// Each settings row is named after its name text: child 0 the name, 1 the icon,
// 2 the switch (of the same name), 3 the next button.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "data/GameHelpConfig.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class UI_set : public UIBase {
public:
    const char* TypeName() const override { return "UI_set"; }
    static inline const std::string UINAME = "UI_set";

    enum class SetItemType : int32_t {
        SetItemTypeNone = -1,
        SetItemTypeMusic = 0,
        SetItemTypeSound = 1,
        SetItemTypeGameNotice = 2,
        SetItemTypeGamesHelp = 3,
        SetLanguage = 4,
        SetItemTypeCount = 5,
    };
    // Children of a settings row.
    static constexpr int kRowName = 0, kRowIcon = 1, kRowSwitch = 2, kRowNext = 3;
    // The language rows, and the language numbers they choose.
    static inline const std::vector<std::string> lanNames{"简体中文", "English", "繁体中文"};

    static UI_set* Instance();
    // The template: lays the panel out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    // The help tables, read again each time a panel first runs.
    GameHelpConfig gameHelpConfig;

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> text_title;
    engine::Handle<engine::ui::Button> btn_Close;
    engine::Handle<engine::GameObject> setScrollView, setList;
    engine::Handle<engine::GameObject> problemFeedBack;
    engine::Handle<engine::ui::Button> btn_Close_FeedBack, btn_Send_FeedBack, btn_Cannel_FeedBack,
        btn_Choose_FeedBack, btn_Open_FeedBack;
    engine::Handle<engine::ui::InputField> feedBack_Content, feedBack_Email, feedBack_UseId;
    engine::Handle<engine::ui::RawImage> feedBack_Photo;
    engine::Handle<engine::GameObject> gameHelpContentUIPanel;
    engine::Handle<engine::ui::Text> gameHelpTextContentsList;
    engine::Handle<engine::GameObject> gameHelpUIPanel, gameHelpScrollView, gameHelpList;
    engine::Handle<engine::ui::Button> btn_Close_GameHelp, btn_Close_GameHelpContent;
    engine::Handle<engine::GameObject> languagePanel, lanGrid, lanItem;
    engine::Handle<engine::ui::Button> BtnCloseLan;
    engine::Handle<engine::ui::Text> txtHelpContentTitle, txtHelpContentTitle1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnValueChanged(bool isOn, SetItemType setItemType);
    void ClickNextPage(SetItemType setItemType);
    void Click_Close();

    // ---- read by tests and scripts
    int32_t HelpLevel() const { return helpLevel; }
    int32_t HelpType() const { return helpType; }
    const std::vector<engine::Handle<engine::ui::Toggle>>& LanguageToggles() const { return lantoggles; }
    // The language number a language row chooses: 6, 10 or 41.
    static int32_t LanguageOfEntry(int32_t index);
    // The language row of a language number, or -1.
    static int32_t EntryOfLanguage(int32_t language);

    // The private operations of the panel's buttons, public for scripts and tests.
    void ClickCloseLan();
    void GameHelpClickNextPage(engine::GameObject* row);
    void CloseGameHelp();
    void CloseGameHelpContent();
    void OnValueChangeForLanguage(int32_t index, bool isOn);
    void OpenFeedBack();
    void SendFeedBack();
    void CannelFeedBack();
    void ChooseFeedBack();
    void CloseFeedBack();

private:
    void CreateItem(SetItemType type);
    static std::string ItemName(SetItemType type);
    static std::string GetItemSprite(SetItemType type);
    void SetItemInfo(engine::GameObject* row, SetItemType type);
    void InitHelpTypeList();
    void InitHelpSecondList();
    void ClearHelpTitleList();
    engine::GameObject* HelpRow(int32_t number, const std::string& title);
    void HideFeedBack();

    std::vector<engine::Handle<engine::ui::Toggle>> lantoggles;
    int32_t helpLevel = 0;
    int32_t helpType = 0;
};
