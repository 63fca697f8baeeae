"""The tutorial: twenty guides of steps, written to guides.xml (simplified Chinese),
guides_en.xml and guides_ct.xml, which differ only in their texts.

A guide is a list of steps run in order; each step has a type (what it does) and an
after-condition (what ends it). The game stores the step it has reached and, at the next
start, moves on by a fixed table of thresholds: a restart at or past a guide's threshold
goes on with the next guide, below it starts the guide again (guides 6, 9 and 17 skip the
pairs already seen instead). So the tap that changes the city for good (OK under a new
building, OK under new roads) is followed directly by the step at the threshold.
"""
from .text import T

# Step types
OPENUI, CLICKBTN, ADDANI, ADDTEXT, CLOSEUI, REMOVEBTN, REMOVEANI, REMOVETEXT = range(8)
STARTMODE, REMOVEMODE, CLICKBTN_BAG, CLICKBTN_QUEST, MAPTILE, REMOVEMAPTILE = range(8, 14)
CLICKSTRUCTURE, FOCUSSTRUCTURE, FOCUSINPUTFIELD, OPENEYE, CLOSEEYE = range(14, 19)
ADDTEXT_FULLSCREEN, CLOSEMAINCANVAS, OPENMAINCANVAS, FOCUSTEIJIANGPU, PLAYMOVIE, RUNGUIDE = range(19, 25)

# After-conditions
AC_NEXT, AC_WAIT, AC_CHOICE, AC_BOARD, AC_ROAD, AC_PLACE, AC_NONE, AC_BUILT, AC_TAP = range(9)
AC_EVENT = 10

# Border and finger kinds, dialog heads
BORDER_NORMAL, BORDER_CREATE = 12, 7
FINGER_CLICK, FINGER_SLIDE_HOR = 0, 3
LEADER, ENGINEER = 6, 3

# Building kinds the guides build and the cells they go on (all in the open land)
FARM, HERO_HOUSE, TAVERN, BARRACKS = 100011, 100227, 100259, 100027
TOWN_HALL_SMALL, BARRACKS_SMALL, TAVERN_SMALL = 13, 14, 16
FARM_CELL = (42, 30)
ROAD_CELLS = [(41, 31), (42, 31), (43, 31)]
HERO_HOUSE_CELL = (34, 35)
TAVERN_CELL = (37, 35)
BARRACKS_CELL = (40, 35)

BOTTOM = "UI_MainMenu_Bottom"
TOP = "UI_HeadInfo"
RIGHT = "UI_Folder_Right"


def step(kind, ac=AC_NEXT, **fields):
    record = {"type": kind, "stepAfterCondition": ac}
    record.update(fields)
    return record


def text(words, ac=AC_BOARD, direction=4, npc=LEADER):
    return step(ADDTEXT, ac, stepString=words, direction=direction, showGirl=npc)


def remove_text():
    return step(REMOVETEXT)


def say(words, npc=LEADER):
    """A dialog the player taps away: a self-contained pair."""
    return [text(words, npc=npc), remove_text()]


def lit(panel, name, border=BORDER_NORMAL):
    """Lights an object and points at it; its click ends the pair."""
    return [step(CLICKBTN, stepString=panel, buttonStr=name, animationType=border),
            step(ADDANI, AC_NONE, animationType=FINGER_CLICK, posType=1)]


def remove_finger():
    return step(REMOVEANI)


def card(template):
    """The build menu's card of a kind, moved first, lit; its tap selects the kind."""
    return [step(CLICKSTRUCTURE, posType=template, animationType=BORDER_NORMAL),
            step(ADDANI, AC_NONE, animationType=FINGER_CLICK, posType=1)]


def cells(points, ac, finger=FINGER_CLICK):
    """The camera slides to the cells and marks them; the finger waits on the first."""
    poses = ",".join("%d,%d" % p for p in points)
    return [step(MAPTILE, mapTilePoses=poses),
            step(ADDANI, ac, animationType=finger, posType=0)]


def pad(count):
    """Steps that do nothing: they keep a guide's threshold where the restart table has it."""
    return [step(REMOVEBTN) for _ in range(count)]


def run(guide):
    return step(RUNGUIDE, posType=guide)


