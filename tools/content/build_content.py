#!/usr/bin/env python3
"""Writes the game's starter content from the readable sources in src/.

Output (paths from the repository root):
    content/<table>.json       the keyed record files, the tavern and bag configurations
    content/gameconfig.txt     the configuration text (20 lines by position)
    content/heronames.txt      the hero name lists (12 lines)
    content/guides*.xml        the tutorial, one file a language ("guides.xml" simplified Chinese)
    assets/Data/gamehelpconfig the packaged help texts

Keyed record file: one JSON object; each member is named after the record's key and its
value is a string holding that record's JSON. Standard library only; run it after editing
any source, then run the content tests (build/test_data --gtest_filter='ContentCheck*').
"""
import json
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True  # keep the source folder free of caches

from src import army, buildings, guides, items, misc, quests, stages, templates  # noqa: E402
from src.text import T  # noqa: E402

ROOT = HERE.parent.parent
CONTENT = ROOT / "content"
HELP_PATH = ROOT / "assets" / "Data" / "gamehelpconfig"

# Fixed codes of the game
EQUIP_POS = {0: 2, 1: 2, 2: 2, 3: 2, 4: 2, 5: 2, 6: 3, 7: 1, 8: 0, 9: 4}
POWER_WEIGHTS = (1.0, 0.5, 2.0, 0.075, 5.0)  # hp, attack, defense, crit, crit resistance
PROCESSED_MARKUP = 1.5  # a factory good is worth its materials times this
CHEST_VALUE = {1: 100, 2: 300, 3: 800, 4: 2000}  # gold a chest sells for
SHOP_MARKUP = 2.5  # a shop batch pays at least its materials times this


def tri(text, fields):
    """The three language fields of a text, named as the record names them."""
    assert isinstance(text, T) and text.ct is not None, text
    return {fields[0]: text.cn, fields[1]: text.en, fields[2]: text.ct}


def pairs(values):
    return ",".join("%d,%d" % pair for pair in values)


def power(props):
    """Power value of five property values (hp, attack, defense, crit, crit resistance)."""
    return math.ceil(sum(value * weight for value, weight in zip(props, POWER_WEIGHTS)) - 1e-9)


def round_price(value):
    """Round a price to two significant digits (1234 -> 1200)."""
    if value < 100:
        return int(round(value))
    digits = int(math.floor(math.log10(value))) - 1
    return int(round(value / 10 ** digits) * 10 ** digits)


def level_id(first, level):
    return first if level == 1 else first * 100 + level


# ---------------------------------------------------------------- items


def product_tables():
    """(item id -> (materials, count per batch, building kind)) of every made good."""
    made = {}
    for kind in buildings.KINDS:
        for item_id, _open, count, _time, materials in kind.get("products", []):
            made[item_id] = (materials, count, kind)
    return made


def earliest_levels():
    """Town-hall level from which each made good can be made, following its materials."""
    earliest = {}
    for _round in range(4):
        for kind in buildings.KINDS:
            for item_id, open_level, _count, _time, materials in kind.get("products", []):
                level = min(buildings.TOWNHALL_LEVELS, kind["unlock"] + open_level - 1)
                level = max([level] + [earliest.get(m, 99) for m, _c in materials])
                earliest[item_id] = min(earliest.get(item_id, 99), level)
    return earliest


def shop_rate(level):
    """Coins a minute a shop batch should pay at least, by the town-hall level it opens at."""
    return 120 + 25 * (level - 1)


def coin_values():
    values = {item_id: price for item_id, _n, _d, _f, price in items.RAW_MATERIALS}
    made = product_tables()
    earliest = earliest_levels()
    for item_id, _n, _d, _f in items.PROCESSED_GOODS:
        materials, count, _kind = made[item_id]
        values[item_id] = math.ceil(PROCESSED_MARKUP * sum(values[m] * c for m, c in materials) / count)
    for item_id, _n, _d in items.SHOP_GOODS:
        materials, _count, kind = made[item_id]
        seconds = next(p[3] for p in kind["products"] if p[0] == item_id)
        by_materials = SHOP_MARKUP * sum(values[m] * c for m, c in materials)
        by_rate = shop_rate(earliest[item_id]) * (seconds + 2) / 60.0
        values[item_id] = int(math.ceil(max(by_materials, by_rate) / 5.0)) * 5
    return values


def item_record(item_id, item_type, name, desc, source, *, price=0, quality=1, max_count=999,
                can_use=0, use="0", use_desc="", buy_type=1, shop_price=0, stars=0, sellable=None):
    record = {"id": item_id}
    record.update(tri(name, ("namecn", "nameen", "namect")))
    record.update({
        "itemType": item_type, "materailtype": item_type, "icon": "item_%d" % item_id,
        "canUse": can_use, "itemLevel": quality,
        "canSell": (1 if price > 0 else 0) if sellable is None else sellable,
        "price_Coin": price, "buyType": buy_type, "shopPrice": shop_price,
        "canUseInitiative": can_use, "canMerge": 0, "mergeTime": 0, "maxCount": max_count,
        "quality": quality, "stars": stars, "openNeedItems": "", "storageUnit": 1,
    })
    record.update(tri(source, ("itemFromcn", "itemFromen", "itemFromct")))
    record.update(tri(desc, ("descriptioncn", "descriptionen", "descriptionct")))
    record["usedescription"] = use_desc
    record["useFuncArr"] = use
    return record


def box_use(contents):
    return "1|" + ",".join("%d,%d,%d" % entry for entry in contents)


