/*
 * Checks that the names the game uses for its own files match one shared table, and that a
 * downloaded data file can never take such a name. The constants are compared first, then a list
 * of names runs through IsOwnName, and those it claims must also be refused by IsDataFileName.
 */
#include "core/GameFiles.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "core/GlobalSetting.h"
#include "core/NetworkManager.h"
#include "core/UI_GameInit.h"

namespace {

// Every name the game writes itself comes from the one table the updater checks.
TEST(GameFilesTest, TheGameWritesItsOwnFilesUnderTheNamesTheUpdaterRefuses) {
    EXPECT_EQ(GameDataManager::GAMEDATAFILENAME, GameFiles::Save);
    EXPECT_EQ(NetworkManager::uuidPath, GameFiles::DeviceId);
    EXPECT_EQ(GlobalSetting::FILE_DATAFILELIST, GameFiles::DataFileList);
    struct Case {
        const char* name;
        bool own;
    };
    // Case is ignored, and "playerdata" claims what begins with it, while "usernames.txt" stays
    // free. A leading dot, a .tmp ending, a ".tmp-" part and the empty name are claimed too.
    const Case cases[] = {
        {"playerdata", true},
        {"playerdata.unreadable-20200101-000000", true},
        {"playerdata.repaired-20200101-000000", true},
        {"playerdata2", true},
        {"PlayerData", true},
        {"username", true},
        {"USERNAME", true},
        {"datafilelist.txt", true},
        {".engine", true},
        {".playerdata.tmp-12-3", true},
        {".hidden.json", true},
        {"x.tmp", true},
        {"item.json.tmp-3", true},
        {"", true},
        {"item.json", false},
        {"map.xml", false},
        {"a b.json", false},
        {"h\xC3\xA9ros.txt", false},
        {"player.json", false},
        {"tmp.json", false},
        {"usernames.txt", false},
        {"datafilelist.txt.bak", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameFiles::IsOwnName(c.name), c.own);
        if (c.own) {
            EXPECT_FALSE(UI_GameInit::IsDataFileName(c.name));
        }
    }
    EXPECT_TRUE(UI_GameInit::IsDataFileName("item.json"));
    // A path is refused even though its last part alone is accepted.
    EXPECT_FALSE(UI_GameInit::IsDataFileName("sub/item.json"));
}

}  // namespace