def build(template, tab, cell, intro, done, next_guide):
    """Build a kind on a cell and finish it at once: Build, the kind's tab, its card, Create,
    the cell, OK (the change; the threshold follows), then the new building and Speed Up."""
    steps = say(intro)
    steps += lit(BOTTOM, "btnStructure") + [remove_finger()]
    steps += lit("UI_BuildingList", "Tab%d" % tab) + card(template)
    steps += lit("UI_BuildingList", "BtnCreate")
    steps += cells([cell], AC_PLACE) + [remove_finger(), step(REMOVEMAPTILE)]
    steps += lit("UI_BuildingOption", "btn_ok")
    change = len(steps)
    steps += [remove_finger(), step(FOCUSSTRUCTURE, AC_BUILT, posType=0)]
    steps += lit("UI_build_SpeedupAndEnter", "BtnSpeedUp") + [remove_finger()]
    steps += say(done) + [run(next_guide)]
    return steps, change


def short_build(template, tab, cell, done, next_guide):
    """The same without the words before it; the marked cell and OK without a finger."""
    steps = lit(BOTTOM, "btnStructure") + lit("UI_BuildingList", "Tab%d" % tab) + card(template)
    steps += lit("UI_BuildingList", "BtnCreate")
    steps += [step(MAPTILE, AC_PLACE, mapTilePoses="%d,%d" % cell),
              step(CLICKBTN, AC_NONE, stepString="UI_BuildingOption", buttonStr="btn_ok", animationType=BORDER_NORMAL)]
    change = len(steps)
    steps += [remove_finger(), step(REMOVEMAPTILE), step(FOCUSSTRUCTURE, AC_BUILT, posType=0)]
    steps += lit("UI_build_SpeedupAndEnter", "BtnSpeedUp") + [remove_finger()]
    steps += say(done) + [run(next_guide)]
    return steps, change


# ---------------------------------------------------------------- the guides


def guide_1():
    """The opening: the movie, the eyes opening on the city, the first words."""
    return [
        step(CLOSEMAINCANVAS),
        step(PLAYMOVIE, stepString="guide_intro"),
        step(OPENEYE, AC_WAIT, waitTime=1000),
        # The interface (the board with it) is hidden until the eyes open: these texts are timed.
        step(ADDTEXT_FULLSCREEN, AC_WAIT, waitTime=3000,
             stepString=T("……蒸汽声。我还活着？", "...the hiss of steam. Am I alive?", "……蒸汽聲。我還活著？"),
             direction=0),
        step(CLOSEEYE, AC_WAIT, waitTime=1000),
        step(OPENEYE, AC_WAIT, waitTime=1000),
        step(ADDTEXT_FULLSCREEN, AC_WAIT, waitTime=3000,
             stepString=T("浓雾散去，一座小城出现在眼前。", "The fog lifts, and a small town lies below.",
                          "濃霧散去，一座小城出現在眼前。"), direction=1),
        step(OPENMAINCANVAS, AC_WAIT, waitTime=2200),
        text(T("市长，欢迎来到蒸汽港！这座城市等待着你的规划。",
               "Welcome to Steamhaven, Mayor! This town waits for your plans.",
               "市長，歡迎來到蒸汽港！這座城市等待著你的規劃。")),
        remove_text(),
        run(2),
    ], None


def guide_2():
    return build(FARM, 1, FARM_CELL,
                 T("城里的人需要粮食。我们先建一座农场。", "Our people need food. Let us build a farm first.",
                   "城裡的人需要糧食。我們先建一座農場。"),
                 T("农场建好了，很快就会开始生产。", "The farm stands, and it will soon start producing.",
                   "農場建好了，很快就會開始生產。"), 3)


def guide_3():
    road = ",".join("%d,%d" % p for p in ROAD_CELLS)
    steps = pad(2) + say(T("农场需要道路把粮食送进仓库。", "The farm needs a road to the warehouse.",
                           "農場需要道路把糧食送進倉庫。"))
    steps += say(T("道路由一格一格的路面组成。", "A road is laid one tile at a time.", "道路由一格一格的路面組成。"))
    steps += lit(BOTTOM, "btnRoad") + [remove_finger()]
    steps += lit(BOTTOM, "roadbtn_0") + [remove_finger()]
    steps += [step(MAPTILE, mapTilePoses=road),
              step(ADDANI, AC_ROAD, animationType=FINGER_SLIDE_HOR, posType=0),
              remove_finger(), step(REMOVEMAPTILE)]
    steps += lit(BOTTOM, "btn_createroad_ok")
    change = len(steps)
    steps += lit(BOTTOM, "btn_returnmainmenu") + [remove_finger()]
    steps += say(T("道路连通了，马车会沿着它运送货物。", "The road is joined: carts will carry the goods along it.",
                   "道路連通了，馬車會沿著它運送貨物。")) + [run(4)]
    return steps, change