def build_items():
    values = coin_values()
    made = product_tables()
    out = []
    for item_id, item_type, name, desc, source, max_count, quality in items.FIXED:
        out.append(item_record(item_id, item_type, name, desc, source, max_count=max_count, quality=quality))
    for item_id, name, desc, source, price in items.RAW_MATERIALS:
        out.append(item_record(item_id, items.RAW, name, desc, source, price=price))
    for item_id, name, desc, source in items.PROCESSED_GOODS:
        out.append(item_record(item_id, items.PROCESSED, name, desc, source, price=values[item_id], quality=2))
    for item_id, name, desc in items.SHOP_GOODS:
        shop = made[item_id][2]
        out.append(item_record(item_id, items.BUSINESS, name, desc, with_name(templates.SHOP_GOOD_FROM, shop["name"]),
                               price=values[item_id], quality=2))
    for item_id, name, desc, exp, quality, (buy_type, shop_price) in items.EXP_ITEMS:
        out.append(item_record(item_id, items.PROP, name, desc, items.FROM_STAGES, price=exp // 4, quality=quality,
                               can_use=1, use="2|%d" % exp, use_desc=templates.USE_EXP,
                               buy_type=buy_type, shop_price=shop_price))
    for item_id, name, desc, source, quality, (buy_type, shop_price), price in items.MATERIALS:
        out.append(item_record(item_id, items.MATERIAL, name, desc, source, price=price, quality=quality,
                               buy_type=buy_type, shop_price=shop_price))
    for item_id, name, desc, quality, diamonds, contents in items.PACKS:
        out.append(item_record(item_id, items.GIFT, name, desc, templates.PACK_FROM, quality=quality, max_count=1,
                               can_use=1, use=box_use(contents), use_desc=templates.USE_OPEN,
                               buy_type=2, shop_price=diamonds))
    gift_id, name, desc, quality, contents = items.NOVICE_GIFT
    out.append(item_record(gift_id, items.GIFT, name, desc, templates.NOVICE_FROM, quality=quality, max_count=1,
                           can_use=1, use=box_use(contents), use_desc=templates.USE_OPEN))
    for gift_id, name, need, quality, contents in items.PROSPERITY_GIFTS:
        # a prosperity gift's coin value is the prosperity that unlocks it; it never enters the bag
        out.append(item_record(gift_id, items.GIFT, name, items.PROSPERITY_GIFT_DESC, templates.GIFT_FROM, price=need,
                               quality=quality, max_count=1, can_use=1, use=box_use(contents),
                               use_desc=templates.USE_OPEN, sellable=0))
    for _set_name, members in items.COLLECTIBLE_SETS:
        for item_id, name, desc in members:
            out.append(item_record(item_id, items.COLLECT, name, desc, items.FROM_MUSEUM, quality=3, max_count=999))
    for item_id, name, desc, quality in items.HEAD_ICONS:
        record = item_record(item_id, items.HEAD, name, desc, templates.HEAD_FROM, quality=quality, max_count=1)
        record["icon"] = "head_%d" % item_id
        out.append(record)
    for item_id, name, desc, quality, contents in items.CHESTS:
        out.append(item_record(item_id, items.CHEST, name, desc, templates.CHEST_FROM, quality=quality, max_count=99,
                               price=CHEST_VALUE[quality],
                               can_use=1, use=box_use(contents), use_desc=templates.USE_OPEN))
    return out


# ---------------------------------------------------------------- buildings and technologies


def tech_kinds(kind):
    """Technology kinds (slots) of a producing building kind."""
    if kind["btype"] == buildings.BUSINESS:
        return [0, 3]
    return [2, 3]


TECH_VALUES = {0: [5, 5, 10, 15, 20, 30], 2: [1, 1, 2, 3, 4, 6], 3: [5, 5, 10, 15, 20, 30]}
TECH_PRICE = [2000, 5000, 12000, 25000, 50000, 0]
TECH_TIME = [60, 60, 300, 900, 1800, 3600]  # seconds to reach the level (level 0 holds level 1's)
TECH_FIELDS = {0: "addcoinsproduce", 1: "subcarrytime", 2: "addbuildingproducecount", 3: "addcarrycapacity"}
TECH_TEXT = {0: (templates.TECH_COIN_NAME, templates.TECH_COIN_DESC, "tech_coin"),
             2: (templates.TECH_COUNT_NAME, templates.TECH_COUNT_DESC, "tech_count"),
             3: (templates.TECH_CAPACITY_NAME, templates.TECH_CAPACITY_DESC, "tech_capacity")}


def tech_id(kind_index, slot, level):
    return 10000 + kind_index * 100 + slot * 10 + level


def technology_kinds():
    """The 18 kinds of the technology centre, in its order, with their index."""
    by_id = {kind["l1"]: kind for kind in buildings.KINDS}
    return [(index, by_id[l1]) for index, l1 in enumerate(TECH_CENTRE_IDS)]


TECH_CENTRE_IDS = [100011, 100030, 100040, 100050, 100060, 100070, 100080, 100090, 100100, 100110,
                   100120, 100130, 100160, 100170, 100180, 100190, 100200, 100279]


def build_teches():
    out = []
    for index, kind in technology_kinds():
        factor = 1 + (kind["unlock"] - 1) * 0.25
        for slot in tech_kinds(kind):
            name, desc, icon = TECH_TEXT[slot]
            for level in range(6):
                record = {"id": tech_id(index, slot, level), "name": "%s_%s_%d" % (kind["key"], icon[5:], level)}
                record.update(tri(name, ("nameingameCn", "nameingameEn", "nameingameCt")))
                record["icon"] = icon
                record.update(tri(kind["name"], ("buildNameCn", "buildNameEn", "buildNameCt")))
                record.update({
                    "level": level, "canspeedup": 1, "unlockcondition": 0, "unlockvalue": 0, "pricetype": 269,
                    "pricecount": round_price(TECH_PRICE[level] * factor), "mergetime": TECH_TIME[level],
                })
                for effect_slot, field in TECH_FIELDS.items():
                    record[field] = TECH_VALUES[slot][level] if effect_slot == slot else 0
                record["pretechid"] = tech_id(index, slot, level - 1) if level > 0 else -1
                record["nexttechid"] = tech_id(index, slot, level + 1) if level < 5 else -1
                record["remarks"] = ""
                record.update(tri(desc, ("descriptCn", "descriptEn", "descriptCt")))
                out.append(reorder(record, TECH_ORDER))
    return out


TECH_ORDER = ["id", "name", "nameingameCn", "nameingameCt", "nameingameEn", "icon", "buildNameCn", "buildNameCt",
              "buildNameEn", "level", "canspeedup", "unlockcondition", "unlockvalue", "pricetype", "pricecount",
              "mergetime", "addcoinsproduce", "subcarrytime", "addbuildingproducecount", "addcarrycapacity",
              "pretechid", "nexttechid", "remarks", "descriptCn", "descriptCt", "descriptEn"]


def reorder(record, order):
    assert set(record) == set(order), set(record) ^ set(order)
    return {key: record[key] for key in order}


def tech_str(kind):
    if "products" not in kind:
        return ",,,"
    index = TECH_CENTRE_IDS.index(kind["l1"])
    slots = ["", "", "", ""]
    for slot in tech_kinds(kind):
        slots[slot] = str(tech_id(index, slot, 0))
    return ",".join(slots)


