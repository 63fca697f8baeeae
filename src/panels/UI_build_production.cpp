#include "panels/UI_build_production.h"

#include "city/Structure.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/BuildingPanelRules.h"

using namespace engine;
using namespace engine::ui;

UI_build_production* UI_build_production::Instance() { return SoleInstance<UI_build_production>::Get(); }

void UI_build_production::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_production>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.5f));
    MakePanel(&root, "Plate", Place::Center(1000, 560));
    Text* name = MakeText(&root, "txtName", Place::Center(800, 70, 0, 200), "", th.titleSize, th.parchment);
    AddOutline(name);
    panel->txtName = name;
    panel->txtLevel =
        MakeText(&root, "txtLevel", Place::Center(800, 60, 0, 110), "", th.fontSize, th.textLight);
    panel->BtnUpgrade = MakeButton(&root, "BtnUpgrade", Place::Center(300, 100, 0, -170), "");
    panel->btnClose_Back =
        MakeButton(&root, "btnClose_Back", Place::Center(80, 80, 470, 250), "X", "ui_round");
}

void UI_build_production::Awake() {
    SoleInstance<UI_build_production>::Claim(this);
    Handle<UI_build_production> self(this);
    if (Button* b = BtnUpgrade.Get()) {
        b->onClick.AddListener([self] {
            if (UI_build_production* p = self.Get()) p->ClickUpgrade();
        });
        if (Text* label = LabelOf(b)) label->SetText(TextConstant::upgrade_upgradehint().value_or(""));
    }
    if (Button* b = btnClose_Back.Get())
        b->onClick.AddListener([self] {
            if (UI_build_production* p = self.Get()) p->ClickClose();
        });
}

void UI_build_production::Init(Structure* building) {
    structure = building;
    const BuildingTemplate* t = building ? building->Template() : nullptr;
    if (Text* name = txtName.Get()) name->SetText(t ? t->GetName() : "");
    if (Text* level = txtLevel.Get())
        level->SetText(TextConstant::herohouse_levellabel().value_or("") +
                       std::to_string(building ? building->Data().level : 0));
    BuildingPanelRules::SetUpgradeButton(BtnUpgrade.Get(), building);
}

void UI_build_production::ClickUpgrade() { BuildingPanelRules::ClickUpgrade(structure.Get()); }

void UI_build_production::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
