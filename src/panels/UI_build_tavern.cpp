/*
 * Lays out and runs the panel where heroes are hired for gold and the offer can be rolled anew.
 * Build creates the objects and stores their handles, Awake ties buttons to methods, Start writes
 * fixed texts, and Init binds a building and fills in what depends on it. The offer lives in the
 * building's jiuguanData, fetched through Data() when needed, so the panel keeps no copy of it. A
 * card's object name holds its hero's instanceId, which links a click back to the hero. Refreshes
 * go through RefreshOK, unless the pay dialog is confirmed after the panel has gone.
 */
#include "panels/UI_build_tavern.h"

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "city/BuildingKinds.h"
#include "core/AnalyticsEvents.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/TavernConfig.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/motion/Tweens.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Guide.h"
#include "panels/BuildingPanelRules.h"
#include "panels/HeroBuildingParts.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_submenu_speedup.h"

using namespace engine;
using namespace engine::ui;
using namespace herobuildings;

namespace {

// Without a UIManager the message is dropped silently, so a caller still has to return on its own
// after a refusal.
void Toast(const std::optional<std::string>& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(text));
}

// A missing guide counts as no tutorial. Init asks this to roll a new offer on opening, and
// Click_BuyHero to waive the price.
bool GuideRuns() {
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide;
}

// The quality row of a tavern level; a level without its row takes the last (logged).
const TavernQualityOpenInfo* LevelRow(int32_t level) {
    const TavernConfig* config = TemplateDataManager::tavernConfig.get();
    if (!config) return nullptr;
    if (const TavernQualityOpenInfo* row = config->GetConfig(level)) return row;
    // Calling back() on an empty vector is undefined, so an empty table leaves here with null,
    // just as a missing config does. Callers have to check for null.
    if (config->qualityOpenInfo.empty()) return nullptr;
    Log::Error("tavern: no hero prices for level " + std::to_string(level) + "; the last level's are taken");
    return &config->qualityOpenInfo.back();
}

// Builds one hidden-or-shown slot of the offer without any hero data; SetHeroInfos fills it later
// by looking the children up by name, so a name changed here must be changed there and in Awake
// too.
GameObject* BuildCard(GameObject* parent, int i) {
    // The middle card is the origin: i = 0, 1, 2 gives x = -440, 0, 440. With cards 400 wide that
    // leaves a gap of 40 between neighbours.
    Image* card = MakePanel(parent, "card" + std::to_string(i),
                            Place::Center(400, 560, static_cast<float>(i - 1) * 440, 0), "ui_panel_dark");
    GameObject* c = Obj(card);
    MakeImage(c, "Icon", Place::At(Anchor::Top, 200, 200, 0, -30), "ui_icon_hero")->raycastTarget = false;
    QualityFrames(Obj(MakeNode(c, "Quality", Place::At(Anchor::Top, 200, 200, 0, -30))));
    StarRow(c, Place::At(Anchor::Top, 200, 24, 0, -236));
    AddOutline(Label(c, "TxtName", Place::At(Anchor::Top, 380, 50, 0, -266), 32));
    Label(c, "TxtRace", Place::At(Anchor::Top, 380, 40, 0, -316), 26);
    Label(c, "TxtClazz", Place::At(Anchor::Top, 380, 40, 0, -356), 26);
    Label(c, "TxtStrength", Place::At(Anchor::Top, 380, 40, 0, -396), 26);
    Button* buy = MakeButton(c, "BtnBuy", Place::At(Anchor::Bottom, 300, 90, 0, 24), "");
    // The button's own label is renamed, because SetHeroInfos writes the price through the path
    // "BtnBuy/TxtPrice".
    Obj(LabelOf(buy))->SetName("TxtPrice");
    return c;
}

}  // namespace

UI_build_tavern* UI_build_tavern::Instance() { return SoleInstance<UI_build_tavern>::Get(); }

