/*
 * Turns the current product of a building into what the player sees, and opens the matching panel.
 * Mine, Smeltery, TextileMill and FoodFactory look the product up in a name table through
 * NamedAnimations, while Rangeland switches whole objects on and off. Farm and Timbermill share
 * GrowingObjects: they show the product's object, derive a stage from the progress rate and play
 * it on the object's skeletons. Frame events from those skeletons come back through frame_event to
 * move the worker, which needs the hook made in the first OnEnable.
 */
#include "city/ProductionKinds.h"

#include <algorithm>
#include <cmath>

#include "core/ui/UIManager.h"
#include "engine/GameObject.h"
#include "engine/motion/Skeleton.h"

using engine::GameObject;
using engine::Handle;
using engine::Skeleton;

namespace {

void OpenProductionPanel(Structure* building) {
    if (UIManager* ui = UIManager::Instance()) ui->OpenProductUI(building);
}

void OpenFactoryPanel(Structure* building) {
    if (UIManager* ui = UIManager::Instance()) ui->OpenFactoryUI(building);
}

// Also covers a null skeleton, so callers may dereference the pointer once this returns true.
bool HasAnimations(const Skeleton* skeleton) {
    return skeleton && skeleton->data() && !skeleton->data()->animations.empty();
}

// Plays an animation from its start when the skeleton has it; quietly nothing otherwise.
void PlayIfThere(Skeleton* skeleton, const std::string& animation) {
    if (skeleton && skeleton->HasAnimation(animation)) skeleton->Play(animation);
}

}  // namespace

// ---------------------------------------------------------------- shared rules

void NamedAnimations::Play(Skeleton* skeleton, const std::vector<std::string>& names, int32_t index) {
    // Widened before the addition so that the largest index cannot overflow. Index -1 gives entry
    // 0, the idle name, and -2 is rejected; for a mine, index 2 gives entry 3, the silver
    // animation. A rejected index leaves the skeleton doing what it did before.
    const int64_t at = static_cast<int64_t>(index) + 1;
    if (!skeleton || at < 0 || at >= static_cast<int64_t>(names.size())) return;
    PlayIfThere(skeleton, names[static_cast<size_t>(at)]);
}

int32_t NamedAnimations::GrowthStage(float progressRate) {
    // A product whose time ran out (or over) is at its last stage; one with more time
    // left than its length (a shortened product) at its first.
    const float stage = std::trunc((1.0f - progressRate) * 4.0f);
    // A rate of 0.6 gives 1.6 and so stage 1, 0.25 gives 3, -0.1 gives 4 and 1.5 gives 0. The
    // negated test also sends NaN to 0, and both bounds are settled before the cast, so the
    // conversion to an integer stays in range.
    if (!(stage > 0)) return 0;
    return stage >= 4 ? 4 : static_cast<int32_t>(stage);
}

std::string NamedAnimations::StageAnimation(const Skeleton& skeleton, int32_t stage) {
    // A skeleton without data yields a name with no armature part, such as "_working_2"; callers
    // in this code pass the result to PlayIfThere, which ignores names the skeleton does not have.
    const std::string armature = skeleton.data() ? skeleton.data()->name : std::string();
    return armature + "_working_" + std::to_string(stage);
}

std::string NamedAnimations::WorkerAnimation(const std::string& eventName) {
    std::string name = eventName;
    // The search resumes at the same position because the erase has moved the rest of the name
    // there. An event without the tag comes back unchanged and is taken as the animation name
    // itself.
    for (size_t at = name.find(kWorkerEventTag); at != std::string::npos; at = name.find(kWorkerEventTag, at))
        name.erase(at, kWorkerEventTag.size());
    return name;
}

// ---------------------------------------------------------------- the building's own skeleton

void Mine::OpenStructureUI() { OpenProductionPanel(this); }
void Mine::CheckAnimagionStartProduceRun() {
    // The table has to keep the product order: product 0 takes entry 1, so inserting a name in the
    // middle shifts every later product.
    NamedAnimations::Play(buildingArmature.Get(), mineAnimations, CurrentProduceItemIndex());
}
// Passing -1 selects entry 0, the idle animation.
void Mine::SetStructureStopState() { NamedAnimations::Play(buildingArmature.Get(), mineAnimations, -1); }

void Smeltery::OpenStructureUI() { OpenFactoryPanel(this); }
void Smeltery::CheckAnimagionStartProduceRun() {
    // Product 3, for example, plays entry 4, the steel part animation.
    NamedAnimations::Play(buildingArmature.Get(), anims, CurrentProduceItemIndex());
}
void Smeltery::SetStructureStopState() { NamedAnimations::Play(buildingArmature.Get(), anims, -1); }

