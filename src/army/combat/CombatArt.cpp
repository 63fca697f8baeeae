/*
 * Draws the battle's figures, effects, chapter grounds and damage numbers in code and offers them
 * as templates under the game's resource paths. Register ties each path to a builder. For a
 * figure, the builder turns the model name into a look, makes painter rules for its sprites, and
 * assembles slots and keyframed motions into an armature. Armatures are kept in static caches and
 * sprite rules in the Placeholders registry, both keyed by name, so a name must always mean the
 * same picture. A sprite's rule has to be added before that sprite is loaded, which is why the
 * builders add rules first.
 */
#include "army/combat/CombatArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "army/battle/StageBattle.h"
#include "army/combat/FightMapController.h"
#include "army/combat/UIDamageHpScr.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PixelBuffer.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

enum class Weapon { Sword, Axe, Bow, Gun, Guns, Lance };

// All that a model name decides about a figure's appearance. LookOf fills it; the defaults
// describe a normal-sized swordsman on foot, so a branch sets only what differs.
struct Look {
    Color body;
    Color trim;
    Weapon weapon = Weapon::Sword;
    bool horse = false;
    float size = 1;  // bosses stand taller
};

// How many armature units make one world unit in a panel figure. FigureArmature passes it as u for
// panels and 1 for the battlefield, so an offset of 0.05 becomes 5 in a panel.
constexpr float kPpu = 100;

Color Hex(uint32_t rgb) { return Color::FromHex(rgb); }

// Soldier types are 0 infantry, 1 archer, 2 gunner and 3 cavalry, the numbering TypeOfWord
// returns. Type 0 and every unknown type end up with a sword.
Weapon WeaponOfType(int type) {
    switch (type) {
        case 1:
            return Weapon::Bow;
        case 2:
            return Weapon::Gun;
        case 3:
            return Weapon::Lance;
        default:
            return Weapon::Sword;
    }
}

// An unknown or empty word counts as infantry, so the result stays within 0 to 3 and can index
// LookOf's four body colours directly.
int TypeOfWord(const std::string& word) {
    if (word == "archer") return 1;
    if (word == "gunner") return 2;
    if (word == "cavalry") return 3;
    return 0;
}

// The bosses' soldier types, as the stage data gives them.
const std::map<std::string, int>& BossTypes() {
    // The keys double as the list of bosses in FigureModels, so a boss added here also gets its
    // templates. A boss_ name absent from the map is drawn as type 0.
    static const std::map<std::string, int> types{{"boss_1_3", 0}, {"boss_1_6", 3}, {"boss_2_3", 2},
                                                  {"boss_2_6", 0}, {"boss_3_3", 0}, {"boss_3_6", 2},
                                                  {"boss_4_3", 1}, {"boss_4_6", 3}};
    return types;
}

// Reads the look out of the name's prefix, middle word and last part. "soldier_gunner_2" has the
// word "gunner", type 2, and the tail "2", so it gets the third body colour, the silver-grey trim
// of tier 2 and a gun, without a horse.
Look LookOf(const std::string& model) {
    Look look;
    auto last = model.rfind('_');
    std::string tail = last == std::string::npos ? "" : model.substr(last + 1);
    if (model.rfind("soldier_", 0) == 0) {
        // 8 is the length of "soldier_", and of "monster_" below. When no second underscore
        // follows, the length computed from npos is huge and substr takes the rest of the name.
        std::string word = model.substr(8, model.find('_', 8) - 8);
        // Only the first character of the tail counts, and the clamp absorbs the rest: no tail
        // gives tier 1, "7" gives 3, and a letter, whose code lies far above '0', gives 3 too.
        int tier = std::clamp(tail.empty() ? 1 : tail[0] - '0', 1, 3);
        const uint32_t bodies[4] = {0x3E6E8C, 0x4F7F4A, 0x5A5F86, 0x7A5B3A};
        look.body = Hex(bodies[TypeOfWord(word)]);
        look.trim = tier == 1 ? Hex(0xB08D57) : tier == 2 ? Hex(0xC9CED2) : Hex(0xE8C04A);
        look.weapon = WeaponOfType(TypeOfWord(word));
        look.horse = TypeOfWord(word) == 3;
    } else if (model.rfind("monster_", 0) == 0) {
        // The faction sets the colour and the tail sets the soldier type: "monster_thug_cavalry"
        // is a dark grey rider with a lance. An unknown faction falls back to a reddish brown.
        std::string faction = model.substr(8, model.find('_', 8) - 8);
        const std::map<std::string, uint32_t> colours{
            {"bandit", 0x8A4B32}, {"thug", 0x4A4A4E}, {"automaton", 0x9C6B3A}, {"zealot", 0x6A4C8C}};
        auto c = colours.find(faction);
        look.body = Hex(c == colours.end() ? 0x7A3A30 : c->second);
        look.trim = Hex(0x2B2320);
        look.weapon = WeaponOfType(TypeOfWord(tail));
        look.horse = TypeOfWord(tail) == 3;
    } else if (model.rfind("boss_", 0) == 0) {
        auto t = BossTypes().find(model);
        int type = t == BossTypes().end() ? 0 : t->second;
        look.body = Hex(0x5E2C6E);
        look.trim = Hex(0xE0B040);
        look.weapon = WeaponOfType(type);
        look.horse = type == 3;
        // SpritesOf and BuildFigure scale the body, horse and slot positions by this, but the
        // weapon sprite is shared with normal figures and keeps its size.
        look.size = 1.4f;
    } else {
        // Any other name still gets a figure: a colour derived from the name, gold trim, and the
        // default sword, size and footing.
        look.body = Placeholders::ColorFor(model);
        look.trim = Hex(0xE0B040);
    }
    return look;
}

