#!/usr/bin/env python3
"""Checks the generated starter content the way the game will read it.

Reads only the written files (content/, assets/Data/gamehelpconfig), never the sources, and
reports every problem it finds: unreadable files, members a record class does not have,
lists that do not parse, ids that name nothing, level and technology chains that do not
end, texts missing in a language, and the fixed ids the game code relies on.
Exit status 0 when everything holds. Standard library only.
"""
import collections
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
CONTENT = ROOT / "content"
HELP_PATH = ROOT / "assets" / "Data" / "gamehelpconfig"

INT, STR, LIST = "int", "str", "list"

# Member names and kinds of every record, as the record classes declare them.
FIELDS = {
    "teches.json": dict(
        id=INT, name=STR, nameingameCn=STR, nameingameCt=STR, nameingameEn=STR, icon=STR, buildNameCn=STR,
        buildNameCt=STR, buildNameEn=STR, level=INT, canspeedup=INT, unlockcondition=INT, unlockvalue=INT,
        pricetype=INT, pricecount=INT, mergetime=INT, addcoinsproduce=INT, subcarrytime=INT,
        addbuildingproducecount=INT, addcarrycapacity=INT, pretechid=INT, nexttechid=INT, remarks=STR,
        descriptCn=STR, descriptCt=STR, descriptEn=STR),
    "soldierupgrade.json": dict(
        id=INT, nameCn=STR, nameEn=STR, nameCt=STR, icon=STR, type=INT, model=STR, clazz=INT, level=INT,
        nextlevelid=INT, price=INT, defense=INT, hp=INT, attack=INT, crit=INT, critsub=INT, hit=INT, dodge=INT,
        skill1=INT, skill2=INT, skill3=INT, actionsName=STR, indexes=STR, attackEffect=STR),
    "item.json": dict(
        id=INT, namecn=STR, nameen=STR, namect=STR, itemType=INT, materailtype=INT, icon=STR, canUse=INT,
        itemLevel=INT, canSell=INT, price_Coin=INT, buyType=INT, shopPrice=INT, canUseInitiative=INT, canMerge=INT,
        mergeTime=INT, maxCount=INT, quality=INT, stars=INT, openNeedItems=STR, storageUnit=INT, itemFromcn=STR,
        itemFromen=STR, itemFromct=STR, descriptioncn=STR, descriptionen=STR, descriptionct=STR,
        usedescription=STR, useFuncArr=STR),
    "buildings.json": dict(
        id=INT, itemName=STR, Name_InGameCn=STR, Name_InGameEn=STR, Name_InGameCt=STR, buildingType=INT,
        smallType=INT, icon=STR, UIModel=STR, UIName=STR, sceneModel=STR, outwardIndex=INT, outwardName=STR,
        animations=STR, Level=INT, nextLevelId=INT, canDestroy=INT, limitCount=STR, smallDescCn=STR,
        smallDescEn=STR, smallDescCt=STR, needProsperity=INT, addProsperity=INT, payMoney=INT,
        needCitycenterLevel=INT, water=INT, steam=INT, needItem1Id=INT, needItem1Count=INT, needItem2Id=INT,
        needItem2Count=INT, rmb=INT, canPutPerson=INT, limitLevelId=INT, produceAllItemsBuildingLevelId=INT,
        canMove=INT, canPathEnter=INT, recoveryHpTime=INT, recoveryHpValue=INT, addSteam=INT, addWater=INT,
        addSoldier=INT, upgradeTime=INT, speedUpCost=INT, canProduce=INT, canPutHero=INT,
        useHeroStrengthTime=INT, useHeroStrengthValue=INT, carVehicle=INT, carspeed=INT, techStr=STR,
        produceItemStr=STR, stock=INT, paySpeedup=INT),
    "equip.json": dict(
        id=INT, name=STR, name_en=STR, name_ct=STR, icon=STR, makePrice=INT, canSell=INT, sellingPrice=INT,
        coinType=INT, shopPrice=INT, canMerge=INT, mergeTime=INT, canStacking=INT, stackingCount=INT, quality=INT,
        equipType=INT, equipPart=INT, clazz=INT, partModel=STR, partIndex=INT, effect=STR, descript=STR,
        descript_en=STR, descript_ct=STR, equipFrom=STR, equipFrom_en=STR, equipFrom_ct=STR, equipProps=STR,
        skillId=INT, equipPower=INT, makeMaterails=STR),
    "roles.json": dict(
        id=INT, personType=INT, roleModels=STR, sex=INT, quality=INT, level=INT, clazz=INT, limitStars=INT,
        LimitLevelStr=STR, powermax=INT, hpmax=INT, attackmax=INT, defensemax=INT, critmax=INT, critSubMax=INT,
        upgradeRatioStr=STR, skill1=INT, skill2=INT, skill3=INT, specialityskills=INT, attackEfeect=STR, name=STR,
        attackEffect=STR),
    "mapcopy.json": dict(
        id=INT, ChapterNumber=INT, mapcopyNum=INT, nameCn=STR, nameCt=STR, nameEn=STR, onhookmap=STR, type=INT,
        fightNeedPower=INT, fightStrengthUse=INT, descriptionCn=STR, descriptionCt=STR, descriptionEn=STR,
        hangNeedPower=INT, hangStrengthUse=INT, unlockLevelId=INT, openCondition=INT, openValume=INT, isPlot=INT,
        leftHead=STR, leftText=STR, rightHead=STR, rightText=STR, outPutTime=INT, monstersStr=STR, producesStr=STR,
        bossid=INT, hangupherocount=INT, strength2time=INT, hangupproduceitems=STR),
    "mapcopyconfig.json": dict(
        id=INT, limitCenterLevel=INT, mapcopyNameCn=STR, mapcopyNameCt=STR, mapcopyNameEn=STR, descriptionCn=STR,
        descriptionCt=STR, descriptionEn=STR, levels=STR),
    "randomitems.json": dict(id=INT, itemarray=STR, weightarray=STR, erveryitemcount=STR, limitarray=INT),
    "speciality.json": dict(
        id=INT, nameCn=STR, nameCt=STR, nameEn=STR, triggerIndex=INT, addValue=INT, addPercent=INT,
        descriptionCn=STR, descriptionCt=STR, descriptionEn=STR, effectStructureSmallTypes=STR),
    "exp.json": dict(level=INT, needexp=INT),
    "character.json": dict(
        id=INT, name=STR, personType=INT, sex=INT, clazz=INT, icon=STR, body=STR, hat=STR, head=STR, hair=STR,
        face=STR, cloth=STR, wing=STR, tail=STR, weaponL=STR, weaponR=STR, weapon=STR, horse=STR, effect=STR,
        skin=STR, armL=STR, armR=STR, legL=STR, legR=STR, pants=STR, animations=STR),
    "skills.json": dict(
        id=INT, clazz=INT, wight=INT, namecn=STR, nameen=STR, namect=STR, quality=INT, icon=STR, type=INT,
        skillpartyIndex=INT, buffTargetStr=STR, buffType=INT, buffValue=STR, skillType=INT, skillValue1=INT,
        skillValue2=INT, skillValue3=INT, skillValue4=INT, conditionType=INT, conditionValue=INT,
        descriptionen=STR, descriptioncn=STR, descriptionct=STR, descforedit=STR, effect=STR, screeneffect=INT,
        roundCD=INT),
    "areaextend.json": dict(id=INT, name=STR, needCenterLevel=INT, preAreaId=INT, expendCoins=INT, expendItems=STR),
    "museumconfig.json": dict(
        id=INT, nameCn=STR, nameCt=STR, nameEn=STR, items=STR, firstRewardItemId=INT, firstRewardCount=INT,
        otherRewardItemId=INT, otherRewardCount=INT, getRewardCount=INT),
    "mail.json": dict(ID=INT, mailTitle=STR, mailNamed=STR, mailText=STR, mailInscribe=STR, attachmentType=INT),
    "gamehelpconfig": dict(
        index=INT, type=INT, typename=STR, typename_en=STR, typename_ct=STR, name=STR, name_en=STR, name_ct=STR,
        contents=STR, contents_en=STR, contents_ct=STR),
}
QUEST_MEMBERS = ["triggersStr", "triggerNamesStrCn", "triggerNamesStrEn", "triggerNamesStrCt", "childRewardsStr",
                 "triggerParamsStr", "triggerValuesStr", "rewardsStr", "id", "nameCn", "nameEn", "nameCt",
                 "preQuestId", "canRepeat", "questType", "chilequestRelationsStr", "gotouiStr", "desc"]