def product_str(products):
    parts = []
    for item_id, open_level, count, seconds, materials in products:
        mats = ":".join("%d:%d" % pair for pair in materials)
        parts.append("%d,%d,%d,%d,%s" % (item_id, open_level, count, seconds, mats))
    return "|".join(parts)


def level_items(kind, level):
    if kind["small"] == 13:
        needs = buildings.TOWNHALL_ITEMS.get(level, [])
    elif kind["levels"] == 10:
        needs = buildings.UPPER_LEVEL_ITEMS.get(level, [])
    elif kind["levels"] == 5:
        needs = {4: [(451, 1)], 5: [(451, 2)]}.get(level, [])
    elif kind["levels"] == 3:
        needs = {3: [(451, 2)]}.get(level, [])
    else:
        needs = []
    needs = list(needs) + [(-1, 0)] * (2 - len(needs))
    return needs


BUILDING_ORDER = [
    "id", "itemName", "Name_InGameCn", "Name_InGameEn", "Name_InGameCt", "buildingType", "smallType", "icon",
    "UIModel", "UIName", "sceneModel", "outwardIndex", "outwardName", "animations", "Level", "nextLevelId",
    "canDestroy", "limitCount", "smallDescCn", "smallDescEn", "smallDescCt", "needProsperity", "addProsperity",
    "payMoney", "needCitycenterLevel", "water", "steam", "needItem1Id", "needItem1Count", "needItem2Id",
    "needItem2Count", "rmb", "canPutPerson", "limitLevelId", "produceAllItemsBuildingLevelId", "canMove",
    "canPathEnter", "recoveryHpTime", "recoveryHpValue", "addSteam", "addWater", "addSoldier", "upgradeTime",
    "speedUpCost", "canProduce", "canPutHero", "useHeroStrengthTime", "useHeroStrengthValue", "carVehicle",
    "carspeed", "techStr", "produceItemStr", "stock", "paySpeedup",
]


def build_buildings():
    out = []
    for kind in buildings.KINDS:
        out.extend(expand_kind(kind))
    for l1, key, small, name, desc, unlock, pay, prosperity in buildings.DECORATIONS:
        kind = buildings.kind(l1, key, small, buildings.DECK, name, desc, 1, unlock,
                              buildings.limits(unlock, 4, 1), pay, 1.0, [0], [prosperity])
        out.extend(expand_kind(kind))
    return out


def expand_kind(kind):
    levels = kind["levels"]
    top = level_id(kind["l1"], levels)
    producing = "products" in kind
    records = []
    for level in range(1, levels + 1):
        i = level - 1
        if kind["small"] == 13:
            pay, need_prosperity, need_center = buildings.TOWNHALL_PAY[i], buildings.TOWNHALL_PROSPERITY[i], 0
        else:
            pay = kind["pay"] if level == 1 else round_price(kind["pay"] * kind["pay_growth"] ** i)
            need_prosperity = 0
            need_center = kind.get("center", {}).get(level, min(buildings.TOWNHALL_LEVELS, kind["unlock"] + i))
        (item1, count1), (item2, count2) = level_items(kind, level)
        seconds = kind["time"][i]
        soldiers = kind.get("soldiers", [0] * levels)[i]
        stock = kind["stock"][i] if "stock" in kind else (soldiers if kind["btype"] == buildings.HOUSE else 0)
        record = {
            "id": level_id(kind["l1"], level), "itemName": kind["key"],
            "Name_InGameCn": kind["name"].cn, "Name_InGameEn": kind["name"].en, "Name_InGameCt": kind["name"].ct,
            "buildingType": kind["btype"], "smallType": kind["small"], "icon": kind["icon"], "UIModel": "",
            "UIName": kind["ui"], "sceneModel": kind["models"][i] if "models" in kind else kind["model"],
            "outwardIndex": 0, "outwardName": "", "animations": "", "Level": level,
            "nextLevelId": level_id(kind["l1"], level + 1) if level < levels else -1,
            "canDestroy": kind["destroy"], "limitCount": ",".join(str(n) for n in kind["limit"]),
            "smallDescCn": kind["desc"].cn, "smallDescEn": kind["desc"].en, "smallDescCt": kind["desc"].ct,
            "needProsperity": need_prosperity, "addProsperity": kind["prosperity"][i], "payMoney": pay,
            "needCitycenterLevel": need_center, "water": kind["water"], "steam": kind["steam"],
            "needItem1Id": item1, "needItem1Count": count1, "needItem2Id": item2, "needItem2Count": count2,
            "rmb": 0, "canPutPerson": 0, "limitLevelId": top,
            "produceAllItemsBuildingLevelId": top if producing else 0,
            "canMove": 1, "canPathEnter": 0,
            "recoveryHpTime": 60 if "recovery" in kind else 0,
            "recoveryHpValue": kind["recovery"][i] if "recovery" in kind else 0,
            "addSteam": kind.get("steam_add", [0] * levels)[i], "addWater": kind.get("water_add", [0] * levels)[i],
            "addSoldier": soldiers, "upgradeTime": seconds, "speedUpCost": math.ceil(seconds / 120),
            "canProduce": 1 if producing else 0,
            "canPutHero": 1 if kind.get("hero") else 0,
            "useHeroStrengthTime": 60 if kind.get("hero") else 0,
            "useHeroStrengthValue": 1 if kind.get("hero") else 0,
            "carVehicle": kind["cart"][i] if producing else 0,
            "carspeed": kind["cartspeed"][i] if producing else 0,
            "techStr": tech_str(kind), "produceItemStr": product_str(kind["products"]) if producing else "",
            "stock": stock, "paySpeedup": math.ceil(seconds / 120),
        }
        records.append(reorder(record, BUILDING_ORDER))
    return records


# ---------------------------------------------------------------- army


def scaled(values, factor):
    return [max(1, int(round(v * factor))) if v else 0 for v in values]


SOLDIER_ORDER = ["id", "nameCn", "nameEn", "nameCt", "icon", "type", "model", "clazz", "level", "nextlevelid",
                 "price", "defense", "hp", "attack", "crit", "critsub", "hit", "dodge", "skill1", "skill2", "skill3",
                 "actionsName", "indexes", "attackEffect"]


