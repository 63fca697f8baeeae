"""Item kinds ("item.json").

Id ranges:
    101-133   raw materials (type 4), made by the farm, ranch, sawmill and mine
    201-245   processed goods (type 12), made by the three factories
    269-273   gold, diamonds, steam, water, prosperity (fixed ids)
    301-335   shop goods (type 2): what a shop sells; their coin value is the coins of one batch
    401-404   hero experience manuals (type 7, use effect 2)
    411-413   star break-through badges (type 13)
    421-430   smithy materials (type 13)
    441-442   land permits for the purchasable areas (type 13)
    451-452   construction materials for high building levels (type 13)
    501-506   item shop packs (type 11, bought with diamonds)
    521       the novice gift (type 11)
    531-545   the 15 prosperity gifts (type 11; price_Coin is the prosperity that unlocks them)
    600       coins held by the bank (fixed id)
    611-635   museum collectibles (type 8), five sets of five
    701-712   head icons (type 10), consecutive
    801-804   salvage chests (type 9)
    100053-4  courier parcels (type 9), the two items the developer console mails
Raw and processed coin values are set here; the value of a processed good and of a
shop good follows from its recipe (see build_content.py) unless it is given.
"""
from .text import T

# Item types (GameConfig.ItemTypes)
GOLD, EQUIP, BUSINESS, JIANDING, RAW, QUEST, DIANQUAN, PROP, COLLECT, CHEST, HEAD, GIFT, PROCESSED, MATERIAL = range(14)

FROM_FARM = T("农场种植", "Grown on the Farm", "農場種植")
FROM_RANCH = T("牧场饲养", "Raised on the Ranch", "牧場飼養")
FROM_SAWMILL = T("伐木场采伐", "Cut at the Sawmill", "伐木場採伐")
FROM_MINE = T("矿场开采", "Dug at the Mine", "礦場開採")
FROM_FOOD = T("食品工厂加工", "Made in the Food Works", "食品工廠加工")
FROM_SMELTER = T("冶炼厂冶炼", "Cast in the Smeltery", "冶煉廠冶煉")
FROM_TEXTILE = T("纺织厂织造", "Woven in the Textile Mill", "紡織廠織造")
FROM_STAGES = T("关卡奖励、挂机掉落、漂浮物资箱", "Stage rewards, idle battles and salvage boxes", "關卡獎勵、掛機掉落、漂浮物資箱")
FROM_QUESTS = T("任务奖励、商城", "Quest rewards and the item shop", "任務獎勵、商城")
FROM_SHOP = T("商城购买", "Bought in the item shop", "商城購買")
FROM_MUSEUM = T("漂浮物资箱、挂机掉落", "Salvage boxes and idle battles", "漂浮物資箱、掛機掉落")

# (id, name, description, where from, coin value)
RAW_MATERIALS = [
    (101, T("铜矿石", "Copper Ore", "銅礦石"), T("泛着绿锈的矿石，是齿轮与铜锭的原料。", "Green-streaked ore, the start of every gear and copper ingot.", "泛著綠鏽的礦石，是齒輪與銅錠的原料。"), FROM_MINE, 10),
    (102, T("铁矿石", "Iron Ore", "鐵礦石"), T("沉甸甸的赤铁矿，炼钢的根本。", "Heavy red ore, the root of all steel.", "沉甸甸的赤鐵礦，煉鋼的根本。"), FROM_MINE, 14),
    (103, T("银矿石", "Silver Ore", "銀礦石"), T("闪亮的银矿，精密仪表少不了它。", "Bright silver ore for fine instruments.", "閃亮的銀礦，精密儀表少不了它。"), FROM_MINE, 24),
    (104, T("金矿石", "Gold Ore", "金礦石"), T("稀有的金矿，富商们的最爱。", "Rare gold ore, the merchants' darling.", "稀有的金礦，富商們的最愛。"), FROM_MINE, 40),
    (105, T("以太晶石", "Aether Crystal", "以太晶石"), T("在深矿中发光的晶石，蕴含奇异的能量。", "A crystal that glows deep in the mine, humming with strange power.", "在深礦中發光的晶石，蘊含奇異的能量。"), FROM_MINE, 80),
    (111, T("小麦", "Wheat", "小麥"), T("金黄的麦穗，磨成面粉才能烘焙。", "Golden ears of wheat, waiting for the mill.", "金黃的麥穗，磨成麵粉才能烘焙。"), FROM_FARM, 8),
    (112, T("蔬菜", "Vegetables", "蔬菜"), T("新鲜的蔬菜，每家餐馆都要用。", "Fresh greens for every kitchen in town.", "新鮮的蔬菜，每家餐館都要用。"), FROM_FARM, 10),
    (113, T("土豆", "Potatoes", "土豆"), T("饱满的土豆，可做馅饼和淀粉。", "Plump potatoes for pies and starch.", "飽滿的土豆，可做餡餅和澱粉。"), FROM_FARM, 10),
    (114, T("甘蔗", "Sugarcane", "甘蔗"), T("甜甜的甘蔗，榨糖的原料。", "Sweet cane for the sugar press.", "甜甜的甘蔗，榨糖的原料。"), FROM_FARM, 12),
    (115, T("棉花", "Cotton", "棉花"), T("蓬松的棉花，纺织厂的主料。", "Fluffy cotton for the looms.", "蓬鬆的棉花，紡織廠的主料。"), FROM_FARM, 12),
    (116, T("草药", "Herbs", "草藥"), T("带着清香的草药，药剂师和厨师都需要。", "Fragrant herbs for apothecaries and cooks alike.", "帶著清香的草藥，藥劑師和廚師都需要。"), FROM_FARM, 15),
    (117, T("水果", "Fruit", "水果"), T("多汁的水果，可酿酒也可做甜点。", "Juicy fruit for wine and sweets.", "多汁的水果，可釀酒也可做甜點。"), FROM_FARM, 14),
    (118, T("辣椒", "Chili", "辣椒"), T("火红的辣椒，火锅的灵魂。", "Fiery red chili, the soul of a hotpot.", "火紅的辣椒，火鍋的靈魂。"), FROM_FARM, 16),
    (121, T("牛奶", "Milk", "牛奶"), T("新鲜的牛奶，可做奶油、黄油和奶酪。", "Fresh milk for cream, butter and cheese.", "新鮮的牛奶，可做奶油、黃油和乳酪。"), FROM_RANCH, 10),
    (122, T("鸡蛋", "Eggs", "雞蛋"), T("一篮新鲜鸡蛋。", "A basket of fresh eggs.", "一籃新鮮雞蛋。"), FROM_RANCH, 8),
    (123, T("羊毛", "Wool", "羊毛"), T("厚实的羊毛，织成呢绒御寒。", "Thick fleece for warm woollens.", "厚實的羊毛，織成呢絨禦寒。"), FROM_RANCH, 14),
    (124, T("兽皮", "Hide", "獸皮"), T("结实的兽皮，硝制后成为皮革。", "Tough hide, tanned into leather.", "結實的獸皮，硝製後成為皮革。"), FROM_RANCH, 16),
    (125, T("猪肉", "Pork", "豬肉"), T("上好的猪肉，可做培根和面条浇头。", "Prime pork for bacon and noodles.", "上好的豬肉，可做培根和麵條澆頭。"), FROM_RANCH, 18),
    (126, T("蚕茧", "Silk Cocoons", "蠶繭"), T("雪白的蚕茧，抽丝成绸。", "Snow-white cocoons, spun into silk.", "雪白的蠶繭，抽絲成綢。"), FROM_RANCH, 24),
    (131, T("松木", "Pine Logs", "松木"), T("轻便的松木，也是熔炉的好燃料。", "Light pine logs, good fuel for any furnace.", "輕便的松木，也是熔爐的好燃料。"), FROM_SAWMILL, 8),
    (132, T("橡木", "Oak Logs", "橡木"), T("坚硬的橡木，用来做枪托和工具柄。", "Hard oak for rifle stocks and tool handles.", "堅硬的橡木，用來做槍托和工具柄。"), FROM_SAWMILL, 14),
    (133, T("橡胶", "Rubber", "橡膠"), T("从橡胶树采集的胶乳，防水又耐磨。", "Latex tapped from rubber trees, waterproof and tough.", "從橡膠樹採集的膠乳，防水又耐磨。"), FROM_SAWMILL, 18),
]

