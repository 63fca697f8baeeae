"""Text patterns the generator fills in ("{0}" and "{1}" take names or numbers)."""
from .text import T

WEAPON_DESC = T("{0}使用的武器。", "A weapon for the {0}.", "{0}使用的武器。")
SHIELD_DESC = T("可用副手的职业都能使用的盾牌。", "An off-hand shield for any class with a free off hand.", "可用副手的職業都能使用的盾牌。")
COAT_DESC = T("任何职业都能穿戴的外套。", "A coat for any class.", "任何職業都能穿戴的外套。")
HAT_DESC = T("任何职业都能佩戴的头饰。", "Headgear for any class.", "任何職業都能佩戴的頭飾。")
BOOTS_DESC = T("任何职业都能穿的靴子。", "Boots for any class.", "任何職業都能穿的靴子。")
SKILL_NOTE = T("附带技能：{0}。", " Grants the skill {0}.", "附帶技能：{0}。")
EQUIP_FROM_FORGE = T("铁匠铺打造，或在商城购买", "Forged at the smithy or bought in the shop", "鐵匠鋪打造，或在商城購買")
EQUIP_FROM_BOSS = T("击败首领获得，或在商城购买", "Won from bosses or bought in the shop", "擊敗首領獲得，或在商城購買")

STAGE_DESC = T("击败盘踞在{0}的敌人。", "Defeat the enemies holding {0}.", "擊敗盤踞在{0}的敵人。")
BOSS_STAGE_DESC = T("击败{0}！", "Defeat {0}!", "擊敗{0}！")

TECH_COUNT_NAME = T("增产工艺", "Yield Process", "增產工藝")
TECH_COUNT_DESC = T("每批产量{0}", "Output per batch {0}", "每批產量{0}")
TECH_CAPACITY_NAME = T("货运扩容", "Bigger Carts", "貨運擴容")
TECH_CAPACITY_DESC = T("货车每种货物的运量{0}", "Cart load of each good {0}", "貨車每種貨物的運量{0}")
TECH_COIN_NAME = T("招揽生意", "Salesmanship", "招攬生意")
TECH_COIN_DESC = T("每批营业收入{0}", "Takings per batch {0}", "每批營業收入{0}")

GIFT_FROM = T("繁荣度达到要求后领取", "Claimed when the city's prosperity is high enough", "繁榮度達到要求後領取")
PACK_FROM = T("商城购买", "Bought in the item shop", "商城購買")
NOVICE_FROM = T("新手礼包按钮", "The newcomer's gift button", "新手禮包按鈕")
CHEST_FROM = T("关卡奖励、漂浮物资箱", "Stage rewards and salvage boxes", "關卡獎勵、漂浮物資箱")
HEAD_FROM = T("任务与繁荣度礼包", "Quests and prosperity gifts", "任務與繁榮度禮包")
SHOP_GOOD_FROM = T("在{0}出售", "Sold at the {0}", "在{0}出售")
USE_OPEN = "使用后打开，获得其中的物品"
USE_EXP = "对英雄使用，获得经验"