def soldier_record(sid, name, icon, role_type, model, clazz, level, next_id, price, stats, skills, effect):
    hp, attack, defense, crit, critsub, hit, dodge = stats
    record = {"id": sid}
    record.update(tri(name, ("nameCn", "nameEn", "nameCt")))
    record.update({
        "icon": icon, "type": role_type, "model": model, "clazz": clazz, "level": level, "nextlevelid": next_id,
        "price": price, "defense": defense, "hp": hp, "attack": attack, "crit": crit, "critsub": critsub,
        "hit": hit, "dodge": dodge, "skill1": skills[0], "skill2": skills[1], "skill3": skills[2],
        "actionsName": "|".join(army.ANIMATIONS), "indexes": "", "attackEffect": effect,
    })
    return reorder(record, SOLDIER_ORDER)


BOSS_ARMS = {1: (0, 3), 2: (2, 0), 3: (0, 2), 4: (1, 3)}  # chapter -> arm of its stage-3 and stage-6 boss
ARM_PASSIVES = {0: (3003, 3102), 1: (3005, 3104), 2: (3008, 3105), 3: (3012, 3107)}


def boss_stats(chapter, final):
    factor = army.CHAPTER_FACTOR ** (chapter - 1) * (1.6 if final else 1.0)
    return scaled([1200, 60, 25, 15, 8], factor) + [95, 5]


def build_soldiers():
    out = []
    for first, name, model, price, *stats in army.SOLDIERS:
        arm = army.SOLDIER_TYPE_OF_FIRST_ID[first]
        for level in range(1, army.SOLDIER_LEVELS + 1):
            factor = 1.12 ** (level - 1)
            tier = 1 if level <= 3 else 2 if level <= 6 else 3
            values = scaled(stats[:5], factor) + list(stats[5:])
            sid = first + level - 1
            next_id = sid + 1 if level < army.SOLDIER_LEVELS else -1
            out.append(soldier_record(sid, name, "icon_%s" % model, 1, "%s_%d" % (model, tier), arm, level, next_id,
                                      round_price(price * 1.15 ** (level - 1)), values, (0, 0, 0),
                                      "eff_hit_%s" % model.split("_")[1]))
    for chapter in range(1, 5):
        family = army.MONSTER_FAMILIES[chapter - 1]
        for arm in range(4):
            base = army.MONSTER_BASE[arm]
            values = scaled(base[:5], army.CHAPTER_FACTOR ** (chapter - 1)) + list(base[5:])
            mid = 1000 + chapter * 10 + arm
            model = "%s_%s" % (army.MONSTER_MODELS[chapter - 1], ["infantry", "archer", "gunner", "cavalry"][arm])
            out.append(soldier_record(mid, family[arm], "icon_" + model, 2, model, arm, chapter * 3, -1, 0, values,
                                      (0, 0, 0), "eff_hit_monster"))
    for chapter, _name, _desc, _stages, boss_names in stages.CHAPTERS:
        for index, position in enumerate((3, 6)):
            stage_id = (chapter - 1) * stages.STAGES_PER_CHAPTER + position
            arm = BOSS_ARMS[chapter][index]
            buff, debuff = ARM_PASSIVES[arm]
            active = army.BOSS_ACTIVES[chapter - 1][0]
            model = "boss_%d_%d" % (chapter, position)
            out.append(soldier_record(1500 + stage_id, boss_names[index], "icon_" + model, 3, model, arm,
                                      chapter * 3 + (2 if position == 6 else 1), -1, 0,
                                      boss_stats(chapter, position == 6), (buff, debuff, active), "eff_hit_boss"))
    return out


SKILL_ORDER = ["id", "clazz", "wight", "namecn", "nameen", "namect", "quality", "icon", "type", "skillpartyIndex",
               "buffTargetStr", "buffType", "buffValue", "skillType", "skillValue1", "skillValue2", "skillValue3",
               "skillValue4", "conditionType", "conditionValue", "descriptionen", "descriptioncn", "descriptionct",
               "descforedit", "effect", "screeneffect", "roundCD"]


def skill_record(sid, clazz, weight, name, desc, foredit, stype, party, targets, buff_type, buff_value,
                 pattern=0, values=(0, 0, 0, 0), condition=(0, 0), cd=0):
    record = {"id": sid, "clazz": clazz, "wight": weight}
    record.update(tri(name, ("namecn", "nameen", "namect")))
    record.update({
        "quality": 0, "icon": "skill_%d" % sid, "type": stype, "skillpartyIndex": party, "buffTargetStr": targets,
        "buffType": buff_type, "buffValue": buff_value, "skillType": pattern, "skillValue1": values[0],
        "skillValue2": values[1], "skillValue3": values[2], "skillValue4": values[3],
        "conditionType": condition[0], "conditionValue": condition[1],
        "descriptionen": desc.en, "descriptioncn": desc.cn, "descriptionct": desc.ct, "descforedit": foredit,
        "effect": "eff_skill_%d" % sid, "screeneffect": 0, "roundCD": cd,
    })
    return reorder(record, SKILL_ORDER)


def build_skills():
    out = []
    for sid, clazz, weight, name, desc, foredit, buff_type, targets, values in army.BUFFS:
        out.append(skill_record(sid, clazz, weight, name, desc, foredit, 0, 0, targets, buff_type, values))
    for sid, clazz, weight, name, desc, foredit, targets, values in army.DEBUFFS:
        out.append(skill_record(sid, clazz, weight, name, desc, foredit, 2, 1, targets, 8, values))
    for sid, clazz, name, desc, pattern, values, cd, condition, threshold in army.ACTIVES:
        out.append(skill_record(sid, clazz, 10, name, desc, desc.cn, 1, 2, "", 0, "", pattern, values,
                                (condition, threshold), cd))
    for sid, name, desc, pattern, values, cd in army.BOSS_ACTIVES:
        out.append(skill_record(sid, 6, 10, name, desc, desc.cn, 1, 2, "", 0, "", pattern, values, (0, 0), cd))
    return out


def speciality_id(theme, tier):
    return 100 + theme * 10 + tier


def build_specialities():
    out = []
    for theme, (name, desc, types) in enumerate(army.SPECIALITY_THEMES):
        for tier, suffix, percent in army.SPECIALITY_TIERS:
            full = name + suffix
            record = {"id": speciality_id(theme, tier), "nameCn": full.cn, "nameCt": full.ct, "nameEn": full.en,
                      "triggerIndex": 1, "addValue": 0, "addPercent": percent,
                      "descriptionCn": desc.cn, "descriptionCt": desc.ct, "descriptionEn": desc.en,
                      "effectStructureSmallTypes": ",".join(str(t) for t in types)}
            out.append(record)
    return out