# Processed goods: coin value follows from the factory recipe (build_content.py).
PROCESSED_GOODS = [
    (201, T("铜锭", "Copper Ingot", "銅錠"), T("浇铸好的铜锭，打造黄铜器具的原料。", "A cast copper ingot for brassware.", "澆鑄好的銅錠，打造黃銅器具的原料。"), FROM_SMELTER),
    (202, T("铜齿轮", "Copper Gears", "銅齒輪"), T("咬合精准的铜齿轮，机械的心跳。", "Precise copper gears, the heartbeat of every machine.", "咬合精準的銅齒輪，機械的心跳。"), FROM_SMELTER),
    (203, T("钢锭", "Steel Ingot", "鋼錠"), T("坚韧的钢锭，用于锻造兵器与铠甲。", "Tough steel for blades and armour.", "堅韌的鋼錠，用於鍛造兵器與鎧甲。"), FROM_SMELTER),
    (204, T("钢制零件", "Steel Parts", "鋼製零件"), T("弹簧、螺栓和活塞，一应俱全。", "Springs, bolts and pistons, all in one crate.", "彈簧、螺栓和活塞，一應俱全。"), FROM_SMELTER),
    (205, T("银锭", "Silver Ingot", "銀錠"), T("洁白的银锭。", "A gleaming silver ingot.", "潔白的銀錠。"), FROM_SMELTER),
    (206, T("精银", "Fine Silver", "精銀"), T("精炼的纯银，用于精密仪表。", "Refined silver for precision instruments.", "精煉的純銀，用於精密儀表。"), FROM_SMELTER),
    (207, T("金锭", "Gold Ingot", "金錠"), T("沉甸甸的金锭。", "A heavy bar of gold.", "沉甸甸的金錠。"), FROM_SMELTER),
    (208, T("精金", "Fine Gold", "精金"), T("提纯的黄金，贵族们的装饰。", "Purified gold for noble ornaments.", "提純的黃金，貴族們的裝飾。"), FROM_SMELTER),
    (209, T("以太合金", "Aether Alloy", "以太合金"), T("掺入以太晶石的合金，轻盈而坚固。", "An alloy laced with aether, light yet strong.", "摻入以太晶石的合金，輕盈而堅固。"), FROM_SMELTER),
    (210, T("以太核心", "Aether Core", "以太核心"), T("能驱动大型机械的以太核心。", "An aether core able to drive great machines.", "能驅動大型機械的以太核心。"), FROM_SMELTER),
    (221, T("面粉", "Flour", "麵粉"), T("细腻的面粉，面包房离不开它。", "Fine flour, the bakery's best friend.", "細膩的麵粉，麵包房離不開它。"), FROM_FOOD),
    (222, T("奶油", "Cream", "奶油"), T("香浓的奶油。", "Rich, thick cream.", "香濃的奶油。"), FROM_FOOD),
    (223, T("砂糖", "Sugar", "砂糖"), T("晶莹的砂糖，甜点的基础。", "Sparkling sugar, the base of every sweet.", "晶瑩的砂糖，甜點的基礎。"), FROM_FOOD),
    (224, T("淀粉", "Starch", "澱粉"), T("土豆磨成的淀粉，能让料理更爽滑。", "Potato starch that makes dishes silky.", "土豆磨成的澱粉，能讓料理更爽滑。"), FROM_FOOD),
    (225, T("黄油", "Butter", "黃油"), T("金黄的黄油。", "A golden block of butter.", "金黃的黃油。"), FROM_FOOD),
    (226, T("奶酪", "Cheese", "乳酪"), T("带着草药香的奶酪。", "Cheese with a hint of herbs.", "帶著草藥香的乳酪。"), FROM_FOOD),
    (227, T("果汁", "Juice", "果汁"), T("鲜榨果汁，一瓶一瓶装好。", "Fresh-pressed juice, bottled.", "鮮榨果汁，一瓶一瓶裝好。"), FROM_FOOD),
    (228, T("培根", "Bacon", "培根"), T("烟熏培根，早餐的主角。", "Smoked bacon, king of the breakfast table.", "煙燻培根，早餐的主角。"), FROM_FOOD),
    (241, T("棉布", "Cotton Cloth", "棉布"), T("结实的棉布。", "Sturdy cotton cloth.", "結實的棉布。"), FROM_TEXTILE),
    (242, T("帆布", "Canvas", "帆布"), T("涂胶的帆布，飞艇气囊也用它。", "Rubberised canvas, fit for an airship's envelope.", "塗膠的帆布，飛艇氣囊也用它。"), FROM_TEXTILE),
    (243, T("丝绸", "Silk", "絲綢"), T("光滑的丝绸，绅士礼帽的内衬。", "Smooth silk, the lining of a gentleman's hat.", "光滑的絲綢，紳士禮帽的內襯。"), FROM_TEXTILE),
    (244, T("呢绒", "Woollen Cloth", "呢絨"), T("厚实保暖的呢绒。", "Warm, heavy woollen cloth.", "厚實保暖的呢絨。"), FROM_TEXTILE),
    (245, T("皮革", "Leather", "皮革"), T("硝制好的皮革，做靴子和护甲。", "Tanned leather for boots and armour.", "硝製好的皮革，做靴子和護甲。"), FROM_TEXTILE),
]

