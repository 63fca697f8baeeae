"""Heroes, soldiers, monsters, skills, specialities, character models and equipment.

Id ranges:
    soldierupgrade.json  1-10 infantry, 100-109 archers, 199-208 cavalry, 298-307 gunners
                         (level L of a type is its first id + L - 1; the barracks has ten levels),
                         1010-1043 monsters (chapter * 10 + 1000 + soldier type),
                         1501-1599 bosses (1500 + stage id)
    roles.json           1000 the tutorial hero; 2RCQS = 20000 + race*1000 + class*100 + quality*10 + sex
    character.json       5000 + race*100 + class*10 + variant (variants 1-2 male, 3-4 female),
                         5900-5903 the soldier figures of the four arms (reference models)
    skills.json          3001-3012 buffs (two per hero class), 3101-3107 debuffs,
                         3201-3218 active weapon skills, 3301-3304 boss skills
    speciality.json      101-173: theme * 10 + 100 + tier
    equip.json           2000 + class*10 + quality for weapons (classes 0-5), 2061-2065 shields,
                         2101-2105 coats, 2201-2205 hats, 2301-2305 boots (any class)
"""
from .text import T

RACES = [
    # code, name
    ("rl", T("人类", "Human", "人類")),
    ("sr", T("兽人", "Beastkin", "獸人")),
    ("yz", T("妖精", "Sprite", "妖精")),
    ("jxr", T("机械人", "Automaton", "機械人")),
]
CLASSES = [
    # class code of the body armature, name, soldier type it leads
    ("warrior_D", T("剑士", "Swordsman", "劍士"), 0),
    ("warrior", T("勇士", "Warrior", "勇士"), 0),
    ("sagittary", T("弓箭手", "Archer", "弓箭手"), 1),
    ("shooter", T("枪手", "Gunner", "槍手"), 2),
    ("shooter_D", T("双枪手", "Gunslinger", "雙槍手"), 2),
    ("knight", T("骑士", "Knight", "騎士"), 3),
]
# The classes the tavern rolls for each race: race 0 any, race 1 swordsman, warrior or knight,
# race 2 archer, race 3 gunner or gunslinger.
RACE_CLASSES = {0: [0, 1, 2, 3, 4, 5], 1: [0, 1, 5], 2: [2], 3: [3, 4]}
QUALITIES = [1, 2, 3, 4, 5]

# Base values of a quality-1 hero at level 1: hp, attack, defense, crit, crit resistance
CLASS_STATS = {
    0: (420, 34, 22, 10, 8),
    1: (460, 40, 16, 12, 5),
    2: (320, 38, 12, 20, 4),
    3: (340, 44, 12, 14, 4),
    4: (330, 40, 12, 22, 4),
    5: (500, 36, 20, 10, 6),
}
# Growth of a quality-1 hero per level-up: strength, hp, attack, defense, crit, crit resistance
CLASS_GROWTH = {
    0: (2, 30, 3, 2, 1, 1),
    1: (2, 34, 4, 1, 1, 1),
    2: (2, 22, 4, 1, 2, 1),
    3: (2, 24, 4, 1, 1, 1),
    4: (2, 23, 4, 1, 2, 1),
    5: (2, 36, 3, 2, 1, 1),
}
# Race factors: hp, attack, defense, crit, crit resistance
RACE_FACTORS = {
    0: (1.0, 1.0, 1.0, 1.0, 1.0),
    1: (1.15, 1.05, 0.95, 0.9, 1.0),
    2: (0.9, 1.0, 0.9, 1.25, 1.0),
    3: (1.0, 1.0, 1.2, 0.9, 1.2),
}
QUALITY_FACTOR = {1: 1.0, 2: 1.2, 3: 1.45, 4: 1.75, 5: 2.1}
LIMIT_STARS = {1: 2, 2: 3, 3: 4, 4: 5, 5: 6}
ATTACK_EFFECT = {0: "eff_hit_sword", 1: "eff_hit_axe", 2: "eff_hit_arrow", 3: "eff_hit_rifle",
                 4: "eff_hit_pistol", 5: "eff_hit_lance"}

