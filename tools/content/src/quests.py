"""Quests ("quests.json").

Id ranges: 1-13 the main chain, 101-107 daily quests, 201-293 growing quests.
A condition is (trigger, parameter, value, relation, name, reward): relation is the index of
the condition that must be reached first (None for none); reward is (item id, amount) and
every main-quest condition has one. A relation always names the condition just before
(the game unlocks a condition when the one before it is reached). Daily and growing quests count their first condition only.
A goal to build one of the kinds a city has only one of (and never tears down) counts owning it
(HAD_COUNT, had(0, 1)), which starts caught up: a construction goal would never be reached once the
building stood before the quest began.
"""
from .text import T

MAIN, DAILY, GROWUP = 0, 1, 2

# GameConfig.QuestTrigger values used here
HERO_UPGRADE, TAVERN_REFRESH, SPEEDUP, BANK_COUNT, DRILL_SOLDIERS, DRILL_COUNT = 0, 1, 2, 5, 6, 7
MAKE_WEAPON, HAD_COUNT, EXTEND_AREA, PUT_ROAD, BANK_GOLD, CENTER_LEVEL = 11, 14, 15, 16, 18, 19
GET_HERO, TECH, HERO_BREAK, HERO_QUALITY, FIGHT_WIN, ONHOOK_COUNT, GET_MATERIAL = 21, 22, 23, 24, 27, 28, 29
ONHOOK_STRENGTH, CREATE, WEAR, UPGRADE, PRODUCE, LOGIN, PROSPERITY = 35, 36, 38, 40, 41, 42, 43
WATER, STEAM, OPEN_PRODUCT, SALVAGE, HAD_AREA = 44, 45, 46, 47, 48


def had(level, count):
    """Value of a building-count condition: level in the low byte, the count in the next."""
    return level | (count << 8)


def Q(qid, qtype, name, conditions, rewards, pre=-1, repeat=0, desc=""):
    return dict(id=qid, type=qtype, name=name, conditions=conditions, rewards=rewards,
                pre=pre, repeat=repeat, desc=desc)


def C(trigger, param, value, name, reward=None, after=None):
    return dict(trigger=trigger, param=param, value=value, name=name, reward=reward, after=after)


