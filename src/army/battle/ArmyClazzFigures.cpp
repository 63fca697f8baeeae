// The figures of an army line on the battle ground, and the skill mark of a
// hero's card: the presentation half of ArmyClazz and LocalRoleInfo.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "army/ActorsManager.h"
#include "army/CombatSceneManager.h"
#include "army/HeroData.h"
#include "army/battle/ArmyClazz.h"
#include "army/combat/CombatArt.h"
#include "army/combat/InstanceManager.h"
#include "army/combat/SoliderHpTweenScr.h"
#include "army/combat/SoliderScr.h"
#include "core/ResourcesManager.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameConfig.h"
#include "data/GameSkillTemplate.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

constexpr int32_t kBossType = EnumValue(GameConfig::RoleType::Boss);
constexpr int32_t kPerColumn = ArmyClazz::NumberOfRow;
constexpr int32_t kMaxSoldierFigures = ArmyClazz::NumberOfRow * ArmyClazz::Rows;
constexpr int32_t kGridColumns = 16;

// Row and column are clamped to the grid, so a line that runs past its end piles up on the last
// column instead of reading outside the array: column 17 gives column 15.
Vector3 Point(const ArmyPosGrid& grid, int32_t row, int32_t column) {
    return grid[static_cast<size_t>(std::clamp(row, 0, 4))]
               [static_cast<size_t>(std::clamp(column, 0, kGridColumns - 1))];
}

// Walks the soldier cells as the lines fill them: five to a column, rows 0 to 4.
struct ColumnFiller {
    // The row of the next cell; 5 means the column is full. The step to the next column waits
    // until another figure asks for a cell. From column 4, five calls fill rows 0 to 4 of column 4
    // and the sixth gives row 0 of column 5. After exactly five figures the column is therefore
    // still 4, and the heroes can stand in column 5.
    int32_t r = 0;
    int32_t column;
    explicit ColumnFiller(int32_t start) : column(start) {}
    FormationCell Next(int32_t start, int32_t& gridColumn) {
        int32_t row = r < kPerColumn ? r : 0;
        if (r > kPerColumn - 1) ++column;
        r = row + 1;
        gridColumn = column;
        // The cell's column counts from the line's own start, while gridColumn is the column in
        // the side's whole grid.
        return {row, column - start};
    }
};

}  // namespace

void ArmyClazz::SetLayer(GameObject* tran, int layer) { InstanceManager::SetLayer(tran, layer); }

// The rear end bounds the right for the enemy and the left for the player; without a director on
// the scene nothing is recorded.
void ArmyClazz::SetSoliderLastPos(float limitX) const {
    CombatSceneManager* director = CombatSceneManager::Instance();
    if (!director) return;
    if (isEnemy)
        director->rightLimit = limitX;
    else
        director->leftLimit = limitX;
}

// ------------------------------------------------------------------ placing

int32_t ArmyClazz::ArrangeSolider(const ArmyPosGrid& posArray, int32_t starLineIdx) {
    // With 40 soldiers, one soldier to a figure and start column 3, the limit of 15 figures
    // applies: each stands for 40 / 15 = 2.67 soldiers, they fill columns 3 to 5, the heroes take
    // column 6 and the next line may start at 7.
    CamerPos = Point(posArray, 0, starLineIdx);
    // A new matrix, not a cleared one, so that cells set from here on are not written into a
    // matrix that earlier figures may still hold.
    posIdxMatrix = std::make_shared<FormationGrid>();
    const int32_t count = currArmyInfo ? currArmyInfo->count : 0;
    int32_t h = starLineIdx;
    if (count > 0) {
        int32_t n;
        if (count > kMaxSoldierFigures * NumberOfUnit) {
            n = kMaxSoldierFigures;
            CurrNumberOfUnit = static_cast<float>(count) / static_cast<float>(kMaxSoldierFigures);
        } else {
            // Rounding up leaves no soldier without a figure: 7 soldiers at 2 to a figure make 4
            // figures. The next line then spreads them evenly, 1.75 each, so that
            // GetInsSoliderCount starts out agreeing with the figures placed.
            n = static_cast<int32_t>(std::ceil(static_cast<float>(count) / static_cast<float>(NumberOfUnit)));
            CurrNumberOfUnit = static_cast<float>(count) / static_cast<float>(n);
        }
        ColumnFiller fill(starLineIdx);
        int32_t column = starLineIdx;
        for (int32_t i = 0; i < n; ++i) {
            FormationCell cell = fill.Next(starLineIdx, column);
            CreateSoliderModel(Army_Socal, Point(posArray, cell.row, column), cell);
        }
        h = column + 1;
    }
    for (size_t i = 0; i < currHeroInfoLis.size(); ++i) {
        // The hero column has five rows. Heroes beyond that stay in currHeroInfoLis and still take
        // part in the fight, only without a figure; the log names the first of them.
        if (static_cast<int32_t>(i) >= kMaxHeroes) {
            Log::Error("battle: a line has room for " + std::to_string(kMaxHeroes) + " heroes; " +
                       currHeroInfoLis[i]->name + " gets no figure");
            break;
        }
        const int32_t row = static_cast<int32_t>(i);
        Vector3 at = Point(posArray, row, h) + posChangeValue;
        FormationCell cell{row, h - starLineIdx};
        const auto& unit = currHeroInfoLis[i];
        if (unit->type == kBossType)
            CreateBossModel(unit, at, cell);
        else
            CreateHeroModel(unit, Army_Socal, at, cell);
    }
    SetSoliderLastPos(Point(posArray, 0, h).x);
    // The hero column is counted even when the line has no heroes, which leaves a gap before the
    // next line. A line with neither soldiers nor heroes takes no column at all.
    return count > 0 || !currHeroInfoLis.empty() ? h + 1 : starLineIdx;
}