# Specialities: a working hero speeds up the production of the buildings its speciality names.
# (theme, name, description, building small types); three tiers each: +8 %, +15 %, +25 %
SPECIALITY_TIERS = [(1, T("", "", ""), 8), (2, T("·精通", " (Adept)", "·精通"), 15), (3, T("·大师", " (Master)", "·大師"), 25)]
SPECIALITY_THEMES = [
    (T("厨艺", "Cookery", "廚藝"), T("在食品工厂、面馆、餐厅和茶屋工作时，生产速度提升{0}%。", "Works {0}% faster in the Food Works, noodle house, bistro and tea house.", "在食品工廠、麵館、餐廳和茶屋工作時，生產速度提升{0}%。"), [7, 21, 22, 23]),
    (T("烘焙", "Baking", "烘焙"), T("在面包房和甜品店工作时，生产速度提升{0}%。", "Works {0}% faster in the bakery and the sweet shop.", "在麵包房和甜品店工作時，生產速度提升{0}%。"), [24, 32]),
    (T("冶炼", "Smelting", "冶煉"), T("在冶炼厂工作时，生产速度提升{0}%。", "Works {0}% faster in the smeltery.", "在冶煉廠工作時，生產速度提升{0}%。"), [8]),
    (T("纺织", "Weaving", "紡織"), T("在纺织厂、鞋店和帽子店工作时，生产速度提升{0}%。", "Works {0}% faster in the textile mill, the cobbler and the hatter.", "在紡織廠、鞋店和帽子店工作時，生產速度提升{0}%。"), [9, 30, 31]),
    (T("药理", "Pharmacy", "藥理"), T("在药剂店工作时，生产速度提升{0}%。", "Works {0}% faster in the apothecary.", "在藥劑店工作時，生產速度提升{0}%。"), [25]),
    (T("酿造", "Brewing", "釀造"), T("在酒庄工作时，生产速度提升{0}%。", "Works {0}% faster in the winery.", "在酒莊工作時，生產速度提升{0}%。"), [27]),
    (T("军械", "Ordnance", "軍械"), T("在武器店和护甲店工作时，生产速度提升{0}%。", "Works {0}% faster in the gunsmith and the armourer.", "在武器店和護甲店工作時，生產速度提升{0}%。"), [28, 29]),
    (T("工头", "Foreman", "工頭"), T("在三种工厂工作时，生产速度提升{0}%。", "Works {0}% faster in any of the three factories.", "在三種工廠工作時，生產速度提升{0}%。"), [7, 8, 9]),
]

# Soldier types: (first id, name, model, price per soldier at level 1, hp, attack, defense,
#                 crit, crit resistance, hit, dodge) at level 1; +12 % a level
SOLDIERS = [
    (1, T("蒸汽步兵", "Steam Infantry", "蒸汽步兵"), "soldier_infantry", 10, 60, 12, 5, 4, 2, 90, 5),
    (100, T("十字弩手", "Crossbowmen", "十字弩手"), "soldier_archer", 12, 45, 15, 3, 8, 1, 95, 8),
    (298, T("火枪手", "Musketeers", "火槍手"), "soldier_gunner", 15, 50, 17, 3, 6, 1, 92, 4),
    (199, T("机械骑兵", "Clockwork Cavalry", "機械騎兵"), "soldier_cavalry", 20, 80, 14, 6, 5, 2, 88, 6),
]
SOLDIER_TYPE_OF_FIRST_ID = {1: 0, 100: 1, 298: 2, 199: 3}
SOLDIER_LEVELS = 10

