// The game's starter content (content/ and the packaged help) read as the
// launch reads it, then checked for what a strict load cannot see: every id a
// record names exists, level chains end, list texts parse, every shown text
// is there in all three languages, and the ids the game code fixes exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "army/ActorsManager.h"
#include "data/AreaExtend.h"
#include "data/BuildingTemplate.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameHelpConfig.h"
#include "data/GameItemTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/PiaoFuBoxRandomTemplate.h"
#include "data/RecordLists.h"
#include "data/RolePropertyTemplate.h"
#include "data/TechnologyTemplate.h"
#include "data/TemplateTestSupport.h"
#include "mainscreen/MailManager.h"

namespace {

// Ids the game code fixes.
const std::vector<std::vector<int32_t>> kBuildMenuTabs{
    {100001, 100002, 100003, 100004, 100005},
    {100011, 100030, 100040, 100050},
    {100070, 100060, 100080},
    {100279, 100110, 100090, 100180, 100170, 100190, 100200, 100120, 100130, 100160, 100100},
    {100227, 100024, 100025, 100026, 100021, 100022, 100023, 100225, 100237, 100249, 100247},
    {100027, 100259, 100220},
    {100289, 100290, 100291, 100292, 100293, 100294, 100295, 100296, 100297, 100298, 100299}};
// Each of these ids must exist, and BuildingChainRules asks more of those that begin a chain: they
// must produce and have at least one technology.
const std::vector<int32_t> kTechnologyCentreBuildings{100011, 100030, 100040, 100050, 100060, 100070,
                                                      100080, 100090, 100100, 100110, 100120, 100130,
                                                      100160, 100170, 100180, 100190, 100200, 100279};
// The first level of the town hall. The length of its chain is the number of town-hall levels that
// building limits and requirements are measured against.
constexpr int32_t kTownHall = 100210;
constexpr int32_t kTutorialHero = 1000;
// Characters that exist only in simplified Chinese, and the few of them traditional texts use as they are.
constexpr const char* kSimplifiedOnly =
    "们这个时为会来对说过还没么发经后进现与长门间车东问开头机场见样关给听让话钱师书员买卖电马鸟鱼龙气亲热爱觉"
    "认识读写"
    "单复杂节约结级线练组织红绿蓝紫黄铁铜银锈钢锻炼轮齿设计产业农矿兽厂库储处积获补剂药灵战斗营骑枪弹剑击伤敌"
    "风"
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
    "鸡鸣鸭鸽鹅鹰麦黄齐齿龙龟";
// SimplifiedOnly takes these back out of the list above. 首 stands in both lists, so the
// traditional text 首領 passes.
constexpr const char* kAlsoTraditional = "首紫郁里后斗范涂筑种云术";
// Kinds a city has one of, and the kinds whose walkers the configuration text names.
const std::set<int32_t> kUniqueKinds{11, 13, 14, 15, 16, 26};
// The longest level chain among these small types sets how many walker groups the configuration
// text must hold.
const std::set<int32_t> kHouseKinds{0, 34, 35, 36, 37};
// A soldier, monster or character model names an animation for every action.
constexpr size_t kActionCount = 17;
// The classes the tavern draws for each race.
const std::map<int32_t, std::vector<int32_t>> kTavernClasses{
    {0, {0, 1, 2, 3, 4, 5}}, {1, {0, 1, 5}}, {2, {2}}, {3, {3, 4}}};

// Everything that is wrong, each with where it is.
class Problems {
public:
    // Records the problem and lets the check go on, so one run reports everything that is wrong
    // and not just the first find.
    void operator()(const std::string& where, const std::string& what) {
        list_.push_back(where + ": " + what);
    }
    bool empty() const { return list_.empty(); }
    // Each entry starts with a line break, so the list begins below the test's own failure
    // message.
    std::string str() const {
        std::ostringstream out;
        for (const auto& line : list_) out << "\n  " << line;
        return out.str();
    }

private:
    std::vector<std::string> list_;
};

// Where("item", 270) gives "item 270".
std::string Where(const char* kind, int32_t id) { return std::string(kind) + " " + std::to_string(id); }

// Loads the whole content anew for each case and collects what is wrong in problems. The cases
// mostly add to that list instead of asserting, and TearDown turns a list with entries into a
// failure. A helper that finds nothing leaves no trace.
class ContentCheckTest : public testsupport::TemplateDataTest {
protected:
    void SetUp() override {
        TemplateDataTest::SetUp();
        // The files have to be in place before the load below reads them.
        CopyDataFiles(ContentFolder());
        auto s = TemplateDataManager::LoadAllTemplateData();
        // A fatal failure in SetUp keeps the case body from running, so no check works on
        // half-loaded tables; TearDown still runs.
        ASSERT_TRUE(s) << s.error();
    }
    void TearDown() override {
        EXPECT_TRUE(problems.empty()) << problems.str();
        TemplateDataTest::TearDown();
    }

    // Each of the three texts is filled, the traditional one holds no character that only
    // simplified Chinese writes, and the three agree on their "{0}"/"{1}" marks and "|" lists.
    void Texts(const std::string& where, const char* field, const std::string& cn, const std::string& en,
               const std::string& ct) {
        // The search finds nothing in an empty text or in one of blanks and tabs alone, so both
        // count as empty.
        for (const std::string* text : {&cn, &en, &ct})
            if (text->find_first_not_of(" \t") == std::string::npos)
                problems(where, std::string(field) + " is empty in a language");
        for (const std::string& c : Characters(ct))
            if (SimplifiedOnly().count(c)) problems(where, std::string(field) + " (traditional) holds " + c);
        // Presence is compared, not the number of marks. With "{0}个" in simplified and "個" in
        // traditional Chinese, inCn is true and the traditional search fails, so the field is
        // reported.
        for (const char* mark : {"{0}", "{1}"}) {
            bool inCn = cn.find(mark) != std::string::npos;
            if (inCn != (en.find(mark) != std::string::npos) || inCn != (ct.find(mark) != std::string::npos))
                problems(where, std::string(mark) + " appears in only some languages of " + field);
        }
        // A list with n bars has n + 1 entries, so equal bar counts mean equal lengths: "甲|乙" has
        // one bar and "甲" has none, which is reported.
        auto bars = [](const std::string& t) { return std::count(t.begin(), t.end(), '|'); };
        if (bars(cn) != bars(en) || bars(cn) != bars(ct))
            problems(where, std::string("the three languages of ") + field + " have different list lengths");
    }
    // The UTF-8 characters of a text.
    static std::vector<std::string> Characters(const std::string& text) {
        std::vector<std::string> out;
        for (size_t i = 0; i < text.size();) {
            auto lead = static_cast<unsigned char>(text[i]);
            // The first byte tells the length: below 0x80 one byte, below 0xE0 two, below 0xF0
            // three, otherwise four. 银 starts with 0xE9 and so takes three. The text is expected
            // to be valid UTF-8; substr stops at the end of the text if the last character is cut
            // short, and since n is at least 1 the loop ends.
            size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            out.push_back(text.substr(i, n));
            i += n;
        }
        return out;
    }
    // Common characters that only simplified Chinese writes.
    static const std::set<std::string>& SimplifiedOnly() {
        // Built on the first call and kept, because Texts asks for it once per character of each
        // traditional text.
        static const std::set<std::string> set = [] {
            std::set<std::string> chars;
            for (const std::string& c : Characters(kSimplifiedOnly)) chars.insert(c);
            // Has to come after the inserts, since it removes characters the first list put in.
            for (const std::string& c : Characters(kAlsoTraditional)) chars.erase(c);
            return chars;
        }();
        return set;
    }
    void Item(const std::string& where, int32_t id) {
        if (!ItemTemplateManager::GetGameItemTemplate(id))
            problems(where, "item " + std::to_string(id) + " does not exist");
    }
    // Rewards and loot may be items or equipment.
    void ItemOrEquip(const std::string& where, int32_t id) {
        // Reported only when neither table knows the id. The two tables must not share ids, which
        // the Items case checks.
        if (!ItemTemplateManager::GetGameItemTemplate(id) &&
            !GameEquipTemplateManager::GetGameEquipTemplate(id))
            problems(where, "item or equipment " + std::to_string(id) + " does not exist");
    }
    // An empty text is an empty list and no problem, so a caller that needs entries has to check
    // the size itself. A text that does not parse is recorded under the caller's name.
    std::vector<int32_t> Ints(const std::string& where, const std::string& text, char separator) {
        std::vector<int32_t> values;
        if (text.empty()) return values;
        if (auto s = RecordLists::ParseInts(text, separator, values, "list"); !s) problems(where, s.error());
        return values;
    }
    // The levels of every building kind, from its first level along nextLevelId.
    std::map<int32_t, std::vector<const BuildingTemplate*>> BuildingChains() {
        // The ids that some level names as its next one. A building that is missing from this set
        // is nobody's next level and therefore begins a chain.
        std::set<int32_t> targets;
        for (const BuildingTemplate& b : StructureTemplateManager::buildingDatas)
            targets.insert(b.nextLevelId);
        std::map<int32_t, std::vector<const BuildingTemplate*>> chains;
        for (const BuildingTemplate& first : StructureTemplateManager::buildingDatas) {
            if (targets.count(first.id)) continue;
            // The key is the id of the first level, which lets callers ask whether an id is a
            // first level by looking it up here.
            auto& chain = chains[first.id];
            // The ids already walked in this chain. Without it, levels that point back at each
            // other would keep the loop running forever.
            std::set<int32_t> seen;
            // -1 ends a chain. Levels 7 -> 8 -> 9 -> -1 give a chain of three under key 7.
            for (int32_t id = first.id; id != -1;) {
                const BuildingTemplate* b = StructureTemplateManager::GetBuildingData(id);
                // Two faults end the walk early: an id without a record, and an id met before, for
                // which insert reports false. The levels gathered up to there stay in the chain,
                // so later checks still have them to work on.
                if (!b || !seen.insert(id).second) {
                    problems(Where("building", first.id),
                             "level chain does not end (at " + std::to_string(id) + ")");
                    break;
                }
                chain.push_back(b);
                id = b->nextLevelId;
            }
        }
        return chains;
    }
    // The number of levels of the first kind with this small type, in the order of the first ids,
    // or 0 if there is none. It walks the chains anew on each call, so a broken chain is recorded
    // again by each call too.
    size_t KindLevels(int32_t smallType) {
        for (const auto& [first, chain] : BuildingChains())
            if (!chain.empty() && chain[0]->smallType == smallType) return chain.size();
        return 0;
    }
    // The configuration text's value at a position (between its first and second colon).
    std::string ConfigValue(size_t position) {
        // Positions count lines from 0, and the file is read anew on each call. A line "a:b:c"
        // gives "b"; a missing line or one without a colon gives an empty text, which Ints turns
        // into an empty list.
        std::string text = testsupport::ReadFile(ContentFolder() / "gameconfig.txt");
        std::vector<std::string> lines = RecordLists::Split(text, '\n');
        if (position >= lines.size()) return "";
        std::vector<std::string> parts = RecordLists::Split(lines[position], ':');
        return parts.size() >= 2 ? parts[1] : "";
    }

