#include "panels/heroes/UI_hero_mainmenu.h"

#include <algorithm>

#include "army/HeroData.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/SpecialitySkillTemplate.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "engine/ui/RichText.h"
#include "panels/heroes/UI_hero_individual.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

constexpr float kRowW = 1420, kRowH = 150;
constexpr int kQualities = 6;
constexpr int kStars = 7;

void QualityFrames(GameObject* parent, const std::string& sprite = "ui_frame_q") {
    for (int q = 1; q <= kQualities; ++q)
        MakeImage(parent, "q" + std::to_string(q), Place::Fill(), sprite + std::to_string(q))->raycastTarget =
            false;
}

Text* RowText(GameObject* row, const std::string& name, const Place& place, float size = 28,
              Anchor align = Anchor::Left) {
    return MakeText(row, name, place, "", size, Theme::Get().textLight, align);
}

// The hidden row template: a button with the hero's parts by name.
GameObject* BuildRowTemplate(GameObject* parent) {
    Button* row = MakeButton(parent, "GoItem", Place::Center(kRowW, kRowH), "", "ui_panel_dark");
    GameObject* r = Obj(row);
    Obj(LabelOf(row))->SetActive(false);
    Image* icon = MakeImage(r, "Icon", Place::At(Anchor::Left, 120, 120, 16), "ui_icon_hero");
    icon->raycastTarget = false;
    QualityFrames(Obj(MakeNode(r, "Quality", Place::At(Anchor::Left, 120, 120, 16))));
    HorizontalLayoutGroup* stars = MakeRow(r, "Stars", Place::At(Anchor::BottomLeft, 120, 22, 16, 8), 0);
    stars->childAlignment = Anchor::Center;
    for (int i = 0; i < kStars; ++i)
        MakeImage(Obj(stars), "Star" + std::to_string(i), Place::Center(16, 16), "ui_star")->raycastTarget =
            false;
    AddOutline(RowText(r, "TxtName", Place::At(Anchor::TopLeft, 360, 48, 156, -14), 32));
    AddOutline(RowText(r, "TxtState", Place::At(Anchor::BottomLeft, 200, 40, 156, 16), 26));
    RowText(r, "TxtLevel", Place::At(Anchor::TopLeft, 120, 48, 520, -14), 32);
    RowText(r, "TxtStrength", Place::At(Anchor::BottomLeft, 180, 40, 360, 16), 26);
    RowText(r, "TxtPower", Place::At(Anchor::TopLeft, 260, 48, 650, -14), 28);
    RowText(r, "TxtClazzLabel", Place::At(Anchor::BottomLeft, 110, 40, 560, 16), 26);
    RowText(r, "TxtClazz", Place::At(Anchor::BottomLeft, 160, 40, 670, 16), 26);
    RowText(r, "TxtSpecialLabel", Place::At(Anchor::TopLeft, 170, 48, 930, -14), 26);
    RowText(r, "TxtSpecial", Place::At(Anchor::TopLeft, 300, 48, 1100, -14), 26);
    RectTransform* equips = MakeNode(r, "Equips", Place::At(Anchor::BottomRight, 420, 60, -20, 12));
    for (int k = 0; k < 5; ++k) {
        Image* slot = MakeImage(Obj(equips), std::to_string(k),
                                Place::At(Anchor::Left, 56, 56, static_cast<float>(k) * 70), "ui_slot");
        slot->raycastTarget = false;
        QualityFrames(Obj(slot));
    }
    MakeImage(r, "New", Place::At(Anchor::TopLeft, 48, 30, 8, -8), "ui_new")->raycastTarget = false;
    r->SetActive(false);
    return r;
}

Text* ChildText(GameObject* row, const char* name) { return FindIn<Text>(row, name); }

void SetOutlinedText(Text* text, const std::string& content, const std::string& outlineColour) {
    if (!text) return;
    text->SetText(content);
    Color c;
    if (auto* outline = text->gameObject()->GetComponent<Outline>())
        if (RichText::ParseColor(outlineColour, c)) outline->effectColor = c;
}

template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

}  // namespace

UI_hero_mainmenu* UI_hero_mainmenu::Instance() { return SoleInstance<UI_hero_mainmenu>::Get(); }

