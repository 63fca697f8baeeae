// The tutorial scripts: guides and steps read from their XML, and the faults that refuse a file.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/GuideUnit.h"

namespace {

using Guides = std::map<int32_t, GuideUnit>;

// Gives GuideScripts::Parse small XML documents written in place and checks the guides it fills in
// or the error it returns. Catalog wraps guide elements in a root with one catalog, so a case
// spells out only what it is about; cases about the catalogs themselves write the whole document.
// The table-driven tests pass in a map that already holds guide 77, to see that Parse empties it
// on success and on refusal alike. The last test stands apart and checks which file goes with
// which language index.
std::string Catalog(const std::string& guides) { return "<root><catalog>" + guides + "</catalog></root>"; }

TEST(GuideUnitTest, AStepReadsEveryAttributeAndAGuideItsStepsInOrder) {
    const std::string text = Catalog(
        R"(<guide id="2" name="farm" conditionType="1" conditionValue="7" preGuideId="1"><steps>)"
        R"(<step type="14" stepString="UI_BuildingList" buttonStr="BtnCreate" direction="3" posX="12" posY="-4")"
        R"( width="200" height="80" posType="100011" animationType="12" stepAfterCondition="5" waitTime="1500")"
        R"( stepAfterString="1,2" afterBtnString="b" showGirl="6" animationScaleType="1" afterBtnParams="15,20")"
        R"( mapTilePoses="42,30"/>)"
        R"(<!-- a note --><step type="24" posType="-1"/>)"
        R"(</steps></guide>)");
    Guides guides;
    ASSERT_TRUE(GuideScripts::Parse(text, "guides_en.xml", guides));
    ASSERT_EQ(guides.size(), 1u);
    const GuideUnit& g = guides.at(2);
    EXPECT_EQ(g.name, "farm");
    EXPECT_EQ(g.conditionType, 1);
    EXPECT_EQ(g.conditionValue, 7);
    EXPECT_EQ(g.preGuideId, 1);
    ASSERT_EQ(g.steps.size(), 2u);  // the comment is no step
    const GuideStepUnit& s = g.steps[0];
    EXPECT_EQ(s.stepType, 14);
    EXPECT_EQ(s.stepString, "UI_BuildingList");
    EXPECT_EQ(s.buttonStr, "BtnCreate");
    EXPECT_EQ(s.direction, 3);
    EXPECT_EQ(s.posX, 12.0f);
    EXPECT_EQ(s.posY, -4.0f);
    EXPECT_EQ(s.width, 200);
    EXPECT_EQ(s.height, 80);
    EXPECT_EQ(s.posType, 100011);
    EXPECT_EQ(s.animationType, 12);
    EXPECT_EQ(s.stepAfterCondition, 5);
    EXPECT_EQ(s.waitTime, 1500);
    EXPECT_EQ(s.stepAfterString, "1,2");
    EXPECT_EQ(s.afterBtnString, "b");
    // The attribute showGirl fills showNpcIndex, as type fills stepType; the other attributes of a
    // step have the names of their fields.
    EXPECT_EQ(s.showNpcIndex, 6);
    EXPECT_EQ(s.animationScaleType, 1);
    EXPECT_EQ(s.afterBtnParams, "15,20");
    EXPECT_EQ(s.mapTilePoses, "42,30");
    EXPECT_EQ(g.steps[1].stepType, 24);
    EXPECT_EQ(g.steps[1].posType, -1);
}

TEST(GuideUnitTest, TheDocumentsItReads) {
    struct Case {
        const char* what;
        std::string text;
        std::map<int32_t, size_t> stepsById;
    };
    // Guides and steps are written g and s here, but guide and step in the test above: the reader
    // goes by where an element stands, not by those two names. The name catalog does count, since
    // a guide straight under the root is not read.
    const Case cases[] = {
        {"no steps", Catalog(R"(<g id="4"/>)"), {{4, 0}}},
        {"empty attributes read as 0 and nothing",
         Catalog(R"(<g id="5" name=""><steps><s type="" stepString="" posType=""/></steps></g>)"),
         {{5, 1}}},
        {"two catalogs, one deep",
         R"(<a><catalog><g id="1"/></catalog><b><c><catalog><g id="9"/></catalog></c></b></a>)",
         {{1, 0}, {9, 0}}},
        {"only the first steps list",
         Catalog(R"(<g id="3"><steps><s/></steps><steps><s/><s/></steps></g>)"),
         {{3, 1}}},
        {"no catalog", "<root><g id=\"1\"/></root>", {}},
        {"text between elements",
         Catalog(R"( text <g id="6"> more <steps> x <s/> y </steps></g>)"),
         {{6, 1}}},
    };
    for (const Case& c : cases) {
        // No case expects 77, so a reader that only added guides would fail each of them, the one
        // without a catalog included.
        Guides guides{{77, {}}};  // emptied first
        ASSERT_TRUE(GuideScripts::Parse(c.text, "guides.xml", guides)) << c.what;
        std::map<int32_t, size_t> got;
        for (const auto& [id, g] : guides) got[id] = g.steps.size();
        EXPECT_EQ(got, c.stepsById) << c.what;
    }
    Guides guides;
    ASSERT_TRUE(GuideScripts::Parse(Catalog(R"(<g id="5"><steps><s type="" stepString=""/></steps></g>)"),
                                    "guides.xml", guides));
    EXPECT_EQ(guides.at(5).steps[0].stepType, 0);
    EXPECT_EQ(guides.at(5).steps[0].stepString, "");
}

TEST(GuideUnitTest, ABadScaleTypeDropsOnlyTheLastGroup) {
    Guides guides;
    ASSERT_TRUE(GuideScripts::Parse(
        Catalog(R"(<g id="2"><steps><s type="12" posType="3" animationScaleType="x" afterBtnParams="15,20")"
                R"( mapTilePoses="42,30"/></steps></g>)"),
        "guides.xml", guides));
    // The step is kept and Parse succeeds: the faulty attribute and the two after it stay at 0 or
    // empty, while type and posType have been read. The attributes in the table of the next test
    // refuse the whole file instead.
    const GuideStepUnit& s = guides.at(2).steps[0];
    EXPECT_EQ(s.stepType, 12);
    EXPECT_EQ(s.posType, 3);
    EXPECT_EQ(s.animationScaleType, 0);
    EXPECT_EQ(s.afterBtnParams, "");
    EXPECT_EQ(s.mapTilePoses, "");
}

TEST(GuideUnitTest, AFaultyFileIsRefusedNamingItAndLeavesNoGuides) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;  // besides the file's name
    };
    // Steps count from 0, so a fault in the second step reads as step 1. An id must be unique in
    // the whole file, not just in its catalog. A faulty attribute is reported under its name in
    // the file, so showGirl and not showNpcIndex.
    const Case cases[] = {
        {"not XML", "<catalog><g id=\"1\">", "not XML"},
        {"a repeated id", Catalog(R"(<g id="3"/><g id="3"/>)"), "guide id 3"},
        {"a repeated id across catalogs",
         R"(<a><catalog><g id="3"/></catalog><catalog><g id="3"/></catalog></a>)", "guide id 3"},
        {"a step type that is no number", Catalog(R"(<g id="2"><steps><s/><s type="x"/></steps></g>)"),
         "guide 2 step 1"},
        {"a guide id that is no number", Catalog(R"(<g id="two"/>)"), "\"id\""},
        {"a wait in seconds", Catalog(R"(<g id="2"><steps><s waitTime="1.5"/></steps></g>)"), "\"waitTime\""},
        {"the head index", Catalog(R"(<g id="2"><steps><s showGirl="six"/></steps></g>)"), "\"showGirl\""},
    };
    for (const Case& c : cases) {
        Guides guides{{77, {}}};
        auto status = GuideScripts::Parse(c.text, "guides_ct.xml", guides);
        ASSERT_FALSE(status) << c.what;
        EXPECT_NE(status.error().find("guides_ct.xml"), std::string::npos)
            << c.what << ": " << status.error();
        EXPECT_NE(status.error().find(c.says), std::string::npos) << c.what << ": " << status.error();
        // Guides read before the fault must go too: in the repeated id case the first guide 3 was
        // in order.
        EXPECT_TRUE(guides.empty()) << c.what;
    }
}

TEST(GuideUnitTest, TheFileOfEachLanguageOfTheTriple) {
    EXPECT_STREQ(GuideScripts::FileForTriple(0), "guides.xml");
    EXPECT_STREQ(GuideScripts::FileForTriple(1), "guides_en.xml");
    EXPECT_STREQ(GuideScripts::FileForTriple(2), "guides_ct.xml");
    // 7 lies outside the triple and falls to the English file. EXPECT_STREQ compares the
    // characters, where EXPECT_EQ on two C strings would compare addresses.
    EXPECT_STREQ(GuideScripts::FileForTriple(7), "guides_en.xml");
}

}  // namespace
