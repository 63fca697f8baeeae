#pragma once
// The producing kinds and their animations. The raw-material producers open
// the production panel, the three factories the factory panel; each plays its
// product's animation while it runs:
//   - `Mine`, `Smeltery`, `TextileMill`, `FoodFactory`: the building's own
//     skeleton plays the product's working animation, the idle one when it stops;
//   - `Rangeland`: the herd of the current product is shown, the others hidden;
//   - `Farm`, `Timbermill`: the crop or timber of the current product grows in
//     stages (its skeletons play "<armature>_working_<stage>"), and the frame
//     events of those animations drive the worker figure.
// Whatever an animation needs (a skeleton, the object of the product, the
// animation itself) may be missing: the operation then does nothing.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "city/Structure.h"

// Name tables: element 0 is the idle animation, element i + 1 the working one of product i.
class NamedAnimations {
public:
    // The skeleton plays names[index + 1] (or names[0] when `idle`) from its start, with
    // the animation's own repeat count; nothing without the skeleton, the name or the
    // animation.
    static void Play(engine::Skeleton* skeleton, const std::vector<std::string>& names, int32_t index);
    // Growth stage of a product: trunc((1 - rate) * 4), rate being the share still left;
    // 4 (or more) once nothing is left.
    static int32_t GrowthStage(float progressRate);
    // "<armature>_working_<stage>".
    static std::string StageAnimation(const engine::Skeleton& skeleton, int32_t stage);
    // The animation a frame event asks of the worker: its name without "播放动画".
    static std::string WorkerAnimation(const std::string& eventName);
    static inline const std::string kWorkerEventTag = "播放动画";
};

// A mine digs the ore of its product.
class Mine : public Structure {
public:
    const char* TypeName() const override { return "Mine"; }
    static inline const std::vector<std::string> mineAnimations = {
        "act_Build_mine_normal",         "act_Build_mine_copper_working", "act_Build_mine_iron_working",
        "act_Build_mine_silver_working", "act_Build_mine_gold_working",   "act_Build_mine_rare_working"};
    void OpenStructureUI() override;
    void CheckAnimagionStartProduceRun() override;
    void SetStructureStopState() override;
};

// A smeltery melts ore into metal and parts.
class Smeltery : public Structure {
public:
    const char* TypeName() const override { return "Smeltery"; }
    static inline const std::vector<std::string> anims = {"act_B_smeltery_normal",
                                                          "act_B_smeltery_smelt_copper_working",
                                                          "act_B_smeltery_PM_part_copper_working",
                                                          "act_B_smeltery_smelt_steel_working",
                                                          "act_B_smeltery_PM_part_steel_working",
                                                          "act_B_smeltery_smelt_silver_working",
                                                          "act_B_smeltery_smelt_silver_refine_working",
                                                          "act_B_smeltery_smelt_gold_working",
                                                          "act_B_smeltery_smelt_gold_refine_working",
                                                          "act_B_smeltery_smelt_rare_working",
                                                          "act_B_smeltery_PM_part_rare_working"};
    void OpenStructureUI() override;
    void CheckAnimagionStartProduceRun() override;
    void SetStructureStopState() override;
};

// A textile mill weaves and tans.
class TextileMill : public Structure {
public:
    const char* TypeName() const override { return "TextileMill"; }
    static inline const std::vector<std::string> anims = {"act_B_TM_common_normal",
                                                          "act_B_TM_loom_cotton_working",
                                                          "act_B_TM_loom_linen_working",
                                                          "act_B_TM_loom_silk_working",
                                                          "act_B_TM_CottonMill_woolen_working",
                                                          "act_B_TM_curriery_leather_1_working"};
    void OpenStructureUI() override;
    void CheckAnimagionStartProduceRun() override;
    void SetStructureStopState() override;
};

