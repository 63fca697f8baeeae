#pragma once
// The battle ground of a chapter: its sky, hills and ground each come in a few
// variants ("map_sky", "map_hill", "map_ground"), and every battle shows one
// of each, drawn at random when the ground is made.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class FightMapController : public engine::ComponentT<FightMapController> {
public:
    const char* TypeName() const override { return "FightMapController"; }
    void Start() override;
    // The shown child of each group (null for an empty group).
    engine::GameObject* Shown(int group) const;

private:
    using Group = std::vector<engine::Handle<engine::GameObject>>;
    static void ShowOne(Group& group);
    Group obj_Sky, obj_hill, obj_ground;
};

// A spare moving effect: nothing in the game makes or calls it.
class Effect : public engine::Component {
public:
    const char* TypeName() const override { return "Effect"; }
    enum class EffectType : int32_t { Type_Normal = 0, Type_Skill = 1 };
    static constexpr int32_t State_None = -1;
    static constexpr int32_t State_Moving = 0;
    static constexpr int32_t State_End = 1;
    static constexpr int32_t State_PlayEffect = 2;

    float speed = 5;
    EffectType type = EffectType::Type_Normal;
    int32_t state = State_None;

    void Awake() override;
    void InitEffect(engine::Vector3 dest);
    void SetEffectState(int32_t state);
    void SetEffect(EffectType type, int32_t state);
    void moveEffect(float dt);
    void FixedUpdate() override;

private:
    const char* Name(EffectType type, int32_t state) const;
    engine::Handle<engine::Component> armature;
    engine::Vector3 dest;
};
