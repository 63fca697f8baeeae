// The photo picker bridge: a picture picked through the desktop's picker comes
// at its own size to the waiting receiver and into the shown image; the
// receiver stays for later answers; names and files that are no picture in the
// persistent folder are refused and leave everything as it was. The feedback
// form shows what it picked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/PixelBuffer.h"
#include "engine/input/InputScript.h"
#include "engine/platform/HostMessages.h"
#include "engine/platform/PhotoPicker.h"
#include "engine/ui/Builder.h"
#include "mainscreen/GalleryManager.h"
#include "mainscreen/GallerySDKCallBack.h"
#include "mainscreen/MailTestSupport.h"
#include "mainscreen/UI_set.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test writes one-colour PNGs into a temporary folder that the picker setting names, starts a
// pick or calls the receiver directly, and runs frames until the answer lands. Results are read
// from two places: got, where the caught receiver adds a size text for each answer, and the text
// dump of the shown image. The receiver is shared, so SetUp points it at this test's own image;
// the base SetUp has to run first because that image is built under ui.
class GalleryTest : public testsupport::MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        PhotoPicker::Reset();
        receiver = GallerySDKCallBack::SharedInstance();
        ASSERT_NE(receiver, nullptr);
        image =
            engine::ui::MakeRawImage(ui->gameObject(), "Shown", engine::ui::Place::Center(10, 10), nullptr);
        receiver->image = image;
    }
    // Makes missing parent folders, so nested paths such as photos/p.png work. A failed ASSERT
    // leaves only this helper, and the calling test runs on.
    static void Picture(const fs::path& path, int w, int h) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(PixelBuffer(w, h, Color::FromHex(0x3366CC)).SavePNG(path.string()));
    }
    // A null texture is recorded as "none", so a failed pick that still reached the receiver would
    // show as an extra entry in got.
    GalleryManager::Receiver Catch() {
        return [this](TexturePtr t) {
            got.push_back(t ? std::to_string(t->width()) + "x" + std::to_string(t->height()) : "none");
        };
    }
    std::string Shown() const {
        std::string text;
        return image->DumpText(text) ? text : "";
    }
    GallerySDKCallBack* receiver = nullptr;
    engine::ui::RawImage* image = nullptr;
    std::vector<std::string> got;
    // Must stay declared before folder, whose initialiser reads its path; destruction runs in
    // reverse, so the setting goes before the directory it names.
    testsupport::TempDir pictures{"quorvane-gallery"};
    testsupport::ScopedSetting folder{"photoPickerFolder", pictures.str()};
};

TEST_F(GalleryTest, APictureArrivesAtItsOwnSizeAndTheReceiverStays) {
    Picture(pictures / "a.png", 300, 200);
    Picture(pictures / "b.png", 37, 21);
    GalleryManager::Instance().GetPhoto(GetPhotoType::Gallery, Catch(), false);
    EXPECT_TRUE(got.empty());  // the answer comes later
    Frames(2);
    EXPECT_EQ(got, std::vector<std::string>{"300x200"});
    EXPECT_EQ(Shown(), "raw 300x200");
    // The image was made 10 by 10, so a width of 300 shows that the rectangle was resized along
    // with the texture.
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(image->gameObject())->sizeDelta().x, 300);

    // Without a receiver of its own the next pick reaches the one before.
    GalleryManager::Instance().GetPhoto(GetPhotoType::Camera, nullptr, true);
    Frames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"300x200", "37x21"}));
    EXPECT_EQ(Shown(), "raw 37x21");
}

TEST_F(GalleryTest, OnlyAPictureWithAPlainNameInThePersistentFolderIsTaken) {
    Picture(pictures / "a.png", 300, 200);
    GalleryManager::Instance().GetPhoto(GetPhotoType::Gallery, Catch(), false);
    Frames(2);
    ASSERT_EQ(Shown(), "raw 300x200");
    const fs::path persistent = Application::persistentDataPath();
    // A valid picture, so refusing ../x.png has to come from the name and not from a failed
    // decode.
    Picture(persistent.parent_path() / "x.png", 5, 5);  // beside the folder, not in it
    testsupport::WriteFile(persistent / ".png", "not a picture");
    testsupport::WriteFile(persistent / "notes.png", "not a picture either");
    testsupport::LogCapture log;
    // Six names give six log lines: the empty one is "nothing picked"; ../x.png, .png and
    // sub/x.png are not plain names; notes.png and missing.png pass the name check but yield no
    // picture.
    for (const std::string name : {"../x.png", "", ".png", "notes.png", "sub/x.png", "missing.png"}) {
        SCOPED_TRACE(name);
        HostMessages::Send(GallerySDKCallBack::OBJECTNAME, GallerySDKCallBack::sdkMethodName, name);
        EXPECT_EQ(got.size(), 1u);
        EXPECT_EQ(Shown(), "raw 300x200");
    }
    EXPECT_EQ(log.Count("gallery: nothing picked"), 1);
    EXPECT_EQ(log.Count("is not a plain file name"), 3);
    EXPECT_EQ(log.Count("is not a picture"), 2);

    // An empty picker folder answers "nothing picked" too.
    fs::remove(pictures / "a.png");
    GalleryManager::Instance().GetPhoto(GetPhotoType::Gallery, nullptr, false);
    Frames(2);
    EXPECT_EQ(got.size(), 1u);
    // The capture is still the one from before the loop, so this count is the empty name plus this
    // pick.
    EXPECT_EQ(log.Count("gallery: nothing picked"), 2);
}

