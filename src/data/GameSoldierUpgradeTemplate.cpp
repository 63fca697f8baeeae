#include "data/GameSoldierUpgradeTemplate.h"

#include "data/LocalizationManager.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

const std::string& GameSoldierUpgradeTemplate::name() const {
    return LocalizationManager::GetInstance().GetValue(nameCn, nameEn, nameCt);
}

RecordStatus GameSoldierUpgradeTemplate::Init() {
    if (!actionsName) return RecordStatus::Fail("actionsName is missing");
    actions = RecordLists::Split(*actionsName, '|');
    return RecordStatus::Ok();
}

SoldierData GameSoldierUpgradeTemplate::GetSoldierData() const {
    SoldierData soldier;
    soldier.templateId = id;
    soldier.type = type;
    soldier.name = name();
    soldier.hp = hp;
    soldier.attack = attack;
    soldier.defense = defense;
    soldier.critSub = critsub;
    soldier.crit = crit;
    soldier.hit = hit;
    soldier.dodge = dodge;
    soldier.level = level;
    soldier.model = model;
    soldier.icon = icon;
    soldier.clazz = clazz;
    soldier.skill1 = skill1;
    soldier.skill2 = skill2;
    soldier.skill3 = skill3;
    soldier.actions = actions;
    return soldier;
}

RecordStatus SoldierUpgradeTemplateManager::loadGameSoldierUpgradeTemplateData() {
    return TemplateFileReader::LoadTable(
        "soldierupgrade.json", "id", soldierupgrades,
        [](const GameSoldierUpgradeTemplate& t) { return t.id; }, TemplateFileReader::SetUp::EveryRecord,
        [](GameSoldierUpgradeTemplate& t) { return t.Init(); });
}
