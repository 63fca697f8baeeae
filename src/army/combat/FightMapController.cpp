/*
 * Shows one random variant each of sky, hill and ground, and drives a small moving effect. Start
 * collects the direct children of three holders and ShowOne leaves one per non-empty group active;
 * Shown reads the active flags back, so the pick is stored nowhere else. The effect is a state
 * machine: SetEffectState stores a state and plays its animation, and FixedUpdate acts on that
 * state at each physics step.
 */
#include "army/combat/FightMapController.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/Tweens.h"

using namespace engine;

void FightMapController::Start() {
    Group* groups[3] = {&obj_Sky, &obj_hill, &obj_ground};
    const char* names[3] = {"map_sky", "map_hill", "map_ground"};
    for (int i = 0; i < 3; ++i) {
        // Clearing first keeps a repeated run from listing children twice. A missing holder leaves
        // its group empty, which ShowOne and Shown both accept.
        groups[i]->clear();
        if (GameObject* holder = gameObject()->Find(names[i]))
            for (const auto& child : holder->children()) groups[i]->emplace_back(child.get());
    }
    for (Group* g : groups) ShowOne(*g);
}

void FightMapController::ShowOne(Group& group) {
    if (group.empty()) return;
    int pick = Random::Range(0, static_cast<int>(group.size()));
    // Each variant is set, not just the pick, so it doesn't matter which ones the template left
    // active.
    for (int i = 0; i < static_cast<int>(group.size()); ++i)
        if (GameObject* o = group[static_cast<size_t>(i)].Get()) o->SetActive(i == pick);
}

GameObject* FightMapController::Shown(int group) const {
    const Group* groups[3] = {&obj_Sky, &obj_hill, &obj_ground};
    if (group < 0 || group > 2) return nullptr;
    for (const auto& h : *groups[group])
        if (GameObject* o = h.Get(); o && o->activeSelf()) return o;
    return nullptr;
}

// ------------------------------------------------------------------ the spare effect

void Effect::Awake() { armature = gameObject()->GetComponentInChildren<Skeleton>(true); }

const char* Effect::Name(EffectType t, int32_t s) const {
    if (t == EffectType::Type_Normal)
        return s == State_Moving ? "normal_attack_01_moving" : "normal_attack_01_end";
    // Whatever isn't State_Moving gets the end animation, so State_PlayEffect looks like
    // State_End, but FixedUpdate does not destroy the object for it.
    return s == State_Moving ? "unique_skill_01_moving" : "unique_skill_01_end";
}

void Effect::InitEffect(Vector3 d) { dest = d; }

void Effect::SetEffectState(int32_t s) {
    state = s;
    if (s == State_Moving || s == State_End || s == State_PlayEffect) SetEffect(type, s);
}

void Effect::SetEffect(EffectType t, int32_t s) {
    if (auto* skeleton = dynamic_cast<Skeleton*>(armature.Get())) skeleton->Play(Name(t, s));
}

void Effect::moveEffect(float /*dt*/) {
    GameObject* obj = gameObject();
    Vector3 p = obj->position();
    // Its right vector's x and a hundred beyond, in 5 s.
    float rightX = std::cos(obj->eulerAngles().z * 3.14159265f / 180.0f);
    Tweens::Move(obj, {rightX + 100, p.y, p.z}, 5.0f);
}

void Effect::FixedUpdate() {
    GameObject* obj = gameObject();
    if (state == State_Moving) {
        Vector3 p = obj->position();
        Vector3 to{dest.x, p.y, p.z};
        // The step is a share of the remaining gap: speed 5 with a 0.02 s step covers a tenth of
        // it, so the effect slows as it nears dest.x.
        obj->SetPosition(Vector3::Lerp(p, to, speed * Time::fixedDeltaTime()));
        if (obj->position().x >= dest.x) {
            state = State_End;
            SetEffect(type, State_End);
        }
    } else if (state == State_End) {
        GameObject::Destroy(obj);
    }
}