void TextileMill::OpenStructureUI() { OpenFactoryPanel(this); }
void TextileMill::CheckAnimagionStartProduceRun() {
    NamedAnimations::Play(buildingArmature.Get(), anims, CurrentProduceItemIndex());
}
void TextileMill::SetStructureStopState() { NamedAnimations::Play(buildingArmature.Get(), anims, -1); }

void FoodFactory::OpenStructureUI() { OpenFactoryPanel(this); }
void FoodFactory::CheckAnimagionStartProduceRun() {
    NamedAnimations::Play(buildingArmature.Get(), anims, CurrentProduceItemIndex());
}
void FoodFactory::SetStructureStopState() { NamedAnimations::Play(buildingArmature.Get(), anims, -1); }

// ---------------------------------------------------------------- the ranch's herds

void Rangeland::OpenStructureUI() { OpenProductionPanel(this); }

void Rangeland::ShowCurrentAnimals() {
    // An index that matches no herd, such as -1, hides them all. This differs from
    // GrowingObjects::Show, which then leaves the objects as they are.
    const int32_t index = CurrentProduceItemIndex();
    for (size_t i = 0; i < animals.size(); ++i)
        if (GameObject* herd = animals[i].Get()) herd->SetActive(static_cast<int32_t>(i) == index);
}

// ---------------------------------------------------------------- growing crops and timber

GameObject* GrowingObjects::At(const std::vector<Handle<GameObject>>& objs, int32_t index) {
    // The sign is tested first, since a negative index cast to size_t would become a huge number.
    // A handle whose object is gone also gives null.
    if (index < 0 || static_cast<size_t>(index) >= objs.size()) return nullptr;
    return objs[static_cast<size_t>(index)].Get();
}

bool GrowingObjects::Show(const std::vector<Handle<GameObject>>& objs, int32_t index) {
    GameObject* current = At(objs, index);
    // False covers two cases: no object for the index, where the previous one stays visible, and
    // an object already shown. Callers that act on true therefore do so only at an actual switch.
    if (!current || current->activeSelf()) return false;
    for (size_t i = 0; i < objs.size(); ++i)
        if (GameObject* o = objs[i].Get()) o->SetActive(static_cast<int32_t>(i) == index);
    return true;
}

std::vector<Skeleton*> GrowingObjects::SkeletonsOf(GameObject* obj) {
    std::vector<Skeleton*> skeletons;
    // The false flag leaves out inactive objects, so an object has to be shown before its
    // skeletons are collected here.
    if (obj) obj->GetComponentsInChildren<Skeleton>(skeletons, false);
    return skeletons;
}

void GrowingObjects::PlayStage(GameObject* obj, int32_t stage) {
    if (!obj) return;
    // Looks at direct children only, whereas the gathering animations go through SkeletonsOf and
    // reach deeper ones too. A child without this stage's animation keeps its present state.
    for (const auto& child : obj->children()) {
        Skeleton* skeleton = child->GetComponent<Skeleton>();
        if (HasAnimations(skeleton)) PlayIfThere(skeleton, NamedAnimations::StageAnimation(*skeleton, stage));
    }
}

void GrowingObjects::StopAll(GameObject* obj) {
    for (Skeleton* skeleton : SkeletonsOf(obj)) skeleton->Stop();
}

void GrowingObjects::ListenFrameEvents(const std::vector<Handle<GameObject>>& objs,
                                       const FrameHandler& handler) {
    for (const auto& o : objs) {
        GameObject* obj = o.Get();
        if (!obj) continue;
        // The object may be hidden (another product shows): its own active skeletons count.
        std::vector<Skeleton*> skeletons;
        obj->GetComponentsInChildren<Skeleton>(skeletons, true);
        // One skeleton per object gets the handler, so an event raised by several plants at once
        // reaches the worker a single time. Assigning the handler replaces the one that skeleton
        // had.
        auto first = std::find_if(skeletons.begin(), skeletons.end(),
                                  [](Skeleton* s) { return s->gameObject()->activeSelf(); });
        if (first == skeletons.end()) continue;
        (*first)->onFrameEvent = handler;
    }
}

void GrowingObjects::DriveWorker(Skeleton* worker, const std::string& evt) {
    if (!worker) return;
    const std::string animation = NamedAnimations::WorkerAnimation(evt);
    // Without this test a repeated event would restart the movement. An event naming an animation
    // the worker lacks changes nothing.
    if (worker->currentAnimation() == animation) return;  // already at it: it goes on
    PlayIfThere(worker, animation);
}

// ---- the farm

void Farm::OnEnable() {
    Structure::OnEnable();
    // The hook is made once, however often the farm is enabled again. The crops must be filled in
    // before the first enable, because the list is not gone through a second time.
    if (listening) return;
    listening = true;
    // The handler is stored in the crop's skeleton and may outlive the farm; the handle then gives
    // null where a captured this would dangle.
    Handle<Farm> self(this);
    GrowingObjects::ListenFrameEvents(crops, [self](const std::string& type, const std::string& evt) {
        if (Farm* f = self.Get()) f->frame_event(type, evt);
    });
}

