/*
 * Lets the player change the piece a hero wears in one slot. ShowTargetEquipList is the way in: it
 * stores the hero and slot, fills the list with the worn piece and the fitting bag pieces, and
 * selects one of them. Each selection goes through ClickSelectEquip to ShowSelection, which
 * redraws the detail side and compares the piece with the worn one. ClickOk changes the hero and
 * then runs ShowTargetEquipList again, so the view is rebuilt from the hero and the bag. Rows and
 * their parts are found by child index, so the order in which Build creates them matters.
 */
#include "panels/heroes/UI_hero_equip_select.h"

#include <algorithm>

#include "army/Bag.h"
#include "army/HeroData.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameEquipTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/TextConstant.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/UI_hero_individual.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }
// An index outside the list gives an empty text, so an unknown type or class leaves a blank
// instead of reading past the end.
std::string Entry(const std::vector<std::string>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : "";
}
// Accepts a null parent and an index out of range and answers null to both, so lookups can be
// chained and checked once at the end.
GameObject* Child(GameObject* obj, int index) {
    return obj && index >= 0 && index < obj->childCount() ? obj->GetChild(index) : nullptr;
}

constexpr float kCell = 140;

// A row: selection (0), back (1), icon (2), quality frame (3), star (4), worn mark (5).
GameObject* MakeRow(GameObject* parent, const std::string& name, bool withButton) {
    // The children must be made in exactly this order, because SetEquipInfo and ClickSelectEquip
    // address them by index. A part added in between would shift those after it.
    Image* select = MakeImage(parent, name, Place::Center(kCell, kCell), "ui_frame");
    GameObject* row = Obj(select);
    select->raycastTarget = false;
    // The row's object carries the button; its own image is the back.
    GameObject* selection = Obj(MakeImage(row, "Select", Place::Fill(-6), "ui_select"));  // 0
    selection->GetComponent<Image>()->raycastTarget = false;
    Image* back = MakeImage(row, "Back", Place::Fill(), "ui_slot");                   // 1
    MakeImage(row, "Icon", Place::Fill(14), "ui_icon_equip")->raycastTarget = false;  // 2
    GameObject* quality = Obj(MakeNode(row, "Quality", Place::Fill()));               // 3
    for (int q = 1; q <= 6; ++q)
        MakeImage(quality, "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
    MakeImage(row, "Star", Place::At(Anchor::TopRight, 28, 28), "ui_star")->raycastTarget = false;        // 4
    MakeImage(row, "Worn", Place::At(Anchor::TopLeft, 48, 30, 4, -4), "ui_worn")->raycastTarget = false;  // 5
    // The back is the one image that can receive taps, since the other parts have raycastTarget
    // off and let them through. A row without a button switches the back off too.
    if (withButton) {
        auto* button = row->AddComponent<Button>();
        button->targetGraphic = back;
    } else {
        back->raycastTarget = false;
    }
    return row;
}

}  // namespace

UI_hero_equip_select* UI_hero_equip_select::Instance() { return SoleInstance<UI_hero_equip_select>::Get(); }