def guide_4():
    return build(HERO_HOUSE, 4, HERO_HOUSE_CELL,
                 T("英雄需要住处。建一座英雄之家吧。", "Heroes need a home. Build a Hero Lodge.",
                   "英雄需要住處。建一座英雄之家吧。"),
                 T("英雄之家建好了。", "The Hero Lodge stands.", "英雄之家建好了。"), 5)


def guide_5():
    return build(TAVERN, 5, TAVERN_CELL,
                 T("酒馆里能招募到英雄。", "Heroes are hired at the tavern.", "酒館裡能招募到英雄。"),
                 T("酒馆开张了！", "The tavern is open!", "酒館開張了！"), 6)


def guide_6():
    """The top bar, one pair a part."""
    steps = say(T("看看城市的状态。", "Here is how the town stands.", "看看城市的狀態。"))
    steps += say(T("这是你的金币，建造和招募都要花费金币。", "This is your gold: building and hiring cost gold.",
                   "這是你的金幣，建造和招募都要花費金幣。"))
    steps += say(T("这是钻石，可以加速建造。", "These are diamonds: they speed up building.",
                   "這是鑽石，可以加速建造。"))
    steps += say(T("繁荣度随着城市的建设而提升。", "Prosperity rises as the town grows.",
                   "繁榮度隨著城市的建設而提升。"))
    steps += say(T("水和蒸汽供应所有建筑。", "Water and steam supply every building.",
                   "水和蒸汽供應所有建築。"))
    change = len(steps)
    steps += [run(7)]
    return steps, change


def guide_7():
    """The town's name."""
    steps = [text(T("给你的城市起个名字吧。", "Give your town a name.", "給你的城市起個名字吧。")),
             step(FOCUSSTRUCTURE, AC_TAP, posType=TOWN_HALL_SMALL)]
    steps += lit("UI_build_townhall", "Btn_EditCityName")
    steps += [step(FOCUSINPUTFIELD, AC_NONE, stepString="UI_build_townhall_rename", buttonStr="Input",
                   animationType=BORDER_NORMAL)]
    steps += lit("UI_build_townhall_rename", "BtnOK")
    change = len(steps)
    steps += [remove_text(), remove_finger(), step(CLOSEUI, stepString="UI_build_townhall")]
    steps += say(T("好名字！", "A fine name!", "好名字！")) + [run(8)]
    return steps, change


def guide_8():
    return short_build(BARRACKS, 5, BARRACKS_CELL,
                       T("兵营建好了，可以训练士兵了。", "The barracks stand: soldiers can be trained.",
                         "兵營建好了，可以訓練士兵了。"), 9)


def guide_9():
    """The right-hand menu, one pair a part; the end of the main tutorial."""
    steps = say(T("最后，看看右边的菜单。", "Last, the menu on the right.", "最後，看看右邊的菜單。"))
    steps += lit(RIGHT, "BtnShowOrHide")
    steps += say(T("任务会指引你发展城市，完成任务可以领取奖励。",
                   "Quests guide the town's growth and pay rewards.", "任務會指引你發展城市，完成任務可以領取獎勵。"))
    steps += say(T("邮件和商店也在这里。", "Mail and the shop are here too.", "郵件和商店也在這裡。"))
    steps += [text(T("城市交给你了，市长！", "The town is yours, Mayor!", "城市交給你了，市長！"))]
    change = len(steps)
    steps += [run(-1)]
    return steps, change


def guide_10():
    """The battle tutorial opens on the chapter map."""
    steps = [step(OPENUI, stepString="UI_map")]
    steps += say(T("这是征战地图，每一关都有敌人把守。", "This is the campaign map: every stage is held by foes.",
                   "這是征戰地圖，每一關都有敵人把守。"), npc=ENGINEER)
    steps += [step(CLOSEUI, stepString="UI_map"), run(11)]
    return steps, None