// ------------------------------------------------------------------ painted parts

PlaceholderStyle Painted(int w, int h, Color colour, Vector2 pivot,
                         std::function<void(PixelBuffer&, Color)> paint) {
    PlaceholderStyle s = MakeStyle(PlaceholderShape::Card, w, h, colour, pivot, "-");
    // The painter stays in the style after the caller has returned, so painters passed in must
    // capture what they need by value.
    s.painter = std::move(paint);
    return s;
}

// A little fighter standing on the bottom edge: boots, coat, belt, head and helmet.
void PaintFighter(PixelBuffer& px, Color coat, Color trim) {
    // Every measure is a fraction of the buffer, so a larger boss buffer gives the same fighter
    // enlarged. Buffer y runs downwards: in a buffer 100 high the boots fill 78 to 100, and the
    // sprite's pivot at the bottom puts them on the ground.
    const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    const Color ink = Hex(0x231C18), skin = Hex(0xE2C29A);
    px.FillRect(w * 0.30f, h * 0.78f, w * 0.14f, h * 0.22f, ink);  // boots and legs
    px.FillRect(w * 0.56f, h * 0.78f, w * 0.14f, h * 0.22f, ink);
    px.FillRoundedRect(w * 0.22f, h * 0.36f, w * 0.56f, h * 0.46f, w * 0.12f, coat);
    px.FillRect(w * 0.22f, h * 0.62f, w * 0.56f, h * 0.05f, trim);  // belt
    px.FillRect(w * 0.46f, h * 0.38f, w * 0.08f, h * 0.24f, trim);  // buttons
    px.FillCircle(w * 0.5f, h * 0.25f, w * 0.17f, skin);
    px.FillRoundedRect(w * 0.30f, h * 0.04f, w * 0.40f, h * 0.14f, w * 0.06f, trim);  // helmet
    px.FillRect(w * 0.26f, h * 0.15f, w * 0.48f, h * 0.04f, ink);
    px.FillCircle(w * 0.58f, h * 0.25f, w * 0.03f, ink);  // an eye, facing right
}

void PaintHorse(PixelBuffer& px, Color coat) {
    const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    // Legs and tail are the coat mixed 40% towards black, which keeps them distinct from the body
    // whatever the coat colour.
    const Color dark = Color::Lerp(coat, Hex(0x000000), 0.4f);
    px.FillRoundedRect(w * 0.12f, h * 0.20f, w * 0.66f, h * 0.42f, h * 0.18f, coat);  // body
    px.FillPolygon(
        {{w * 0.70f, h * 0.30f}, {w * 0.92f, h * 0.02f}, {w * 1.0f, h * 0.16f}, {w * 0.80f, h * 0.45f}},
        coat);  // neck and head, to the right
    for (float x : {0.16f, 0.30f, 0.58f, 0.70f}) px.FillRect(w * x, h * 0.58f, w * 0.07f, h * 0.42f, dark);
    px.FillRect(w * 0.02f, h * 0.24f, w * 0.12f, h * 0.06f, dark);  // tail
}

// Hand weapons are painted upright with the tip at the top and the grip at the bottom; guns lie
// flat with the stock at the left. The pivots chosen in SpritesOf rely on this, because the
// motions turn the weapon about its grip.
void PaintWeapon(PixelBuffer& px, Weapon weapon) {
    const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    const Color steel = Hex(0xC9CED2), wood = Hex(0x7A5530), brass = Hex(0xD0A040);
    switch (weapon) {
        case Weapon::Sword:
            px.FillRect(w * 0.40f, 0, w * 0.20f, h * 0.78f, steel);
            px.FillRect(w * 0.10f, h * 0.74f, w * 0.80f, h * 0.06f, brass);
            px.FillRect(w * 0.42f, h * 0.80f, w * 0.16f, h * 0.20f, wood);
            break;
        case Weapon::Axe:
            px.FillRect(w * 0.44f, h * 0.10f, w * 0.12f, h * 0.90f, wood);
            px.FillPolygon(
                {{w * 0.56f, h * 0.05f}, {w * 1.0f, 0}, {w * 1.0f, h * 0.35f}, {w * 0.56f, h * 0.28f}},
                steel);
            break;
        case Weapon::Bow:
            px.StrokePolygon({{w * 0.30f, 0}, {w * 0.80f, h * 0.5f}, {w * 0.30f, h}}, 3, wood, false);
            px.FillRect(w * 0.28f, 0, 1.5f, h, Hex(0xE8E0C8));
            break;
        case Weapon::Gun:
        case Weapon::Guns:
            px.FillRect(0, h * 0.40f, w, h * 0.22f, Hex(0x3A3A3E));
            px.FillRect(0, h * 0.55f, w * 0.35f, h * 0.45f, wood);
            px.FillRect(w * 0.45f, h * 0.34f, w * 0.12f, h * 0.08f, brass);
            break;
        case Weapon::Lance:
            px.FillRect(w * 0.44f, h * 0.12f, w * 0.12f, h * 0.88f, wood);
            px.FillPolygon({{w * 0.5f, 0}, {w * 0.80f, h * 0.14f}, {w * 0.20f, h * 0.14f}}, steel);
            break;
    }
}

