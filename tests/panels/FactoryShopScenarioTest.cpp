// A factory and a shop played through the program itself, headless at the
// reference size, against the local server: the hero-buildings city with its
// Food Works at level 2, a Clockwork Bakery and a warehouse joined by one
// road, and a bank; the warehouse stocked. The bakery makes one sale, then the
// Food Works is switched from Flour to Cream through its panel (a sale alone
// waits for the autosave; the switch saves at once): the product index, the
// stores, the sale counter and the bank's stored coins are saved, no Milk or
// Flour goes missing between the stores, the cars and the warehouse, and the
// next start's upload agrees. In the same city the two panels' car adverts
// start the factories' and the shops' delivery buffs, saved and uploaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "city/RoadNodeSerialize.h"
#include "city/Structure.h"
#include "core/LaunchTestSupport.h"
#include "core/PlayerData.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "engine/records/RecordJson.h"
#include "support/GameRun.h"
#include "support/HeroBuildingsCity.h"
#include "support/LocalServer.h"
#include "support/SaveHalves.h"
#include "support/SaveRecordsTest.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using City = testsupport::HeroBuildingsCity;

constexpr int kHallX = 30, kHallY = 30;  // the map's town hall, where the camera starts
constexpr long long kStart = 1700000000;
constexpr int32_t kFoodWorks2 = 10007002;  // level 2: Cream (3 Milk, 60 s) opens
constexpr int32_t kBakery = 100120, kWarehouse = 100225, kBank = 100249;
constexpr int32_t kBakeryId = 8, kWarehouseId = 9, kBankId = 10;
constexpr int kWheat = 111, kMilk = 121, kFlour = 221;
constexpr int kCreamIndex = 1;
constexpr int kBreadCoins = 95;   // the bakery's first product, sold at its coin price
constexpr int kStartCoins = 500;  // held by the bank before the run
constexpr int kStockMilk = 40, kStockFlour = 20;

// The reference-screen point (y up) of a cell's centre with the camera on the town hall.
std::string CellPoint(int x, int y) {
    const int px = 960 + 54 * ((x + y) - (kHallX + kHallY));
    const int py = 540 + 27 * ((x - y) - (kHallX - kHallY)) + 27;
    return std::to_string(px) + " " + std::to_string(py);
}

int Count(const json& store, int id) {
    int n = 0;
    for (const auto& g : store["Grids"])
        if (g["id"] == id) n += g["count"].get<int>();
    return n;
}

class FactoryShopScenarioTest : public testsupport::SaveRecordsTest {
protected:
    void SetUp() override {
        SaveRecordsTest::SetUp();
        ASSERT_TRUE(server.running());
        launchtest::CopyContent(server.contentDir());
        ASSERT_TRUE(server.HoldClock(kStart));
    }

    static std::shared_ptr<StructureData> Placed(int32_t instanceId, int32_t templateId, int32_t x,
                                                 int32_t y) {
        auto b = std::make_shared<StructureData>();
        b->id = templateId;
        b->instanceId = instanceId;
        b->mapX = x;
        b->mapY = y;
        b->LoginTime = b->LogoutTime = static_cast<int32_t>(kStart);
        return b;
    }
    static void Shape(StructureData& b, int32_t templateId) {
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
        ASSERT_NE(t, nullptr) << templateId;
        b.id = templateId;
        b.level = t->Level;
        b.resourceName = t->sceneModel;
        b.SetBuildingTemplate(t);  // the store's and the car's capacities
    }