# Shop goods: id, name, description. Their coin value is the coins one batch pays into the bank.
SHOP_GOODS = [
    (301, T("蒸汽包子", "Steamed Buns", "蒸汽包子"), T("刚出笼的包子，工人们的早餐。", "Buns straight from the steamer, the workers' breakfast.", "剛出籠的包子，工人們的早餐。")),
    (302, T("红烧肉面", "Braised Pork Noodles", "紅燒肉麵"), T("浓油赤酱的一大碗。", "A big bowl of rich braised pork.", "濃油赤醬的一大碗。")),
    (303, T("锅炉火锅", "Boiler Hotpot", "鍋爐火鍋"), T("用小锅炉加热的麻辣火锅。", "A spicy hotpot kept bubbling by a tiny boiler.", "用小鍋爐加熱的麻辣火鍋。")),
    (304, T("土豆馅饼", "Potato Pie", "土豆餡餅"), T("酥皮下是热腾腾的土豆泥。", "Hot mashed potato under a flaky crust.", "酥皮下是熱騰騰的土豆泥。")),
    (305, T("黄油煎蛋卷", "Butter Omelette", "黃油煎蛋卷"), T("松软的黄油煎蛋卷。", "A fluffy omelette fried in butter.", "鬆軟的黃油煎蛋卷。")),
    (306, T("培根煎蛋", "Bacon and Eggs", "培根煎蛋"), T("绅士们最爱的早餐。", "The gentleman's favourite breakfast.", "紳士們最愛的早餐。")),
    (307, T("蔬菜天妇罗", "Vegetable Tempura", "蔬菜天婦羅"), T("酥脆的蔬菜天妇罗。", "Crisp vegetable tempura.", "酥脆的蔬菜天婦羅。")),
    (308, T("炸猪排饭", "Pork Cutlet Bowl", "炸豬排飯"), T("金黄的猪排配鸡蛋。", "A golden cutlet with egg on top.", "金黃的豬排配雞蛋。")),
    (309, T("水果大福", "Fruit Mochi", "水果大福"), T("软糯的水果大福。", "Soft, chewy fruit mochi.", "軟糯的水果大福。")),
    (310, T("白面包", "White Bread", "白麵包"), T("松软的白面包。", "A soft loaf of white bread.", "鬆軟的白麵包。")),
    (311, T("奶油蛋糕", "Cream Cake", "奶油蛋糕"), T("层层奶油的蛋糕。", "A cake layered with cream.", "層層奶油的蛋糕。")),
    (312, T("芝士蛋糕", "Cheesecake", "芝士蛋糕"), T("浓郁的芝士蛋糕。", "A rich, dense cheesecake.", "濃郁的芝士蛋糕。")),
    (313, T("急救绷带", "First-Aid Bandage", "急救繃帶"), T("干净的棉布绷带。", "Clean cotton bandages.", "乾淨的棉布繃帶。")),
    (314, T("草药补剂", "Herbal Tonic", "草藥補劑"), T("提神醒脑的草药补剂。", "A herbal tonic that clears the head.", "提神醒腦的草藥補劑。")),
    (315, T("以太灵药", "Aether Elixir", "以太靈藥"), T("闪着微光的神奇药水。", "A faintly glowing wonder potion.", "閃著微光的神奇藥水。")),
    (316, T("苹果气酒", "Cider", "蘋果氣酒"), T("清爽的气泡果酒。", "Crisp, sparkling cider.", "清爽的氣泡果酒。")),
    (317, T("果酒", "Fruit Wine", "果酒"), T("在黄铜蒸馏器中酿成的果酒。", "Fruit wine from the brass still.", "在黃銅蒸餾器中釀成的果酒。")),
    (318, T("以太起泡酒", "Sparkling Aether Wine", "以太起泡酒"), T("据说喝了能看见极光。", "They say one glass shows you the aurora.", "據說喝了能看見極光。")),
    (319, T("黄铜短棍", "Brass Cudgel", "黃銅短棍"), T("包着铜皮的短棍。", "An oak cudgel capped with brass.", "包著銅皮的短棍。")),
    (320, T("钢制军刀", "Steel Sabre", "鋼製軍刀"), T("锋利的钢制军刀。", "A keen steel sabre.", "鋒利的鋼製軍刀。")),
    (321, T("连发步枪", "Repeating Rifle", "連發步槍"), T("齿轮驱动的连发步枪。", "A gear-driven repeating rifle.", "齒輪驅動的連發步槍。")),
    (322, T("以太加农炮", "Aether Cannon", "以太加農炮"), T("射出蓝色光束的大炮。", "A cannon that fires a blue beam.", "射出藍色光束的大炮。")),
    (323, T("棉甲", "Padded Gambeson", "棉甲"), T("多层棉布缝制的护甲。", "Armour of many quilted layers.", "多層棉布縫製的護甲。")),
    (324, T("皮甲", "Leather Jerkin", "皮甲"), T("轻便的皮甲。", "A light leather jerkin.", "輕便的皮甲。")),
    (325, T("黄铜胸甲", "Brass Breastplate", "黃銅胸甲"), T("闪亮的黄铜胸甲。", "A shining brass breastplate.", "閃亮的黃銅胸甲。")),
    (326, T("蒸汽板甲", "Steam Plate Armour", "蒸汽板甲"), T("装有小型蒸汽助力的板甲。", "Plate armour with a small steam assist.", "裝有小型蒸汽助力的板甲。")),
    (327, T("布拖鞋", "Cloth Slippers", "布拖鞋"), T("柔软舒适的布鞋。", "Soft, comfy cloth slippers.", "柔軟舒適的布鞋。")),
    (328, T("工装靴", "Work Boots", "工裝靴"), T("结实耐穿的皮靴。", "Sturdy leather work boots.", "結實耐穿的皮靴。")),
    (329, T("弹簧靴", "Spring-Heeled Boots", "彈簧靴"), T("鞋跟装了弹簧，一跳老高。", "Springs in the heels for a mighty leap.", "鞋跟裝了彈簧，一跳老高。")),
    (330, T("羊毛帽", "Wool Cap", "羊毛帽"), T("暖和的羊毛帽。", "A warm wool cap.", "暖和的羊毛帽。")),
    (331, T("绅士礼帽", "Top Hat", "紳士禮帽"), T("丝绸内衬的高礼帽。", "A tall hat lined with silk.", "絲綢內襯的高禮帽。")),
    (332, T("护目镜头盔", "Goggle Helm", "護目鏡頭盔"), T("飞行员最爱的护目镜头盔。", "The aviator's beloved goggle helm.", "飛行員最愛的護目鏡頭盔。")),
    (333, T("蜜饯果脯", "Candied Fruit", "蜜餞果脯"), T("甜蜜的果脯。", "Sweet candied fruit.", "甜蜜的果脯。")),
    (334, T("冰淇淋", "Ice Cream", "冰淇淋"), T("用蒸汽制冷机做的冰淇淋。", "Ice cream from a steam-driven chiller.", "用蒸汽製冷機做的冰淇淋。")),
    (335, T("金边蛋挞", "Golden Custard Tart", "金邊蛋撻"), T("酥皮金黄的蛋挞。", "A custard tart with a golden crust.", "酥皮金黃的蛋撻。")),
]