# Three-language texts of each table: (Chinese, English, traditional Chinese) member names
TRIPLES = {
    "teches.json": [("nameingameCn", "nameingameEn", "nameingameCt"), ("buildNameCn", "buildNameEn", "buildNameCt"),
                    ("descriptCn", "descriptEn", "descriptCt")],
    "soldierupgrade.json": [("nameCn", "nameEn", "nameCt")],
    "item.json": [("namecn", "nameen", "namect"), ("itemFromcn", "itemFromen", "itemFromct"),
                  ("descriptioncn", "descriptionen", "descriptionct")],
    "buildings.json": [("Name_InGameCn", "Name_InGameEn", "Name_InGameCt"), ("smallDescCn", "smallDescEn", "smallDescCt")],
    "equip.json": [("name", "name_en", "name_ct"), ("descript", "descript_en", "descript_ct"),
                   ("equipFrom", "equipFrom_en", "equipFrom_ct")],
    "mapcopy.json": [("nameCn", "nameEn", "nameCt"), ("descriptionCn", "descriptionEn", "descriptionCt")],
    "mapcopyconfig.json": [("mapcopyNameCn", "mapcopyNameEn", "mapcopyNameCt"),
                           ("descriptionCn", "descriptionEn", "descriptionCt")],
    "speciality.json": [("nameCn", "nameEn", "nameCt"), ("descriptionCn", "descriptionEn", "descriptionCt")],
    "skills.json": [("namecn", "nameen", "namect"), ("descriptioncn", "descriptionen", "descriptionct")],
    "museumconfig.json": [("nameCn", "nameEn", "nameCt")],
    "quests.json": [("nameCn", "nameEn", "nameCt"), ("triggerNamesStrCn", "triggerNamesStrEn", "triggerNamesStrCt")],
    "gamehelpconfig": [("typename", "typename_en", "typename_ct"), ("name", "name_en", "name_ct"),
                       ("contents", "contents_en", "contents_ct")],
}
KEYED_ORDER = ["teches.json", "soldierupgrade.json", "item.json", "buildings.json", "equip.json", "roles.json",
               "mapcopy.json", "mapcopyconfig.json", "randomitems.json", "speciality.json", "exp.json",
               "character.json", "skills.json", "areaextend.json", "museumconfig.json", "quests.json", "mail.json"]
KEYS = {"exp.json": "level", "mail.json": "ID"}

# Fixed ids of the game code
BUILD_MENU = [
    [100001, 100002, 100003, 100004, 100005],
    [100011, 100030, 100040, 100050],
    [100070, 100060, 100080],
    [100279, 100110, 100090, 100180, 100170, 100190, 100200, 100120, 100130, 100160, 100100],
    [100227, 100024, 100025, 100026, 100021, 100022, 100023, 100225, 100237, 100249, 100247],
    [100027, 100259, 100220],
    [100289, 100290, 100291, 100292, 100293, 100294, 100295, 100296, 100297, 100298, 100299],
]
TECH_CENTRE_IDS = [100011, 100030, 100040, 100050, 100060, 100070, 100080, 100090, 100100, 100110, 100120, 100130,
                   100160, 100170, 100180, 100190, 100200, 100279]
TOWN_HALL = 100210
SOLDIER_IDS = [1, 100, 298, 199]
FIXED_ITEMS = [269, 270, 271, 272, 273, 600]
GUIDE_HERO = 1000
RACE_CLASSES = {0: [0, 1, 2, 3, 4, 5], 1: [0, 1, 5], 2: [2], 3: [3, 4]}
UNIQUE_KINDS = {11, 13, 14, 15, 16, 26}
HOUSE_KINDS = {0, 34, 35, 36, 37}
FACTORY, BUSINESS, PRODUCE = 2, 3, 1
RAW, PROCESSED, SHOP_GOOD, COLLECT, HEAD, GIFT, CHEST = 4, 12, 2, 8, 10, 11, 9
ACTION_COUNT = 17  # GameConfig.ActionType
FOOTPRINT_2X2 = {100210, 100225, 100249, 100011}  # starting buildings and their assumed footprint

