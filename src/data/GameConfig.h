#pragma once
// The game's static configuration: the codes of building kinds, item kinds,
// classes, states and quest triggers (their numbers are stored in the save,
// the data files and server messages, so they bind), fixed ids and limits,
// the tables built once at start-up, and the values read from the
// configuration text "gameconfig.txt" and the hero names "heronames.txt".
//
//   if (t.smallType == EnumValue(GameConfig::SMALLTYPES::TownHall)) ...
//   std::string label = FormatText(GameConfig::QualityColor[item.quality], name);
//
// Records keep their kinds as plain 32-bit integers; EnumValue turns an
// enumeration member into that number.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/records/RecordResult.h"

// The stored number of an enumeration member.
template <class E>
requires std::is_enum_v<E>
constexpr int32_t EnumValue(E e) { return static_cast<int32_t>(e); }

class GameConfig {
public:
    GameConfig() = delete;

    // ------------------------------------------------------------ enumerations
    // The kind of a building (a building template's small type).
    enum class SMALLTYPES : int32_t {
        House = 0,
        HeroHouse = 1,
        Steam = 2,
        Water = 3,
        Depot = 4,
        Museum = 5,
        Wall = 6,
        Food = 7,
        Smeling = 8,
        Textile = 9,
        ResearchCenter = 10,
        TechnologyCenter = 11,
        TaskBoard = 12,
        TownHall = 13,
        Barrack = 14,
        Bank = 15,
        Tavern = 16,
        Mine = 17,
        Rangeland = 18,
        Sawmill = 19,
        Farm = 20,
        ChineseFood = 21,
        WesternFood = 22,
        JapaneseFood = 23,
        CakeShop = 24,
        Drugstore = 25,
        Tiejiangpu = 26,  // smithy
        Chateau = 27,
        Weapon = 28,
        Armor = 29,
        Shoe = 30,
        Hat = 31,
        DessertShop = 32,
        ZhuangShi = 33,          // decoration
        Gaojigongyu = 34,        // high-grade apartment
        Huayuanxiaoqu = 35,      // garden estate
        Bieshu = 36,             // villa
        Haozhai = 37,            // mansion
        Zhengqigongchang = 38,   // steam works
        Zhegnqizhongxin = 39,    // steam centre
        Xushuichi = 40,          // reservoir
        Zhongyangshuizhan = 41,  // central waterworks
        Yehua = 42,              // wild flowers
        Xiaohuatan = 43,         // flower bed
        Qiangwei = 44,           // roses
        Huopeng = 45,
        Guanmu = 46,       // shrubs
        Xiuxiqu = 47,      // rest area
        Jingguanshu = 48,  // ornamental tree
        Xinhaota = 49,     // signal tower
        Huashu = 50,       // flowering tree
        Ziyeli = 51,       // purple-leaf plum
        Xiashuidao = 52,   // sewer
        None = 53,
    };

    // The family of a building; 1 to 3 are also the production-buff advert types.
    enum class BUILDINGTYPE : int32_t {
        House = 0,
        Produce = 1,  // raw-material buildings
        Factory = 2,
        Business = 3,  // shops
        Military = 4,
        BaseBuilding = 5,
        Deck = 6,
    };

    // What the hero-selection panel picks heroes for.
    enum class SelectHeroUIType : int32_t { TuiTu = 0, GuaJi = 1 };

    enum class ItemTypes : int32_t {
        GoldCoin = 0,
        Equip = 1,
        BusinessItem = 2,
        Jiandinpin = 3,
        Yuanliao = 4,  // raw material
        QuestionItem = 5,
        Dianquan = 6,
        Daoju = 7,
        Shoucangpin = 8,  // collectible
        Baoxiang = 9,     // chest
        Headicon = 10,
        Lihe = 11,        // gift box
        Jiagongpin = 12,  // processed goods
        Material = 13,
    };

    enum class RoleType : int32_t { Hero = 0, Soldier = 1, Monster = 2, Boss = 3 };

    enum class SoldierType : int32_t { infantry = 0, archer = 1, gunner = 2, cavalry = 3 };

    enum class ClazzType : int32_t {
        JIANSHI = 0,          // swordsman
        YONGSHI = 1,          // warrior
        GONGJIANSHOU = 2,     // archer
        QIANGSHOU = 3,        // gunner
        SHUANGQIANGSHOU = 4,  // two-gun gunner
        QISHI = 5,            // knight
        NONE = 6,             // any class
    };

