#pragma once
// A hero's figure in the city: the component on the root of the hero's
// character skeleton. It points back at its record (which points at it), walks
// the path its walker gives it and shows a marker over its head while the hero
// needs a house.
//
//   Hero* figure = skeleton->gameObject()->AddComponent<Hero>();
//   figure->data = hero;  hero->SetHero(figure);
//   figure->SetHeroNeedHouseTip(true);   // "houseTip" over the head, made on first use
#include <memory>
#include <vector>

#include "city/AStar.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/motion/Skeleton.h"

class HeroData;

class Hero : public engine::Component {
public:
    const char* TypeName() const override { return "Hero"; }
    static inline const std::string kHouseTipName = "houseTip";
    static inline const std::string kHouseTipTemplate = "act_hero_hint";
    static constexpr engine::Vector3 kHouseTipPosition{0, 1.5f, 0};
    static constexpr float kHouseTipScale = 3;

    // The record it shows; the record owns the figure's lifetime.
    std::weak_ptr<HeroData> data;
    engine::Handle<engine::Skeleton> model;  // the character skeleton: animations, mirror, drawing order
    engine::Vector3Int targetMapPos;         // the road cell it walks to
    std::vector<engine::Handle<engine::GameObject>> nodeList;  // not used
    // The path still to walk, first the tile it walks to: road cells with their tiles.
    std::vector<RoadStep> roadList;
    float moveSpeed = 1;   // map-root units per second
    bool newPath = false;  // a path was found and is being walked
    int direction = 0;     // not used

    // Shows or hides the marker that the hero needs a house; nothing when it already is so.
    void SetHeroNeedHouseTip(bool isShow);
    bool IsHouseTipShown() const { return needHouseTip; }
    engine::GameObject* HouseTipObj() const { return houseTipObj.Get(); }

    void OnDestroy() override;

private:
    bool needHouseTip = false;
    engine::Handle<engine::GameObject> houseTipObj;
};
