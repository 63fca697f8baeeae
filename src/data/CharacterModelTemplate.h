#pragma once
// A character model of "character.json": the body parts a figure's skeleton
// is dressed with and the names of its animations.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

// One body part: the part's asset name and the skin index within it.
class CharacterPart {
public:
    std::string name;
    int32_t index = 0;
};

class CharacterModelTemplate {
public:
    int32_t id = 0;
    std::string name;
    int32_t personType = 0;
    int32_t sex = 0;
    int32_t clazz = 0;
    std::string icon;  // the hero's icon sprite
    // Each part empty or "asset name|skin index".
    std::string body, hat, head, hair, face, cloth, wing, tail, weaponL, weaponR, weapon, horse, effect, skin,
        armL, armR, legL, legR, pants;
    std::string animations;                   // "key,animation name" entries by "|"
    std::vector<std::string> animationNames;  // derived: the names in entry order

    // Each part, made new on every call; nullopt when its text is empty (or not "name|index").
    std::optional<CharacterPart> Body() const { return Part(body); }
    std::optional<CharacterPart> Hat() const { return Part(hat); }
    std::optional<CharacterPart> Head() const { return Part(head); }
    std::optional<CharacterPart> Hair() const { return Part(hair); }
    std::optional<CharacterPart> Face() const { return Part(face); }
    std::optional<CharacterPart> Cloth() const { return Part(cloth); }
    std::optional<CharacterPart> Wing() const { return Part(wing); }
    std::optional<CharacterPart> Tail() const { return Part(tail); }
    std::optional<CharacterPart> WeaponL() const { return Part(weaponL); }
    std::optional<CharacterPart> WeaponR() const { return Part(weaponR); }
    std::optional<CharacterPart> Weapon() const { return Part(weapon); }
    std::optional<CharacterPart> Horse() const { return Part(horse); }
    std::optional<CharacterPart> Effect() const { return Part(effect); }
    std::optional<CharacterPart> Skin() const { return Part(skin); }
    std::optional<CharacterPart> ArmL() const { return Part(armL); }
    std::optional<CharacterPart> ArmR() const { return Part(armR); }
    std::optional<CharacterPart> LegL() const { return Part(legL); }
    std::optional<CharacterPart> LegR() const { return Part(legR); }
    std::optional<CharacterPart> Pants() const { return Part(pants); }
    // The part of an ActorsManager::PartType number (0..18); nullopt for any other.
    std::optional<CharacterPart> GetPartInfo(int32_t partType) const;

    // Set-up on every record read.
    engine::RecordStatus InitAnimationNames();

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("personType", personType);
        v.Field("sex", sex);
        v.Field("clazz", clazz);
        v.Field("icon", icon);
        v.Field("body", body);
        v.Field("hat", hat);
        v.Field("head", head);
        v.Field("hair", hair);
        v.Field("face", face);
        v.Field("cloth", cloth);
        v.Field("wing", wing);
        v.Field("tail", tail);
        v.Field("weaponL", weaponL);
        v.Field("weaponR", weaponR);
        v.Field("weapon", weapon);
        v.Field("horse", horse);
        v.Field("effect", effect);
        v.Field("skin", skin);
        v.Field("armL", armL);
        v.Field("armR", armR);
        v.Field("legL", legL);
        v.Field("legR", legR);
        v.Field("pants", pants);
        v.Field("animations", animations);
        v.Field("animationNames", animationNames);
    }

private:
    std::optional<CharacterPart> Part(const std::string& text) const;
};

class CharacterModelTemplateManager {
public:
    CharacterModelTemplateManager() = delete;
    static RecordTable<CharacterModelTemplate>& modeltemplates;

    // Reads "character.json" into modeltemplates.
    static engine::RecordStatus loadTemplateData();
    static const CharacterModelTemplate* GetTemplate(int32_t id) { return modeltemplates.Find(id); }
};
