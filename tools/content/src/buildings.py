"""Building kinds ("buildings.json").

Every kind is listed once with its first-level id (the id the build menu shows) and
per-level tables; build_content.py expands each kind into one record per level.
Higher levels get the id  first_level_id * 100 + level  (the farm's level 2 is
10001102), so ids rise with the level inside a kind and never meet another kind's.

Per-level lists are indexed by level - 1. Town-hall limits (limitCount) have one
entry per town-hall level (15). `unlock` is the town-hall level the first level
needs; level L of a kind needs town-hall level min(15, unlock + L - 1), unless the
kind's `center` gives level L its own.
"""
from .text import T

TOWNHALL_LEVELS = 15

# GameConfig.BUILDINGTYPE
HOUSE, PRODUCE, FACTORY, BUSINESS, MILITARY, BASE, DECK = range(7)

# Construction / upgrade seconds: entry L-1 is the time to build level 1 (L = 1) and to
# upgrade from level L to L + 1; the top level has 0.
TIME_QUICK = [10, 30, 60, 120, 300, 600, 1200, 1800, 3600, 0]
TIME_NORMAL = [20, 60, 180, 420, 900, 1800, 3600, 5400, 7200, 0]
TIME_SLOW = [45, 120, 300, 600, 1200, 2400, 3600, 7200, 10800, 0]
TIME_FIVE = [60, 300, 900, 2400, 0]
TIME_THREE = [120, 1800, 0]


def limits(unlock, start, step_every, top=None):
    """Limit per town-hall level: 0 before `unlock`, `start` at it, +1 every `step_every` levels."""
    out = []
    for level in range(1, TOWNHALL_LEVELS + 1):
        if level < unlock:
            out.append(0)
        else:
            value = start + (level - unlock) // step_every
            out.append(min(value, top) if top else value)
    return out


def unique(unlock):
    return [0 if level < unlock else 1 for level in range(1, TOWNHALL_LEVELS + 1)]


def grow(first, step, levels):
    return [first + step * i for i in range(levels)]


# Products of the producing kinds: (item id, open level, count per batch, seconds, materials)
# Materials are (item id, count) pairs; factories take raw materials only, since a factory's
# delivery car ships everything but raw materials back to the warehouse.
FARM = [(111, 1, 5, 30, []), (112, 1, 4, 40, []), (113, 2, 4, 45, []), (114, 2, 4, 50, []),
        (115, 3, 4, 60, []), (116, 4, 3, 60, []), (117, 5, 4, 75, []), (118, 6, 3, 80, [])]
RANCH = [(121, 1, 4, 40, []), (122, 1, 6, 40, []), (123, 2, 3, 60, []), (124, 3, 3, 75, []),
         (125, 4, 3, 90, []), (126, 6, 2, 120, [])]
SAWMILL = [(131, 1, 5, 30, []), (132, 3, 4, 60, []), (133, 5, 3, 75, [])]
MINE = [(101, 1, 4, 45, []), (102, 2, 4, 60, []), (103, 4, 3, 90, []), (104, 6, 2, 120, []),
        (105, 8, 1, 180, [])]

FOOD_WORKS = [(221, 1, 2, 45, [(111, 3)]), (222, 2, 2, 60, [(121, 3)]), (223, 3, 2, 60, [(114, 3)]),
              (224, 4, 2, 60, [(113, 3)]), (225, 5, 2, 75, [(121, 4)]), (226, 6, 2, 90, [(121, 4), (116, 1)]),
              (227, 7, 2, 75, [(117, 3)]), (228, 8, 2, 90, [(125, 3), (116, 1)])]
SMELTERY = [(201, 1, 2, 60, [(101, 3), (131, 1)]), (202, 2, 3, 75, [(101, 4)]),
            (203, 3, 2, 75, [(102, 3), (131, 2)]), (204, 4, 3, 90, [(102, 4), (132, 1)]),
            (205, 5, 2, 90, [(103, 3), (131, 1)]), (206, 6, 1, 120, [(103, 4), (132, 1)]),
            (207, 7, 1, 120, [(104, 3), (132, 1)]), (208, 8, 1, 150, [(104, 4), (133, 1)]),
            (209, 9, 1, 180, [(105, 2), (102, 2)]), (210, 10, 1, 240, [(105, 3), (101, 2)])]