// Forms part of the sprite name, so two weapons that should look different need different words
// here; otherwise the first one painted would serve for both.
const char* WeaponName(Weapon weapon) {
    switch (weapon) {
        case Weapon::Sword:
            return "sword";
        case Weapon::Axe:
            return "axe";
        case Weapon::Bow:
            return "bow";
        case Weapon::Gun:
            return "gun";
        case Weapon::Guns:
            return "guns";
        case Weapon::Lance:
            return "lance";
    }
    // Reached only by a value outside the enum, since the switch covers every weapon.
    return "sword";
}

// Sprite names of a figure's parts; their rules made on first use.
struct FigureSprites {
    // The horse name is empty for a figure on foot.
    std::string shadow, horse, body, weapon;
};

// Body and horse are named after the model, while the shadow is one for all figures and the weapon
// one per kind. HasRule keeps the first rule made under a name, so whatever is painted into a
// shared sprite must not depend on the model.
FigureSprites SpritesOf(const std::string& key, const Look& look) {
    FigureSprites s{"cb_shadow", look.horse ? "cb_horse_" + key : "", "cb_body_" + key,
                    std::string("cb_weapon_") + WeaponName(look.weapon)};
    if (!Placeholders::HasRule(s.shadow))
        Placeholders::AddRule(
            s.shadow, Painted(72, 20, Color(0, 0, 0, 0.35f), {0.5f, 0.5f}, [](PixelBuffer& px, Color c) {
                const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
                // Six faint layers, each inset evenly so that they stay centred, soften the edge.
                // The last, i = 5, starts at a quarter of the width and is half as wide, and
                // starts at 0.4 of the height and is a fifth as high.
                for (int i = 0; i < 6; ++i)
                    px.FillRoundedRect(w * 0.05f * static_cast<float>(i), h * 0.08f * static_cast<float>(i),
                                       w * (1 - 0.1f * static_cast<float>(i)),
                                       h * (1 - 0.16f * static_cast<float>(i)), h * 0.4f,
                                       Color(c.r, c.g, c.b, 0.08f));
            }));
    // The cast drops the fraction: a boss of size 1.4 has a body 89 pixels wide, from 89.6.
    const int bw = static_cast<int>(64 * look.size), bh = static_cast<int>(100 * look.size);
    if (!Placeholders::HasRule(s.body)) {
        // Copied so that the painter holds its own colour and not a reference into the caller's
        // look.
        Color trim = look.trim;
        Placeholders::AddRule(s.body,
                              Painted(bw, bh, look.body, {0.5f, 0.0f},
                                      [trim](PixelBuffer& px, Color c) { PaintFighter(px, c, trim); }));
    }
    if (look.horse && !Placeholders::HasRule(s.horse))
        Placeholders::AddRule(s.horse,
                              Painted(static_cast<int>(110 * look.size), static_cast<int>(64 * look.size),
                                      Color::Lerp(look.body, Hex(0x6B4A2B), 0.6f), {0.5f, 0.0f}, PaintHorse));
    if (!Placeholders::HasRule(s.weapon)) {
        Weapon weapon = look.weapon;
        // Sizes follow the shape: guns are 56 by 18, bow and lance 24 by 96, the others 24 by 60.
        // Guns pivot near the stock, upright weapons a tenth above their lower end.
        const bool long_ = weapon == Weapon::Lance || weapon == Weapon::Bow;
        const bool gun = weapon == Weapon::Gun || weapon == Weapon::Guns;
        Placeholders::AddRule(s.weapon,
                              Painted(gun ? 56 : 24,
                                      gun     ? 18
                                      : long_ ? 96
                                              : 60,
                                      Hex(0xC9CED2), gun ? Vector2{0.2f, 0.5f} : Vector2{0.5f, 0.1f},
                                      [weapon](PixelBuffer& px, Color) { PaintWeapon(px, weapon); }));
    }
    return s;
}

// ------------------------------------------------------------------ motions

using Keys = std::vector<SlotKey>;

// The distinct movements behind the longer list of action names; several actions share one.
enum class Motion { Idle, Walk, Run, TakeWeapon, Buff, Attack, Hit, Dead, Win, Lose };

// Whole names are compared except for walk, so "attack_standby" does not become an attack. Like
// "stand", "show", "idle" and any unknown action it gives Idle, while "walk_lu" and its three
// siblings all give Walk.
Motion MotionOf(const std::string& action) {
    if (action == "run") return Motion::Run;
    if (action.rfind("walk", 0) == 0 || action == "march") return Motion::Walk;
    if (action == "take_weapon") return Motion::TakeWeapon;
    if (action == "buff") return Motion::Buff;
    if (action == "attack") return Motion::Attack;
    if (action == "hit") return Motion::Hit;
    if (action == "dead") return Motion::Dead;
    if (action == "win") return Motion::Win;
    if (action == "lose") return Motion::Lose;
    return Motion::Idle;
}

