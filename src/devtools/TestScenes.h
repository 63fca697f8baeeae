#pragma once
// Small scratch scripts, each trying one facility in a scene of its own that
// the game never opens: "--scene testscene --set testscene=NAME" builds the
// scene of one of them (BinTest, RenderTargetTest, Test, Test2,
// TestBecameVisible, TestClientTimer, SkeletonSpeedTest, SkeletonBodyTest,
// TestGray, TestInt, ZoomTest, TestShader, TestUI, Testjson). None of them
// touches the player's save or the city.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/motion/Skeleton.h"
#include "engine/ui/Image.h"

// ---------------------------------------------------------------- records

class DemoClass {
public:
    int32_t _id = 0;
    std::string _myName;
    DemoClass() = default;
    DemoClass(int32_t id, std::string myName) : _id(id), _myName(std::move(myName)) {}
    // Writes the id and then the name to the error log.
    void Output() const;

    // The fixed layout of "demo.bin": the id (4 bytes, little-endian), the name's
    // length (4 bytes) and its UTF-8 bytes.
    static constexpr uint32_t kMaxName = 256;
    std::vector<uint8_t> Serialize() const;
    // Nothing for a short or oversized record.
    static std::optional<DemoClass> Deserialize(const std::vector<uint8_t>& bytes);
};

struct DepotGrid2 {
    int32_t id = 0;
    int32_t count = 0;
};
struct StructureData2 {
    std::vector<DepotGrid2> cout;
};
class StructureDepot2 {
public:
    void Add(int32_t _id, int32_t _count) { grids.push_back({_id, _count}); }

private:
    std::vector<DepotGrid2> grids;
};

// ---------------------------------------------------------------- the scripts

// "Write" and "Read" of a DemoClass through "demo.bin" in the persistent folder.
class BinTest : public engine::Component {
public:
    const char* TypeName() const override { return "BinTest"; }
    static constexpr const char* kFile = "demo.bin";
    void Start() override;
    void Write();
    // Missing or short: a log line, nothing read.
    bool Read();
};

// A camera drawn into a 1024 x 1024 image shown in a raw image.
class RenderTargetTest : public engine::Component {
public:
    const char* TypeName() const override { return "RenderTargetTest"; }
    engine::Handle<engine::Camera> m_camera;
    engine::Handle<engine::ui::RawImage> m_image;
    engine::TexturePtr rtt;
    void Start() override;
};

class Test : public engine::Component {
public:
    const char* TypeName() const override { return "Test"; }
    void Start() override;
};

class Test2 : public engine::Component {
public:
    const char* TypeName() const override { return "Test2"; }
    static const std::vector<std::string>& buildingsLevel();
    // Every name with every level 1..10, quoted, each followed by a comma.
    static std::string LevelNames();
    void Start() override;
};

class TestBecameVisible : public engine::Component {
public:
    const char* TypeName() const override { return "TestBecameVisible"; }
    static constexpr const char* kShown = "=========================show";
    static constexpr const char* kHidden = "=========================hdie";
    void LateUpdate() override;

private:
    bool visible_ = false;
};

class TestClientTimer : public engine::Component {
public:
    const char* TypeName() const override { return "TestClientTimer"; }
    double startTime = 0;
    double currenttime = 0;
    bool haveStart = false;
    void Start() override;
    void Update() override;
    void getservertime();
    void DebugTimer(const std::string& answer);

private:
    double next_ = 0;
};

// "80%": the crop animation started again at 80 % of its length.
class SkeletonSpeedTest : public engine::Component {
public:
    const char* TypeName() const override { return "SkeletonSpeedTest"; }
    engine::Handle<engine::Skeleton> armature;
    void Start() override;
    void RestartAt80();
};

// A body figure dressed with another armature's skin; A goes to the next view.
class SkeletonBodyTest : public engine::Component {
public:
    const char* TypeName() const override { return "SkeletonBodyTest"; }
    static const std::vector<std::string>& Views();
    engine::Handle<engine::Skeleton> body;
    int32_t view = -1;
    void Start() override;
    void Update() override;
    void NextView();
};

class TestGray : public engine::Component {
public:
    const char* TypeName() const override { return "TestGray"; }
    engine::Handle<engine::ui::Image> image;
    void Start() override;
};

class TestInt : public engine::Component {
public:
    const char* TypeName() const override { return "TestInt"; }
    std::function<void()> callbackAction2;
    engine::Handle<engine::GameObject> hint;
    void Start() override;
    static int32_t GetInt(int32_t high, int32_t middle, int32_t low);
    static int32_t GetHigh8(int32_t num);
    static int32_t GetMiddle8(int32_t num);
    static int32_t GetLow16(int32_t num);
    // Every rectangle child of `hint` takes that size; nothing without a hint.
    static void SetHintSize(engine::GameObject* hint, float width, float height);
};

// An image that keeps its size on the screen against the camera's zoom.
class ZoomTest : public engine::Component {
public:
    const char* TypeName() const override { return "ZoomTest"; }
    engine::Handle<engine::ui::Image> image;
    float ratio = 1;
    engine::Vector2 initSize;
    float oldsize = 1;
    void Start() override;
    void Update() override;
};

class TestShader : public engine::Component {
public:
    const char* TypeName() const override { return "TestShader"; }
};

// Buttons for building templates that bind the factory and shop panels.
class TestUI : public engine::Component {
public:
    const char* TypeName() const override { return "TestUI"; }
    engine::Handle<engine::GameObject> grid, item;
    std::vector<int32_t> structureIds;
    std::vector<std::string> names;
    void Start() override;
    void Click(engine::GameObject* btn);
};

class Testjson : public engine::Component {
public:
    const char* TypeName() const override { return "Testjson"; }
    struct BagUpgrade {
        int32_t level = 0, gridcount = 0, pricetype = 0, pricecount = 0;
        template <class V>
        void Visit(V& v) {
            v.Field("level", level);
            v.Field("gridcount", gridcount);
            v.Field("pricetype", pricetype);
            v.Field("pricecount", pricecount);
        }
    };
    struct BagConfig {
        std::vector<BagUpgrade> grids;
        template <class V>
        void Visit(V& v) {
            v.Field("grids", grids);
        }
    };
    static BagConfig Table();
    static std::string Json();
    void Start() override;
};

namespace devtools {
void RegisterTestScenes();
// The names "testscene" knows.
const std::vector<std::string>& TestSceneNames();
}  // namespace devtools
