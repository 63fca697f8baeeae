// Plain records to and from XML, and the attribute helpers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/records/RecordXml.h"
#include "engine/records/XmlAttributes.h"

using engine::RecordXml;
using engine::XmlAttributes;

namespace {

// RecordName supplies the element name, TileInfo, and lists of tiles build theirs from it as
// ArrayOfTileInfo. An unset spriteName is left out of the XML, which keeps it apart from an empty
// one.
struct Tile {
    static constexpr const char* RecordName = "TileInfo";
    std::optional<std::string> spriteName;
    int32_t flip = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("spriteName", spriteName);
        v.Field("flip", flip);
    }
    bool operator==(const Tile&) const = default;
};

// The layers are optional, so a layer that is absent from the XML can be told from one that is
// present but empty.
struct Map {
    static constexpr const char* RecordName = "MapData";
    std::optional<std::vector<std::vector<Tile>>> map;
    std::optional<std::vector<std::vector<int32_t>>> areaData;
    std::optional<std::vector<std::vector<std::vector<int32_t>>>> wallsData;
    std::optional<std::string> buildings;
    std::optional<std::vector<std::vector<int32_t>>> zhuangshi;
    // A default other than zero, so that a text without a scale element shows whether the default
    // survives reading.
    float scale = 1.5f;
    std::vector<std::string> names;
    // Gives 0 when there is no map layer, so it can be called on a default record.
    int32_t Rows() const { return map ? static_cast<int32_t>(map->size()) : 0; }
    template <class V>
    void Visit(V& v) {
        v.Field("map", map);
        v.Field("areaData", areaData);
        v.Field("wallsData", wallsData);
        v.Field("buildings", buildings);
        v.Field("zhuangshi", zhuangshi);
        v.Field("scale", scale);
        v.Field("names", names);
        v.Property("rows", [&] { return Rows(); });  // read-only: not part of the XML
    }
    bool operator==(const Map&) const = default;
};

// Fills a map with the awkward cases for a round trip: markup characters in a name, a tile without
// a sprite, negative numbers, an empty text between two others and a non-ASCII one. The zhuangshi
// layer is left unset on purpose for the test that uses it.
Map SmallMap() {
    Map m;
    m.map = std::vector<std::vector<Tile>>{{Tile{"grass", 0}, Tile{"sand & <stone>", 1}},
                                           {Tile{std::nullopt, 0}, Tile{"grass", 0}}};
    m.areaData = std::vector<std::vector<int32_t>>{{0, 1}, {0, -2}};
    m.wallsData = std::vector<std::vector<std::vector<int32_t>>>{{{-1, 4}, {0, 9}}};
    m.buildings = "100210,40,12,7";
    m.names = {"a", "", "\u4E2D"};
    return m;
}

TEST(RecordXmlTest, WritesTheStandardLayout) {
    Map m;
    m.map = std::vector<std::vector<Tile>>{{Tile{"grass", 1}}};
    m.areaData = std::vector<std::vector<int32_t>>{{-3}};
    m.wallsData = std::vector<std::vector<std::vector<int32_t>>>{{{5}}};
    m.buildings = "1,2,3";
    // The outermost list adds no wrapper, as the member's own element holds it; each deeper level
    // adds one ArrayOf. So wallsData, three levels deep, starts with ArrayOfArrayOfInt. An empty
    // plain list is still written, as <names/>, while the unset zhuangshi is not.
    EXPECT_EQ(RecordXml::Write(m),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
              "<MapData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
              "<map><ArrayOfTileInfo><TileInfo><spriteName>grass</spriteName><flip>1</flip></TileInfo>"
              "</ArrayOfTileInfo></map>"
              "<areaData><ArrayOfInt><int>-3</int></ArrayOfInt></areaData>"
              "<wallsData><ArrayOfArrayOfInt><ArrayOfInt><int>5</int></ArrayOfInt></ArrayOfArrayOfInt>"
              "</wallsData>"
              "<buildings>1,2,3</buildings><scale>1.5</scale><names/></MapData>");
}

TEST(RecordXmlTest, RoundTripKeepsEveryLayerAndLeavesMissingOnesEmpty) {
    Map m = SmallMap();
    std::string xml = RecordXml::Write(m);
    EXPECT_EQ(xml.find("zhuangshi"), std::string::npos);  // null: not written
    auto back = RecordXml::Read<Map>(xml);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, m);
    // The missing layer comes back unset, not as an empty list.
    EXPECT_FALSE(back->zhuangshi);
    // Writing again also catches differences in the text that comparing the records would miss.
    EXPECT_EQ(RecordXml::Write(*back), xml);
}