// One animation of a figure; `u` is a world unit in the armature's own units.
SkeletonAnimation Animate(const std::string& action, float u, bool horse) {
    const Motion m = MotionOf(action);
    // Offsets are written in world units and scaled here, so one set of keys serves both
    // battlefield and panel. Rotations and times need no scaling.
    auto V = [u](float x, float y) { return Vector2{x * u, y * u}; };
    switch (m) {
        case Motion::Idle:
            // The last key repeats the first, so the motion can run again without a jump. The
            // weapon rests at -10 degrees, the angle at which taking the weapon, the buff and the
            // attack also end, so a return to standing is smooth.
            return SkeletonAnimation(action, 0.8f, 0)
                .Slot("body", Keys{{0, V(0, 0)}, {0.4f, V(0, 0.02f)}, {0.8f, V(0, 0)}})
                .Slot("weapon", Keys{{0, V(0, 0), -10}, {0.4f, V(0, 0.02f), -6}, {0.8f, V(0, 0), -10}});
        case Motion::Walk:
        case Motion::Run: {
            // A run is the walk's cycle played in 0.36 seconds instead of 0.48. The middle key
            // sits at d / 2, so the rhythm stays even if either length changes.
            const float d = m == Motion::Run ? 0.36f : 0.48f;
            SkeletonAnimation a(action, d, 0);
            a.Slot("body", Keys{{0, V(0, 0), -3}, {d / 2, V(0, 0.05f), 3}, {d, V(0, 0), -3}})
                .Slot("weapon", Keys{{0, V(0, 0), -20}, {d / 2, V(0, 0.05f), -14}, {d, V(0, 0), -20}});
            // The horse tilts from 2 to -2 degrees while the rider goes from -3 to 3, so the two
            // rock against each other. Only a mounted figure has this slot.
            if (horse) a.Slot("horse", Keys{{0, V(0, 0), 2}, {d / 2, V(0, 0.04f), -2}, {d, V(0, 0), 2}});
            return a;
        }
        case Motion::TakeWeapon:
            // The weapon starts below and behind its place, turned to 90 degrees and faded out,
            // and arrives visible in its resting pose.
            return SkeletonAnimation(action, 0.35f, 1)
                .Slot("weapon", Keys{{0, V(-0.1f, -0.2f), 90, 0}, {0.35f, V(0, 0), -10, 1}});
        case Motion::Buff:
            return SkeletonAnimation(action, 0.6f, 1)
                .Slot("body", Keys{{0, V(0, 0), 0, 1, {1, 1}},
                                   {0.3f, V(0, 0.06f), 0, 1, {1.12f, 1.12f}},
                                   {0.6f, V(0, 0), 0, 1, {1, 1}}})
                .Slot("weapon", Keys{{0, V(0, 0), -10}, {0.3f, V(0, 0.2f), -60}, {0.6f, V(0, 0), -10}});
        case Motion::Attack:
            // The weapon is raised to 50 degrees by 0.15 seconds and swept to -80 by 0.25. The
            // body's lunge peaks at 0.2, in the middle of that sweep, so the two keys should be
            // moved together.
            return SkeletonAnimation(action, 0.45f, 1)
                .Slot("body", Keys{{0, V(0, 0)}, {0.2f, V(0.12f, 0), -6}, {0.45f, V(0, 0)}})
                .Slot("weapon", Keys{{0, V(0, 0), 20},
                                     {0.15f, V(0, 0.05f), 50},
                                     {0.25f, V(0.15f, 0), -80},
                                     {0.45f, V(0, 0), -10}});
        case Motion::Hit:
            // Figures face right, so the negative offset knocks the body backwards; it is half
            // faded at 0.1 seconds and fully restored at the end.
            return SkeletonAnimation(action, 0.3f, 1)
                .Slot("body", Keys{{0, V(0, 0), 0, 1}, {0.1f, V(-0.08f, 0), 6, 0.5f}, {0.3f, V(0, 0), 0, 1}});
        case Motion::Dead:
            // Every slot ends faded out, shadow included, so nothing of the figure remains visible
            // once the motion is over.
            return SkeletonAnimation(action, 0.6f, 1)
                .Slot("body",
                      Keys{{0, V(0, 0), 0, 1}, {0.3f, V(-0.1f, 0), 80, 0.9f}, {0.6f, V(-0.2f, -0.1f), 90, 0}})
                .Slot("weapon", Keys{{0, V(0, 0), -10, 1}, {0.6f, V(-0.3f, -0.3f), 120, 0}})
                .Slot("shadow", Keys{{0, V(0, 0), 0, 1}, {0.6f, V(0, 0), 0, 0}})
                .Slot("horse", Keys{{0, V(0, 0), 0, 1}, {0.6f, V(-0.1f, 0), 20, 0}});
        case Motion::Win:
            return SkeletonAnimation(action, 0.6f, 0)
                .Slot("body", Keys{{0, V(0, 0)}, {0.3f, V(0, 0.15f)}, {0.6f, V(0, 0)}})
                .Slot("weapon", Keys{{0, V(0, 0), -40}, {0.3f, V(0, 0.15f), -70}, {0.6f, V(0, 0), -40}});
        case Motion::Lose:
            return SkeletonAnimation(action, 0.9f, 0)
                .Slot("body", Keys{{0, V(0, -0.02f), 8}, {0.45f, V(0, -0.05f), 12}, {0.9f, V(0, -0.02f), 8}})
                .Slot("weapon", Keys{{0, V(0, -0.1f), 60}, {0.9f, V(0, -0.1f), 60}});
    }
    // As in WeaponName, only a value outside the enum gets here.
    return SkeletonAnimation(action, 0.8f, 0);
}

std::shared_ptr<ArmatureData> BuildFigure(const std::string& name, const Look& look, const FigureSprites& s,
                                          const std::vector<std::string>& actions, float u) {
    auto data = std::make_shared<ArmatureData>(name);
    // Lifts rider and weapon onto the horse. A mounted boss of size 1.4 rises 0.56 units, and its
    // weapon sits at 0.42 * 1.4 + 0.56 = 1.148 units.
    const float rise = look.horse ? 0.40f * look.size : 0;
    data->AddSlot({"shadow", s.shadow, {0, 0}});
    if (look.horse) data->AddSlot({"horse", s.horse, {0, 0}});
    data->AddSlot({"body", s.body, {0, rise * u}});
    data->AddSlot({"weapon", s.weapon, {0.24f * look.size * u, (0.42f * look.size + rise) * u}});
    for (const std::string& action : actions)
        if (!data->FindAnimation(action)) data->AddAnimation(Animate(action, u, look.horse));
    // Index 5 is "attack_standby" in ActionNames, so inserting a name ahead of it there would
    // change every figure's resting animation. A list of five names or fewer falls back to
    // "stand".
    data->defaultAnimation = actions.size() > 5 ? actions[5] : "stand";
    return data;
}