    // The products of a producing kind (its full-product level): each opens within the chain,
    // makes a positive count in a positive time, is of the item type its building makes, and a
    // factory or shop product has materials (a factory's are raw: the car would ship others back).
    void Products(const BuildingTemplate& first, const std::vector<const BuildingTemplate*>& chain) {
        using BT = GameConfig::BUILDINGTYPE;
        using IT = GameConfig::ItemTypes;
        const BuildingTemplate* full =
            StructureTemplateManager::GetBuildingData(first.produceAllItemsBuildingLevelId);
        // A missing record is reported by TechnologiesAndBuildings, so there is nothing to add
        // here.
        if (!full) return;
        const std::string where = Where("building", full->id) + " products";
        if (full->produceItems.empty()) problems(where, "a producing kind without products");
        // Ties the building type to the item type its products must have. A building type that is
        // not listed here is not held to one.
        const std::map<int32_t, int32_t> made{{EnumValue(BT::Produce), EnumValue(IT::Yuanliao)},
                                              {EnumValue(BT::Factory), EnumValue(IT::Jiagongpin)},
                                              {EnumValue(BT::Business), EnumValue(IT::BusinessItem)}};
        const bool needsMaterials =
            first.buildingType == EnumValue(BT::Factory) || first.buildingType == EnumValue(BT::Business);
        // The product's lists are parallel but may differ in length, so each is checked against p
        // before it is read.
        for (size_t p = 0; p < full->produceItems.size(); ++p) {
            const GameItemTemplate* item = full->produceItems[p];
            const std::string what = "product " + std::to_string(p);
            // Opening levels count from 1, so a chain of five levels allows 1 to 5.
            if (p < full->openLevel.size() &&
                (full->openLevel[p] < 1 || full->openLevel[p] > static_cast<int32_t>(chain.size())))
                problems(where, what + " opens at a level the chain does not reach");
            if ((p < full->produceCount.size() && full->produceCount[p] <= 0) ||
                (p < full->produceTime.size() && full->produceTime[p] <= 0))
                problems(where, what + " needs a positive count and time");
            // Stands in for the materials of a product beyond the end of the list, so that it
            // counts as having none.
            const std::vector<int32_t> none;
            const std::vector<int32_t>& materials = p < full->metrails.size() ? full->metrails[p] : none;
            if (needsMaterials && materials.empty())
                problems(where, what + " needs materials (the panels index them)");
            // The building type is part of the loop condition, so the body runs for factories
            // alone. Materials are (item id, count) pairs, hence the step of 2; a missing item is
            // passed over here because TechnologiesAndBuildings reports it.
            for (size_t m = 0; first.buildingType == EnumValue(BT::Factory) && m + 1 < materials.size();
                 m += 2)
                if (const GameItemTemplate* material = ItemTemplateManager::GetGameItemTemplate(materials[m]))
                    if (material->itemType != EnumValue(IT::Yuanliao))
                        problems(where, what + ": material " + std::to_string(materials[m]) + " is not raw");
            // A product without an item is skipped, as another case reports it. Otherwise the
            // item's type is compared with the one in the table above.
            auto expected = made.find(first.buildingType);
            if (item && expected != made.end() && item->itemType != expected->second)
                problems(where, what + " is of item type " + std::to_string(item->itemType) +
                                    ", its building makes " + std::to_string(expected->second));
        }
    }
    // Every product's materials can be made by the town-hall level that opens the product.
    void Availability(const std::map<int32_t, std::vector<const BuildingTemplate*>>& chains) {
        // One product as one kind of building makes it. The same item can appear several times if
        // several kinds make it, and kind keeps the first level's id for the message.
        struct Made {
            int32_t item, townHallLevel;
            std::vector<int32_t> materials;
            int32_t kind;
        };
        std::vector<Made> products;
        for (const auto& [firstId, chain] : chains) {
            if (chain.empty() || chain[0]->canProduce != 1) continue;
            const BuildingTemplate* full =
                StructureTemplateManager::GetBuildingData(chain[0]->produceAllItemsBuildingLevelId);
            if (!full) continue;
            // A product needs both an item and an opening level to be placed in time, so the
            // shorter list sets the end.
            for (size_t p = 0; p < full->produceItems.size() && p < full->openLevel.size(); ++p) {
                if (!full->produceItems[p]) continue;
                // Forced into 1 to the chain's length so that chain[level - 1] exists even when
                // the opening level is wrong, which Products reports. The chain is known to have
                // an entry from the check at the top of the loop.
                size_t level =
                    std::clamp<size_t>(static_cast<size_t>(std::max(full->openLevel[p], 1)), 1, chain.size());
                // The level of the producing building is turned into the town-hall level which
                // that building level asks for, because town-hall levels are the one scale shared
                // by different kinds.
                Made made{full->produceItems[p]->id, chain[level - 1]->needCitycenterLevel, {}, firstId};
                if (p < full->metrails.size())
                    for (size_t m = 0; m + 1 < full->metrails[p].size(); m += 2)
                        made.materials.push_back(full->metrails[p][m]);
                products.push_back(made);
            }
        }
        std::map<int32_t, int32_t> earliest;
        // 99 stands for an item that nothing found so far can make. A material that no building
        // produces keeps it and is reported below.
        auto when = [&](int32_t item) {
            auto it = earliest.find(item);
            return it == earliest.end() ? 99 : it->second;
        };
        // One pass is not enough, as a product may stand in the list before its material. Say a
        // good opens at level 2 and its raw material at 1, but the good comes first: round one
        // gives the good max(2, 99) = 99 and the raw material 1, and round two gives the good
        // max(2, 1) = 2. Each further round carries the result at least one step along the
        // production line.
        for (int round = 0; round < 4; ++round)
            for (const Made& p : products) {
                int32_t at = p.townHallLevel;
                // A product is to be had no earlier than its latest material.
                for (int32_t m : p.materials) at = std::max(at, when(m));
                // With several producers the earliest one counts, and min keeps a later round from
                // raising a value already found.
                earliest[p.item] = std::min(when(p.item), at);
            }
        // Runs after the rounds, when the levels have settled. A material first to be had at level
        // 4 for a product that opens at 3 would leave the player with a product that cannot be
        // made.
        for (const Made& p : products)
            for (int32_t m : p.materials)
                if (when(m) > p.townHallLevel)
                    problems(Where("building", p.kind),
                             "product " + std::to_string(p.item) + " opens at town-hall level " +
                                 std::to_string(p.townHallLevel) + " but its material " + std::to_string(m) +
                                 " only later");
    }

    // Shared by the helpers and the cases; TearDown reads it last.
    Problems problems;
};

TEST_F(ContentCheckTest, Items) {
    // The game code uses these ids directly, so the items must exist whatever else the content
    // holds.
    for (int32_t id : {269, 270, 271, 272, 273, 600}) Item("fixed items", id);
    for (const GameItemTemplate& item : ItemTemplateManager::gameItems) {
        std::string where = Where("item", item.id);
        Texts(where, "name", item.namecn, item.nameen, item.namect);
        Texts(where, "itemFrom", item.itemFromcn, item.itemFromen, item.itemFromct);
        Texts(where, "description", item.descriptioncn, item.descriptionen, item.descriptionct);
        if (GameEquipTemplateManager::GetGameEquipTemplate(item.id))
            problems(where, "an equipment shares the id, so a reward cannot tell them apart");
        // The bag's room check never fits an item that no slot can hold.
        if (item.maxCount < 1) problems(where, "maxCount must be at least 1");
        // The sell dialog fills an experience item's description with its name and experience.
        if (item.useEffect == GameConfig::ItemUseEffect::AddHeroExp)
            for (const std::string* text : {&item.descriptioncn, &item.descriptionen, &item.descriptionct})
                if (text->find("{0}") == std::string::npos || text->find("{1}") == std::string::npos)
                    problems(where, "an experience item's description needs {0} (name) and {1} (experience)");
        // Box contents are a flat list of (kind, id, count), where kind 0 is an item and kind 1 a
        // piece of equipment: 0, 269, 5 means five of item 269.
        if (item.useEffect == GameConfig::ItemUseEffect::OpenBox) {
            if (item.useValues.size() % 3 != 0)
                problems(where, "box contents are not (kind, id, count) triples");
            // Stops before an incomplete triple. Seven values are read as two triples, and the
            // seventh is covered by the length check above.
            for (size_t i = 0; i + 2 < item.useValues.size(); i += 3) {
                int32_t kind = item.useValues[i], id = item.useValues[i + 1];
                if (kind == 0)
                    Item(where, id);
                else if (kind == 1 && !GameEquipTemplateManager::GetGameEquipTemplate(id))
                    problems(where, "box names equipment " + std::to_string(id) + ", which does not exist");
                else if (kind != 0 && kind != 1)
                    problems(where, "box content kind " + std::to_string(kind));
                if (item.useValues[i + 2] <= 0) problems(where, "box content count must be positive");
            }
        }
        for (int32_t need : item.GetNeedItems()) Item(where, need);
    }
}

// The item shop draws twelve goods from the props, materials and equipment; each is sold
// for gold (1) or diamonds (2) at a price above 0, and so are the configured packs.
TEST_F(ContentCheckTest, TheItemShopsGoodsAndPacks) {
    const std::vector<int32_t> items = ItemTemplateManager::GetLimitTimeitemIds();
    const std::vector<int32_t> equipment = GameEquipTemplateManager::GetLimitTimeitemIds();
    // The shop draws from both lists together, so their sizes are added before the comparison.
    if (items.size() + equipment.size() < static_cast<size_t>(GameConfig::LimitShopitemCount))
        problems("item shop", "the pool holds fewer than " + std::to_string(GameConfig::LimitShopitemCount));
    // The same two rules serve items, equipment and packs; where names the record in the message.
    auto price = [&](const std::string& where, int32_t currency, int32_t amount) {
        if (currency != 1 && currency != 2) problems(where, "priced in currency " + std::to_string(currency));
        if (amount <= 0) problems(where, "priced at " + std::to_string(amount));
    };
    for (int32_t id : items)
        if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id))
            price(Where("item", id), item->buyType, item->shopPrice);
    for (int32_t id : equipment)
        if (const GameEquipTemplate* e = GameEquipTemplateManager::GetGameEquipTemplate(id))
            price(Where("equipment", id), e->coinType, e->shopPrice);
    std::vector<std::string> shops = RecordLists::Split(ConfigValue(3), '|');
    // Starts at 1, so the first list is passed over and just the second and third are treated as
    // packs. Fewer than three lists is reported by ConfigurationTextAndLanguageFiles.
    for (size_t shop = 1; shop < shops.size() && shop < 3; ++shop)
        for (int32_t id : Ints("shopItems", shops[shop], ',')) {
            const GameItemTemplate* pack = ItemTemplateManager::GetGameItemTemplate(id);
            if (!pack) {
                problems("shopItems", Where("pack", id) + " does not exist");
                // The checks below read the pack's record, so a missing one ends here.
                continue;
            }
            price(Where("pack", id), pack->buyType, pack->shopPrice);
            // An empty list would pass the test for triples, as 0 % 3 is 0, so it is asked for
            // separately.
            if (pack->useValues.empty() || pack->useValues.size() % 3 != 0)
                problems(Where("pack", id), "its contents are not (kind, id, count) triples");
        }
}