    // Which value of a fighter attribute is asked for.
    enum class AttrType : int32_t { AddValue = 0, OrgValue = 1, AllValue = 2 };

    // Animation actions of fighters and walkers; model records index their animation names by it.
    enum class ActionType : int32_t {
        Stand = 0,
        WalkLeftUp = 1,
        WalkRightUp = 2,
        WalkLeftDown = 3,
        WalkRightDown = 4,
        AttackStandby = 5,
        TakeOutWeapon = 6,
        Buff = 7,
        AttackReady = 8,
        AttackRun = 9,
        Attack = 10,
        BeAttack = 11,
        Dead = 12,
        OnhookWalk = 13,
        Win = 14,
        Lose = 15,
        Common = 16,
    };

    enum class ItemUseEffect : int32_t { NONE = 0, OpenBox = 1, AddHeroExp = 2 };

    // There is no 0.
    enum class MailType : int32_t { NoAttachment = 1, Attachment = 2, CdKey = 3 };

    enum class MailState : int32_t { UnRead = 0, Read = 1, UnReadUnGet = 2, ReadUnGet = 3, ReadGet = 4 };

    enum class EQUIPTYPE : int32_t {
        SingleHandWeapon = 0,
        HandsWeapon = 1,
        DoubleGun = 2,
        LongHandleWeapon = 3,
        Bow = 4,
        Gun = 5,
        Weapon2 = 6,
        Cloth = 7,
        Hat = 8,
        Shoes = 9,
    };

    // A hero's equipment slots.
    enum class BODYEQUIPPOS : int32_t { Head = 0, Body = 1, MainHand = 2, TomeOfTheDawn = 3, Shank = 4 };

    // Index of a fighter property (equipment property lists, power weights).
    enum class ROLEPROPERTY : int32_t { HP = 0, ATTACK = 1, DEFENSE = 2, CRIT = 3, AVOIDCRIT = 4 };

    enum class SkillEffectType : int32_t {
        None = 0,
        Damage = 1,
        Combo = 2,
        Attack = 3,
        Hp = 4,
        Defenes = 5,
        Crit = 6,
        Avoidcrit = 7,
        HIT = 8,
        DODGE = 9,
        Puncture = 10,
    };

    // When a skill fires.
    enum class SkillTrrigerCondtion : int32_t {
        Null = 0,
        Round = 1,
        HpBelow = 2,
        HpAbov = 3,
        SoliderDeath = 4
    };

    enum class SkillAttackFuncEnum : int32_t {
        Acher1 = 1,
        Acher2 = 2,
        Acher3 = 3,
        Acher4 = 4,
        gun1 = 5,
        gun2 = 6,
        gun3 = 7,
        rider1 = 8,
        rider2 = 9,
        footman2 = 10,
        gun4 = 11,
        gun5 = 12,
    };

    enum class SkillBuffEffectType : int32_t {
        None = 0,
        CritSub_Up = 1,
        Damage_Up = 2,
        Crit_Up = 3,
        Penetrate_Up = 4,
        Mitigation_Up = 5,
        ThornsDamage_Down = 6,
        PenetrateDamage_Up = 7,
        Mitigation_Down = 8,
    };

    enum class SkillType : int32_t { Buff = 0, Skill = 1, DeBuff = 2 };

    enum class SkilluseState : int32_t { Null = 0, Useing = 1 };

    enum class HeroWorkState : int32_t { NONE = 0, Rest = 1, Work = 2, Onhook = 3 };

    // What a hero speciality changes.
    enum class SpecialSkillEffect : int32_t { NONE = 0, TIME = 1, PRODUCE = 2 };

    // A walking direction on the isometric map.
    enum class WalkDir : int32_t { UpLeft = 0, UpRight = 1, DownLeft = 2, DownRight = 3 };

    // Colours of qualities. The records number qualities one higher (1 white .. 6 red, 0 none).
    enum class QUALITY : int32_t { White = 0, Green = 1, Blue = 2, Purple = 3, Orange = 4, Red = 5 };

    enum class QuestType : int32_t { MainQuest = 0, Daily = 1, Growup = 2 };