CHARACTER_ORDER = ["id", "name", "personType", "sex", "clazz", "icon", "body", "hat", "head", "hair", "face", "cloth",
                   "wing", "tail", "weaponL", "weaponR", "weapon", "horse", "effect", "skin", "armL", "armR", "legL",
                   "legR", "pants", "animations"]
CLASS_WEAPON_PARTS = {
    0: {"weaponR": "weapon_sword_ske|0", "weaponL": "weapon_shield_ske|0"},
    1: {"weapon": "weapon_greatsword_ske|0"},
    2: {"weapon": "weapon_bow_ske|0"},
    3: {"weaponL": "weapon_rifle_ske|0"},
    4: {"weaponR": "weapon_pistol_ske|0", "weaponL": "weapon_pistol_ske|0"},
    5: {"weaponL": "weapon_lance_ske|0", "horse": "ride_steamhorse_ske|0"},
}
CLASS_HATS = {1: "hat_horned_ske|%d", 3: "hat_tricorn_ske|%d", 5: "hat_helm_ske|%d"}


def model_id(race, clazz, variant):
    return 5000 + race * 100 + clazz * 10 + variant


def animations():
    return "|".join("%s,%s" % pair for pair in zip(army.ACTION_KEYS, army.ANIMATIONS))


def character_record(cid, name, race, sex, clazz, variant):
    code = army.RACES[race][0]
    parts = {key: "" for key in CHARACTER_ORDER[6:25]}
    parts.update({
        "body": "body_%s_ske|0" % code,
        "head": "head_%s_ske|%d" % (code, variant - 1),
        "hair": "hair_%s_%s_ske|%d" % (code, "mf"[sex], (variant - 1) % 2),
        "face": "face_%s_ske|%d" % (code, variant - 1),
        "cloth": "cloth_%s_ske|%d" % (army.CLASSES[clazz][0].lower(), (variant - 1) % 2 + 2 * sex),
        "skin": "skin_%s_ske|%d" % (code, variant - 1),
        "pants": "pants_ske|%d" % sex,
    })
    if clazz in CLASS_HATS:
        parts["hat"] = CLASS_HATS[clazz] % ((variant - 1) % 2)
    if race == 1:
        parts["tail"] = "tail_beast_ske|%d" % ((variant - 1) % 2)
    if race == 2:
        parts["wing"] = "wing_sprite_ske|%d" % ((variant - 1) % 2)
    if race == 3:
        parts.update({"armL": "arm_automaton_ske|0", "armR": "arm_automaton_ske|1",
                      "legL": "leg_automaton_ske|0", "legR": "leg_automaton_ske|1"})
    parts.update(CLASS_WEAPON_PARTS[clazz])
    record = {"id": cid, "name": name, "personType": race, "sex": sex, "clazz": clazz,
              "icon": "hero_%s_%s_%d" % (code, army.CLASSES[clazz][0].lower(), variant)}
    record.update(parts)
    record["animations"] = animations()
    return reorder(record, CHARACTER_ORDER)


def build_characters():
    out = []
    for race, classes in army.RACE_CLASSES.items():
        for clazz in classes:
            for variant in range(1, 5):
                sex = 0 if variant <= 2 else 1
                name = "%s_%s_%d" % (army.RACES[race][0], army.CLASSES[clazz][0].lower(), variant)
                out.append(character_record(model_id(race, clazz, variant), name, race, sex, clazz, variant))
    # Reference figures of the four soldier arms, built from the same parts
    for arm, clazz in enumerate((0, 2, 3, 5)):
        out.append(character_record(5900 + arm, army.SOLDIERS[arm][2], 0, 0, clazz, 1))
    return out


ROLE_ORDER = ["id", "personType", "roleModels", "sex", "quality", "level", "clazz", "limitStars", "LimitLevelStr",
              "powermax", "hpmax", "attackmax", "defensemax", "critmax", "critSubMax", "upgradeRatioStr", "skill1",
              "skill2", "skill3", "specialityskills", "attackEfeect", "name", "attackEffect"]


def first_buff(clazz):
    return next(sid for sid, c, *_rest in army.BUFFS if c == clazz)


def first_debuff(clazz):
    return next(sid for sid, c, *_rest in army.DEBUFFS if c == clazz)


def role_record(rid, race, clazz, quality, sex, models, speciality):
    factor = army.QUALITY_FACTOR[quality]
    race_factor = army.RACE_FACTORS[race]
    stats = [max(1, int(round(base * factor * rf))) for base, rf in zip(army.CLASS_STATS[clazz], race_factor)]
    growth = army.CLASS_GROWTH[clazz]
    growth = [max(1, int(round(growth[0] * (1 + (quality - 1) * 0.25))))] + \
             [max(1, int(round(g * factor * rf))) for g, rf in zip(growth[1:], race_factor)]
    name = army.RACES[race][1].cn + army.CLASSES[clazz][1].cn
    record = {
        "id": rid, "personType": race, "roleModels": ",".join(str(m) for m in models), "sex": sex,
        "quality": quality, "level": 1, "clazz": clazz, "limitStars": army.LIMIT_STARS[quality],
        "LimitLevelStr": "35|45|55|65|75|85|95", "powermax": 80 + 20 * quality,
        "hpmax": stats[0], "attackmax": stats[1], "defensemax": stats[2], "critmax": stats[3], "critSubMax": stats[4],
        "upgradeRatioStr": "|".join(str(g) for g in growth), "skill1": first_buff(clazz),
        "skill2": first_debuff(clazz), "skill3": -1, "specialityskills": speciality,
        "attackEfeect": army.ATTACK_EFFECT[clazz], "name": name, "attackEffect": army.ATTACK_EFFECT[clazz],
    }
    return reorder(record, ROLE_ORDER)


def hero_id(race, clazz, quality, sex):
    return 20000 + race * 1000 + clazz * 100 + quality * 10 + sex


def build_roles():
    out = [role_record(1000, 0, 0, 3, 0, [model_id(0, 0, 1), model_id(0, 0, 2)], speciality_id(7, 2))]
    for race, classes in army.RACE_CLASSES.items():
        for clazz in classes:
            for quality in army.QUALITIES:
                for sex in (0, 1):
                    models = [model_id(race, clazz, v) for v in ((1, 2) if sex == 0 else (3, 4))]
                    theme = (race * 6 + clazz + sex * 3 + quality) % len(army.SPECIALITY_THEMES)
                    tier = 1 if quality <= 2 else 2 if quality <= 4 else 3
                    out.append(role_record(hero_id(race, clazz, quality, sex), race, clazz, quality, sex, models,
                                           speciality_id(theme, tier)))
    return out