TEST_F(ContentCheckTest, TechnologiesAndBuildings) {
    for (const TechnologyTemplate& tech : TechnologyTemplateManager::technologys) {
        std::string where = Where("technology", tech.id);
        Texts(where, "nameingame", tech.nameingameCn, tech.nameingameEn, tech.nameingameCt);
        Texts(where, "buildName", tech.buildNameCn, tech.buildNameEn, tech.buildNameCt);
        Texts(where, "descript", tech.descriptCn, tech.descriptEn, tech.descriptCt);
        // Belongs to the walk from this one technology. If A leads to B and B back to A, the walk
        // from A meets B, A and then B again, where insert fails and the loop ends with a report.
        std::set<int32_t> seen;
        for (int32_t id = tech.nexttechid; id != -1;) {
            const TechnologyTemplate* next = TechnologyTemplateManager::GetGameItemTemplate(id);
            if (!next || !seen.insert(id).second) {
                problems(where, "technology chain does not end (at " + std::to_string(id) + ")");
                break;
            }
            id = next->nexttechid;
        }
    }

    auto chains = BuildingChains();
    const auto townHall = chains.find(kTownHall);
    // 0 when the town hall is missing, which makes the next check fail on its first half before it
    // reads the end iterator.
    size_t townHallLevels = townHall == chains.end() ? 0 : townHall->second.size();
    if (townHallLevels < 12 || townHall->second[0]->smallType != EnumValue(GameConfig::SMALLTYPES::TownHall))
        problems("buildings",
                 "the town hall " + std::to_string(kTownHall) + " needs a chain of at least 12 levels");
    // The keys of chains are first levels, so one lookup catches both an id that does not exist
    // and one that is a later level of some kind.
    for (const auto& tab : kBuildMenuTabs)
        for (int32_t id : tab)
            if (!chains.count(id))
                problems("build menu", Where("building", id) + " is missing or not a first level");
    for (int32_t id : kTechnologyCentreBuildings)
        if (!StructureTemplateManager::GetBuildingData(id))
            problems("technology centre", Where("building", id) + " is missing");

    for (const BuildingTemplate& b : StructureTemplateManager::buildingDatas) {
        std::string where = Where("building", b.id);
        Texts(where, "name", b.Name_InGameCn, b.Name_InGameEn, b.Name_InGameCt);
        Texts(where, "smallDesc", b.smallDescCn, b.smallDescEn, b.smallDescCt);
        // The limits are listed by town-hall level, so there must be at least as many as the town
        // hall has levels: with 12 levels, a list of 11 is reported.
        if (b.limitCreateCount.size() < townHallLevels)
            problems(where, "limitCount covers " + std::to_string(b.limitCreateCount.size()) + " of " +
                                std::to_string(townHallLevels) + " town-hall levels");
        // The item id matters only when some of the item is asked for; with a count of 0 it may
        // hold anything.
        if (b.needItem1Count > 0) Item(where, b.needItem1Id);
        if (b.needItem2Count > 0) Item(where, b.needItem2Id);
        if (!StructureTemplateManager::GetBuildingData(b.limitLevelId))
            problems(where, "limitLevelId names nothing");
        if (b.canProduce == 1 && !StructureTemplateManager::GetBuildingData(b.produceAllItemsBuildingLevelId))
            problems(where, "produceAllItemsBuildingLevelId names nothing");
        // The text is optional, and it is checked as a list only when it holds a comma.
        if (b.techStr && b.techStr->find(',') != std::string::npos) {
            std::vector<std::string> parts = RecordLists::Split(*b.techStr, ',');
            // The loaded technologies sit at the same index as the parts of the text. An empty
            // part is a free slot; a filled part without a technology behind it is an id that does
            // not exist.
            for (size_t i = 0; i < parts.size(); ++i)
                if (!parts[i].empty() && !b.techs[i])
                    problems(where, "technology " + parts[i] + " does not exist");
        }
        for (size_t i = 0; i < b.produceItems.size(); ++i) {
            if (!b.produceItems[i]) problems(where, "product " + std::to_string(i) + " names no item");
            // Indexed like the products, so entry i holds what product i is made of.
            const std::vector<int32_t>& materials = b.metrails[i];
            if (materials.size() % 2 != 0) problems(where, "materials are not (item id, count) pairs");
            // Takes the item ids at 0, 2, 4 and so on; the values between them are counts.
            for (size_t m = 0; m + 1 < materials.size(); m += 2) Item(where, materials[m]);
        }
    }
}

TEST_F(ContentCheckTest, EquipmentAndSkills) {
    // Both sets are filled during the walk and read after it, since a gap shows only once the
    // whole table has been seen.
    std::set<int32_t> types, weaponClasses;
    for (const GameEquipTemplate& e : GameEquipTemplateManager::equiptemplates) {
        std::string where = Where("equipment", e.id);
        Texts(where, "name", e.name, e.name_en, e.name_ct);
        Texts(where, "descript", e.descript, e.descript_en, e.descript_ct);
        Texts(where, "equipFrom", e.equipFrom, e.equipFrom_en, e.equipFrom_ct);
        types.insert(e.equipType);
        // Types up to Gun count as weapons, so this relies on the weapons coming first in
        // EQUIPTYPE. A new type placed before Gun would be counted as one too.
        if (e.equipType <= EnumValue(GameConfig::EQUIPTYPE::Gun)) weaponClasses.insert(e.clazz);
        // -1 means the piece has no skill.
        if (e.skillId != -1 && !GameSkillTemplateManager::GetGameSkillTemplate(e.skillId))
            problems(where, "skill " + std::to_string(e.skillId) + " does not exist");
        if (e.materails.size() % 2 != 0) problems(where, "makeMaterails are not pairs");
        for (size_t i = 0; i + 1 < e.materails.size(); i += 2) Item(where, e.materails[i]);
    }
    for (int32_t t = 0; t <= EnumValue(GameConfig::EQUIPTYPE::Shoes); ++t)
        if (!types.count(t)) problems("equipment", "no piece of type " + std::to_string(t));
    // Looks for a weapon for the classes 0 to 5; armour of a class does not count.
    for (int32_t c = 0; c <= 5; ++c)
        if (!weaponClasses.count(c)) problems("equipment", "no weapon for class " + std::to_string(c));

    for (const GameSkillTemplate& skill : GameSkillTemplateManager::skilltemplates) {
        std::string where = Where("skill", skill.id);
        Texts(where, "name", skill.namecn, skill.nameen, skill.namect);
        Texts(where, "description", skill.descriptioncn, skill.descriptionen, skill.descriptionct);
        // Ints also records a text that is not a list of numbers, so this line checks the form as
        // well as the length.
        if (Ints(where, skill.buffTargetStr, '|').size() > 4)
            problems(where, "buffTargetStr holds more than four");
        if (Ints(where, skill.buffValue, '|').size() > 7) problems(where, "buffValue holds more than seven");
    }
}