# Common characters that exist only in simplified Chinese: none of them may appear in a
# traditional Chinese text.
SIMPLIFIED_ONLY = set(
    "们这个时为会来对说过还没么发经后进现与长门间车东问开头机场见样关给听让话钱师书员买卖电马鸟鱼龙气亲热爱觉认识读写"
    "单复杂节约结级线练组织红绿蓝紫黄铁铜银锈钢锻炼轮齿设计产业农矿兽厂库储处积获补剂药灵战斗营骑枪弹剑击伤敌风"
    "云门闪烁园饰术艺馆馈赠礼币钻锁阶层级应该实际护带装备体验级兴岁钟绳轻辆较质货贵费贡资账财贫购赛赢"
    "种务动劳势华协单卫却厅历压厉县参双发变叶号叹吓启员响团园围图圆场坏块坚坛垒执扩扫扬抢护报担拥"
    "择挂挡挤挥损换据掷摆摇攒敛数斋无旧显晓晕术权条来杨极构枪柜标栋树样桥梦检楼欢歼残殴毁气汇汉污汤沟"
    "没泽泼洁浅浇测济浓涂涛润涨渊渐渔湿满滚滞灭灯灵灾炉点炼烂烛烟烧烫热爱牵犹狭独猎猪献环现玛珑琐电画"
    "畅疗疮监盖盘睁矫矿码础硕确碍礼祷禅离秃种积称稳穷竞笔笕笼筑筛简箩类粮紧纠红纤约级纪纬纯纱纳纵纷纸纹"
    "纺纽线练组细织终绍经绑绒结绕绘给络绝绞统绢绣继绩绪续绳维绵绷绸综绽绿缀缅缆缉缎缓编缘缝缠缩缴网罗罚"
    "罢职联聪肃肠肤肿胀胁胆胜胶脏脑脚脱脸腊腾舰舱艰艳节芦苍苏范茎荐荡荣药莱获莹营萝萤萨蓝蔼虑虚虫虽"
    "虾蚀蚁蛮蜕衅补衬袄袜袭装见观规觅视览觉触誉计订认讥讨让训议讯记讲讳讶许论设访证评识诉词译试诗诚"
    "话诞询该详语误说请诸诺读课谁调谅谈谊谋谍谎谜谢谣谦谨谱贝贞负贡财责贤败货质贩贪贫购贯贵贴贷贸费"
    "贺贼资赋赌赎赏赐赖赚赛赞赠赢赵赶趋跃践踪车轧轨轩转轮软轰轴轻载轿较辅辆辈辉辐辑输辖边辽达迁过迈运"
    "还这进远违连迟迹适选逊递逻遗邓邮邻郁郑酝酱释里鉴钉钓钙钝钞钟钢钥钦钩钮钱钳钻铁铃铅铜铝铭铲银铸铺"
    "链销锁锅锈锋锐错锡锣锤锦键锯锻镀镇镜长门闪闭问闯闲间闷闸闹闻阀阁阅队阳阴阵阶际陆陈陕险随隐隶难雏"
    "雾静韩页顶项顺须顽顾顿颁预领颇颈频颗题颜额风飘飞饥饭饮饰饱饲饼馆首马驱驶驻驾驿骄验骑骗骚骤骨鲜鸟"
    "鸡鸣鸭鸽鹅鹰麦黄齐齿龙龟"
) - set("首紫郁里后斗范涂筑种云术")  # these exist in traditional texts as they are


class Report:
    def __init__(self):
        self.problems = []

    def __call__(self, where, message):
        self.problems.append("%s: %s" % (where, message))


def ints(text, separator, where, report, allow_empty=False):
    """Parts of a list text as integers (None for an allowed empty part)."""
    out = []
    for part in text.split(separator):
        if part == "" and allow_empty:
            out.append(None)
            continue
        try:
            out.append(int(part.strip()))
        except ValueError:
            report(where, "list part %r of %r is not an integer" % (part, text))
            out.append(None)
    return out


def read_text(path, report):
    raw = path.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        report(path.name, "starts with a byte-order mark")
    if b"\r" in raw:
        report(path.name, "holds carriage returns (line feeds only)")
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError as error:
        report(path.name, "is not UTF-8: %s" % error)
        return ""


def no_duplicates(pairs_list):
    seen = collections.OrderedDict()
    for key, value in pairs_list:
        if key in seen:
            raise ValueError("duplicate member %r" % key)
        seen[key] = value
    return seen


def read_keyed(path, report, table):
    text = read_text(path, report)
    try:
        outer = json.loads(text, object_pairs_hook=no_duplicates)
    except ValueError as error:
        report(table, "not a JSON object: %s" % error)
        return []
    if not isinstance(outer, dict):
        report(table, "not a JSON object")
        return []
    records = []
    key_field = KEYS.get(table, "index" if table == "gamehelpconfig" else "id")
    for label, value in outer.items():
        if not isinstance(value, str):
            report(table, "member %s is not a string" % label)
            continue
        try:
            record = json.loads(value, object_pairs_hook=no_duplicates)
        except ValueError as error:
            report(table, "member %s does not hold one record's JSON: %s" % (label, error))
            continue
        if not isinstance(record, dict):
            report(table, "member %s is not a JSON object" % label)
            continue
        if str(record.get(key_field)) != label:
            report(table, "member %s is filed under another key than its %s %r" % (label, key_field,
                                                                                    record.get(key_field)))
        records.append(record)
    check_fields(records, table, report)
    return records


def check_fields(records, table, report):
    if table == "quests.json":
        for record in records:
            where = "%s %s" % (table, record.get("id"))
            for member in QUEST_MEMBERS:
                if record.get(member) is None:
                    report(where, "lacks %s" % member)
            for member in ("id", "preQuestId", "canRepeat", "questType"):
                try:
                    int(str(record.get(member)))
                except ValueError:
                    report(where, "%s is not an integer" % member)
        return
    fields = FIELDS.get(table)
    if fields is None:
        return
    for record in records:
        where = "%s %s" % (table, record.get("id", record.get("level", record.get("ID", record.get("index")))))
        for member, value in record.items():
            kind = fields.get(member)
            if kind is None:
                report(where, "member %s names no field of the record" % member)
            elif kind == INT and (not isinstance(value, int) or isinstance(value, bool)):
                report(where, "%s must be a number" % member)
            elif kind == STR and not isinstance(value, str):
                report(where, "%s must be a string" % member)
        for member in fields:
            if member not in record:
                report(where, "leaves %s out" % member)


def check_triples(table, records, report):
    for fields in TRIPLES.get(table, []):
        for record in records:
            where = "%s %s" % (table, record.get("id", record.get("index")))
            values = [record.get(f) for f in fields]
            for field, value in zip(fields, values):
                if not isinstance(value, str) or not value.strip():
                    report(where, "%s is empty" % field)
            cn, en, ct = values
            if isinstance(ct, str):
                bad = sorted(set(ct) & SIMPLIFIED_ONLY)
                if bad:
                    report(where, "%s holds simplified characters %s" % (fields[2], "".join(bad)))
            if isinstance(cn, str) and isinstance(en, str) and isinstance(ct, str):
                for mark in ("{0}", "{1}"):
                    if (mark in cn) != (mark in en) or (mark in cn) != (mark in ct):
                        report(where, "%s appears in only some languages of %s" % (mark, fields[0]))
                if cn.count("|") != en.count("|") or cn.count("|") != ct.count("|"):
                    report(where, "the three languages of %s have different list lengths" % fields[0])


# ---------------------------------------------------------------- table rules


class Content:
    """Every table, loaded."""

    def __init__(self, report):
        self.report = report
        self.tables = {}
        for table in KEYED_ORDER:
            path = CONTENT / table
            if not path.exists():
                report(table, "missing")
                self.tables[table] = []
                continue
            self.tables[table] = read_keyed(path, report, table)
            check_triples(table, self.tables[table], report)
        self.help = read_keyed(HELP_PATH, report, "gamehelpconfig") if HELP_PATH.exists() else []
        if not HELP_PATH.exists():
            report("gamehelpconfig", "missing")
        check_triples("gamehelpconfig", self.help, report)
        self.by = {table: {r.get(KEYS.get(table, "id")): r for r in records} for table, records in self.tables.items()}
        self.items = self.by["item.json"]
        self.equips = self.by["equip.json"]
        self.buildings = self.by["buildings.json"]

    def item_or_equip(self, item_id, where):
        if item_id not in self.items and item_id not in self.equips:
            self.report(where, "names item %d, which is neither an item nor equipment" % item_id)
            return False
        return True

    def item(self, item_id, where):
        if item_id not in self.items:
            self.report(where, "names item %d, which does not exist" % item_id)
            return None
        return self.items[item_id]