    // The kind of player action a quest condition counts.
    enum class QuestTrigger : int32_t {
        HeroUpgrade = 0,
        JiuguanRefresh = 1,
        StructureSpeedup = 2,
        HeroEnterdFactory = 3,
        HeroEnterdBusiness = 4,
        BankGetCount = 5,
        DrillSoldierCount = 6,
        DrillCount = 7,
        MakeArmor = 8,
        MakeHat = 9,
        MakeShoes = 10,
        MakeWeapon = 11,
        HeroStrengthRecover = 12,
        HeroStrengthRecoverSpeedup = 13,
        StructurHadCount = 14,
        ExtendArea = 15,
        PutRoad = 16,
        DelHero = 17,
        BankGetGoldCoin = 18,
        CenterLevel = 19,
        DestroyStructure = 20,
        GetHeroCount = 21,
        TechStudiedCount = 22,
        HeroBreak = 23,
        HaveHeroCount_Quality = 24,
        HaveHeroCount_Stars = 25,
        HaveWeaponCount = 26,
        MapcopyFightSucc = 27,
        OnhookCount = 28,
        GetMaterail = 29,
        WatchAds = 30,
        ProduceSpeedUp = 31,
        BusinessStructure = 32,
        GiftShop = 33,
        MysticBusinessman = 34,
        OnhookUseStrength = 35,
        CreateStrcuture = 36,
        UseBagItem = 37,
        WearEquip = 38,
        StartOnhook = 39,
        StructureUpgrade = 40,
        ProduceItem = 41,
        UserLogin = 42,
        ProspertyValue = 43,
        WaterValue = 44,
        SteamValue = 45,
        OpenProduct = 46,
        RandomItemCount = 47,
        HadExtendArea = 48,
    };

    enum class QuestActions : int32_t { NONE = 0, OPENMAPCOPYLEVEL = 1 };

    // The state of a hero or walker walking the city.
    enum class HeroAiState : int32_t {
        FindStartNode = 0,
        FindHerohouse = 1,
        FindTargetRoadNode = 2,
        CheckTargetValid = 3,
        PathFinding = 4,
        PathEnd = 5,
        StandAndNoHouseHint = 6,
        SpawnMode = 7,
    };

    // A cell of the city's occupancy grid; 0, a free cell, has no member.
    enum class TileFlag : int32_t {
        MAPFLAG_ROAD = 1,
        MAPFLAG_HOUSE = 2,
        MAPFLAG_COLLIDER = 3,
        MAPFLAG_DOORLEFT = 4,
        MAPFLAG_DOORRIGHT = 5,
    };

    // ------------------------------------------------------------ fixed ids and codes
    static constexpr int32_t GOLDCOINID = 269;
    static constexpr int32_t DIAMONDID = 270;
    static constexpr int32_t STEAMID = 271;
    static constexpr int32_t WATERID = 272;
    static constexpr int32_t PROSPERITYID = 273;
    static constexpr int32_t TEMPCOINID = 600;  // the coins a bank holds

    static constexpr int32_t ITEMTYPE_ITEM = 0;
    static constexpr int32_t ITEMTYPE_EQUIP = 1;

    static constexpr int32_t QUESTSTATE_UNACCEPT = 0;
    static constexpr int32_t QUESTSTATE_UNFINISHED = 1;
    static constexpr int32_t QUESTSTATE_FINISHED = 2;
    static constexpr int32_t QUESTSTATE_HADGET = 3;

    static constexpr int32_t TECHTYPE_COINCOUNT = 0;
    static constexpr int32_t TECHTYPE_CARRYTIME = 1;
    static constexpr int32_t TECHTYPE_PRODUCECOUNT = 2;
    static constexpr int32_t TECHTYPE_CARRYCAPACITY = 3;

    static constexpr int32_t PropGiftState_Normal = 0;
    static constexpr int32_t PropGiftState_CanGet = 1;
    static constexpr int32_t PropGiftState_HadGet = 2;

    static constexpr int32_t ADSTYPE_CARTIME_PRODUCE = 1000;
    static constexpr int32_t ADSTYPE_CARTIME_FACTORY = 1001;
    static constexpr int32_t ADSTYPE_CARTIME_BUSSINESS = 1002;
    static constexpr int32_t ADSSPEEDUP_TIME = 120;