# Monsters by chapter: names of the four arms
MONSTER_FAMILIES = [
    (T("废铁强盗", "Scrap Bandits", "廢鐵強盜"), T("锈弩手", "Rust Crossbows", "鏽弩手"), T("垃圾场枪手", "Junkyard Gunners", "垃圾場槍手"), T("野猪骑手", "Boar Riders", "野豬騎手")),
    (T("煤烟暴徒", "Soot Thugs", "煤煙暴徒"), T("烟囱弓手", "Chimney Archers", "煙囪弓手"), T("黑火药匪", "Powder Raiders", "黑火藥匪"), T("锅炉骑兵", "Boiler Riders", "鍋爐騎兵")),
    (T("失控机兵", "Rogue Automatons", "失控機兵"), T("弹簧射手", "Spring Snipers", "彈簧射手"), T("铆钉炮手", "Rivet Gunners", "鉚釘炮手"), T("钢铁战马", "Iron Chargers", "鋼鐵戰馬")),
    (T("以太狂信徒", "Aether Zealots", "以太狂信徒"), T("辉光射手", "Glowing Archers", "輝光射手"), T("光束枪手", "Beam Gunners", "光束槍手"), T("风暴骑士", "Storm Knights", "風暴騎士")),
]
MONSTER_MODELS = ["monster_bandit", "monster_thug", "monster_automaton", "monster_zealot"]
# Monster values of chapter 1 by arm (hp, attack, defense, crit, crit resistance, hit, dodge);
# each later chapter is 1.7 times stronger
MONSTER_BASE = [(45, 9, 4, 3, 1, 85, 4), (35, 11, 2, 6, 1, 88, 6), (38, 12, 2, 5, 1, 86, 3), (60, 10, 5, 4, 2, 84, 5)]
CHAPTER_FACTOR = 1.7

ANIMATIONS = ["stand", "walk_lu", "walk_ru", "walk_ld", "walk_rd", "attack_standby", "take_weapon",
              "buff", "show", "run", "attack", "hit", "dead", "march", "win", "lose", "idle"]
ACTION_KEYS = ["Stand", "WalkLeftUp", "WalkRightUp", "WalkLeftDown", "WalkRightDown", "AttackStandby",
               "TakeOutWeapon", "Buff", "AttackReady", "AttackRun", "Attack", "BeAttack", "Dead",
               "OnhookWalk", "Win", "Lose", "Common"]

# Buff skills (type 0, the first skill of a new hero): id, class, weight, name, description,
# descforedit, buff type, targets per army line, value by quality 0..6
BUFFS = [
    (3001, 0, 10, T("盾墙", "Shield Wall", "盾牆"), T("每回合开始时，步兵列受到的伤害降低。", "At each round's start the infantry line takes less damage.", "每回合開始時，步兵列受到的傷害降低。"), "步兵列受到的伤害降低{0}", 5, "1|0|0|0", "6|6|8|11|14|18|22"),
    (3002, 0, 6, T("钢铁意志", "Iron Nerves", "鋼鐵意志"), T("全军的暴击抵抗提升。", "Raises the crit resistance of every line.", "全軍的暴擊抵抗提升。"), "全军暴击抵抗提升{0}", 1, "1|1|1|1", "8|8|11|15|20|26|32"),
    (3003, 1, 10, T("战斗狂热", "Battle Fury", "戰鬥狂熱"), T("步兵列造成的伤害提升。", "The infantry line deals more damage.", "步兵列造成的傷害提升。"), "步兵列造成的伤害提升{0}", 2, "1|0|0|0", "6|6|9|12|16|21|26"),
    (3004, 1, 6, T("蒸汽怒吼", "Steam Roar", "蒸汽怒吼"), T("步兵列的暴击提升。", "Raises the infantry line's crit.", "步兵列的暴擊提升。"), "步兵列暴击提升{0}", 3, "1|0|0|0", "10|10|14|19|25|32|40"),
    (3005, 2, 10, T("鹰眼", "Eagle Eye", "鷹眼"), T("弓手列的暴击提升。", "Raises the archer line's crit.", "弓手列的暴擊提升。"), "弓手列暴击提升{0}", 3, "0|1|0|0", "10|10|14|19|25|32|40"),
    (3006, 2, 6, T("稳定瞄准", "Steady Aim", "穩定瞄準"), T("弓手列造成的伤害提升。", "The archer line deals more damage.", "弓手列造成的傷害提升。"), "弓手列造成的伤害提升{0}", 2, "0|1|0|0", "6|6|9|12|16|21|26"),
    (3007, 3, 8, T("穿甲弹", "Piercing Rounds", "穿甲彈"), T("枪手列的射击可以穿透更多队列。", "The gunner line's shots pierce more lines.", "槍手列的射擊可以穿透更多隊列。"), "枪手列射击可穿透{0}列", 4, "0|0|1|0", "3|3|3|3|3|4|4"),
    (3008, 3, 10, T("特制火药", "Fine Powder", "特製火藥"), T("枪手列造成的伤害提升。", "The gunner line deals more damage.", "槍手列造成的傷害提升。"), "枪手列造成的伤害提升{0}", 2, "0|0|1|0", "6|6|9|12|16|21|26"),
    (3009, 4, 10, T("快速拔枪", "Quick Draw", "快速拔槍"), T("枪手列的暴击提升。", "Raises the gunner line's crit.", "槍手列的暴擊提升。"), "枪手列暴击提升{0}", 3, "0|0|1|0", "10|10|14|19|25|32|40"),
    (3010, 4, 6, T("跳弹", "Ricochet", "跳彈"), T("全军造成的伤害小幅提升。", "Every line deals a little more damage.", "全軍造成的傷害小幅提升。"), "全军造成的伤害提升{0}", 2, "1|1|1|1", "3|3|4|6|8|10|13"),
    (3011, 5, 10, T("铁甲马铠", "Plated Barding", "鐵甲馬鎧"), T("骑兵冲锋时受到的反冲伤害降低。", "The cavalry takes less recoil when it charges.", "騎兵衝鋒時受到的反衝傷害降低。"), "骑兵冲锋反冲伤害降低{0}", 6, "0|0|0|1", "15|15|22|30|40|50|60"),
    (3012, 5, 8, T("冲锋军旗", "Charge Banner", "衝鋒軍旗"), T("骑兵列造成的伤害提升。", "The cavalry line deals more damage.", "騎兵列造成的傷害提升。"), "骑兵列造成的伤害提升{0}", 2, "0|0|0|1", "6|6|9|12|16|21|26"),
]