// Moves the standing figures together without making or removing any; soldiers a figure stands for
// stays as ArrangeSolider set it.
int32_t ArmyClazz::UpdateArrangeSolider(const ArmyPosGrid& posArray, int32_t starLineIdx) {
    CamerPos = Point(posArray, 0, starLineIdx);
    // Emptied in place and not replaced: the standing figures received this matrix at Init, and
    // SetPos hands them no other.
    ResetPosIdxMatrix();
    // Handles to destroyed figures go first, so that an empty list below means that no figure is
    // left.
    std::erase_if(AllSoliderScrList, [](const Handle<SoliderScr>& h) { return !h.Get(); });
    if (AllSoliderScrList.empty()) {
        SetSoliderLastPos(Point(posArray, 0, starLineIdx).x);
        return starLineIdx;
    }
    SetSoliderState(SoliderState::Wait);
    ColumnFiller fill(starLineIdx);
    int32_t column = starLineIdx;
    bool placed = false;
    for (auto& h : AllSoliderScrList) {
        SoliderScr* fig = h.Get();
        // Soldiers and heroes are placed in two passes, because the heroes' column is known only
        // once the last soldier has a place.
        if (!fig || fig->isHero) continue;
        FormationCell cell = fill.Next(starLineIdx, column);
        fig->SetPos(Point(posArray, cell.row, column), cell);
        placed = true;
    }
    // With no soldier figure left, the heroes move up into the line's first column.
    const int32_t h = placed ? column + 1 : starLineIdx;
    int32_t row = 0;
    for (auto& handle : AllSoliderScrList) {
        SoliderScr* fig = handle.Get();
        if (!fig || !fig->isHero) continue;
        // The row counts only standing heroes, so gaps close: if the middle one of three has
        // fallen, the others take rows 0 and 1.
        fig->SetPos(Point(posArray, row, h), {row, h - starLineIdx});
        ++row;
    }
    SetSoliderLastPos(Point(posArray, 0, h).x);
    return h + 1;
}

// ------------------------------------------------------------------ making figures

SoliderScr* ArmyClazz::CreateSoliderModel(float scale, Vector3 pos, FormationCell StandPos) {
    if (!currArmyInfo) return nullptr;
    // The object comes from InstanceManager and must already carry a SoliderScr, which is fetched
    // below without a test; bosses and heroes have theirs added instead.
    GameObject* obj = InstanceManager::Instance()->GetSoliderObj(currArmyInfo->model, Army_Socal);
    if (!obj) return nullptr;
    // A negative x scale mirrors the figure, so the two sides face each other.
    obj->SetLocalScale({isEnemy ? -scale : scale, scale, scale});
    obj->SetEulerAngles({0, 0, 0});
    obj->SetPosition(pos);
    posIdxMatrix->Set(StandPos, 1);
    auto* fig = obj->GetComponent<SoliderScr>();
    fig->Init(currArmyInfo->actions, isEnemy, currArmyInfo->clazz, nullptr, StandPos, posIdxMatrix);
    AllSoliderScrList.emplace_back(fig);
    CheakRider(obj);
    return fig;
}