def check_items(c):
    report = c.report
    overlap = set(c.items) & set(c.equips)
    if overlap:
        report("item.json", "ids shared with equipment (rewards cannot tell them apart): %s" % sorted(overlap))
    for item_id in FIXED_ITEMS:
        c.item(item_id, "fixed items")
    for item in c.items.values():
        where = "item %d" % item["id"]
        parts = item["useFuncArr"].split("|")
        effect = ints(parts[0], ",", where, report)[0]
        if effect == 2:
            if len(parts) < 2 or len(ints(parts[1], ",", where, report)) != 1:
                report(where, "an experience item needs one value after '2|'")
        elif effect == 1:
            if len(parts) < 2:
                report(where, "a box needs its contents after '1|'")
            else:
                check_contents(c, ints(parts[1], ",", where, report), where)
        if item["itemType"] in (RAW, PROCESSED, SHOP_GOOD) and item["price_Coin"] <= 0:
            report(where, "goods need a coin value")
        if item["id"] == 270 and item["maxCount"] < 2:
            report(where, "diamonds must stack, or rewards of diamonds never fit the bag")


def check_contents(c, values, where):
    if len(values) % 3:
        c.report(where, "box contents are not whole triples")
    for i in range(0, len(values) - 2, 3):
        kind, item_id, count = values[i:i + 3]
        if kind == 0:
            c.item(item_id, where)
        elif kind == 1:
            if item_id not in c.equips:
                c.report(where, "names equipment %d, which does not exist" % item_id)
        else:
            c.report(where, "content kind %r is neither 0 nor 1" % kind)
        if count is None or count <= 0:
            c.report(where, "content count must be positive")


def technology(c):
    return c.by["teches.json"]


def check_teches(c):
    report = c.report
    teches = technology(c)
    firsts = set()
    for tech in teches.values():
        where = "tech %d" % tech["id"]
        positive = [f for f in ("addcoinsproduce", "subcarrytime", "addbuildingproducecount", "addcarrycapacity")
                    if tech[f] > 0]
        if len(positive) != 1:
            report(where, "needs exactly one positive effect amount, has %s" % positive)
        if tech["nexttechid"] != -1:
            nxt = teches.get(tech["nexttechid"])
            if nxt is None:
                report(where, "next level %d does not exist" % tech["nexttechid"])
            elif nxt["level"] != tech["level"] + 1:
                report(where, "next level has level %d" % nxt["level"])
        if tech["level"] == 0:
            firsts.add(tech["id"])
    for first in firsts:
        seen, tid = set(), first
        while tid != -1:
            if tid in seen or tid not in teches:
                report("tech %d" % first, "chain does not end")
                break
            seen.add(tid)
            tid = teches[tid]["nexttechid"]
    return firsts


def building_chains(c):
    """Kinds as lists of level records, from each first level."""
    report = c.report
    chains = []
    targets = {b["nextLevelId"] for b in c.buildings.values()}
    for b in c.buildings.values():
        if b["id"] in targets:
            continue
        chain, seen, bid = [], set(), b["id"]
        while bid != -1:
            if bid in seen or bid not in c.buildings:
                report("building %d" % b["id"], "level chain does not end (at %d)" % bid)
                break
            seen.add(bid)
            chain.append(c.buildings[bid])
            bid = c.buildings[bid]["nextLevelId"]
        chains.append(chain)
    return chains


def check_buildings(c, tech_firsts):
    report = c.report
    chains = building_chains(c)
    by_first = {chain[0]["id"]: chain for chain in chains}
    townhall = by_first.get(TOWN_HALL)
    th_levels = len(townhall) if townhall else 0
    if not townhall or townhall[0]["smallType"] != 13:
        report("buildings", "the town hall of level 1 (%d) is missing" % TOWN_HALL)
    elif th_levels < 12:
        report("buildings", "the town hall has only %d levels" % th_levels)
    else:
        needs = [b["needProsperity"] for b in townhall[1:]]
        if needs != sorted(needs) or needs[0] <= 0:
            report("buildings", "the town hall's prosperity needs must rise")
    for tab, ids in enumerate(BUILD_MENU):
        for bid in ids:
            if bid not in by_first:
                report("build menu tab %d" % tab, "kind %d is missing or not a first level" % bid)
    small_types = collections.Counter(chain[0]["smallType"] for chain in chains)
    for small, count in small_types.items():
        if count > 1 and small in UNIQUE_KINDS | {13}:
            report("buildings", "small type %d has %d kinds" % (small, count))
    for chain in chains:
        first = chain[0]
        where = "building %d" % first["id"]
        top = chain[-1]
        for level, b in enumerate(chain, start=1):
            here = "building %d" % b["id"]
            if b["Level"] != level:
                report(here, "Level %d at position %d of its chain" % (b["Level"], level))
            if b["limitLevelId"] != top["id"]:
                report(here, "limitLevelId %d is not the last level %d" % (b["limitLevelId"], top["id"]))
            if level > 1 and b["id"] <= chain[level - 2]["id"]:
                report(here, "ids must rise with the level (the level limit compares ids)")
            for field in ("smallType", "buildingType"):
                if b[field] != first[field]:
                    report(here, "%s differs from the first level" % field)
            limits = ints(b["limitCount"], ",", here, report)
            if len(limits) < th_levels:
                report(here, "limitCount has %d entries for %d town-hall levels" % (len(limits), th_levels))
            if first["smallType"] in UNIQUE_KINDS and any(n is not None and n > 1 for n in limits):
                report(here, "a unique kind allows more than one")
            parts = b["techStr"].split(",")
            if len(parts) > 4:
                report(here, "techStr has more than four parts")
            if "," in b["techStr"]:
                for part in parts:
                    if part:
                        tid = ints(part, ",", here, report)[0]
                        if tid not in tech_firsts:
                            report(here, "technology %s is not the first level of a chain" % part)
            for item_field, count_field in (("needItem1Id", "needItem1Count"), ("needItem2Id", "needItem2Count")):
                if b[item_field] >= 0:
                    c.item(b[item_field], here)
                elif b[count_field] != 0:
                    report(here, "%s without an item" % count_field)
            if b["canProduce"] == 1:
                if b["produceAllItemsBuildingLevelId"] not in c.buildings:
                    report(here, "produceAllItemsBuildingLevelId names no building")
            if level > 1 and first["smallType"] != 13 and b["needCitycenterLevel"] > th_levels:
                report(here, "needs town-hall level %d, beyond the last" % b["needCitycenterLevel"])
        if first["canProduce"] == 1:
            check_products(c, c.buildings[first["produceAllItemsBuildingLevelId"]], len(chain), first)
            if first["id"] in TECH_CENTRE_IDS and first["techStr"].replace(",", "") == "":
                report(where, "a technology-centre kind without technologies")
        if first["buildingType"] == 6 and len(chain) != 1:
            report(where, "decorations have one level")
        if first["smallType"] == 1 and first["recoveryHpTime"] <= 0:
            report(where, "a hero house must recover strength")
        if first["smallType"] == 15 and first["stock"] < 50000:
            report(where, "the bank's first level must hold the 50000 coins a new bank gets")
    for bid in TECH_CENTRE_IDS:
        if bid in by_first and by_first[bid][0]["canProduce"] != 1:
            report("building %d" % bid, "a technology-centre kind must produce")
    return by_first, th_levels