    // The prepared city with the Food Works at level 2 (stopped on Flour, short of Wheat, 3 Milk
    // at hand), a bakery 6 s from selling a bread with 2 Flour for the next, a warehouse, a bank,
    // and a road below the Food Works that passes the bakery's and the warehouse's doors.
    void WritePreparedSave() {
        const City prepared(kHallX, kHallY);
        GameData city = prepared.City(static_cast<int32_t>(kStart));
        for (auto& b : city.buildings)
            if (b->instanceId == City::kFoodWorks) {
                Shape(*b, kFoodWorks2);
                b->AddDepot(kWheat, 2);
                b->AddDepot(kMilk, 3);
                b->produceState = Structure::PRODUCESTATE_STOP;
                b->CurrentProduceItemIndex = 0;
            }
        const int32_t row = prepared.Y(City::kFoodWorks) + 3;  // the footprints below the Food Works
        auto bakery = Placed(kBakeryId, kBakery, prepared.X(City::kFoodWorks), row);
        Shape(*bakery, kBakery);
        bakery->AddDepot(kFlour, 2);
        bakery->CurrentProduceItemIndex = 0;
        bakery->produceState = Structure::PRODUCESTATE_RUN;
        bakery->curItemProduceTimeMax = 45;
        bakery->curItemProduceTime = 6;
        auto warehouse = Placed(kWarehouseId, kWarehouse, prepared.X(City::kFoodWorks) + 3, row);
        Shape(*warehouse, kWarehouse);
        auto bank = Placed(kBankId, kBank, prepared.X(City::kFoodWorks) + 6, row);
        Shape(*bank, kBank);
        city.buildings.insert(city.buildings.end(), {bakery, warehouse, bank});
        // The free row between the Food Works (and the second lodge) and the new buildings.
        const int32_t roadY = prepared.Y(City::kFoodWorks) + 1;
        for (int32_t x = prepared.X(City::kFoodWorks) - 1; x <= prepared.X(City::kFoodWorks) + 5; ++x)
            city.roadList.push_back(std::make_shared<RoadNodeSerialize>(
                RoadNodeSerialize::Make(x, roadY, 0, "road_normal_br2tl_1")));
        PlayerData player = prepared.Player(static_cast<int32_t>(kStart));
        // The warehouse's slots as the game saves them (its limit comes from the city's warehouses).
        json playerJson = json::parse(engine::RecordJson::Write(player));
        playerJson["wareHouseDepot"]["Grids"] =
            json::array({{{"id", kMilk}, {"count", kStockMilk}, {"sortIndex", 0}},
                         {{"id", kFlour}, {"count", kStockFlour}, {"sortIndex", 0}}});
        fs::create_directories(data / ".engine");
        testsupport::WriteFile(data / "playerdata",
                               engine::RecordJson::Write(city) + "|" + playerJson.dump());
        testsupport::WriteFile(data / ".engine" / "keyvalues.json",
                               json{{"ints", {{"TempCoins", kStartCoins}}}}.dump());
    }
    ::testing::AssertionResult Run(const std::string& name, const std::string& script,
                                   const std::string& options = "") {
        testsupport::GameRunOptions run;
        run.drawEvery = 10;
        run.extra = options;
        return testsupport::RunGame(dir.path(), data, server.baseUrl(), name, script, run);
    }
    json Dump(const std::string& name) const {
        return json::parse(testsupport::ReadFile(dir / (name + ".json")));
    }
    std::string DumpCommand(const std::string& name) const {
        return "dump-scene " + (dir / (name + ".json")).string() + "\n";
    }
    static std::string TextAt(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path && o.contains("text") && o["active"].get<bool>()) return o["text"];
        return "(none)";
    }
    static int ObjectsAt(const json& dump, const std::string& path) {
        int n = 0;
        for (const auto& o : dump["objects"]) n += o["path"] == path;
        return n;
    }
    static std::pair<json, json> Halves(const std::string& save) { return testsupport::SaveJsonHalves(save); }
    std::pair<json, json> Save() const { return Halves(testsupport::ReadFile(data / "playerdata")); }
    json ServerHalf(const std::string& kind) const {
        const std::string id = testsupport::ReadFile(data / "username");
        return json::parse(testsupport::ReadFile(server.storeDir() / (id + "." + kind + ".json")));
    }
    int StoredCoins() const {
        const json kv = json::parse(testsupport::ReadFile(data / ".engine" / "keyvalues.json"));
        return kv["ints"].value("TempCoins", -1);
    }
    static const json* Building(const json& city, int instanceId) {
        for (const auto& b : city["buildings"])
            if (b["instanceId"] == instanceId) return &b;
        return nullptr;
    }
    // What the city holds of an item: the warehouse, and every store and car.
    static int Held(const json& city, const json& player, int id) {
        int n = Count(player["wareHouseDepot"], id);
        for (const auto& b : city["buildings"]) n += Count(b["depot"], id) + Count(b["car"]["depot"], id);
        return n;
    }

    testsupport::LocalServer server;
    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