SoliderScr* ArmyClazz::CreateBossModel(const std::shared_ptr<LocalRoleInfo>& bossInfo, Vector3 pos,
                                       FormationCell StandPos) {
    // Without a template the boss gets no figure but stays in currHeroInfoLis, so the fight still
    // counts him.
    GameObject* t = ResourcesManager::LoadCharactre(bossInfo->model);
    if (!t) {
        Log::Error("battle: the boss model \"" + bossInfo->model + "\" has no template; no figure");
        return nullptr;
    }
    InstanceManager* pools = InstanceManager::Instance();
    GameObject* obj = GameObject::Instantiate(t, pools->HeroNode.Get());
    // Switched on explicitly, so the copy shows even if the template is kept inactive.
    obj->SetActive(true);
    // Mirrored like the enemy's soldiers; bosses stand only on that side, so there is no test of
    // isEnemy.
    obj->SetLocalScale({-0.7f, 0.7f, 0.7f});
    obj->SetEulerAngles({0, 0, 0});
    obj->SetPosition(pos);
    posIdxMatrix->Set(StandPos, 1);
    SetLayer(obj, GameConfig::Layer_Combat);
    if (!obj->GetComponent<BoxCollider2D>()) obj->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* fig = obj->AddComponent<SoliderScr>();
    fig->Init(bossInfo->actions, true, bossInfo->clazz, bossInfo, StandPos, posIdxMatrix);
    CheakRider(obj);
    AllSoliderScrList.emplace_back(fig);
    return fig;
}

SoliderScr* ArmyClazz::CreateHeroModel(const std::shared_ptr<LocalRoleInfo>& RoleInfo, float scale,
                                       Vector3 pos, FormationCell StandPos) {
    Skeleton* figure = ActorsManager::SpawnActorModel(RoleInfo->roleModeId, false, RoleInfo->GetHeroInfo());
    if (!figure) {
        Log::Error("battle: hero " + RoleInfo->name + " has no figure (model " +
                   std::to_string(RoleInfo->roleModeId) + ")");
        return nullptr;
    }
    GameObject* obj = figure->gameObject();
    obj->SetParent(InstanceManager::Instance()->HeroNode.Get(), false);
    obj->SetLocalScale({scale, scale, scale});
    obj->SetPosition(pos);
    posIdxMatrix->Set(StandPos, 1);
    SetLayer(obj, GameConfig::Layer_Combat);
    // A collider that came with the model is reused, but its size and offset are always
    // overwritten, so every hero has the same box whatever the model.
    auto* box = obj->GetComponent<BoxCollider2D>();
    if (!box) box = obj->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = CombatArt::kFigureBox;
    box->offset = CombatArt::kFigureBoxOffset;
    // Stays empty when the model has no template; the figure is still made.
    std::vector<std::string> names;
    if (const CharacterModelTemplate* model =
            CharacterModelTemplateManager::GetTemplate(RoleInfo->roleModeId))
        names = model->animationNames;
    auto* fig = obj->AddComponent<SoliderScr>();
    // The figure is given the class of the group the hero leads, not the hero's own class, and 0
    // without a group. A boss passes his own class instead.
    fig->Init(names, false, currArmyInfo ? currArmyInfo->clazz : 0, RoleInfo, StandPos, posIdxMatrix);
    CheakRider(obj);
    AllSoliderScrList.emplace_back(fig);
    return fig;
}

// The group's class decides, so a hero leading cavalry gets a body as well. The body is kinematic,
// so forces and gravity do not move it, and an existing body is reused.
void ArmyClazz::CheakRider(GameObject* obj) const {
    if (!obj || !currArmyInfo || currArmyInfo->clazz != EnumValue(GameConfig::SoldierType::cavalry)) return;
    auto* body = obj->GetComponent<Rigidbody2D>();
    if (!body) body = obj->AddComponent<Rigidbody2D>();
    body->isKinematic = true;
    body->simulated = false;
}

// ------------------------------------------------------------------ falling

int32_t ArmyClazz::SoldierFigureCount() const {
    // Handles whose figure is gone count for neither soldiers nor heroes.
    return static_cast<int32_t>(std::count_if(AllSoliderScrList.begin(), AllSoliderScrList.end(),
                                              [](const auto& h) { return h.Get() && !h.Get()->isHero; }));
}

int32_t ArmyClazz::HeroFigureCount() const {
    return static_cast<int32_t>(std::count_if(AllSoliderScrList.begin(), AllSoliderScrList.end(),
                                              [](const auto& h) { return h.Get() && h.Get()->isHero; }));
}

int32_t ArmyClazz::GetInsSoliderCount() const {
    if (!currArmyInfo || currArmyInfo->count == 0) return 0;
    // Before ArrangeSolider has set the ratio it is 0; the plain count is returned then, which
    // also avoids dividing by zero.
    if (CurrNumberOfUnit <= 0) return currArmyInfo->count;
    // Rounding up keeps a figure standing while any of its soldiers live: at 2.67 soldiers each,
    // 20 left need 7.5, so 8 figures, and a single soldier still needs one.
    return static_cast<int32_t>(std::ceil(static_cast<float>(currArmyInfo->count) / CurrNumberOfUnit));
}