FIXED = [
    # id, type, name, description, where from, max stack, quality
    (269, GOLD, T("金币", "Gold", "金幣"), T("城市流通的货币，用于建造、升级与交易。", "The city's currency for building, upgrading and trade.", "城市流通的貨幣，用於建造、升級與交易。"), T("商店营业、银行收取、任务奖励", "Shops, the bank and quest rewards", "商店營業、銀行收取、任務獎勵"), 99999999, 1),
    (270, DIANQUAN, T("钻石", "Diamonds", "鑽石"), T("珍贵的宝石，可用于加速和购买稀有物品。", "Precious gems for speed-ups and rare goods.", "珍貴的寶石，可用於加速和購買稀有物品。"), T("任务、繁荣度礼包、博物馆", "Quests, prosperity gifts and the museum", "任務、繁榮度禮包、博物館"), 99999999, 4),
    (271, GOLD, T("蒸汽", "Steam", "蒸汽"), T("城市的蒸汽供应量，许多建筑需要足够的蒸汽才能建造。", "The city's steam supply; many buildings need enough steam to be built.", "城市的蒸汽供應量，許多建築需要足夠的蒸汽才能建造。"), T("蒸汽泵、蒸汽工厂、蒸汽中心", "Steam pumps, steam works and steam centres", "蒸汽泵、蒸汽工廠、蒸汽中心"), 1, 1),
    (272, GOLD, T("水", "Water", "水"), T("城市的供水量，许多建筑需要足够的水才能建造。", "The city's water supply; many buildings need enough water to be built.", "城市的供水量，許多建築需要足夠的水才能建造。"), T("水塔、蓄水池、中央水站", "Water towers, reservoirs and waterworks", "水塔、蓄水池、中央水站"), 1, 1),
    (273, GOLD, T("繁荣度", "Prosperity", "繁榮度"), T("城市的繁荣程度，决定市政厅能否升级。", "How thriving the city is; the town hall needs it to grow.", "城市的繁榮程度，決定市政廳能否升級。"), T("建造建筑和道路", "Buildings and roads", "建造建築和道路"), 1, 1),
    (600, GOLD, T("金库金币", "Vault Coins", "金庫金幣"), T("银行里暂存的金币，取出后归你所有。", "Coins waiting in the bank vault until you take them out.", "銀行裡暫存的金幣，取出後歸你所有。"), T("商店营业、多余货物出售", "Shop sales and surplus goods", "商店營業、多餘貨物出售"), 99999999, 1),
]

