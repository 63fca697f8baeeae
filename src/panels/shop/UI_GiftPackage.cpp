/*
 * Builds the novice gift panel and fills it with one row for each piece of content. Build makes a
 * single row as a template; Start hides it, wires the buttons and calls Init, which copies the
 * template for each entry and passes the copy to SetItem. SetItem reaches a row's parts by child
 * position, so the order in which Build adds them must not change. Claiming goes through
 * NoviceGift and then closes the panel.
 */
#include "panels/shop/UI_GiftPackage.h"

#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/NoviceGift.h"
#include "panels/HeroBuildingParts.h"

using namespace engine;
using namespace engine::ui;
using herobuildings::Obj;

UI_GiftPackage* UI_GiftPackage::Instance() { return SoleInstance<UI_GiftPackage>::Get(); }

void UI_GiftPackage::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_GiftPackage>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.6f));  // takes every tap
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(900, 860)));
    Text* title = MakeText(body, "txtTitle", Place::TopStrip(70, 0, -14), "", th.titleSize, th.parchment);
    AddOutline(title);
    panel->txtTitle = title;
    panel->txtHint = MakeText(body, "txtHint", Place::TopStrip(60, 40, -88), "", 24, th.textLight);
    VerticalLayoutGroup* list = MakeColumn(body, "grid", Place::Fill(40, 150, 40, 160), 8);
    list->childAlignment = Anchor::Top;
    panel->grid = Obj(list);
    // The template hangs from the body and not from the grid, so the column lays out only the
    // copies that Init makes.
    GameObject* row = Obj(MakeNode(body, "giftItem", Place::Center(800, 84)));
    Image* icon = MakeImage(row, "Icon", Place::At(Anchor::Left, 72, 72, 10), "ui_icon_item");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    herobuildings::QualityFrames(Obj(MakeNode(row, "Quality", Place::At(Anchor::Left, 80, 80, 6))));
    GameObject* texts = Obj(MakeNode(row, "Texts", Place::Fill(100, 0, 16, 0)));
    // Name has to come before Count, since SetItem writes them as children 0 and 1 of this node.
    MakeText(texts, "Name", Place::Fill(0, 0, 160, 0), "", 28, th.textLight, Anchor::Left);
    MakeText(texts, "Count", Place::At(Anchor::Right, 150, 60), "", 30, th.brassLight, Anchor::Right);
    panel->giftItem = row;
    panel->btnClose =
        MakeButton(body, "btnClose", Place::At(Anchor::TopRight, 80, 80, -10, -10), "X", "ui_round");
    Button* buy = MakeButton(body, "btnBuy", Place::At(Anchor::Bottom, 300, 90, 0, 34), "", "ui_button_teal");
    panel->btnBuy = buy;
    panel->txtBtnLabel = LabelOf(buy);
}

void UI_GiftPackage::Awake() { SoleInstance<UI_GiftPackage>::Claim(this); }

void UI_GiftPackage::Start() {
    // Hidden before Init runs, so the blank template is not seen among the filled rows.
    SetActive(giftItem.Get(), false);
    Handle<UI_GiftPackage> self(this);
    SetButton(btnClose.Get(), [self] {
        if (UI_GiftPackage* p = self.Get()) p->Click_Close();
    });
    SetButton(btnBuy.Get(), [self] {
        if (UI_GiftPackage* p = self.Get()) p->ClickClaim();
    });
    SetText(txtBtnLabel.Get(), TextConstant::Text("novicegift_buybtnname").value_or(""));
    Init();
}

void UI_GiftPackage::Init() {
    giftId = GameConfig::noviceGiftId;
    giftGameItem = NoviceGift::Record();
    // Without a record only the buy button is hidden; the title and hint keep their empty text, no
    // rows are made, and the player can still close the panel.
    if (!giftGameItem) {
        Log::Warning("novice gift: item " + std::to_string(giftId) + " has no record; nothing to give");
        SetActive(btnBuy ? btnBuy->gameObject() : nullptr, false);
        return;
    }
    SetText(txtTitle.Get(), giftGameItem->name());
    SetText(txtHint.Get(), giftGameItem->description());
    GameObject* list = grid.Get();
    GameObject* rowTemplate = giftItem.Get();
    if (!list || !rowTemplate) return;
    const std::vector<NoviceGift::Content> contents = NoviceGift::Contents(*giftGameItem);
    // A gift with no contents offers no button, so there is nothing to claim.
    SetActive(btnBuy ? btnBuy->gameObject() : nullptr, !contents.empty());
    for (size_t i = 0; i < contents.size(); ++i) {
        const NoviceGift::Content& c = contents[i];
        // These defaults stand when the kind is neither equipment nor item or the id has no
        // record: the entry still gets a row, with its count but no icon or name.
        SpritePtr icon;
        int32_t quality = 0;
        std::string name;
        if (c.kind == NoviceGift::kKindEquip) {
            if (const GameEquipTemplate* e = GameEquipTemplateManager::GetGameEquipTemplate(c.id)) {
                icon = ResourcesManager::LoadIconSprite(e->icon);
                quality = e->quality;
                name = e->GetName();
            }
        } else if (c.kind == NoviceGift::kKindItem) {
            if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(c.id)) {
                icon = ResourcesManager::LoadIconSprite(item->icon);
                quality = item->quality;
                name = item->name();
            }
        }
        GameObject* row = GameObject::Instantiate(rowTemplate, list);
        row->SetName(std::to_string(i));
        // The copy is made from a template that Start switched off, so it has to be switched on
        // explicitly.
        row->SetActive(true);
        row->SetLocalScale({1, 1, 1});
        SetItem(row, icon, quality, name, c.count);
    }
}

void UI_GiftPackage::SetItem(GameObject* item, SpritePtr _icon, int32_t _quality, const std::string& _name,
                             int32_t _count) {
    // Guards the positional lookups below, which need the icon, quality and text children to be
    // there.
    if (!item || item->childCount() < 3) return;
    GameObject* icon = item->GetChild(0);
    // Without a sprite the icon is hidden; otherwise the template's placeholder image would show
    // as if it belonged to the entry.
    icon->SetActive(_icon != nullptr);
    if (_icon) SetImage(icon, _icon);
    SetQuality(item->GetChild(1), _quality);
    GameObject* texts = item->GetChild(2);
    SetText(texts, 0, _name);
    SetText(texts, 1, FormatText("x{0}", _count));
}

bool UI_GiftPackage::SendGift() { return NoviceGift::Send(); }

void UI_GiftPackage::ClickClaim() {
    SendGift();
    Click_Close();
    if (UIManager* ui = UIManager::Instance()) ui->HideNoviceGift();
}

// Closing alone neither sends the gift nor hides the gift button; ClickClaim does both around this
// call.
void UI_GiftPackage::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
