// Mail and settings played through the program itself, headless and in
// English, against the local server: after a first start the server's box
// holds supplies (1000 gold, 5 manuals, unread), a text mail and a code mail.
// The next start shows the mail button's red point; a script claims the
// supplies, deletes the text mail through the confirm dialog, copies the code,
// then in the settings turns the music off, chooses simplified Chinese, reads
// a help page and picks a photo for the feedback form. The screen, the save,
// the stored settings, the server's box and the posts it received agree; a
// third start speaks Chinese, plays no music and shows no red point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/LaunchTestSupport.h"
#include "engine/PixelBuffer.h"
#include "mainscreen/MailTestSupport.h"
#include "support/GameProgram.h"
#include "support/LocalServer.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::Mail;

// Starts the real game three times as a separate process, with one LocalServer and one data folder
// shared by the runs, so each run begins from what the one before left behind. A run is steered by
// a script file of taps and waits, and its dump-scene lines write the screen to JSON files that
// are examined once the process has ended. The first run has to come first because it creates the
// player id under which the mails are seeded. PlayerHalf and ManualsIn pull the player's values
// out of the save, to compare with the screen and the server's copy.
int RunGame(const testsupport::LocalServer& server, const fs::path& data, const std::string& args,
            const fs::path& log) {
    // LC_ALL and LC_MESSAGES outrank LANG, so they are unset; otherwise the language of the
    // machine running the test could replace English. The log takes both output streams, since
    // 2>&1 comes after the redirection to the file.
    std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 " + testsupport::GameProgram() +
                          " --headless --size 640x360 --persistent-dir " + data.string() + " --file-server " +
                          server.baseUrl() + " --game-server " + server.baseUrl() + " " + args + " > " +
                          log.string() + " 2>&1";
    return std::system(command.c_str());
}

// The texts of a scene dump by path, the paths of its active objects, and every text it holds.
using Dump = testsupport::SceneDump;

// The player's JSON follows the first bar of the save; a text without a bar is parsed whole. For
// example "x|{\"goldCoin\":7}" gives the object with goldCoin 7. Malformed JSON throws, which
// fails the test.
json PlayerHalf(const std::string& save) {
    size_t bar = save.find('|');
    return json::parse(bar == std::string::npos ? save : save.substr(bar + 1));
}

// Adds up the counts over all grids, so manuals split over several stacks still come to one total.
// Grids with a null item are skipped first, because a const null value cannot be indexed by
// templateId.
int ManualsIn(const json& player) {
    int n = 0;
    for (const auto& g : player["bag"]["grids"])
        if (!g["item"].is_null() && g["item"]["templateId"] == 401) n += g["count"].get<int>();
    return n;
}

