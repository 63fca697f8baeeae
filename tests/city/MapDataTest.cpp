// The map file: its XML form, reading it back, and what the city needs of it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "city/MapData.h"
#include "support/TempDir.h"

namespace {

using Grid = MapData::Grid<int32_t>;

// A map of 2 rows by 3 columns with every layer filled, which passes Check(2) as it stands. The
// tests below write it out or spoil a fresh copy, so a change to a value here can turn a case that
// should fail for one reason into one that fails for another.
MapData TwoByThree() {
    MapData m;
    // The empty sprite name and "a & <b>" are here for the round trip: the second holds characters
    // that XML has to escape, and both must come back unchanged.
    m.map = MapData::Grid<TileInfo>{
        {TileInfo("map_tile_ground_1", 0), TileInfo("map_tile_water_1", 1), TileInfo("map_tile_ground_2", 0)},
        {TileInfo("map_tile_paving_1", 1), TileInfo("", 0), TileInfo("a & <b>", 0)}};
    m.areaData = Grid{{0, 1, -1}, {2, 0, 3}};
    // Two wall layers, each the size of the map, since Check wants a layer for each area. The 9 is
    // accepted here, while the case further down that writes 10 is refused.
    m.wallsData = std::vector<Grid>{{{-1, 4, 9}, {0, -1, -1}}, {{-1, -1, -1}, {5, 6, 7}}};
    m.colliders = Grid{{0, 1, 0}, {0, 0, 2}};
    m.buildings = "100210,1,2";
    // The 4 is still a known tree: the check accepts it and refuses 5.
    m.zhuangshi = Grid{{-1, 0, 4}, {-1, 3, -1}};
    return m;
}

TEST(MapDataTest, WritesTheStandardLayoutAndReadsItBackElementForElement) {
    MapData m = TwoByThree();
    std::string xml = m.Write();
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><MapData xmlns:xsi=", 0), 0u) << xml;
    // Members in declaration order, rows as ArrayOf elements, no indentation.
    EXPECT_NE(
        xml.find("<map><ArrayOfTileInfo><TileInfo><spriteName>map_tile_ground_1</spriteName><flip>0</flip>"
                 "</TileInfo>"),
        std::string::npos);
    // The search text starts at the closing tag of the layer before, so it fixes the order of the
    // two layers and that nothing stands between them.
    EXPECT_NE(xml.find("</map><areaData><ArrayOfInt><int>0</int><int>1</int><int>-1</int></ArrayOfInt>"),
              std::string::npos);
    // Walls nest one level deeper than the other layers: a list of layers, each a list of rows.
    EXPECT_NE(xml.find("<wallsData><ArrayOfArrayOfInt><ArrayOfInt><int>-1</int><int>4</int>"),
              std::string::npos);
    EXPECT_NE(xml.find("</colliders><buildings>100210,1,2</buildings><zhuangshi>"), std::string::npos);
    EXPECT_EQ(xml.find('\n'), std::string::npos);

    auto back = MapData::Read(xml);
    // A failed read has to stop the test here, because the next line dereferences the result.
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, m);
}

TEST(MapDataTest, ReadsAnIndentedFileWithAByteOrderMarkAndLeavesMissingLayersAbsent) {
    // The three leading bytes are the UTF-8 byte order mark, and the line breaks and blanks
    // between the elements must not be taken for content. Only map and buildings are given.
    std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<MapData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <map>\n    <ArrayOfTileInfo>\n      <TileInfo>\n        <spriteName>grass</spriteName>\n"
        "        <flip>1</flip>\n      </TileInfo>\n    </ArrayOfTileInfo>\n  </map>\n"
        "  <buildings>100210,40,12,7</buildings>\n"
        "</MapData>\n";
    auto m = MapData::Read(text);
    ASSERT_TRUE(m) << m.error();
    ASSERT_TRUE(m->map);
    // A flip of 1 in the file is the same value as FLIP_X.
    EXPECT_EQ((*m->map)[0][0], TileInfo("grass", TileInfo::FLIP_X));
    // A layer the file lacks reads back as unset, not as an empty grid, which lets the check tell
    // "is missing" from "is empty".
    EXPECT_FALSE(m->zhuangshi);
    EXPECT_FALSE(m->areaData);
    // The city cannot be built without the missing layers; the check says which.
    EXPECT_NE(m->Check(0).error().find("areaData"), std::string::npos) << m->Check(0).error();
}

// In "100210,40,12,7" the template is 100210, the cell is (40, 12), and the trailing 7 is dropped
// without an error.
TEST(MapDataTest, TheFirstBuildingIsItsFirstThreeNumbers) {
    auto four = MapData::ParseBuildings("100210,40,12,7");
    ASSERT_TRUE(four);
    EXPECT_EQ(four->templateId, 100210);
    EXPECT_EQ(four->x, 40);
    EXPECT_EQ(four->y, 12);
    // Blanks before and after a number are allowed.
    auto spaced = MapData::ParseBuildings(" 100210, 3 ,4");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->y, 4);
    // Refused are texts with fewer than three numbers, a word in place of a number, an empty field
    // at either end and a separator other than the comma.
    for (const char* bad : {"", "100210", "100210,40", "100210,forty,12", "1,2,", ",1,2", "1;2;3"})
        EXPECT_FALSE(MapData::ParseBuildings(bad)) << bad;
}

