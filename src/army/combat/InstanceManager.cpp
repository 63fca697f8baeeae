/*
 * Lends out the battle's scene objects by template name and takes them back for reuse. The Get
 * methods look for a free object first and otherwise instantiate what Template returns; the
 * Recycle methods switch an object off and file it under its name. Figures stay listed while in
 * use, and being inactive marks them free, whereas effects and interface objects are listed only
 * while free. An object's name is its pool key, so it must not be renamed while it is out.
 */
#include "army/combat/InstanceManager.h"

#include <algorithm>

#include "army/combat/ItemPoolScr.h"
#include "army/combat/SoliderScr.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/SoleInstance.h"

using namespace engine;

namespace {
constexpr const char* kName = "InstanceManager";
}  // namespace

InstanceManager* InstanceManager::Find() { return SoleInstance<InstanceManager>::Get(); }

InstanceManager* InstanceManager::Instance() {
    if (InstanceManager* pools = Find()) return pools;
    GameObject* obj = GameObject::Create(kName);
    SceneManager::DontDestroyOnLoad(obj);
    // Made before the component is added, so that Awake finds this canvas and takes it as UINode
    // instead of making its own.
    GameObject::Create("Canvas", obj);
    return obj->AddComponent<InstanceManager>();
}

void InstanceManager::Awake() {
    // Find and Instance read the same SoleInstance slot, so this claim is what makes later calls
    // return this object.
    SoleInstance<InstanceManager>::Claim(this);
    GameObject* self = gameObject();
    self->SetLocalPosition({0, 0, 0});
    self->SetLocalEulerAngles({0, 0, 0});
    self->SetLocalScale({1, 1, 1});
    HeroNode = GameObject::Create("heroManager", self);
    SoliderNode = GameObject::Create("soliderManager", self);
    ItemNode = GameObject::Create("itemManager", self);
    GameObject* canvas = self->Find("Canvas");
    UINode = canvas ? canvas : GameObject::Create("Canvas", self);
}

GameObject* InstanceManager::Template(const std::string& name, Kind kind) {
    // The cache is keyed by name alone, without the kind, so one name must not serve two kinds:
    // the template loaded first would be returned for both. A handle whose template is gone gives
    // null and falls through to a new load.
    auto it = templates_.find(name);
    if (it != templates_.end())
        if (GameObject* t = it->second.Get()) return t;
    GameObject* t = kind == Kind::Figure   ? ResourcesManager::LoadCharactre(name)
                    : kind == Kind::Effect ? ResourcesManager::LoadBullet(name)
                                           : ResourcesManager::LoadDamageUI(name);
    if (!t) {
        if (!missing_[name]) Log::Error("pools: no template \"" + name + "\"; nothing is made of it");
        // This flag only silences the log. The load is tried again on the next call, so a template
        // registered later is still found.
        missing_[name] = true;
        return nullptr;
    }
    templates_[name] = t;
    return t;
}

void InstanceManager::SetLayer(GameObject* tran, int layer) {
    if (!tran) return;
    tran->SetLayer(layer);
    for (const auto& child : tran->children()) child->SetLayer(layer);
}

// ------------------------------------------------------------------ figures

GameObject* InstanceManager::GetSoliderObj(const std::string& objName, float socal) {
    auto it = pool.find(objName);
    if (it != pool.end())
        for (auto& h : it->second)
            if (GameObject* fig = h.Get(); fig && !fig->activeSelf()) {
                // A reused figure keeps the scale it was made with; `socal` counts only when a new
                // one is made below.
                fig->SetActive(true);
                return fig;
            }
    GameObject* t = Template(objName, Kind::Figure);
    if (!t) return nullptr;
    GameObject* fig = GameObject::Instantiate(t, SoliderNode.Get());
    fig->SetActive(true);
    Vector3 s = fig->localScale();
    // Multiplying keeps the template's own proportions: a template scaled (2, 1, 1) with `socal`
    // 0.6 becomes (1.2, 0.6, 0.6).
    fig->SetLocalScale({s.x * socal, s.y * socal, s.z * socal});
    if (!fig->GetComponent<SoliderScr>()) fig->AddComponent<SoliderScr>();
    auto* box = fig->GetComponent<BoxCollider2D>();
    if (!box) box = fig->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    // RecycleSoliderObj finds the list through the object's name, so the name has to equal the key
    // used here.
    fig->SetName(objName);
    // Listed at once, while still in use, unlike effects; the search above skips it until it is
    // inactive again.
    pool[objName].emplace_back(fig);
    SetLayer(fig, GameConfig::Layer_Combat);
    return fig;
}

void InstanceManager::RecycleSoliderObj(GameObject* Obj) {
    if (!Obj) return;
    Obj->SetActive(false);
    ObjectList& list = pool[Obj->name()];
    // A figure from GetSoliderObj is already listed, so switching it off was enough to free it.
    // One made elsewhere joins the pool here.
    if (std::none_of(list.begin(), list.end(), [Obj](const auto& h) { return h.Get() == Obj; }))
        list.emplace_back(Obj);
}