# Experience manuals: id, name, description ({0} the coloured name, {1} the experience), experience,
# quality, gold / diamond price in the shop
EXP_ITEMS = [
    (401, T("学徒手册", "Apprentice Manual", "學徒手冊"), T("{0}：使用后英雄获得{1}点经验。", "{0}: gives a hero {1} experience.", "{0}：使用後英雄獲得{1}點經驗。"), 100, 1, (1, 3000)),
    (402, T("技师手册", "Journeyman Manual", "技師手冊"), T("{0}：使用后英雄获得{1}点经验。", "{0}: gives a hero {1} experience.", "{0}：使用後英雄獲得{1}點經驗。"), 500, 2, (1, 12000)),
    (403, T("匠师手册", "Master Manual", "匠師手冊"), T("{0}：使用后英雄获得{1}点经验。", "{0}: gives a hero {1} experience.", "{0}：使用後英雄獲得{1}點經驗。"), 2000, 3, (2, 20)),
    (404, T("大师典籍", "Grand Codex", "大師典籍"), T("{0}：使用后英雄获得{1}点经验。", "{0}: gives a hero {1} experience.", "{0}：使用後英雄獲得{1}點經驗。"), 8000, 4, (2, 60)),
]

# Materials kept in the bag: id, name, description, where from, quality, shop price, coin value
MATERIALS = [
    (411, T("黄铜星徽", "Brass Star Badge", "黃銅星徽"), T("英雄突破星级所需的徽章（一至二星）。", "A badge for a hero's star break-through (stars 1 and 2).", "英雄突破星級所需的徽章（一至二星）。"), FROM_STAGES, 2, (1, 8000), 200),
    (412, T("白银星徽", "Silver Star Badge", "白銀星徽"), T("英雄突破星级所需的徽章（三至四星）。", "A badge for a hero's star break-through (stars 3 and 4).", "英雄突破星級所需的徽章（三至四星）。"), FROM_STAGES, 3, (2, 30), 500),
    (413, T("黄金星徽", "Gold Star Badge", "黃金星徽"), T("英雄突破星级所需的徽章（五至六星）。", "A badge for a hero's star break-through (stars 5 and 6).", "英雄突破星級所需的徽章（五至六星）。"), FROM_STAGES, 4, (2, 80), 1000),
    (421, T("铁铆钉", "Iron Rivets", "鐵鉚釘"), T("一袋铁铆钉，铁匠铺的常用材料。", "A bag of iron rivets, the smithy's staple.", "一袋鐵鉚釘，鐵匠鋪的常用材料。"), FROM_STAGES, 1, (1, 500), 20),
    (422, T("黄铜板", "Brass Plate", "黃銅板"), T("敲打平整的黄铜板。", "A hammered sheet of brass.", "敲打平整的黃銅板。"), FROM_STAGES, 1, (1, 800), 30),
    (423, T("弹簧线圈", "Spring Coil", "彈簧線圈"), T("弹性十足的钢制线圈。", "A lively coil of spring steel.", "彈性十足的鋼製線圈。"), FROM_STAGES, 2, (1, 1500), 50),
    (424, T("皮带扣", "Leather Strap", "皮帶扣"), T("带铜扣的皮带。", "A leather strap with a brass buckle.", "帶銅釦的皮帶。"), FROM_STAGES, 1, (1, 600), 25),
    (425, T("齿轮组", "Gear Train", "齒輪組"), T("一组精密啮合的齿轮。", "A set of finely meshed gears.", "一組精密齧合的齒輪。"), FROM_STAGES, 2, (1, 2000), 60),
    (426, T("压力阀", "Pressure Valve", "壓力閥"), T("蒸汽装置的安全阀。", "The safety valve of a steam device.", "蒸汽裝置的安全閥。"), FROM_STAGES, 2, (1, 2500), 70),
    (427, T("丝绸衬里", "Silk Lining", "絲綢襯裡"), T("柔软的丝绸衬里。", "A soft silk lining.", "柔軟的絲綢襯裡。"), FROM_STAGES, 2, (1, 2200), 65),
    (428, T("淬火钢", "Tempered Steel", "淬火鋼"), T("千锤百炼的淬火钢。", "Steel tempered a hundred times.", "千錘百煉的淬火鋼。"), FROM_STAGES, 3, (2, 15), 150),
    (429, T("以太碎片", "Aether Shard", "以太碎片"), T("以太晶石的碎片，仍在微微发光。", "A shard of aether crystal, still faintly glowing.", "以太晶石的碎片，仍在微微發光。"), FROM_STAGES, 3, (2, 20), 200),
    (430, T("发条之心", "Clockwork Heart", "發條之心"), T("传说中永不停歇的发条装置。", "The fabled clockwork that never winds down.", "傳說中永不停歇的發條裝置。"), FROM_STAGES, 4, (2, 60), 500),
    (441, T("土地勘测许可", "Land Survey Permit", "土地勘測許可"), T("扩展城市土地所需的许可证。", "A permit needed to extend the city's land.", "擴展城市土地所需的許可證。"), FROM_QUESTS, 2, (2, 30), 100),
    (442, T("地契", "Land Deed", "地契"), T("开拓远方土地所需的地契。", "The deed needed to settle far-off land.", "開拓遠方土地所需的地契。"), FROM_QUESTS, 3, (2, 80), 300),
    (451, T("建筑蓝图", "Construction Blueprint", "建築藍圖"), T("高级建筑升级所需的蓝图。", "Blueprints for the higher levels of great buildings.", "高級建築升級所需的藍圖。"), FROM_STAGES, 3, (2, 25), 200),
    (452, T("蒸汽机芯", "Steam Engine Core", "蒸汽機芯"), T("大型建筑升级所需的蒸汽机芯。", "An engine core for the grandest building upgrades.", "大型建築升級所需的蒸汽機芯。"), FROM_STAGES, 4, (2, 60), 500),
]