EQUIP_ORDER = ["id", "name", "name_en", "name_ct", "icon", "makePrice", "canSell", "sellingPrice", "coinType",
               "shopPrice", "canMerge", "mergeTime", "canStacking", "stackingCount", "quality", "equipType",
               "equipPart", "clazz", "partModel", "partIndex", "effect", "descript", "descript_en", "descript_ct",
               "equipFrom", "equipFrom_en", "equipFrom_ct", "equipProps", "skillId", "equipPower", "makeMaterails"]
WEAPON_PART_MODEL = {0: "weapon_sword", 1: "weapon_greatsword", 2: "weapon_bow", 3: "weapon_rifle",
                     4: "weapon_pistol", 5: "weapon_lance", 6: "weapon_shield"}


def equip_record(eid, name, equip_type, clazz, quality, base_props, desc, skill):
    props = [0, 0, 0, 0, 0]
    for index, value in base_props:
        props[index] = int(round(value * army.EQUIP_QUALITY_FACTOR[quality - 1]))
    forge = army.EQUIP_RECIPES.get(quality)
    coin_type, shop_price = army.EQUIP_SHOP[quality - 1]
    source = templates.EQUIP_FROM_FORGE if forge else templates.EQUIP_FROM_BOSS
    record = {"id": eid, "name": name.cn, "name_en": name.en, "name_ct": name.ct, "icon": "equip_%d" % eid,
              "makePrice": forge[0] if forge else 0, "canSell": 1, "sellingPrice": army.EQUIP_SELL[quality - 1],
              "coinType": coin_type, "shopPrice": shop_price, "canMerge": 1 if forge else 0, "mergeTime": 0,
              "canStacking": 0, "stackingCount": 1, "quality": quality, "equipType": equip_type,
              "equipPart": EQUIP_POS[equip_type], "clazz": clazz,
              "partModel": WEAPON_PART_MODEL.get(equip_type if equip_type == 6 else clazz, "") if equip_type <= 6 else "",
              "partIndex": quality - 1, "effect": "",
              "descript": desc.cn, "descript_en": desc.en, "descript_ct": desc.ct,
              "equipFrom": source.cn, "equipFrom_en": source.en, "equipFrom_ct": source.ct,
              "equipProps": ",".join("%d,%d" % (i, v) for i, v in enumerate(props) if v),
              "skillId": skill, "equipPower": power(props),
              "makeMaterails": pairs(forge[1]) if forge else ""}
    return reorder(record, EQUIP_ORDER)


def build_equipment():
    out = []
    skill_names = {sid: name for sid, _c, name, *_rest in army.ACTIVES}
    for clazz, (equip_type, names, base) in army.WEAPONS.items():
        for quality in range(1, 6):
            skill = army.WEAPON_SKILLS[clazz][quality - 3] if quality >= 3 else -1
            desc = with_name(templates.WEAPON_DESC, army.CLASSES[clazz][1])
            if skill > 0:
                desc = desc + with_name(templates.SKILL_NOTE, skill_names[skill])
            out.append(equip_record(2000 + clazz * 10 + quality, names[quality - 1], equip_type, clazz, quality,
                                    base, desc, skill))
    descs = {6: templates.SHIELD_DESC, 7: templates.COAT_DESC, 8: templates.HAT_DESC, 9: templates.BOOTS_DESC}
    for equip_type, id_base, names, base, clazz in army.GEAR:
        for quality in range(1, 6):
            out.append(equip_record(id_base + quality, names[quality - 1], equip_type, clazz, quality, base,
                                    descs[equip_type], -1))
    return out


def with_name(pattern, name):
    return T(pattern.cn.format(name.cn), pattern.en.format(name.en), pattern.ct.format(name.ct))


# ---------------------------------------------------------------- stages


MONSTER_COUNTS = {1: (8, 0, 0, 0), 2: (12, 6, 0, 0), 3: (15, 8, 6, 0), 4: (18, 10, 9, 5), 5: (22, 13, 12, 8),
                  6: (26, 16, 15, 12)}
STAGE_ORDER = ["id", "ChapterNumber", "mapcopyNum", "nameCn", "nameCt", "nameEn", "onhookmap", "type",
               "fightNeedPower", "fightStrengthUse", "descriptionCn", "descriptionCt", "descriptionEn",
               "hangNeedPower", "hangStrengthUse", "unlockLevelId", "openCondition", "openValume", "isPlot",
               "leftHead", "leftText", "rightHead", "rightText", "outPutTime", "monstersStr", "producesStr", "bossid",
               "hangupherocount", "strength2time", "hangupproduceitems"]
FINAL_STAGE_EQUIPMENT = {1: 2102, 2: 2203, 3: 2304, 4: 2105}


def stage_id(chapter, position):
    return (chapter - 1) * stages.STAGES_PER_CHAPTER + position


