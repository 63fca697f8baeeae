"""Tavern, bag, map areas, museum rewards, mail templates, help texts, the configuration
text and the hero names."""
from .text import T

# Tavern: one row per tavern level (five levels). `ratio` entry k is the weight of hero
# quality k + 1; `price` is the gold price of a hero by its quality number 0..6. The
# orange quality (5) only appears after more than four refreshes in a day.
TAVERN_LEVELS = [
    # level, lowest quality, best quality, weights of qualities 1..5
    (1, 1, 3, [60, 30, 10, 0, 0]),
    (2, 1, 3, [50, 35, 15, 0, 0]),
    (3, 1, 4, [40, 35, 20, 5, 0]),
    (4, 1, 5, [30, 35, 25, 8, 2]),
    (5, 1, 5, [20, 35, 30, 11, 4]),
]
HERO_PRICE = [0, 1000, 3000, 8000, 20000, 50000, 100000]
# Refresh prices: row n is the price after n refreshes today (-1: free); the last row repeats
TAVERN_REFRESH = [(0, -1, 0), (1, 269, 2000), (2, 270, 10), (3, 270, 20), (4, 270, 30)]

# Bag extension levels: slots in total and the diamonds to reach the level
BAG_LEVELS = [(0, 40, 0), (1, 50, 50), (2, 60, 100), (3, 70, 150), (4, 80, 200), (5, 100, 300)]

# Map areas: record 0 is the land open from the start; areas 1..4 are bought in order.
# (id, name, town-hall level, gold, items as (item id, count))
AREAS = [
    (0, "城市中心", 0, 0, [(269, 0)]),
    (1, "东郊工坊区", 1, 10000, []),
    (2, "南岸码头", 4, 40000, [(441, 2)]),
    (3, "西山矿区", 6, 120000, [(441, 2), (442, 1)]),
    (4, "北方浮空港", 9, 300000, [(442, 2)]),
]

# Museum rewards in diamonds: first complete set, every later set
MUSEUM_FIRST_REWARD = 50
MUSEUM_OTHER_REWARD = 20

# Mail templates (single-language texts; the game builds its own mails from language keys)
MAILS = [
    (1, "欢迎来到奎尔凡", "市政厅秘书", "尊敬的执政官：\\n欢迎来到奎尔凡！蒸汽与齿轮在等待您的指挥。", "奎尔凡市政厅", 1),
    (2, "背包已满", "仓库管理员", "您的背包已满，未能放下的物品已通过邮件寄出，请及时领取。", "奎尔凡物资处", 2),
    (3, "新手礼包", "市政厅秘书", "这是为新任执政官准备的礼物，请收下。", "奎尔凡市政厅", 2),
    (4, "维护补偿", "奎尔凡运营组", "感谢您在维护期间的耐心等待，请领取补偿。", "奎尔凡运营组", 2),
    (5, "活动奖励", "奎尔凡运营组", "恭喜您在活动中表现出色，请领取奖励。", "奎尔凡运营组", 2),
    (6, "礼品码", "奎尔凡运营组", "您获得了一个礼品码，复制后可在设置中兑换。", "奎尔凡运营组", 3),
]