TEST_F(FactoryShopScenarioTest, TheBakerySellsOnceAndTheFoodWorksSwitchesToCreamWithNothingLost) {
    WritePreparedSave();
    const City prepared(kHallX, kHallY);
    const std::string factory = "UIRoot/UI_build_factory/Plate/";
    const std::string choose =
        factory + "scrollView/Content/item" + std::to_string(kCreamIndex) + "/" + std::to_string(kCreamIndex);
    // The bread's last seconds and its sale, then the switch (which saves) and the panel closed.
    ASSERT_TRUE(Run("first",
                    "wait-for GameInit/RetryConfirm/BtnRetry 600\n"
                    "tap-object GameInit/RetryConfirm/BtnRetry\n"
                    "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\n"
                    "wait 120\nwait-gone UIRoot/UI_Loading 600\nwait 480\n"
                    "tap " +
                        CellPoint(prepared.X(City::kFoodWorks), prepared.Y(City::kFoodWorks)) +
                        "\nwait-for " + choose + " 60\nwait 5\n" + DumpCommand("factory") + "tap-object " +
                        choose + "\nwait 5\n" + DumpCommand("ask") +
                        "tap-object UIRoot/UI_build_hh_submenu_warm/btn_ok\nwait 5\n" + DumpCommand("cream") +
                        "tap-object " + factory + "btnClose_Back\nwait 30\n"));

    // The panel as it opened (Flour stopped, Cream's 3 Milk at hand), the question, then Cream.
    const json opened = Dump("factory"), cream = Dump("cream");
    EXPECT_EQ(TextAt(opened, factory + "current/text_name"), "FlourX2");
    EXPECT_EQ(TextAt(opened, factory + "current/productState/stopped"), "Stopped");
    EXPECT_EQ(TextAt(opened, factory + "scrollView/Content/item1/name"), "Cream");
    EXPECT_EQ(TextAt(opened, factory + "scrollView/Content/item1/materials/0/enough"), "3");
    const json ask = Dump("ask");
    EXPECT_EQ(ObjectsAt(ask, "UIRoot/UI_build_hh_submenu_warm"), 1) << "one confirm dialog in the scene";
    EXPECT_EQ(TextAt(ask, "UIRoot/UI_build_hh_submenu_warm/txt_content"),
              "Switch to Cream? Progress on Flour will be lost.");
    EXPECT_EQ(TextAt(cream, factory + "current/text_name"), "CreamX2");
    EXPECT_EQ(TextAt(cream, factory + "current/productState/running"), "Producing");
    EXPECT_EQ(TextAt(cream, factory + "current/text_progress/plain"), "00:01:00");

    auto [city, player] = Save();
    const json* works = Building(city, City::kFoodWorks);
    const json* bakery = Building(city, kBakeryId);
    const json* bank = Building(city, kBankId);
    ASSERT_NE(works, nullptr);
    ASSERT_NE(bakery, nullptr);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ((*works)["CurrentProduceItemIndex"], kCreamIndex);
    EXPECT_EQ((*works)["produceState"], Structure::PRODUCESTATE_RUN);
    EXPECT_EQ((*works)["curItemProduceTime"].get<double>(), 60.0);
    EXPECT_EQ(Count((*works)["depot"], kMilk), 0);
    EXPECT_EQ(Count((*works)["depot"], kWheat), 2);  // Flour's wheat stays in the store
    // One bread sold into the bank, the next begun with the 2 Flour at hand.
    EXPECT_EQ((*bakery)["TempValue"], 1);
    EXPECT_EQ((*bakery)["CurrentProduceItemIndex"], 0);
    EXPECT_EQ((*bakery)["produceState"], Structure::PRODUCESTATE_RUN);
    EXPECT_GT((*bakery)["curItemProduceTime"].get<double>(), 35.0);
    EXPECT_EQ(Count((*bank)["depot"], GameConfig::TEMPCOINID), kStartCoins + kBreadCoins);
    EXPECT_EQ(StoredCoins(), kStartCoins + kBreadCoins);
    // Cream took 3 Milk and the next bread 2 Flour; the cars carry the rest, none lost on the way.
    EXPECT_EQ(Held(city, player, kMilk), kStockMilk + 3 - 3);
    EXPECT_EQ(Held(city, player, kFlour), kStockFlour + 2 - 2);
    EXPECT_EQ(Held(city, player, kWheat), 2);

    // The next start uploads the city and the player as saved.
    ASSERT_TRUE(
        Run("second", "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\nwait 120\n"));
    const json serverCity = ServerHalf("city"), serverPlayer = ServerHalf("player");
    const json* uploadedWorks = Building(serverCity, City::kFoodWorks);
    const json* uploadedBakery = Building(serverCity, kBakeryId);
    const json* uploadedBank = Building(serverCity, kBankId);
    ASSERT_NE(uploadedWorks, nullptr);
    ASSERT_NE(uploadedBakery, nullptr);
    ASSERT_NE(uploadedBank, nullptr);
    EXPECT_EQ((*uploadedWorks)["CurrentProduceItemIndex"], kCreamIndex);
    EXPECT_EQ((*uploadedWorks)["depot"], (*works)["depot"]);
    EXPECT_EQ((*uploadedBakery)["TempValue"], 1);
    EXPECT_EQ(Count((*uploadedBank)["depot"], GameConfig::TEMPCOINID), kStartCoins + kBreadCoins);
    for (const int id : {kMilk, kFlour, kWheat})
        EXPECT_EQ(Held(serverCity, serverPlayer, id), Held(city, player, id)) << id;
    EXPECT_EQ(StoredCoins(), kStartCoins + kBreadCoins);
}