TEXTILE = [(241, 1, 2, 60, [(115, 3)]), (242, 3, 2, 75, [(115, 3), (133, 1)]), (243, 5, 1, 90, [(126, 2)]),
           (244, 2, 2, 75, [(123, 3)]), (245, 4, 2, 90, [(124, 2)])]

# Shops: the count is what the shop sells per batch; a batch pays the coin value of its good.
CAKE = [(310, 1, 1, 45, [(221, 2)]), (311, 3, 1, 75, [(221, 2), (222, 2), (223, 1)]),
        (312, 6, 1, 90, [(226, 2), (223, 1), (221, 1)])]
CHINESE = [(301, 1, 1, 60, [(221, 2), (112, 2)]), (302, 4, 1, 75, [(221, 2), (125, 2)]),
           (303, 6, 1, 90, [(118, 2), (125, 2), (112, 2)])]
WESTERN = [(304, 1, 1, 60, [(221, 2), (113, 2), (121, 1)]), (305, 3, 1, 75, [(122, 3), (225, 1)]),
           (306, 6, 1, 90, [(228, 1), (122, 2)])]
JAPANESE = [(307, 1, 1, 60, [(221, 1), (112, 2), (224, 1)]), (308, 2, 1, 75, [(125, 2), (221, 1), (122, 1)]),
            (309, 4, 1, 90, [(224, 2), (223, 1), (117, 1)])]
DRUGSTORE = [(313, 1, 1, 60, [(241, 2)]), (314, 2, 1, 75, [(116, 3), (223, 1)]),
             (315, 8, 1, 120, [(116, 2), (105, 1), (223, 1)])]
WINERY = [(316, 1, 1, 60, [(117, 3)]), (317, 3, 1, 90, [(117, 3), (223, 2)]),
          (318, 8, 1, 150, [(117, 3), (223, 1), (105, 1)])]
WEAPON = [(319, 1, 1, 75, [(201, 2), (132, 1)]), (320, 2, 1, 90, [(203, 2), (132, 1)]),
          (321, 4, 1, 120, [(204, 2), (202, 1), (132, 1)]), (322, 8, 1, 180, [(210, 1), (204, 2)])]
ARMOUR = [(323, 1, 1, 75, [(241, 2), (244, 1)]), (324, 2, 1, 90, [(245, 3)]),
          (325, 4, 1, 120, [(201, 2), (245, 1)]), (326, 7, 1, 180, [(203, 3), (202, 2)])]
SHOE = [(327, 1, 1, 60, [(241, 2)]), (328, 3, 1, 75, [(245, 2)]), (329, 6, 1, 120, [(245, 2), (204, 1)])]
HAT = [(330, 1, 1, 60, [(244, 2)]), (331, 4, 1, 90, [(243, 1), (244, 1)]), (332, 5, 1, 120, [(245, 2), (201, 2), (244, 1)])]
DESSERT = [(333, 1, 1, 60, [(117, 2), (223, 1)]), (334, 2, 1, 75, [(222, 2), (223, 1), (121, 1)]),
           (335, 5, 1, 120, [(122, 2), (222, 1), (225, 1), (223, 1)])]

# Common per-level tables
PRODUCER_STOCK = [30, 40, 50, 60, 75, 90, 110, 130, 160, 200]
PRODUCER_CART = [15, 20, 25, 30, 38, 46, 55, 65, 80, 100]
FACTORY_STOCK = [40, 55, 70, 85, 100, 120, 140, 165, 200, 250]
FACTORY_CART = [20, 26, 32, 40, 48, 58, 70, 85, 100, 120]
SHOP_STOCK = [30, 40, 50, 60, 75, 90, 110, 130, 160, 200]
SHOP_CART = [15, 20, 25, 30, 38, 46, 55, 65, 80, 100]
CART_SPEED = [3, 3, 3, 2, 2, 2, 2, 1, 1, 1]