# Help: (type, type title, [(index, title, contents)]); "\\n" is a line break in the panel
HELP = [
    (1, T("城市建设", "Building the City", "城市建設"), [
        (101, T("道路与运输", "Roads and Deliveries", "道路與運輸"),
         T("生产建筑的产品由货车沿道路运往仓库。建筑旁边必须有连通仓库的道路，否则会显示“无路”。\\n道路还能增加城市繁荣度。", "Carts carry each producer's goods along the roads to a warehouse. A building needs a road beside it that reaches a warehouse, or it shows the no-road sign.\\nRoads also add prosperity.", "生產建築的產品由貨車沿道路運往倉庫。建築旁邊必須有連通倉庫的道路，否則會顯示「無路」。\\n道路還能增加城市繁榮度。")),
        (102, T("生产链", "Production Chains", "生產鏈"),
         T("农场、牧场、伐木场和矿场生产原料；工厂把原料加工成半成品；商店出售商品，收入存入银行。\\n工厂和商店需要的材料由货车从仓库运回。", "Farms, ranches, sawmills and mines make raw materials; factories turn them into goods; shops sell wares and pay their takings into the bank.\\nCarts bring factories and shops their materials from the warehouse.", "農場、牧場、伐木場和礦場生產原料；工廠把原料加工成半成品；商店出售商品，收入存入銀行。\\n工廠和商店需要的材料由貨車從倉庫運回。")),
        (103, T("水、蒸汽与繁荣度", "Water, Steam and Prosperity", "水、蒸汽與繁榮度"),
         T("许多建筑需要城市拥有足够的水和蒸汽才能建造，请先建造水塔和蒸汽泵。\\n繁荣度来自建筑和道路，市政厅升级需要足够的繁荣度。", "Many buildings need enough water and steam in the city before they can be built, so put up a water tower and a steam pump first.\\nProsperity comes from buildings and roads; the town hall needs it to level up.", "許多建築需要城市擁有足夠的水和蒸汽才能建造，請先建造水塔和蒸汽泵。\\n繁榮度來自建築和道路，市政廳升級需要足夠的繁榮度。")),
        (104, T("银行与仓库", "Bank and Warehouse", "銀行與倉庫"),
         T("商店的收入存入银行，银行满了就无法继续储存，记得及时取出。\\n仓库的容量决定每种货物能存多少，仓库放不下的货物会被自动卖掉。", "Shop takings wait in the bank until you take them out; a full bank holds no more.\\nWarehouses decide how much of each good you can keep; what does not fit is sold at once.", "商店的收入存入銀行，銀行滿了就無法繼續儲存，記得及時取出。\\n倉庫的容量決定每種貨物能存多少，倉庫放不下的貨物會被自動賣掉。")),
    ]),
    (2, T("英雄与军队", "Heroes and Army", "英雄與軍隊"), [
        (201, T("招募英雄", "Recruiting Heroes", "招募英雄"),
         T("在酒馆用金币招募英雄，酒馆每20分钟会来一批新英雄，也可以付费刷新。\\n每位英雄需要一座英雄之家居住。", "Recruit heroes for gold at the tavern. New heroes arrive every 20 minutes, or pay to refresh.\\nEvery hero needs a hero lodge to live in.", "在酒館用金幣招募英雄，酒館每20分鐘會來一批新英雄，也可以付費刷新。\\n每位英雄需要一座英雄之家居住。")),
        (202, T("英雄成长", "Growing Heroes", "英雄成長"),
         T("使用经验手册提升英雄等级；达到等级上限后，用星徽和金币突破星级。\\n英雄的特长能加快对应工厂或商店的生产。", "Feed heroes manuals to raise their level; at the level cap, break through the star limit with badges and gold.\\nA hero's speciality speeds up the factory or shop it works in.", "使用經驗手冊提升英雄等級；達到等級上限後，用星徽和金幣突破星級。\\n英雄的特長能加快對應工廠或商店的生產。")),
        (203, T("关卡与挂机", "Stages and Idle Battles", "關卡與掛機"),
         T("在兵营训练士兵，由英雄率领挑战关卡。\\n通过的关卡可以派英雄挂机，挂机期间每15秒获得一次奖励，离线时也会继续。", "Train soldiers in the barracks and let heroes lead them into stages.\\nSend heroes to idle on a passed stage: it drops a reward every 15 seconds, even while you are away.", "在兵營訓練士兵，由英雄率領挑戰關卡。\\n通過的關卡可以派英雄掛機，掛機期間每15秒獲得一次獎勵，離線時也會繼續。")),
    ]),
    (3, T("其他功能", "Other Features", "其他功能"), [
        (301, T("科技中心", "Technology Centre", "科技中心"),
         T("科技中心可以研究提升产量、营收和运力的科技。同一建筑一次只能研究一项科技。", "The technology centre researches output, takings and haulage. One building kind researches one technology at a time.", "科技中心可以研究提升產量、營收和運力的科技。同一建築一次只能研究一項科技。")),
        (302, T("博物馆与物资箱", "Museum and Salvage Boxes", "博物館與物資箱"),
         T("地图边缘漂浮着物资箱，点击打捞即可获得奖励。\\n收集品会陈列在博物馆，集齐一套可领取钻石。", "Salvage boxes float along the map's edge; tap one to salvage it.\\nCollectibles go to the museum, and a full set earns diamonds.", "地圖邊緣漂浮著物資箱，點擊打撈即可獲得獎勵。\\n收集品會陳列在博物館，集齊一套可領取鑽石。")),
        (303, T("任务", "Quests", "任務"),
         T("主线任务带你一步步建设城市；日常任务每天刷新；成长任务记录你的里程碑。", "Main quests lead you step by step; daily quests reset every day; growing quests mark your milestones.", "主線任務帶你一步步建設城市；日常任務每天刷新；成長任務記錄你的里程碑。")),
    ]),
]