    static constexpr int32_t OnhookIntervalTime = 15;
    static constexpr int32_t Strength_Cost_time = 10;

    static constexpr int32_t GUIDE_CONDITION_ACCEPTQUEST = 0;
    static constexpr int32_t GUIDE_CONDITION_FINISHQUEST = 1;
    static constexpr int32_t GUIDE_CONDITION_STRUCTUREBUILDCOMPLETE = 2;
    static constexpr int32_t GUIDE_CONDITION_STRUCTURELEVEL = 3;

    static constexpr int32_t GUIDE_POSTYPE_FORBUTTONCENTER = 0;
    static constexpr int32_t GUIDE_POSTYPE_FORBUTTON = 1;

    static inline const std::string FloaterBoxId = "building_salvage";
    static inline const std::string MapName = "map.xml";
    static inline const std::string PathTavernConfig = "tavernconfig.json";
    static inline const std::string PathBagConfig = "bagconfig.json";
    static inline const std::string COMMON_PATH = "Sprites/common/";

    // Tutorial step kinds, the step codes of the tutorial scripts.
    static constexpr int32_t GUIDE_STEP_OPENUI = 0;
    static constexpr int32_t GUIDE_STEP_CLICKBTN = 1;
    static constexpr int32_t GUIDE_STEP_ADDANI = 2;
    static constexpr int32_t GUIDE_STEP_ADDTEXT = 3;
    static constexpr int32_t GUIDE_STEP_CLOSEUI = 4;
    static constexpr int32_t GUIDE_STEP_REMOVEBTN = 5;
    static constexpr int32_t GUIDE_STEP_REMOVEANI = 6;
    static constexpr int32_t GUIDE_STEP_REMOVETEXT = 7;
    static constexpr int32_t GUIDE_STEP_STARTMODE = 8;
    static constexpr int32_t GUIDE_STEP_REMOVEMODE = 9;
    static constexpr int32_t GUIDE_STEP_CLICKBTN_BAG = 10;
    static constexpr int32_t GUIDE_STEP_CLICKBTN_QUEST = 11;
    static constexpr int32_t GUIDE_STEP_MAPTILE = 12;
    static constexpr int32_t GUIDE_STEP_REMOVEMAPTILE = 13;
    static constexpr int32_t GUIDE_STEP_CLICKSTRUCTURE = 14;
    static constexpr int32_t GUIDE_STEP_FOCUSSTRUCTURE = 15;
    static constexpr int32_t GUIDE_STEP_FOCUSINPUTFIELD = 16;
    static constexpr int32_t GUIDE_STEP_OPENEYE = 17;
    static constexpr int32_t GUIDE_STEP_CLOSEEYE = 18;
    static constexpr int32_t GUIDE_STEP_ADDTEXT_FULLSCREEN = 19;
    static constexpr int32_t GUIDE_STEP_CLOSEMAINCANVAS = 20;
    static constexpr int32_t GUIDE_STEP_OPENMAINCANVAS = 21;
    static constexpr int32_t GUIDE_STEP_FOCUSTEIJIANGPU = 22;
    static constexpr int32_t GUIDE_STEP_PLAYMOVIE = 23;
    static constexpr int32_t GUIDE_STEP_RUNGUIDE = 24;
    static constexpr int32_t GUIDE_STEP_WAITCOMMONHINTCLOSE = 25;
    // Events a tutorial step can wait for (the first value of ChooseSoldierForGuide).
    static constexpr int32_t GUIDE_WAITEVENT_CHOOSESOLDIER = 0;
    static constexpr int32_t GUIDE_WAITEVENT_PVESUCC = 1;
    static constexpr int32_t GUIDE_WAITEVENT_COMMONHINTCLOSE = 2;