def check_products(c, full, levels, first):
    report = c.report
    where = "building %d products" % full["id"]
    if not full["produceItemStr"]:
        report(where, "a producing kind without products")
        return
    for part in full["produceItemStr"].split("|"):
        fields = part.split(",")
        if len(fields) < 5:
            report(where, "product %r has fewer than five fields" % part)
            continue
        item_id, open_level, count, seconds = ints(",".join(fields[:4]), ",", where, report)
        item = c.item(item_id, where)
        mats = ints(fields[4], ":", where, report) if fields[4] else []
        if len(mats) % 2:
            report(where, "materials of %d are not pairs" % item_id)
        if open_level is not None and not 1 <= open_level <= levels:
            report(where, "product %d opens at level %d of %d" % (item_id, open_level, levels))
        if count is not None and count <= 0 or seconds is not None and seconds <= 0:
            report(where, "product %d needs a positive count and time" % item_id)
        btype = first["buildingType"]
        if btype in (FACTORY, BUSINESS) and not mats:
            report(where, "every factory and shop product needs materials (the panels index them)")
        for i in range(0, len(mats) - 1, 2):
            mat = c.item(mats[i], where)
            if mat and btype == FACTORY and mat["itemType"] != RAW:
                report(where, "factory material %d is not a raw material: the car would ship it back" % mats[i])
        if item:
            expected = {PRODUCE: RAW, FACTORY: PROCESSED, BUSINESS: SHOP_GOOD}[btype]
            if item["itemType"] != expected:
                report(where, "product %d has item type %d, expected %d" % (item_id, item["itemType"], expected))


def availability(c, by_first):
    """Earliest town-hall level at which each good can be made, and check recipes against it."""
    report = c.report
    earliest = {}
    kinds = [(chain, c.buildings[chain[0]["produceAllItemsBuildingLevelId"]]) for chain in by_first.values()
             if chain[0]["canProduce"] == 1]
    for _round in range(4):
        for chain, full in kinds:
            for part in full["produceItemStr"].split("|"):
                fields = part.split(",")
                item_id, open_level = int(fields[0]), int(fields[1])
                level_needs = chain[min(open_level, len(chain)) - 1]["needCitycenterLevel"]
                mats = [int(v) for v in fields[4].split(":")[::2]] if fields[4] else []
                when = max([level_needs] + [earliest.get(m, 99) for m in mats])
                earliest[item_id] = min(earliest.get(item_id, 99), when)
    for chain, full in kinds:
        for part in full["produceItemStr"].split("|"):
            fields = part.split(",")
            item_id, open_level = int(fields[0]), int(fields[1])
            level_needs = chain[min(open_level, len(chain)) - 1]["needCitycenterLevel"]
            for mat in ([int(v) for v in fields[4].split(":")[::2]] if fields[4] else []):
                if earliest.get(mat, 99) > level_needs:
                    report("building %d" % chain[0]["id"], "product %d opens at town-hall level %d but its "
                           "material %d comes only at %s" % (item_id, level_needs, mat, earliest.get(mat)))
    return earliest


def check_army(c, barracks_levels):
    report = c.report
    soldiers = c.by["soldierupgrade.json"]
    skills = c.by["skills.json"]
    for first in SOLDIER_IDS:
        for level in range(1, barracks_levels + 1):
            record = soldiers.get(first + level - 1)
            if record is None:
                report("soldiers", "type %d has no template for barracks level %d" % (first, level))
            elif record["level"] != level or record["type"] != 1:
                report("soldier %d" % record["id"], "level or role type is off")
    for s in soldiers.values():
        where = "soldier %d" % s["id"]
        if len(s["actionsName"].split("|")) < ACTION_COUNT:
            report(where, "needs an animation name for every action")
        for field in ("skill1", "skill2", "skill3"):
            if s[field] > 0 and s[field] not in skills:
                report(where, "%s %d does not exist" % (field, s[field]))
        if s["type"] == 3 and s["skill3"] > 0 and skills.get(s["skill3"], {}).get("type") != 1:
            report(where, "a boss's third skill must be an active skill")
    buffs = collections.defaultdict(list)
    debuffs = collections.defaultdict(list)
    for skill in skills.values():
        where = "skill %d" % skill["id"]
        if skill["buffTargetStr"] and len(skill["buffTargetStr"].split("|")) > 4:
            report(where, "buffTargetStr holds more than four entries")
        if skill["buffValue"] and len(ints(skill["buffValue"], "|", where, report)) > 7:
            report(where, "buffValue holds more than seven entries")
        if skill["skillpartyIndex"] == 0:
            buffs[skill["clazz"]].append(skill)
            if skill["type"] != 0:
                report(where, "a buff-pool skill must be of type 0")
        elif skill["skillpartyIndex"] == 1:
            debuffs[skill["clazz"]].append(skill)
            if skill["type"] != 2:
                report(where, "a debuff-pool skill must be of type 2")
        if skill["type"] == 1 and not 1 <= skill["skillType"] <= 12:
            report(where, "an active skill needs an attack pattern 1..12")
        if skill["skillpartyIndex"] in (0, 1) and "{0}" not in skill["descforedit"]:
            report(where, "descforedit needs {0} for the buff value")
    roles = c.by["roles.json"]
    models = c.by["character.json"]
    specialities = c.by["speciality.json"]
    if GUIDE_HERO not in roles:
        report("roles", "the tutorial hero kind %d is missing" % GUIDE_HERO)
    for role in roles.values():
        where = "hero kind %d" % role["id"]
        growth = ints(role["upgradeRatioStr"], "|", where, report)
        if len(growth) < 6:
            report(where, "upgradeRatioStr needs six values")
        ints(role["LimitLevelStr"], "|", where, report)
        model_ids = ints(role["roleModels"], ",", where, report)
        if not model_ids:
            report(where, "needs a character model")
        for mid in model_ids:
            model = models.get(mid)
            if model is None:
                report(where, "model %s does not exist" % mid)
            elif (model["personType"], model["clazz"]) != (role["personType"], role["clazz"]):
                report(where, "model %d is of another race or class" % mid)
        if role["limitStars"] > 6:
            report(where, "limitStars above 6 leaves the star table")
        if role["specialityskills"] not in specialities:
            report(where, "speciality %d does not exist" % role["specialityskills"])
        if not buffs.get(role["clazz"]):
            report(where, "class %d has no buff skill for the first skill" % role["clazz"])
        if not debuffs.get(role["clazz"]) and not debuffs.get(6):
            report(where, "class %d has no debuff skill for the second skill" % role["clazz"])
    for model in models.values():
        where = "model %d" % model["id"]
        for field in FIELDS["character.json"]:
            if field in ("body", "hat", "head", "hair", "face", "cloth", "wing", "tail", "weaponL", "weaponR",
                         "weapon", "horse", "effect", "skin", "armL", "armR", "legL", "legR", "pants"):
                value = model[field]
                if value:
                    name, _bar, index = value.partition("|")
                    if not name.endswith("_ske") or not index.lstrip("-").isdigit():
                        report(where, "part %s %r is not 'name_ske|index'" % (field, value))
        entries = model["animations"].split("|")
        if any("," not in e for e in entries) or len(entries) < ACTION_COUNT:
            report(where, "animations need 'key,name' for every action")
        if not model["body"]:
            report(where, "needs a body")
    small_types = {b["smallType"] for b in c.buildings.values()}
    for skill in specialities.values():
        for small in ints(skill["effectStructureSmallTypes"], ",", "speciality %d" % skill["id"], report):
            if small not in small_types:
                report("speciality %d" % skill["id"], "no building kind of small type %s" % small)
    return roles, buffs