// The handles set here are what Awake, Start and Init work on. Awake binds whatever they hold when
// it runs, so the layout has to be complete by then.
void UI_build_tavern::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_tavern>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.5f));
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1500, 960)));
    panel->txtTitle = MakeText(body, "txtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    panel->txtLevel = Label(body, "txtLevel", Place::At(Anchor::TopLeft, 200, 50, 40, -24), 30, Anchor::Left);
    panel->txtProsperity =
        Label(body, "txtProsperity", Place::At(Anchor::TopLeft, 200, 50, 240, -24), 30, Anchor::Left);
    panel->txtHint = Label(body, "txtHint", Place::TopStrip(44, 40, -90), 26);
    GameObject* cards = Obj(MakeNode(body, "heroItems", Place::Center(1400, 560, 0, 10)));
    for (int i = 0; i < 3; ++i) panel->heroItems[static_cast<size_t>(i)] = BuildCard(cards, i);
    GameObject* dial =
        Obj(MakeImage(body, "Dial", Place::At(Anchor::BottomLeft, 110, 110, 40, 30), "ui_round"));
    panel->point = Obj(MakeImage(dial, "point", Place::Center(8, 50, 0, 20), Color::FromHex(0x2B2B2B)));
    panel->txtTimerLabel =
        Label(body, "txtTimerLabel", Place::At(Anchor::BottomLeft, 260, 40, 170, 80), 26, Anchor::Left);
    panel->txtTimer =
        Label(body, "txtTimer", Place::At(Anchor::BottomLeft, 260, 40, 170, 36), 28, Anchor::Left);
    Button* refresh = MakeButton(body, "BtnRefresh", Place::At(Anchor::Bottom, 320, 96, 0, 30), "");
    // The free text and the price group share the one refresh button. CheckRefreshButtonState
    // shows one and hides the other, finding both by these names.
    Obj(LabelOf(refresh))->SetName("TxtFree");
    GameObject* group = Obj(MakeNode(Obj(refresh), "PriceGroup", Place::Fill()));
    MakeImage(group, "Icon", Place::At(Anchor::Left, 56, 56, 30), "ui_icon_diamond")->raycastTarget = false;
    Label(group, "TxtPrice", Place::At(Anchor::Left, 200, 60, 96), 30, Anchor::Left);
    Label(group, "TxtLabel", Place::TopStrip(30, 0, 26), 22);
    panel->BtnRefresh = refresh;
    panel->Btn_Upgrade =
        MakeButton(body, "Btn_Upgrade", Place::At(Anchor::BottomRight, 260, 96, -40, 30), "");
    panel->BtnHelp =
        MakeButton(body, "BtnHelp", Place::At(Anchor::TopLeft, 70, 70, 460, -14), "?", "ui_round");
    panel->btnClose_Back =
        MakeButton(body, "btnClose_Back", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
    panel->remind = Obj(Label(body, "remind", Place::TopStrip(40, 40, -130), 24));

    // Both popups are built once together with the panel. Start hides them, and later they are
    // only switched on and off, so their buttons need binding just once.
    GameObject* help = Obj(MakePanel(&root, "HelpPopup", Place::Center(1000, 700), "ui_panel"));
    MakeText(help, "txtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    Label(help, "txtContent", Place::Fill(40, 140, 40, 100), 26, Anchor::TopLeft);
    MakeButton(help, "BtnOk", Place::At(Anchor::Bottom, 260, 90, 0, 30), "");
    panel->helpPopup = help;

    GameObject* got = Obj(MakePanel(&root, "HeroInfoPopup", Place::Center(800, 700), "ui_panel"));
    MakeText(got, "txtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    MakeImage(got, "Icon", Place::Center(220, 220, 0, 60), "ui_icon_hero")->raycastTarget = false;
    QualityFrames(Obj(MakeNode(got, "Quality", Place::Center(220, 220, 0, 60))));
    StarRow(got, Place::Center(220, 24, 0, -70));
    Label(got, "TxtHint", Place::Center(700, 60, 0, -130), 30);
    MakeButton(got, "BtnOk", Place::At(Anchor::Bottom, 260, 90, 0, 30), "");
    panel->heroInfoPopup = got;
}

void UI_build_tavern::Awake() {
    SoleInstance<UI_build_tavern>::Claim(this);
    // The button callbacks hold a handle instead of a raw this and look the panel up at the click,
    // so a click that finds no panel does nothing.
    Handle<UI_build_tavern> self(this);
    auto on = [self](void (UI_build_tavern::*fn)()) {
        return [self, fn] {
            if (UI_build_tavern* p = self.Get()) (p->*fn)();
        };
    };
    SetButton(btnClose_Back.Get(), on(&UI_build_tavern::Click_Close));
    SetButton(BtnRefresh.Get(), on(&UI_build_tavern::Click_Refresh));
    SetButton(Btn_Upgrade.Get(), on(&UI_build_tavern::Click_Upgrade));
    SetButton(BtnHelp.Get(), on(&UI_build_tavern::Click_Help));
    if (GameObject* help = helpPopup.Get())
        SetButton(FindIn<Button>(help, "BtnOk"), on(&UI_build_tavern::ClickCloseHelp));
    if (GameObject* got = heroInfoPopup.Get())
        SetButton(FindIn<Button>(got, "BtnOk"), on(&UI_build_tavern::ClickCloseHeroInfo));
    for (size_t i = 0; i < heroItems.size(); ++i) {
        GameObject* card = heroItems[i].Get();
        Button* buy = card ? FindIn<Button>(card, "BtnBuy") : nullptr;
        buyHeroBtns[i] = buy;
        // The callback is tied to the card, not to a hero. Which hero is meant is read from the
        // card's name at the click, so SetHeroInfos can put new heroes on the same cards without
        // binding again.
        Handle<GameObject> c(card);
        SetButton(buy, [self, c] {
            if (UI_build_tavern* p = self.Get()) p->Click_BuyHero(c.Get());
        });
    }
}

void UI_build_tavern::Start() {
    SetActive(helpPopup.Get(), false);
    SetActive(heroInfoPopup.Get(), false);
    SetActive(remind.Get(), false);
    SetText(txtTitle.Get(), Key(TextConstant::tavern_title()));
    SetText(txtTimerLabel.Get(), Key(TextConstant::tavern_refreshtimelabel()));
    if (Button* refresh = BtnRefresh.Get()) {
        SetText(FindIn<Text>(refresh->gameObject(), "TxtFree"), Key(TextConstant::tavern_refreshfreetext()));
        if (GameObject* group = refresh->gameObject()->Find("PriceGroup"))
            if (Text* label = FindIn<Text>(group, "TxtLabel"))
                label->SetText(Key(TextConstant::tavern_refreshpaytext()));
    }
    if (GameObject* got = heroInfoPopup.Get()) {
        SetText(FindIn<Text>(got, "txtTitle"), Key(TextConstant::tavern_getuititle()));
        SetText(LabelOf(FindIn<Button>(got, "BtnOk")), TextConstant::commonbtn_ok());
    }
    SetText(LabelOf(Btn_Upgrade.Get()), Key(TextConstant::upgrade_upgradehint()));
    // The hint names the highest quality at the tavern's level, in that quality's colour. It is
    // written only here, so Init must have bound the tavern before Start runs; otherwise the text
    // stays as Build left it.
    const Structure* building = tavern.Get();
    if (const TavernQualityOpenInfo* row = building ? LevelRow(building->Data().level) : nullptr) {
        const int32_t q = row->qualityMax;
        SetText(txtHint.Get(), FormatText(Key(TextConstant::tavern_upgradeint()),
                                          QualityColoured(Entry(TextConstant::qualityColorDesc(), q), q)));
    }
}

void UI_build_tavern::Update() {
    if (const JiuguanData* data = Data())
        SetText(txtTimer.Get(), ReplaceLineBreaks(GetTime(data->currentTime)));
}

// The pointer leads into the building's own data, so changes through it change the tavern itself.
// It is null while no building is bound, and it should not be kept beyond the call that asked for
// it.
JiuguanData* UI_build_tavern::Data() const {
    Structure* building = tavern.Get();
    return building ? &building->Data().jiuguanData : nullptr;
}

void UI_build_tavern::Init(Structure* building) {
    // The handle is set before the null check, so opening without a tavern also clears an earlier
    // binding, and Data() then returns null for the other methods.
    tavern = building;
    jiuguan = dynamic_cast<Jiuguan*>(building);
    if (!building) {
        Log::Error("tavern panel: the city has no tavern; the panel closes");
        Click_Close();
        return;
    }
    CheckUpgradeBtnState();
    JiuguanData& data = building->Data().jiuguanData;
    // The roll has to come before SetHeroInfos, which would otherwise hide the cards of an empty
    // offer. During the tutorial the offer is rolled on each Init, even if heroes are left.
    // Neither case raises refreshCount, so the player's next refresh costs what it did before.
    if (GuideRuns() || data.heros.empty()) Jiuguan::RandomHeros(building->Data());
    const BuildingTemplate* t = building->Template();
    SetText(txtProsperity.Get(), "+" + std::to_string(t ? t->addProsperity : 0));
    SetText(txtLevel.Get(), t ? t->Level : building->Data().level);
    CheckRefreshButtonState();
    // Called directly so that the countdown is already filled in when Init returns, without
    // waiting for the next frame.
    Update();
    SetHeroInfos();
    if (GameObject* dial = point.Get()) {
        // The hand is put back to zero first, so that a repeated Init starts the turn from the top
        // again.
        dial->SetLocalEulerAngles({0, 0, 0});
        // The angle must be taken as given: -359 degrees ends at the same place as +1, so a mode
        // that picks the shortest way would move the hand by one degree instead of almost a full
        // turn.
        Tweens::RotateLocal(dial, {0, 0, -359}, static_cast<float>(data.RefreshInterval()),
                            engine::RotateMode::AsGiven);
    }
}

void UI_build_tavern::CheckUpgradeBtnState() {
    BuildingPanelRules::SetUpgradeButton(Btn_Upgrade.Get(), tavern.Get());
}

int32_t UI_build_tavern::HeroPrice(int32_t quality) const {
    const Structure* building = tavern.Get();
    const TavernQualityOpenInfo* row = building ? LevelRow(building->Data().level) : nullptr;
    // The negative check must stand before the cast, since -1 as size_t becomes a huge number.
    // With five prices in the row, quality 4 reads the last one, while quality 5 is logged and
    // gives -1.
    if (!row || quality < 0 || static_cast<size_t>(quality) >= row->price.size()) {
        Log::Error("tavern: no price for a hero of quality " + std::to_string(quality));
        return -1;
    }
    return row->price[static_cast<size_t>(quality)];
}

// Card i shows heros[i]. A slot past the end of the list or with an empty pointer hides its card,
// so an offer of two heroes leaves the third card dark. Init and RefreshOK call this after the
// offer has changed.
void UI_build_tavern::SetHeroInfos() {
    const JiuguanData* data = Data();
    if (!data) return;
    const auto races = TextConstant::personTypes();
    const auto classes = TextConstant::ClazzDesc();
    for (size_t i = 0; i < heroItems.size(); ++i) {
        GameObject* card = heroItems[i].Get();
        if (!card) continue;
        if (i >= data->heros.size() || !data->heros[i]) {
            card->SetActive(false);
            continue;
        }
        const HeroData& hero = *data->heros[i];
        card->SetActive(true);
        // Click_BuyHero turns this name back into a number and looks the hero up by it, so nothing
        // else may rename the card.
        card->SetName(std::to_string(hero.instanceId));
        card->SetLocalScale({1, 1, 1});
        // If the icon cannot be loaded, the card keeps the picture it had.
        if (SpritePtr icon = ResourcesManager::LoadIconSprite(hero.icon.value_or("")))
            SetImage(card->Find("Icon"), icon);
        SetQuality(card->Find("Quality"), hero.quality);
        SetStars(card->Find("Stars"), hero.stars);
        SetText(FindIn<Text>(card, "TxtRace"), Entry(races, hero.personType));
        SetText(FindIn<Text>(card, "TxtClazz"),
                Key(TextConstant::tavern_heroclazz()) + Entry(classes, hero.clazz));
        SetText(FindIn<Text>(card, "TxtStrength"), hero.strength);
        SetQualityName(FindIn<Text>(card, "TxtName"), hero.name.value_or(""), hero.quality);
        const int32_t price = HeroPrice(hero.quality);
        // HeroPrice reports a missing price as -1. The card then shows "--", and Click_BuyHero
        // refuses the hire.
        SetText(FindIn<Text>(card, "BtnBuy/TxtPrice"), price >= 0 ? std::to_string(price) : "--");
    }
}

void UI_build_tavern::CheckRefreshButtonState() {
    const JiuguanData* data = Data();
    Button* refresh = BtnRefresh.Get();
    if (!data || !refresh) return;
    GameObject* b = refresh->gameObject();
    // With refreshCount 0 the free text shows; once RefreshOK has raised it to 1 the price group
    // takes its place. Call this again after each change of the count.
    SetActive(b->Find("TxtFree"), data->refreshCount <= 0);
    GameObject* group = b->Find("PriceGroup");
    SetActive(group, data->refreshCount > 0);
    // An item id of -1 means there is nothing to look up, so the icon and price are left
    // untouched.
    if (group && data->RefreshItemId() != -1 && data->refreshCount > 0) {
        if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(data->RefreshItemId()))
            SetImage(group->Find("Icon"), ResourcesManager::LoadIconSprite(item->icon));
        SetText(FindIn<Text>(group, "TxtPrice"), data->GetRefreshPrice());
    }
}

void UI_build_tavern::Click_BuyHero(GameObject* card) {
    JiuguanData* data = Data();
    std::optional<int32_t> insId = NameNumber(card);
    if (!data || !insId || !GameMain::player) return;
    // The shared pointer taken here keeps the hero alive after RemoveHero drops it from the offer,
    // until ActorsManager has it.
    std::shared_ptr<HeroData> hero = data->GetHeroData(*insId);
    if (!hero) return;
    const int32_t price = HeroPrice(hero->quality);
    // This check also holds in the tutorial, where the price is waived: a hero without a price
    // cannot be hired at all. No gold has moved yet.
    if (price < 0) {
        Toast(TextConstant::NotEnoughCoin());
        return;
    }
    if (!GuideRuns()) {
        // The comparison is strict, so a player with 500 gold can pay a price of 500 and ends with
        // 0.
        if (GameMain::player->goldCoin < price) {
            Toast(TextConstant::NotEnoughCoin());
            return;
        }
        GameMain::player->DelGoldCoin(price);
    }
    if (GameObject* got = heroInfoPopup.Get()) {
        if (SpritePtr icon = ResourcesManager::LoadIconSprite(hero->icon.value_or("")))
            SetImage(got->Find("Icon"), icon);
        SetQuality(got->Find("Quality"), hero->quality);
        SetStars(got->Find("Stars"), hero->stars);
        SetText(FindIn<Text>(got, "TxtHint"),
                FormatText(Key(TextConstant::GetHeroHint()),
                           QualityColoured(hero->name.value_or(""), hero->quality)));
        got->SetActive(true);
    }
    // The hero leaves the offer under its old id, so this must come before the next line. The
    // offer and this pointer share one object, and once the new id is set the old one would no
    // longer match it.
    data->RemoveHero(*insId);
    hero->instanceId = ActorsManager::GetHeroNewInstanceId();
    ActorsManager::AddHero(hero);
    // Only this card is hidden; the others keep their heroes, names and prices without a new
    // SetHeroInfos.
    card->SetActive(false);
    AnalyticsEvents::TrackHeroSkills(hero->quality, hero->skill1);
    AnalyticsEvents::TrackHeroSkills(hero->quality, hero->skill2);
}

bool UI_build_tavern::IsHavePurpleHero() const {
    const JiuguanData* data = Data();
    if (!data) return false;
    for (const auto& hero : data->heros)
        if (hero)
            if (const RolePropertyTemplate* kind = hero->GetRolePropertyTemplate())
                if (kind->quality > 3) return true;
    return false;
}

void UI_build_tavern::OpenWarning() {
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    if (!confirm) {
        Log::Warning("tavern: there is no confirm dialog to warn with");
        return;
    }
    // The callback captures nothing and asks for the live panel when the player agrees.
    // Click_Refresh has cleared hadDel before coming here, so RefreshOK charges in the usual way.
    confirm->Init(
        [] {
            if (UI_build_tavern* p = UI_build_tavern::Instance()) p->RefreshOK();
        },
        nullptr, Key(TextConstant::tavern_warningtitle()), Key(TextConstant::tavern_warningcontent()));
}

// Chooses between a free refresh, the pay dialog and a direct charge. Each route that can lead to
// RefreshOK sets hadDel first, so a value left by a dialog the player dismissed does not carry
// over.
void UI_build_tavern::Click_Refresh() {
    JiuguanData* data = Data();
    if (!data) return;
    if (data->refreshCount <= 0) {
        hadDel = false;
        // RefreshOK charges by RefreshItemId alone and does not look at refreshCount, so the
        // refresh is free only while that id is neither diamonds nor gold.
        RefreshOK();
        CheckRefreshButtonState();
        return;
    }
    const int32_t item = data->RefreshItemId();
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    if (item == GameConfig::DIAMONDID && pay && pay->IsShowHint()) {
        hadDel = true;
        // The building is captured apart from the panel, so that a confirmed payment still reaches
        // it when the panel has been closed meanwhile.
        Handle<Structure> building = tavern;
        pay->Open(GameConfig::DIAMONDID, data->GetRefreshPrice(), Key(TextConstant::JiuguanRefresh()),
                  [building] {
                      // Reached through the live panel only; paid is paid without it.
                      if (UI_build_tavern* p = UI_build_tavern::Instance()) {
                          p->hadDel = true;
                          p->RefreshOK();
                      } else if (Structure* s = building.Get()) {
                          // These are the steps of RefreshOK without the charge and the display. A
                          // change to what a refresh does to the data has to be made in both
                          // places.
                          Jiuguan::RandomHeros(s->Data());
                          s->Data().jiuguanData.refreshCount += 1;
                          QuestionManager::Instance()->AddTavernRefresh(1);
                          GameDataManager::SavePlayerData();
                      }
                  });
        CheckRefreshButtonState();
        return;
    }
    if (item == GameConfig::DIAMONDID || item == GameConfig::GOLDCOINID) {
        hadDel = false;
        // The refresh waits for the player's answer here. Nothing has been charged or rolled, so
        // the button needs no update before returning.
        if (IsHavePurpleHero()) {
            OpenWarning();
            return;
        }
        RefreshOK();
    }
    CheckRefreshButtonState();
}

void UI_build_tavern::RefreshOK() {
    JiuguanData* data = Data();
    Structure* building = tavern.Get();
    if (!data || !building || !GameMain::player) return;
    // Price and item are read before refreshCount goes up, because both belong to the coming
    // refresh and may differ for the one after it.
    const int32_t price = data->GetRefreshPrice();
    const int32_t item = data->RefreshItemId();
    PlayerData& player = *GameMain::player;
    if (item == GameConfig::DIAMONDID) {
        // When hadDel is set the dialog has already taken the diamonds, so both the balance check
        // and the charge are skipped. Checking again could refuse a player who has just spent the
        // last of them.
        if (!hadDel) {
            if (player.diamond < price) {
                Toast(TextConstant::NotEnoughDiamon());
                return;
            }
            player.DelDiamond(price);
        }
    } else if (item == GameConfig::GOLDCOINID) {
        if (player.goldCoin < price) {
            Toast(TextConstant::NotEnoughCoin());
            return;
        }
        player.DelGoldCoin(price);
    }
    // One payment covers one refresh, so the flag is spent here.
    hadDel = false;
    Jiuguan::RandomHeros(building->Data());
    SetHeroInfos();
    // The count must rise before CheckRefreshButtonState, which shows the next price, and before
    // the save, which should hold the new offer, the count and the charge together.
    data->refreshCount += 1;
    QuestionManager::Instance()->AddTavernRefresh(1);
    CheckRefreshButtonState();
    GameDataManager::SavePlayerData();
}

void UI_build_tavern::Click_Upgrade() { BuildingPanelRules::ClickUpgrade(tavern.Get()); }

void UI_build_tavern::Click_Help() {
    GameObject* help = helpPopup.Get();
    if (!help) return;
    // The texts are written on each opening, so Start can leave this popup alone apart from hiding
    // it.
    if (Text* t = FindIn<Text>(help, "txtTitle")) t->SetText(Key(TextConstant::tavern_helptitle()));
    if (Text* t = FindIn<Text>(help, "txtContent"))
        t->SetText(ReplaceLineBreaks(Key(TextConstant::tavern_helpcontent())));
    if (Text* t = LabelOf(FindIn<Button>(help, "BtnOk"))) t->SetText(TextConstant::commonbtn_ok());
    help->SetActive(true);
}

void UI_build_tavern::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

void UI_build_tavern::ClickCloseHelp() { SetActive(helpPopup.Get(), false); }

void UI_build_tavern::ClickCloseHeroInfo() { SetActive(heroInfoPopup.Get(), false); }