bool ArmyClazz::CheckHasDeath() const {
    if (AllSoliderScrList.empty()) return false;
    return SoldierFigureCount() > GetInsSoliderCount() || HeroFigureCount() > GetInsHeroCount();
}

void ArmyClazz::SoliderInsDeath(FormationCell StandIdx) {
    // A soldier figure falls only while more stand than soldiers are left: a blow that fells
    // a hero leaves the soldiers standing.
    if (SoldierFigureCount() > GetInsSoliderCount())
        for (auto it = AllSoliderScrList.begin(); it != AllSoliderScrList.end(); ++it) {
            SoliderScr* fig = it->Get();
            if (!fig || fig->isHero || !(fig->standPosIdx == StandIdx)) continue;
            // SetSoliderDeath may refuse; the figure then stays in the list and the search goes
            // on. Once it accepts, the erase invalidates the iterator, so the method must return
            // at once.
            if (fig->SetSoliderDeath()) {
                AllSoliderScrList.erase(it);
                return;
            }
        }
    // Reached only when no soldier fell. Heroes ignore StandIdx: the first listed one with Hp
    // below 1 that accepts its death falls.
    for (auto it = AllSoliderScrList.begin(); it != AllSoliderScrList.end(); ++it) {
        SoliderScr* fig = it->Get();
        if (!fig || !fig->isHero || !fig->heroInfo || fig->heroInfo->Hp >= 1) continue;
        if (fig->SetSoliderDeath()) {
            AllSoliderScrList.erase(it);
            return;
        }
    }
}

void ArmyClazz::SetSoliderInsDeath() {
    // The death call comes last in the condition on purpose: it acts on the figure, so it may run
    // only for a hero known to have fallen, and only figures that accept it leave the list.
    std::erase_if(AllSoliderScrList, [](const Handle<SoliderScr>& h) {
        SoliderScr* fig = h.Get();
        return fig && fig->isHero && fig->heroInfo && fig->heroInfo->Hp < 1 && fig->SetSoliderDeath();
    });
    const int32_t due = GetInsSoliderCount();
    // Walks from the end, so erasing an entry does not shift those still to be visited, and the
    // figures placed last fall first. The count is taken anew each time: with 15 standing and 8
    // due, seven fall, or fewer if some refuse.
    for (size_t i = AllSoliderScrList.size(); i-- > 0;) {
        if (SoldierFigureCount() <= due) break;
        SoliderScr* fig = AllSoliderScrList[i].Get();
        if (!fig || fig->isHero) continue;
        if (fig->SetSoliderDeath()) AllSoliderScrList.erase(AllSoliderScrList.begin() + static_cast<long>(i));
    }
}

void ArmyClazz::CloseHeroHeadEffect() {
    for (auto& unit : currHeroInfoLis) unit->SetSkillEffectState(0);
}

// ------------------------------------------------------------------ every frame and the fight

void ArmyClazz::UpdateLogic() {
    // Goes by index and reads the size each time, because an iterator would not survive a change
    // to the list during an update.
    for (size_t i = 0; i < AllSoliderScrList.size(); ++i)
        if (SoliderScr* fig = AllSoliderScrList[i].Get()) fig->SoliderUpdate();
}

void ArmyClazz::SetSoliderState(SoliderState _state) {
    for (auto& h : AllSoliderScrList)
        if (SoliderScr* fig = h.Get()) fig->SetSoliderState(_state);
}

Vector3 ArmyClazz::GetSoliderPosRandom() const {
    std::vector<SoliderScr*> figures;
    for (const auto& h : AllSoliderScrList)
        if (SoliderScr* fig = h.Get()) figures.push_back(fig);
    // An empty list has nothing to draw from, and the index below needs at least one figure.
    if (figures.empty()) return CamerPos;
    return figures[static_cast<size_t>(Random::Range(0, static_cast<int>(figures.size())))]
        ->gameObject()
        ->position();
}

