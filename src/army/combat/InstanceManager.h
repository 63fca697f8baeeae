#pragma once
// The pools of the battle's scene objects, kept for the whole run and keyed
// by the name of the template each object was made from: soldier figures,
// effects and projectiles, and small interface objects (the battle's damage
// numbers, the delivery car's cargo marks). It also holds the parent of the
// hero and boss figures, and finds the figures near a point.
//
//   GameObject* fig = InstanceManager::Instance()->GetSoliderObj("soldier_infantry_1", 0.6f);
//   InstanceManager::Instance()->RecycleSoliderObj(fig);        // inactive, free, listed once
//   GameObject* arrow = InstanceManager::Instance()->GetItemObj("effect_sagittary_normal");
//
// The pool object stands at the world origin without rotation or scale, so
// the world points of a flight are its nodes' own coordinates. Pools grow to
// the most objects of a name in use at once and never destroy one; each
// template is loaded once per name.
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class InstanceManager : public engine::Component {
public:
    const char* TypeName() const override { return "InstanceManager"; }
    using ObjectList = std::vector<engine::Handle<engine::GameObject>>;

    // The single pool object, made on first use (again after an engine shut-down) and kept
    // across scenes.
    static InstanceManager* Instance();
    // The pool object when there is one; never makes one.
    static InstanceManager* Find();

    engine::Handle<engine::GameObject> HeroNode;     // "heroManager": hero and boss figures
    engine::Handle<engine::GameObject> SoliderNode;  // "soliderManager": soldier figures
    engine::Handle<engine::GameObject> ItemNode;     // "itemManager": effects and projectiles
    engine::Handle<engine::GameObject> UINode;       // "Canvas": pooled interface objects

    void Awake() override;

    // A soldier figure of that model, active: a free one of the name, else a new one under
    // the soldier node, scaled by `socal`, with its figure component and a trigger box.
    // Null (logged once) when the model has no template.
    engine::GameObject* GetSoliderObj(const std::string& objName, float socal);
    // The figure becomes inactive and free; it is listed once however often it comes back.
    void RecycleSoliderObj(engine::GameObject* Obj);
    // An effect or projectile, active: the free one recycled first, else a new one. Null
    // (logged once) without a template.
    engine::GameObject* GetItemObj(const std::string& objName);
    // The object becomes inactive and free; one already listed free stays listed once.
    void RecycleObj(engine::GameObject* Obj);
    engine::GameObject* GetUIObj(const std::string& objName);
    void RecycleUIObj(engine::GameObject* Obj);
    // Every effect object back, whatever it is doing (the battle closes).
    void RecleAllItemObj();
    // The active soldier figures, then the active hero and boss figures, at most `limit` from `pos`.
    std::vector<engine::GameObject*> GetTransListByPos(engine::Vector3 pos, float limit) const;
    // The layer of an object and of its direct children (not deeper).
    static void SetLayer(engine::GameObject* tran, int layer);

    // ---- what the tests read
    size_t ListedCount(const std::string& name) const;
    // Every soldier figure listed, by name: "soldier_archer_1 x15, ..." (for the log).
    std::string FiguresListed() const;
    size_t FreeItemCount(const std::string& name) const;
    size_t FreeUICount(const std::string& name) const;

private:
    enum class Kind { Figure, Effect, Interface };
    // The template of a name, loaded once; null when there is none.
    engine::GameObject* Template(const std::string& name, Kind kind);
    engine::GameObject* TakeFree(std::map<std::string, ObjectList>& free, const std::string& name);
    static void AddFree(std::map<std::string, ObjectList>& free, engine::GameObject* obj);

    std::map<std::string, ObjectList> pool;      // every soldier figure made, free while inactive
    std::map<std::string, ObjectList> itemPool;  // free effects and projectiles, oldest first
    std::map<std::string, ObjectList> UIPool;    // free interface objects, oldest first
    std::map<std::string, engine::Handle<engine::GameObject>> templates_;
    std::map<std::string, bool> missing_;  // names without a template, logged once
};