TEST(MapDataTest, TheCheckNamesWhatKeepsTheCityFromBeingBuilt) {
    // The unspoiled map has to pass first; only then does a failure below come from the one thing
    // its case spoils.
    EXPECT_TRUE(TwoByThree().Check(2)) << TwoByThree().Check(2).error();
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*spoil)(MapData&);
        int32_t areaCount;
        const char* expected;
    };
    // The expected texts follow from the 2 by 3 map: dropping the last row of wall layer 1 leaves
    // 1 row, and the tree at [1][2] is reported as (1, 2), row before column. One case spoils
    // nothing and asks for 3 areas against 2 wall layers.
    const Case cases[] = {
        {"no trees layer", [](MapData& m) { m.zhuangshi.reset(); }, 2, "zhuangshi is missing"},
        {"short area row", [](MapData& m) { (*m.areaData)[1].pop_back(); }, 2, "row 1 of the layer areaData"},
        {"extra collider row",
         [](MapData& m) {
             m.colliders->push_back({0, 0, 0});
         },
         2, "colliders has 3 rows"},
        {"ragged ground", [](MapData& m) { (*m.map)[1].pop_back(); }, 2, "row 1 of the layer map"},
        {"too few wall layers", [](MapData&) {}, 3, "2 wall layers; the 3 areas"},
        {"misshapen wall layer", [](MapData& m) { (*m.wallsData)[1].pop_back(); }, 2,
         "wallsData[1] has 1 rows"},
        {"unknown wall piece", [](MapData& m) { (*m.wallsData)[0][0][0] = 10; }, 2, "wallsData[0] holds 10"},
        {"unknown tree", [](MapData& m) { (*m.zhuangshi)[1][2] = 5; }, 2, "zhuangshi holds 5 at (1, 2)"},
        {"no first building", [](MapData& m) { m.buildings.reset(); }, 2, "first building"},
        {"broken first building", [](MapData& m) { m.buildings = "100210;1;2"; }, 2, "\"100210;1;2\""},
        {"empty ground", [](MapData& m) { m.map->clear(); }, 2, "map is empty"},
    };
    for (const Case& c : cases) {
        // A new map for each case, so that the damage of one does not reach the next.
        MapData m = TwoByThree();
        c.spoil(m);
        engine::RecordStatus s = m.Check(c.areaCount);
        EXPECT_FALSE(s) << c.what;
        EXPECT_NE(s.error().find(c.expected), std::string::npos) << c.what << ": " << s.error();
    }
}

TEST(MapDataTest, ABrokenFileIsAClearErrorNotARecord) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The cases fail at successive stages: parsing the XML, the name of the root element, then the
    // values. A bad value is reported with its place, as in map[0][0].flip for the first tile of
    // the first row.
    const Case cases[] = {
        {"", "not valid XML"},
        {"<MapData><map>", "not valid XML"},
        {"<?xml version=\"1.0\"?><Other/>", "the root element is <Other>"},
        {"<MapData><colliders><ArrayOfInt><int>one</int></ArrayOfInt></colliders></MapData>", "colliders"},
        {"<MapData><map><ArrayOfTileInfo><TileInfo><flip>x</flip></TileInfo></ArrayOfTileInfo></map></"
         "MapData>",
         "map[0][0].flip"},
    };
    for (const Case& c : cases) {
        auto m = MapData::Read(c.text);
        EXPECT_FALSE(m) << c.text;
        EXPECT_NE(m.error().find(c.expected), std::string::npos) << c.text << ": " << m.error();
    }
}

}  // namespace

// The shipped map is the generator's output: a change to either without the other shows here.
namespace {
TEST(MapDataTest, TheGeneratorWritesTheShippedMapByteForByte) {
    testsupport::TempDir dir;
    const std::string out = (dir / "map.xml").string();
    // Runs the built make_map, so that program must exist in the binary folder. Its messages are
    // thrown away; the exit status and the written file are what count.
    const std::string command =
        std::string(QUORVANE_BINARY_DIR) + "/make_map --out " + out + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
    EXPECT_TRUE(testsupport::ReadFile(out) ==
                testsupport::ReadFile(std::filesystem::path(QUORVANE_DEFAULT_CONTENT_DIR) / "map.xml"))
        << "content/map.xml differs from what build/make_map writes: run it and commit the file";
}

TEST(MapDataTest, TheGeneratorRefusesWhatItCannotReadAndWritesNoFileForIt) {
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    };
    // Help exits with 0, misuse with 2. An option after --out is not taken as its file name, so
    // "--out --help" is an error and does not show the help.
    const Case cases[] = {
        {"--help", 0, "usage: make_map [--out FILE]"}, {"--bogus", 2, "unknown option '--bogus'"},
        {"--out", 2, "--out needs a file name"},       {"--out --help", 2, "--out needs a file name"},
        {"a.xml b.xml", 2, "only one output file"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        // Run in an empty folder: whatever it wrongly took for a file name would land there.
        const std::string command = "cd " + dir.str() + " && " + std::string(QUORVANE_BINARY_DIR) +
                                    "/make_map " + c.args + " > out.txt 2>&1";
        int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code, so it has to be unpacked. A run that
        // did not exit normally becomes -1, which matches no case.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode) << c.args;
        const std::string said = testsupport::ReadFile(dir / "out.txt");
        EXPECT_NE(said.find(c.says), std::string::npos) << c.args << ": " << said;
        // Counts what lies in the folder besides out.txt, which the shell's own redirection
        // creates.
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            files += e.path().filename() != "out.txt";
        EXPECT_EQ(files, 0) << c.args;
    }
}
}  // namespace