void ArmyClazz::PlayActionAttack(float targetx, bool isAllCamera) {
    // Classes 0 and 3 are the infantry and the cavalry. For them the camera follows the first
    // living figure only; the other classes leave the camera alone here.
    const bool melee = currArmyInfo && (currArmyInfo->clazz == 0 || currArmyInfo->clazz == 3);
    bool first = true;
    // Works on a copy of the handles, so the loop stays valid if an attack changes
    // AllSoliderScrList; a figure destroyed meanwhile is skipped by the null test.
    std::vector<Handle<SoliderScr>> figures = AllSoliderScrList;
    for (auto& h : figures) {
        SoliderScr* fig = h.Get();
        if (!fig) continue;
        fig->SetSoliderAttack(targetx, isAllCamera);
        if (first && melee)
            if (CombatSceneManager* director = CombatSceneManager::Instance())
                director->CameraMoveChange(fig->gameObject(), isAllCamera, fig->isEnemy);
        first = false;
    }
}

void ArmyClazz::ChangeArmyCount() {
    if (!currArmyInfo) return;
    if (SoliderHpTweenScr* bar = currArmyInfo->hpScr.Get()) bar->SetHpChange(currArmyInfo->Hp);
}

bool ArmyClazz::PlayBuffEffect(int32_t currRound) {
    if (currRound != 1) return false;
    bool any = false;
    for (auto& h : AllSoliderScrList) {
        SoliderScr* fig = h.Get();
        if (!fig || !fig->isHero || !fig->heroInfo) continue;
        // skill1 is the hero's buff; an id without a template shows nothing and does not count
        // towards the result.
        if (const GameSkillTemplate* skill =
                GameSkillTemplateManager::GetGameSkillTemplate(fig->heroInfo->skill1)) {
            fig->ShowBuff(skill->effect);
            any = true;
        }
    }
    return any;
}

void ArmyClazz::UpdateBuffByArmyUI() {
    if (!currArmyInfo) return;
    GameObject* row = currArmyInfo->buffGrid.Get();
    if (!row) return;
    // All slots are switched off first, so that icons of buffs that have ended do not linger.
    for (const auto& child : row->children()) child->SetActive(false);
    std::vector<std::string> icons;
    // Buffs sharing an icon show it once, in the order first met: icons A, B, A give A, B.
    std::set<std::string> seen;
    for (int32_t id : currArmyInfo->buffGainIns.usrBuffIds)
        if (const GameSkillTemplate* skill = GameSkillTemplateManager::GetGameSkillTemplate(id))
            if (seen.insert(skill->icon).second) icons.push_back(skill->icon);
    // Icons beyond the number of slots in the row are not shown.
    for (size_t k = 0; k < icons.size() && static_cast<int>(k) < row->childCount(); ++k) {
        GameObject* slot = row->GetChild(static_cast<int>(k));
        if (auto* image = slot->GetComponent<ui::Image>())
            image->sprite = ResourcesManager::LoadIconSprite(icons[k]);
        slot->SetActive(true);
    }
}

void ArmyClazz::PlayFightEndAnimation(bool isVactor) {
    const int32_t action = EnumValue(isVactor ? GameConfig::ActionType::Win : GameConfig::ActionType::Lose);
    // Figures already in the Death state keep their animation and do not join in.
    for (auto& h : AllSoliderScrList)
        if (SoliderScr* fig = h.Get(); fig && fig->currSoliderState != SoliderState::Death)
            fig->PlayAnimation(action, 0);
}

void ArmyClazz::ClearArmy() {
    // The list is taken over first, so a figure that reaches back into the line while being
    // deleted finds no entries. The clear that follows makes sure of it, since a moved-from vector
    // is not guaranteed to be empty.
    std::vector<Handle<SoliderScr>> figures = std::move(AllSoliderScrList);
    AllSoliderScrList.clear();
    for (auto& h : figures)
        if (SoliderScr* fig = h.Get()) fig->DeleteSolider();
    // The group's record is kept, so GetLoss still answers after the figures are gone.
    currHeroInfoLis.clear();
}

// ------------------------------------------------------------------ the card's skill mark

void LocalRoleInfo::SetSkillEffectState(int32_t state) {
    // Stored before the test for the mark, so the state is kept even for a hero without a card on
    // the screen.
    skillEffectState = state;
    GameObject* mark = HpHandEffectObj.Get();
    if (!mark) return;
    GameObject* card = mark->parent();
    // The tween is made once, at the first call that finds a card, and is kept from being killed
    // at its end so it can be replayed. It is paused at once, so that making it does not start it.
    if (!handTween && card) {
        handTween = Tweens::PunchScale(card, tweenScale, 4.0f, 2, 1.0f)->SetAutoKill(false);
        handTween->Pause();
        oldTweenScal = mark->localScale();
    }
    mark->SetActive(state != 0);
    if (!handTween) return;
    // Each call with a nonzero state plays the punch from its start; state 0 rewinds it, so the
    // card does not stay stuck at a scale from the middle of the punch.
    if (state != 0)
        handTween->Restart(false);
    else
        handTween->Rewind();
}