TEST_F(ContentCheckTest, HeroesModelsAndTheTavern) {
    if (!RolePropertyTemplateManager::GetRoleInfoTemplate(kTutorialHero))
        problems("roles", "hero kind 1000 is missing");
    // Filled from the hero kinds here and read in the tavern check at the end, which asks for
    // particular combinations of race, class and quality.
    std::map<std::tuple<int32_t, int32_t, int32_t>, int> kinds;  // race, class, quality
    for (const RolePropertyTemplate& role : RolePropertyTemplateManager::roleinfos) {
        std::string where = Where("hero kind", role.id);
        ++kinds[{role.personType, role.clazz, role.quality}];
        if (role.modelIds.empty()) problems(where, "names no character model");
        for (int32_t model : role.modelIds)
            if (!CharacterModelTemplateManager::GetTemplate(model))
                problems(where, "character model " + std::to_string(model) + " does not exist");
        if (role.upgradeRatio.size() < 6) problems(where, "upgradeRatioStr needs six values");
        if (!TemplateDataManager::GetSpecialityTemplate(role.specialityskills))
            problems(where, "speciality " + std::to_string(role.specialityskills) + " does not exist");
        // A negative answer means that no skill could be found for the class.
        if (role.GetRandomBuffId() < 0) problems(where, "its class has no buff skill");
        if (role.GetRandomDeBuffId() < 0) problems(where, "its class has no debuff skill");
    }

    for (const CharacterModelTemplate& model : CharacterModelTemplateManager::modeltemplates) {
        std::string where = Where("character model", model.id);
        if (!model.Body()) problems(where, "needs a body");
        // The order must match the part numbers of GetPartInfo, because index k is used for both.
        // A field moved here alone would be checked against the wrong part.
        const std::string* parts[] = {&model.body,    &model.hat,     &model.head,   &model.hair,
                                      &model.face,    &model.cloth,   &model.wing,   &model.tail,
                                      &model.weaponL, &model.weaponR, &model.weapon, &model.horse,
                                      &model.effect,  &model.skin,    &model.armL,   &model.armR,
                                      &model.legL,    &model.legR,    &model.pants};
        for (int32_t k = 0; k < 19; ++k)
            if (!parts[k]->empty() && !model.GetPartInfo(k))
                problems(where, "part \"" + *parts[k] + "\" is not name|index");
        // Animation names are looked up by the action's number, so the list must reach past the
        // number of Common.
        if (model.animationNames.size() <= static_cast<size_t>(EnumValue(GameConfig::ActionType::Common)))
            problems(where, "needs an animation name for every action");
    }

    // The lines below follow this pointer, so the case has to stop here if it is null.
    ASSERT_NE(TemplateDataManager::tavernConfig, nullptr);
    const TavernConfig& tavern = *TemplateDataManager::tavernConfig;
    if (tavern.refreshPrice.empty()) problems("tavern", "needs at least one refresh price");
    size_t tavernLevels = KindLevels(EnumValue(GameConfig::SMALLTYPES::Tavern));
    if (tavernLevels == 0) problems("buildings", "no tavern");
    for (int32_t level = 1; level <= static_cast<int32_t>(tavernLevels); ++level) {
        const TavernQualityOpenInfo* row = tavern.GetConfig(level);
        std::string where = "tavern level " + std::to_string(level);
        if (!row) {
            problems(where, "has no row");
            // The rest of the loop reads the row.
            continue;
        }
        // a draw of 0 always takes quality 1; until the fifth refresh anything above 4 becomes 4
        std::set<int32_t> qualities{1};
        // ratio[i] belongs to quality i + 1. Ratios of 50, 30, 0, 0, 20 allow the qualities 1, 2
        // and 5.
        for (size_t i = 0; i < row->ratio.size(); ++i)
            if (row->ratio[i] > 0) qualities.insert(static_cast<int32_t>(i) + 1);
        // The set is ordered, so rbegin gives the highest quality. In that example 5 is above 4,
        // so 4 can come out as well and needs its hero kinds too.
        if (*qualities.rbegin() > 4) qualities.insert(4);
        // Prices are indexed by the quality itself, not by quality - 1, so a highest quality of 5
        // needs at least six entries.
        if (static_cast<int32_t>(row->price.size()) <= *qualities.rbegin())
            problems(where, "has no price for quality " + std::to_string(*qualities.rbegin()));
        // A draw can combine any class listed for a race with any of these qualities, so each
        // combination needs at least one hero kind.
        for (const auto& [race, classes] : kTavernClasses)
            for (int32_t clazz : classes)
                for (int32_t quality : qualities)
                    if (!kinds.count({race, clazz, quality}))
                        problems(where, "no hero kind of race " + std::to_string(race) + ", class " +
                                            std::to_string(clazz) + ", quality " + std::to_string(quality));
    }
}

TEST_F(ContentCheckTest, SoldiersStagesAndSalvageLoot) {
    size_t barracksLevels = KindLevels(EnumValue(GameConfig::SMALLTYPES::Barrack));
    // The levels of a soldier type have ids that follow one another: level 3 is the first id + 2.
    // The level stored in the record is compared too, since a run of ids could belong to another
    // type. Level 1 is asked for even when there are no barracks.
    for (int32_t first : GameConfig::SoldierIds)
        for (int32_t level = 1; level <= std::max<int32_t>(1, static_cast<int32_t>(barracksLevels));
             ++level) {
            const GameSoldierUpgradeTemplate* s =
                SoldierUpgradeTemplateManager::GetGameItemTemplate(first + level - 1);
            if (!s || s->level != level)
                problems(Where("soldier type", first), "no template of level " + std::to_string(level));
        }
    for (const GameSoldierUpgradeTemplate& s : SoldierUpgradeTemplateManager::soldierupgrades) {
        std::string where = Where("soldier", s.id);
        Texts(where, "name", s.nameCn, s.nameEn, s.nameCt);
        // 0 and negative values mean an empty skill slot.
        for (int32_t skill : {s.skill1, s.skill2, s.skill3})
            if (skill > 0 && !GameSkillTemplateManager::GetGameSkillTemplate(skill))
                problems(where, "skill " + std::to_string(skill) + " does not exist");
    }

    if (!MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(1)) problems("stages", "stage 1 is missing");
    if (MapcopyLevelTemplateManager::mapcopyChapters.size() < 3)
        problems("stages", "fewer than three chapters");
    // Has to be filled from all chapters before the stages are checked, so that a stage outside
    // them can be found.
    std::set<int32_t> inChapters;
    for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
        std::string where = Where("chapter", chapter.id);
        Texts(where, "mapcopyName", chapter.mapcopyNameCn, chapter.mapcopyNameEn, chapter.mapcopyNameCt);
        Texts(where, "description", chapter.descriptionCn, chapter.descriptionEn, chapter.descriptionCt);
        // Reads the raw text so that a bad number is recorded; GetLevelIds below gives the parsed
        // list.
        if (Ints(where, chapter.levels, ',').empty()) problems(where, "lists no stages");
        for (int32_t stage : chapter.GetLevelIds()) {
            inChapters.insert(stage);
            if (!MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(stage))
                problems(where, "stage " + std::to_string(stage) + " does not exist");
        }
    }
    for (const MapcopyLevelTemplate& stage : MapcopyLevelTemplateManager::mapcopyLevels) {
        std::string where = Where("stage", stage.id);
        Texts(where, "name", stage.nameCn, stage.nameEn, stage.nameCt);
        Texts(where, "description", stage.descriptionCn, stage.descriptionEn, stage.descriptionCt);
        if (!inChapters.count(stage.id)) problems(where, "belongs to no chapter");
        // -1 means the stage unlocks nothing further.
        if (stage.unlockLevelId != -1 &&
            !MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(stage.unlockLevelId))
            problems(where,
                     "unlocks stage " + std::to_string(stage.unlockLevelId) + ", which does not exist");
        if (stage.Monsters().empty()) problems(where, "has no enemies");
        for (const MapCopyOwn& army : stage.Monsters())
            if (!SoldierUpgradeTemplateManager::GetGameItemTemplate(army.id))
                problems(where, "enemy " + std::to_string(army.id) + " does not exist");
        if (stage.bossid != 0 && !SoldierUpgradeTemplateManager::GetGameItemTemplate(stage.bossid))
            problems(where, "boss " + std::to_string(stage.bossid) + " does not exist");
        for (const MapCopyOwn& reward : stage.ProduceItems()) ItemOrEquip(where, reward.id);
        if (stage.HangupProduceItems().empty()) problems(where, "has no idle rewards");
        // A 64-bit sum, so many large weights cannot overflow it.
        int64_t weights = 0;
        for (const MapCopyOwn& drop : stage.HangupProduceItems()) {
            ItemOrEquip(where, drop.id);
            if (drop.weight < 0) problems(where, "idle drop " + std::to_string(drop.id) + " weighs below 0");
            weights += drop.weight;
        }
        // A weighted draw needs a sum above 0. A stage without drops is left out because it was
        // reported just above.
        if (!stage.HangupProduceItems().empty() && weights <= 0) problems(where, "idle drops weigh nothing");
        if (stage.strength2time < 1) problems(where, "an idle hour costs no strength");
    }

    // Loot is looked up by the chapter's place in the file, counted from 1. This matches the
    // chapter ids because StageQuestAndCollectionRules requires them to run 1, 2, 3.
    for (size_t position = 1; position <= MapcopyLevelTemplateManager::mapcopyChapters.size(); ++position) {
        std::string where = "salvage loot of chapter " + std::to_string(position);
        const PiaoFuBoxRandomTemplate* loot =
            PiaoFuBoxRandomTemplateManager::GetRandomTemplate(static_cast<int32_t>(position));
        if (!loot) {
            problems(where, "is missing");
            continue;
        }
        // The item, its weight and its count share an index, so lists of different length would
        // pair the wrong values or run out.
        if (loot->itemarrayList.empty() || loot->itemarrayList.size() != loot->weightarrayLst.size() ||
            loot->itemarrayList.size() != loot->erveryitemcountLst.size())
            problems(where, "its three lists differ in length");
        for (int32_t item : loot->itemarrayList) ItemOrEquip(where, item);
    }
}