def check_tavern(c, roles, tavern_levels):
    report = c.report
    path = CONTENT / "tavernconfig.json"
    try:
        tavern = json.loads(read_text(path, report))
    except ValueError as error:
        report("tavernconfig.json", "unreadable: %s" % error)
        return
    if set(tavern) != {"qualityOpenInfo", "refreshPrice"}:
        report("tavernconfig.json", "members must be qualityOpenInfo and refreshPrice")
    rows = {}
    for row in tavern.get("qualityOpenInfo", []):
        if set(row) != {"level", "qualityMin", "qualityMax", "ratio", "price"}:
            report("tavernconfig.json", "row %s has other members" % row)
        rows.setdefault(row["level"], row)
    refresh = tavern.get("refreshPrice", [])
    if not refresh:
        report("tavernconfig.json", "needs at least one refresh price")
    for row in refresh:
        if set(row) != {"refreshCount", "itemid", "itemcount"} or row["itemid"] not in (-1, 269, 270):
            report("tavernconfig.json", "refresh row %s" % row)
    kinds = collections.defaultdict(list)
    for role in roles.values():
        kinds[(role["personType"], role["clazz"], role["quality"])].append(role["id"])
    for level in range(1, tavern_levels + 1):
        row = rows.get(level)
        if row is None:
            report("tavernconfig.json", "no row for tavern level %d" % level)
            continue
        ratio = row["ratio"]
        drawable = {0} | {i for i, w in enumerate(ratio) if w > 0}
        qualities = {i + 1 for i in drawable}
        # while four or fewer refreshes were made today, qualities above 4 become 4
        qualities |= {4} if any(q > 4 for q in qualities) else set()
        if len(row["price"]) <= max(qualities):
            report("tavernconfig.json", "level %d has no price for quality %d" % (level, max(qualities)))
        for race, classes in RACE_CLASSES.items():
            for clazz in classes:
                for quality in qualities:
                    if not kinds.get((race, clazz, quality)):
                        report("tavern level %d" % level, "no hero kind for race %d, class %d, quality %d"
                               % (race, clazz, quality))


def check_equipment(c):
    report = c.report
    skills = c.by["skills.json"]
    types = set()
    weapon_classes = set()
    for equip in c.equips.values():
        where = "equipment %d" % equip["id"]
        types.add(equip["equipType"])
        if equip["equipType"] <= 5:
            weapon_classes.add(equip["clazz"])
        props = ints(equip["equipProps"], ",", where, report) if equip["equipProps"] else []
        if len(props) % 2:
            report(where, "equipProps are not pairs")
        for i in range(0, len(props) - 1, 2):
            if props[i] is not None and not 0 <= props[i] < 5:
                report(where, "property index %d is not one of the five fighter properties" % props[i])
        if equip["skillId"] != -1:
            skill = skills.get(equip["skillId"])
            if skill is None or skill["type"] != 1:
                report(where, "skill %d is not an active skill" % equip["skillId"])
        mats = ints(equip["makeMaterails"], ",", where, report) if equip["makeMaterails"] else []
        if len(mats) % 2:
            report(where, "makeMaterails are not pairs")
        for i in range(0, len(mats) - 1, 2):
            c.item(mats[i], where)
        if equip["canMerge"] == 1 and not mats:
            report(where, "a forgeable piece without materials")
        if equip["coinType"] not in (1, 2):
            report(where, "coinType must be 1 (gold) or 2 (diamonds)")
    for equip_type in range(10):
        if equip_type not in types:
            report("equipment", "no piece of type %d" % equip_type)
    for clazz in range(6):
        if clazz not in weapon_classes:
            report("equipment", "no weapon for class %d" % clazz)


def check_stages(c):
    report = c.report
    stages_by_id = c.by["mapcopy.json"]
    soldiers = c.by["soldierupgrade.json"]
    chapters = c.tables["mapcopyconfig.json"]
    if 1 not in stages_by_id:
        report("stages", "stage 1 (the tutorial battle) is missing")
    if len(chapters) < 3:
        report("stages", "fewer than three chapters")
    listed = set()
    for position, chapter in enumerate(chapters, start=1):
        where = "chapter %d" % chapter["id"]
        if chapter["id"] != position:
            report(where, "chapter ids must run 1, 2, 3 in file order")
        for sid in ints(chapter["levels"], ",", where, report):
            listed.add(sid)
            stage = stages_by_id.get(sid)
            if stage is None:
                report(where, "stage %s does not exist" % sid)
            elif stage["ChapterNumber"] != chapter["id"]:
                report(where, "stage %d names chapter %d" % (sid, stage["ChapterNumber"]))
    for stage in stages_by_id.values():
        where = "stage %d" % stage["id"]
        if stage["id"] not in listed:
            report(where, "belongs to no chapter")
        if stage["id"] >= 65536:
            report(where, "stage ids must stay below 65536 (quest keys)")
        if stage["unlockLevelId"] != -1 and stage["unlockLevelId"] not in stages_by_id:
            report(where, "unlocks stage %d, which does not exist" % stage["unlockLevelId"])
        monsters = [p.split(",") for p in stage["monstersStr"].split("|")] if stage["monstersStr"] else []
        if len(monsters) != 4:
            report(where, "needs one enemy line per soldier type")
        for arm, fields in enumerate(monsters):
            if len(fields) < 2:
                report(where, "enemy line %r needs an id and a count" % fields)
                continue
            mid, count = ints(",".join(fields[:2]), ",", where, report)
            monster = soldiers.get(mid)
            if monster is None:
                report(where, "monster %s does not exist" % mid)
            elif monster["type"] != 2 or monster["clazz"] != arm:
                report(where, "line %d holds monster %d of another kind" % (arm, mid))
        if stage["bossid"] not in (0, -1):
            boss = soldiers.get(stage["bossid"])
            if boss is None or boss["type"] != 3:
                report(where, "boss %d is not a boss template" % stage["bossid"])
        for part in stage["producesStr"].split("|") if stage["producesStr"] else []:
            values = ints(part, ",", where, report)
            if len(values) < 3:
                report(where, "reward %r needs id, count and weight" % part)
            else:
                c.item_or_equip(values[0], where)
        drops = ints(stage["hangupproduceitems"].replace("|", ","), ",", where, report)
        if not drops or len(drops) % 3:
            report(where, "idle drops must be whole triples and not empty")
        for i in range(0, len(drops) - 2, 3):
            c.item_or_equip(drops[i], where)
    loot = c.by["randomitems.json"]
    for position in range(1, len(chapters) + 1):
        record = loot.get(position)
        where = "salvage loot %d" % position
        if record is None:
            report(where, "no salvage-box loot for chapter %d" % position)
            continue
        lists = [ints(record[f], "|", where, report) for f in ("itemarray", "weightarray", "erveryitemcount")]
        if len({len(l) for l in lists}) != 1:
            report(where, "the three lists differ in length")
        for item_id in lists[0]:
            c.item_or_equip(item_id, where)