# Museum collectibles: five sets of five (the museum shows five items a set)
COLLECTIBLE_SETS = [
    (T("发条奇珍", "Clockwork Curios", "發條奇珍"), [
        (611, T("发条甲虫", "Clockwork Beetle", "發條甲蟲"), T("上紧发条就会满地乱爬。", "Wind it up and it scuttles about.", "上緊發條就會滿地亂爬。")),
        (612, T("黄铜怀表", "Brass Pocket Watch", "黃銅懷錶"), T("表盖上刻着一只猫头鹰。", "An owl is engraved on its lid.", "表蓋上刻著一隻貓頭鷹。")),
        (613, T("八音盒", "Music Box", "八音盒"), T("会演奏一首古老的摇篮曲。", "It plays an ancient lullaby.", "會演奏一首古老的搖籃曲。")),
        (614, T("机械金丝雀", "Mechanical Canary", "機械金絲雀"), T("用齿轮唱歌的小鸟。", "A little bird that sings with gears.", "用齒輪唱歌的小鳥。")),
        (615, T("自鸣钟摆件", "Chiming Clock Ornament", "自鳴鐘擺件"), T("每到整点就会鸣响。", "It chimes on every hour.", "每到整點就會鳴響。")),
    ]),
    (T("以太遗珍", "Aether Relics", "以太遺珍"), [
        (616, T("以太罗盘", "Aether Compass", "以太羅盤"), T("指针总是指向以太最浓的地方。", "Its needle points to the thickest aether.", "指針總是指向以太最濃的地方。")),
        (617, T("发光试管", "Glowing Vial", "發光試管"), T("装着永不熄灭的蓝光。", "It holds a blue light that never fades.", "裝著永不熄滅的藍光。")),
        (618, T("晶石透镜", "Crystal Lens", "晶石透鏡"), T("透过它能看见空气在流动。", "Through it you can see the air flow.", "透過它能看見空氣在流動。")),
        (619, T("古老电池", "Ancient Battery", "古老電池"), T("至今仍有微弱的电流。", "It still carries a faint current.", "至今仍有微弱的電流。")),
        (620, T("星象仪", "Orrery", "星象儀"), T("模拟天体运行的精巧仪器。", "A fine model of the turning heavens.", "模擬天體運行的精巧儀器。")),
    ]),
    (T("飞艇纪念品", "Airship Memorabilia", "飛艇紀念品"), [
        (621, T("飞行员徽章", "Aviator's Badge", "飛行員徽章"), T("首航纪念徽章。", "A badge from a maiden voyage.", "首航紀念徽章。")),
        (622, T("飞艇模型", "Model Airship", "飛艇模型"), T("精致的黄铜飞艇模型。", "A fine brass model airship.", "精緻的黃銅飛艇模型。")),
        (623, T("航行日志", "Ship's Log", "航行日誌"), T("记录着穿越风暴的航程。", "It records a voyage through the storm.", "記錄著穿越風暴的航程。")),
        (624, T("铜制望远镜", "Brass Spyglass", "銅製望遠鏡"), T("船长随身携带的望远镜。", "The captain's own spyglass.", "船長隨身攜帶的望遠鏡。")),
        (625, T("气象计", "Barometer", "氣象計"), T("预报天气的气压计。", "A barometer that foretells the weather.", "預報天氣的氣壓計。")),
    ]),
    (T("煤气灯艺术", "Gaslight Art", "煤氣燈藝術"), [
        (626, T("彩绘玻璃灯罩", "Stained-Glass Shade", "彩繪玻璃燈罩"), T("点亮后满室斑斓。", "Lit, it fills a room with colour.", "點亮後滿室斑斕。")),
        (627, T("铸铁雕像", "Cast-Iron Statue", "鑄鐵雕像"), T("一位不知名工匠的作品。", "The work of an unknown craftsman.", "一位不知名工匠的作品。")),
        (628, T("油画《烟囱之城》", "Painting: City of Chimneys", "油畫《煙囪之城》"), T("描绘了清晨的工业城市。", "The industrial city at dawn.", "描繪了清晨的工業城市。")),
        (629, T("镀金相框", "Gilded Frame", "鍍金相框"), T("相框里是一张褪色的合影。", "It holds a faded group portrait.", "相框裡是一張褪色的合影。")),
        (630, T("留声机唱片", "Gramophone Record", "留聲機唱片"), T("录着一首著名的歌剧。", "A recording of a famous opera.", "錄著一首著名的歌劇。")),
    ]),
    (T("失落的探险", "The Lost Expedition", "失落的探險"), [
        (631, T("探险家日记", "Explorer's Diary", "探險家日記"), T("最后一页写着“向北”。", "The last page reads: north.", "最後一頁寫著「向北」。")),
        (632, T("破损的地图", "Torn Map", "破損的地圖"), T("标记着一座浮空岛屿。", "It marks a floating island.", "標記著一座浮空島嶼。")),
        (633, T("潜水头盔", "Diving Helmet", "潛水頭盔"), T("曾潜入过深海遗迹。", "It has seen the ruins of the deep.", "曾潛入過深海遺蹟。")),
        (634, T("化石齿轮", "Fossil Gear", "化石齒輪"), T("不知为何长在石头里的齿轮。", "A gear somehow grown inside a stone.", "不知為何長在石頭裡的齒輪。")),
        (635, T("黄铜钥匙", "Brass Key", "黃銅鑰匙"), T("没人知道它能打开什么。", "No one knows what it opens.", "沒人知道它能打開什麼。")),
    ]),
]

