/*
 * Shows short notices that grow in place, pause, then rise and fade. AddItemInfoTip queues a
 * notice, UpdateAutoShowItem gives it to an idle tip or makes a new one up to a maximum, and
 * CheackNeedUpdateNewTip starts the ready tip that was filled first. LateUpdate moves the tips
 * through Change and Move to Null, and a tip calls back into the manager on entering Move and
 * Null. One tip at a time is in Change, which keeps a new notice from growing over the last. Once
 * the queue is empty and the tips are all idle, the panel closes itself.
 */
#include "city/BuoyancyPromptManager.h"

#include <algorithm>

#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/ui/Builder.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace engine::ui;

namespace {

constexpr float kAreaWidth = 640;
constexpr float kAreaHeight = 480;  // a tip rises longer than a second: it fades out before its end
constexpr float kTipWidth = 460;
constexpr float kTipHeight = 64;
// A scale that reached 1.2 by steps of 0.15 may sit a rounding error above it.
constexpr float kScaleSlack = 1e-4f;

GameObject* Find(GameObject* root, const std::string& path) { return root ? root->Find(path) : nullptr; }

// A missing root, node or Text is passed over silently, so the paths have to match the names given
// in Build.
void SetText(GameObject* root, const std::string& path, const std::string& text) {
    if (GameObject* o = Find(root, path))
        if (auto* t = o->GetComponent<Text>()) t->SetText(text);
}

void SetShown(GameObject* root, const std::string& path, bool shown) {
    if (GameObject* o = Find(root, path)) o->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- one tip

TipItem::TipItem(BuoyancyPromptManager& owner, GameObject* obj) : manager(owner) {
    itemTrans = obj;
    centbg = Find(obj, "bg");
    cgroup = obj ? obj->GetComponent<CanvasGroup>() : nullptr;
    // Copied once, so the manager's Awake has to have measured its area before the first tip is
    // made.
    StarPos = owner.StarPos;
    EndY = owner.EndY;
    float bgHeight = 0;
    if (RectTransform* bg = RectTransform::Of(centbg.Get())) bgHeight = bg->size().y;
    // The height at which this tip has cleared its own background plus a gap, leaving the start
    // free for the next one.
    ChangeY = StarPos.y + bgHeight + changeGap;
}

void TipItem::SetItemInfo(const std::string& name, const std::string& icon, int32_t count, int32_t type) {
    itemType = type;
    GameObject* obj = itemTrans.Get();
    const bool twoTexts = type == static_cast<int32_t>(BuoyancyPromptManager::itemTipType::twoRext);
    SetShown(obj, "type_1", !twoTexts);
    SetShown(obj, "type_2", twoTexts);
    if (twoTexts) {
        // In this layout the icon argument carries the left-hand text and the name the right-hand
        // one; the count is not shown.
        SetText(obj, "type_2/text_left", icon);
        SetText(obj, "type_2/text_right", name);
    } else {
        SetText(obj, "type_1/gold_number", name + " x" + std::to_string(count));
        if (GameObject* o = Find(obj, "type_1/gold_icon"))
            if (auto* image = o->GetComponent<Image>())
                image->sprite = ResourcesManager::LoadIconSprite(icon);
    }
    SetTargetPos();
}

void TipItem::SetTargetPos() {
    if (GameObject* obj = itemTrans.Get()) obj->SetPosition(StarPos);
}

void TipItem::SetTipState(tipState state) {
    // Set before the switch because the manager's callbacks read it: OnTipIdle must already see
    // this tip as Null to refill it.
    currState = state;
    GameObject* obj = itemTrans.Get();
    CanvasGroup* group = cgroup.Get();
    switch (state) {
        case tipState::Null:
            if (group) group->alpha = 1;
            SetTargetPos();
            if (obj) obj->SetActive(false);
            // Comes last, as the manager may hand this same tip its next notice and restart it
            // before the call returns; resetting anything afterwards would spoil that notice.
            manager.OnTipIdle();
            break;
        case tipState::Ready:
            break;
        case tipState::Change:
            if (group) group->alpha = 1;
            currLocal = 0;
            if (obj) {
                obj->SetActive(true);
                // Zero scale matches currLocal, so the tip does not flash at full size before its
                // first growth step.
                obj->SetLocalScale({0, 0, 0});
            }
            currSubState = SubState::largen;
            break;
        case tipState::Move:
            // This tip no longer counts as Change, so the next ready one may start.
            manager.CheackNeedUpdateNewTip();
            break;
    }
}

void TipItem::Rise() {
    GameObject* obj = itemTrans.Get();
    if (!obj) return;
    Vector3 at = obj->position();
    at.y += moveSpeed;  // a frame's step, whatever the frame's length
    obj->SetPosition(at);
    // The fade goes by time, unlike the rise, and stops at zero.
    if (CanvasGroup* group = cgroup.Get())
        group->alpha = std::max(0.0f, group->alpha - alphSpeed * engine::Time::deltaTime());
}

void TipItem::MoveUpdate() {
    if (currState != tipState::Change && currState != tipState::Move) return;
    GameObject* obj = itemTrans.Get();
    if (!obj) return;
    switch (currSubState) {
        case SubState::largen:
            // Growing from 0 by 0.15, eight steps reach 1.2, which still passes; the ninth makes
            // 1.35, and the tenth frame only switches to waiting. The slack keeps that count the
            // same whichever way the sum rounds.
            if (currLocal <= maxSocal + kScaleSlack) {
                currLocal += largenStep;
                obj->SetLocalScale({currLocal, currLocal, currLocal});
            } else {
                waitTime = 0;
                currSubState = SubState::wait;
            }
            break;
        case SubState::wait:
            waitTime += engine::Time::deltaTime();
            if (waitTime >= waitSeconds) {
                waitTime = 0;
                currSubState = SubState::move1;
            }
            break;
        case SubState::move1:
            // The first stretch of the rise still belongs to Change, which holds back the next tip
            // until this one is out of its way.
            if (obj->position().y >= ChangeY) {
                currSubState = SubState::move2;
                SetTipState(tipState::Move);
            } else {
                Rise();
            }
            break;
        case SubState::move2:
            if (obj->position().y >= EndY)
                SetTipState(tipState::Null);
            else
                Rise();
            break;
    }
}

// ---------------------------------------------------------------- the panel

BuoyancyPromptManager* BuoyancyPromptManager::Instance() {
    // A panel that is closing or being destroyed counts as absent, so callers do not add notices
    // to it.
    BuoyancyPromptManager* m = instance_.Get();
    return m && !m->IsDestroying() && !m->closing ? m : nullptr;
}

void BuoyancyPromptManager::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(engine::Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    // A notice: taps go through to what lies under it.
    AddCanvasGroup(&root)->blocksRaycasts = false;
    auto* manager = root.AddComponent<BuoyancyPromptManager>();

    RectTransform* area = MakeNode(&root, "CenterBg", Place::Center(kAreaWidth, kAreaHeight));
    // CenterBg and item are what Awake reads, so both have to be set before it runs.
    manager->CenterBg = area->gameObject();

    // The tip template, hidden: "bg", then the item layout and the two-text layout.
    RectTransform* tip = MakeNode(&root, "item", Place::Center(kTipWidth, kTipHeight));
    GameObject* t = tip->gameObject();
    AddCanvasGroup(t);
    Image* bg = MakeImage(t, "bg", Place::Fill(), Color(0.12f, 0.09f, 0.06f, 0.72f));
    bg->raycastTarget = false;
    GameObject* one = MakeNode(t, "type_1", Place::Fill())->gameObject();
    MakeText(one, "ui_acquisition", Place::At(Anchor::Left, 130, kTipHeight, 14), "", 28, th.textLight,
             Anchor::Left);
    MakeImage(one, "gold_icon", Place::At(Anchor::Left, 52, 52, 148), "ui_icon_item")->raycastTarget = false;
    MakeText(one, "gold_number", Place::Fill(212, 0, 14, 0), "", 30, th.textLight, Anchor::Left);
    GameObject* two = MakeNode(t, "type_2", Place::Fill())->gameObject();
    MakeText(two, "text_left", Place::Fill(14, 0, kTipWidth / 2, 0), "", 28, th.textLight, Anchor::Left);
    MakeText(two, "text_right", Place::Fill(kTipWidth / 2, 0, 14, 0), "", 30, Color::FromHex(0xFFE400),
             Anchor::Right);
    two->SetActive(false);
    // The template itself stays hidden; CreatItemTip copies it for each tip.
    t->SetActive(false);
    manager->item = t;
}

void BuoyancyPromptManager::Awake() {
    // Replaces an earlier panel that is already closing, but not one still in use.
    if (!Instance()) instance_ = this;
    if (GameObject* area = CenterBg.Get()) {
        StarPos = area->position();
        RectTransform* rect = RectTransform::Of(area);
        // Tips end one area height above their start: 480 with the area made in Build.
        EndY = StarPos.y + (rect ? rect->size().y : 0);
    }
    // Written on the template, so each copy made later already carries the label.
    SetText(item.Get(), "type_1/ui_acquisition", TextConstant::common_hint_gettitle().value_or(""));
}

void BuoyancyPromptManager::OnEnable() {
    // Over every other panel.
    if (raised) return;
    // Raised once; enabling the panel again leaves the order of the panels alone.
    raised = true;
    gameObject()->SetAsLastSibling();
}

void BuoyancyPromptManager::OnDestroy() {
    // A newer panel may have taken the place already, and its registration must survive this one's
    // end.
    if (instance_.Get() == this) instance_ = nullptr;
}

std::string BuoyancyPromptManager::ColouredName(int32_t type, const std::string& name, int32_t quality) {
    switch (static_cast<itemTipType>(type)) {
        case itemTipType::glod:
        case itemTipType::diamond:
            return std::string(kGoldColour) + name + "</color>";
        case itemTipType::equip:
        case itemTipType::item: {
            const auto& colours = GameConfig::QualityColor;
            // A quality outside the table takes the nearest end: -1 gives the first colour, too
            // high a value the last.
            const size_t q =
                static_cast<size_t>(std::clamp<int32_t>(quality, 0, int32_t(colours.size()) - 1));
            return FormatText(colours[q], name);
        }
        default:
            return name;
    }
}

void BuoyancyPromptManager::AddItemInfoTip(int32_t type, const std::string& IconName,
                                           const std::string& ItemName, int32_t count, int32_t quality) {
    queueInfo.push_back({ColouredName(type, ItemName, quality), IconName, count, type});
    UpdateAutoShowItem();
    CheackNeedUpdateNewTip();
}

// Hands out at most one notice per call. Idle tips are reused before a new one is made; with the
// maximum in use, the notice waits in the queue until a tip goes idle.
void BuoyancyPromptManager::UpdateAutoShowItem() {
    for (auto& tip : tipItemsList) {
        if (tip->currState != TipItem::tipState::Null) continue;
        if (queueInfo.empty()) return;
        itemStrInfo next = std::move(queueInfo.front());
        queueInfo.pop_front();
        tip->SetItemInfo(next.name, next.icon, next.count, next.itemType);
        // A running number that records the order of filling, which the position in the list does
        // not show once tips are reused.
        tip->filledAt = ++handedOut;
        tip->SetTipState(TipItem::tipState::Ready);
        return;
    }
    if (tipItemsList.size() < Max_Tips_Count && !queueInfo.empty()) {
        itemStrInfo next = std::move(queueInfo.front());
        queueInfo.pop_front();
        CreatItemTip(next.icon, next.name, next.count, next.itemType);
    }
}

void BuoyancyPromptManager::CheackNeedUpdateNewTip() {
    for (auto& tip : tipItemsList)
        if (tip->currState == TipItem::tipState::Change) return;
    // The lowest number goes first: if tip 0 was refilled as 5 while tip 1 holds 3, tip 1 starts.
    TipItem* first = nullptr;
    for (auto& tip : tipItemsList)
        if (tip->currState == TipItem::tipState::Ready && (!first || tip->filledAt < first->filledAt))
            first = tip.get();
    if (first) first->SetTipState(TipItem::tipState::Change);
}

// Takes the icon before the name, the reverse of SetItemInfo. Without a template or an area it
// makes nothing and returns null.
TipItem* BuoyancyPromptManager::CreatItemTip(const std::string& IconName, const std::string& ItemName,
                                             int32_t count, int32_t type) {
    GameObject* source = item.Get();
    GameObject* area = CenterBg.Get();
    if (!source || !area) return nullptr;
    GameObject* copy = GameObject::Instantiate(source, area);
    copy->SetName("tip_" + std::to_string(tipItemsList.size()));
    // Held by pointer, so a tip keeps its address when the list grows.
    tipItemsList.push_back(std::make_unique<TipItem>(*this, copy));
    TipItem* tip = tipItemsList.back().get();
    tip->SetItemInfo(ItemName, IconName, count, type);
    tip->filledAt = ++handedOut;
    tip->SetTipState(TipItem::tipState::Ready);
    return tip;
}

// The order matters: refill first, so that there is a ready tip to start, and test for closing
// last, when a refilled tip keeps the panel open.
void BuoyancyPromptManager::OnTipIdle() {
    UpdateAutoShowItem();
    CheackNeedUpdateNewTip();
    IsHideUI();
}

void BuoyancyPromptManager::IsHideUI() {
    if (closing || !queueInfo.empty()) return;
    for (auto& tip : tipItemsList)
        if (tip->currState != TipItem::tipState::Null) return;
    // Set before the call, so Instance stops offering this panel at once and a second close is not
    // asked for.
    closing = true;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

// Idle and ready tips return at once. A tip started by one earlier in the list takes its first
// growth step in the same pass.
void BuoyancyPromptManager::LateUpdate() {
    // Index by index: a tip that goes idle may hand itself the next waiting tip.
    for (size_t i = 0; i < tipItemsList.size(); ++i) tipItemsList[i]->MoveUpdate();
}