TEST_F(ContentCheckTest, SpecialitiesAreasMuseumAndExperience) {
    // Several records refer to buildings by small type and not by id, so the types in use are
    // gathered first.
    std::set<int32_t> smallTypes;
    for (const BuildingTemplate& b : StructureTemplateManager::buildingDatas) smallTypes.insert(b.smallType);
    for (const SpecialitySkillTemplate& skill : TemplateDataManager::specialityTemplates) {
        std::string where = Where("speciality", skill.id);
        Texts(where, "name", skill.nameCn, skill.nameEn, skill.nameCt);
        Texts(where, "description", skill.descriptionCn, skill.descriptionEn, skill.descriptionCt);
        for (int32_t small : skill.effectBuildTypes)
            if (!smallTypes.count(small))
                problems(where, "no building of small type " + std::to_string(small));
    }

    int32_t position = 0;
    for (const AreaExtend& area : AreaExtendTemplateManager::areaextends) {
        std::string where = Where("area", area.id);
        // The comparison uses the value before the step, so the first record must have id 0 and
        // the second 1. A gap or a swap shows up at the first record that is out of place.
        if (area.id != position++) problems(where, "area ids must run 0, 1, 2... in file order");
        for (int32_t item : area.GetItemIds()) Item(where, item);
    }
    if (!AreaExtendTemplateManager::GetMapcopyLevelTemplate(0)) problems("areas", "area record 0 is missing");
    if (AreaExtendTemplateManager::GetAreaExtendCount() < 2) problems("areas", "no area to buy");

    for (const GameMuseumTemplate& museum : MuseumTemplateManager::gameMuseumTemplates) {
        std::string where = Where("museum set", museum.id);
        Texts(where, "name", museum.nameCn, museum.nameEn, museum.nameCt);
        if (museum.itemIds.empty()) problems(where, "holds no items");
        for (int32_t item : museum.itemIds) Item(where, item);
    }

    if (TemplateDataManager::GetHeroUpgradeNeedExp(1) < 0) problems("exp.json", "level 1 is missing");
    // With as many rows as this, levels 1 to that number must all be there. Rows for 1, 2, 4 and 5
    // make the count 4, and level 3 is reported.
    int32_t levels = static_cast<int32_t>(TemplateDataManager::heroUpgradeConfigs.size());
    for (int32_t level = 1; level <= levels; ++level)
        if (TemplateDataManager::GetHeroUpgradeNeedExp(level) < 0)
            problems("exp.json", "level " + std::to_string(level) + " is missing");
}

TEST_F(ContentCheckTest, QuestsMailBagAndHelp) {
    std::set<int32_t> smallTypes;
    for (const BuildingTemplate& b : StructureTemplateManager::buildingDatas) smallTypes.insert(b.smallType);
    using T = GameConfig::QuestTrigger;
    int mainStarts = 0;
    std::set<int32_t> types;
    for (const GameQuestTemplate& q : GameQuestTemplateManager::questtemplates) {
        std::string where = Where("quest", q.id);
        Texts(where, "name", q.nameCn, q.nameEn, q.nameCt);
        Texts(where, "triggerNames", q.triggerNamesStrCn, q.triggerNamesStrEn, q.triggerNamesStrCt);
        types.insert(q.questType);
        if (q.questType == EnumValue(GameConfig::QuestType::MainQuest) && q.preQuestId == -1) ++mainStarts;
        if (q.preQuestId != -1 && !GameQuestTemplateManager::GetGameQuestTemplate(q.preQuestId))
            problems(where, "previous quest " + std::to_string(q.preQuestId) + " does not exist");
        // The number of triggers is the measure for the condition lists below, which are read at
        // the same index.
        size_t children = q.triggers.size();
        if (children == 0) problems(where, "has no conditions");
        // every condition reads its parameter, target, relation and name (nothing reads the goto texts)
        if (q.childQuestParams.size() != children || q.childQuestValues.size() != children ||
            q.childQuestRelations.size() != children || q.childQuestNams.size() != children ||
            (!q.childQuestGotoUIs.empty() && q.childQuestGotoUIs.size() != children))
            problems(where, "its condition lists differ in length");
        // A condition waits for an earlier one by its index, or for none with -1. Condition 2 may
        // name -1, 0 or 1, and condition 0 can hold nothing but -1. Waiting for itself or a later
        // one could lock the quest.
        for (size_t i = 0; i < q.childQuestRelations.size(); ++i)
            if (q.childQuestRelations[i] < -1 || q.childQuestRelations[i] >= static_cast<int32_t>(i))
                problems(where, "condition " + std::to_string(i) + " waits for a condition not before it");
        if (!q.childQuestRewards.empty() && q.childQuestRewards.size() != children)
            problems(where, "condition rewards differ in number from the conditions");
        // A difference in length has been recorded but does not stop the case, so the loop keeps
        // to the shorter list.
        for (size_t i = 0; i < children && i < q.childQuestParams.size(); ++i) {
            int32_t trigger = q.triggers[i], param = q.childQuestParams[i];
            if (trigger < 0 || trigger > EnumValue(T::HadExtendArea))
                problems(where, "trigger " + std::to_string(trigger));
            // The trigger decides what the parameter stands for: a stage, an item or a small type
            // of building. An upgrade condition may hold None, which names no particular building,
            // and the remaining triggers are not looked up.
            if (trigger == EnumValue(T::MapcopyFightSucc) || trigger == EnumValue(T::StartOnhook)) {
                if (!MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(param))
                    problems(where, "stage " + std::to_string(param) + " does not exist");
            } else if (trigger == EnumValue(T::GetMaterail) || trigger == EnumValue(T::UseBagItem) ||
                       trigger == EnumValue(T::ProduceItem) || trigger == EnumValue(T::OpenProduct)) {
                Item(where, param);
            } else if (trigger == EnumValue(T::StructurHadCount) ||
                       trigger == EnumValue(T::CreateStrcuture) ||
                       (trigger == EnumValue(T::StructureUpgrade) &&
                        param != EnumValue(GameConfig::SMALLTYPES::None))) {
                if (!smallTypes.count(param))
                    problems(where, "no building of small type " + std::to_string(param));
            }
        }
        for (const QuestReward& reward : q.childQuestRewards) ItemOrEquip(where, reward.id);
        for (const MapCopyOwn& reward : q.rewardItems) ItemOrEquip(where, reward.id);
    }
    // The main chain starts from a quest without a predecessor. With none it could not begin, and
    // with two its start would not be clear.
    if (mainStarts != 1) problems("quests", "the main chain needs exactly one first quest");
    for (int32_t type : {0, 1, 2})
        if (!types.count(type)) problems("quests", "no quest of type " + std::to_string(type));

    if (MailManager::mailTemplates.empty()) problems("mail.json", "no mail templates");
    ASSERT_NE(TemplateDataManager::bagConfig, nullptr);
    if (TemplateDataManager::bagConfig->grids.empty()) problems("bagconfig.json", "no bag rows");

    GameHelpConfig help;
    auto s = help.LoadPackaged();  // the packaged "Data/gamehelpconfig", as the settings panel reads it
    if (!s) problems("gamehelpconfig", s.error());
    if (help.gameHelpInfo.empty()) problems("gamehelpconfig", "no help entries");
    for (const GameHelpInfo& info : help.gameHelpInfo) {
        std::string where = Where("help entry", info.index);
        Texts(where, "typename", info.typename_, info.typename_en, info.typename_ct);
        Texts(where, "name", info.name, info.name_en, info.name_ct);
        Texts(where, "contents", info.contents, info.contents_en, info.contents_ct);
    }
}

TEST_F(ContentCheckTest, ConfigurationTextAndLanguageFiles) {
    // Both are read line by line: a carriage return would turn "ShowAds:true" into no
    // and end every last name of a list with it.
    for (const char* file : {"gameconfig.txt", "heronames.txt"}) {
        std::string text = testsupport::ReadFile(ContentFolder() / file);
        if (text.find('\r') != std::string::npos) problems(file, "holds a carriage return");
        // rfind with start position 0 can match at the beginning alone, so this is a test for a
        // prefix.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) problems(file, "begins with a byte-order mark");
    }
    // positions of "gameconfig.txt"
    for (int32_t id : Ints("heroExpItems", ConfigValue(0), ',')) {
        Item("heroExpItems", id);
        // A missing item was just recorded by Item, so the second check looks at existing ones
        // only.
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id);
        if (item && item->useEffect != GameConfig::ItemUseEffect::AddHeroExp)
            problems("heroExpItems", Where("item", id) + " gives no experience");
    }
    std::vector<int32_t> breaks = Ints("heroBreakItems", ConfigValue(1), ',');
    if (breaks.size() % 3 != 0) problems("heroBreakItems", "not (item id, count, gold) triples");
    for (size_t i = 0; i + 2 < breaks.size(); i += 3) Item("heroBreakItems", breaks[i]);
    // Two numbers for each of three road levels make six.
    std::vector<int32_t> roadPrice = Ints("roadPrice", ConfigValue(2), ',');
    if (roadPrice.size() != 6) problems("roadPrice", "needs a price and a prosperity for three road levels");
    std::vector<std::string> shops = RecordLists::Split(ConfigValue(3), '|');
    if (shops.size() < 3) problems("shopItems", "needs three lists");
    for (const std::string& shop : shops)
        for (int32_t id : Ints("shopItems", shop, ',')) ItemOrEquip("shopItems", id);
    if (ConfigValue(7) != "true") problems("OpenGuide", "is on: a new player is led through the tutorial");

    std::vector<int32_t> roads = Ints("initRoads", ConfigValue(10), ',');
    if (roads.empty() || roads.size() % 2 != 0) problems("initRoads", "not (x, y) pairs");
    std::vector<int32_t> starting = Ints("initStructures", ConfigValue(11), ',');
    if (starting.size() % 3 != 0) problems("initStructures", "not (template id, x, y) triples");
    std::set<int32_t> startingKinds;
    // Becomes true once one starting building both produces and is of the type Produce; either
    // condition alone is not enough.
    bool producer = false;
    for (size_t i = 0; i + 2 < starting.size(); i += 3) {
        const BuildingTemplate* b = StructureTemplateManager::GetBuildingData(starting[i]);
        if (!b) {
            problems("initStructures", Where("building", starting[i]) + " does not exist");
            // The record's fields are read below, so an unknown id goes no further.
            continue;
        }
        startingKinds.insert(b->smallType);
        producer = producer ||
                   (b->canProduce == 1 && b->buildingType == EnumValue(GameConfig::BUILDINGTYPE::Produce));
    }
    if (!startingKinds.count(EnumValue(GameConfig::SMALLTYPES::Depot)) ||
        !startingKinds.count(EnumValue(GameConfig::SMALLTYPES::Bank)) || !producer)
        problems("initStructures", "the starting city needs a warehouse, a bank and a first producer");

    std::vector<int32_t> heads = Ints("headIcons", ConfigValue(12), ',');
    if (heads.size() < 2) {
        problems("headIcons", "needs the first and the last id");
    } else {
        // The list gives a range, with both ends included, so each id between them must be a head
        // icon. Ids 500 and 503 would ask for four items.
        for (int32_t id = heads[0]; id <= heads[1]; ++id) {
            const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id);
            if (!item || item->itemType != EnumValue(GameConfig::ItemTypes::Headicon))
                problems("headIcons", Where("item", id) + " is not a head icon");
        }
    }
    std::vector<int32_t> gifts = Ints("propsGift", ConfigValue(18), ',');
    if (gifts.size() != 15) problems("propsGift", "needs 15 prosperity gifts");
    for (int32_t id : gifts) Item("propsGift", id);
    // The item is looked up only if the line holds a number.
    if (auto novice = RecordLists::ParseInt(ConfigValue(17))) Item("noviceGiftId", *novice);

    for (const char* file : {"Chinese.txt", "English.txt", "ChineseTraditional.txt"}) {
        std::string text = testsupport::ReadFile(ContentFolder() / file);
        std::optional<std::string> labels;
        // Keeps what follows the equals sign. The loop runs on to the end of the file, so the last
        // line with this key counts.
        for (const std::string& line : RecordLists::Split(text, '\n'))
            if (line.rfind("RolePropertyDesc=", 0) == 0) labels = line.substr(line.find('=') + 1);
        if (!labels || RecordLists::Split(*labels, ',').size() != 5)
            problems(file, "RolePropertyDesc needs the five fighter property labels");
    }
}