def build_stages(soldier_records):
    soldiers = {r["id"]: r for r in soldier_records}

    def unit_power(sid):
        r = soldiers[sid]
        return power([r["hp"], r["attack"], r["defense"], r["crit"], r["critsub"]])

    out, chapters_out = [], []
    for chapter, chapter_name, chapter_desc, stage_names, boss_names in stages.CHAPTERS:
        ids = []
        for position in range(1, stages.STAGES_PER_CHAPTER + 1):
            sid = stage_id(chapter, position)
            ids.append(sid)
            counts = [int(round(n * (1 + 0.35 * (chapter - 1)))) for n in MONSTER_COUNTS[position]]
            monsters = [(1000 + chapter * 10 + arm, counts[arm]) for arm in range(4)]
            boss = 1500 + sid if position in (3, 6) else 0
            enemy_power = sum(unit_power(m) * n for m, n in monsters) + (unit_power(boss) if boss else 0)
            growth = 1 + 0.6 * (chapter - 1)
            rewards = []
            for item_id, count in stages.STAGE_REWARDS[position]:
                if item_id in (269, 401):
                    count = int(round(count * growth))
                rewards.append((item_id, count))
            if position == 6:
                rewards += [(item_id, count) for item_id, count in stages.CHAPTER_EXTRA[chapter]]
                rewards.append((FINAL_STAGE_EQUIPMENT[chapter], 1))
            name = stage_names[position - 1]
            if boss:
                desc = with_name(templates.BOSS_STAGE_DESC, boss_names[0 if position == 3 else 1])
            else:
                desc = with_name(templates.STAGE_DESC, name)
            record = {
                "id": sid, "ChapterNumber": chapter, "mapcopyNum": position,
                "nameCn": name.cn, "nameCt": name.ct, "nameEn": name.en,
                "onhookmap": "ui_fight_map_%d_guaji" % chapter, "type": 2 if boss else 1,
                "fightNeedPower": enemy_power, "fightStrengthUse": 5 + chapter,
                "descriptionCn": desc.cn, "descriptionCt": desc.ct, "descriptionEn": desc.en,
                "hangNeedPower": enemy_power, "hangStrengthUse": 4 + chapter,
                "unlockLevelId": sid + 1 if position < stages.STAGES_PER_CHAPTER else -1,
                "openCondition": 0, "openValume": 0, "isPlot": 1 if sid == 1 else 0,
                "leftHead": "", "leftText": "", "rightHead": "", "rightText": "", "outPutTime": 15,
                "monstersStr": "|".join("%d,%d" % m for m in monsters),
                "producesStr": "|".join("%d,%d,100" % r for r in rewards),
                "bossid": boss, "hangupherocount": 10, "strength2time": 4 + chapter,
                "hangupproduceitems": "|".join("%d,%d,%d" % d for d in stages.IDLE_DROPS[chapter]),
            }
            out.append(reorder(record, STAGE_ORDER))
        chapter_record = {"id": chapter, "limitCenterLevel": 1 + (chapter - 1) * 2,
                          "mapcopyNameCn": chapter_name.cn, "mapcopyNameCt": chapter_name.ct,
                          "mapcopyNameEn": chapter_name.en, "descriptionCn": chapter_desc.cn,
                          "descriptionCt": chapter_desc.ct, "descriptionEn": chapter_desc.en,
                          "levels": ",".join(str(i) for i in ids)}
        chapters_out.append(chapter_record)
    return out, chapters_out


def build_random_items():
    out = []
    for chapter, (loot, limit) in sorted(stages.BOX_LOOT.items()):
        out.append({"id": chapter, "itemarray": "|".join(str(i) for i, _w, _c in loot),
                    "weightarray": "|".join(str(w) for _i, w, _c in loot),
                    "erveryitemcount": "|".join(str(c) for _i, _w, c in loot), "limitarray": limit})
    return out


# ---------------------------------------------------------------- other tables


def build_exp():
    return [{"level": level, "needexp": level * 30 + 270} for level in range(1, 96)]


def build_areas():
    return [{"id": aid, "name": name, "needCenterLevel": level, "preAreaId": aid - 1, "expendCoins": coins,
             "expendItems": pairs(needs)} for aid, name, level, coins, needs in misc.AREAS]


def build_museum():
    out = []
    for index, (name, members) in enumerate(items.COLLECTIBLE_SETS, start=1):
        out.append({"id": index, "nameCn": name.cn, "nameCt": name.ct, "nameEn": name.en,
                    "items": ",".join(str(m[0]) for m in members), "firstRewardItemId": 270,
                    "firstRewardCount": misc.MUSEUM_FIRST_REWARD, "otherRewardItemId": 270,
                    "otherRewardCount": misc.MUSEUM_OTHER_REWARD, "getRewardCount": 1})
    return out


GOTO = {quests.CREATE: "UI_BuildingList", quests.PUT_ROAD: "road", quests.PRODUCE: "production",
        quests.BANK_COUNT: "UI_build_bank", quests.BANK_GOLD: "UI_build_bank", quests.FIGHT_WIN: "UI_map",
        quests.ONHOOK_COUNT: "UI_map", quests.UPGRADE: "UI_build_hh_update", quests.GET_HERO: "UI_build_tavern",
        quests.DRILL_SOLDIERS: "UI_build_barracks", quests.DRILL_COUNT: "UI_build_barracks",
        quests.MAKE_WEAPON: "UI_build_smithy", quests.WEAR: "UI_hero_mainmenu", quests.TECH: "UI_build_TechCenter",
        quests.HAD_AREA: "map_extend", quests.TAVERN_REFRESH: "UI_build_tavern"}


def build_quests():
    out = []
    for quest in quests.QUESTS:
        conds = quest["conditions"]
        names = [c["name"] for c in conds]
        record = {
            "triggersStr": "|".join(str(c["trigger"]) for c in conds),
            "triggerNamesStrCn": "|".join(n.cn for n in names),
            "triggerNamesStrEn": "|".join(n.en for n in names),
            "triggerNamesStrCt": "|".join(n.ct for n in names),
            "childRewardsStr": "|".join("%d,%d" % c["reward"] for c in conds) if quest["type"] == quests.MAIN else "",
            "triggerParamsStr": "|".join(str(c["param"]) for c in conds),
            "triggerValuesStr": "|".join(str(c["value"]) for c in conds),
            "rewardsStr": pairs(quest["rewards"]),
            "id": quest["id"], "nameCn": quest["name"].cn, "nameEn": quest["name"].en, "nameCt": quest["name"].ct,
            "preQuestId": quest["pre"], "canRepeat": quest["repeat"], "questType": quest["type"],
            # -1, not an empty part, for "none": a single empty text would leave the quest no relations at all
            "chilequestRelationsStr": "|".join("-1" if c["after"] is None else str(c["after"]) for c in conds),
            "gotouiStr": "|".join(GOTO.get(c["trigger"], "") for c in conds),
            "desc": quest["desc"],
        }
        out.append(record)
    return out


def build_mail():
    return [{"ID": mid, "mailTitle": title, "mailNamed": named, "mailText": text, "mailInscribe": inscribe,
             "attachmentType": kind} for mid, title, named, text, inscribe, kind in misc.MAILS]


def build_tavern():
    return {
        "qualityOpenInfo": [{"level": level, "qualityMin": low, "qualityMax": high, "ratio": ratio,
                             "price": misc.HERO_PRICE} for level, low, high, ratio in misc.TAVERN_LEVELS],
        "refreshPrice": [{"refreshCount": n, "itemid": item, "itemcount": count}
                         for n, item, count in misc.TAVERN_REFRESH],
    }


def build_bag():
    return {"grids": [{"level": level, "gridcount": slots, "pricetype": 270, "pricecount": price}
                      for level, slots, price in misc.BAG_LEVELS]}


def build_help():
    out = []
    for help_type, title, entries in misc.HELP:
        for index, name, contents in entries:
            out.append({"index": index, "type": help_type, "typename": title.cn, "typename_en": title.en,
                        "typename_ct": title.ct, "name": name.cn, "name_en": name.en, "name_ct": name.ct,
                        "contents": contents.cn, "contents_en": contents.en, "contents_ct": contents.ct})
    return out