HEAD_ICONS = [
    (701, T("齿轮徽记", "Gear Crest", "齒輪徽記"), T("城市新任执政官的默认头像。", "The default portrait of a new city governor.", "城市新任執政官的預設頭像。"), 1),
    (702, T("机械师", "The Mechanic", "機械師"), T("完成主线任务解锁。", "Unlocked by the main quests.", "完成主線任務解鎖。"), 1),
    (703, T("飞行员", "The Aviator", "飛行員"), T("繁荣度礼包解锁。", "Unlocked by a prosperity gift.", "繁榮度禮包解鎖。"), 2),
    (704, T("发明家", "The Inventor", "發明家"), T("繁荣度礼包解锁。", "Unlocked by a prosperity gift.", "繁榮度禮包解鎖。"), 2),
    (705, T("女伯爵", "The Countess", "女伯爵"), T("繁荣度礼包解锁。", "Unlocked by a prosperity gift.", "繁榮度禮包解鎖。"), 3),
    (706, T("铁甲骑士", "The Iron Knight", "鐵甲騎士"), T("完成主线任务解锁。", "Unlocked by the main quests.", "完成主線任務解鎖。"), 3),
    (707, T("精灵射手", "The Sprite Archer", "精靈射手"), T("繁荣度礼包解锁。", "Unlocked by a prosperity gift.", "繁榮度禮包解鎖。"), 3),
    (708, T("兽人工头", "The Beastkin Foreman", "獸人工頭"), T("繁荣度礼包解锁。", "Unlocked by a prosperity gift.", "繁榮度禮包解鎖。"), 3),
    (709, T("自动人偶", "The Automaton", "自動人偶"), T("繁荣度礼包解锁。", "Unlocked by a prosperity gift.", "繁榮度禮包解鎖。"), 4),
    (710, T("蒸汽大亨", "The Steam Tycoon", "蒸汽大亨"), T("繁荣度礼包解锁。", "Unlocked by a prosperity gift.", "繁榮度禮包解鎖。"), 4),
    (711, T("以太贤者", "The Aether Sage", "以太賢者"), T("繁荣度礼包解锁。", "Unlocked by a prosperity gift.", "繁榮度禮包解鎖。"), 5),
    (712, T("黄铜王冠", "The Brass Crown", "黃銅王冠"), T("繁荣度达到最高时解锁。", "Unlocked at the highest prosperity.", "繁榮度達到最高時解鎖。"), 5),
]

# Kinds of a box's content: 0 an item, 1 equipment
ITEM, EQ = 0, 1

CHESTS = [
    (801, T("木质补给箱", "Wooden Supply Crate", "木質補給箱"), T("打开可获得金币和常用材料。", "Open it for gold and common materials.", "打開可獲得金幣和常用材料。"), 1,
     [(ITEM, 269, 2000), (ITEM, 421, 3), (ITEM, 401, 2)]),
    (802, T("铁皮宝箱", "Iron-Bound Chest", "鐵皮寶箱"), T("打开可获得金币、材料和经验手册。", "Open it for gold, materials and manuals.", "打開可獲得金幣、材料和經驗手冊。"), 2,
     [(ITEM, 269, 5000), (ITEM, 423, 2), (ITEM, 425, 2), (ITEM, 402, 2)]),
    (803, T("黄铜宝箱", "Brass Chest", "黃銅寶箱"), T("打开可获得钻石、稀有材料和徽章。", "Open it for diamonds, rare materials and badges.", "打開可獲得鑽石、稀有材料和徽章。"), 3,
     [(ITEM, 270, 20), (ITEM, 428, 2), (ITEM, 411, 2), (ITEM, 451, 1)]),
    (804, T("以太宝箱", "Aether Chest", "以太寶箱"), T("打开可获得大量钻石与珍贵材料。", "Open it for many diamonds and precious materials.", "打開可獲得大量鑽石與珍貴材料。"), 4,
     [(ITEM, 270, 60), (ITEM, 429, 3), (ITEM, 412, 2), (ITEM, 452, 1)]),
    (100053, T("信使包裹", "Courier Parcel", "信使包裹"), T("信使送来的包裹，里面是一些金币和铆钉。", "A parcel from the courier: some gold and rivets.", "信使送來的包裹，裡面是一些金幣和鉚釘。"), 1,
     [(ITEM, 269, 1000), (ITEM, 421, 2)]),
    (100054, T("失物货箱", "Lost Cargo Crate", "失物貨箱"), T("飞艇掉落的货箱，里面有经验手册。", "A crate dropped by an airship, holding manuals.", "飛艇掉落的貨箱，裡面有經驗手冊。"), 2,
     [(ITEM, 401, 3), (ITEM, 422, 2)]),
]