def check_quests(c):
    report = c.report
    quests = {int(str(q["id"])): q for q in c.tables["quests.json"]}
    for q in quests.values():
        where = "quest %s" % q["id"]
        pre = int(str(q["preQuestId"]))
        if pre != -1 and pre not in quests:
            report(where, "previous quest %d does not exist" % pre)
        triggers = ints(str(q["triggersStr"]), "|", where, report)
        count = len(triggers)
        for field in ("triggerParamsStr", "triggerValuesStr", "chilequestRelationsStr", "gotouiStr",
                      "triggerNamesStrCn", "triggerNamesStrEn", "triggerNamesStrCt"):
            if len(str(q[field]).split("|")) != count:
                report(where, "%s does not have one part per condition" % field)
        ints(str(q["triggerParamsStr"]), "|", where, report)
        ints(str(q["triggerValuesStr"]), "|", where, report)
        if not str(q["chilequestRelationsStr"]):
            report(where, "chilequestRelationsStr is empty: the quest reads one relation per condition")
        relations = ints(str(q["chilequestRelationsStr"]), "|", where, report, allow_empty=True)
        for index, relation in enumerate(relations):
            if relation is not None and relation != -1 and relation != index - 1:
                report(where, "condition %d waits for %d: the game unlocks a condition after the one before it"
                       % (index, relation))
        params = ints(str(q["triggerParamsStr"]), "|", where, report)
        small_types = {b["smallType"] for b in c.buildings.values()}
        for trigger, param in zip(triggers, params):
            if trigger is None or param is None:
                continue
            if not 0 <= trigger <= 48:
                report(where, "trigger %d is not a quest trigger" % trigger)
            elif trigger in (27, 39) and param not in c.by["mapcopy.json"]:
                report(where, "stage %d of trigger %d does not exist" % (param, trigger))
            elif trigger in (29, 37, 41, 46):
                c.item(param, where)
            elif trigger in (14, 36) or (trigger == 40 and param != 53):
                if param not in small_types:
                    report(where, "no building kind of small type %d" % param)
        rewards = ints(str(q["rewardsStr"]), ",", where, report) if q["rewardsStr"] else []
        if len(rewards) % 2:
            report(where, "rewardsStr is not pairs")
        for i in range(0, len(rewards) - 1, 2):
            c.item_or_equip(rewards[i], where)
        child = str(q["childRewardsStr"])
        if int(str(q["questType"])) == 0:
            parts = child.split("|") if child else []
            if len(parts) != count:
                report(where, "every main-quest condition needs a reward")
            for part in parts:
                values = ints(part, ",", where, report)
                if len(values) != 2:
                    report(where, "condition reward %r is not id,amount" % part)
                else:
                    c.item(values[0], where)
        if "{0}" in q["nameCn"] and 29 not in triggers:
            report(where, "only a GetMaterail quest fills {0} in its name")
    mains = [q for q in quests.values() if int(str(q["questType"])) == 0 and int(str(q["preQuestId"])) == -1]
    if len(mains) != 1:
        report("quests", "the main chain needs exactly one first quest, has %d" % len(mains))
    for kind, name in ((1, "daily"), (2, "growing")):
        if not any(int(str(q["questType"])) == kind for q in quests.values()):
            report("quests", "no %s quests" % name)


def check_misc(c, by_first):
    report = c.report
    areas = c.tables["areaextend.json"]
    for position, area in enumerate(areas):
        where = "area %d" % area["id"]
        if area["id"] != position:
            report(where, "area ids must run 0..N")
        values = ints(area["expendItems"], ",", where, report)
        if len(values) % 2 or not values:
            report(where, "expendItems must be id,count pairs")
        for i in range(0, len(values) - 1, 2):
            c.item(values[i], where)
    if len(areas) < 4:
        report("areas", "fewer than three purchasable areas after record 0")
    collectors = set()
    for museum in c.tables["museumconfig.json"]:
        where = "museum %d" % museum["id"]
        members = ints(museum["items"], ",", where, report)
        if not 1 <= len(members) <= 5:
            report(where, "a collection holds one to five items (the panel shows five)")
        for item_id in members:
            item = c.item(item_id, where)
            if item and item["itemType"] != COLLECT:
                report(where, "item %d is not a collectible" % item_id)
            collectors.add(item_id)
    sources = set()
    for stage in c.tables["mapcopy.json"]:
        sources |= set(ints(stage["hangupproduceitems"].replace("|", ","), ",", "stage", report)[::3])
    for loot in c.tables["randomitems.json"]:
        sources |= set(ints(loot["itemarray"], "|", "loot", report))
    for item_id in sorted(collectors - sources):
        report("museum", "collectible %d drops nowhere" % item_id)
    exp = c.by["exp.json"]
    for level in range(1, 96):
        if level not in exp:
            report("exp.json", "no row for level %d" % level)
    for mail in c.tables["mail.json"]:
        if mail["attachmentType"] not in (1, 2, 3):
            report("mail %d" % mail["ID"], "attachmentType must be 1, 2 or 3")
    try:
        bag = json.loads(read_text(CONTENT / "bagconfig.json", report))
        rows = bag["grids"]
        if set(bag) != {"grids"} or not rows:
            report("bagconfig.json", "needs grids with at least one row")
        counts = [r["gridcount"] for r in rows]
        if counts != sorted(counts) or any(set(r) != {"level", "gridcount", "pricetype", "pricecount"} for r in rows):
            report("bagconfig.json", "rows must grow and hold level, gridcount, pricetype, pricecount")
    except (ValueError, KeyError) as error:
        report("bagconfig.json", "unreadable: %s" % error)


def config_value(line):
    label, colon, rest = line.partition(":")
    return rest.split(":")[0] if colon else None