void UI_hero_mainmenu::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_hero_mainmenu>();
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    panel->btnClose_Back = back;

    Image* body = MakePanel(&root, "Body", Place::Center(1560, 900, 0, -30));
    GameObject* b = Obj(body);
    MakeText(b, "Title", Place::TopStrip(70, 30, -14), Key(TextConstant::herolist_title()), th.titleSize);
    panel->BtnClose = MakeButton(b, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
    RectTransform* tabs = MakeNode(b, "Toggles", Place::TopStrip(76, 40, -90));
    ToggleGroup* group = AddToggleGroup(Obj(tabs));
    panel->TogGroup = group;
    for (int i = 0; i < kTabCount; ++i)
        panel->Toggles.emplace_back(MakeToggle(Obj(tabs), std::to_string(i),
                                               Place::At(Anchor::Left, 250, 68, static_cast<float>(i) * 270),
                                               "", group, i == 0));
    ScrollRect* list = MakeScrollList(b, "List", Place::Fill(40, 90, 40, 180), true, 10, "ui_panel_dark");
    panel->GoList = list->content->gameObject();
    list->content->gameObject()->SetName("GoList");
    panel->GoItem = BuildRowTemplate(b);
    panel->TxtHeroCount = MakeText(b, "TxtHeroCount", Place::At(Anchor::BottomLeft, 420, 60, 44, 18), "", 30,
                                   th.textLight, Anchor::Left);
}

// ---------------------------------------------------------------- lifecycle

void UI_hero_mainmenu::Awake() {
    SoleInstance<UI_hero_mainmenu>::Claim(this);
    if (GameObject* row = GoItem.Get()) row->SetActive(false);
    Handle<UI_hero_mainmenu> self(this);
    auto close = [self] {
        if (UI_hero_mainmenu* p = self.Get()) p->ClickCloseUI();
    };
    SetButton(BtnClose.Get(), close);
    SetButton(btnClose_Back.Get(), close);
    Init();
    InitToggles();
}

void UI_hero_mainmenu::Start() {}

void UI_hero_mainmenu::Init() {
    CurrentTabIndex = 0;
    UpdateHeroWindowList();
}

void UI_hero_mainmenu::InitToggles() {
    const std::vector<std::string> labels = TextConstant::herolist_tablabels();
    Handle<UI_hero_mainmenu> self(this);
    for (size_t i = 0; i < Toggles.size(); ++i) {
        Toggle* tab = Toggles[i].Get();
        if (!tab) continue;
        for (auto& child : tab->gameObject()->children())
            if (auto* label = child->GetComponent<Text>()) label->SetText(i < labels.size() ? labels[i] : "");
        const int index = static_cast<int>(i);
        tab->onValueChanged.AddListener([self, index](bool on) {
            UI_hero_mainmenu* p = self.Get();
            if (!p || !on) return;
            p->CurrentTabIndex = index;
            p->UpdateHeroWindowList();
        });
    }
}

// ---------------------------------------------------------------- the list

bool UI_hero_mainmenu::TabShows(int tab, int32_t clazz) {
    using C = GameConfig::ClazzType;
    switch (tab) {
        case 0:
            return true;
        case 1:
            return clazz == EnumValue(C::JIANSHI) || clazz == EnumValue(C::YONGSHI);
        case 2:
            return clazz == EnumValue(C::QIANGSHOU) || clazz == EnumValue(C::SHUANGQIANGSHOU);
        case 3:
            return clazz == EnumValue(C::GONGJIANSHOU);
        case 4:
            return clazz == EnumValue(C::QISHI);
        default:
            return false;
    }
}

std::vector<std::shared_ptr<HeroData>> UI_hero_mainmenu::SortHerolList(
    const std::vector<std::shared_ptr<HeroData>>& heroList) const {
    std::vector<std::shared_ptr<HeroData>> shown;
    for (const auto& hero : heroList)
        if (hero && TabShows(CurrentTabIndex, hero->clazz)) shown.push_back(hero);
    // Power read once per hero: a sort would otherwise reckon it at every comparison.
    std::vector<std::pair<int32_t, std::shared_ptr<HeroData>>> keyed;
    keyed.reserve(shown.size());
    for (auto& hero : shown) keyed.emplace_back(hero->power(), std::move(hero));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    shown.clear();
    for (auto& [power, hero] : keyed) shown.push_back(std::move(hero));
    return shown;
}

