#include "panels/UI_build_factory.h"

#include "city/Structure.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/UI_build_select_hero.h"

using namespace engine;
using namespace engine::ui;

void HeroWorkPanel::BuildInto(GameObject& root, HeroWorkPanel* panel) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.5f));
    MakePanel(&root, "Plate", Place::Center(1000, 560));
    Text* name = MakeText(&root, "txtName", Place::Center(800, 70, 0, 200), "", th.titleSize, th.parchment);
    AddOutline(name);
    panel->txtName = name;
    panel->BtnAddHeroModel = MakeButton(&root, "BtnAddHeroModel", Place::Center(160, 160, 0, 0), "+");
    panel->btnClose_Back =
        MakeButton(&root, "btnClose_Back", Place::Center(80, 80, 470, 250), "X", "ui_round");
}

void HeroWorkPanel::Wire() {
    Handle<HeroWorkPanel> self(this);
    SetButton(BtnAddHeroModel.Get(), [self] {
        if (HeroWorkPanel* p = self.Get()) p->ClickAddHero();
    });
    SetButton(btnClose_Back.Get(), [self] {
        if (HeroWorkPanel* p = self.Get()) p->ClickClose();
    });
}

void HeroWorkPanel::Init(Structure* building) {
    structure = building;
    const BuildingTemplate* t = building ? building->Template() : nullptr;
    SetText(txtName.Get(), t ? t->GetName() : "");
}

void HeroWorkPanel::ClickAddHero() {
    Structure* building = structure.Get();
    UIManager* ui = UIManager::Instance();
    if (!building || !ui) return;
    ui->OpenUI(UI_build_select_hero::UINAME);
    Handle<HeroWorkPanel> self(this);
    if (UI_build_select_hero* picker = UI_build_select_hero::Instance())
        picker->Init(building, [self] {
            if (HeroWorkPanel* p = self.Get()) p->SetHeroModel();
        });
}

void HeroWorkPanel::SetHeroModel() {
    const Structure* building = structure.Get();
    Log::Info(std::string(TypeName()) + ": the working hero is now " +
              std::to_string(building ? building->Data().EnterHeroInsId : -1));
}

UI_build_factory* UI_build_factory::Instance() { return SoleInstance<UI_build_factory>::Get(); }

void UI_build_factory::Build(GameObject& root) { BuildInto(root, root.AddComponent<UI_build_factory>()); }

void UI_build_factory::Awake() {
    SoleInstance<UI_build_factory>::Claim(this);
    Wire();
}

void UI_build_factory::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UI_NAME);
}

UI_build_business* UI_build_business::Instance() { return SoleInstance<UI_build_business>::Get(); }

void UI_build_business::Build(GameObject& root) { BuildInto(root, root.AddComponent<UI_build_business>()); }

void UI_build_business::Awake() {
    SoleInstance<UI_build_business>::Claim(this);
    Wire();
}

void UI_build_business::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UI_NAME);
}