TEST(MailScenarioTest, MailIsClaimedAndDeletedAndTheSettingsHoldAfterARestart) {
    testsupport::LocalServer server;
    // The game loads its content from this server, so the files must be in place before the first
    // start.
    launchtest::CopyContent(server.contentDir());
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    const fs::path pictures = dir / "pictures";
    fs::create_directories(pictures);
    // The odd size is picked up again at the end of the play script, where the feedback form
    // should report 300x200.
    ASSERT_TRUE(engine::PixelBuffer(300, 200, engine::Color::FromHex(0x3366CC))
                    .SavePNG((pictures / "p.png").string()));
    // Builds one script line, with its line break, that writes the current scene to the named file
    // in the test folder.
    auto dump = [&dir](const char* name) { return "dump-scene " + (dir / name).string() + "\n"; };

    // A first start: the update is answered, the city comes, the new player is saved.
    testsupport::WriteFile(dir / "first.script",
                           "wait-for GameInit/RetryConfirm/BtnRetry 100000\n"
                           "tap-object GameInit/RetryConfirm/BtnRetry\n"
                           "wait-for GameMain 100000\n"
                           "wait 200\n");
    // A failed start ends the test here, with the game's log as the message, since the steps below
    // need the files this run leaves.
    ASSERT_EQ(RunGame(server, data, "--script " + (dir / "first.script").string(), dir / "first.log"), 0)
        << testsupport::ReadFile(dir / "first.log");
    const std::string id = testsupport::ReadFile(data / "username");
    // The falling times fix the rows: supplies 0, notice 1, code 2. Supplies (type 2, state 2) and
    // notice (type 1, state 0) are unread, while the code mail starts as read, which decides both
    // the red point and the states posted later.
    ASSERT_TRUE(server.SeedMail(
        id, testsupport::Box(
                {Mail("supplies", 2, 2, "1700000300000", {{269, 1000}, {401, 5}}, std::nullopt, "Supplies"),
                 Mail("notice", 1, 0, "1700000200000", {}, std::nullopt, "Notice"),
                 Mail("code", 3, 1, "1700000100000", {}, "CODE-9QX4", "Gift code")})));
    // The seeded box outlives the reset, as the next run lists its three mails. The posts compared
    // further down are to be those of that run.
    ASSERT_TRUE(server.Reset());

    // These prefixes end in a slash so that child names can be added directly. To ask about such
    // an object itself, the slash has to be cut off again.
    const std::string menu = "UIRoot/MainUI/UI_Folder_Right/";
    const std::string mail = "UIRoot/UI_mail/Body/", rows = mail + "scrollRect/MailList/";
    const std::string info = mail + "Go_MailInfo/";
    const std::string set = "UIRoot/UI_set/Body/",
                      help = set + "gameHelpUIPanel/HelpList/gameHelpScrollView/";
    // The script leans on the rows moving up: row 0 is tapped three times and is supplies, then
    // the notice, then the code, as each earlier mail leaves the list. Waiting for row 2 makes
    // sure all three rows exist before the first tap. The music dump is taken before the language
    // is changed, so its title is still English. The dumps sit between the steps because each
    // screen is replaced by the next.
    testsupport::WriteFile(dir / "play.script",
                           "wait-for GameMain 100000\n"
                           "wait 300\n"
                           "tap-object " +
                               menu +
                               "Back/BtnShowOrHide\n"
                               "wait 30\n" +
                               dump("start.json") + "tap-object " + menu +
                               "Grid/Btn_mail\n"
                               "wait-for " +
                               rows +
                               "2 120\n"
                               "wait 5\n" +
                               dump("list.json") + "tap-object " + rows +
                               "0/Button_inventory\n"
                               "wait 30\n" +
                               dump("opened.json") + "tap-object " + info +
                               "GO_RewardItem/Btn_GetRewardItems\n"
                               "wait 2\n" +
                               dump("claimed.json") +
                               "wait 90\n"
                               "tap-object " +
                               rows +
                               "0/Button_inventory\n"
                               "wait 30\n"
                               "tap-object " +
                               info +
                               "Btn_DeleteMail\n"
                               "wait 5\n"
                               "tap-object UIRoot/UI_build_hh_submenu_warm/btn_ok\n"
                               "wait 30\n" +
                               dump("deleted.json") + "tap-object " + rows +
                               "0/Button_inventory\n"
                               "wait 5\n"
                               "tap-object " +
                               info +
                               "GO_RewardCDKey/Btn_CopyCdkey\n"
                               "wait 2\n" +
                               dump("copied.json") + "tap-object " + mail +
                               "BtnClose\n"
                               "wait 30\n"
                               "tap-object " +
                               menu +
                               "Grid/Btn_setting\n"
                               "wait-for " +
                               set +
                               "setScrollView/Music 60\n"
                               "wait 2\n"
                               "tap-object " +
                               set +
                               "setScrollView/Music/Music\n"
                               "wait 2\n" +
                               dump("music.json") + "tap-object " + set +
                               "setScrollView/Language/Next\n"
                               "wait 2\n"
                               "tap-object " +
                               set +
                               "languagePanel/lanGrid/0/Toggle\n"
                               "wait 2\n"
                               "tap-object " +
                               set +
                               "languagePanel/BtnCloseLan\n"
                               "wait 2\n"
                               "tap-object " +
                               set +
                               "setScrollView/Help/Next\n"
                               "wait 2\n"
                               "tap-object " +
                               help +
                               "1/Button\n"
                               "wait 2\n"
                               "tap-object " +
                               help +
                               "101/Button\n"
                               "wait 2\n" +
                               dump("help.json") + "tap-object " + set +
                               "gameHelpContentUIPanel/btn_Close_GameHelpContent\n"
                               "wait 2\n"
                               "tap-object " +
                               help +
                               "FeedBack/btn_Open_FeedBack\n"
                               "wait 2\n"
                               "tap-object " +
                               set +
                               "problemFeedBack/btn_Choose_FeedBack\n"
                               "wait 5\n" +
                               dump("photo.json"));
    // The photo folder is given as a setting on the command line, so the photo button can be
    // answered without a picker dialog.
    ASSERT_EQ(RunGame(server, data,
                      "--set photoPickerFolder=" + pictures.string() + " --script " +
                          (dir / "play.script").string(),
                      dir / "play.log"),
              0)
        << testsupport::ReadFile(dir / "play.log");

    {
        SCOPED_TRACE("the city's start: the red point is on");
        Dump d(dir / "start.json");
        EXPECT_TRUE(d.Shows(menu + "Grid/Btn_mail/RedPoint"));
        // Shows that this text is in the dump while music plays; without it, the later checks that
        // it is absent would prove nothing.
        EXPECT_TRUE(d.AnyTextStartsWith("audio: cityday"));
    }
    {
        SCOPED_TRACE("the mail list");
        Dump d(dir / "list.json");
        EXPECT_EQ(d.texts[rows + "0/Title"], "Supplies");
        EXPECT_EQ(d.texts[rows + "0/Button_inventory/Text"], "Open");
        EXPECT_TRUE(d.Shows(rows + "0/fujian_normal"));
        EXPECT_EQ(d.texts[rows + "0/Time"], "Never expires");
        EXPECT_EQ(d.texts[rows + "2/Title"], "Gift code");
        EXPECT_EQ(d.texts[mail + "mailPage_text"], "1 / 1");
        EXPECT_EQ(d.texts[mail + "mailAllCount"], "3");
    }
    {
        SCOPED_TRACE("the supplies opened");
        Dump d(dir / "opened.json");
        EXPECT_EQ(d.texts[info + "Txt_MailFrom"], "Town Clerk");
        EXPECT_EQ(d.texts[info + "Txt_MailContent"], "Hello\nMayor");
        const std::string slots = info + "GO_RewardItem/itemScv/RewardItem/";
        EXPECT_EQ(d.texts[slots + "0/Info/Name"], "Gold");
        EXPECT_EQ(d.texts[slots + "0/Info/Count"], "x 1000");
        EXPECT_EQ(d.texts[slots + "1/Info/Name"], "Apprentice Manual");
        EXPECT_EQ(d.texts[slots + "1/Info/Count"], "x 5");
        // Opening changes the button from "Open" to "Read", but the attachment icon stays in its
        // normal form and the claim button is still there: reading does not claim.
        EXPECT_EQ(d.texts[rows + "0/Button_inventory/Text"], "Read");
        EXPECT_TRUE(d.Shows(rows + "0/fujian_normal"));
        EXPECT_TRUE(d.Shows(info + "GO_RewardItem/Btn_GetRewardItems"));
    }
    {
        SCOPED_TRACE("claimed");
        Dump d(dir / "claimed.json");
        // A claim ends in the removal of the mail, so the message is the deletion one and the
        // notice has already moved up to row 0.
        EXPECT_EQ(d.texts["UIRoot/Remind/Text"], "Mail deleted.");
        // The 1000 gold of the mail on top of 50000. The dump comes only two waits after the tap,
        // so the counter has to follow the claim quickly.
        EXPECT_EQ(d.texts["UIRoot/MainUI/GoldCounter/Value"], "51000");
        EXPECT_EQ(d.texts[rows + "0/Title"], "Notice");
        // The detail panel closes along with its mail. substr drops the trailing slash, as paths
        // in the dump have none.
        EXPECT_FALSE(d.Shows(info.substr(0, info.size() - 1)));
    }
    {
        SCOPED_TRACE("the text mail deleted");
        Dump d(dir / "deleted.json");
        EXPECT_EQ(d.texts["UIRoot/Remind/Text"], "Mail deleted.");
        EXPECT_EQ(d.texts[rows + "0/Title"], "Gift code");
        // With two of three mails gone only row 0 is left, in agreement with the count of 1 below.
        EXPECT_FALSE(d.Shows(rows + "1"));
        EXPECT_EQ(d.texts[mail + "mailAllCount"], "1");
    }
    {
        SCOPED_TRACE("the code copied");
        Dump d(dir / "copied.json");
        EXPECT_EQ(d.texts["UIRoot/Remind/Text"], "Copied to the clipboard.");
        EXPECT_EQ(d.texts[info + "GO_RewardCDKey/Txt_CDKeyContent"], "CODE-9QX4");
    }
    {
        SCOPED_TRACE("the music off");
        Dump d(dir / "music.json");
        EXPECT_EQ(d.texts[set + "text_title"], "Settings");
        // The same text that was found at the city's start is now gone.
        EXPECT_FALSE(d.AnyTextStartsWith("audio: cityday"));
    }
    {
        SCOPED_TRACE("a help page");
        Dump d(dir / "help.json");
        EXPECT_TRUE(d.Shows(set + "gameHelpContentUIPanel"));
        // Only the beginning of the page is compared, so the rest of the help text may change
        // freely.
        EXPECT_EQ(d.texts[set + "gameHelpContentUIPanel/gameHelpTextContentsList"].rfind("Carts carry", 0),
                  0u);
    }
    {
        SCOPED_TRACE("the feedback photo");
        Dump d(dir / "photo.json");
        EXPECT_EQ(d.texts[set + "problemFeedBack/feedBack_Photo"], "raw 300x200");
    }
    // The code was fetched, shown and copied during this run, yet its text must not turn up in the
    // log.
    EXPECT_EQ(testsupport::ReadFile(dir / "play.log").find("CODE-9QX4"), std::string::npos);

    // The save, the stored switches, the server's box and what it was told.
    const json player = PlayerHalf(testsupport::ReadFile(data / "playerdata"));
    EXPECT_EQ(player["goldCoin"], 51000);
    EXPECT_EQ(ManualsIn(player), 5);
    const json stored = json::parse(testsupport::ReadFile(data / ".engine" / "keyvalues.json"));
    // The default -1 makes a missing key fail; a default of 0 would look just like music switched
    // off.
    EXPECT_EQ(stored["ints"].value("musicstate", -1), 0) << stored.dump();
    // The first entry of the language grid is stored as 6, so the stored number is not the row's
    // index.
    EXPECT_EQ(stored["ints"].value("LASTLANGUAGE", -1), 6) << stored.dump();
    const json box = server.MailBox(id)["mailbox"];
    // Stops here if the size is wrong, so that the next line never indexes an empty box.
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]["mailId"], "code");
    // Supplies goes to 3 when opened, 4 when claimed and 9 when deleted; the notice goes to 1 when
    // read and 9 when deleted. The code mail was seeded with state 1, so opening it posts nothing.
    // The order counts too: 4 must come before 9.
    EXPECT_EQ(server.PostedStates(id), (std::vector<int>{3, 4, 9, 1, 9}));
    for (const auto& post : server.MailPosts(id)) EXPECT_EQ(post["status"], 200) << post.dump();

    // The next start: Chinese, no music, no red point, the gold kept.
    testsupport::WriteFile(dir / "again.script",
                           "wait-for GameMain 100000\n"
                           "wait 300\n"
                           "tap-object " +
                               menu +
                               "Back/BtnShowOrHide\n"
                               "wait 30\n" +
                               dump("again.json"));
    // No setting is passed this time, so language and music can only come from what the second run
    // stored.
    ASSERT_EQ(RunGame(server, data, "--script " + (dir / "again.script").string(), dir / "again.log"), 0)
        << testsupport::ReadFile(dir / "again.log");
    {
        SCOPED_TRACE("after the restart");
        Dump d(dir / "again.json");
        EXPECT_EQ(d.texts[menu + "Grid/Btn_mail/Label"], "邮件");
        EXPECT_EQ(d.texts[menu + "Grid/Btn_setting/Label"], "设置");
        EXPECT_FALSE(d.AnyTextStartsWith("audio: cityday"));
        // The code mail is the only one left and has been read, so nothing lights the point.
        EXPECT_FALSE(d.Shows(menu + "Grid/Btn_mail/RedPoint"));
        // The button itself must be visible; in a folded menu the red point would be missing for
        // the wrong reason.
        EXPECT_TRUE(d.Shows(menu + "Grid/Btn_mail"));
        EXPECT_EQ(d.texts["UIRoot/MainUI/GoldCounter/Value"], "51000");
    }
    const json again = PlayerHalf(testsupport::ReadFile(data / "playerdata"));
    EXPECT_EQ(again["goldCoin"], 51000);
    // The server no longer lists the supplies mail, so its id was dropped after the fetch and the
    // list does not grow with old claims.
    EXPECT_TRUE(again["claimedMailIds"].empty());
    // The server's own copy of the player is read from its store, since the claim has to reach
    // both places. Gold and manuals must match the local save.
    const json copy = json::parse(testsupport::ReadFile(server.storeDir() / (id + ".player.json")));
    EXPECT_EQ(copy["goldCoin"], 51000);
    EXPECT_EQ(ManualsIn(copy), 5);
}

}  // namespace