void UI_hero_mainmenu::UpdateHeroWindowList() {
    GameObject* list = GoList.Get();
    GameObject* templateRow = GoItem.Get();
    static const std::vector<std::shared_ptr<HeroData>> none;
    const auto& all = GameMain::player ? GameMain::player->herosData : none;
    std::vector<std::shared_ptr<HeroData>> heroes = SortHerolList(all);
    if (Text* count = TxtHeroCount.Get())
        count->SetText(FormatText(Key(TextConstant::HadHeroCount()), static_cast<int32_t>(heroes.size())));
    if (!list || !templateRow) return;
    for (auto& child : list->children()) child->SetActive(false);
    Handle<UI_hero_mainmenu> self(this);
    for (size_t i = 0; i < heroes.size(); ++i) {
        GameObject* row =
            static_cast<int>(i) < list->childCount() ? list->GetChild(static_cast<int>(i)) : nullptr;
        if (!row) {
            row = GameObject::Instantiate(templateRow, list);
            row->SetLocalScale({1, 1, 1});
        }
        row->SetActive(true);
        row->SetName(std::to_string(i));
        SetHeroItem(row, *heroes[i]);
        std::weak_ptr<HeroData> hero = heroes[i];
        SetButton(row->GetComponent<Button>(), [self, hero] {
            UI_hero_mainmenu* p = self.Get();
            std::shared_ptr<HeroData> h = hero.lock();
            if (p && h) p->ClickOpenHeroInfo(h);
        });
    }
}

void UI_hero_mainmenu::SetHeroItem(GameObject* item, const HeroData& heroInfo) {
    if (!item) return;
    const std::string name = heroInfo.name.value_or("");
    if (Text* t = ChildText(item, "TxtName")) SetText(t, name, heroInfo.quality);
    const std::vector<std::string> states = TextConstant::HeroWorkStateDesc();
    const std::string* state = At(states, heroInfo.state);
    const std::string* outline = At(GameConfig::HeroStateOutlineColor, heroInfo.state);
    SetOutlinedText(ChildText(item, "TxtState"), state ? *state : "", outline ? *outline : "");
    SetText(ChildText(item, "TxtStrength"), FormatText("{0}/{1}", heroInfo.strength, heroInfo.strengthMax));
    SetText(ChildText(item, "TxtPower"),
            Key(TextConstant::AttackPowerX()) + ":" + std::to_string(heroInfo.power()));
    SetText(ChildText(item, "TxtLevel"), heroInfo.level);
    SetText(ChildText(item, "TxtClazzLabel"), FormatText(Key(TextConstant::ClazzLabel()), ""));
    const std::vector<std::string> classes = TextConstant::ClazzDesc();
    const std::string* clazz = At(classes, heroInfo.clazz);
    SetText(ChildText(item, "TxtClazz"), clazz ? *clazz : "");
    SetText(ChildText(item, "TxtSpecialLabel"), FormatText(Key(TextConstant::herolist_speciallabel()), ""));
    const SpecialitySkillTemplate* speciality =
        TemplateDataManager::GetSpecialityTemplate(heroInfo.specialitySkill);
    SetText(ChildText(item, "TxtSpecial"),
            speciality ? speciality->name() : Key(TextConstant::tuitu_monsterui_nobosstext()));
    SetImage(FindIn<Image>(item, "Icon"), ResourcesManager::LoadIconSprite(heroInfo.icon.value_or("")));
    SetQuality(item->Find("Quality"), heroInfo.quality);
    SetStars(item->Find("Stars"), heroInfo.stars);
    ShowHeroEquipQulityIcon(item->Find("Equips"), heroInfo);
    const std::vector<int32_t>& fresh = LocalDataManager::AddHeroInsIds();
    SetActive(item->Find("New"), std::find(fresh.begin(), fresh.end(), heroInfo.instanceId) != fresh.end());
}

void UI_hero_mainmenu::ShowHeroEquipQulityIcon(GameObject* equipIconTrans, const HeroData& heroInfo) {
    if (!equipIconTrans) return;
    for (int k = 0; k < 5 && k < equipIconTrans->childCount(); ++k) {
        GameObject* marker = equipIconTrans->GetChild(k);
        for (auto& frame : marker->children()) frame->SetActive(false);
        std::shared_ptr<GameItem> piece = heroInfo.GetEquipByPos(k);
        if (const GameEquipTemplate* t = piece ? piece->GetEquipTemplate() : nullptr)
            SetQuality(marker, t->quality);
    }
}

// ---------------------------------------------------------------- buttons

void UI_hero_mainmenu::ClickOpenHeroInfo(const std::shared_ptr<HeroData>& heroinfo) {
    if (!heroinfo) return;
    UI_hero_individual* detail = UI_hero_individual::Instance();
    if (!detail) {
        if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UI_hero_individual::UINAME);
        detail = UI_hero_individual::Instance();
    } else {
        detail->ShowMainUI();
    }
    if (detail) detail->Init(heroinfo);
}

void UI_hero_mainmenu::ClickCloseUI() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseUIWithOutDelayClick(UINAME);
        ui->CloseUI(UI_hero_individual::UINAME);
    }
    LocalDataManager::AddHeroInsIds({});
}