// A food factory mills, churns and cures.
class FoodFactory : public Structure {
public:
    const char* TypeName() const override { return "FoodFactory"; }
    static inline const std::vector<std::string> anims = {
        "act_Build_p_normal",         "act_Build_p_flour_working", "act_Build_p_cream_working",
        "act_Build_p_sugar_working",  "act_Build_p_dy_working",    "act_Build_p_butter_working",
        "act_Build_p_cheese_working", "act_Build_p_juice_working", "act_Build_p_bacon_working"};
    void OpenStructureUI() override;
    void CheckAnimagionStartProduceRun() override;
    void SetStructureStopState() override;
};

// A ranch shows the herd of the product it raises.
class Rangeland : public Structure {
public:
    const char* TypeName() const override { return "Rangeland"; }
    std::vector<engine::Handle<engine::GameObject>> animals;  // one per product, in product order
    void OpenStructureUI() override;
    void CheckAnimagionStartProduceRun() override { ShowCurrentAnimals(); }
    void UpdateProduceAnimation() override { ShowCurrentAnimals(); }

private:
    void ShowCurrentAnimals();
};

// What the farm and the timber mill share: one object of growing things per
// product, each holding skeletons, and a worker driven by their frame events.
class GrowingObjects {
public:
    GrowingObjects() = delete;
    // The object of the product index; null when there is none.
    static engine::GameObject* At(const std::vector<engine::Handle<engine::GameObject>>& objs, int32_t index);
    // Shows the object of the index alone when it is not shown yet; true when it switched.
    static bool Show(const std::vector<engine::Handle<engine::GameObject>>& objs, int32_t index);
    // The skeletons among an object's active descendants.
    static std::vector<engine::Skeleton*> SkeletonsOf(engine::GameObject* obj);
    // Every skeleton on a direct child of the object that has animations plays that stage.
    static void PlayStage(engine::GameObject* obj, int32_t stage);
    static void StopAll(engine::GameObject* obj);
    // Each object's first skeleton reports its frame events to the handler.
    using FrameHandler = std::function<void(const std::string& type, const std::string& evt)>;
    static void ListenFrameEvents(const std::vector<engine::Handle<engine::GameObject>>& objs,
                                  const FrameHandler& handler);
    // A frame event: the worker takes up the animation it names, unless it is already in it.
    static void DriveWorker(engine::Skeleton* worker, const std::string& evt);
};

// A farm: its own skeleton plays the crop's working animation, the crop grows in
// four stages (the last shown until the harvest) and is gathered.
class Farm : public Structure {
public:
    const char* TypeName() const override { return "Farm"; }
    engine::Handle<engine::Skeleton> farm;                  // the farm building's own skeleton
    engine::Handle<engine::Skeleton> farmer;                // the worker figure
    std::vector<engine::Handle<engine::GameObject>> crops;  // one per product
    static inline const std::array<std::string, 9> farmAnimationNames = {"act_Build_farm_normal",
                                                                         "act_Build_farm_wheat_working",
                                                                         "act_Build_farm_vegetable_working",
                                                                         "act_Build_farm_potatoes_working",
                                                                         "act_Build_farm_sugarcane_working",
                                                                         "act_Build_farm_cotton_working",
                                                                         "act_Build_farm_herb_working",
                                                                         "act_Build_farm_fruiter_working",
                                                                         "act_Build_farm_chili_working"};
    void OnEnable() override;
    void OpenStructureUI() override;
    void CheckAnimagionStartProduceRun() override;
    void UpdateProduceAnimation() override;
    void PlayGatherAnimation() override;
    void StopCurrentCropAnimation() override;
    void frame_event(const std::string& type, const std::string& evt);

private:
    bool listening = false;
};

// A timber mill: the timber grows in four stages; once its time is up the
// last stage stays until the gathering.
class Timbermill : public Structure {
public:
    const char* TypeName() const override { return "Timbermill"; }
    engine::Handle<engine::Skeleton> farmer;                // the worker figure
    std::vector<engine::Handle<engine::GameObject>> woods;  // one per product
    void OnEnable() override;
    void OpenStructureUI() override;
    void CheckAnimagionStartProduceRun() override;
    void UpdateProduceAnimation() override;
    void PlayGatherAnimation() override;
    void frame_event(const std::string& type, const std::string& evt);

private:
    bool listening = false;
};
