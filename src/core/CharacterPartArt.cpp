/*
 * Generates skeleton data for character bodies and their parts as JSON text, and parses such text
 * into engine armatures. Text takes a path, checks its shape and builds either all the bodies or
 * the skins of one part kind, registering a placeholder drawing rule for each skin on the way.
 * Parse reads the same keys back and applies the scale, so the key names written by the builders
 * and read there must stay in step. The table kLooks ties it together: it gives the slots, their
 * draw order, positions and sizes to the builders and to SlotPixels.
 */
#include "core/CharacterPartArt.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "data/CharacterModelTemplate.h"
#include "engine/Placeholders.h"

using engine::ArmatureData;
using engine::ArmaturePtr;
using engine::Color;
using engine::PlaceholderShape;
using engine::Vector2;
using nlohmann::json;

namespace {

// Where each part kind sits on a figure standing on its feet at the origin, its
// skin's size in pixels (100 to a unit) and its shape, in draw order back to front.
struct SlotLook {
    const char* folder;
    Vector2 position;
    int width, height;
    PlaceholderShape shape;
};
// BodyText writes the slots in this order, so moving a row changes what is drawn in front. Each
// folder name must match one in CharacterPartArt::Folders(), or Text finds no look for that kind.
const SlotLook kLooks[] = {
    {"Ride", {0, 0.45f}, 190, 100, PlaceholderShape::Card},
    {"Wing", {0, 1.45f}, 160, 110, PlaceholderShape::Diamond},
    {"Tail", {-0.38f, 0.8f}, 60, 40, PlaceholderShape::Card},
    {"LeftLeg", {-0.15f, 0.3f}, 26, 60, PlaceholderShape::Bar},
    {"RightLeg", {0.15f, 0.3f}, 26, 60, PlaceholderShape::Bar},
    {"Pants", {0, 0.58f}, 72, 40, PlaceholderShape::Card},
    {"Body", {0, 1.0f}, 84, 96, PlaceholderShape::Card},
    {"Skin", {0, 1.0f}, 40, 40, PlaceholderShape::Circle},
    {"Cloth", {0, 0.98f}, 88, 80, PlaceholderShape::Card},
    {"LeftArm", {-0.5f, 1.02f}, 22, 64, PlaceholderShape::Bar},
    {"WeaponL", {-0.64f, 0.95f}, 52, 72, PlaceholderShape::Card},
    {"Head", {0, 1.74f}, 64, 64, PlaceholderShape::Circle},
    {"Face", {0, 1.7f}, 40, 22, PlaceholderShape::Card},
    {"Hair", {0, 1.95f}, 70, 28, PlaceholderShape::Card},
    {"Hat", {0, 2.12f}, 72, 36, PlaceholderShape::Card},
    {"RightArm", {0.5f, 1.02f}, 22, 64, PlaceholderShape::Bar},
    {"WeaponR", {0.7f, 1.12f}, 24, 104, PlaceholderShape::Bar},
    {"Weapon", {0.7f, 1.12f}, 30, 112, PlaceholderShape::Bar},
    {"Effects", {0, 1.1f}, 120, 120, PlaceholderShape::Circle},
};

const SlotLook* LookOf(const std::string& slot) {
    for (const SlotLook& l : kLooks)
        if (slot == l.folder) return &l;
    return nullptr;
}

// The position here also picks the colour in kRaceColours, so the two lists must have the same
// length and order: "rl" at 0 takes 0xE2B48C.
const char* const kRaces[] = {"rl", "sr", "yz", "jxr"};
const char* const kClasses[] = {"warrior_d", "warrior", "sagittary", "shooter", "shooter_d", "knight"};
// Skin colours of the four races, and the hue of each part kind's skins.
const uint32_t kRaceColours[] = {0xE2B48C, 0x9C7A54, 0xA9D8A2, 0x9AA4AE};

// Every animation name the character models use, in the order first met; "stand" when none are loaded.
std::vector<std::string> AnimationNames() {
    // The vector keeps the order and the set turns away repeats: models with {stand, walk} and
    // {walk, attack} give stand, walk, attack.
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const CharacterModelTemplate& m : CharacterModelTemplateManager::modeltemplates)
        for (const std::string& n : m.animationNames)
            if (seen.insert(n).second) names.push_back(n);
    if (names.empty()) names.push_back("stand");
    return names;
}