// The reader has to skip the indentation, the comment and the unknown elements, and accept line
// ends of both kinds.
TEST(RecordXmlTest, ReadsIndentedTextWithAByteOrderMark) {
    const char* xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<MapData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <!-- written by hand -->\n"
        "  <map>\n    <ArrayOfTileInfo>\n      <TileInfo>\n        <spriteName>road</spriteName>\n"
        "        <flip> 1 </flip>\n        <unknown>x</unknown>\n      </TileInfo>\n"
        "      <TileInfo xsi:nil=\"true\" />\n    </ArrayOfTileInfo>\n  </map>\n"
        "  <buildings>9,8,7</buildings>\n  <extra><int>1</int></extra>\n"
        "</MapData>\n";
    auto m = RecordXml::Read<Map>(xml);
    ASSERT_TRUE(m) << m.error();
    ASSERT_TRUE(m->map);
    ASSERT_EQ(m->map->size(), 1u);
    // The entry marked as nil still counts as a tile. Dropping it would shift every later tile in
    // the row.
    ASSERT_EQ((*m->map)[0].size(), 2u);
    EXPECT_EQ((*m->map)[0][0].spriteName, "road");
    // The number is written as " 1 ", so spaces around a value are allowed.
    EXPECT_EQ((*m->map)[0][0].flip, 1);
    EXPECT_EQ((*m->map)[0][1], Tile{});
    EXPECT_EQ(m->buildings, "9,8,7");
    EXPECT_FALSE(m->areaData);
    EXPECT_EQ(m->scale, 1.5f);
}

TEST(RecordXmlTest, BadTextIsAnErrorNamingTheMember) {
    struct Case {
        const char* xml;
        const char* error;
    };
    // Errors give the path to the value with positions from 0, so the second number of the first
    // row is areaData[0][1]. 99999999999 is made of digits but does not fit in 32 bits. The
    // messages are matched as parts of the full error.
    const Case cases[] = {
        {"", "not valid XML"},
        {"<MapData><map>", "not valid XML"},
        {"<Other/>", "the root element is <Other>, not <MapData>"},
        {"<MapData><areaData><ArrayOfInt><int>1</int><int>x</int></ArrayOfInt></areaData></MapData>",
         "member \"areaData[0][1]\": \"x\" is not a whole number"},
        {"<MapData><map><ArrayOfTileInfo><TileInfo><flip>99999999999</flip></TileInfo></ArrayOfTileInfo></"
         "map>"
         "</MapData>",
         "member \"map[0][0].flip\""},
        {"<MapData><scale>1.5.2</scale></MapData>", "member \"scale\": \"1.5.2\" is not a number"},
        {"<!DOCTYPE x [<!ENTITY e SYSTEM "
         "\"file:///etc/passwd\">]><MapData><buildings>&e;</buildings></MapData>",
         ""},
    };
    for (const Case& c : cases) {
        auto r = RecordXml::Read<Map>(c.xml);
        // An empty expected error marks the case that may either read or fail; what matters is the
        // content of the result.
        if (*c.error == 0) {
            // External entities are never fetched: the text reads, without the entity.
            if (r) {
                // The entity names a file that lists the root account on Unix-like systems, so
                // that word would show that the file had been read in.
                EXPECT_EQ(r->buildings.value_or("").find("root"), std::string::npos);
            }
            // Skips the checks below, which demand a failed read.
            continue;
        }
        ASSERT_FALSE(r) << c.xml;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    }
}

// A missing or empty attribute reads as 0, but one that holds something other than a fitting
// number gives no value at all, so callers can tell an absent number from a bad one.
TEST(XmlAttributesTest, DefaultsAndNumbers) {
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string("<step id=\"-4\" empty=\"\" pad=\" 7 \" word=\"abc\" big=\"3000000000\" f=\"0.5\" "
                        "text=\"Tap &amp; hold\"/>"));
    // The node is a handle into doc and is valid only as long as doc lives.
    pugi::xml_node step = doc.child("step");
    EXPECT_EQ(XmlAttributes::GetInt(step, "id"), -4);
    EXPECT_EQ(XmlAttributes::GetInt(step, "missing"), 0);
    EXPECT_EQ(XmlAttributes::GetInt(step, "empty"), 0);
    EXPECT_EQ(XmlAttributes::GetInt(step, "pad"), 7);
    EXPECT_EQ(XmlAttributes::GetInt(step, "word"), std::nullopt);
    // 3000000000 is above 2147483647, the largest 32-bit signed value, and is refused instead of
    // wrapping to a negative number.
    EXPECT_EQ(XmlAttributes::GetInt(step, "big"), std::nullopt);
    EXPECT_EQ(XmlAttributes::GetFloat(step, "f"), 0.5f);
    EXPECT_EQ(XmlAttributes::GetFloat(step, "missing"), 0.0f);
    // The parser has already turned &amp; into a plain ampersand.
    EXPECT_EQ(XmlAttributes::GetString(step, "text"), "Tap & hold");
    EXPECT_EQ(XmlAttributes::GetString(step, "missing"), "");
    // Has is the way to tell an empty attribute from a missing one, as GetInt returns 0 for both.
    EXPECT_TRUE(XmlAttributes::Has(step, "empty"));
    EXPECT_FALSE(XmlAttributes::Has(step, "missing"));
}

}  // namespace
