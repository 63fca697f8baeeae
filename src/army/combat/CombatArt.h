#pragma once
// The packaged art of the stage battle, drawn as placeholders: a figure for
// every soldier, monster and boss model (and its "_UI" variant for the
// panels) with every animation of the soldier records' action names, each
// played once in well under a second; the projectile, hit and skill effects
// with their "moving" and "end" animations; the battle grounds of the four
// chapters with a few variants of sky, hills and ground each; the rising
// damage number. Also where the battle view stands and how it is seen.
//
//   CombatArt::Register();                          // at start-up, with the other templates
//   GameObject* fig = ResourcesManager::LoadCharactre("soldier_infantry_1");
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/SkeletonData.h"

class CombatArt {
public:
    CombatArt() = delete;

    // ---- the battle view
    static constexpr engine::Vector3 kSelfOrigin{-1.0f, -0.5f, 0};  // the player's front, column 0
    static constexpr engine::Vector3 kEnemyOrigin{1.0f, -0.5f, 0};
    static constexpr float kCameraSize = 3.0f;  // half the height the rigs see
    static constexpr float kCameraY = -0.35f;
    static constexpr float kCameraZ = -10;
    static constexpr engine::Color kSkyColor{0.36f, 0.42f, 0.46f, 1};
    // A figure's trigger box, in its own units (before the line's scale).
    static constexpr engine::Vector2 kFigureBox{0.8f, 1.4f};
    static constexpr engine::Vector2 kFigureBoxOffset{0, 0.7f};
    static constexpr int kChapters = 4;
    // The ground of a chapter: "ui_fight_map_" + chapter + "_zhandou" among the interface templates.
    static std::string GroundName(int32_t chapter);
    // The colour of a chapter's ground, which the rigs clear their pictures with.
    static engine::Color GroundColor(int32_t chapter);

    // Placeholder rules and templates; also declares the "battle.seed" setting.
    static void Register();

    // ---- what ships (the content test holds the data to these)
    static const std::vector<std::string>& FigureModels();
    static const std::vector<std::string>& EffectNames();
    // The action names every figure answers to.
    static const std::vector<std::string>& ActionNames();

    // The armature of a model; `pixels` for a panel's figure (slots as images, sizes in pixels).
    static engine::ArmaturePtr FigureArmature(const std::string& model, bool pixels = false);
};