// Compares only the start of the name, so "walk_2" loops too. "attack_standby" is listed in full
// because other attacks play once.
bool Loops(const std::string& animation) {
    for (const char* prefix : {"stand", "walk", "march", "run", "idle", "attack_standby"})
        if (animation.rfind(prefix, 0) == 0) return true;
    return false;
}

// A drawn skin: the part kind's shape and size, the colour of its race for body
// parts and a colour of its own (from the name) for everything else.
void AddSkinRule(const SlotLook& look, const std::string& skin, Color colour) {
    // An existing rule is kept, so asking for the same path twice adds nothing, and a rule
    // registered earlier for that skin wins.
    if (engine::Placeholders::HasRule(skin)) return;
    engine::Placeholders::AddRule(
        skin, engine::MakeStyle(look.shape, look.width, look.height, colour, {0.5f, 0.5f}, "-"));
}

json Key(float t, float x, float y, float r) { return {{"t", t}, {"x", x}, {"y", y}, {"r", r}}; }

// A short clip of a body: walks swing the legs and bob, attacks swing the weapon arm,
// everything else breathes.
json Clip(const std::string& name) {
    const bool walk = name.rfind("walk", 0) == 0 || name == "march" || name == "run";
    // "attack_standby" contains "attack" but is a waiting pose, so it is left out here and gets
    // the breathing clip.
    const bool strike = name.find("attack") != std::string::npos && name != "attack_standby";
    // The middle key of each timeline lies at d / 2: 0.3 for a walk, 0.25 for a strike and 0.4 for
    // breathing.
    const float d = walk ? 0.6f : strike ? 0.5f : 0.8f;
    json timelines = json::array();
    auto line = [&timelines](const char* slot, json keys) {
        timelines.push_back({{"slot", slot}, {"key", std::move(keys)}});
    };
    if (walk) {
        // The last key repeats the first, so a looping clip joins without a jump. The legs run
        // opposed: the left starts at -18 while the right starts at 18, and they swap at half
        // time.
        line("LeftLeg", {Key(0, 0, 0, -18), Key(d / 2, 0, 0.04f, 18), Key(d, 0, 0, -18)});
        line("RightLeg", {Key(0, 0, 0.04f, 18), Key(d / 2, 0, 0, -18), Key(d, 0, 0.04f, 18)});
        line("Body", {Key(0, 0, 0, 0), Key(d / 2, 0, 0.05f, 0), Key(d, 0, 0, 0)});
    } else if (strike) {
        line("RightArm", {Key(0, 0, 0, 0), Key(d / 2, 0.05f, 0.05f, -70), Key(d, 0, 0, 0)});
        // WeaponR and Weapon get the same keys, so a weapon moves with the arm whichever of the
        // two slots carries it.
        line("WeaponR", {Key(0, 0, 0, 0), Key(d / 2, 0.2f, -0.1f, -70), Key(d, 0, 0, 0)});
        line("Weapon", {Key(0, 0, 0, 0), Key(d / 2, 0.2f, -0.1f, -70), Key(d, 0, 0, 0)});
    } else {
        line("Body", {Key(0, 0, 0, 0), Key(d / 2, 0, 0.03f, 0), Key(d, 0, 0, 0)});
        line("Head", {Key(0, 0, 0, 0), Key(d / 2, 0, 0.03f, 0), Key(d, 0, 0, 0)});
    }
    // playTimes is 0 for the names that Loops accepts, meaning repeat without end, and 1 for a
    // clip that plays once.
    return {{"name", name}, {"duration", d}, {"playTimes", Loops(name) ? 0 : 1}, {"timeline", timelines}};
}