QUESTS = [
    # Main chain: each quest's conditions lead through the first hours of the city.
    Q(1, MAIN, T("蒸汽之城的第一步", "First Steps in Steam", "蒸汽之城的第一步"), [
        C(CREATE, 20, 1, T("建造一座农场", "Build a Farm", "建造一座農場"), (269, 1000)),
        C(PUT_ROAD, 0, 1, T("铺设一段道路", "Lay a stretch of road", "鋪設一段道路"), (269, 500)),
        C(PRODUCE, 111, 10, T("在农场收获10份小麦", "Harvest 10 wheat at the farm", "在農場收穫10份小麥"), (401, 2)),
    ], [(269, 3000), (270, 20)], desc="建造房屋、铺设道路并收获第一批小麦。"),
    Q(2, MAIN, T("水与蒸汽", "Water and Steam", "水與蒸汽"), [
        C(CREATE, 3, 1, T("建造一座水塔", "Build a Water Tower", "建造一座水塔"), (269, 1000)),
        C(CREATE, 2, 1, T("建造一座蒸汽泵", "Build a Steam Pump", "建造一座蒸汽泵"), (269, 1000)),
        C(CREATE, 19, 1, T("建造一座伐木场", "Build a Sawmill", "建造一座伐木場"), (401, 2)),
    ], [(269, 3000), (702, 1)], pre=1, desc="工厂需要水和蒸汽才能建造。"),
    Q(3, MAIN, T("面粉与面包", "Flour and Bread", "麵粉與麵包"), [
        C(CREATE, 7, 1, T("建造一座食品工厂", "Build the Food Works", "建造一座食品工廠"), (269, 2000)),
        C(PRODUCE, 221, 6, T("生产6份面粉", "Make 6 flour", "生產6份麵粉"), (401, 2), after=0),
        C(CREATE, 24, 1, T("建造一座发条面包房", "Build a Clockwork Bakery", "建造一座發條麵包房"), (269, 2000)),
        C(BANK_COUNT, 0, 1, T("从银行取出一次金币", "Take the coins out of the bank", "從銀行取出一次金幣"), (270, 10), after=2),
    ], [(269, 5000), (270, 20), (441, 1)], pre=2, desc="把小麦变成面粉，再把面包卖给市民。"),
    Q(4, MAIN, T("更大的城市", "A Bigger Town", "更大的城市"), [
        C(UPGRADE, 13, 2, T("将市政厅升到2级", "Raise the Town Hall to level 2", "將市政廳升到2級"), (269, 3000)),
        C(CREATE, 18, 1, T("建造一座牧场", "Build a Ranch", "建造一座牧場"), (401, 3), after=0),
        C(HAD_AREA, 0, 1, T("扩展一块土地", "Open a new stretch of land", "擴展一塊土地"), (269, 3000)),
    ], [(269, 8000), (270, 30)], pre=3, desc="繁荣度足够时即可升级市政厅。"),
    Q(5, MAIN, T("招募英雄", "Heroes Wanted", "招募英雄"), [
        C(HAD_COUNT, 16, had(0, 1), T("建造酒馆", "Build the Tavern", "建造酒館"), (269, 3000)),
        C(CREATE, 1, 1, T("建造一座英雄之家", "Build a Hero Lodge", "建造一座英雄之家"), (269, 2000), after=0),
        C(GET_HERO, 0, 1, T("在酒馆招募一位英雄", "Recruit a hero at the tavern", "在酒館招募一位英雄"), (401, 5), after=1),
    ], [(269, 10000), (411, 2)], pre=4, desc="英雄可以在工厂和商店工作，也能率军出征。"),
    Q(6, MAIN, T("整军备战", "Call to Arms", "整軍備戰"), [
        C(UPGRADE, 13, 3, T("将市政厅升到3级", "Raise the Town Hall to level 3", "將市政廳升到3級"), (269, 5000)),
        C(HAD_COUNT, 14, had(0, 1), T("建造兵营", "Build the Barracks", "建造兵營"), (269, 3000), after=0),
        C(DRILL_SOLDIERS, 0, 20, T("训练20名步兵", "Train 20 infantry", "訓練20名步兵"), (401, 3), after=1),
        C(FIGHT_WIN, 1, 1, T("在关卡1-1获胜", "Win stage 1-1", "在關卡1-1獲勝"), (270, 20), after=2),
    ], [(269, 10000), (706, 1)], pre=5, desc="城外的强盗越来越猖狂了。"),
    Q(7, MAIN, T("初战告捷", "First Victories", "初戰告捷"), [
        C(FIGHT_WIN, 3, 1, T("通过关卡1-3", "Pass stage 1-3", "通過關卡1-3"), (421, 5)),
        C(ONHOOK_COUNT, 0, 1, T("派英雄挂机一次", "Send heroes on an idle battle", "派英雄掛機一次"), (401, 3)),
        C(FIGHT_WIN, 6, 1, T("通过关卡1-6", "Pass stage 1-6", "通過關卡1-6"), (451, 1), after=1),
    ], [(269, 12000), (270, 30), (441, 1)], pre=6, desc="通过的关卡可以派英雄挂机，持续获得奖励。"),
    Q(8, MAIN, T("钢与火", "Steel and Fire", "鋼與火"), [
        C(UPGRADE, 13, 4, T("将市政厅升到4级", "Raise the Town Hall to level 4", "將市政廳升到4級"), (269, 8000)),
        C(HAD_COUNT, 26, had(0, 1), T("建造铁匠铺", "Build the Smithy", "建造鐵匠鋪"), (421, 6), after=0),
        C(MAKE_WEAPON, 0, 1, T("打造一件武器", "Forge a weapon", "打造一件武器"), (422, 4), after=1),
        C(WEAR, 10, 1, T("为英雄装备一件武器", "Arm a hero with a weapon", "為英雄裝備一件武器"), (401, 5), after=2),
    ], [(269, 15000), (270, 40)], pre=7, desc="铁匠铺能用材料打造装备。"),
    Q(9, MAIN, T("科学的力量", "The Power of Science", "科學的力量"), [
        C(UPGRADE, 13, 5, T("将市政厅升到5级", "Raise the Town Hall to level 5", "將市政廳升到5級"), (269, 10000)),
        C(HAD_COUNT, 11, had(0, 1), T("建造科技中心", "Build the Technology Centre", "建造科技中心"), (269, 5000), after=0),
        C(TECH, 0, 1, T("完成一项科技研究", "Finish a research", "完成一項科技研究"), (270, 20), after=1),
    ], [(269, 20000), (441, 1), (451, 1)], pre=8, desc="科技能提升产量、营收和运力。"),
    Q(10, MAIN, T("远征煤烟工业区", "Into the Soot District", "遠征煤煙工業區"), [
        C(FIGHT_WIN, 9, 1, T("通过关卡2-3", "Pass stage 2-3", "通過關卡2-3"), (441, 1)),
        C(FIGHT_WIN, 12, 1, T("通过关卡2-6", "Pass stage 2-6", "通過關卡2-6"), (411, 2), after=0),
        C(HAD_AREA, 0, 2, T("共扩展2块土地", "Open two stretches of land", "共擴展2塊土地"), (269, 10000)),
    ], [(269, 25000), (270, 50)], pre=9, desc="工厂主们请求你的援助。"),
    Q(11, MAIN, T("文化之城", "City of Culture", "文化之城"), [
        C(UPGRADE, 13, 6, T("将市政厅升到6级", "Raise the Town Hall to level 6", "將市政廳升到6級"), (451, 1)),
        C(HAD_COUNT, 5, had(0, 1), T("建造博物馆", "Build the Museum", "建造博物館"), (269, 10000), after=0),
        C(PROSPERITY, 0, 5000, T("繁荣度达到5000", "Reach 5000 prosperity", "繁榮度達到5000"), (270, 30)),
    ], [(269, 30000), (442, 1)], pre=10, desc="博物馆会展出你收集到的珍品。"),
    Q(12, MAIN, T("蒸汽之都", "Capital of Steam", "蒸汽之都"), [
        C(UPGRADE, 13, 7, T("将市政厅升到7级", "Raise the Town Hall to level 7", "將市政廳升到7級"), (452, 1)),
        C(FIGHT_WIN, 18, 1, T("通过关卡3-6", "Pass stage 3-6", "通過關卡3-6"), (412, 2)),
        C(HAD_AREA, 0, 3, T("共扩展3块土地", "Open three stretches of land", "共擴展3塊土地"), (269, 20000)),
    ], [(269, 50000), (270, 100), (442, 1)], pre=11, desc="城墙外还有更多土地等待开拓。"),
    Q(13, MAIN, T("以太之巅", "Peak of Aether", "以太之巔"), [
        C(UPGRADE, 13, 9, T("将市政厅升到9级", "Raise the Town Hall to level 9", "將市政廳升到9級"), (452, 1)),
        C(FIGHT_WIN, 24, 1, T("通过关卡4-6", "Pass stage 4-6", "通過關卡4-6"), (413, 2)),
        C(HAD_AREA, 0, 4, T("扩展全部土地", "Open every stretch of land", "擴展全部土地"), (270, 50)),
    ], [(270, 200), (804, 1)], pre=12, desc="击败以太君主，成为真正的蒸汽之都。"),

    # Daily quests: reset every new day
    Q(101, DAILY, T("每日签到", "Daily Check-in", "每日簽到"), [C(LOGIN, 0, 1, T("登录游戏", "Log in", "登入遊戲"))], [(269, 2000)], repeat=1, desc="每天登录即可领取。"),
    Q(102, DAILY, T("银行收款", "Bank Run", "銀行收款"), [C(BANK_COUNT, 0, 3, T("从银行取出3次金币", "Take coins out of the bank 3 times", "從銀行取出3次金幣"))], [(270, 5)], repeat=1, desc="及时取出银行里的金币。"),
    Q(103, DAILY, T("操练新兵", "Drill Day", "操練新兵"), [C(DRILL_COUNT, 0, 1, T("训练一次步兵", "Train infantry once", "訓練一次步兵"))], [(401, 2)], repeat=1, desc="在兵营训练步兵。"),
    Q(104, DAILY, T("酒馆寻才", "Talent Scout", "酒館尋才"), [C(TAVERN_REFRESH, 0, 1, T("刷新一次酒馆", "Refresh the tavern once", "刷新一次酒館"))], [(269, 2000)], repeat=1, desc="看看酒馆里来了哪些英雄。"),
    Q(105, DAILY, T("出征", "On Campaign", "出征"), [C(ONHOOK_COUNT, 0, 1, T("开始一次挂机", "Start an idle battle", "開始一次掛機"))], [(401, 2)], repeat=1, desc="派英雄去已通过的关卡挂机。"),
    Q(106, DAILY, T("打捞物资", "Salvage Run", "打撈物資"), [C(SALVAGE, 0, 3, T("打捞3个漂浮物资箱", "Salvage 3 floating boxes", "打撈3個漂浮物資箱"))], [(421, 3)], repeat=1, desc="地图边缘漂浮着物资箱。"),
    Q(107, DAILY, T("加急施工", "Rush Job", "加急施工"), [C(SPEEDUP, 0, 2, T("加速2次", "Speed something up twice", "加速2次"))], [(270, 5)], repeat=1, desc="用钻石加速建造或研究。"),

    # Growing quests: one-off chains and a few that can be repeated
    Q(201, GROWUP, T("繁荣之路·一", "Road to Prosperity I", "繁榮之路·一"), [C(PROSPERITY, 0, 1000, T("繁荣度达到1000", "Reach 1000 prosperity", "繁榮度達到1000"))], [(269, 5000)], desc="建造更多建筑和道路。"),
    Q(202, GROWUP, T("繁荣之路·二", "Road to Prosperity II", "繁榮之路·二"), [C(PROSPERITY, 0, 5000, T("繁荣度达到5000", "Reach 5000 prosperity", "繁榮度達到5000"))], [(270, 30)], pre=201),
    Q(203, GROWUP, T("繁荣之路·三", "Road to Prosperity III", "繁榮之路·三"), [C(PROSPERITY, 0, 15000, T("繁荣度达到15000", "Reach 15000 prosperity", "繁榮度達到15000"))], [(451, 2)], pre=202),
    Q(204, GROWUP, T("繁荣之路·四", "Road to Prosperity IV", "繁榮之路·四"), [C(PROSPERITY, 0, 40000, T("繁荣度达到40000", "Reach 40000 prosperity", "繁榮度達到40000"))], [(270, 100)], pre=203),
    Q(211, GROWUP, T("安居乐业", "Homes for All", "安居樂業"), [C(HAD_COUNT, 0, had(0, 5), T("拥有5座工人公寓", "Own 5 Workers' Cottages", "擁有5座工人公寓"))], [(269, 5000)]),
    Q(212, GROWUP, T("安居乐业·二", "Homes for All II", "安居樂業·二"), [C(HAD_COUNT, 0, had(0, 10), T("拥有10座工人公寓", "Own 10 Workers' Cottages", "擁有10座工人公寓"))], [(270, 20)], pre=211),
    Q(221, GROWUP, T("英雄集结", "Gathering Heroes", "英雄集結"), [C(HERO_QUALITY, 0, 3, T("拥有3位英雄", "Have 3 heroes", "擁有3位英雄"))], [(401, 5)]),
    Q(222, GROWUP, T("英雄集结·二", "Gathering Heroes II", "英雄集結·二"), [C(HERO_QUALITY, 0, 6, T("拥有6位英雄", "Have 6 heroes", "擁有6位英雄"))], [(402, 3)], pre=221),
    Q(223, GROWUP, T("精英英雄", "Elite Hero", "精英英雄"), [C(HERO_QUALITY, 3, 1, T("拥有一位蓝色品质英雄", "Have a blue-quality hero", "擁有一位藍色品質英雄"))], [(411, 2)]),
    Q(224, GROWUP, T("传奇英雄", "Legendary Hero", "傳奇英雄"), [C(HERO_QUALITY, 4, 1, T("拥有一位紫色品质英雄", "Have a purple-quality hero", "擁有一位紫色品質英雄"))], [(412, 1)], pre=223),
    Q(225, GROWUP, T("神话英雄", "Mythic Hero", "神話英雄"), [C(HERO_QUALITY, 5, 1, T("拥有一位橙色品质英雄", "Have an orange-quality hero", "擁有一位橙色品質英雄"))], [(413, 1)], pre=224),
    Q(231, GROWUP, T("星级突破", "Star Break-through", "星級突破"), [C(HERO_BREAK, 0, 1, T("完成一次英雄突破", "Break through a hero's star limit", "完成一次英雄突破"))], [(270, 20)]),
    Q(241, GROWUP, T("水利工程", "Waterworks", "水利工程"), [C(WATER, 0, 100, T("城市供水达到100", "Reach 100 water", "城市供水達到100"))], [(269, 8000)]),
    Q(242, GROWUP, T("蒸汽动力", "Steam Power", "蒸汽動力"), [C(STEAM, 0, 100, T("城市蒸汽达到100", "Reach 100 steam", "城市蒸汽達到100"))], [(269, 8000)]),
    Q(251, GROWUP, T("收集{0}", "Collect {0}", "收集{0}"), [C(GET_MATERIAL, 421, 20, T("获得20个铁铆钉", "Gain 20 iron rivets", "獲得20個鐵鉚釘"))], [(269, 5000)]),
    Q(261, GROWUP, T("第一块铜锭", "The First Copper Ingot", "第一塊銅錠"), [C(OPEN_PRODUCT, 201, 1, T("首次生产铜锭", "Cast copper ingots for the first time", "首次生產銅錠"))], [(270, 10)]),
    Q(271, GROWUP, T("勤奋的建设者", "Busy Builder", "勤奮的建設者"), [C(UPGRADE, 53, 10, T("升级任意建筑10次", "Upgrade buildings 10 times", "升級任意建築10次"))], [(451, 1)]),
    Q(281, GROWUP, T("银行大亨", "Bank Tycoon", "銀行大亨"), [C(BANK_GOLD, 0, 50000, T("从银行取出50000金币", "Take 50000 gold out of the bank", "從銀行取出50000金幣"))], [(270, 10)], repeat=1),
    Q(282, GROWUP, T("练兵不辍", "Constant Drill", "練兵不輟"), [C(DRILL_SOLDIERS, 1, 50, T("训练50名弓手", "Train 50 archers", "訓練50名弓手"))], [(401, 3)], repeat=1),
    Q(291, GROWUP, T("挂机达人", "Idle Expert", "掛機達人"), [C(ONHOOK_STRENGTH, 0, 100, T("挂机累计消耗100体力", "Spend 100 strength on idle battles", "掛機累計消耗100體力"))], [(402, 2)]),
    Q(293, GROWUP, T("市长之路", "The Mayor's Path", "市長之路"), [C(CENTER_LEVEL, 0, 5, T("市政厅达到5级", "Town Hall reaches level 5", "市政廳達到5級"))], [(270, 50)]),
]