HERO_HOUSE_SMALL = 1  # the hero lodge's small type


def guide_11():
    """The main quest's panel from its side panel; the farm's goal, reached, is claimed."""
    steps = say(T("先领取主线任务的奖励。", "First claim the main quest's reward.", "先領取主線任務的獎勵。"))
    steps += lit("MainTaskPanel", "Body") + lit("UI_task", "btnMain0")
    steps += lit("UI_task", "BtnClose") + [remove_finger()]
    return steps + [run(12)], None


def guide_12():
    """Infantry at the barracks: the most the tutorial gives (50), free."""
    steps = say(T("去兵营训练一些步兵。", "Train some infantry at the barracks.", "去兵營訓練一些步兵。"))
    steps += [step(FOCUSSTRUCTURE, AC_TAP, posType=BARRACKS_SMALL)]
    steps += lit("UI_build_barracks", "BtnMax") + lit("UI_build_barracks", "BtnDrill")
    return steps + [run(13)], None


def guide_13():
    """The tavern's first card is the tutorial's hero, free. The barracks' panel closes first,
    so a restart (which starts the guide again in the city) finds the same steps."""
    steps = [step(CLOSEUI, stepString="UI_build_barracks")]
    steps += say(T("再去酒馆招募一位英雄。", "Now hire a hero at the tavern.", "再去酒館招募一位英雄。"))
    steps += [step(FOCUSSTRUCTURE, AC_TAP, posType=TAVERN_SMALL)]
    steps += lit("UI_build_tavern", "BtnBuy")
    return steps + [run(14)], None


def guide_14():
    """The new hero has moved into the lodge; then the choice: fight now or leave it for later."""
    steps = [step(CLOSEUI, stepString="UI_build_tavern")]
    steps += say(T("新英雄已经住进了英雄之家。", "The new hero has moved into the Hero Lodge.",
                   "新英雄已經住進了英雄之家。"))
    steps += [step(FOCUSSTRUCTURE, AC_TAP, posType=HERO_HOUSE_SMALL)]
    steps += lit("UI_build_herohouse", "btnClose_Back") + [remove_finger()]
    steps += [text(T("英雄已经准备好了。现在就出征吗？", "The hero is ready. Set out now?",
                     "英雄已經準備好了。現在就出征嗎？"), AC_CHOICE, direction=6)]
    steps[-1]["afterBtnParams"] = "15,20"
    return steps + [run(20)], None


def guide_15():
    """Stage 1's set-up: the map button, chapter 1, the stage, Enter, the hero, every
    infantryman, Start. The chapter, the stage, the hero pick and the slider are lit
    without a finger, so Start's tap is followed by the threshold."""
    steps = lit(BOTTOM, "BtnGoMap")
    steps += [step(CLICKBTN, AC_NONE, stepString="UI_map", buttonStr="Btn", animationType=BORDER_NORMAL),
              step(CLICKBTN, AC_NONE, stepString="UI_map", buttonStr="level1", animationType=BORDER_NORMAL)]
    steps += lit("UI_pve_tuitu_monster", "BtnEnter")
    steps += [step(CLICKBTN, AC_NONE, stepString="UI_pve_tuitu_hero", buttonStr="BtnAutoGetHero",
                   animationType=BORDER_NORMAL),
              step(CLICKBTN, AC_EVENT, stepString="UI_pve_tuitu_hero", buttonStr="Slider",
                   animationType=BORDER_NORMAL)]
    steps += lit("UI_pve_tuitu_hero", "BtnStartCombat")
    change = len(steps)
    return steps + [remove_finger(), run(16)], change


def guide_16():
    """The battle, won, and its result; back in the town."""
    steps = pad(4)
    # The battle is watched without the mask; the result is masked but for its quit.
    steps += [step(STARTMODE), step(REMOVEMODE, AC_EVENT), step(STARTMODE)]
    steps += say(T("战斗胜利！", "Victory!", "戰鬥勝利！"), npc=ENGINEER)
    steps += pad(34 - len(steps) - 2)
    steps += lit("UI_pve_tuitu", "BtnEndQuit")
    change = len(steps)
    return steps + [remove_finger(), step(CLOSEUI, stepString="UI_map"), run(17)], change


