// The settings panel: the music and sound switches and what they store and
// play, the language for the next start, the help's two levels, closing in
// steps, and the feedback form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "data/LocalizationManager.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "mainscreen/UI_set.h"
#include "support/LogCapture.h"

using namespace engine;
using Type = UI_set::SetItemType;

namespace {

// These cases open the real settings panel by name, press its switches, toggles and buttons, and
// read the outcome from the stored keys, the audio channels, the log and the texts on screen. Rows
// are looked up by object name and their parts by child index, so the order of a row's children
// matters as much as its name. The stored keys and the LocalizationManager instance outlive one
// opening of the panel, so a case sets them before it calls Open. A new language needs
// ResetInstance as well, because the running instance keeps the one it has read.
class UI_setTest : public testsupport::MainScreenTest {
protected:
    // Opened as the right menu opens it, and run once.
    UI_set* Open() {
        // The instance is fetched after one frame has run, not straight after the call. A null
        // panel is reported but still returned, because a fatal assertion cannot be used in a
        // function that returns a value.
        ui->OpenUI(UI_set::UINAME);
        Frames(1);
        UI_set* panel = UI_set::Instance();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // A row's switch (named as its row).
    static engine::ui::Toggle* Switch(UI_set* panel, const std::string& row) {
        // A missing row gives null, while a row without the switch child would fail on the chained
        // calls.
        GameObject* r = panel->setScrollView->Find(row);
        return r ? r->GetChild(UI_set::kRowSwitch)->GetComponent<engine::ui::Toggle>() : nullptr;
    }
    // An empty string stands for no channel, a stopped channel or no clip, so a comparison with ""
    // does not tell these apart.
    static std::string Music() {
        AudioSource* bg = AudioManager::BackgroundChannel();
        return bg && bg->isPlaying() && bg->clip() ? bg->clip()->name() : "";
    }
    static std::vector<std::string> Rows(const GameObject* list) {
        std::vector<std::string> names;
        // Hidden children are skipped and the rest keep their sibling order, so comparing the
        // result checks both which rows show and how they are sorted.
        for (auto& child : list->children())
            if (child->activeSelf()) names.push_back(child->name());
        return names;
    }
};

TEST_F(UI_setTest, FiveRowsNamedAfterTheirTextsShowTheStoredSwitchesWithoutTouchingThem) {
    // Two kinds of starting state are set up: music is stored as off, and sound has no stored
    // value at all, which must show as on. Stopping the background channel makes the later check
    // for silence meaningful.
    KeyValueStore::SetInt(GameConfig::MUSICSTATE, 0);
    KeyValueStore::DeleteKey(GameConfig::SOUNDSTATE);
    AudioManager::StopPlayAudioBackGround();
    UI_set* panel = Open();
    EXPECT_EQ(Rows(panel->setScrollView.Get()),
              (std::vector<std::string>{"Music", "Sound", "Notifications", "Help", "Language"}));
    EXPECT_EQ(TextOf(panel->text_title.Get()), "Settings");
    struct Case {
        std::string row;
        bool switchShown, on;
    };
    // A row has either a switch or a next arrow, which is why the arrow is expected to be the
    // negation of switchShown. For Help and Language the on value is not read.
    for (const Case& c :
         {Case{"Music", true, false}, Case{"Sound", true, true}, Case{"Notifications", true, true},
          Case{"Help", false, false}, Case{"Language", false, false}}) {
        SCOPED_TRACE(c.row);
        GameObject* row = panel->setScrollView->Find(c.row);
        EXPECT_EQ(TextOf(row->GetChild(UI_set::kRowName)), c.row);
        EXPECT_EQ(row->GetChild(UI_set::kRowSwitch)->name(), c.row);
        EXPECT_EQ(row->GetChild(UI_set::kRowSwitch)->activeSelf(), c.switchShown);
        EXPECT_EQ(row->GetChild(UI_set::kRowNext)->activeSelf(), !c.switchShown);
        if (c.switchShown) {
            EXPECT_EQ(Switch(panel, c.row)->isOn(), c.on);
        }
    }
    // Showing them stored nothing and played nothing.
    EXPECT_EQ(KeyValueStore::GetInt(GameConfig::MUSICSTATE, -1), 0);
    // The key itself is looked for, since reading it with a default of 1 would look the same
    // whether or not the panel had written it.
    EXPECT_FALSE(KeyValueStore::HasKey(GameConfig::SOUNDSTATE));
    EXPECT_EQ(Music(), "");
    // The notice switch turns and changes nothing.
    Switch(panel, "Notifications")->SetIsOn(false);
    EXPECT_FALSE(KeyValueStore::HasKey(GameConfig::SOUNDSTATE));
    EXPECT_EQ(KeyValueStore::GetInt(GameConfig::MUSICSTATE, -1), 0);
}

TEST_F(UI_setTest, MusicAndSoundTakeEffectAtOnce) {
    AudioManager::PlayBackground(AudioManager::CITYBG);
    // Without this starting point the later silence could come from music that never began.
    ASSERT_EQ(Music(), "cityday");
    UI_set* panel = Open();
    Switch(panel, "Music")->SetIsOn(false);
    EXPECT_EQ(KeyValueStore::GetInt(GameConfig::MUSICSTATE, -1), 0);
    EXPECT_EQ(Music(), "");
    Switch(panel, "Music")->SetIsOn(true);
    EXPECT_EQ(KeyValueStore::GetInt(GameConfig::MUSICSTATE, -1), 1);
    // The test does not ask for the track again, so the switch itself has to bring back the one
    // that was playing.
    EXPECT_EQ(Music(), "cityday");

    Switch(panel, "Sound")->SetIsOn(false);
    EXPECT_EQ(KeyValueStore::GetInt(GameConfig::SOUNDSTATE, -1), 0);
    // The channel is emptied first, so that a sound still running from earlier is not taken for
    // the one requested on the next line.
    AudioManager::EffectChannelA()->Stop();
    AudioManager::PlayAudioEffectA(AudioManager::BUTTONCLICK);
    EXPECT_FALSE(AudioManager::EffectChannelA()->isPlaying());
    Switch(panel, "Sound")->SetIsOn(true);
    AudioManager::PlayAudioEffectA(AudioManager::BUTTONCLICK);
    EXPECT_TRUE(AudioManager::EffectChannelA()->isPlaying());
}

TEST_F(UI_setTest, TheLanguageIsStoredForTheNextStart) {
    // The language is written before the reset, because the next instance reads it when it is
    // created.
    KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::Chinese);
    LocalizationManager::ResetInstance();
    UI_set* panel = Open();
    EXPECT_EQ(TextOf(panel->text_title.Get()), "设置");
    EXPECT_EQ(Rows(panel->lanGrid.Get()), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(TextOf(panel->lanGrid->Find("2")->GetChild(0)), "繁体中文");
    panel->ClickNextPage(Type::SetLanguage);
    EXPECT_TRUE(panel->languagePanel->activeSelf());
    EXPECT_TRUE(panel->LanguageToggles()[0]->isOn());
    // Choosing entry 1 stores 10 and turns entry 0 off, while the title and curLanguage (6) stay
    // as they were. Reopening the panel does not change that either; it takes a new
    // LocalizationManager.
    panel->LanguageToggles()[1]->SetIsOn(true);  // English
    EXPECT_EQ(KeyValueStore::GetInt(LocalizationManager::LASTLANGUAGE), 10);
    EXPECT_FALSE(panel->LanguageToggles()[0]->isOn());
    EXPECT_EQ(TextOf(panel->text_title.Get()), "设置");
    EXPECT_EQ(LocalizationManager::GetInstance().curLanguage, 6);
    ui->CloseUI(UI_set::UINAME);
    Frames(1);
    EXPECT_EQ(TextOf(Open()->text_title.Get()), "设置");  // still this run's language
    ui->CloseUI(UI_set::UINAME);
    Frames(1);

    // The next start reads the stored language.
    LocalizationManager::ResetInstance();
    panel = Open();
    EXPECT_EQ(TextOf(panel->text_title.Get()), "Settings");
    panel->ClickNextPage(Type::SetLanguage);
    EXPECT_TRUE(panel->LanguageToggles()[1]->isOn());

    struct Case {
        int32_t language;
        int entry;
    };
    // Codes 6, 10 and 41 map to entries 0, 1 and 2. Codes 7 and 40 map to -1, which equals no i in
    // the loop below, so all three toggles must be off.
    for (const Case& c : {Case{6, 0}, Case{10, 1}, Case{41, 2}, Case{7, -1}, Case{40, -1}}) {
        SCOPED_TRACE(c.language);
        ui->CloseUI(UI_set::UINAME);
        Frames(1);
        KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, c.language);
        LocalizationManager::ResetInstance();
        panel = Open();
        panel->ClickNextPage(Type::SetLanguage);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel->LanguageToggles()[static_cast<size_t>(i)]->isOn(), i == c.entry);
        // Opening the list chose the language in use again; another one stays as stored.
        EXPECT_EQ(KeyValueStore::GetInt(LocalizationManager::LASTLANGUAGE), c.language);
        EXPECT_EQ(UI_set::EntryOfLanguage(c.language), c.entry);
    }
    EXPECT_EQ(UI_set::LanguageOfEntry(0), 6);
    EXPECT_EQ(UI_set::LanguageOfEntry(1), 10);
    EXPECT_EQ(UI_set::LanguageOfEntry(2), 41);
}