json Slot(const SlotLook& look, const std::string& skin) {
    return {{"name", look.folder},
            {"skin", skin},
            {"x", look.position.x},
            {"y", look.position.y},
            {"rotation", 0}};
}

std::string BodyText(const std::string& stem) {
    // The clips do not depend on race or class, so they are built once and copied into every body.
    json clips = json::array();
    for (const std::string& n : AnimationNames()) clips.push_back(Clip(n));
    json armatures = json::array();
    for (size_t race = 0; race < std::size(kRaces); ++race)
        for (const char* clazz : kClasses) {
            // Four races times six classes make 24 armatures, the first being "body_rl_warrior_d".
            const std::string name = std::string("body_") + kRaces[race] + "_" + clazz;
            // Every body has all the slots of kLooks, but only "Body" has a skin at first. The
            // empty ones still give the arm, leg and weapon timelines a slot to act on.
            json slots = json::array();
            for (const SlotLook& look : kLooks)
                slots.push_back(Slot(look, look.folder == std::string("Body") ? name : ""));
            // LookOf is used without a null test, which holds only as long as kLooks has a "Body"
            // row.
            AddSkinRule(*LookOf("Body"), name, Color::FromHex(kRaceColours[race]));
            armatures.push_back(
                {{"name", name}, {"defaultAnimation", "stand"}, {"slot", slots}, {"animation", clips}});
        }
    // The stem goes into the skeleton's name alone; the armatures are the same for every Body
    // path.
    return json{{"name", stem + "_ske"}, {"armature", armatures}}.dump();
}

std::string PartText(const SlotLook& look, const std::string& stem) {
    json armatures = json::array();
    for (int i = 0; i < CharacterPartArt::kPartSkins; ++i) {
        // One name serves as both armature and skin, counted from zero: stem "cap" starts with
        // "cap_0". ColorFor derives the colour from that name.
        const std::string name = stem + "_" + std::to_string(i);
        AddSkinRule(look, name, engine::Placeholders::ColorFor(name));
        armatures.push_back({{"name", name},
                             {"defaultAnimation", ""},
                             {"slot", json::array({Slot(look, name)})},
                             {"animation", json::array()}});
    }
    return json{{"name", stem + "_ske"}, {"armature", armatures}}.dump();
}

// A key that is absent or holds another type reads as 0. On a value that is not an object, find
// returns end(), so odd list entries give defaults here and do not throw.
float Number(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}