// ---------------------------------------------------------------- rules of the game's own reading

TEST_F(ContentCheckTest, TheThreeLanguageRulesFindWhatTheyLookFor) {
    // One sample of the three texts together with the words the report must hold.
    struct Case {
        const char* cn;
        const char* en;
        const char* ct;
        const char* found;  // part of the problem; "" for none
    };
    const Case cases[] = {
        {"银行", "Bank", "銀行", ""},
        {"银行", "Bank", "银行", "(traditional) holds 银"},
        {"首领", "Leader", "首領", ""},  // a character both scripts write
        {"{0}个", "{0} of them", "個", "{0} appears in only some languages"},
        {"甲|乙", "A|B", "甲", "different list lengths"},
        {"甲", "", "甲", "is empty in a language"},
    };
    for (const Case& c : cases) {
        // The sample's problems must not mix with the real ones, or TearDown would fail the case
        // for faults put there on purpose. The first swap sets the real list aside and leaves an
        // empty one for Texts; the second brings it back and leaves the sample's problems in
        // found.
        Problems found;
        std::swap(found, problems);
        Texts("sample", "name", c.cn, c.en, c.ct);
        std::swap(found, problems);
        if (std::string(c.found).empty())
            EXPECT_TRUE(found.empty()) << c.ct << found.str();
        else
            EXPECT_NE(found.str().find(c.found), std::string::npos) << c.ct << found.str();
    }
}

TEST_F(ContentCheckTest, EveryFileIsPlainUtf8WithLineFeeds) {
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder())) {
        // The listing does not go into subfolders and passes over whatever is not a plain file.
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::string text = testsupport::ReadFile(entry.path());
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) problems(name, "begins with a byte-order mark");
        if (text.find('\r') != std::string::npos) problems(name, "holds a carriage return");
    }
}

TEST_F(ContentCheckTest, ItemAndTechnologyRules) {
    using IT = GameConfig::ItemTypes;
    for (const GameItemTemplate& item : ItemTemplateManager::gameItems) {
        std::string where = Where("item", item.id);
        // A single value, the experience the item gives.
        if (item.useEffect == GameConfig::ItemUseEffect::AddHeroExp && item.useValues.size() != 1)
            problems(where, "an experience item needs one value after \"2|\"");
        // Needed beside the rule on triples in the Items case, which an empty list passes.
        if (item.useEffect == GameConfig::ItemUseEffect::OpenBox && item.useValues.empty())
            problems(where, "a box needs its contents after \"1|\"");
        if ((item.itemType == EnumValue(IT::Yuanliao) || item.itemType == EnumValue(IT::Jiagongpin) ||
             item.itemType == EnumValue(IT::BusinessItem)) &&
            item.price_Coin <= 0)
            problems(where, "goods need a coin value");
    }
    // If the record is missing there is nothing to compare here; Items asks for the fixed ids.
    if (const GameItemTemplate* diamonds = ItemTemplateManager::GetGameItemTemplate(GameConfig::DIAMONDID))
        if (diamonds->maxCount < 2)
            problems("item 270", "diamonds must stack, or no reward of them fits the bag");

    for (const TechnologyTemplate& tech : TechnologyTemplateManager::technologys) {
        std::string where = Where("technology", tech.id);
        // Each comparison counts as 0 or 1, so the sum is the number of effects. Both a technology
        // without an effect and one with two are reported.
        int effects = (tech.addcoinsproduce > 0) + (tech.subcarrytime > 0) +
                      (tech.addbuildingproducecount > 0) + (tech.addcarrycapacity > 0);
        if (effects != 1) problems(where, "needs exactly one positive effect amount");
        // Passed over when there is no next record. A chain that breaks off is reported by
        // TechnologiesAndBuildings.
        if (const TechnologyTemplate* next = TechnologyTemplateManager::GetGameItemTemplate(tech.nexttechid))
            if (next->level != tech.level + 1) problems(where, "its next level is not one level up");
    }
}

TEST_F(ContentCheckTest, BuildingChainRules) {
    using BT = GameConfig::BUILDINGTYPE;
    auto chains = BuildingChains();
    const auto townHall = chains.find(kTownHall);
    // With no town hall this is 0, and the checks against it then report buildings that need a
    // higher level.
    const int32_t townHallLevels =
        townHall == chains.end() ? 0 : static_cast<int32_t>(townHall->second.size());
    // The first level's own need is not looked at. From the second level on the need must be above
    // 0, and from the third on it must not be below the one before, so needs of 100, 100, 250 pass
    // and 100, 80 does not.
    if (townHall != chains.end())
        for (size_t level = 1; level < townHall->second.size(); ++level)
            if (townHall->second[level]->needProsperity <= 0 ||
                (level > 1 &&
                 townHall->second[level]->needProsperity < townHall->second[level - 1]->needProsperity))
                problems(Where("building", townHall->second[level]->id),
                         "the town hall's prosperity needs must rise");
    // Counts chains, not levels: one kind with ten levels counts once. For the kinds a city has
    // one of, a second chain would offer a second building.
    std::map<int32_t, int> kindsOfSmallType;
    for (const auto& [first, chain] : chains)
        if (!chain.empty()) ++kindsOfSmallType[chain[0]->smallType];
    for (const auto& [small, count] : kindsOfSmallType)
        if (count > 1 && kUniqueKinds.count(small))
            problems("buildings",
                     "small type " + std::to_string(small) + " has " + std::to_string(count) + " kinds");

    for (const auto& [firstId, chain] : chains) {
        if (chain.empty()) continue;
        const BuildingTemplate& first = *chain[0];
        const std::string kind = Where("building", firstId);
        for (size_t i = 0; i < chain.size(); ++i) {
            const BuildingTemplate& b = *chain[i];
            const std::string where = Where("building", b.id);
            // The first level has place 0 in the chain and must say Level 1, the next one Level 2,
            // and so on.
            if (b.Level != static_cast<int32_t>(i) + 1)
                problems(where, "its Level is not its place in the chain");
            // All levels of a kind name the same last level, not their next one.
            if (b.limitLevelId != chain.back()->id) problems(where, "limitLevelId is not the last level");
            // Rising ids let the game tell by comparing two ids whether a building has reached its
            // limit.
            if (i > 0 && b.id <= chain[i - 1]->id)
                problems(where, "ids must rise with the level (the limit compares ids)");
            // Other checks look at the first level alone and take its kind for the whole chain,
            // which holds only if no level differs.
            if (b.smallType != first.smallType || b.buildingType != first.buildingType)
                problems(where, "its kind differs from the first level");
            // Looks at the limit of each town-hall level, since a single entry above 1 would
            // already allow a second building.
            if (kUniqueKinds.count(first.smallType))
                for (int32_t n : b.limitCreateCount)
                    if (n > 1) problems(where, "a kind the city has one of allows more");
            if (b.techStr && RecordLists::Split(*b.techStr, ',').size() > 4)
                problems(where, "techStr has more than four parts");
            // Empty slots are null and skipped. Technologies count their levels from 0, so a
            // building must name the start of a technology chain.
            for (const TechnologyTemplate* tech : b.techs)
                if (tech && tech->level != 0)
                    problems(where, Where("technology", tech->id) + " is not a first level");
            // A negative id means that no item is asked for, so a count beside it would ask for
            // some of nothing.
            if (b.needItem1Id < 0 && b.needItem1Count != 0) problems(where, "needItem1Count without an item");
            if (b.needItem2Id < 0 && b.needItem2Count != 0) problems(where, "needItem2Count without an item");
            // The town hall is left out because its own upgrades raise the level that the others
            // are measured by.
            if (i > 0 && first.smallType != EnumValue(GameConfig::SMALLTYPES::TownHall) &&
                b.needCitycenterLevel > townHallLevels)
                problems(where, "needs a town-hall level beyond the last");
        }
        if (first.buildingType == EnumValue(BT::Deck) && chain.size() != 1)
            problems(kind, "decorations have one level");
        if (first.smallType == EnumValue(GameConfig::SMALLTYPES::HeroHouse) && first.recoveryHpTime <= 0)
            problems(kind, "a hero house must recover strength");
        if (first.smallType == EnumValue(GameConfig::SMALLTYPES::Bank) && first.stock < 50000)
            problems(kind, "the bank's first level must hold the 50000 coins a new bank gets");
        // The list holds ids of first levels, so the search uses the chain's key.
        if (std::find(kTechnologyCentreBuildings.begin(), kTechnologyCentreBuildings.end(), firstId) !=
            kTechnologyCentreBuildings.end()) {
            if (first.canProduce != 1) problems(kind, "a technology-centre kind must produce");
            // The slots may hold null pointers, so a list with entries can still be without a
            // technology.
            if (std::none_of(first.techs.begin(), first.techs.end(),
                             [](const auto* t) { return t != nullptr; }))
                problems(kind, "a technology-centre kind without technologies");
        }
        if (first.canProduce == 1) Products(first, chain);
    }
    // Needs all chains together, since a product and its materials usually come from different
    // kinds, and so it runs after the loop.
    Availability(chains);
}