// Slots of a figure inside a panel: images of their sprite's size.
SpriteTarget* InterfaceSlot(GameObject* slotObject, const SlotData& slot) {
    auto* rect = slotObject->AddComponent<ui::RectTransform>();
    SpritePtr sprite = Resources::LoadSprite(slot.sprite);
    // Without a sprite the slot still gets a box of 64 by 64.
    rect->SetSizeDelta(sprite ? Vector2{sprite->rect.width, sprite->rect.height} : Vector2{64, 64});
    // The sprite's own pivot is taken over so that offsets and turns act about the same point as
    // on the battlefield.
    if (sprite) rect->SetPivot(sprite->pivot);
    auto* image = slotObject->AddComponent<ui::Image>();
    // Keeps the figure from catching clicks meant for the panel's controls.
    image->raycastTarget = false;
    return image;
}

// ------------------------------------------------------------------ effects

enum class FxKind { Arrow, Bullet, Slash, Passive, Burst };

// Order matters here: the 30 and 31 skill prefixes must be tested before the general one.
// "eff_skill_3005" is Passive and "eff_skill_3201" is Burst. Every name not recognised is drawn as
// a slash, among them the hits of infantry, cavalry and bosses.
FxKind KindOf(const std::string& name) {
    if (name == "effect_sagittary_normal" || name == "eff_hit_arrow" || name == "eff_hit_archer")
        return FxKind::Arrow;
    if (name == "effect_shooter_normal" || name == "eff_hit_pistol" || name == "eff_hit_rifle" ||
        name == "eff_hit_gunner")
        return FxKind::Bullet;
    if (name.rfind("eff_skill_30", 0) == 0 || name.rfind("eff_skill_31", 0) == 0) return FxKind::Passive;
    if (name.rfind("eff_skill_", 0) == 0) return FxKind::Burst;
    return FxKind::Slash;
}

// Arrows are painted pointing right. The three Passive rings shrink by a fifth of the size each
// and fade from 0.8 through 0.6 to 0.4.
void PaintFx(PixelBuffer& px, FxKind kind, Color c) {
    const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    switch (kind) {
        case FxKind::Arrow:
            px.FillRect(0, h * 0.42f, w * 0.8f, h * 0.16f, Hex(0x8A6A3A));
            px.FillPolygon({{w * 0.72f, 0}, {w, h * 0.5f}, {w * 0.72f, h}}, Hex(0xC9CED2));
            px.FillPolygon({{0, h * 0.1f}, {w * 0.18f, h * 0.5f}, {0, h * 0.9f}}, c);
            break;
        case FxKind::Bullet:
            px.FillCircle(w * 0.5f, h * 0.5f, w * 0.48f, Color(1, 0.8f, 0.3f, 0.5f));
            px.FillCircle(w * 0.5f, h * 0.5f, w * 0.28f, Hex(0x2B2B2E));
            break;
        case FxKind::Slash:
            px.StrokePolygon({{w * 0.1f, h * 0.9f}, {w * 0.5f, h * 0.3f}, {w * 0.9f, h * 0.1f}}, w * 0.08f,
                             Color(c.r, c.g, c.b, 0.9f), false);
            px.FillCircle(w * 0.5f, h * 0.4f, w * 0.12f, Color(1, 1, 1, 0.8f));
            break;
        case FxKind::Passive:
            for (int i = 0; i < 3; ++i)
                px.StrokeRoundedRect(w * 0.1f * static_cast<float>(i), h * 0.1f * static_cast<float>(i),
                                     w * (1 - 0.2f * static_cast<float>(i)),
                                     h * (1 - 0.2f * static_cast<float>(i)), w * 0.5f, 3,
                                     Color(c.r, c.g, c.b, 0.8f - 0.2f * static_cast<float>(i)));
            break;
        case FxKind::Burst:
            px.FillCircle(w * 0.5f, h * 0.5f, w * 0.48f, Color(c.r, c.g, c.b, 0.35f));
            px.FillCircle(w * 0.5f, h * 0.5f, w * 0.26f, Color(c.r, c.g, c.b, 0.9f));
            break;
    }
}

// Gives each effect one slot and two animations, "moving" and "end". The armature is new on every
// call, so BuildEffectTemplate caches it.
std::shared_ptr<ArmatureData> BuildEffect(const std::string& name) {
    const FxKind kind = KindOf(name);
    const std::string sprite = "cb_fx_" + name;
    if (!Placeholders::HasRule(sprite)) {
        Vector2Int size = kind == FxKind::Arrow    ? Vector2Int{56, 14}
                          : kind == FxKind::Bullet ? Vector2Int{16, 16}
                          : kind == FxKind::Slash  ? Vector2Int{48, 48}
                                                   : Vector2Int{96, 96};
        Color colour = Placeholders::ColorFor(name);
        Placeholders::AddRule(sprite, Painted(size.x, size.y, colour, {0.5f, 0.5f},
                                              [kind](PixelBuffer& px, Color c) { PaintFx(px, kind, c); }));
    }
    auto data = std::make_shared<ArmatureData>(name);
    data->AddSlot({"fx", sprite, {0, 0}});
    // Arrows and bullets hold still within their own armature while "moving", their two keys being
    // alike. The other kinds pulse between 0.9 and 1.1 of their size.
    const bool flies = kind == FxKind::Arrow || kind == FxKind::Bullet;
    data->AddAnimation(flies ? SkeletonAnimation("moving", 0.3f, 0).Slot("fx", Keys{{0}, {0.3f}})
                             : SkeletonAnimation("moving", 0.3f, 0)
                                   .Slot("fx", Keys{{0, {}, 0, 1, {0.9f, 0.9f}},
                                                    {0.15f, {}, 0, 1, {1.1f, 1.1f}},
                                                    {0.3f, {}, 0, 1, {0.9f, 0.9f}}}));
    // The effect swells to 1.8 times its size while fading out, and so leaves nothing behind.
    data->AddAnimation(SkeletonAnimation("end", 0.3f, 1)
                           .Slot("fx", Keys{{0, {}, 0, 1, {1, 1}}, {0.3f, {}, 0, 0, {1.8f, 1.8f}}}));
    data->defaultAnimation = "end";
    return data;
}