def flat(values):
    return ",".join(str(v) for value in values for v in (value if isinstance(value, tuple) else (value,)))


def yes_no(value):
    return "true" if value else "false"


def gameconfig_lines():
    gifts = [g[0] for g in items.PROSPERITY_GIFTS]
    packs = [p[0] for p in items.PACKS]
    heads = [h[0] for h in items.HEAD_ICONS]
    roads = flat(misc.START_ROAD)
    structures = flat(misc.START_BUILDINGS)
    return [
        "heroExpItems:" + flat(misc.HERO_EXP_ITEMS),
        "heroBreakItems:" + flat(misc.HERO_BREAK),
        "roadPrice:" + flat(misc.ROAD_PRICE),
        "shopItems:%s|%s|%s" % (flat(packs), flat(packs[:3]), flat(packs[3:])),
        "reserved4:0",
        "reserved5:0",
        "npcResNames:" + "|".join(",".join(group) for group in buildings.WALKER_MODELS),
        "OpenGuide:" + yes_no(misc.TUTORIAL),
        "adsSpeedup:" + flat(misc.ADS_SPEEDUP),
        "StrengthCostRate:" + misc.STRENGTH_COST_RATE,
        "initRoads:" + roads,
        "initStructures:" + structures,
        "headIcons:%d,%d" % (heads[0], heads[-1]),
        "AdsAppId:" + misc.ADS_APP_ID,
        "AdsUnitId:" + misc.ADS_UNIT_ID,
        "AdsRewardDiamondCount:%d" % misc.ADS_REWARD_DIAMONDS,
        "ShowAds:" + yes_no(misc.SHOW_ADS),
        "noviceGiftId:%d" % items.NOVICE_GIFT[0],
        "propsGift:" + flat(gifts),
        "CanUseGMTool:" + yes_no(misc.DEVELOPER_CONSOLE),
    ]


def heroname_lines():
    labels = ["maleFirstNames", "femaleFirstNames", "maleLastNames", "femaleLastNames"]
    lines = []
    for language in ("cn", "en", "ct"):
        for label, names in zip(labels, misc.NAMES[language]):
            lines.append("%s_%s:%s" % (label, language, ",".join(names)))
    return lines


# ---------------------------------------------------------------- writing


def keyed_text(records, key):
    members = []
    for record in records:
        body = json.dumps(record, ensure_ascii=False, separators=(",", ":"))
        members.append("%s:%s" % (json.dumps(str(record[key])), json.dumps(body, ensure_ascii=False)))
    return "{\n" + ",\n".join(members) + "\n}\n"


def rows_text(record):
    """A whole-file record whose members are lists of rows: one row a line."""
    members = []
    for name, rows in record.items():
        lines = ",\n    ".join(json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows)
        members.append('  "%s": [\n    %s\n  ]' % (name, lines))
    return "{\n" + ",\n".join(members) + "\n}\n"


# The step attributes in the order the game reads them.
GUIDE_STEP_ATTRIBUTES = ["type", "stepString", "buttonStr", "direction", "posX", "posY", "width", "height",
                         "posType", "animationType", "animationScaleType", "stepAfterCondition", "waitTime",
                         "stepAfterString", "afterBtnString", "afterBtnParams", "showGirl", "mapTilePoses"]
GUIDE_LANGUAGES = [("guides.xml", "cn"), ("guides_en.xml", "en"), ("guides_ct.xml", "ct")]


def xml_attribute(value, language):
    """An attribute's value: a text in the language, line breaks written as backslash-n."""
    if isinstance(value, T):
        value = getattr(value, language)
        assert value is not None, "a tutorial text without its %s" % language
    text = str(value).replace("\n", "\\n")
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def guides_text(language):
    """One language's tutorial file: one catalog of guides, each with its steps."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<guides>", "  <catalog>"]
    for guide_id, name, steps in guides.build_guides():
        lines.append('    <guide id="%d" name="%s" conditionType="0" conditionValue="0" preGuideId="0">'
                     % (guide_id, xml_attribute(name, language)))
        lines.append("      <steps>")
        for record in steps:
            unknown = set(record) - set(GUIDE_STEP_ATTRIBUTES)
            assert not unknown, unknown
            attributes = " ".join('%s="%s"' % (key, xml_attribute(record[key], language))
                                  for key in GUIDE_STEP_ATTRIBUTES if key in record)
            lines.append("        <step %s/>" % attributes)
        lines.append("      </steps>")
        lines.append("    </guide>")
    lines += ["  </catalog>", "</guides>"]
    return "\n".join(lines) + "\n"


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(text)


def build_all():
    soldier_records = build_soldiers()
    stage_records, chapter_records = build_stages(soldier_records)
    keyed = [
        ("teches.json", build_teches(), "id"),
        ("soldierupgrade.json", soldier_records, "id"),
        ("item.json", build_items(), "id"),
        ("buildings.json", build_buildings(), "id"),
        ("equip.json", build_equipment(), "id"),
        ("roles.json", build_roles(), "id"),
        ("mapcopy.json", stage_records, "id"),
        ("mapcopyconfig.json", chapter_records, "id"),
        ("randomitems.json", build_random_items(), "id"),
        ("speciality.json", build_specialities(), "id"),
        ("exp.json", build_exp(), "level"),
        ("character.json", build_characters(), "id"),
        ("skills.json", build_skills(), "id"),
        ("areaextend.json", build_areas(), "id"),
        ("museumconfig.json", build_museum(), "id"),
        ("quests.json", build_quests(), "id"),
        ("mail.json", build_mail(), "ID"),
    ]
    files = {}
    for name, records, key in keyed:
        files[CONTENT / name] = keyed_text(records, key)
    files[CONTENT / "tavernconfig.json"] = rows_text(build_tavern())
    files[CONTENT / "bagconfig.json"] = rows_text(build_bag())
    files[CONTENT / "gameconfig.txt"] = "\n".join(gameconfig_lines()) + "\n"
    files[CONTENT / "heronames.txt"] = "\n".join(heroname_lines()) + "\n"
    for name, language in GUIDE_LANGUAGES:
        files[CONTENT / name] = guides_text(language)
    files[HELP_PATH] = keyed_text(build_help(), "index")
    return files


def main():
    files = build_all()
    for path, text in files.items():
        write(path, text)
        print("wrote %s" % path.relative_to(ROOT))


if __name__ == "__main__":
    main()