TEST_F(UI_setTest, CloseHidesTheLanguageListFirstThenClosesAndShowsTheBottomBar) {
    UI_set* panel = Open();
    GameObject* bag = UI_MainMenu_Bottom::Instance()->showBagBtn->gameObject();
    // The bag button is hidden by hand, so its return can be put down to the panel closing. It
    // must still be hidden after the first click, which closes just the language list.
    bag->SetActive(false);
    panel->ClickNextPage(Type::SetLanguage);
    panel->Click_Close();
    EXPECT_FALSE(panel->languagePanel->activeSelf());
    EXPECT_TRUE(ui->IsUIOpen(UI_set::UINAME));
    EXPECT_FALSE(bag->activeSelf());
    panel->Click_Close();
    EXPECT_FALSE(ui->IsUIOpen(UI_set::UINAME));
    EXPECT_TRUE(bag->activeSelf());
    // The list's own close button only hides the list.
    Frames(1);
    panel = Open();
    panel->ClickNextPage(Type::SetLanguage);
    panel->BtnCloseLan->onClick.Invoke();
    EXPECT_FALSE(panel->languagePanel->activeSelf());
    EXPECT_TRUE(ui->IsUIOpen(UI_set::UINAME));
}

TEST_F(UI_setTest, HelpGoesFromTopicsToPagesToTextAndBackInSteps) {
    UI_set* panel = Open();
    GameObject* list = panel->gameHelpScrollView.Get();
    EXPECT_FALSE(panel->gameHelpUIPanel->activeSelf());
    panel->ClickNextPage(Type::SetItemTypeGamesHelp);
    EXPECT_TRUE(panel->gameHelpUIPanel->activeSelf());
    EXPECT_EQ(TextOf(panel->txtHelpContentTitle.Get()), "Help");
    // The feedback form's way in stays first; the topics follow in order of appearance.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"FeedBack", "1", "2", "3"}));
    EXPECT_EQ(TextOf(list->Find("1")->GetChild(0)), "Building the City");
    EXPECT_EQ(TextOf(panel->btn_Open_FeedBack->gameObject()->GetChild(0)), "Feedback");

    // The same scroll view serves both levels: clicking topic 1 replaces rows 1 to 3 with its
    // pages 101 to 104, and HelpLevel goes from 0 to 1.
    list->Find("1/Button")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(panel->HelpLevel(), 1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"FeedBack", "101", "102", "103", "104"}));
    EXPECT_EQ(TextOf(list->Find("101")->GetChild(0)), "Roads and Deliveries");

    list->Find("102/Button")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_TRUE(panel->gameHelpContentUIPanel->activeSelf());
    const std::string text = TextOf(panel->gameHelpTextContentsList.Get());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("Farms, ranches, sawmills and mines make raw materials", 0), 0u) << text;
    EXPECT_NE(text.find("\n"), std::string::npos);
    // A backslash followed by the letter n must not reach the screen; the check before it makes
    // sure that real line breaks do.
    EXPECT_EQ(text.find("\\n"), std::string::npos);

    panel->btn_Close_GameHelpContent->onClick.Invoke();
    EXPECT_FALSE(panel->gameHelpContentUIPanel->activeSelf());
    EXPECT_TRUE(panel->gameHelpUIPanel->activeSelf());
    // One button does two jobs by level: from the pages it returns to the topics and keeps the
    // panel open, and from the topics it hides the panel.
    panel->btn_Close_GameHelp->onClick.Invoke();  // pages -> topics
    EXPECT_EQ(panel->HelpLevel(), 0);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"FeedBack", "1", "2", "3"}));
    EXPECT_TRUE(panel->gameHelpUIPanel->activeSelf());
    panel->btn_Close_GameHelp->onClick.Invoke();  // topics -> hidden
    EXPECT_FALSE(panel->gameHelpUIPanel->activeSelf());
}