TEST_F(FactoryShopScenarioTest, TheFoodWorksAndBakeryCarAdvertsStartTheirOwnFamilysDeliveryBuffs) {
    WritePreparedSave();
    const City prepared(kHallX, kHallY);
    const std::string factory = "UIRoot/UI_build_factory/Plate/", shop = "UIRoot/UI_build_business/Plate/";
    const std::string advert = "car/UI_AdsSpeedupBtn";
    const int32_t bakeryRow = prepared.Y(City::kFoodWorks) + 3;
    // Each panel opened by a tap on its building, its car advert watched (the stand-in closes
    // itself), the panel closed.
    ASSERT_TRUE(Run("adverts",
                    "wait-for GameInit/RetryConfirm/BtnRetry 600\n"
                    "tap-object GameInit/RetryConfirm/BtnRetry\n"
                    "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\n"
                    "wait 120\nwait-gone UIRoot/UI_Loading 600\nwait 60\n"
                    "tap " +
                        CellPoint(prepared.X(City::kFoodWorks), prepared.Y(City::kFoodWorks)) +
                        "\nwait-for " + factory + advert + " 60\nwait 5\n" + DumpCommand("factory") +
                        "tap-object " + factory + advert + "\nwait 90\n" + DumpCommand("watched") +
                        "tap-object " + factory + "btnClose_Back\nwait 30\ntap " +
                        CellPoint(prepared.X(City::kFoodWorks), bakeryRow) + "\nwait-for " + shop + advert +
                        " 60\nwait 5\n" + DumpCommand("shop") + "tap-object " + shop + advert +
                        "\nwait 90\ntap-object " + shop + "btnClose_Back\nwait 30\n",
                    " --set adsSeconds=0.2 --set adsAutoCloseSeconds=0.2"));
    auto shown = [](const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o["active"].get<bool>();
        return false;
    };
    EXPECT_TRUE(shown(Dump("factory"), factory + advert));
    EXPECT_TRUE(shown(Dump("shop"), shop + advert));
    EXPECT_TRUE(shown(Dump("watched"), factory + "btnClose_Back")) << "the panel stays open";

    // Slots 4 and 5 (the factories' and the shops' delivery time) run at 50 %; nothing else.
    auto buffsOf = [](const json& player) {
        std::string runs;
        for (const auto& b : player["produceBuffs"]) runs += std::to_string(b["isRunning"].get<int>());
        return runs;
    };
    const json player = Save().second;
    EXPECT_EQ(buffsOf(player), "000011");
    for (const size_t slot : {4u, 5u}) {
        SCOPED_TRACE(slot);
        const json& buff = player["produceBuffs"][slot];
        EXPECT_EQ(buff["_speedupRatio"], 50);
        EXPECT_GT(buff["SpeedupSeconds"].get<int>(), 100);
        EXPECT_LE(buff["SpeedupSeconds"].get<int>(), GameConfig::ADSSPEEDUP_TIME);
    }

    // The next start uploads them.
    ASSERT_TRUE(
        Run("upload", "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\nwait 120\n"));
    EXPECT_EQ(buffsOf(ServerHalf("player")), "000011");
}

}  // namespace