void UI_hero_equip_select::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* p = root.AddComponent<UI_hero_equip_select>();
    p->canvasGroup = AddCanvasGroup(&root);
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    p->btnClose_Back = back;
    GameObject* b = Obj(MakePanel(&root, "Body", Place::Center(1400, 820, 0, -30)));
    p->TxtTitle_Part = MakeText(b, "TxtTitle_Part", Place::TopStrip(70, 30, -14), "", th.titleSize);

    ScrollRect* list = MakeScrollGrid(b, "List", Place::Fill(30, 120, 720, 100), {kCell, kCell}, {12, 12}, 4,
                                      "ui_panel_dark");
    p->EquipList = list->content->gameObject();
    list->content->gameObject()->SetName("EquipList");
    // The worn row has to be the first child of the list: UpdateCurrEquip takes child 0, and bag
    // piece i goes to child i + 1. It is created once and only shown or hidden afterwards.
    MakeRow(p->EquipList.Get(), kWornRowName, true)->SetActive(false);
    // The template hangs under the body and not under the list, so it does not take up a child
    // index there.
    GameObject* itemTemplate = MakeRow(b, "EquipItem", true);
    itemTemplate->SetActive(false);
    p->EquipItem = itemTemplate;

    GameObject* detail = Obj(MakeNode(b, "Detail", Place::Fill(720, 120, 30, 100)));
    // The large row in the detail area has no button, so SetEquipInfo can fill it without
    // attaching a tap handler.
    p->CurEquipItem = MakeRow(detail, "CurEquipItem", false);
    RectTransform::Of(p->CurEquipItem.Get())->Apply(Place::At(Anchor::TopLeft, kCell, kCell, 0, 0));
    auto text = [detail, &th](const std::string& name, const Place& place, float size) {
        return MakeText(detail, name, place, "", size, th.textLight, Anchor::Left);
    };
    p->CurSelectEquipName = text("CurSelectEquipName", Place::At(Anchor::TopLeft, 480, 44, 160, 0), 32);
    p->CurSelectEquipType = text("CurSelectEquipType", Place::At(Anchor::TopLeft, 480, 36, 160, -48), 24);
    p->CurSelectEquipClazz = text("CurSelectEquipClazz", Place::At(Anchor::TopLeft, 480, 36, 160, -88), 24);
    p->txtFightPower = text("txtFightPower", Place::At(Anchor::TopLeft, 600, 40, 0, -160), 28);
    p->txtBasicPropLabel = text("txtBasicPropLabel", Place::At(Anchor::TopLeft, 600, 40, 0, -210), 28);
    VerticalLayoutGroup* lines =
        MakeColumn(detail, "BasicAttriPanel", Place::At(Anchor::TopLeft, 640, 220, 0, -254), 4);
    p->BasicAttriPanel = Obj(lines);
    // One line per property, in the order of the template's Properties, since the property index
    // is used directly as the child index.
    for (int i = 0; i < kAttributeLines; ++i) {
        Text* line = MakeText(Obj(lines), std::to_string(i), Place::Center(620, 40), "", 26, th.textLight,
                              Anchor::Left);
        Text* number = MakeText(Obj(line), "title_number_1", Place::At(Anchor::Left, 160, 40, 200), "", 26,
                                th.textLight, Anchor::Left);
        // The rise mark, rise number, fall mark and fall number are later fetched by child index,
        // so their order is fixed as well. The number object itself is found by its name.
        MakeImage(Obj(number), "Rise", Place::At(Anchor::Left, 24, 24, 170), "ui_arrow_up")->raycastTarget =
            false;
        MakeText(Obj(number), "RiseNumber", Place::At(Anchor::Left, 100, 40, 200), "", 26,
                 Color::FromHex(0x5FC46A), Anchor::Left);
        MakeImage(Obj(number), "Fall", Place::At(Anchor::Left, 24, 24, 170), "ui_arrow_down")->raycastTarget =
            false;
        MakeText(Obj(number), "FallNumber", Place::At(Anchor::Left, 100, 40, 200), "", 26,
                 Color::FromHex(0xE0523A), Anchor::Left);
    }
    p->txtAttachSkillLabel = text("txtAttachSkillLabel", Place::At(Anchor::TopLeft, 600, 40, 0, -490), 28);
    p->SkillTextPro = text("SkillTextPro", Place::At(Anchor::TopLeft, 640, 90, 0, -534), 22);

    Button* ok =
        MakeButton(b, "BtnOk", Place::At(Anchor::BottomRight, 260, 76, -330, 20), "", "ui_button_teal");
    p->BtnOk = ok;
    p->BtnCanale = MakeButton(b, "BtnCanale", Place::At(Anchor::BottomRight, 260, 76, -40, 20), "");
}

// ---------------------------------------------------------------- lifecycle

void UI_hero_equip_select::Awake() { SoleInstance<UI_hero_equip_select>::Claim(this); }

// Sets the captions that do not depend on the selection and connects the buttons. The OK caption
// is left out because ShowSelection changes it with every choice.
void UI_hero_equip_select::Start() {
    if (Button* cancel = BtnCanale.Get()) SetText(LabelOf(cancel), TextConstant::commonbtn_cancel());
    SetText(txtBasicPropLabel.Get(), Key(TextConstant::BaseAttributeLabel()));
    SetText(txtAttachSkillLabel.Get(), Key(TextConstant::hero_individual_skilllabel()) + ":");
    Handle<UI_hero_equip_select> self(this);
    SetButton(BtnOk.Get(), [self] {
        if (UI_hero_equip_select* p = self.Get()) p->ClickOk();
    });
    // The cancel button and the full-size back button share one handler, so a tap on either closes
    // the panel.
    auto cancel = [self] {
        if (UI_hero_equip_select* p = self.Get()) p->ClickCancel();
    };
    SetButton(BtnCanale.Get(), cancel);
    SetButton(btnClose_Back.Get(), cancel);
}