# Debuff skills (type 2, the second skill of a new hero): they make the enemy take more damage.
# Class 6 is offered to every class.
DEBUFFS = [
    (3101, 6, 6, T("震耳齐射", "Rattling Salvo", "震耳齊射"), T("敌方所有士兵受到的伤害提升。", "Every enemy group takes more damage.", "敵方所有士兵受到的傷害提升。"), "敌方士兵受到的伤害提升{0}", "3|3|3|3", "3|3|4|6|8|10|12"),
    (3102, 0, 10, T("盾击", "Shield Bash", "盾擊"), T("敌方步兵列受到的伤害提升。", "The enemy infantry line takes more damage.", "敵方步兵列受到的傷害提升。"), "敌方步兵列受到的伤害提升{0}", "1|0|0|0", "6|6|8|11|14|18|22"),
    (3103, 1, 10, T("战吼", "War Cry", "戰吼"), T("敌方步兵和弓手列受到的伤害提升。", "The enemy infantry and archer lines take more damage.", "敵方步兵和弓手列受到的傷害提升。"), "敌方前两列受到的伤害提升{0}", "1|1|0|0", "4|4|6|8|10|13|16"),
    (3104, 2, 10, T("标记目标", "Marked Target", "標記目標"), T("敌方骑兵列受到的伤害提升。", "The enemy cavalry line takes more damage.", "敵方騎兵列受到的傷害提升。"), "敌方骑兵列受到的伤害提升{0}", "0|0|0|1", "6|6|8|11|14|18|22"),
    (3105, 3, 10, T("烟雾弹", "Smoke Shells", "煙霧彈"), T("敌方枪手列受到的伤害提升。", "The enemy gunner line takes more damage.", "敵方槍手列受到的傷害提升。"), "敌方枪手列受到的伤害提升{0}", "0|0|1|0", "6|6|8|11|14|18|22"),
    (3106, 4, 10, T("压制射击", "Suppressing Fire", "壓制射擊"), T("敌方英雄和首领受到的伤害提升。", "Enemy heroes and bosses take more damage.", "敵方英雄和首領受到的傷害提升。"), "敌方首领受到的伤害提升{0}", "2|2|2|2", "5|5|7|10|13|16|20"),
    (3107, 5, 10, T("践踏", "Trample", "踐踏"), T("敌方弓手和枪手列受到的伤害提升。", "The enemy archer and gunner lines take more damage.", "敵方弓手和槍手列受到的傷害提升。"), "敌方中间两列受到的伤害提升{0}", "0|1|1|0", "4|4|6|8|10|13|16"),
]