// ------------------------------------------------------------------ the grounds

struct Palette {
    // Colours as 0xRRGGBB. The ground colour also serves as the clear colour through GroundColor,
    // so the painted strips have to blend into it.
    uint32_t skyTop, skyLow, hill, ground, stripe;
};
// Row chapter - 1 belongs to a chapter. If kChapters grows, a row must be added too, because rows
// left out are filled with zeros and would paint black.
const Palette kPalettes[CombatArt::kChapters] = {
    {0x6E8FA6, 0xD6B98A, 0x6B5444, 0x7C6A52, 0x5E4E3C},  // the scrapyard
    {0x5A5F68, 0xA59C8C, 0x3E3C40, 0x5E5A55, 0x46433F},  // soot town
    {0x7A5A48, 0xE0A060, 0x5A3A2A, 0x8A6440, 0x6A4A30},  // the foundry
    {0x2E2E5E, 0x8A6AB0, 0x2A2448, 0x4A4466, 0x38344E},  // the aether fields
};

// Positions come from arithmetic on the index and not from random numbers, so a variant looks the
// same every time. Variants 0, 1 and 2 have 4, 6 and 8 clouds.
void PaintSky(PixelBuffer& px, const Palette& p, int variant) {
    const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    px.FillVerticalGradient(0, 0, w, h, Hex(p.skyTop), Hex(p.skyLow));
    for (int i = 0; i < 4 + variant * 2; ++i) {
        // The remainder wraps clouds back into the picture: with a width of 256, cloud 4 of
        // variant 1 lands at 268 + 29 - 256 = 41.
        float x = std::fmod(static_cast<float>(i * 67 + variant * 29), w);
        float y = h * (0.15f + 0.1f * static_cast<float>((i + variant) % 4));
        px.FillRoundedRect(x, y, w * 0.12f, h * 0.08f, h * 0.04f, Color(1, 1, 1, 0.25f));
    }
    // Chimneys far off, smoking.
    for (int i = 0; i < 3 + variant; ++i) {
        float x = w * (0.1f + 0.27f * static_cast<float>(i)) + static_cast<float>(variant * 11);
        px.FillRect(std::fmod(x, w), h * 0.6f, w * 0.012f, h * 0.4f, Color(0.2f, 0.18f, 0.16f, 0.6f));
    }
}

void PaintHill(PixelBuffer& px, const Palette& p, int variant) {
    const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    // The outline starts and ends at the bottom corners, so the polygon fills everything below the
    // ridge.
    std::vector<Vector2> outline{{0, h}};
    const int peaks = 6 + variant * 3;
    for (int i = 0; i <= peaks; ++i) {
        float x = w * static_cast<float>(i) / static_cast<float>(peaks);
        // The sine's absolute value keeps the ridge between 0.25 and 0.75 of the height, from 12
        // to 36 in a picture 48 high. Since y runs downwards, a sine of 0 is a summit.
        float y = h * (0.25f + 0.5f * std::fabs(std::sin(static_cast<float>(i * (variant + 2)) * 1.7f)));
        outline.push_back({x, y});
    }
    outline.push_back({w, h});
    px.FillPolygon(outline, Hex(p.hill));
}

// The ground itself is the rigs' clear colour (drawing it whole every frame would cost the most of
// all); its pieces are the horizon's edge and the darker foreground, with scrap lying about.
void PaintGroundEdge(PixelBuffer& px, const Palette& p, int variant) {
    const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    // The gradient ends in the plain ground colour so that the strip's lower edge merges with the
    // cleared background.
    px.FillVerticalGradient(0, 0, w, h, Color::Lerp(Hex(p.ground), Hex(0xFFFFFF), 0.12f), Hex(p.ground));
    px.FillRect(0, 0, w, 2, Hex(p.stripe));
    for (int i = 0; i < 20; ++i) {
        float x = std::fmod(static_cast<float>(i * 41 + variant * 17), w);
        // Scrap stays between 0.3 and 0.9 of the height, clear of the stripe along the top.
        float y = h * 0.3f + std::fmod(static_cast<float>(i * 7 + variant * 3), h * 0.6f);
        px.FillRoundedRect(x, y, 6, 3, 1.5f, Color(0.1f, 0.08f, 0.06f, 0.45f));
    }
}