# Configuration text values
HERO_EXP_ITEMS = [401, 402, 403, 404]
# One triple per star count 1..6: (badge, count, gold) to break through to the next star
HERO_BREAK = [(411, 2, 5000), (411, 4, 12000), (412, 3, 25000), (412, 6, 50000), (413, 4, 100000), (413, 8, 200000)]
# (gold per tile, prosperity per tile) of the three road levels
ROAD_PRICE = [(50, 2), (150, 5), (400, 12)]
# Production-buff adverts of the producers, factories and shops: (percent, seconds)
ADS_SPEEDUP = [(30, 600), (30, 600), (30, 600)]
STRENGTH_COST_RATE = "0.1"
ADS_APP_ID = "quorvane-desktop"
ADS_UNIT_ID = "quorvane-rewarded"
ADS_REWARD_DIAMONDS = 10
SHOW_ADS = True
# The developer console edits the save; shipped content keeps it off.
DEVELOPER_CONSOLE = False
TUTORIAL = True

# Starting city: the town hall's anchor cell (the map file's initial building) and the road
# from the town hall's door along row y = 31 to the warehouse, the bank and the farm.
TOWNHALL_CELL = (30, 30)
START_ROAD = [(x, 31) for x in range(30, 41)]
START_BUILDINGS = [(100225, 33, 30), (100249, 36, 30), (100011, 39, 30), (100001, 31, 33)]

# Hero names: per language male first names, female first names, male and female last names
NAMES = {
    "cn": (["亚瑟", "爱德华", "奥利弗", "托马斯", "维克多", "塞巴斯蒂安", "西奥多", "阿尔伯特", "亨利", "乔治", "雨果", "菲利克斯"],
           ["艾达", "伊丽莎", "维多利亚", "夏洛特", "露西", "克拉拉", "艾琳", "玛格丽特", "奥利维亚", "格蕾丝", "薇奥拉", "伊莎贝拉"],
           ["布朗", "布莱克伍德", "科波菲尔", "斯蒂尔", "温彻斯特", "霍尔姆斯", "弗莱彻", "哈格里夫斯", "阿什顿", "克拉克", "莫里斯", "贝尔"],
           ["贝尔", "莫里斯", "克拉克", "阿什顿", "哈格里夫斯", "弗莱彻", "霍尔姆斯", "温彻斯特", "斯蒂尔", "科波菲尔", "布莱克伍德", "布朗"]),
    "en": (["Arthur", "Edward", "Oliver", "Thomas", "Victor", "Sebastian", "Theodore", "Albert", "Henry", "George", "Hugo", "Felix"],
           ["Ada", "Eliza", "Victoria", "Charlotte", "Lucy", "Clara", "Irene", "Margaret", "Olivia", "Grace", "Viola", "Isabella"],
           ["Brown", "Blackwood", "Copperfield", "Steele", "Winchester", "Holmes", "Fletcher", "Hargreaves", "Ashton", "Clarke", "Morris", "Bell"],
           ["Bell", "Morris", "Clarke", "Ashton", "Hargreaves", "Fletcher", "Holmes", "Winchester", "Steele", "Copperfield", "Blackwood", "Brown"]),
    "ct": (["亞瑟", "愛德華", "奧利弗", "托馬斯", "維克多", "塞巴斯蒂安", "西奧多", "阿爾伯特", "亨利", "喬治", "雨果", "菲利克斯"],
           ["艾達", "伊麗莎", "維多利亞", "夏洛特", "露西", "克拉拉", "艾琳", "瑪格麗特", "奧利維亞", "格蕾絲", "薇奧拉", "伊莎貝拉"],
           ["布朗", "布萊克伍德", "科波菲爾", "斯蒂爾", "溫徹斯特", "霍爾姆斯", "弗萊徹", "哈格里夫斯", "阿什頓", "克拉克", "莫里斯", "貝爾"],
           ["貝爾", "莫里斯", "克拉克", "阿什頓", "哈格里夫斯", "弗萊徹", "霍爾姆斯", "溫徹斯特", "斯蒂爾", "科波菲爾", "布萊克伍德", "布朗"]),
}