# Active skills (type 1), the third skill: granted by weapons and carried by bosses.
# id, class, name, description, pattern (SkillAttackFuncEnum), values 1-4, round cool-down,
# condition type, condition value
ACTIVES = [
    (3201, 0, T("劈砍", "Cleave", "劈砍"), T("对敌方最前一列造成攻击力150%的伤害。", "Deals 150% of attack to the enemy's front line.", "對敵方最前一列造成攻擊力150%的傷害。"), 10, (150, 0, 0, 0), 2, 0, 0),
    (3202, 0, T("蒸汽斩", "Steam Slash", "蒸汽斬"), T("对敌方最前一列造成攻击力220%的伤害。", "Deals 220% of attack to the enemy's front line.", "對敵方最前一列造成攻擊力220%的傷害。"), 10, (220, 0, 0, 0), 2, 0, 0),
    (3203, 0, T("锅炉爆裂", "Boiler Burst", "鍋爐爆裂"), T("对敌方前两列造成攻击力200%、其后递减一半的伤害。", "Deals 200% of attack to the front line and half as much to the next.", "對敵方前兩列造成攻擊力200%、其後遞減一半的傷害。"), 6, (200, 50, 0, 0), 3, 0, 0),
    (3204, 1, T("旋风斩", "Whirlwind", "旋風斬"), T("对敌方所有队列造成攻击力60%的伤害。", "Deals 60% of attack to every enemy line.", "對敵方所有隊列造成攻擊力60%的傷害。"), 8, (60, 0, 0, 0), 2, 0, 0),
    (3205, 1, T("震地击", "Earthshaker", "震地擊"), T("对敌方最前一列造成攻击力260%的伤害。", "Deals 260% of attack to the enemy's front line.", "對敵方最前一列造成攻擊力260%的傷害。"), 10, (260, 0, 0, 0), 3, 0, 0),
    (3206, 1, T("泰坦重击", "Titan Smash", "泰坦重擊"), T("对敌方所有队列造成攻击力110%的伤害。", "Deals 110% of attack to every enemy line.", "對敵方所有隊列造成攻擊力110%的傷害。"), 8, (110, 0, 0, 0), 3, 0, 0),
    (3207, 2, T("狙击", "Snipe", "狙擊"), T("对敌方最后一列士兵造成暴击值300%的伤害。", "Deals 300% of crit to the enemy's rearmost soldiers.", "對敵方最後一列士兵造成暴擊值300%的傷害。"), 1, (300, 0, 0, 0), 2, 0, 0),
    (3208, 2, T("双重射击", "Double Shot", "雙重射擊"), T("对敌方最后两列士兵造成暴击值260%、其后递减的伤害。", "Deals 260% of crit to the two rearmost soldier lines, less to the second.", "對敵方最後兩列士兵造成暴擊值260%、其後遞減的傷害。"), 3, (260, 70, 0, 0), 2, 0, 0),
    (3209, 2, T("箭雨", "Arrow Rain", "箭雨"), T("对敌方所有士兵造成暴击值180%的伤害。", "Deals 180% of crit to every enemy soldier line.", "對敵方所有士兵造成暴擊值180%的傷害。"), 2, (180, 0, 0, 0), 3, 0, 0),
    (3210, 3, T("霰弹", "Buckshot", "霰彈"), T("对敌方前两列造成攻击力160%、其后递减的伤害。", "Deals 160% of attack to the front two lines, less to the second.", "對敵方前兩列造成攻擊力160%、其後遞減的傷害。"), 6, (160, 70, 0, 0), 2, 0, 0),
    (3211, 3, T("贯穿射击", "Piercing Shot", "貫穿射擊"), T("对敌方前三列造成逐列递减的伤害。", "Deals falling damage to the front three lines.", "對敵方前三列造成逐列遞減的傷害。"), 7, (180, 70, 70, 0), 3, 0, 0),
    (3212, 3, T("斩首射击", "Headhunter", "斬首射擊"), T("对敌方所有英雄与首领造成攻击力120%的伤害。", "Deals 120% of attack to every enemy hero and boss.", "對敵方所有英雄與首領造成攻擊力120%的傷害。"), 5, (120, 0, 0, 0), 2, 0, 0),
    (3213, 4, T("枪林弹雨", "Bullet Storm", "槍林彈雨"), T("对敌方四列分别造成攻击力120%、100%、80%、60%的伤害。", "Deals 120%, 100%, 80% and 60% of attack to four lines.", "對敵方四列分別造成攻擊力120%、100%、80%、60%的傷害。"), 11, (120, 100, 80, 60), 3, 0, 0),
    (3214, 4, T("致命连射", "Deadly Volley", "致命連射"), T("先对敌方首领造成攻击力200%的伤害，再对其士兵造成暴击值200%的伤害。", "Deals 200% of attack to the front boss, then 200% of crit to its soldiers.", "先對敵方首領造成攻擊力200%的傷害，再對其士兵造成暴擊值200%的傷害。"), 12, (200, 200, 0, 0), 2, 0, 0),
    (3215, 4, T("背水一战", "Last Stand", "背水一戰"), T("生命低于一半时，对敌方四列造成高额伤害。", "Below half health, deals heavy damage to four lines.", "生命低於一半時，對敵方四列造成高額傷害。"), 11, (200, 160, 120, 100), 2, 2, 50),
    (3216, 5, T("铁骑冲锋", "Iron Charge", "鐵騎衝鋒"), T("对敌方所有队列造成攻击力80%的伤害。", "Deals 80% of attack to every enemy line.", "對敵方所有隊列造成攻擊力80%的傷害。"), 8, (80, 0, 0, 0), 2, 0, 0),
    (3217, 5, T("以生命为矛", "Lance of Life", "以生命為矛"), T("对敌方所有队列造成自身当前生命10%的伤害。", "Deals 10% of own current health to every enemy line.", "對敵方所有隊列造成自身當前生命10%的傷害。"), 9, (10, 0, 0, 0), 3, 0, 0),
    (3218, 5, T("绝境冲锋", "Desperate Charge", "絕境衝鋒"), T("生命低于一半时，对敌方所有队列造成攻击力150%的伤害。", "Below half health, deals 150% of attack to every enemy line.", "生命低於一半時，對敵方所有隊列造成攻擊力150%的傷害。"), 8, (150, 0, 0, 0), 2, 2, 50),
]
# The skill each weapon of quality 3, 4 and 5 grants, by hero class
WEAPON_SKILLS = {0: (3201, 3202, 3203), 1: (3204, 3205, 3206), 2: (3207, 3208, 3209),
                 3: (3210, 3211, 3212), 4: (3213, 3214, 3215), 5: (3216, 3217, 3218)}