TEST_F(ContentCheckTest, ArmyRules) {
    using RT = GameConfig::RoleType;
    size_t barracksLevels = KindLevels(EnumValue(GameConfig::SMALLTYPES::Barrack));
    // A missing template is passed over here, as SoldiersStagesAndSalvageLoot reports it; this
    // loop checks that the ids lead to soldiers and not to monsters or bosses.
    for (int32_t first : GameConfig::SoldierIds)
        for (int32_t level = 1; level <= static_cast<int32_t>(barracksLevels); ++level)
            if (const GameSoldierUpgradeTemplate* s =
                    SoldierUpgradeTemplateManager::GetGameItemTemplate(first + level - 1))
                if (s->type != EnumValue(RT::Soldier)) problems(Where("soldier", s->id), "is not a soldier");
    for (const GameSoldierUpgradeTemplate& s : SoldierUpgradeTemplateManager::soldierupgrades) {
        std::string where = Where("soldier", s.id);
        if (s.actions.size() < kActionCount) problems(where, "needs an animation name for every action");
        // A third skill that does not exist is left to the other soldier check.
        if (s.type == EnumValue(RT::Boss) && s.skill3 > 0) {
            const GameSkillTemplate* skill = GameSkillTemplateManager::GetGameSkillTemplate(s.skill3);
            if (skill && skill->type != 1) problems(where, "a boss's third skill must be an active skill");
        }
    }
    for (const GameSkillTemplate& skill : GameSkillTemplateManager::skilltemplates) {
        std::string where = Where("skill", skill.id);
        // The pool and the type must agree: pool 0 goes with type 0 and pool 1 with type 2, while
        // type 1 is an active skill and needs an attack pattern.
        if (skill.skillpartyIndex == 0 && skill.type != 0)
            problems(where, "a buff-pool skill must be of type 0");
        if (skill.skillpartyIndex == 1 && skill.type != 2)
            problems(where, "a debuff-pool skill must be of type 2");
        if (skill.type == 1 && (skill.skillType < 1 || skill.skillType > 12))
            problems(where, "an active skill needs an attack pattern 1..12");
        if ((skill.skillpartyIndex == 0 || skill.skillpartyIndex == 1) &&
            skill.descforedit.find("{0}") == std::string::npos)
            problems(where, "descforedit needs {0} for the buff value");
    }
    for (const RolePropertyTemplate& role : RolePropertyTemplateManager::roleinfos) {
        std::string where = Where("hero kind", role.id);
        if (role.limitStars > 6) problems(where, "limitStars above 6 leaves the star table");
        // A hero kind may list several models, and each must match its race and class, or the hero
        // would look like another kind.
        for (int32_t id : role.modelIds)
            if (const CharacterModelTemplate* model = CharacterModelTemplateManager::GetTemplate(id))
                if (model->personType != role.personType || model->clazz != role.clazz)
                    problems(where, Where("character model", id) + " is of another race or class");
    }
    for (const CharacterModelTemplate& model : CharacterModelTemplateManager::modeltemplates)
        for (int32_t k = 0; k < 19; ++k)
            if (auto part = model.GetPartInfo(k); part && !part->name.ends_with("_ske"))
                problems(Where("character model", model.id),
                         "part " + part->name + " is not a skeleton (\"_ske\")");
    for (const GameEquipTemplate& e : GameEquipTemplateManager::equiptemplates) {
        std::string where = Where("equipment", e.id);
        // Pairs of a property number and its amount, so the numbers at 0, 2, 4 must lie between 0
        // and 4.
        std::vector<int32_t> props = Ints(where, e.equipProps, ',');
        if (props.size() % 2 != 0) problems(where, "equipProps are not pairs");
        for (size_t i = 0; i + 1 < props.size(); i += 2)
            if (props[i] < 0 || props[i] >= 5)
                problems(where, "property " + std::to_string(props[i]) + " is none of the five");
        if (e.skillId != -1)
            if (const GameSkillTemplate* skill = GameSkillTemplateManager::GetGameSkillTemplate(e.skillId))
                if (skill->type != 1) problems(where, Where("skill", e.skillId) + " is not an active skill");
        if (e.canMerge == 1 && e.materails.empty()) problems(where, "a forgeable piece without materials");
        if (e.coinType != 1 && e.coinType != 2) problems(where, "coinType must be 1 (gold) or 2 (diamonds)");
    }
    // -1 passes beside the gold and diamond ids; another item could not be charged for.
    for (const TavernRefreshPrice& row : TemplateDataManager::tavernConfig->refreshPrice)
        if (row.itemid != -1 && row.itemid != GameConfig::GOLDCOINID && row.itemid != GameConfig::DIAMONDID)
            problems("tavern",
                     "a refresh costs " + std::to_string(row.itemid) + ", neither gold nor diamonds");
}

TEST_F(ContentCheckTest, StageQuestAndCollectionRules) {
    using RT = GameConfig::RoleType;
    int32_t position = 0;
    for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
        std::string where = Where("chapter", chapter.id);
        // The step comes before the comparison, so the ids start at 1, unlike the areas, which
        // start at 0.
        if (chapter.id != ++position) problems(where, "chapter ids must run 1, 2, 3 in file order");
        for (int32_t id : chapter.GetLevelIds())
            if (const MapcopyLevelTemplate* stage = MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(id))
                if (stage->ChapterNumber != chapter.id)
                    problems(where, Where("stage", id) + " names another chapter");
    }
    // Collects what idle rewards and salvage loot can give. It must be complete before the museum
    // check below asks whether a collectible can be found at all.
    std::set<int32_t> dropped;
    for (const MapcopyLevelTemplate& stage : MapcopyLevelTemplateManager::mapcopyLevels) {
        std::string where = Where("stage", stage.id);
        // 65536 is 2 to the 16th, so the id fits in 16 bits.
        if (stage.id >= 65536) problems(where, "stage ids must stay below 65536 (quest keys)");
        if (stage.Monsters().size() != 4) problems(where, "needs one enemy line per soldier type");
        for (size_t line = 0; line < stage.Monsters().size(); ++line) {
            const GameSoldierUpgradeTemplate* m =
                SoldierUpgradeTemplateManager::GetGameItemTemplate(stage.Monsters()[line].id);
            if (m && (m->type != EnumValue(RT::Monster) || m->clazz != static_cast<int32_t>(line)))
                problems(where, "line " + std::to_string(line) + " holds a monster of another kind");
        }
        // Both 0 and -1 stand for a stage without a boss here.
        if (stage.bossid != 0 && stage.bossid != -1)
            if (const GameSoldierUpgradeTemplate* boss =
                    SoldierUpgradeTemplateManager::GetGameItemTemplate(stage.bossid))
                if (boss->type != EnumValue(RT::Boss)) problems(where, "its boss is not a boss template");
        for (const MapCopyOwn& drop : stage.HangupProduceItems()) dropped.insert(drop.id);
    }
    for (const PiaoFuBoxRandomTemplate& loot : PiaoFuBoxRandomTemplateManager::PiaoFuBoxConfig)
        dropped.insert(loot.itemarrayList.begin(), loot.itemarrayList.end());

    // Kinds a city has one of and never tears down: a goal to build one is never reached once it
    // stands before the quest begins, so such a goal counts owning one (trigger 14), caught up.
    std::set<int32_t> unique;
    for (const BuildingTemplate& b : StructureTemplateManager::buildingDatas) {
        // The highest limit over all town-hall levels. Limits of 0, 1, 1 give 1, so the city can
        // own one at most; an empty list yields the end iterator, which is tested before it is
        // read.
        const auto most = std::max_element(b.limitCreateCount.begin(), b.limitCreateCount.end());
        if (b.canDestroy == 0 && most != b.limitCreateCount.end() && *most <= 1) unique.insert(b.smallType);
    }
    for (const GameQuestTemplate& q : GameQuestTemplateManager::questtemplates) {
        std::string where = Where("quest", q.id);
        for (size_t i = 0; i < q.triggers.size() && i < q.childQuestParams.size(); ++i)
            if (q.triggers[i] == EnumValue(GameConfig::QuestTrigger::CreateStrcuture) &&
                unique.count(q.childQuestParams[i]))
                problems(where,
                         "condition " + std::to_string(i) + " builds small type " +
                             std::to_string(q.childQuestParams[i]) +
                             " (one per city, never torn down): it must count owning one (trigger 14)");
        if (q.chilequestRelationsStr.empty())
            problems(where, "chilequestRelationsStr is empty: each condition reads one");
        // The game unlocks a condition after the one before it.
        for (size_t i = 0; i < q.childQuestRelations.size(); ++i)
            if (q.childQuestRelations[i] != -1 && q.childQuestRelations[i] != static_cast<int32_t>(i) - 1)
                problems(where,
                         "condition " + std::to_string(i) + " waits for one but the condition before it");
        // Stricter than the length check in QuestsMailBagAndHelp, which lets a quest go without
        // condition rewards altogether.
        if (q.questType == EnumValue(GameConfig::QuestType::MainQuest) &&
            q.childQuestRewards.size() != q.triggers.size())
            problems(where, "every main-quest condition needs a reward");
        // Only a quest with such a condition has something to put in the mark, so in others the
        // player would read "{0}" itself. The simplified text is enough to look at, because Texts
        // makes the languages agree on their marks.
        if (q.nameCn.find("{0}") != std::string::npos &&
            std::find(q.triggers.begin(), q.triggers.end(),
                      EnumValue(GameConfig::QuestTrigger::GetMaterail)) == q.triggers.end())
            problems(where, "only a GetMaterail quest fills {0} in its name");
    }

    // An area may be sold for gold alone (the first one is, so a new city can buy it).
    for (const AreaExtend& area : AreaExtendTemplateManager::areaextends)
        if (area.GetItemIds().size() != area.GetItemCount().size() ||
            (area.GetItemIds().empty() && !area.expendItems.empty()))
            problems(Where("area", area.id), "expendItems must be id,count pairs");
    if (const AreaExtend* first = AreaExtendTemplateManager::areaextends.Find(1))
        if (first->needCenterLevel > 1) problems("area 1", "a new city's town hall must be able to buy it");
    // Record 0 is not for sale, so three areas to buy need four records.
    if (AreaExtendTemplateManager::areaextends.size() < 4) problems("areas", "fewer than three areas to buy");
    for (const GameMuseumTemplate& museum : MuseumTemplateManager::gameMuseumTemplates) {
        std::string where = Where("museum set", museum.id);
        if (museum.itemIds.size() > 5)
            problems(where, "a collection holds one to five items (the panel shows five)");
        for (int32_t id : museum.itemIds) {
            const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id);
            if (item && item->itemType != EnumValue(GameConfig::ItemTypes::Shoucangpin))
                problems(where, Where("item", id) + " is not a collectible");
            // Without a source the set could not be completed.
            if (!dropped.count(id)) problems(where, "collectible " + std::to_string(id) + " drops nowhere");
        }
    }
    // The other experience check goes by the number of rows, so a table that ends early would pass
    // it. This one asks for levels 1 to 95 whatever the size.
    for (int32_t level = 1; level <= 95; ++level)
        if (TemplateDataManager::GetHeroUpgradeNeedExp(level) < 0)
            problems("exp.json", "no row for level " + std::to_string(level));
    for (const MailTemplate& mail : MailManager::mailTemplates)
        if (mail.attachmentType < 1 || mail.attachmentType > 3)
            problems(Where("mail", mail.ID), "attachmentType must be 1, 2 or 3");
    const auto& rows = TemplateDataManager::bagConfig->grids;
    // Each row is compared with the one before it, so the loop starts at 1. Equal counts pass; a
    // smaller one is reported.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].gridcount < rows[i - 1].gridcount) problems("bagconfig.json", "bag rows must grow");
}