    // ------------------------------------------------------------ limits, periods and counts
    static constexpr int32_t Max_Hero_Count = 10;      // heroes in one stage team or idle battle
    static constexpr int32_t Hong_Strength_Limit = 5;  // strength threshold of idle battles
    static constexpr int32_t MailOverTime = 259200;    // a plain mail expires 3 days after its time
    static constexpr int32_t MailMaxCount = 50;        // not applied by the client
    static constexpr int32_t UpdateLimitShopTime = 1800;
    static constexpr int32_t CostLimitShopTime = 5;
    static constexpr int32_t LimitShopitemCount = 12;
    static constexpr int32_t TimetoDiamonCount = 60;
    static constexpr int32_t AdsSpeedupUpgradeSeconds = 60;
    static constexpr int32_t AdsSpeedupUpgradeMaxcount = 5;
    static constexpr int32_t AdsSpeedupProduceMaxcount = 20;
    static constexpr int32_t OnhookSpeedupLimit = 60;
    static constexpr int32_t OnhookSpeedupTime = 3600;
    static constexpr int32_t doubleCoinsTime = 300;
    static constexpr int32_t RoadLevelLimit1 = 7;   // town-hall level of the second road level
    static constexpr int32_t RoadLevelLimit2 = 10;  // and of the third

    // ------------------------------------------------------------ tables
    // Level limit of a hero by its star count (0 to 7).
    static inline const std::vector<int32_t> HeroStarWithLevel{0, 35, 45, 55, 65, 75, 85, 95};
    // Soldier-upgrade template ids of infantry, archer, gunner and cavalry at level 1.
    static inline const std::vector<int32_t> SoldierIds{1, 100, 298, 199};
    // Power weights of attack, defense, hp, crit and avoid-crit.
    static inline const std::vector<float> PowerValueRate{0.5f, 2.0f, 1.0f, 0.075f, 5.0f};
    // ClazzType to the SoldierType a hero leads.
    static inline const std::map<int32_t, int32_t> HeroClazzTypeChange{{0, 0}, {1, 0}, {2, 1},
                                                                       {3, 2}, {4, 2}, {5, 3}};
    // EQUIPTYPE to BODYEQUIPPOS: every weapon to the main hand.
    static inline const std::map<int32_t, int32_t> EquipPos{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
                                                            {5, 2}, {6, 3}, {7, 1}, {8, 0}, {9, 4}};
    // By the records' quality number 0 to 6.
    static inline const std::vector<std::string> QualityColor{
        "<color=#ffffff>{0}</color>", "<color=#ffffff>{0}</color>", "<color=#3cff00>{0}</color>",
        "<color=#00eaff>{0}</color>", "<color=#fc00ff>{0}</color>", "<color=#ffde00>{0}</color>",
        "<color=#ff3115>{0}</color>"};
    static inline const std::vector<std::string> QualityOutlineColor{
        "#676767", "#676767", "#159001", "#008bec", "#8e0082", "#c57e02", "#a10000"};
    // By HeroWorkState 0 to 3.
    static inline const std::vector<std::string> HeroStateOutlineColor{"#a10000", "#159001", "#676767",
                                                                       "#676767"};
    // The quality label of the analytics events, the same in every language.
    static inline const std::vector<std::string> qualityDesc{"无", "白", "绿", "蓝", "紫", "橙", "红"};
    // By MailType 0 to 3 and MailState 0 to 4; not shown.
    static inline const std::vector<std::string> MailTypeDesc{"无", "纯文本", "附件", "激活码"};
    static inline const std::vector<std::string> MailStateDesc{"未读", "已读", "未读未领取", "已读未领取",
                                                               "已读已领取"};
    static inline const std::string RedColorStr = "<color=#ff0000>{0}</color>";
    static inline const std::string ItemCountNotEnough = "<color=#e20b05>{0}</color>";
    static inline const std::string ItemCountNotEnoughOutline = "#8f0804";
    static inline const std::string SoldierIcon = "ui_build_soldier_icon";
    static inline const std::string TempCoinSaveCount = "TempCoins";  // stored key of the bank's coins

    // Size of a map tile in world units.
    static constexpr float TileWidth = 3.6f;
    static constexpr float TileHeight = 1.8f;
    static constexpr float TileWidthHalf = TileWidth / 2;
    static constexpr float TileHeightHalf = TileHeight / 2;

    // Object layers of battle figures and of the interface, looked up by name at start-up.
    static const int Layer_Combat;
    static const int Layer_UI;

    // Folders of the packaged resources. Templates are registered under paths
    // from the root ("UI/UI_Loading"), so the root itself is empty.
    static inline const std::string ResoucePath = "";
    static inline const std::string BuildingsPrefabPath = "Building/";
    static inline const std::string BuildingUIPath = "UI/Buildings_UI/";
    static inline const std::string UIPath = "UI/";
    static inline const std::string CharactrePath = "Characters/";
    static inline const std::string EffectPath = "Effects/";
    static inline const std::string TemplateDataPath = "Data/";