TEST_F(GalleryTest, AFullPathIsReadASecondLaterAndOnlyInsideThePersistentFolder) {
    const fs::path persistent = Application::persistentDataPath();
    Picture(persistent / "photos" / "p.png", 64, 48);
    Picture(pictures / "outside.png", 9, 9);
    receiver->SetRawImageActon = Catch();
    testsupport::LogCapture log;
    receiver->GetImagePath((pictures / "outside.png").string());
    // The text starts with the persistent folder, but the two parent steps lead out of it, so
    // comparing prefixes without resolving the path would let it in.
    receiver->GetImagePath((persistent / "photos" / ".." / ".." / "x.png").string());
    EXPECT_EQ(log.Count("is not inside the persistent folder"), 2);
    receiver->GetImagePath((persistent / "photos" / "p.png").string());
    receiver->GetImagePath((persistent / "photos" / "none.png").string());
    // Brackets the delay: nothing after 30 frames, done by 70. Both accepted paths wait together,
    // and none.png then only logs, since got ends with one entry.
    Frames(30);
    EXPECT_TRUE(got.empty());
    Frames(40);
    EXPECT_EQ(got, std::vector<std::string>{"64x48"});
    EXPECT_EQ(Shown(), "raw 64x48");
    EXPECT_EQ(log.Count("cannot load"), 1);
}

TEST_F(GalleryTest, APickBeforeTheReceiverRanMakesThePickerFirst) {
    Picture(pictures / "a.png", 12, 34);
    // Drops the initialised state, so GetPhoto has to set the picker up itself before it can ask
    // for a picture.
    GalleryManager::Instance().Reset();
    ASSERT_FALSE(GalleryManager::Instance().IsInitialised());
    GalleryManager::Instance().GetPhoto(GetPhotoType::Gallery, Catch(), false);
    EXPECT_TRUE(GalleryManager::Instance().IsInitialised());
    Frames(2);
    EXPECT_EQ(got, std::vector<std::string>{"12x34"});
    EXPECT_STREQ(GetPhotoTypeName(GetPhotoType::Camera), "Camera");
    EXPECT_STREQ(GetPhotoTypeName(GetPhotoType::Gallery), "Gallery");
    EXPECT_EQ(GallerySDKCallBack::ReceiverObjectName(), "GallerySDKCallBack");
}

TEST_F(GalleryTest, TheFeedbackFormShowsThePictureItPickedWhileItShows) {
    Picture(pictures / "a.png", 300, 200);
    ui->OpenUI(UI_set::UINAME);
    Frames(1);
    UI_set* panel = UI_set::Instance();
    panel->ClickNextPage(UI_set::SetItemType::SetItemTypeGamesHelp);
    panel->btn_Open_FeedBack->onClick.Invoke();
    // Opening the form replaces the fixture's image in the shared receiver, so the result below is
    // read from the panel and not through Shown().
    EXPECT_EQ(receiver->image.Get(), panel->feedBack_Photo.Get());
    testsupport::LogCapture log;
    panel->btn_Choose_FeedBack->onClick.Invoke();
    Frames(2);
    std::string shown;
    ASSERT_TRUE(panel->feedBack_Photo->DumpText(shown));
    EXPECT_EQ(shown, "raw 300x200");
    EXPECT_TRUE(log.Contains("...ChooseFeedBack..."));
    EXPECT_NE(InputScript::DumpScene().find("\"raw 300x200\""), std::string::npos);
    panel->btn_Close_FeedBack->onClick.Invoke();
    // Closing clears the target, so the receiver no longer points at the form's picture.
    EXPECT_EQ(receiver->image.Get(), nullptr);
}

}  // namespace