void UI_hero_equip_select::ShowUI() {
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

// ---------------------------------------------------------------- the lists

std::vector<std::shared_ptr<GameItem>> UI_hero_equip_select::FittingPieces(int equipPos, int32_t heroClazz) {
    std::vector<std::shared_ptr<GameItem>> pieces;
    if (!GameMain::player) return pieces;
    // Empty grids are skipped, and the slot and class test is left to
    // UI_hero_individual::FitsSlot. Each piece that passes must have an equipment template,
    // because the sort key reads its quality without a check.
    for (const BagGrid& grid : GameMain::player->bag.grids)
        if (grid.item && UI_hero_individual::FitsSlot(*grid.item, heroClazz, equipPos))
            pieces.push_back(grid.item);
    auto key = [](const GameItem& piece) {
        // Quality counts first and the instance id breaks ties: quality 5 with id 12 gives
        // 50000012 and comes before quality 4 with id 900, which gives 40000900. This holds while
        // ids stay below 10000000. The 64-bit type keeps the product from overflowing.
        return int64_t{piece.GetEquipTemplate()->quality} * 10000000 + piece.InstanceId;
    };
    std::stable_sort(pieces.begin(), pieces.end(),
                     [&key](const auto& a, const auto& b) { return key(*a) > key(*b); });
    return pieces;
}

// Rebuilds the whole view for one slot, both on opening and after a change. The hero may be null;
// the list is then empty and the detail side shows its placeholder texts.
void UI_hero_equip_select::ShowTargetEquipList(int equipPos, const std::shared_ptr<HeroData>& hero) {
    ShowUI();
    bagList.clear();
    curHero = hero;
    currPos = equipPos;
    SetText(TxtTitle_Part.Get(), Entry(TextConstant::bodyEquipPosDes(), equipPos));
    // Rows are kept between calls and only hidden here. Without this, a shorter list would still
    // show the last rows of a longer one.
    if (GameObject* list = EquipList.Get())
        for (auto& child : list->children()) child->SetActive(false);
    // Both pieces are dropped before the null check, so no piece from the previous hero or slot
    // can be worn or taken off by a later tap on OK.
    curEuiqpIns.reset();
    curSelectEuiqpIns.reset();
    if (!hero) {
        ShowSelection();
        return;
    }
    UpdateCurrEquip(equipPos, *hero);
    UpdateBagEquipList(equipPos, *hero);
    // The worn piece is selected first. With an empty slot the choice falls on the first bag
    // piece, which is the one of highest quality after the sort, and with neither the detail side
    // is shown empty.
    if (curEuiqpIns)
        ClickSelectEquip(Child(EquipList.Get(), 0), curEuiqpIns);
    else if (!bagList.empty())
        ClickSelectEquip(Child(EquipList.Get(), 1), bagList.front());
    else
        ShowSelection();
}

void UI_hero_equip_select::UpdateCurrEquip(int equipPos, const HeroData& hero) {
    // The piece is stored even when the row is missing, because ShowSelection and ClickOk compare
    // against it. An empty slot leaves row 0 hidden, so the bag rows still start at child 1.
    curEuiqpIns = hero.GetEquipByPos(equipPos);
    GameObject* row = Child(EquipList.Get(), 0);
    if (!curEuiqpIns || !row) return;
    row->SetActive(true);
    row->SetLocalScale({1, 1, 1});
    SetEquipInfo(row, curEuiqpIns, true);
}

void UI_hero_equip_select::UpdateBagEquipList(int equipPos, const HeroData& hero) {
    bagList = FittingPieces(equipPos, hero.clazz);
    GameObject* list = EquipList.Get();
    GameObject* templateRow = EquipItem.Get();
    if (!list || !templateRow) return;
    for (size_t i = 0; i < bagList.size(); ++i) {
        GameObject* row = Child(list, static_cast<int>(i) + 1);
        // Rows from earlier calls are used again and only the shortfall is created: with three bag
        // rows present and five pieces, children 1 to 3 are refilled and two more are cloned.
        if (!row) row = GameObject::Instantiate(templateRow, list);
        // The template is inactive and old rows were hidden by ShowTargetEquipList, so the row has
        // to be switched on in either case.
        row->SetActive(true);
        row->SetName(std::to_string(i));
        row->SetLocalScale({1, 1, 1});
        SetEquipInfo(row, bagList[i], false);
    }
}

// Fills a list row or the large detail row. Without a piece it hides the parts and returns early;
// with one it clears the selection mark, so ClickSelectEquip has to run after the rows are filled.
void UI_hero_equip_select::SetEquipInfo(GameObject* trans, const std::shared_ptr<GameItem>& gameItem,
                                        bool curEquip) {
    if (!trans) return;
    // A piece can lack a template; it is then drawn with no icon and with quality 0.
    const GameEquipTemplate* t = gameItem ? gameItem->GetEquipTemplate() : nullptr;
    if (!gameItem) {
        for (int part : {kRowQuality, kRowWorn, kRowSelect, kRowIcon}) SetActive(Child(trans, part), false);
        return;
    }
    GameObject* icon = Child(trans, kRowIcon);
    SetImage(icon ? icon->GetComponent<Image>() : nullptr,
             t ? ResourcesManager::LoadIconSprite(t->icon) : nullptr);
    SetQuality(Child(trans, kRowQuality), t ? t->quality : 0);
    SetActive(Child(trans, kRowQuality), true);
    SetActive(icon, true);
    SetActive(Child(trans, kRowWorn), curEquip);
    SetActive(Child(trans, kRowSelect), false);
    SetActive(Child(trans, 4), false);
    if (Button* button = trans->GetComponent<Button>()) {
        Handle<UI_hero_equip_select> self(this);
        Handle<GameObject> row = trans;
        // The handler holds the piece weakly, so a row left over from an earlier list does not
        // keep it alive. A tap after the piece is gone does nothing.
        std::weak_ptr<GameItem> piece = gameItem;
        SetButton(button, [self, row, piece] {
            UI_hero_equip_select* p = self.Get();
            std::shared_ptr<GameItem> item = piece.lock();
            if (p && item) p->ClickSelectEquip(row.Get(), item);
        });
    }
}

// Moves the selection mark by comparing each row with the tapped one, which leaves at most one
// marked. A null button clears every mark, but the piece is still selected.
void UI_hero_equip_select::ClickSelectEquip(GameObject* btn, const std::shared_ptr<GameItem>& gameItem) {
    if (GameObject* list = EquipList.Get())
        for (auto& child : list->children()) SetActive(Child(child.get(), kRowSelect), child.get() == btn);
    curSelectEuiqpIns = gameItem;
    ShowSelection();
}

// ---------------------------------------------------------------- the selection

void UI_hero_equip_select::ShowSelection() {
    const GameItem* piece = curSelectEuiqpIns.get();
    const GameEquipTemplate* t = piece ? piece->GetEquipTemplate() : nullptr;
    // All property lines are hidden first, since the loop at the end reaches only as many lines as
    // the new piece has properties.
    if (GameObject* lines = BasicAttriPanel.Get())
        for (auto& line : lines->children()) line->SetActive(false);
    if (Button* ok = BtnOk.Get()) {
        // Pieces are compared by instance id, so a second copy of the same equipment in the bag is
        // offered to wear and not to take off.
        const bool takeOff = piece && curEuiqpIns && curEuiqpIns->InstanceId == piece->InstanceId;
        SetText(LabelOf(ok),
                Key(takeOff ? TextConstant::hero_equip_takeoff() : TextConstant::hero_equip_wear()));
    }
    // Covers both no selection and a piece without a template: the labels stay, but their values
    // are empty.
    if (!t) {
        SetText(CurSelectEquipName.Get(), Key(TextConstant::hero_equip_nonehint()));
        SetText(CurSelectEquipType.Get(), FormatText(Key(TextConstant::TypeLabel()), ""));
        SetText(CurSelectEquipClazz.Get(), Key(TextConstant::herohouse_clazzlabel()) + ":");
        SetText(SkillTextPro.Get(), "");
        SetText(txtFightPower.Get(), Key(TextConstant::AttackPowerX()));
        SetEquipInfo(CurEquipItem.Get(), nullptr, false);
        return;
    }
    SetText(CurSelectEquipName.Get(), t->GetName());
    SetText(CurSelectEquipType.Get(),
            FormatText(Key(TextConstant::TypeLabel()), Entry(TextConstant::equipTypesDesc(), t->equipType)));
    SetText(CurSelectEquipClazz.Get(),
            FormatText(Key(TextConstant::ClazzLabel()), Entry(TextConstant::ClazzDesc(), t->clazz)));
    SetText(txtFightPower.Get(), Key(TextConstant::AttackPowerX()) + ":" + std::to_string(t->equipPower));
    const GameSkillTemplate* skill = GameSkillTemplateManager::GetGameSkillTemplate(t->skillId);
    SetText(SkillTextPro.Get(), skill ? skill->description() : "");
    SetEquipInfo(CurEquipItem.Get(), curSelectEuiqpIns, false);
    for (size_t i = 0; i < t->Properties.size(); ++i)
        SetCurrentEquipBasicAttributeInfo(static_cast<int>(i), t->Properties[i]);
}

void UI_hero_equip_select::SetCurrentEquipBasicAttributeInfo(int index, int32_t value) {
    GameObject* line = Child(BasicAttriPanel.Get(), index);
    // A property beyond the last line finds no child and is ignored.
    if (!line) return;
    // A property the piece does not have takes up no line, so the column shows only values other
    // than zero.
    if (value == 0) {
        line->SetActive(false);
        return;
    }
    line->SetActive(true);
    SetText(line->GetComponent<Text>(), Entry(TextConstant::RolePropertyDesc(), index));
    GameObject* number = line->Find("title_number_1");
    if (!number) return;
    SetText(number->GetComponent<Text>(), FormatText("+{0}", value));
    // Clears the marks of the previous comparison; otherwise a rise and a fall could be visible
    // together.
    for (auto& child : number->children()) child->SetActive(false);
    Text* rise = Child(number, kRiseNumber) ? Child(number, kRiseNumber)->GetComponent<Text>() : nullptr;
    Text* fall = Child(number, kFallNumber) ? Child(number, kFallNumber)->GetComponent<Text>() : nullptr;
    SetText(rise, "");
    SetText(fall, "");
    const GameEquipTemplate* worn = curEuiqpIns ? curEuiqpIns->GetEquipTemplate() : nullptr;
    // There is nothing to compare when the slot is empty or the worn piece itself is selected, so
    // the plain value stands alone.
    if (!curEuiqpIns || !curSelectEuiqpIns || curEuiqpIns->InstanceId == curSelectEuiqpIns->InstanceId)
        return;
    // A property missing from the worn piece counts as 0, so a selected value of 80 then shows a
    // rise of 80.
    const int32_t wornValue = worn && static_cast<size_t>(index) < worn->Properties.size()
                                  ? worn->Properties[static_cast<size_t>(index)]
                                  : 0;
    // With 120 selected and 150 worn the difference is -30, shown as the fall mark and "30",
    // because the mark already gives the direction.
    const int32_t difference = value - wornValue;
    if (difference > 0) {
        SetActive(Child(number, kRiseMark), true);
        SetActive(Child(number, kRiseNumber), true);
        SetText(rise, std::to_string(difference));
    } else if (difference < 0) {
        SetActive(Child(number, kFallMark), true);
        SetActive(Child(number, kFallNumber), true);
        // Widened before the sign is turned, since the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        SetText(fall, std::to_string(-int64_t{difference}));
    }
}

// ---------------------------------------------------------------- buttons

void UI_hero_equip_select::ClickOk() {
    // A local copy holds the hero for the whole call, while ShowTargetEquipList assigns curHero
    // again.
    std::shared_ptr<HeroData> hero = curHero;
    if (!curSelectEuiqpIns || !hero) return;
    // The same test as for the OK caption in ShowSelection; the two must stay alike, or the button
    // would do something other than it says.
    if (curEuiqpIns && curEuiqpIns->InstanceId == curSelectEuiqpIns->InstanceId)
        hero->SetEquipOff(currPos);
    else
        hero->SetEquipOn(currPos, curSelectEuiqpIns);
    // Must follow the change to the hero, because the worn piece and the bag are read again here.
    // The hero's detail panel, if there is one, is refreshed after that.
    ShowTargetEquipList(currPos, hero);
    if (UI_hero_individual* detail = UI_hero_individual::Instance()) {
        detail->Init(hero);
        detail->InitInfoTab();
    }
}

void UI_hero_equip_select::ClickCancel() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