    // Drawing orders of the wall pieces of locked areas and of their door pieces.
    static constexpr int32_t WallLayer = 3;
    static constexpr int32_t DoorLayer = 4;

    // The delivery-time advert type (1000..1002) of building family 1..3; -1 for any other.
    static int32_t GetCarTimeTypeByStructureType(int32_t structureType);

    // ------------------------------------------------------------ from the configuration text
    // Defaults until LoadConfig runs: no, zeros and empty lists.
    static std::vector<int32_t>& heroExpItems;
    static std::vector<int32_t>& heroBreakItems;  // triples per star: item id, count, gold
    static std::vector<int32_t>& roadPrice;       // per road level: gold per tile, prosperity per tile
    static std::vector<int32_t>& shopitem0;
    static std::vector<int32_t>& shopitem1;
    static std::vector<int32_t>& shopitem2;
    static std::vector<std::vector<std::string>>& npcResNames;  // walker models, group k for level k + 1
    static bool& OpenGuide;
    static std::array<int32_t, 6>& adsSpeedup;  // percent and seconds of buff families 1, 2, 3
    static float& StrengthCostRate;
    static std::vector<int32_t>& initRoads;       // pairs (x, y)
    static std::vector<int32_t>& initStructures;  // triples (template id, x, y)
    static std::vector<int32_t>& HeadIconsItemIds;
    static std::string& AdsAppId;
    static std::string& AdsUnitId;
    static int32_t& AdsRewardDiamondCount;
    static bool& ShowAds;
    static int32_t& noviceGiftId;
    static std::vector<int32_t>& propsGift;
    static bool& CanUseGMTool;

    // Hero names in the language of the launch.
    static std::vector<std::string>& maleFirstNames;
    static std::vector<std::string>& femaleFirstNames;
    static std::vector<std::string>& maleLastNames;
    static std::vector<std::string>& femaleLastNames;

    // The loading tips of the current language, one per line (set by the launch).
    static std::vector<std::string>& loadingTipStr;

    // Reads the hero names, then the configuration text, from the data files.
    // Fails, with the reason, when either file is missing or breaks its
    // layout: the values read before the faulty line stay set, the rest keep
    // their defaults, and the launch decides what to tell the player.
    static engine::RecordStatus LoadConfig();
    // The setting "openGuide" (0 or 1) overrides OpenGuide; absent, the data's value holds.
    static void ApplyOpenGuideSetting();
    static engine::RecordStatus LoadHeroNames();
    // The configuration text itself (LoadConfig reads "gameconfig.txt" through it).
    static engine::RecordStatus ParseConfigText(const std::string& text);
    static engine::RecordStatus ParseHeroNames(const std::string& text);
    // Puts every configuration-text value and hero name back to its default.
    static void ResetConfig();

    // A random name for a hero of sex `sexy` (1 female, any other male): first name, "·", last name.
    static std::string GetRandomName(int32_t sexy);
    // Position of a head icon in HeadIconsItemIds; 0 when it is not one.
    static int32_t GetHeadiconIndex(int32_t headiconId);

    // ------------------------------------------------------------ stored switches
    static inline const std::string MUSICSTATE = "musicstate";
    static inline const std::string SOUNDSTATE = "soundstate";
    // Music on unless "musicstate" holds something other than 1; switching it
    // on starts the city music, off stops the music (through musicSwitched,
    // which the audio player installs while it lives).
    static bool IsMusicOn();
    static void IsMusicOn(bool on);
    static inline std::function<void(bool on)> musicSwitched;
    static bool IsSoundOn();
    static void IsSoundOn(bool on);
    // Seconds left of the double-coin advert buff.
    static int32_t DoubleCoinsTime();
    static void DoubleCoinsTime(int32_t seconds);

    // The packaged loading tips of the current language: "tips", "tips_en" or "tips_ct".
    static std::string tipsfile();
    // The app's persistent folder followed by "/".
    static std::string RootPath();

private:
    static inline const std::string DOUBLECOINSTIME = "doubleCoinTime";
};