TEST_F(UI_setTest, TheFeedbackFormOnlyWritesTheLog) {
    UI_set* panel = Open();
    EXPECT_FALSE(panel->problemFeedBack->activeSelf());
    panel->ClickNextPage(Type::SetItemTypeGamesHelp);
    panel->btn_Open_FeedBack->onClick.Invoke();
    EXPECT_TRUE(panel->problemFeedBack->activeSelf());
    panel->feedBack_Content->SetText("The car is stuck");
    panel->feedBack_Email->SetText("mayor@example.org");
    panel->feedBack_UseId->SetText("42");
    // Capturing starts after the form is filled in, so the five lines counted below come from the
    // send button alone.
    testsupport::LogCapture log;
    panel->btn_Send_FeedBack->onClick.Invoke();
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_TRUE(log.Contains("Problem FeedBack:发送"));
    EXPECT_TRUE(log.Contains("填写的内容:The car is stuck"));
    EXPECT_TRUE(log.Contains("Email:mayor@example.org"));
    EXPECT_TRUE(log.Contains("User Id:42"));
    EXPECT_TRUE(log.Contains("选择照片Url:"));
    // Sending leaves the form open; the cancel and close buttons are what hide it, and each is
    // tried from an open form.
    EXPECT_TRUE(panel->problemFeedBack->activeSelf());
    panel->btn_Cannel_FeedBack->onClick.Invoke();
    EXPECT_FALSE(panel->problemFeedBack->activeSelf());
    panel->btn_Open_FeedBack->onClick.Invoke();
    panel->btn_Close_FeedBack->onClick.Invoke();
    EXPECT_FALSE(panel->problemFeedBack->activeSelf());
}

}  // namespace