def guide_17():
    """The bag, one pair a part: each pair opens the bag itself, so a restart may skip any."""
    def shown(words):
        return [step(OPENUI, stepString="UI_bag"), text(words)]

    steps = say(T("战利品放进了背包。", "The spoils went into the bag.", "戰利品放進了背包。"))
    steps += shown(T("这里能看到所有物品。", "Every item is listed here.", "這裡能看到所有物品。"))
    steps += shown(T("物品按种类分在各个标签下。", "The tabs sort the items by kind.", "物品按種類分在各個標籤下。"))
    steps += shown(T("点击物品可以出售。", "Tap an item to sell it.", "點擊物品可以出售。"))
    steps += [remove_text(), step(CLOSEUI, stepString="UI_bag")]
    change = len(steps)
    return steps + [run(18)], change


def guide_18():
    """An idle battle on stage 1: the map button, chapter 1, the won stage, the hero pick,
    Start (the threshold follows); then its view, closed, and the battle runs on."""
    steps = say(T("英雄可以在已通过的关卡挂机。", "Heroes can hold a won stage for spoils.",
                  "英雄可以在已通過的關卡掛機。"), npc=ENGINEER)
    steps += lit(BOTTOM, "BtnGoMap") + lit("UI_map", "Btn") + lit("UI_map", "level1")
    steps += lit("UI_pve_guaji_main1", "BtnAutoGetHero") + lit("UI_pve_guaji_main1", "BtnStart")
    steps = pad(22 - len(steps)) + steps
    change = len(steps)
    steps += [remove_finger()] + lit("UI_pve_guaji", "BtnClose") + [remove_finger()]
    steps += say(T("挂机会一直进行，战利品稍后在地图上领取。",
                   "The idle battle goes on by itself; its spoils are collected on the map later.",
                   "掛機會一直進行，戰利品稍後在地圖上領取。"), npc=ENGINEER)
    steps += [step(CLOSEUI, stepString="UI_map")]
    return steps + [run(19)], change


def guide_19():
    """A hero's level-up with the experience the battle paid."""
    steps = say(T("用经验道具提升英雄等级。", "Raise a hero's level with experience items.",
                  "用經驗道具提升英雄等級。"))
    steps += lit(BOTTOM, "btnHeros") + lit("GoList", "0")
    steps += lit("UI_hero_individual", "1") + lit("UI_hero_individual", "BtnUpgrade")
    steps = pad(17 - len(steps)) + steps
    change = len(steps)
    steps += [remove_finger(), step(CLOSEUI, stepString="UI_hero_individual"),
              step(CLOSEUI, stepString="UI_hero_mainmenu")]
    return steps + [run(20)], change


def guide_20():
    steps = say(T("你已经掌握了城市和战斗的基本方法。祝你好运，市长！",
                  "You know the ways of town and battle now. Good luck, Mayor!",
                  "你已經掌握了城市和戰鬥的基本方法。祝你好運，市長！"), npc=ENGINEER)
    return steps + [run(-1)], None


# (id, name, builder, threshold: the step a restart moves on from, None for none)
GUIDES = [
    (1, "opening", guide_1, None),
    (2, "farm", guide_2, 17),
    (3, "roads", guide_3, 18),
    (4, "hero lodge", guide_4, 17),
    (5, "tavern", guide_5, 17),
    (6, "top bar", guide_6, 10),
    (7, "town name", guide_7, 7),
    (8, "barracks", guide_8, 10),
    (9, "right menu", guide_9, 9),
    (10, "campaign map", guide_10, None),
    (11, "main quest", guide_11, None),
    (12, "infantry", guide_12, None),
    (13, "first hero", guide_13, None),
    (14, "hero moves in", guide_14, None),
    (15, "stage set-up", guide_15, 10),
    (16, "first battle", guide_16, 34),
    (17, "bag", guide_17, 10),
    (18, "idle battle", guide_18, 22),
    (19, "level-up", guide_19, 17),
    (20, "closing words", guide_20, None),
]


def build_guides():
    """[(id, name, steps)], each guide checked against its threshold."""
    out = []
    for guide_id, name, builder, threshold in GUIDES:
        steps, change = builder()
        assert steps[-1]["type"] == RUNGUIDE, guide_id
        if threshold is not None and change is not None:
            assert change == threshold, "guide %d: the change is followed by step %d, not %d" % (
                guide_id, change, threshold)
        out.append((guide_id, name, steps))
    return out