# Boss skills: the active skill of each chapter's bosses
BOSS_ACTIVES = [
    (3301, T("废铁炮", "Scrap Cannon", "廢鐵炮"), T("首领向我方前两列发射废铁炮弹。", "The boss fires scrap at our front two lines.", "首領向我方前兩列發射廢鐵炮彈。"), 6, (150, 60, 0, 0), 2),
    (3302, T("煤烟风暴", "Soot Storm", "煤煙風暴"), T("首领让我方所有队列陷入煤烟风暴。", "The boss engulfs every line of ours in soot.", "首領讓我方所有隊列陷入煤煙風暴。"), 8, (60, 0, 0, 0), 2),
    (3303, T("钢铁践踏", "Iron Stampede", "鋼鐵踐踏"), T("首领践踏我方最前一列。", "The boss tramples our front line.", "首領踐踏我方最前一列。"), 10, (250, 0, 0, 0), 2),
    (3304, T("以太光束", "Aether Beam", "以太光束"), T("首领的光束贯穿我方前三列。", "The boss's beam pierces our front three lines.", "首領的光束貫穿我方前三列。"), 7, (180, 80, 80, 0), 3),
]

# Equipment: weapon kinds by class: (equipment type, name by quality 1..5, base props)
# props are (property index, value at quality 1): 0 hp, 1 attack, 2 defense, 3 crit, 4 crit resistance
WEAPONS = {
    0: (0, [T("铁剑", "Iron Sword", "鐵劍"), T("黄铜军刀", "Brass Sabre", "黃銅軍刀"), T("蒸汽剑", "Steam Sword", "蒸汽劍"), T("齿轮刃", "Gearblade", "齒輪刃"), T("以太圣剑", "Aether Brand", "以太聖劍")], [(1, 10), (3, 3)]),
    1: (1, [T("伐木斧", "Felling Axe", "伐木斧"), T("双手大剑", "Greatsword", "雙手大劍"), T("锅炉战锤", "Boiler Maul", "鍋爐戰錘"), T("活塞巨斧", "Piston Axe", "活塞巨斧"), T("泰坦之锤", "Titan Hammer", "泰坦之錘")], [(1, 14), (3, 4)]),
    2: (4, [T("猎弓", "Hunting Bow", "獵弓"), T("复合弓", "Composite Bow", "複合弓"), T("齿轮弩", "Gear Crossbow", "齒輪弩"), T("弹簧长弓", "Spring Longbow", "彈簧長弓"), T("以太弓", "Aether Bow", "以太弓")], [(1, 11), (3, 8)]),
    3: (5, [T("燧发枪", "Flintlock", "燧發槍"), T("铜管步枪", "Brass Rifle", "銅管步槍"), T("蒸汽步枪", "Steam Rifle", "蒸汽步槍"), T("连发枪", "Repeater", "連發槍"), T("以太长枪", "Aether Carbine", "以太長槍")], [(1, 13), (3, 4)]),
    4: (2, [T("双管手枪", "Twin Pistols", "雙管手槍"), T("黄铜左轮", "Brass Revolvers", "黃銅左輪"), T("蒸汽手枪", "Steam Pistols", "蒸汽手槍"), T("齿轮连发枪", "Gear Repeaters", "齒輪連發槍"), T("以太双枪", "Aether Twins", "以太雙槍")], [(1, 12), (3, 7)]),
    5: (3, [T("骑枪", "Lance", "騎槍"), T("钢制长矛", "Steel Pike", "鋼製長矛"), T("蒸汽骑枪", "Steam Lance", "蒸汽騎槍"), T("活塞长戟", "Piston Halberd", "活塞長戟"), T("风暴骑枪", "Storm Lance", "風暴騎槍")], [(1, 12), (0, 30)]),
}
# Gear for any class (class 6): (equipment type, id base, names, props)
GEAR = [
    (6, 2060, [T("木盾", "Wooden Shield", "木盾"), T("铆钉盾", "Riveted Shield", "鉚釘盾"), T("黄铜圆盾", "Brass Buckler", "黃銅圓盾"), T("蒸汽塔盾", "Steam Tower Shield", "蒸汽塔盾"), T("以太护盾", "Aether Aegis", "以太護盾")], [(2, 8), (0, 40)], 6),
    (7, 2100, [T("粗布外套", "Canvas Coat", "粗布外套"), T("皮质风衣", "Leather Duster", "皮質風衣"), T("黄铜护胸", "Brass Cuirass", "黃銅護胸"), T("蒸汽战甲", "Steam Harness", "蒸汽戰甲"), T("以太长袍", "Aether Robe", "以太長袍")], [(0, 60), (2, 6)], 6),
    (8, 2200, [T("毛线帽", "Knit Cap", "毛線帽"), T("皮质飞行帽", "Leather Flight Cap", "皮質飛行帽"), T("护目镜礼帽", "Goggled Top Hat", "護目鏡禮帽"), T("黄铜头盔", "Brass Helm", "黃銅頭盔"), T("以太王冠", "Aether Circlet", "以太王冠")], [(0, 30), (4, 3)], 6),
    (9, 2300, [T("布靴", "Cloth Boots", "布靴"), T("皮靴", "Leather Boots", "皮靴"), T("弹簧靴", "Spring Boots", "彈簧靴"), T("活塞护胫", "Piston Greaves", "活塞護脛"), T("以太步履", "Aether Striders", "以太步履")], [(2, 4), (4, 2)], 6),
]
EQUIP_QUALITY_FACTOR = [1.0, 1.6, 2.5, 3.8, 5.5]
# Smithy recipes by quality: gold and (item id, count) materials
EQUIP_RECIPES = {
    1: (500, [(421, 2), (424, 1)]),
    2: (1500, [(421, 4), (422, 2), (424, 2)]),
    3: (5000, [(423, 3), (425, 2), (426, 1)]),
    4: (15000, [(428, 2), (425, 3), (427, 2)]),
}
EQUIP_SELL = [100, 300, 1000, 3000, 8000]
# (currency, price) in the limited-time shop by quality: 1 gold, 2 diamonds
EQUIP_SHOP = [(1, 2000), (1, 6000), (2, 30), (2, 90), (2, 240)]
