"""Chapters and stages ("mapcopy.json", "mapcopyconfig.json") and the salvage-box loot
of each chapter ("randomitems.json").

Stage ids run 1..24 in play order (chapter c, stage s has id (c - 1) * 6 + s); stage 1 is
the tutorial battle. Each chapter's third and sixth stage have a boss (id 1500 + stage id).
A chapter's last stage unlocks nothing: the first stage of every chapter is open from the
start and the chapter map shows a chapter once the one before it is passed.
"""
from .text import T

STAGES_PER_CHAPTER = 6

CHAPTERS = [
    (1, T("锈蚀郊野", "The Rusted Outskirts", "鏽蝕郊野"),
     T("城墙外的废铁场里盘踞着强盗，清剿他们，让商路重新畅通。", "Bandits squat in the scrapyards outside the walls. Clear them out and reopen the trade road.", "城牆外的廢鐵場裡盤踞著強盜，清剿他們，讓商路重新暢通。"),
     [T("废铁场入口", "Scrapyard Gate", "廢鐵場入口"), T("生锈的铁轨", "Rusted Rails", "生鏽的鐵軌"), T("强盗营地", "Bandit Camp", "強盜營地"),
      T("倒塌的水塔", "Fallen Water Tower", "倒塌的水塔"), T("废弃车站", "Abandoned Station", "廢棄車站"), T("废铁之王的堡垒", "Fort of the Scrap King", "廢鐵之王的堡壘")],
     [T("强盗头目·铁钩", "Ironhook the Bandit Chief", "強盜頭目·鐵鉤"), T("废铁之王", "Rustjaw, King of Scrap", "廢鐵之王")]),
    (2, T("煤烟工业区", "The Soot District", "煤煙工業區"),
     T("浓烟滚滚的老工业区被暴徒占据，工厂主们请求你的援助。", "Thugs hold the smoking old mill district; the mill owners beg for your help.", "濃煙滾滾的老工業區被暴徒佔據，工廠主們請求你的援助。"),
     [T("烟囱小巷", "Chimney Alley", "煙囪小巷"), T("锅炉房", "Boiler Room", "鍋爐房"), T("煤仓", "Coal Bunker", "煤倉"),
      T("蒸汽管道", "Steam Mains", "蒸汽管道"), T("旧纺织厂", "Old Weaving Shed", "舊紡織廠"), T("黑烟工厂", "The Black Smoke Mill", "黑煙工廠")],
     [T("煤烟工头", "Foreman Sootwell", "煤煙工頭"), T("黑烟男爵", "Baron Blacksmoke", "黑煙男爵")]),
    (3, T("机械废墟", "The Automaton Ruins", "機械廢墟"),
     T("古老的机械城市中，失控的机兵仍在巡逻。", "In an ancient machine city, rogue automatons still walk their rounds.", "古老的機械城市中，失控的機兵仍在巡邏。"),
     [T("生锈的大门", "Rusted Gates", "生鏽的大門"), T("齿轮广场", "Gear Plaza", "齒輪廣場"), T("铆钉工坊", "Rivet Works", "鉚釘工坊"),
      T("静默钟楼", "Silent Clock Tower", "靜默鐘樓"), T("机兵仓库", "Automaton Depot", "機兵倉庫"), T("中枢熔炉", "The Core Furnace", "中樞熔爐")],
     [T("铆钉巨像", "Rivet Colossus Mk. III", "鉚釘巨像"), T("熔炉守护者", "Forge Warden Mk. IX", "熔爐守護者")]),
    (4, T("以太高地", "The Aether Heights", "以太高地"),
     T("浮空岛上的以太狂信徒企图掌控以太之源，阻止他们！", "Aether zealots on the floating isles would seize the source of aether. Stop them!", "浮空島上的以太狂信徒企圖掌控以太之源，阻止他們！"),
     [T("浮空栈桥", "Sky Pier", "浮空棧橋"), T("晶石矿脉", "Crystal Veins", "晶石礦脈"), T("风暴平台", "Storm Deck", "風暴平臺"),
      T("辉光神殿", "Glowing Temple", "輝光神殿"), T("以太之井", "Aether Well", "以太之井"), T("天穹王座", "Throne of the Sky", "天穹王座")],
     [T("风暴大祭司", "Storm Priest Zephyrine", "風暴大祭司"), T("以太君主", "Aether Sovereign Azura", "以太君主")]),
]

# Victory rewards by stage position in its chapter: (item id, count at chapter 1); gold and
# manuals grow with the chapter. Some stages also give a fixed extra.
STAGE_REWARDS = {
    1: [(269, 500), (401, 1)],
    2: [(269, 700), (421, 2)],
    3: [(269, 1000), (401, 2), (424, 2)],
    4: [(269, 1200), (422, 2)],
    5: [(269, 1500), (401, 2), (423, 1)],
    6: [(269, 2500), (402, 1), (411, 1)],
}
CHAPTER_EXTRA = {1: [(451, 1)], 2: [(441, 1)], 3: [(412, 1)], 4: [(452, 1)]}

# Idle-battle drops by chapter: (item id, count, weight); one drop every 15 s
IDLE_DROPS = {
    1: [(269, 40, 50), (401, 1, 18), (421, 1, 12), (424, 1, 10), (611, 1, 2), (612, 1, 2), (270, 1, 3), (411, 1, 3)],
    2: [(269, 70, 50), (401, 1, 14), (402, 1, 4), (422, 1, 10), (423, 1, 8), (616, 1, 2), (617, 1, 2), (270, 1, 3), (411, 1, 4), (451, 1, 3)],
    3: [(269, 110, 50), (402, 1, 12), (425, 1, 8), (426, 1, 8), (427, 1, 6), (621, 1, 2), (622, 1, 2), (270, 2, 3), (412, 1, 3), (451, 1, 3)],
    4: [(269, 160, 50), (402, 1, 10), (403, 1, 3), (428, 1, 8), (429, 1, 6), (430, 1, 2), (626, 1, 2), (631, 1, 2), (270, 2, 4), (413, 1, 2), (452, 1, 2)],
}

# Salvage-box loot of the player's current chapter: (item id, weight, count); daily limit
BOX_LOOT = {
    1: ([(269, 40, 300), (270, 6, 2), (401, 16, 1), (421, 14, 2), (613, 4, 1), (614, 4, 1), (615, 4, 1), (441, 2, 1), (801, 10, 1)], 20),
    2: ([(269, 40, 500), (270, 6, 3), (401, 12, 2), (423, 12, 1), (618, 4, 1), (619, 4, 1), (620, 4, 1), (441, 2, 1), (802, 8, 1), (451, 3, 1)], 20),
    3: ([(269, 40, 800), (270, 6, 4), (402, 10, 1), (425, 12, 1), (623, 4, 1), (624, 4, 1), (625, 4, 1), (442, 1, 1), (803, 6, 1), (451, 4, 1)], 24),
    4: ([(269, 40, 1200), (270, 6, 5), (402, 10, 2), (428, 10, 1), (627, 3, 1), (628, 3, 1), (629, 3, 1), (630, 3, 1),
         (632, 3, 1), (633, 3, 1), (634, 3, 1), (635, 3, 1), (442, 1, 1), (804, 4, 1), (452, 2, 1)], 24),
}
