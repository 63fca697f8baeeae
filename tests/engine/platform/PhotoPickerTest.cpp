/*
 * Picks pictures from a folder that stands in for the device gallery and checks the copy made and
 * the answer sent back. A request names a receiving object; PhotoPicker::Start returns at once,
 * and on the next frame the answer reaches that object through HostMessages, where AnswerCatcher
 * stores it. The message route and the image decoder are also tested on their own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PlatformTestSupport.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PixelBuffer.h"
#include "engine/platform/HostMessages.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/PhotoPicker.h"
#include "support/HeadlessEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Stands where the game's receiving object stands: it writes down every answer.
class AnswerCatcher : public Component {
public:
    void Awake() override {
        // Messages are addressed by object name plus this method name; a different method name on
        // the same object is not delivered.
        HostMessages::Register(this, "TCOpenAlbumCallBack",
                               [this](const std::string& name) { answers.push_back(name); });
    }
    std::vector<std::string> answers;
};

class PhotoPickerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* ui = GameObject::Create("UI");
        // The receiver sits below "UI" so that it can be reached both by its plain name and by its
        // path.
        catcher = GameObject::Create("GallerySDKCallBack", ui)->AddComponent<AnswerCatcher>();
    }
    static void WritePicture(const fs::path& path, int w, int h) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(PixelBuffer(w, h, Color::FromHex(0x3366CC)).SavePNG(path.string()));
    }
    // No method name is set here; the answer arrives under the one AnswerCatcher registers.
    static PhotoPickerRequest Request() {
        PhotoPickerRequest r;
        r.type = "Gallery";
        r.folder = Application::persistentDataPath();
        r.receiverObject = "GallerySDKCallBack";
        return r;
    }
    platformtest::ScopedSettings settings;
    AnswerCatcher* catcher = nullptr;
    testsupport::TempDir pictures{"quorvane-pictures"};
};

TEST_F(PhotoPickerTest, CopiesThePickedPictureIntoThePersistentFolderAndAnswersWithItsPlainName) {
    // b.png is written first, yet a.png is picked first, so the order does not follow creation.
    // The different sizes tell later which picture was copied, and the text file must be passed
    // over.
    WritePicture(pictures / "b.png", 37, 21);
    WritePicture(pictures / "a.png", 300, 200);
    testsupport::WriteFile(pictures / "notes.txt", "not a picture");
    settings.Set("photoPickerFolder", pictures.str(), "");

    PhotoPicker::Start(Request());
    EXPECT_TRUE(catcher->answers.empty());  // the answer comes later
    Frames(1);
    ASSERT_EQ(catcher->answers.size(), 1u);
    std::string first = catcher->answers[0];
    EXPECT_FALSE(first.empty());
    // The answer is a bare file name, which the receiver joins to the persistent folder itself.
    EXPECT_EQ(first.find('/'), std::string::npos);
    fs::path copied = fs::path(Application::persistentDataPath()) / first;
    ASSERT_TRUE(fs::is_regular_file(copied));
    // The picture arrives at its own size.
    TexturePtr tex = ImageDecoder::LoadFile(copied.string());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 300);
    EXPECT_EQ(tex->height(), 200);

    // The next pick takes the next picture and never overwrites the first copy.
    PhotoPickerRequest camera = Request();
    camera.type = "Camera";
    PhotoPicker::Start(camera);
    Frames(1);
    ASSERT_EQ(catcher->answers.size(), 2u);
    EXPECT_NE(catcher->answers[1], first);
    EXPECT_EQ(
        ImageDecoder::LoadFile((fs::path(Application::persistentDataPath()) / catcher->answers[1]).string())
            ->width(),
        37);
    // The first copy is read again to show that the second pick left it untouched.
    EXPECT_EQ(ImageDecoder::LoadFile(copied.string())->width(), 300);
}

// Two failing requests give two answers: a failed pick still reports back, so the game is not left
// waiting.
TEST_F(PhotoPickerTest, AnswersEmptyWithoutAFolderOrWithoutAPicture) {
    settings.Set("photoPickerFolder", "", "");
    PhotoPicker::Start(Request());
    Frames(1);
    testsupport::WriteFile(pictures / "readme.txt", "nothing to pick");
    settings.Set("photoPickerFolder", pictures.str(), "");
    PhotoPicker::Start(Request());
    Frames(1);
    EXPECT_EQ(catcher->answers, (std::vector<std::string>{"", ""}));
}

TEST_F(PhotoPickerTest, HostMessagesReachOnlyALiveReceiverThatHandlesTheMethod) {
    // Send delivers inside the call and returns whether a receiver handled the message; no frame
    // is needed before the answers are compared.
    EXPECT_TRUE(HostMessages::Send("GallerySDKCallBack", "TCOpenAlbumCallBack", "x.png"));
    EXPECT_TRUE(HostMessages::Send("UI/GallerySDKCallBack", "TCOpenAlbumCallBack", "y.png"));
    EXPECT_FALSE(HostMessages::Send("GallerySDKCallBack", "OtherMethod", "z.png"));
    EXPECT_FALSE(HostMessages::Send("Nobody", "TCOpenAlbumCallBack", "z.png"));
    EXPECT_EQ(catcher->answers, (std::vector<std::string>{"x.png", "y.png"}));

    // The object goes away during the next frame. After that catcher must not be used, and Send
    // has to report failure instead of calling into the dead component.
    GameObject::Destroy(catcher->gameObject());
    Frames(1);
    EXPECT_FALSE(HostMessages::Send("GallerySDKCallBack", "TCOpenAlbumCallBack", "late.png"));
}

TEST_F(PhotoPickerTest, DecodingBytesThatAreNoPictureGivesNothing) {
    // Undecodable data and a missing file both give a null texture, so callers have to check
    // before use.
    EXPECT_EQ(ImageDecoder::LoadBytes("definitely not a png"), nullptr);
    EXPECT_EQ(ImageDecoder::LoadFile((pictures / "missing.png").string()), nullptr);
}

}  // namespace