void PaintForeground(PixelBuffer& px, const Palette& p, int variant) {
    const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    // The reverse of the horizon strip: it begins in the ground colour, to join the background
    // above, and darkens downwards.
    px.FillVerticalGradient(0, 0, w, h, Hex(p.ground), Color::Lerp(Hex(p.ground), Hex(0x000000), 0.35f));
    for (int i = 0; i < 14; ++i) {
        float x = std::fmod(static_cast<float>(i * 53 + variant * 29), w);
        px.FillRoundedRect(x, h * 0.35f, 10, 4, 2, Color(0.1f, 0.08f, 0.06f, 0.5f));  // rails and scrap
    }
}

// One layer of the backdrop: its group's name, the number of variants, the picture's size in
// pixels, and where and how large it stands.
struct GroundPiece {
    const char* group;
    int variants;
    int width, height;
    Vector2 pivot;
    Vector3 at;
    Vector3 scale;
    int order;
};
const GroundPiece kGroundPieces[] = {
    {"map_sky", 3, 256, 48, {0.5f, 0.0f}, {0, 1.2f, 9}, {18, 3.4f, 1}, -30},
    {"map_hill", 3, 256, 48, {0.5f, 0.0f}, {0, 1.0f, 8}, {18, 2.2f, 1}, -20},
    {"map_ground", 2, 256, 16, {0.5f, 1.0f}, {0, 1.3f, 7}, {18, 3.0f, 1}, -10},
};

// Creates one group per layer with all its variants in the same place, under names such as
// "map_sky_0". An unknown chapter borrows the nearest palette.
void BuildGround(GameObject& root, int chapter) {
    const Palette& palette = kPalettes[std::clamp(chapter, 1, CombatArt::kChapters) - 1];
    root.AddComponent<FightMapController>();
    for (const GroundPiece& piece : kGroundPieces) {
        GameObject* group = GameObject::Create(piece.group, &root);
        const std::string kind = piece.group;
        for (int v = 0; v < piece.variants; ++v) {
            // The chapter belongs in the name because each chapter paints the same shapes in other
            // colours; without it the first chapter built would colour them all.
            const std::string sprite =
                "cb_ground_" + std::to_string(chapter) + "_" + kind + "_" + std::to_string(v);
            if (!Placeholders::HasRule(sprite))
                Placeholders::AddRule(sprite,
                                      Painted(piece.width, piece.height, Hex(palette.ground), piece.pivot,
                                              [palette, kind, v](PixelBuffer& px, Color) {
                                                  if (kind == "map_sky")
                                                      PaintSky(px, palette, v);
                                                  else if (kind == "map_hill")
                                                      PaintHill(px, palette, v);
                                                  else
                                                      PaintGroundEdge(px, palette, v);
                                              }));
            GameObject* o = GameObject::Create(kind + "_" + std::to_string(v), group);
            o->SetLocalPosition(piece.at);
            o->SetLocalScale(piece.scale);
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = Resources::LoadSprite(sprite);
            r->sortingOrder = piece.order;
            // Only the ground layer has a foreground, made a child of its variant so that the two
            // move and switch together.
            if (kind == "map_ground") {
                const std::string front = sprite + "_front";
                if (!Placeholders::HasRule(front))
                    Placeholders::AddRule(front, Painted(256, 16, Hex(palette.ground), {0.5f, 0.0f},
                                                         [palette, v](PixelBuffer& px, Color) {
                                                             PaintForeground(px, palette, v);
                                                         }));
                GameObject* f = GameObject::Create("front", o);
                // A child's offset is multiplied by its parent's scale, so dividing by it first
                // gives 4.5 real units: -1.5 times 3. From the strip at 1.3 the foreground's lower
                // edge comes to -3.2.
                f->SetLocalPosition({0, -4.5f / piece.scale.y, 0});
                f->SetLocalScale({1, 1, 1});
                auto* fr = f->AddComponent<SpriteRenderer>();
                fr->sprite = Resources::LoadSprite(front);
                fr->sortingOrder = piece.order;
            }
        }
    }
    // Done last, because it passes the layer on to children and they must exist by then.
    root.SetLayer(GameConfig::Layer_Combat, true);
}

// ------------------------------------------------------------------ templates

void BuildFigureTemplate(GameObject& root, const std::string& model) {
    // The battlefield figure: world-unit armature, resting animation and a trigger box whose size
    // and offset are shared constants, the same for every model, taller bosses included.
    auto* skeleton = root.AddComponent<Skeleton>();
    skeleton->Build(CombatArt::FigureArmature(model, false));
    skeleton->SetDefaultAnimation(CombatArt::FigureArmature(model, false)->defaultAnimation);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = CombatArt::kFigureBox;
    box->offset = CombatArt::kFigureBoxOffset;
    root.SetLayer(GameConfig::Layer_Combat, true);
}

// The panel version uses the armature in panel units and creates its slots through InterfaceSlot.
// It has no collider and starts on "show", which MotionOf plays as Idle.
void BuildPanelFigureTemplate(GameObject& root, const std::string& model) {
    root.AddComponent<ui::RectTransform>()->SetSizeDelta({0, 0});
    auto* skeleton = root.AddComponent<Skeleton>();
    skeleton->Build(CombatArt::FigureArmature(model, true), Skeleton::SlotFactory(&InterfaceSlot));
    skeleton->SetDefaultAnimation("show");
}

void BuildEffectTemplate(GameObject& root, const std::string& name) {
    // Lives for the whole run, so an effect's armature is built at its first use and shared by
    // every later template of that name.
    static std::map<std::string, ArmaturePtr> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, BuildEffect(name)).first;
    Skeleton* armature = Skeleton::Create(it->second, &root);
    armature->gameObject()->SetName("armature");
    armature->SetDefaultAnimation("end");
    // Above the ground layers, which are negative, and below the damage numbers at 50.
    armature->SetSortingOrder(20);
    root.SetLayer(GameConfig::Layer_Combat, true);
}