# Gold for the town hall's levels, the prosperity each level needs and what it takes in items
TOWNHALL_PAY = [0, 5000, 12000, 25000, 45000, 80000, 130000, 200000, 300000, 450000,
                650000, 900000, 1200000, 1600000, 2000000]
TOWNHALL_PROSPERITY = [0, 200, 600, 1200, 2200, 3600, 5500, 8000, 11000, 15000,
                       20000, 26000, 33000, 41000, 50000]
TOWNHALL_TIME = [30, 120, 300, 600, 1200, 2400, 3600, 5400, 7200, 10800,
                 14400, 21600, 28800, 43200, 0]
# (item id, count) needed to reach the level, at most two
TOWNHALL_ITEMS = {6: [(451, 1)], 7: [(451, 1)], 8: [(451, 2)], 9: [(451, 2)],
                  10: [(451, 3), (452, 1)], 11: [(451, 3), (452, 1)], 12: [(451, 4), (452, 2)],
                  13: [(451, 4), (452, 2)], 14: [(451, 5), (452, 3)], 15: [(451, 6), (452, 3)]}
# Other kinds need blueprints for their higher levels
UPPER_LEVEL_ITEMS = {7: [(451, 1)], 8: [(451, 1)], 9: [(451, 2)], 10: [(451, 2), (452, 1)]}


def kind(l1, key, small, btype, name, desc, levels, unlock, limit, pay, pay_growth, time,
         prosperity, ui="", model=None, icon=None, water=0, steam=0, destroy=1, **extra):
    record = dict(l1=l1, key=key, small=small, btype=btype, name=name, desc=desc, levels=levels,
                  unlock=unlock, limit=limit, pay=pay, pay_growth=pay_growth, time=time,
                  prosperity=prosperity, ui=ui, model=model or "building_" + key,
                  icon=icon or "ui_B_" + key, water=water, steam=steam, destroy=destroy)
    record.update(extra)
    return record