std::string TextOf(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The position in this list is the kind number that KindOfFolder returns, "Hat" being 1 and
// "Pants" 18. It is separate from the draw order in kLooks, so reordering it renumbers the kinds.
const std::array<std::string, CharacterPartArt::kPartKinds>& CharacterPartArt::Folders() {
    static const std::array<std::string, kPartKinds> folders{
        "Body",    "Hat",      "Head",    "Hair",     "Face", "Cloth",   "Wing",
        "Tail",    "WeaponL",  "WeaponR", "Weapon",   "Ride", "Effects", "Skin",
        "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Pants"};
    return folders;
}

int CharacterPartArt::KindOfFolder(const std::string& folder) {
    const auto& all = Folders();
    auto it = std::find(all.begin(), all.end(), folder);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

bool CharacterPartArt::IsPlainName(const std::string& name) {
    // The cast to unsigned char is needed because isalnum is undefined for negative char values,
    // which bytes outside ASCII can be. An empty name is refused, as all_of alone would accept it.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

std::optional<std::string> CharacterPartArt::Text(const std::string& path) {
    // "<folder>/<stem>/<stem>_ske" and nothing else.
    const size_t a = path.find('/');
    // When there is no first slash, b becomes npos as well, so one test below covers both cases.
    // "Hat/cap/cap_ske" gives a = 3 and b = 7, hence folder "Hat", stem "cap" and file "cap_ske".
    const size_t b = a == std::string::npos ? a : path.find('/', a + 1);
    if (b == std::string::npos || path.find('/', b + 1) != std::string::npos) return std::nullopt;
    const std::string folder = path.substr(0, a), stem = path.substr(a + 1, b - a - 1),
                      file = path.substr(b + 1);
    // The stem must appear again in the file name: "Hat/cap/hood_ske" is refused, as is a folder
    // that is not a part kind.
    if (KindOfFolder(folder) < 0 || !IsPlainName(stem) || file != stem + "_ske") return std::nullopt;
    if (folder == "Body") return BodyText(stem);
    const SlotLook* look = LookOf(folder);
    if (!look) return std::nullopt;
    return PartText(*look, stem);
}

// Stops with a failure when the root, the armature list or an armature's name is unusable, and
// then returns none of the armatures read so far. Smaller gaps, such as a missing slot list or
// number, are filled with defaults. The scale applies to slot positions and key offsets but not to
// rotations or times: at scale 2 an x of 0.7 becomes 1.4.
engine::RecordResult<std::vector<ArmaturePtr>> CharacterPartArt::Parse(const std::string& text, float scale) {
    using Result = engine::RecordResult<std::vector<ArmaturePtr>>;
    // The false turns exceptions off, so malformed text comes back as a discarded value that the
    // next line tests.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Result::Fail("skeleton data is not a JSON object");
    auto list = root.find("armature");
    if (list == root.end() || !list->is_array())
        return Result::Fail("skeleton data has no \"armature\" list");
    std::vector<ArmaturePtr> out;
    for (const json& a : *list) {
        if (!a.is_object() || TextOf(a, "name").empty()) return Result::Fail("an armature without a name");
        auto arm = std::make_shared<ArmatureData>(TextOf(a, "name"));
        arm->defaultAnimation = TextOf(a, "defaultAnimation");
        if (auto slots = a.find("slot"); slots != a.end() && slots->is_array())
            for (const json& s : *slots)
                arm->AddSlot(engine::SlotData(TextOf(s, "name"), TextOf(s, "skin"),
                                              {Number(s, "x") * scale, Number(s, "y") * scale},
                                              Number(s, "rotation")));
        if (auto anims = a.find("animation"); anims != a.end() && anims->is_array())
            for (const json& an : *anims) {
                // A missing or non-integer count reads as 0, and the max below raises a negative
                // one to 0, so -1 also ends as 0.
                int times = an.contains("playTimes") && an["playTimes"].is_number_integer()
                                ? an["playTimes"].get<int>()
                                : 0;
                engine::SkeletonAnimation clip(TextOf(an, "name"), Number(an, "duration"),
                                               std::max(0, times));
                if (auto lines = an.find("timeline"); lines != an.end() && lines->is_array())
                    for (const json& l : *lines) {
                        std::vector<engine::SlotKey> keys;
                        if (auto ks = l.find("key"); ks != l.end() && ks->is_array())
                            for (const json& k : *ks)
                                keys.emplace_back(Number(k, "t"),
                                                  Vector2{Number(k, "x") * scale, Number(k, "y") * scale},
                                                  Number(k, "r"));
                        // Keys are passed on in the order of the text without sorting; a timeline
                        // that has no key list adds an empty one.
                        clip.Slot(TextOf(l, "slot"), std::move(keys));
                    }
                arm->AddAnimation(std::move(clip));
            }
        out.push_back(std::move(arm));
    }
    return Result::Ok(std::move(out));
}

// Uses the sizes from which the placeholder skins are made, so "Hat" gives 72 by 36; a slot that
// is not in the table gets 64 by 64.
Vector2 CharacterPartArt::SlotPixels(const std::string& slot) {
    const SlotLook* look = LookOf(slot);
    return look ? Vector2{static_cast<float>(look->width), static_cast<float>(look->height)}
                : Vector2{64, 64};
}