// ------------------------------------------------------------------ effects and interface objects

GameObject* InstanceManager::TakeFree(std::map<std::string, ObjectList>& free, const std::string& name) {
    auto it = free.find(name);
    if (it == free.end()) return nullptr;
    ObjectList& list = it->second;
    while (!list.empty()) {
        GameObject* obj = list.front().Get();
        // The entry leaves the list before it is checked, so dead handles are dropped on the way.
        // With a destroyed A ahead of a live B, A is discarded, B is returned and the list ends up
        // empty.
        list.erase(list.begin());
        // A handle may still resolve while its object is being destroyed, hence the second test.
        if (obj && !obj->IsDestroying()) {
            obj->SetActive(true);
            return obj;
        }
    }
    return nullptr;
}

void InstanceManager::AddFree(std::map<std::string, ObjectList>& free, GameObject* obj) {
    obj->SetActive(false);
    ObjectList& list = free[obj->name()];
    // A second hand-back of the same object would hand it out twice.
    if (std::none_of(list.begin(), list.end(), [obj](const auto& h) { return h.Get() == obj; }))
        list.emplace_back(obj);
}

// A new effect is not listed here; itemPool first learns of it when it is recycled. Until then
// only its place under ItemNode leads to it, which RecleAllItemObj relies on.
GameObject* InstanceManager::GetItemObj(const std::string& objName) {
    if (GameObject* obj = TakeFree(itemPool, objName)) return obj;
    GameObject* t = Template(objName, Kind::Effect);
    if (!t) return nullptr;
    GameObject* obj = GameObject::Instantiate(t, ItemNode.Get());
    obj->SetActive(true);
    obj->SetName(objName);
    SetLayer(obj, GameConfig::Layer_Combat);
    return obj;
}

void InstanceManager::RecycleObj(GameObject* Obj) {
    if (Obj) AddFree(itemPool, Obj);
}

GameObject* InstanceManager::GetUIObj(const std::string& objName) {
    if (GameObject* obj = TakeFree(UIPool, objName)) return obj;
    GameObject* t = Template(objName, Kind::Interface);
    if (!t) return nullptr;
    GameObject* obj = GameObject::Instantiate(t, nullptr);
    obj->SetParent(UINode.Get(), true);
    obj->SetActive(true);
    obj->SetName(objName);
    return obj;
}

void InstanceManager::RecycleUIObj(GameObject* Obj) {
    if (Obj) AddFree(UIPool, Obj);
}

void InstanceManager::RecleAllItemObj() {
    // The free lists are emptied and rebuilt from the children of ItemNode, which include both
    // idle and flying effects, so each ends up listed once.
    itemPool.clear();
    GameObject* node = ItemNode.Get();
    if (!node) return;
    // The loop works on a copy in handles, so it stays valid even if recycling changes the node's
    // children or destroys one.
    std::vector<Handle<GameObject>> children;
    for (const auto& child : node->children()) children.emplace_back(child.get());
    for (auto& h : children) {
        GameObject* child = h.Get();
        if (!child) continue;
        // Effects with this component go through SetObjDefault, which also stops their pending
        // timers; others are recycled directly.
        if (auto* effect = child->GetComponent<ItemPoolScr>())
            effect->SetObjDefault();
        else
            RecycleObj(child);
    }
}

std::vector<GameObject*> InstanceManager::GetTransListByPos(Vector3 pos, float limit) const {
    std::vector<GameObject*> out;
    for (const Handle<GameObject>* node : {&SoliderNode, &HeroNode}) {
        GameObject* parent = node->Get();
        if (!parent) continue;
        for (const auto& child : parent->children()) {
            // Free figures stay under their node while inactive, so without this test they would
            // be found as well.
            if (!child->activeInHierarchy()) continue;
            Vector3 d = child->position() - pos;
            // Squared distances spare the square root, and the edge counts as inside: with limit 5
            // an offset of (3, 4, 0) gives 25 <= 25. Depth counts too.
            if (d.x * d.x + d.y * d.y + d.z * d.z <= limit * limit) out.push_back(child.get());
        }
    }
    return out;
}

// Counts figures in use as well as free ones, unlike the two free counts below.
size_t InstanceManager::ListedCount(const std::string& name) const {
    auto it = pool.find(name);
    return it == pool.end() ? 0 : it->second.size();
}
std::string InstanceManager::FiguresListed() const {
    std::string out;
    for (const auto& [name, list] : pool) {
        if (list.empty()) continue;
        if (!out.empty()) out += ", ";
        out += name + " x" + std::to_string(list.size());
    }
    return out.empty() ? "none" : out;
}

// Counts list entries, so an object destroyed while free is still counted until TakeFree drops its
// handle.
size_t InstanceManager::FreeItemCount(const std::string& name) const {
    auto it = itemPool.find(name);
    return it == itemPool.end() ? 0 : it->second.size();
}
size_t InstanceManager::FreeUICount(const std::string& name) const {
    auto it = UIPool.find(name);
    return it == UIPool.end() ? 0 : it->second.size();
}