def producer(l1, key, small, btype, name, desc, unlock, limit, pay, products, water=0, steam=0,
             stock=PRODUCER_STOCK, cart=PRODUCER_CART, time=TIME_NORMAL, prosperity_first=20):
    ui = {PRODUCE: "UI_build_production", FACTORY: "UI_build_factory", BUSINESS: "UI_build_business"}[btype]
    return kind(l1, key, small, btype, name, desc, 10, unlock, limit, pay, 1.8, time,
                grow(prosperity_first, prosperity_first // 2, 10), ui=ui, water=water, steam=steam,
                products=products, stock=stock, cart=cart, cartspeed=CART_SPEED,
                hero=btype in (FACTORY, BUSINESS))


KINDS = [
    # The town hall stands in every city from the start (the map's initial building).
    kind(100210, "townhall", 13, BASE, T("市政厅", "Town Hall", "市政廳"),
         T("城市的心脏。升级市政厅可解锁更多建筑与更高的建造上限。", "The heart of the city. Upgrade it to unlock more buildings and higher limits.", "城市的心臟。升級市政廳可解鎖更多建築與更高的建造上限。"),
         TOWNHALL_LEVELS, 1, unique(1), None, None, TOWNHALL_TIME, grow(50, 30, TOWNHALL_LEVELS),
         ui="UI_build_townhall", icon="ui_B_AdministrationCenter", destroy=0),

    # Tab 0: housing
    kind(100001, "house", 0, HOUSE, T("工人公寓", "Workers' Cottage", "工人公寓"),
         T("工人们的住所，提供繁荣度和兵员。", "Homes for the workers; adds prosperity and soldier places.", "工人們的住所，提供繁榮度和兵員。"),
         10, 1, limits(1, 3, 1), 800, 1.8, TIME_QUICK, grow(20, 12, 10),
         soldiers=grow(10, 5, 10)),
    kind(100002, "apartment", 34, HOUSE, T("高级公寓", "Brass Apartments", "高級公寓"),
         T("带暖气管道的公寓楼。", "Apartments with steam heating in every room.", "帶暖氣管道的公寓樓。"),
         10, 3, limits(3, 2, 2), 5000, 1.8, TIME_NORMAL, grow(45, 20, 10), water=30,
         soldiers=grow(25, 8, 10)),
    kind(100003, "garden_estate", 35, HOUSE, T("花园小区", "Garden Terrace", "花園小區"),
         T("绿树环绕的住宅区。", "Homes set among green gardens.", "綠樹環繞的住宅區。"),
         10, 5, limits(5, 2, 2), 15000, 1.8, TIME_NORMAL, grow(80, 30, 10), water=60, steam=30,
         soldiers=grow(40, 12, 10)),
    kind(100004, "villa", 36, HOUSE, T("别墅", "Clockwork Villa", "別墅"),
         T("工厂主们的别墅，大门由发条驱动。", "The mill owners' villa, its gates driven by clockwork.", "工廠主們的別墅，大門由發條驅動。"),
         10, 8, limits(8, 1, 2), 40000, 1.8, TIME_SLOW, grow(150, 50, 10), water=120, steam=80,
         soldiers=grow(60, 18, 10)),
    kind(100005, "mansion", 37, HOUSE, T("豪宅", "Aether Mansion", "豪宅"),
         T("城中最华贵的宅邸，屋顶上有以太灯塔。", "The grandest house in town, an aether beacon on its roof.", "城中最華貴的宅邸，屋頂上有以太燈塔。"),
         10, 11, limits(11, 1, 2), 90000, 1.8, TIME_SLOW, grow(260, 80, 10), water=200, steam=150,
         soldiers=grow(90, 25, 10)),

    # Tab 1: raw materials
    # A new city has one farm and room for a second; its level 2 needs no more than the first town hall.
    dict(producer(100011, "farm", 20, PRODUCE, T("农场", "Farm", "農場"),
                  T("种植小麦、蔬菜、棉花等作物。", "Grows wheat, vegetables, cotton and more.", "種植小麥、蔬菜、棉花等作物。"),
                  1, limits(1, 2, 2), 1500, FARM), center={2: 1}),
    producer(100030, "ranch", 18, PRODUCE, T("牧场", "Ranch", "牧場"),
             T("饲养牲畜，产出牛奶、鸡蛋、羊毛等。", "Raises livestock for milk, eggs, wool and more.", "飼養牲畜，產出牛奶、雞蛋、羊毛等。"),
             2, limits(2, 1, 3), 3000, RANCH, water=20),
    producer(100040, "sawmill", 19, PRODUCE, T("伐木场", "Sawmill", "伐木場"),
             T("采伐木材并收集橡胶。", "Fells timber and taps rubber.", "採伐木材並收集橡膠。"),
             1, limits(1, 1, 3), 1500, SAWMILL),
    producer(100050, "mine", 17, PRODUCE, T("矿场", "Mine", "礦場"),
             T("开采铜、铁、银、金和以太晶石。", "Digs copper, iron, silver, gold and aether crystal.", "開採銅、鐵、銀、金和以太晶石。"),
             3, limits(3, 1, 3), 6000, MINE, steam=20),

    # Tab 2: factories
    producer(100070, "food_works", 7, FACTORY, T("食品工厂", "Food Works", "食品工廠"),
             T("把农牧产品加工成面粉、奶油、砂糖等。", "Turns crops and livestock goods into flour, cream, sugar and more.", "把農牧產品加工成麵粉、奶油、砂糖等。"),
             1, limits(1, 1, 4), 5000, FOOD_WORKS, water=20, steam=20,
             stock=FACTORY_STOCK, cart=FACTORY_CART, time=TIME_SLOW, prosperity_first=30),
    producer(100060, "smeltery", 8, FACTORY, T("冶炼厂", "Smeltery", "冶煉廠"),
             T("把矿石冶炼成锭与零件。", "Smelts ore into ingots and parts.", "把礦石冶煉成錠與零件。"),
             4, limits(4, 1, 4), 20000, SMELTERY, water=60, steam=80,
             stock=FACTORY_STOCK, cart=FACTORY_CART, time=TIME_SLOW, prosperity_first=40),
    producer(100080, "textile_mill", 9, FACTORY, T("纺织厂", "Textile Mill", "紡織廠"),
             T("把棉花、羊毛、蚕茧和兽皮织成布料与皮革。", "Weaves cotton, wool, silk and hide into cloth and leather.", "把棉花、羊毛、蠶繭和獸皮織成布料與皮革。"),
             3, limits(3, 1, 4), 12000, TEXTILE, water=40, steam=40,
             stock=FACTORY_STOCK, cart=FACTORY_CART, time=TIME_SLOW, prosperity_first=35),

    # Tab 3: shops
    producer(100120, "bakery", 24, BUSINESS, T("发条面包房", "Clockwork Bakery", "發條麵包房"),
             T("出售面包和蛋糕，收入存入银行。", "Sells bread and cakes; takings go to the bank.", "出售麵包和蛋糕，收入存入銀行。"),
             1, limits(1, 1, 4), 3000, CAKE, water=10, stock=SHOP_STOCK, cart=SHOP_CART, prosperity_first=25),
    producer(100090, "noodle_house", 21, BUSINESS, T("锅炉面馆", "Boiler Noodle House", "鍋爐麵館"),
             T("出售包子、面条和火锅。", "Sells buns, noodles and hotpot.", "出售包子、麵條和火鍋。"),
             2, limits(2, 1, 4), 6000, CHINESE, water=20, stock=SHOP_STOCK, cart=SHOP_CART, prosperity_first=30),
    producer(100100, "bistro", 22, BUSINESS, T("煤气灯餐厅", "Gaslight Bistro", "煤氣燈餐廳"),
             T("出售馅饼、煎蛋卷和培根早餐。", "Sells pies, omelettes and bacon breakfasts.", "出售餡餅、煎蛋卷和培根早餐。"),
             3, limits(3, 1, 4), 10000, WESTERN, water=30, steam=20, stock=SHOP_STOCK, cart=SHOP_CART,
             prosperity_first=35),
    producer(100130, "apothecary", 25, BUSINESS, T("药剂店", "Apothecary", "藥劑店"),
             T("出售绷带、补剂和灵药。", "Sells bandages, tonics and elixirs.", "出售繃帶、補劑和靈藥。"),
             3, limits(3, 1, 4), 10000, DRUGSTORE, water=30, steam=20, stock=SHOP_STOCK, cart=SHOP_CART,
             prosperity_first=35),
    producer(100200, "hatter", 31, BUSINESS, T("帽子店", "Hatter", "帽子店"),
             T("出售羊毛帽、礼帽和护目镜头盔。", "Sells wool caps, top hats and goggle helms.", "出售羊毛帽、禮帽和護目鏡頭盔。"),
             4, limits(4, 1, 4), 16000, HAT, water=40, steam=40, stock=SHOP_STOCK, cart=SHOP_CART,
             prosperity_first=40),
    producer(100190, "cobbler", 30, BUSINESS, T("鞋店", "Cobbler", "鞋店"),
             T("出售布鞋、工装靴和弹簧靴。", "Sells slippers, work boots and spring-heeled boots.", "出售布鞋、工裝靴和彈簧靴。"),
             4, limits(4, 1, 4), 16000, SHOE, water=40, steam=40, stock=SHOP_STOCK, cart=SHOP_CART,
             prosperity_first=40),
    producer(100110, "tea_house", 23, BUSINESS, T("东洋茶屋", "Eastern Tea House", "東洋茶屋"),
             T("出售天妇罗、猪排饭和大福。", "Sells tempura, cutlet bowls and mochi.", "出售天婦羅、豬排飯和大福。"),
             5, limits(5, 1, 4), 25000, JAPANESE, water=60, steam=40, stock=SHOP_STOCK, cart=SHOP_CART,
             prosperity_first=50),
    producer(100180, "armourer", 29, BUSINESS, T("护甲店", "Armourer", "護甲店"),
             T("出售棉甲、皮甲与板甲。", "Sells gambesons, jerkins and plate.", "出售棉甲、皮甲與板甲。"),
             5, limits(5, 1, 4), 25000, ARMOUR, water=60, steam=60, stock=SHOP_STOCK, cart=SHOP_CART,
             prosperity_first=50),
    producer(100279, "sweet_shop", 32, BUSINESS, T("甜品店", "Sugar Works Parlour", "甜品店"),
             T("出售果脯、冰淇淋和蛋挞。", "Sells candied fruit, ice cream and tarts.", "出售果脯、冰淇淋和蛋撻。"),
             6, limits(6, 1, 4), 35000, DESSERT, water=80, steam=60, stock=SHOP_STOCK, cart=SHOP_CART,
             prosperity_first=60),
    producer(100170, "gunsmith", 28, BUSINESS, T("武器店", "Gunsmith", "武器店"),
             T("出售短棍、军刀、步枪和以太加农炮。", "Sells cudgels, sabres, rifles and aether cannons.", "出售短棍、軍刀、步槍和以太加農炮。"),
             6, limits(6, 1, 4), 40000, WEAPON, water=80, steam=100, stock=SHOP_STOCK, cart=SHOP_CART,
             prosperity_first=60),
    producer(100160, "winery", 27, BUSINESS, T("黄铜酒庄", "Brass Still Winery", "黃銅酒莊"),
             T("出售气酒、果酒和以太起泡酒。", "Sells cider, fruit wine and sparkling aether wine.", "出售氣酒、果酒和以太起泡酒。"),
             7, limits(7, 1, 4), 55000, WINERY, water=120, steam=100, stock=SHOP_STOCK, cart=SHOP_CART,
             prosperity_first=70),

    # Tab 4: utilities
    kind(100227, "herohouse", 1, MILITARY, T("英雄之家", "Hero Lodge", "英雄之家"),
         T("英雄休息的住所，休息时恢复体力。每座住所可容纳一位英雄。", "Where a hero rests and regains strength. Each lodge houses one hero.", "英雄休息的住所，休息時恢復體力。每座住所可容納一位英雄。"),
         5, 2, limits(2, 2, 2), 4000, 2.2, TIME_FIVE, grow(30, 15, 5), ui="UI_build_herohouse", water=20,
         recovery=[5, 7, 9, 12, 15], models=["building_herohouse_%d" % level for level in range(1, 6)]),
    kind(100021, "steam_pump", 2, BASE, T("蒸汽泵", "Steam Pump", "蒸汽泵"),
         T("为城市提供蒸汽。", "Supplies the city with steam.", "為城市提供蒸汽。"),
         5, 1, limits(1, 1, 3), 1200, 2.0, TIME_FIVE, grow(10, 5, 5), steam_add=grow(30, 15, 5)),
    kind(100022, "steam_works", 38, BASE, T("蒸汽工厂", "Steam Works", "蒸汽工廠"),
         T("大型锅炉群，提供大量蒸汽。", "A bank of great boilers for plenty of steam.", "大型鍋爐群，提供大量蒸汽。"),
         5, 4, limits(4, 1, 3), 15000, 2.0, TIME_FIVE, grow(20, 10, 5), water=40, steam_add=grow(80, 30, 5)),
    kind(100023, "steam_centre", 39, BASE, T("蒸汽中心", "Steam Centre", "蒸汽中心"),
         T("全城蒸汽网络的枢纽。", "The hub of the city's steam network.", "全城蒸汽網路的樞紐。"),
         5, 9, limits(9, 1, 3), 80000, 2.0, TIME_FIVE, grow(40, 20, 5), water=150, steam_add=grow(200, 60, 5)),
    kind(100024, "water_tower", 3, BASE, T("水塔", "Water Tower", "水塔"),
         T("为城市提供用水。", "Supplies the city with water.", "為城市提供用水。"),
         5, 1, limits(1, 1, 3), 1200, 2.0, TIME_FIVE, grow(10, 5, 5), water_add=grow(30, 15, 5)),
    kind(100025, "reservoir", 40, BASE, T("蓄水池", "Reservoir", "蓄水池"),
         T("储存大量清水的蓄水池。", "A great basin of clean water.", "儲存大量清水的蓄水池。"),
         5, 4, limits(4, 1, 3), 15000, 2.0, TIME_FIVE, grow(20, 10, 5), steam=40, water_add=grow(80, 30, 5)),
    kind(100026, "waterworks", 41, BASE, T("中央水站", "Central Waterworks", "中央水站"),
         T("全城供水网络的枢纽。", "The hub of the city's water network.", "全城供水網路的樞紐。"),
         5, 9, limits(9, 1, 3), 80000, 2.0, TIME_FIVE, grow(40, 20, 5), steam=150, water_add=grow(200, 60, 5)),
    kind(100225, "warehouse", 4, BASE, T("仓库", "Warehouse", "倉庫"),
         T("货车把产品运到这里储存，仓库越多每种货物的上限越高。", "Carts bring goods here; more warehouses hold more of each good.", "貨車把產品運到這裡儲存，倉庫越多每種貨物的上限越高。"),
         10, 1, limits(1, 1, 3), 3000, 1.8, TIME_NORMAL, grow(20, 10, 10), ui="UI_build_warehouse",
         stock=[100, 150, 200, 260, 330, 410, 500, 600, 720, 850]),
    kind(100237, "museum", 5, BASE, T("博物馆", "Museum", "博物館"),
         T("陈列收集到的珍品，集齐一套可领取钻石奖励。", "Shows your collectibles; complete a set for a diamond reward.", "陳列收集到的珍品，集齊一套可領取鑽石獎勵。"),
         3, 6, unique(6), 30000, 3.0, TIME_THREE, grow(80, 60, 3), ui="UI_build_museum", water=80, steam=60,
         destroy=0),
    kind(100247, "tech_centre", 11, BASE, T("科技中心", "Technology Centre", "科技中心"),
         T("研究提升产量、营收与运力的科技。", "Researches technologies for output, takings and haulage.", "研究提升產量、營收與運力的科技。"),
         5, 5, unique(5), 20000, 2.2, TIME_FIVE, grow(60, 30, 5), ui="UI_build_TechCenter", water=60, steam=60,
         destroy=0),
    kind(100249, "bank", 15, BASE, T("银行", "Bank", "銀行"),
         T("商店的收入存放在这里，点击取出金币。", "Shop takings gather here; tap to take the gold out.", "商店的收入存放在這裡，點擊取出金幣。"),
         10, 1, unique(1), 5000, 1.9, TIME_NORMAL, grow(30, 15, 10), ui="UI_build_bank", destroy=0,
         stock=[60000, 100000, 150000, 220000, 300000, 400000, 550000, 750000, 1000000, 1500000]),

    # Tab 5: military
    kind(100027, "barracks", 14, MILITARY, T("兵营", "Barracks", "兵營"),
         T("训练步兵、弓手、枪手和骑兵。兵营等级决定士兵等级。", "Trains infantry, archers, gunners and cavalry; its level sets the soldiers' level.", "訓練步兵、弓手、槍手和騎兵。兵營等級決定士兵等級。"),
         10, 3, unique(3), 8000, 1.8, TIME_SLOW, grow(40, 20, 10), ui="UI_build_barracks", water=30, steam=30,
         destroy=0, soldiers=grow(50, 30, 10)),
    kind(100259, "tavern", 16, MILITARY, T("酒馆", "Tavern", "酒館"),
         T("招募英雄的地方，酒馆等级越高，能遇到的英雄品质越好。", "Recruit heroes here; a higher level brings better heroes.", "招募英雄的地方，酒館等級越高，能遇到的英雄品質越好。"),
         5, 2, unique(2), 6000, 2.5, TIME_FIVE, grow(40, 20, 5), ui="UI_build_tavern", water=20, steam=10,
         destroy=0),
    kind(100220, "smithy", 26, MILITARY, T("铁匠铺", "Smithy", "鐵匠鋪"),
         T("用材料和金币打造装备。", "Forges equipment from materials and gold.", "用材料和金幣打造裝備。"),
         5, 4, unique(4), 12000, 2.2, TIME_FIVE, grow(50, 25, 5), ui="UI_build_smithy", water=40, steam=60,
         destroy=0),
]

# Tab 6: decorations (one level each; they are finished the moment they are put down)
DECORATIONS = [
    (100289, "wildflowers", 42, T("野花丛", "Wildflowers", "野花叢"), T("路边盛开的野花。", "Wildflowers by the roadside.", "路邊盛開的野花。"), 1, 300, 5),
    (100290, "flower_bed", 43, T("花坛", "Flower Bed", "花壇"), T("精心打理的花坛。", "A carefully tended flower bed.", "精心打理的花壇。"), 1, 600, 8),
    (100291, "roses", 44, T("玫瑰花架", "Rose Arbour", "玫瑰花架"), T("爬满玫瑰的铁艺花架。", "An iron arbour covered in roses.", "爬滿玫瑰的鐵藝花架。"), 2, 1200, 14),
    (100292, "brazier", 45, T("火盆", "Brazier", "火盆"), T("寒夜里温暖街角的火盆。", "A brazier that warms the corner on cold nights.", "寒夜裡溫暖街角的火盆。"), 2, 1500, 16),
    (100293, "shrubs", 46, T("灌木丛", "Shrubs", "灌木叢"), T("修剪整齐的灌木。", "Neatly clipped shrubs.", "修剪整齊的灌木。"), 3, 2000, 20),
    (100294, "rest_area", 47, T("休憩长椅", "Resting Bench", "休憩長椅"), T("铸铁长椅，供行人歇脚。", "A cast-iron bench for weary walkers.", "鑄鐵長椅，供行人歇腳。"), 3, 2500, 24),
    (100295, "ornamental_tree", 48, T("景观树", "Ornamental Tree", "景觀樹"), T("造型优美的景观树。", "A finely shaped ornamental tree.", "造型優美的景觀樹。"), 4, 3500, 30),
    (100296, "signal_tower", 49, T("信号塔", "Signal Tower", "訊號塔"), T("为飞艇指引航向的信号塔。", "A tower that guides airships home.", "為飛艇指引航向的訊號塔。"), 5, 6000, 45),
    (100297, "blossom_tree", 50, T("花树", "Blossom Tree", "花樹"), T("春天开满花朵的树。", "A tree that bursts into bloom in spring.", "春天開滿花朵的樹。"), 5, 5000, 40),
    (100298, "purple_plum", 51, T("紫叶李", "Purple-Leaf Plum", "紫葉李"), T("紫色叶子的观赏李树。", "An ornamental plum with purple leaves.", "紫色葉子的觀賞李樹。"), 6, 7000, 50),
    (100299, "sewer_grate", 52, T("下水道井盖", "Sewer Grate", "下水道井蓋"), T("刻着城徽的铸铁井盖，保持街道干净。", "A cast-iron grate stamped with the city crest.", "刻著城徽的鑄鐵井蓋，保持街道乾淨。"), 2, 1000, 12),
]

# Walker models for the houses: group k serves houses of level k + 1 (ten house levels).
WALKER_MODELS = [
    ["npc_worker_01", "npc_worker_02"],
    ["npc_worker_01", "npc_worker_02", "npc_porter_01"],
    ["npc_worker_02", "npc_porter_01", "npc_clerk_01"],
    ["npc_porter_01", "npc_clerk_01", "npc_lady_01"],
    ["npc_clerk_01", "npc_lady_01", "npc_gentleman_01"],
    ["npc_lady_01", "npc_gentleman_01", "npc_engineer_01"],
    ["npc_gentleman_01", "npc_engineer_01", "npc_aviator_01"],
    ["npc_engineer_01", "npc_aviator_01", "npc_lady_02"],
    ["npc_aviator_01", "npc_lady_02", "npc_gentleman_02"],
    ["npc_lady_02", "npc_gentleman_02", "npc_aviator_01"],
]