def check_config(c, by_first):
    report = c.report
    lines = read_text(CONTENT / "gameconfig.txt", report).split("\n")
    if len(lines) < 20:
        report("gameconfig.txt", "has %d lines, needs 20" % len(lines))
        return
    values = [config_value(line) for line in lines[:20]]
    for position, value in enumerate(values):
        if value is None and position not in (4, 5):
            report("gameconfig.txt", "line %d has no colon" % position)
    if any(v is None for v in values):
        return

    def int_list(position, allow_empty=False):
        if allow_empty and values[position] == "":
            return []
        return ints(values[position], ",", "gameconfig line %d" % position, report)

    for item_id in int_list(0):
        item = c.item(item_id, "heroExpItems")
        if item and not item["useFuncArr"].startswith("2|"):
            report("heroExpItems", "item %d is not an experience item" % item_id)
    breaks = int_list(1)
    if len(breaks) % 3 or len(breaks) < 18:
        report("heroBreakItems", "needs a triple for each of the star counts 1 to 6")
    for i in range(0, len(breaks) - 2, 3):
        c.item(breaks[i], "heroBreakItems")
    if len(int_list(2)) != 6:
        report("roadPrice", "needs a price and a prosperity for three road levels")
    shops = values[3].split("|")
    if len(shops) < 3:
        report("shop lists", "needs three lists")
    for shop in shops[1:3]:
        for item_id in ints(shop, ",", "shop lists", report):
            item = c.item(item_id, "shop lists")
            if item and (item["buyType"] != 2 or not item["useFuncArr"].startswith("1|")):
                report("shop lists", "pack %d must be a diamond-priced box (a gold pack cannot be bought)" % item_id)
    groups = values[6].split("|")
    houses = [chain for chain in by_first.values() if chain[0]["smallType"] in HOUSE_KINDS]
    most = max(len(chain) for chain in houses) if houses else 0
    if len(groups) < most or any(not g for g in groups):
        report("npcResNames", "needs a walker group for each of the %d house levels" % most)
    for position in (7, 16, 19):
        if values[position] not in ("true", "false"):
            report("gameconfig.txt", "line %d should be true or false" % position)
    if values[7] != "false":
        report("gameconfig.txt", "the tutorial stays off until its scripts exist")
    if len(int_list(8)) < 6:
        report("adsSpeedup", "needs six values")
    try:
        float(values[9])
    except ValueError:
        report("StrengthCostRate", "is not a number")
    roads = int_list(10)
    structures = int_list(11)
    check_start_city(c, roads, structures)
    heads = int_list(12)
    if len(heads) != 2:
        report("head icons", "needs first and last")
    else:
        icons = set()
        for item_id in range(heads[0], heads[1] + 1):
            item = c.item(item_id, "head icons")
            if item:
                if item["itemType"] != HEAD:
                    report("head icons", "item %d is not a head icon" % item_id)
                if item["icon"] in icons:
                    report("head icons", "two heads share the picture %s" % item["icon"])
                icons.add(item["icon"])
    int_list(15)
    gift = c.item(int(values[17]), "novice gift")
    if gift and not gift["useFuncArr"].startswith("1|"):
        report("novice gift", "the gift must list its contents")
    gifts = int_list(18, allow_empty=True)
    if len(gifts) != 15:
        report("propsGift", "needs exactly 15 prosperity gifts, has %d" % len(gifts))
    needs = []
    for item_id in gifts:
        item = c.item(item_id, "propsGift")
        if item:
            needs.append(item["price_Coin"])
            if not item["useFuncArr"].startswith("1|"):
                report("propsGift", "gift %d lists no contents" % item_id)
    if needs != sorted(needs) or len(set(needs)) != len(needs):
        report("propsGift", "prosperity needs must rise")
    if values[19] != "false":
        report("gameconfig.txt", "the shipped content keeps the developer console off")
    names = read_text(CONTENT / "heronames.txt", report).split("\n")
    if len(names) < 12:
        report("heronames.txt", "needs 12 lines")
    for position, line in enumerate(names[:12]):
        value = config_value(line)
        if value is None or len(value.split(",")) < 2:
            report("heronames.txt", "line %d needs a label, a colon and at least two names" % position)


def footprint(anchor):
    x, y = anchor
    return {(x, y), (x + 1, y), (x, y - 1), (x + 1, y - 1)}


def around(anchor):
    x, y = anchor
    return [(x, y - 2), (x + 1, y - 2), (x + 2, y - 1), (x + 2, y), (x, y + 1), (x + 1, y + 1), (x - 1, y - 1),
            (x - 1, y)]


def check_start_city(c, roads, structures):
    report = c.report
    if len(roads) % 2 or not roads:
        report("initRoads", "needs pairs and at least one tile")
        return
    if len(structures) % 3:
        report("initStructures", "needs triples")
        return
    tiles = [(roads[i], roads[i + 1]) for i in range(0, len(roads), 2)]
    for a, b in zip(tiles, tiles[1:]):
        if abs(a[0] - b[0]) + abs(a[1] - b[1]) != 1:
            report("initRoads", "tiles %s and %s are not neighbours" % (a, b))
    buildings = [(TOWN_HALL, 30, 30)] + [tuple(structures[i:i + 3]) for i in range(0, len(structures), 3)]
    occupied = {}
    kinds = set()
    road_set = set(tiles)
    for bid, x, y in buildings:
        b = c.buildings.get(bid)
        if b is None or b["Level"] != 1:
            report("starting city", "building %d is not a first level" % bid)
            continue
        kinds.add(b["smallType"])
        for cell in footprint((x, y)):
            if cell in occupied or cell in road_set:
                report("starting city", "building %d overlaps at %s" % (bid, cell))
            occupied[cell] = bid
        if b["smallType"] in (4, 20, 19, 18, 17) and not road_set & set(around((x, y))):
            report("starting city", "building %d has no road beside it" % bid)
    if tiles[0] != (30, 31):
        report("initRoads", "the road should start at the town hall's door cell (30, 31)")
    for small, name in ((4, "warehouse"), (15, "bank")):
        if small not in kinds:
            report("starting city", "no %s among the starting buildings" % name)
    if not kinds & {17, 18, 19, 20}:
        report("starting city", "no producer among the starting buildings")


def check_help(c):
    types = {}
    for entry in c.help:
        types.setdefault(entry["type"], entry["typename"])
    if not types:
        c.report("gamehelpconfig", "no help entries")


def main():
    report = Report()
    c = Content(report)
    check_items(c)
    firsts = check_teches(c)
    by_first, _th_levels = check_buildings(c, firsts)
    availability(c, by_first)
    barracks = [chain for chain in by_first.values() if chain[0]["smallType"] == 14]
    tavern = [chain for chain in by_first.values() if chain[0]["smallType"] == 16]
    roles, _buffs = check_army(c, len(barracks[0]) if barracks else 0)
    check_tavern(c, roles, len(tavern[0]) if tavern else 0)
    check_equipment(c)
    check_stages(c)
    check_quests(c)
    check_misc(c, by_first)
    check_config(c, by_first)
    check_help(c)
    specialities = c.by["speciality.json"].values()
    covered = {t for s in specialities for t in ints(s["effectStructureSmallTypes"], ",", "speciality", report)}
    for chain in by_first.values():
        first = chain[0]
        if first["buildingType"] in (FACTORY, BUSINESS) and first["smallType"] not in covered:
            report("specialities", "no hero can work in small type %d" % first["smallType"])
    counts = {table: len(records) for table, records in c.tables.items()}
    counts["gamehelpconfig"] = len(c.help)
    for table in KEYED_ORDER + ["gamehelpconfig"]:
        print("%-20s %4d records" % (table, counts.get(table, 0)))
    if report.problems:
        for problem in report.problems:
            print("PROBLEM " + problem)
        print("%d problems" % len(report.problems))
        return 1
    print("content: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