void Farm::frame_event(const std::string& /*type*/, const std::string& evt) {
    GrowingObjects::DriveWorker(farmer.Get(), evt);
}

void Farm::OpenStructureUI() { OpenProductionPanel(this); }

void Farm::CheckAnimagionStartProduceRun() {
    const int32_t index = CurrentProduceItemIndex();
    // Unlike NamedAnimations::Play, index -1 does not select the idle entry here but leaves the
    // building's skeleton alone. Index 7 reaches the last of the nine names, and 8 plays nothing.
    if (index >= 0 && static_cast<size_t>(index) + 1 < farmAnimationNames.size())
        PlayIfThere(farm.Get(), farmAnimationNames[static_cast<size_t>(index) + 1]);
    UpdateProduceAnimation();
}

// The cap keeps stage 4 for PlayGatherAnimation: a rate of 0.1 gives stage 3, and so does 0, where
// GrowthStage returns 4.
void Farm::UpdateProduceAnimation() {
    // The crop stands ripe (stage 3) from its last quarter until the harvest.
    const int32_t stage = std::min(NamedAnimations::GrowthStage(GetProgressRate()), 3);
    GrowingObjects::Show(crops, CurrentProduceItemIndex());
    GrowingObjects::PlayStage(GrowingObjects::At(crops, CurrentProduceItemIndex()), stage);
}

void Farm::PlayGatherAnimation() {
    // Shown first, because SkeletonsOf would not find the skeletons of a hidden crop.
    GrowingObjects::Show(crops, CurrentProduceItemIndex());
    for (Skeleton* skeleton :
         GrowingObjects::SkeletonsOf(GrowingObjects::At(crops, CurrentProduceItemIndex())))
        PlayIfThere(skeleton, NamedAnimations::StageAnimation(*skeleton, 4));
}

void Farm::StopCurrentCropAnimation() {
    // The new product's crop shows at once, standing still until the next tick.
    const int32_t index = CurrentProduceItemIndex();
    // Sets every crop without the early exit of Show, so an index with no crop hides them all.
    for (size_t i = 0; i < crops.size(); ++i)
        if (GameObject* crop = crops[i].Get()) crop->SetActive(static_cast<int32_t>(i) == index);
    for (const auto& crop : crops) GrowingObjects::StopAll(crop.Get());
}

// ---- the timber mill

void Timbermill::OnEnable() {
    Structure::OnEnable();
    // As on the farm, the woods have to be in place before the first enable.
    if (listening) return;
    listening = true;
    Handle<Timbermill> self(this);
    GrowingObjects::ListenFrameEvents(woods, [self](const std::string& type, const std::string& evt) {
        if (Timbermill* t = self.Get()) t->frame_event(type, evt);
    });
}

void Timbermill::frame_event(const std::string& /*type*/, const std::string& evt) {
    GrowingObjects::DriveWorker(farmer.Get(), evt);
}

void Timbermill::OpenStructureUI() { OpenProductionPanel(this); }

void Timbermill::CheckAnimagionStartProduceRun() {
    // Stops what the visible timber was playing before the new run sets its stage, so no skeleton
    // carries on with an animation of the last run.
    for (const auto& wood : woods)
        if (GameObject* w = wood.Get(); w && w->activeSelf()) GrowingObjects::StopAll(w);
    UpdateProduceAnimation();
}

void Timbermill::UpdateProduceAnimation() {
    // Once the time is up the timber keeps its look until it is gathered.
    const int32_t stage = NamedAnimations::GrowthStage(GetProgressRate());
    // Returning before Show means that neither the visible object nor its animation changes after
    // the time is up, while the farm goes on replaying stage 3.
    if (stage >= 4) return;
    const int32_t index = CurrentProduceItemIndex();
    // Only at a switch: newly shown timber may still hold an old animation, and PlayStage does not
    // touch skeletons that lack the stage or sit deeper than a direct child.
    if (GrowingObjects::Show(woods, index)) GrowingObjects::StopAll(GrowingObjects::At(woods, index));
    GrowingObjects::PlayStage(GrowingObjects::At(woods, index), stage);
}

void Timbermill::PlayGatherAnimation() {
    const int32_t index = CurrentProduceItemIndex();
    // Needed here too, since UpdateProduceAnimation no longer switches objects once the time is
    // up, and the right timber must be active for its skeletons to be found.
    if (GrowingObjects::Show(woods, index)) GrowingObjects::StopAll(GrowingObjects::At(woods, index));
    for (Skeleton* skeleton : GrowingObjects::SkeletonsOf(GrowingObjects::At(woods, index)))
        PlayIfThere(skeleton, NamedAnimations::StageAnimation(*skeleton, 4));
}