# Item shop packs (tab 1 and tab 2): id, name, description, quality, diamond price, contents
PACKS = [
    (501, T("建造者补给", "Builder's Supplies", "建造者補給"), T("金币与建筑蓝图，助你加快城市建设。", "Gold and blueprints to speed up your building.", "金幣與建築藍圖，助你加快城市建設。"), 2, 60,
     [(ITEM, 269, 30000), (ITEM, 451, 1)]),
    (502, T("商人宝箱", "Merchant's Strongbox", "商人寶箱"), T("一大笔金币。", "A great sum of gold.", "一大筆金幣。"), 3, 120,
     [(ITEM, 269, 80000)]),
    (503, T("铁匠工具包", "Smith's Toolkit", "鐵匠工具包"), T("铁匠铺常用的各类材料。", "All the smithy's usual materials.", "鐵匠鋪常用的各類材料。"), 2, 80,
     [(ITEM, 421, 10), (ITEM, 422, 10), (ITEM, 424, 10), (ITEM, 423, 5), (ITEM, 425, 5)]),
    (504, T("英雄训练包", "Hero Training Pack", "英雄訓練包"), T("大量经验手册，让英雄快速成长。", "A stack of manuals to grow your heroes fast.", "大量經驗手冊，讓英雄快速成長。"), 3, 100,
     [(ITEM, 402, 10), (ITEM, 403, 3)]),
    (505, T("突破礼包", "Break-through Pack", "突破禮包"), T("英雄突破所需的星徽。", "Star badges for hero break-throughs.", "英雄突破所需的星徽。"), 3, 150,
     [(ITEM, 411, 6), (ITEM, 412, 3)]),
    (506, T("探险家礼包", "Explorer's Pack", "探險家禮包"), T("扩展土地所需的许可与地契。", "Permits and a deed for new land.", "擴展土地所需的許可與地契。"), 4, 200,
     [(ITEM, 441, 3), (ITEM, 442, 1)]),
]

NOVICE_GIFT = (521, T("新手礼包", "Newcomer's Gift", "新手禮包"),
               T("欢迎来到奎尔凡！领取后礼包内容将通过邮件发放。", "Welcome to Quorvane! The gift arrives in your mail box.", "歡迎來到奎爾凡！領取後禮包內容將透過郵件發放。"), 3,
               [(ITEM, 269, 20000), (ITEM, 270, 100), (ITEM, 401, 10), (ITEM, 411, 2), (EQ, 2002, 1), (EQ, 2102, 1)])

# Prosperity gifts: id, name, prosperity needed, quality, contents. The description is shared; the top
# bar's remind appends the prosperity needed to it.
PROSPERITY_GIFTS = [
    (531, T("繁荣礼包·一", "Prosperity Gift I", "繁榮禮包·一"), 200, 1, [(ITEM, 269, 5000), (ITEM, 401, 3)]),
    (532, T("繁荣礼包·二", "Prosperity Gift II", "繁榮禮包·二"), 500, 1, [(ITEM, 270, 20), (ITEM, 421, 5)]),
    (533, T("繁荣礼包·三", "Prosperity Gift III", "繁榮禮包·三"), 1000, 2, [(ITEM, 269, 10000), (ITEM, 441, 1), (ITEM, 703, 1)]),
    (534, T("繁荣礼包·四", "Prosperity Gift IV", "繁榮禮包·四"), 1800, 2, [(ITEM, 270, 30), (ITEM, 402, 3)]),
    (535, T("繁荣礼包·五", "Prosperity Gift V", "繁榮禮包·五"), 3000, 2, [(ITEM, 269, 20000), (ITEM, 411, 3), (ITEM, 704, 1)]),
    (536, T("繁荣礼包·六", "Prosperity Gift VI", "繁榮禮包·六"), 4500, 3, [(ITEM, 270, 40), (ITEM, 451, 1), (ITEM, 422, 5)]),
    (537, T("繁荣礼包·七", "Prosperity Gift VII", "繁榮禮包·七"), 6500, 3, [(ITEM, 269, 40000), (ITEM, 402, 5), (ITEM, 705, 1)]),
    (538, T("繁荣礼包·八", "Prosperity Gift VIII", "繁榮禮包·八"), 9000, 3, [(ITEM, 270, 50), (ITEM, 441, 2), (ITEM, 707, 1)]),
    (539, T("繁荣礼包·九", "Prosperity Gift IX", "繁榮禮包·九"), 12000, 3, [(ITEM, 269, 60000), (ITEM, 412, 2), (ITEM, 708, 1)]),
    (540, T("繁荣礼包·十", "Prosperity Gift X", "繁榮禮包·十"), 16000, 4, [(ITEM, 270, 80), (ITEM, 451, 2), (ITEM, 403, 3)]),
    (541, T("繁荣礼包·十一", "Prosperity Gift XI", "繁榮禮包·十一"), 21000, 4, [(ITEM, 269, 100000), (ITEM, 442, 1), (ITEM, 709, 1)]),
    (542, T("繁荣礼包·十二", "Prosperity Gift XII", "繁榮禮包·十二"), 27000, 4, [(ITEM, 270, 100), (ITEM, 413, 2), (ITEM, 428, 5)]),
    (543, T("繁荣礼包·十三", "Prosperity Gift XIII", "繁榮禮包·十三"), 34000, 4, [(ITEM, 269, 150000), (ITEM, 452, 1), (ITEM, 710, 1)]),
    (544, T("繁荣礼包·十四", "Prosperity Gift XIV", "繁榮禮包·十四"), 42000, 5, [(ITEM, 270, 150), (ITEM, 404, 3), (ITEM, 711, 1)]),
    (545, T("繁荣礼包·十五", "Prosperity Gift XV", "繁榮禮包·十五"), 50000, 5, [(ITEM, 270, 300), (ITEM, 452, 2), (ITEM, 712, 1), (EQ, 2105, 1)]),
]
PROSPERITY_GIFT_DESC = T("解锁所需繁荣度", "Unlocks at prosperity", "解鎖所需繁榮度")