TEST_F(ContentCheckTest, ConfigurationTextRulesAndTheStartingCity) {
    // Three numbers for each of six star counts make 18.
    if (Ints("heroBreakItems", ConfigValue(1), ',').size() < 18)
        problems("heroBreakItems", "needs a triple for each star count 1 to 6");
    std::vector<std::string> shops = RecordLists::Split(ConfigValue(3), '|');
    for (size_t shop = 1; shop < shops.size() && shop < 3; ++shop)
        for (int32_t id : Ints("shopItems", shops[shop], ','))
            if (const GameItemTemplate* pack = ItemTemplateManager::GetGameItemTemplate(id))
                if (pack->buyType != 2 || pack->useEffect != GameConfig::ItemUseEffect::OpenBox)
                    problems("shopItems", Where("pack", id) + " must be a box bought with diamonds");
    // The longest chain among the house kinds, because a walker group is needed for the highest
    // level a house can reach.
    size_t houseLevels = 0;
    for (const auto& [first, chain] : BuildingChains())
        if (!chain.empty() && kHouseKinds.count(chain[0]->smallType))
            houseLevels = std::max(houseLevels, chain.size());
    std::vector<std::string> walkers = RecordLists::Split(ConfigValue(6), '|');
    // Too few groups and an empty group are both reported, as either would leave a house level
    // without walkers.
    if (walkers.size() < houseLevels ||
        std::any_of(walkers.begin(), walkers.end(), [](const auto& g) { return g.empty(); }))
        problems("npcResNames", "needs a walker group for every house level");
    // Other spellings such as "True" or "1" are reported, because the text is compared exactly.
    for (size_t position : {7u, 16u, 19u})
        if (ConfigValue(position) != "true" && ConfigValue(position) != "false")
            problems("gameconfig.txt", "line " + std::to_string(position) + " should be true or false");
    if (ConfigValue(19) != "false")
        problems("CanUseGMTool", "the shipped content keeps the developer console off");
    if (Ints("adsSpeedup", ConfigValue(8), ',').size() < 6) problems("adsSpeedup", "needs six values");
    {
        const std::string rate = ConfigValue(9);
        float value = 0;
        // A number at the start is not enough: for "1.5x" the conversion succeeds but stops at the
        // x, so end differs from the end of the text and the value is reported.
        auto [end, error] = std::from_chars(rate.data(), rate.data() + rate.size(), value);
        if (rate.empty() || error != std::errc() || end != rate.data() + rate.size())
            problems("StrengthCostRate", "is not a number");
    }
    std::vector<int32_t> heads = Ints("headIcons", ConfigValue(12), ',');
    std::set<std::string> pictures;
    // The size is tested in the loop condition as well, so heads[1] is not read from a list that
    // is too short.
    for (int32_t id = heads.size() >= 2 ? heads[0] : 0; heads.size() >= 2 && id <= heads[1]; ++id)
        if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id))
            if (!pictures.insert(item->icon).second)
                problems("headIcons", "two heads share the picture " + item->icon);
    if (auto novice = RecordLists::ParseInt(ConfigValue(17)))
        if (const GameItemTemplate* gift = ItemTemplateManager::GetGameItemTemplate(*novice))
            if (gift->useEffect != GameConfig::ItemUseEffect::OpenBox)
                problems("noviceGiftId", "the gift lists no contents");
    // Starts at 0, so the first gift must need at least 1, and each later one more than the gift
    // before: 100, 200, 200 is reported at the third.
    int32_t lastNeed = 0;
    for (int32_t id : Ints("propsGift", ConfigValue(18), ','))
        if (const GameItemTemplate* gift = ItemTemplateManager::GetGameItemTemplate(id)) {
            if (gift->useEffect != GameConfig::ItemUseEffect::OpenBox)
                problems("propsGift", Where("gift", id) + " lists no contents");
            if (gift->price_Coin <= lastNeed) problems("propsGift", "prosperity needs must rise");
            lastNeed = gift->price_Coin;
        }
    std::vector<std::string> names =
        RecordLists::Split(testsupport::ReadFile(ContentFolder() / "heronames.txt"), '\n');
    for (size_t line = 0; line < 12; ++line) {
        // A file with fewer lines gives empty parts for the missing ones, which then fail the size
        // test below like a line without a colon.
        std::vector<std::string> parts =
            line < names.size() ? RecordLists::Split(names[line], ':') : std::vector<std::string>{};
        if (parts.size() < 2 || RecordLists::Split(parts[1], ',').size() < 2)
            problems("heronames.txt",
                     "line " + std::to_string(line) + " needs a label, a colon and two names or more");
    }

    // The starting city: the road a chain of neighbours from the town hall's door; no building
    // overlaps another or the road, and every producer has road beside it.
    std::vector<int32_t> roads = Ints("initRoads", ConfigValue(10), ',');
    std::vector<int32_t> starting = Ints("initStructures", ConfigValue(11), ',');
    std::vector<std::pair<int32_t, int32_t>> tiles;
    for (size_t i = 0; i + 1 < roads.size(); i += 2) tiles.emplace_back(roads[i], roads[i + 1]);
    // The town hall stands at (30, 30) and takes up no cell with y = 31, so its door cell is free
    // for the road.
    if (tiles.empty() || tiles[0] != std::pair<int32_t, int32_t>{30, 31})
        problems("initRoads", "the road should start at the town hall's door cell (30, 31)");
    // The steps along x and y must add up to 1. A diagonal step gives 2 and a repeated tile 0, and
    // both are reported.
    for (size_t i = 1; i < tiles.size(); ++i)
        if (std::abs(tiles[i].first - tiles[i - 1].first) + std::abs(tiles[i].second - tiles[i - 1].second) !=
            1)
            problems("initRoads",
                     "tiles " + std::to_string(i - 1) + " and " + std::to_string(i) + " are not neighbours");
    // The road as a set for quick lookup, and beside it the cells taken by buildings so far, which
    // starts empty.
    std::set<std::pair<int32_t, int32_t>> road(tiles.begin(), tiles.end()), taken;
    // The town hall is not in the configured list, so it is put in front and goes through the same
    // checks, taking its cells before the others.
    std::vector<int32_t> city{kTownHall, 30, 30};
    city.insert(city.end(), starting.begin(), starting.end());
    for (size_t i = 0; i + 2 < city.size(); i += 3) {
        const int32_t x = city[i + 1], y = city[i + 2];
        const BuildingTemplate* b = StructureTemplateManager::GetBuildingData(city[i]);
        if (!b || b->Level != 1) {
            problems("starting city", Where("building", city[i]) + " is not a first level");
            continue;
        }
        // A building covers two by two cells, going right and down in y from its own cell. At (30,
        // 30) these are (30, 30), (31, 30), (30, 29) and (31, 29). A cell that cannot be inserted
        // belongs to an earlier building.
        for (auto cell : {std::pair{x, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x + 1, y - 1}})
            if (!taken.insert(cell).second || road.count(cell))
                problems("starting city", Where("building", city[i]) + " overlaps at (" +
                                              std::to_string(cell.first) + ", " +
                                              std::to_string(cell.second) + ")");
        // The range of small types from Mine to Farm relies on their order in SMALLTYPES. The
        // warehouse is added, as it needs the road as well.
        const bool producer = b->smallType == EnumValue(GameConfig::SMALLTYPES::Depot) ||
                              (b->smallType >= EnumValue(GameConfig::SMALLTYPES::Mine) &&
                               b->smallType <= EnumValue(GameConfig::SMALLTYPES::Farm));
        // The eight cells that share a side with the two by two block, without the four corners.
        // For a building at (30, 30) they are (30, 28), (31, 28), (32, 29), (32, 30), (30, 31),
        // (31, 31), (29, 29) and (29, 30); one of them on the road is enough.
        const std::pair<int32_t, int32_t> beside[] = {{x, y - 2}, {x + 1, y - 2}, {x + 2, y - 1}, {x + 2, y},
                                                      {x, y + 1}, {x + 1, y + 1}, {x - 1, y - 1}, {x - 1, y}};
        if (producer &&
            std::none_of(std::begin(beside), std::end(beside), [&](auto c) { return road.count(c) > 0; }))
            problems("starting city", Where("building", city[i]) + " has no road beside it");
    }
}

}  // namespace
