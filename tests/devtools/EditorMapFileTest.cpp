// The map editor's map files: the exact text of a fresh map, layers that were
// never held staying out, the shipped map read and written back byte for
// byte, the building entry kept, names and folders that are refused without
// touching a file, files that cannot be used changing nothing, and publishing
// into a content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/MapEditorTestSupport.h"
#include "devtools/MapPublisher.h"
#include "engine/storage/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
using editortest::MapEditorTest;
namespace fs = std::filesystem;

namespace {

// The content folder is read again on every call, so a comparison after publishing also uses the
// text as it then stands on disk.
std::string ShippedMap() { return testsupport::ReadFile(fs::path(QUORVANE_DEFAULT_CONTENT_DIR) / "map.xml"); }

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Runs on the editor scene from MapEditorTest and adds two helpers: Saved fetches the text an
// editor save produced, and OpenEveryLayer makes the editor hold all its layers.
class EditorMapFileTest : public MapEditorTest {
protected:
    std::string Saved(const std::string& name) const {
        // The path result is dereferenced unchecked, so pass only names the editor accepts; a
        // refused name such as "../x" must not come here.
        return testsupport::ReadFile(*GameTools::EditorMapPath(name));
    }
    // Switching a layer on is what makes the editor hold it, and holding outlasts the switch: the
    // zhuangshi toggle ends up off here, yet the exact-text test still expects that layer in the
    // file.
    void OpenEveryLayer() {
        for (auto* t : {&walls->toggle_area, &walls->toggle_wall, &walls->toggle_collider,
                        &walls->toggle_building, &walls->toggle_zhuangshi})
            (*t)->SetIsOn(true);
        walls->toggle_zhuangshi->SetIsOn(false);
    }
};

TEST_F(EditorMapFileTest, AFreshTwoByThreeMapWithEveryLayerOpenedHasThisExactText) {
    NewMap(2, 3);
    OpenEveryLayer();
    ASSERT_TRUE(gen->SaveMap("fresh"));
    const std::string tile = "<TileInfo><spriteName>map_tile_ground_1</spriteName><flip>0</flip></TileInfo>";
    // Builds one integer grid of the 2 x 3 map: rows("0") gives two ArrayOfInt elements with three
    // <int>0</int> each.
    auto rows = [](const std::string& cell) {
        return Repeat("<ArrayOfInt>" + Repeat("<int>" + cell + "</int>", 3) + "</ArrayOfInt>", 2);
    };
    // The text has no line breaks or indentation, so a change in spacing or element order fails
    // the comparison. Fresh cells are -1 in areaData, wallsData and zhuangshi but 0 in colliders.
    // wallsData holds 13 grids of the map's size, which makes 13 x 2 x 3 = 78 values.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><MapData "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
        "<map>" +
        Repeat("<ArrayOfTileInfo>" + Repeat(tile, 3) + "</ArrayOfTileInfo>", 2) + "</map><areaData>" +
        rows("-1") + "</areaData><wallsData>" +
        Repeat("<ArrayOfArrayOfInt>" + rows("-1") + "</ArrayOfArrayOfInt>", 13) + "</wallsData><colliders>" +
        rows("0") + "</colliders><buildings>100210,0,0</buildings><zhuangshi>" + rows("-1") +
        "</zhuangshi></MapData>";
    EXPECT_EQ(Saved("fresh"), expected);
}

TEST_F(EditorMapFileTest, ALayerNeverHeldStaysOutOfTheFile) {
    NewMap(2, 2);
    walls->toggle_collider->SetIsOn(true);
    ASSERT_TRUE(gen->SaveMap("colliders_only"));
    std::string text = Saved("colliders_only");
    EXPECT_NE(text.find("<colliders>"), std::string::npos);
    for (const char* absent : {"<areaData>", "<wallsData>", "<zhuangshi>"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    // The building entry does not depend on its toggle: it is written although only the collider
    // layer was switched on.
    EXPECT_NE(text.find("<buildings>100210,0,0</buildings>"), std::string::npos);
}

TEST_F(EditorMapFileTest, TheShippedMapIsWrittenBackByteForByteWithAndWithoutOpeningItsLayers) {
    const std::string shipped = ShippedMap();
    ASSERT_TRUE(gen->LoadMapFile(std::string(QUORVANE_DEFAULT_CONTENT_DIR) + "/map.xml"));
    EXPECT_EQ(gen->basicMap.size(), 60u);
    // The name field takes the file name without its folder and extension, so ".../map.xml" shows
    // as "map".
    EXPECT_EQ(gen->mapName->text(), "map");
    EXPECT_EQ(walls->buildingStructs.front().mapx, 30);
    // Saving before any toggle is touched checks reading and writing alone. The second save, after
    // the layers are opened, checks that opening a layer the file already has does not refill it
    // with defaults.
    ASSERT_TRUE(gen->SaveMap("untouched"));
    EXPECT_EQ(Saved("untouched"), shipped);
    OpenEveryLayer();
    walls->toggle_building->SetIsOn(false);
    ASSERT_TRUE(gen->SaveMap("opened"));
    EXPECT_EQ(Saved("opened"), shipped);
    // Read back through the editor's own name.
    ASSERT_TRUE(gen->LoadMap("opened"));
    ASSERT_TRUE(gen->SaveMap("again"));
    EXPECT_EQ(Saved("again"), shipped);
}

TEST_F(EditorMapFileTest, TheBuildingOfALoadedMapIsKeptUntilMovedAndANewMapPutsItBackAtTheOrigin) {
    MapData map;
    // The grid is 50 x 50 so that the building's cell (40, 25) lies on the map.
    map.map = MapData::Grid<TileInfo>(50, std::vector<TileInfo>(50, TileInfo("map_tile_ground_1", 0)));
    map.buildings = "100210,40,25";
    ASSERT_TRUE(Files::WriteAtomic(*GameTools::EditorMapPath("hall"), map.Write()));
    // Starting from a small map with its building at the origin means the 40 and 25 expected below
    // can only come from the load.
    NewMap(2, 2);
    ASSERT_TRUE(gen->LoadMap("hall"));
    // The file's entry holds just the id and the two coordinates; the sprite name is filled in by
    // the editor.
    EXPECT_EQ(walls->buildingStructs.front(), (BuildingStruct{100210, "ui_B_AdministrationCenter", 40, 25}));
    walls->toggle_building->SetIsOn(true);  // showing it moves nothing
    ASSERT_TRUE(gen->SaveMap("hall2"));
    EXPECT_NE(Saved("hall2").find("<buildings>100210,40,25</buildings>"), std::string::npos);
    NewMap(3, 3);
    EXPECT_EQ(walls->buildingStructs.front().mapx, 0);
    EXPECT_EQ(walls->buildingStructs.front().mapy, 0);
}

TEST_F(EditorMapFileTest, NamesThatAreNotPlainFileNamesAndUnwritableFoldersAreRefusedAndNoFileChanges) {
    NewMap(2, 2);
    ASSERT_TRUE(gen->SaveMap("keep"));
    const std::string before = Saved("keep");
    for (const char* name : {"../x", "", "a/b", "..", ".", "a\\b", "/tmp/abs"}) {
        EXPECT_FALSE(gen->SaveMap(name)) << name;
        EXPECT_FALSE(gen->LoadMap(name)) << name;
    }
    // Maps are kept in Resources/Data, so "../x" would have landed one folder up, as
    // Resources/x.xml.
    EXPECT_FALSE(fs::exists(engine_->dir() / "editor" / "Resources" / "x.xml"));
    // Each round ends with LoadMap, so the status left over is that of the last refused load, not
    // of a save.
    EXPECT_NE(gen->status->text().find("not loaded"), std::string::npos);
    // A data folder where a file stands in the way.
    testsupport::TempDir blocked;
    // A plain file named Resources keeps the folder of that name from being created, whatever
    // rights the user running the test has.
    testsupport::WriteFile(blocked / "Resources", "a file, not a folder");
    Settings::Set("mapeditor.dir", blocked.str());
    // The map in memory now differs from the saved one, so a write that reached "keep" would show
    // in the final comparison.
    gen->ChooseTile("map_tile_water_1");
    PaintAt(0, 0);
    EXPECT_FALSE(gen->SaveMap("keep"));
    EXPECT_NE(gen->status->text().find("cannot write"), std::string::npos);
    // The folder setting goes back before Saved is called, so that it reads the same file that
    // "before" was read from.
    Settings::Set("mapeditor.dir", (engine_->dir() / "editor").string());
    EXPECT_EQ(Saved("keep"), before);
}

TEST_F(EditorMapFileTest, AMissingUnreadableOrTilelessFileChangesNothing) {
    NewMap(2, 3);
    // A painted tile and a held collider layer set this state apart from a fresh map, so a failed
    // load that reset the editor would be noticed.
    gen->ChooseTile("map_tile_water_1");
    PaintAt(1, 1);
    walls->toggle_collider->SetIsOn(true);
    // Both snapshots are copies, so later changes to the live record or tiles cannot alter them.
    const MapData record = GameTools::mapdata;
    const auto tiles = gen->basicMap;
    const fs::path dir = engine_->dir() / "editor" / "Resources" / "Data";
    fs::create_directories(dir);
    testsupport::WriteFile(dir / "garbage.xml", "<<< not xml");
    // This file is well-formed but has no map element. Its building at 1,1 would turn mapx from 0
    // to 1 if the entry were applied before the tiles were checked.
    testsupport::WriteFile(dir / "notiles.xml",
                           "<?xml version=\"1.0\"?><MapData><buildings>100210,1,1</buildings></MapData>");
    // The first row has one tile and the second none, so the rows differ in length.
    testsupport::WriteFile(
        dir / "ragged.xml",
        "<?xml version=\"1.0\"?><MapData><map><ArrayOfTileInfo><TileInfo><spriteName>a</spriteName>"
        "<flip>0</flip></TileInfo></ArrayOfTileInfo><ArrayOfTileInfo></ArrayOfTileInfo></map>"
        "</MapData>");
    for (const char* name : {"missing", "garbage", "notiles", "ragged"}) {
        // A new capture for each name keeps an earlier round's message from satisfying this
        // round's check.
        testsupport::LogCapture log;
        EXPECT_FALSE(gen->LoadMap(name)) << name;
        EXPECT_EQ(GameTools::mapdata, record) << name;
        EXPECT_EQ(gen->basicMap, tiles) << name;
        EXPECT_EQ(walls->buildingStructs.front().mapx, 0);
        EXPECT_TRUE(log.Contains("not loaded")) << name;
    }
}

TEST_F(EditorMapFileTest, ALoadedLayerOfAnotherShapeIsFittedToTheTiles) {
    const fs::path dir = engine_->dir() / "editor" / "Resources" / "Data";
    MapData map;
    map.map = MapData::Grid<TileInfo>(2, std::vector<TileInfo>(3, TileInfo("map_tile_ground_1", 0)));
    map.areaData = MapData::Grid<int32_t>{{0, 0}, {1, 1}, {2, 2}};  // 3 x 2
    map.colliders = MapData::Grid<int32_t>{{1, 0, 0, 1}, {0, 0, 0, 1}};
    map.buildings = "100210,1,2";
    ASSERT_TRUE(Files::WriteAtomic((dir / "stale.xml").string(), map.Write()));
    testsupport::LogCapture log;
    ASSERT_TRUE(gen->LoadMap("stale"));
    // Fitting 3 x 2 to 2 x 3 drops the third row {2, 2} and fills the missing third column with
    // -1, the empty value of this layer.
    EXPECT_EQ(*GameTools::mapdata.areaData, (MapData::Grid<int32_t>{{0, 0, -1}, {1, 1, -1}}));
    // Here only the fourth column is cut, taking its two 1s with it; the cells that stay keep
    // their values.
    EXPECT_EQ(*GameTools::mapdata.colliders, (MapData::Grid<int32_t>{{1, 0, 0}, {0, 0, 0}}));
    EXPECT_TRUE(log.Contains("areaData"));
    EXPECT_TRUE(log.Contains("colliders"));
}

TEST_F(EditorMapFileTest, PublishingWritesTheMapAndRaisesTheListOnlyWhenTheGameCouldUseIt) {
    testsupport::TempDir content;
    // Publishing overwrites files, so it works on a temporary copy and the shipped content stays
    // as it is.
    engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, content.str());
    gen->publishFolder = content.str();
    const std::string list = testsupport::ReadFile(content / "datafilelist.txt");

    // A fresh map lacks the layers the city needs.
    NewMap(3, 3);
    EXPECT_FALSE(gen->Publish());
    EXPECT_NE(gen->status->text().find("not published"), std::string::npos);
    EXPECT_EQ(testsupport::ReadFile(content / "map.xml"), ShippedMap());

    ASSERT_TRUE(gen->LoadMapFile((content / "map.xml").string()));
    gen->ChooseTile("map_tile_water_1");
    // The cell is written straight into basicMap, without the brush, so Publish must bring the
    // record up to date from there; the file is then compared with that record.
    gen->basicMap[36][25] = TileInfo("map_tile_water_1", 0);
    ASSERT_TRUE(gen->Publish()) << gen->status->text();
    EXPECT_EQ(testsupport::ReadFile(content / "map.xml"), GameTools::mapdata.Write());
    std::string raised = testsupport::ReadFile(content / "datafilelist.txt");
    // The first line of the list is its version, which rises by exactly one; the next check
    // compares everything from the first line break on.
    EXPECT_EQ(std::stoi(raised.substr(0, raised.find('\n'))), std::stoi(list.substr(0, list.find('\n'))) + 1);
    EXPECT_EQ(raised.substr(raised.find('\n')), list.substr(list.find('\n')));

    // A tile without a template, or a list that does not name the map, writes nothing.
    const std::string published = testsupport::ReadFile(content / "map.xml");
    gen->basicMap[0][0] = TileInfo("map_tile_lava_9", 0);
    EXPECT_FALSE(gen->Publish());
    EXPECT_NE(gen->status->text().find("map_tile_lava_9"), std::string::npos);
    // With a known tile back in place, the next refusal can only be due to the list.
    gen->basicMap[0][0] = TileInfo("map_tile_ground_1", 0);
    testsupport::WriteFile(content / "datafilelist.txt", "7\nitem.json\n");
    EXPECT_FALSE(gen->Publish());
    EXPECT_NE(gen->status->text().find("does not list map.xml"), std::string::npos);
    EXPECT_EQ(testsupport::ReadFile(content / "map.xml"), published);
    EXPECT_EQ(testsupport::ReadFile(content / "datafilelist.txt"), "7\nitem.json\n");
}

TEST(MapPublisherTest, TheListVersionRisesByOneAndEverythingElseStays) {
    // The cases cover Windows line ends, a list without a line break whose number gains a digit, a
    // first line that is not a number or is empty, and 2147483647, the largest 32-bit signed
    // value, which cannot be raised.
    struct Case {
        const char* in;
        const char* out;  // null: refused
    } cases[] = {
        {"1\nmap.xml\n", "2\nmap.xml\n"},
        {"41\r\nitem.json\r\nmap.xml\r\n", "42\r\nitem.json\r\nmap.xml\r\n"},
        {"9", "10"},
        {"x\nmap.xml\n", nullptr},
        {"\nmap.xml\n", nullptr},
        {"2147483647\nmap.xml\n", nullptr},
    };
    for (const Case& c : cases) {
        auto r = MapPublisher::RaisedList(c.in);
        if (!c.out) {
            EXPECT_FALSE(r) << c.in;
            continue;
        }
        // This must be an ASSERT, as the next line dereferences the result.
        ASSERT_TRUE(r) << c.in;
        EXPECT_EQ(*r, c.out);
    }
    // Each record is JSON text inside a JSON string, hence the doubled escapes. The keys "0" and
    // "0b" differ but both records carry id 0, so two entries count as one area.
    auto areas = MapPublisher::AreaCount(
        "{\"0\":\"{\\\"id\\\":0,\\\"name\\\":\\\"a\\\",\\\"needCenterLevel\\\":0,\\\"preAreaId\\\":-1,"
        "\\\"expendCoins\\\":0,\\\"expendItems\\\":\\\"\\\"}\",\"0b\":\"{\\\"id\\\":0,\\\"name\\\":\\\"b\\\","
        "\\\"needCenterLevel\\\":0,\\\"preAreaId\\\":-1,\\\"expendCoins\\\":0,\\\"expendItems\\\":\\\"\\\"}"
        "\"}");
    ASSERT_TRUE(areas) << areas.error();
    EXPECT_EQ(*areas, 1) << "the first record of an id counts";
    EXPECT_FALSE(MapPublisher::AreaCount("not json"));
}

}  // namespace