// Makes both texts, normal and critical, and hands them to the UIDamageHpScr component, which
// needs both pointers set.
void BuildDamageNumber(GameObject& root) {
    auto* number = root.AddComponent<UIDamageHpScr>();
    auto text = [&](const char* name, int pixels, Color colour, Color rim) {
        GameObject* o = GameObject::Create(name, &root);
        auto* t = o->AddComponent<WorldText>();
        t->pixelSize = pixels;
        t->color = colour;
        t->outlineColor = rim;
        t->sortingOrder = 50;
        return o;
    };
    number->NormalObj = text("NormalObj", 30, Color::White(), Color(0.1f, 0.05f, 0.05f, 0.85f));
    number->CriticalStrikeObj = text("CriticalStrikeObj", 42, Hex(0xFFD040), Hex(0x9A1E10));
    root.SetLayer(GameConfig::Layer_Combat, true);
}

}  // namespace

// Out-of-range chapters are clamped, so 0 gives the first chapter's colour. BuildGround clamps in
// the same way, which keeps backdrop and clear colour matched.
Color CombatArt::GroundColor(int32_t chapter) {
    return Hex(kPalettes[std::clamp(chapter, 1, kChapters) - 1].ground);
}

// Chapter 2 gives "ui_fight_map_2_zhandou". Nothing is clamped here, and Register provides
// templates only for chapters 1 to kChapters.
std::string CombatArt::GroundName(int32_t chapter) {
    return "ui_fight_map_" + std::to_string(chapter) + "_zhandou";
}

// The order is part of the contract: BuildFigure takes the sixth name as the default animation.
// New names belong at the end, and need a case in MotionOf unless they should look idle.
const std::vector<std::string>& CombatArt::ActionNames() {
    static const std::vector<std::string> names{
        "stand",       "walk_lu", "walk_ru", "walk_ld", "walk_rd", "attack_standby",
        "take_weapon", "buff",    "show",    "run",     "attack",  "hit",
        "dead",        "march",   "win",     "lose",    "idle"};
    return names;
}

// Built once on first use: 12 soldiers, 16 monsters and the 8 bosses. The names must keep the
// pattern LookOf takes apart, or a figure gets the wrong look without any error.
const std::vector<std::string>& CombatArt::FigureModels() {
    static const std::vector<std::string> models = [] {
        std::vector<std::string> out;
        for (const char* type : {"infantry", "archer", "gunner", "cavalry"})
            for (int tier = 1; tier <= 3; ++tier)
                out.push_back(std::string("soldier_") + type + "_" + std::to_string(tier));
        for (const char* faction : {"bandit", "thug", "automaton", "zealot"})
            for (const char* type : {"infantry", "archer", "gunner", "cavalry"})
                out.push_back(std::string("monster_") + faction + "_" + type);
        for (const auto& [boss, type] : BossTypes()) out.push_back(boss);
        return out;
    }();
    return models;
}

const std::vector<std::string>& CombatArt::EffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{"effect_sagittary_normal", "effect_shooter_normal"};
        for (const char* hit : {"infantry", "archer", "gunner", "cavalry", "monster", "boss", "sword", "axe",
                                "arrow", "pistol", "rifle", "lance"})
            out.push_back(std::string("eff_hit_") + hit);
        // Both ends are included, so 3001 to 3012 gives twelve names and the four ranges together
        // 41.
        const std::pair<int, int> skills[] = {{3001, 3012}, {3101, 3107}, {3201, 3218}, {3301, 3304}};
        for (const auto& [from, to] : skills)
            for (int id = from; id <= to; ++id) out.push_back("eff_skill_" + std::to_string(id));
        return out;
    }();
    return names;
}

// Returns one shared armature per model and unit system, built on first request along with its
// sprite rules. The panel version has its own name ending in "_UI" and larger offsets, but both
// use the same sprites.
ArmaturePtr CombatArt::FigureArmature(const std::string& model, bool pixels) {
    static std::map<std::pair<std::string, bool>, ArmaturePtr> cache;
    auto key = std::make_pair(model, pixels);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const Look look = LookOf(model);
    ArmaturePtr data = BuildFigure(model + (pixels ? "_UI" : ""), look, SpritesOf(model, look), ActionNames(),
                                   pixels ? kPpu : 1);
    cache.emplace(key, data);
    return data;
}

void CombatArt::Register() {
    // Declared through StageBattle's own constant, so that the battle and the settings agree on
    // the spelling.
    Settings::Declare({StageBattle::SEED_SETTING});
    const std::string characters = GameConfig::ResoucePath + GameConfig::CharactrePath;
    for (const std::string& model : FigureModels()) {
        Templates::Register(characters + model,
                            [model](GameObject& root) { BuildFigureTemplate(root, model); });
        Templates::Register(characters + model + "_UI",
                            [model](GameObject& root) { BuildPanelFigureTemplate(root, model); });
    }
    const std::string effects = GameConfig::ResoucePath + GameConfig::EffectPath;
    for (const std::string& name : EffectNames())
        Templates::Register(effects + name, [name](GameObject& root) { BuildEffectTemplate(root, name); });
    const std::string ui = GameConfig::ResoucePath + GameConfig::UIPath;
    for (int chapter = 1; chapter <= kChapters; ++chapter)
        Templates::Register(ui + GroundName(chapter),
                            [chapter](GameObject& root) { BuildGround(root, chapter); });
    Templates::Register(ui + "UI_HpDamage", BuildDamageNumber);
}
