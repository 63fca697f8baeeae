/*
 * Holds a collection of small experiment components and the single scene that hosts whichever one
 * a setting names. BuildTestScene registers the placeholder art, creates the camera and canvas,
 * then looks the name up in the Scenes table and lets that entry's builder attach its component to
 * a host object. From there each component works by itself through its Start and Update methods,
 * mostly reporting to the log or a developer window. The table is the one source of names for the
 * lookup, the error message and TestSceneNames.
 */
#include "devtools/TestScenes.h"

#include <imgui.h>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/GlobalSetting.h"
#include "core/NetworkManager.h"
#include "core/SceneSingleton.h"
#include "data/BuildingTemplate.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/devui/DevUI.h"
#include "engine/net/HttpRequest.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/Files.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

// ---------------------------------------------------------------- DemoClass

void DemoClass::Output() const {
    Log::Error(std::to_string(_id));
    Log::Error(_myName);
}

// Writes the id and the name's length as four bytes each, lowest byte first, then the name without
// a terminator. Id 100 with "abc" becomes 64 00 00 00, 03 00 00 00, 61 62 63 in hex, 11 bytes in
// all. The shifts fix the byte order whatever the machine uses.
std::vector<uint8_t> DemoClass::Serialize() const {
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    put(static_cast<uint32_t>(_id));
    // Cut to kMaxName bytes, because Deserialize refuses a longer name.
    std::string name = _myName.substr(0, kMaxName);
    put(static_cast<uint32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    return out;
}

std::optional<DemoClass> DemoClass::Deserialize(const std::vector<uint8_t>& bytes) {
    auto get = [&](size_t at) {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(bytes[at + k]) << (8 * k);
        return v;
    };
    // Has to come before any get, which reads bytes without checking the range.
    if (bytes.size() < 8) return std::nullopt;
    uint32_t length = get(4);
    // With at least 8 bytes present the subtraction cannot wrap. A 10-byte input that claims a
    // length of 3 is refused, as only 2 bytes follow the header; extra bytes after the name are
    // ignored.
    if (length > kMaxName || bytes.size() - 8 < length) return std::nullopt;
    return DemoClass(static_cast<int32_t>(get(0)),
                     std::string(bytes.begin() + 8, bytes.begin() + 8 + length));
}

// ---------------------------------------------------------------- BinTest

void BinTest::Start() {
    // The window's callback works through a handle, so drawing it after the component is gone does
    // nothing.
    Handle<BinTest> self(this);
    DevUI::AddWindow(
        "BinTest",
        [self] {
            BinTest* t = self.Get();
            if (!t) return;
            if (DevUI::Button("Write")) t->Write();
            if (DevUI::Button("Read")) t->Read();
        },
        this);
}

void BinTest::Write() {
    DemoClass demo(100, "abc");
    std::vector<uint8_t> bytes = demo.Serialize();
    // Written whole: a later read never meets half a record.
    if (!Files::WriteAtomic(Files::PersistentPath(kFile), std::span<const uint8_t>(bytes))) return;
    Log::Error("writedone");
}

// A missing file and an incomplete record both give a warning and false; Output runs only on a
// record that Deserialize accepted.
bool BinTest::Read() {
    auto bytes = Files::ReadBytes(Files::PersistentPath(kFile));
    if (!bytes) {
        Log::Warning(std::string("BinTest: no ") + kFile + " to read; press Write first");
        return false;
    }
    auto demo = DemoClass::Deserialize(*bytes);
    if (!demo) {
        Log::Warning(std::string("BinTest: ") + kFile + " holds no whole record (" +
                     std::to_string(bytes->size()) + " bytes)");
        return false;
    }
    demo->Output();
    return true;
}

// ---------------------------------------------------------------- RenderTargetTest

void RenderTargetTest::Start() {
    // The camera and the image share this one texture: what the camera draws into it is what the
    // image shows. Either may be unset, and the other is still connected.
    rtt = Texture::CreateRenderTarget(1024, 1024);
    if (Camera* cam = m_camera.Get()) {
        cam->targetTexture = rtt;
        cam->depth = 0;
    }
    if (RawImage* img = m_image.Get()) img->texture = rtt;
}

// ---------------------------------------------------------------- Test, Test2

void Test::Start() {
    // The shift binds tighter than the or, so this packs 24 above the low 16 bits: 24 * 65536 + 5
    // = 1572869.
    Log::Info(std::to_string(24 << 16 | 5));
    Log::Info(std::to_string(24) + "  " + std::to_string(5));
}

const std::vector<std::string>& Test2::buildingsLevel() {
    static const std::vector<std::string> names = {
        "民居",     "英雄屋",   "蒸汽",     "水站",           "仓库",     "博物馆",     "城墙",
        "食品工厂", "冶炼工厂", "纺织工厂", "古文明研究中心", "科技中心", "任务公告板", "市政厅",
        "兵营",     "银行",     "招募酒馆", "矿场",           "牧场",     "伐木场",     "农场",
        "中餐厅",   "西餐厅",   "日料店",   "蛋糕店",         "药房",     "铁匠铺",     "酒庄",
        "武器店",   "防具店",   "鞋店",     "帽子店",         "甜品店",   "装饰"};
    return names;
}

// Gives each name the levels 1 to 10, each quoted and followed by a comma, the last one included.
// The 34 names make 340 entries.
std::string Test2::LevelNames() {
    std::string text;
    for (const std::string& name : buildingsLevel())
        for (int level = 1; level <= 10; ++level) text += "\"" + name + std::to_string(level) + "级\",";
    return text;
}

void Test2::Start() { Log::Info(LevelNames()); }

// ---------------------------------------------------------------- TestBecameVisible

void TestBecameVisible::LateUpdate() {
    // One overlapping renderer is enough to count as visible, and without a main camera the object
    // counts as hidden.
    bool visible = false;
    Camera* cam = Camera::main();
    for (auto* r : gameObject()->GetComponents<RendererComponent>()) {
        Rect bounds;
        // WorldBounds fills bounds, so it has to stand before the overlap test in this chain.
        if (cam && r->isActiveAndEnabled() && r->WorldBounds(bounds) && bounds.Overlaps(cam->ViewRect()))
            visible = true;
    }
    // Logging only on a change keeps a steady state from writing a line each frame.
    if (visible == visible_) return;
    visible_ = visible;
    Log::Info(visible ? kShown : kHidden);
}

// ---------------------------------------------------------------- TestClientTimer

void TestClientTimer::Start() { next_ = Time::time() + 10; }

void TestClientTimer::Update() {
    // 10 s after the start, then every 30 s.
    if (Time::time() < next_) return;
    // Adds to the planned time and not to the current one, so late frames do not shift the
    // schedule: a start at 0 gives 10, 40, 70. After a stall longer than 30 s, successive frames
    // each send one request until the plan has caught up.
    next_ += 30;
    getservertime();
}

void TestClientTimer::getservertime() {
    // The answer may come after the component is destroyed, so the callback checks a handle before
    // using it.
    Handle<TestClientTimer> self(this);
    NetworkManager::Get(GlobalSetting::SERVERTIMEURL(), [self](HttpRequest& request) {
        if (TestClientTimer* t = self.Get()) t->DebugTimer(request.text());
    });
}

void TestClientTimer::DebugTimer(const std::string& answer) {
    char* end = nullptr;
    double v = std::strtod(answer.c_str(), &end);
    // strtod leaves end at the start when it finds no number, and it also accepts "inf" and "nan",
    // which isfinite turns away before the casts to an integer below. Text after a leading number
    // is tolerated.
    if (end == answer.c_str() || !std::isfinite(v)) {
        Log::Warning("TestClientTimer: the time answer \"" + answer.substr(0, 40) + "\" is not a number");
        return;
    }
    v = std::floor(v);
    // Only the first valid answer sets startTime, while each one replaces currenttime. The first
    // number logged is that first answer plus the program's running time, the second is the latest
    // answer.
    if (!haveStart) {
        startTime = v;
        haveStart = true;
    }
    currenttime = v;
    const std::string prefix = "initstructure>>>>>>>>>>>>>>>>>>>>>>>>>> :";
    Log::Info(prefix +
              std::to_string(static_cast<int64_t>(startTime + Time::realtimeSinceStartupAsDouble())));
    Log::Info(prefix + std::to_string(static_cast<int64_t>(currenttime)));
    Log::Info(std::string(48, '-'));
}

// ---------------------------------------------------------------- skeletons

namespace {

std::shared_ptr<ArmatureData> CropArmature() {
    auto data = std::make_shared<ArmatureData>("b_crop_wheat");
    data->AddSlot({"stalk", "testscene_stalk", {0, 0.4f}}).AddSlot({"ear", "testscene_ear", {0, 0.95f}});
    // The slot names here have to match those added above. In both slots the last key repeats the
    // first, so the loop closes without a jump.
    data->AddAnimation(
        SkeletonAnimation("b_crop_wheat_working", 1.5f)
            .Slot("stalk", {{0, {}, -8}, {0.75f, {}, 8}, {1.5f, {}, -8}})
            .Slot("ear", {{0, {-0.08f, 0}, -14}, {0.75f, {0.08f, 0}, 14}, {1.5f, {-0.08f, 0}, -14}}));
    data->defaultAnimation = "b_crop_wheat_working";
    return data;
}

std::shared_ptr<ArmatureData> BodyArmature() {
    auto data = std::make_shared<ArmatureData>("body_1");
    data->AddSlot({"legs", "testscene_body_legs", {0, 0.3f}})
        .AddSlot({"body", "testscene_body_torso", {0, 0.9f}})
        .AddSlot({"head", "testscene_body_head", {0, 1.5f}});
    // Makes a one-second movement from rest to dy at the half and back to rest, so it loops
    // smoothly.
    auto bob = [](float dy) { return std::vector<SlotKey>{{0, {0, 0}}, {0.5f, {0, dy}}, {1, {0, 0}}}; };
    data->AddAnimation(
        SkeletonAnimation("body_1_normal", 1).Slot("body", bob(0.04f)).Slot("head", bob(0.06f)));
    // This name and the next two are the ones Views lists; a change here has to be made there as
    // well.
    data->AddAnimation(SkeletonAnimation("1_front", 1).Slot("head", bob(0.08f)));
    data->AddAnimation(
        SkeletonAnimation("2_back", 1).Slot("body", {{0, {}, -4}, {0.5f, {}, 4}, {1, {}, -4}}));
    data->AddAnimation(
        SkeletonAnimation("3_flank", 1).Slot("legs", {{0, {}, -10}, {0.5f, {}, 10}, {1, {}, -10}}));
    data->defaultAnimation = "body_1_normal";
    return data;
}

// The second armature whose default skin dresses the body.
std::shared_ptr<ArmatureData> SkinArmature() {
    auto data = std::make_shared<ArmatureData>("skin_1");
    // The slots carry the body armature's names "body" and "head", and there is none for "legs".
    // The offsets are the same as in BodyArmature.
    data->AddSlot({"body", "testscene_skin_coat", {0, 0.9f}})
        .AddSlot({"head", "testscene_skin_hat", {0, 1.5f}});
    return data;
}

}  // namespace

void SkeletonSpeedTest::Start() {
    Handle<SkeletonSpeedTest> self(this);
    DevUI::AddWindow(
        "SkeletonSpeedTest",
        [self] {
            if (SkeletonSpeedTest* t = self.Get(); t && DevUI::Button("80%")) t->RestartAt80();
        },
        this);
}

// Restarts the loop and then jumps to 80% of its length: for the crop's 1.5 s animation that is
// 1.2 s. A missing armature, missing data or a Play that fails leaves the position alone.
void SkeletonSpeedTest::RestartAt80() {
    Skeleton* s = armature.Get();
    if (!s || !s->data()) return;
    const SkeletonAnimation* a = s->data()->FindAnimation("b_crop_wheat_working");
    if (!a || !s->Play(a->name, Skeleton::kLoop)) return;
    // Seeks after Play, so that the jump applies to the loop just started.
    s->Seek(a->duration * 0.8f);
}

const std::vector<std::string>& SkeletonBodyTest::Views() {
    static const std::vector<std::string> views = {"1_front", "2_back", "3_flank"};
    return views;
}

void SkeletonBodyTest::Start() {
    Skeleton* s = Skeleton::Create(BodyArmature(), gameObject());
    s->gameObject()->SetLocalScale({0.5f, 0.5f, 1});
    s->gameObject()->SetLocalPosition({0, -4, 0});
    s->Play("body_1_normal", Skeleton::kLoop);
    s->ApplySkin(*SkinArmature());
    body = s;
}

void SkeletonBodyTest::Update() {
    if (Input::GetKeyUp("a")) NextView();
}

void SkeletonBodyTest::NextView() {
    // Wraps around at the end of the list: with three views, index 2 is followed by 0.
    view = (view + 1) % static_cast<int32_t>(Views().size());
    Log::Info(Views()[view]);
    if (Skeleton* s = body.Get()) s->Play(Views()[view], Skeleton::kLoop);
}

// ---------------------------------------------------------------- TestGray, TestInt, ZoomTest

void TestGray::Start() {
    Image* img = image.Get();
    if (!img) return;
    img->grey = true;  // the grey material
    img->color = Color(0, img->color.g, img->color.b, 1);
}

// Packs 8, 8 and 16 bits into one number: (1, 2, 3) gives 16777216 + 131072 + 3 = 16908291.
// Nothing is masked, so middle must lie in 0 to 255 and low in 0 to 65535, or their bits run into
// the neighbouring fields.
int32_t TestInt::GetInt(int32_t high, int32_t middle, int32_t low) { return high << 24 | middle << 16 | low; }
// The shift keeps the sign, so a high part above 127 comes back negative: 200 returns as -56.
// GetMiddle8 and GetLow16 mask their result and are never negative.
int32_t TestInt::GetHigh8(int32_t num) { return num >> 24; }
int32_t TestInt::GetMiddle8(int32_t num) { return (num >> 16) & 0xFF; }
int32_t TestInt::GetLow16(int32_t num) { return num & 0xFFFF; }

// Resizes the direct children only; hintObj itself and deeper levels keep their size, and children
// without a rectangle are passed over.
void TestInt::SetHintSize(GameObject* hintObj, float width, float height) {
    if (!hintObj) return;
    for (const auto& child : hintObj->children())
        if (RectTransform* r = RectTransform::Of(child.get())) r->SetSizeDelta({width, height});
}

void TestInt::Start() {
    std::function<void()> action = [] { Log::Info("runaction"); };
    action();
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (callbackAction2) callbackAction2();
    action = nullptr;
}

void ZoomTest::Start() {
    // The cast makes this a division of floats, and max keeps a height of 0 from dividing by zero.
    // A 1600 by 1000 screen gives 1.6.
    ratio = static_cast<float>(Screen::width()) / std::max(1, Screen::height());
    Log::Info(std::to_string(Screen::width()) + " " + std::to_string(Screen::height()) + " " +
              std::to_string(ratio));
    if (RectTransform* r = image.Get() ? RectTransform::Of(image->gameObject()) : nullptr) {
        // Kept before the first resize, because Update derives each later size from it.
        initSize = r->sizeDelta();
        r->SetSizeDelta(initSize / ratio);
    }
    if (Camera* cam = Camera::main()) oldsize = cam->orthographicSize;
    Handle<ZoomTest> self(this);
    DevUI::AddWindow(
        "ZoomTest",
        [] {
            if (Camera* cam = Camera::main()) ImGui::Text("Ratio: %g", cam->orthographicSize);
        },
        this);
}

void ZoomTest::Update() {
    Camera* cam = Camera::main();
    RectTransform* r = image.Get() ? RectTransform::Of(image->gameObject()) : nullptr;
    // A zoom of 0 or less would give an infinite or negative size below. In the normal case a 400
    // by 300 image at ratio 1.6 starts as 250 by 187.5, and when the camera's size goes from 5 to
    // 10 it shrinks to 125 by 93.75.
    if (!cam || !r || cam->orthographicSize <= 0) return;
    // The zoom now against the zoom at the start, each frame from the first size.
    r->SetSizeDelta(initSize / ratio * (oldsize / cam->orthographicSize));
}

// ---------------------------------------------------------------- TestUI, Testjson

void TestUI::Start() {
    GameObject* model = item.Get();
    if (!model || !grid) return;
    // The item serves only as a pattern: it is hidden, and each copy is switched on separately.
    model->SetActive(false);
    for (size_t i = 0; i < structureIds.size(); ++i) {
        // The copy is named by its index, and Click reads that name back to learn which building
        // was chosen.
        GameObject* copy = CloneRow(model, std::to_string(i));
        copy->SetParent(grid.Get(), false);
        copy->SetActive(true);
        if (Text* label = copy->GetComponentInChildren<Text>(true))
            label->SetText(i < names.size() ? names[i] : "");
        Handle<TestUI> self(this);
        Handle<GameObject> button(copy);
        if (auto* b = copy->GetComponent<Button>())
            b->onClick.AddListener([self, button] {
                if (TestUI* t = self.Get()) t->Click(button.Get());
            });
    }
}

void TestUI::Click(GameObject* btn) {
    if (!btn) return;
    const std::string& name = btn->name();
    size_t index = 0;
    // Turns the object's name back into the index: "1" gives 1, while a name that does not start
    // with a digit, or an index past the ids, is ignored.
    auto r = std::from_chars(name.data(), name.data() + name.size(), index);
    if (r.ec != std::errc() || index >= structureIds.size()) return;
    const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(structureIds[index]);
    // Only the first two entries have a panel, so their order in structureIds decides which one is
    // reported; a third id would do nothing on a click.
    const char* panel = index == 0 ? "factory" : index == 1 ? "shop" : nullptr;
    if (!panel) return;
    // The panels take a building, and the scratch scene has none to give them.
    Log::Info(std::string("TestUI: the ") + panel + " panel of building template " +
              std::to_string(structureIds[index]) + (t ? "" : " (not in the tables)") +
              " needs a building to bind; none in this scene");
}

Testjson::BagConfig Testjson::Table() {
    // One entry for each level from 0 to 20, so the array and the loop's bound must change
    // together.
    const int32_t counts[21] = {30,  45,  62,  78,  93,  110, 125, 141, 155, 170, 184,
                                201, 218, 235, 252, 269, 286, 303, 320, 337, 350};
    const int32_t prices[4] = {1500, 7500, 18000, 25500};
    BagConfig config;
    for (int32_t level = 0; level <= 20; ++level)
        config.grids.push_back(
            BagUpgrade{level, counts[level], level < 4 ? 0 : 1, level < 4 ? prices[level] : 90});
    // Levels 0 to 3 take their price from the table with 0 in the third field, later ones cost 90
    // with 1 there: level 3 is {3, 78, 0, 25500} and level 4 is {4, 93, 1, 90}.
    return config;
}

std::string Testjson::Json() { return RecordJson::Write(Table()); }

void Testjson::Start() { Log::Info(Json()); }

// ---------------------------------------------------------------- the scenes

namespace devtools {
namespace {

void RegisterArt() {
    // The names are the keys by which the armatures and the scene builders ask for sprites, so a
    // renamed entry has to be renamed there too. "testscene_ear" also serves the render target and
    // visibility scenes.
    const struct {
        const char* name;
        PlaceholderShape shape;
        int w, h;
        uint32_t colour;
    } art[] = {
        {"testscene_stalk", PlaceholderShape::Bar, 24, 80, 0xC8A24A},
        {"testscene_ear", PlaceholderShape::Circle, 40, 40, 0xE8C25A},
        {"testscene_body_legs", PlaceholderShape::Bar, 60, 60, 0x4A4038},
        {"testscene_body_torso", PlaceholderShape::Card, 80, 70, 0x8C6A4A},
        {"testscene_body_head", PlaceholderShape::Circle, 50, 50, 0xE0B890},
        {"testscene_skin_coat", PlaceholderShape::Card, 84, 74, 0x5A6E8C},
        {"testscene_skin_hat", PlaceholderShape::Card, 56, 40, 0x2A2A30},
    };
    for (const auto& a : art)
        Placeholders::AddRule(a.name,
                              MakeStyle(a.shape, a.w, a.h, Color::FromHex(a.colour), {0.5f, 0.5f}, "-"));
}

Camera* MainCamera() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::FromHex(0x20282C);
    return cam;
}

using Builder = std::function<void(GameObject* host, GameObject* ui)>;

// Pairs each scene name with the function that fills it. The name is at once the setting's value
// and the host object's name, and the order here is the order TestSceneNames returns. The table is
// built on the first call and then shared, so the returned reference stays valid.
const std::vector<std::pair<std::string, Builder>>& Scenes() {
    static const std::vector<std::pair<std::string, Builder>> scenes = {
        {"BinTest", [](GameObject* host, GameObject*) { host->AddComponent<BinTest>(); }},
        {"RenderTargetTest",
         [](GameObject* host, GameObject* ui) {
             GameObject* camObj = GameObject::Create("RenderCamera");
             camObj->SetLocalPosition({0, 0, -10});
             auto* cam = camObj->AddComponent<Camera>();
             cam->orthographicSize = 3;
             cam->backgroundColor = Color::FromHex(0x40506A);
             GameObject* sprite = GameObject::Create("Subject");
             sprite->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("testscene_ear");
             // The fields are filled after AddComponent returns, so this builder, like others
             // here, relies on Start running later than the builder.
             auto* t = host->AddComponent<RenderTargetTest>();
             t->m_camera = cam;
             t->m_image = MakeRawImage(ui, "m_image", Place::Center(512, 512), nullptr);
         }},
        {"Test", [](GameObject* host, GameObject*) { host->AddComponent<Test>(); }},
        {"Test2", [](GameObject* host, GameObject*) { host->AddComponent<Test2>(); }},
        {"TestBecameVisible",
         [](GameObject* host, GameObject*) {
             host->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("testscene_ear");
             host->AddComponent<TestBecameVisible>();
         }},
        {"TestClientTimer", [](GameObject* host, GameObject*) { host->AddComponent<TestClientTimer>(); }},
        {"SkeletonSpeedTest",
         [](GameObject* host, GameObject*) {
             auto* t = host->AddComponent<SkeletonSpeedTest>();
             t->armature = Skeleton::Create(CropArmature(), host);
             t->armature->Play("b_crop_wheat_working", Skeleton::kLoop);
         }},
        {"SkeletonBodyTest", [](GameObject* host, GameObject*) { host->AddComponent<SkeletonBodyTest>(); }},
        {"TestGray",
         [](GameObject* host, GameObject* ui) {
             host->AddComponent<TestGray>()->image =
                 MakeImage(ui, "image", Place::Center(300, 300), "ui_panel");
         }},
        {"TestInt",
         [](GameObject* host, GameObject* ui) {
             auto* t = host->AddComponent<TestInt>();
             t->hint = MakeNode(ui, "hint", Place::Center(400, 200))->gameObject();
             t->callbackAction2 = [] { Log::Info("callbackAction2"); };
         }},
        {"ZoomTest",
         [](GameObject* host, GameObject* ui) {
             host->AddComponent<ZoomTest>()->image =
                 MakeImage(ui, "image", Place::Center(400, 300), "ui_panel");
         }},
        {"TestShader", [](GameObject* host, GameObject*) { host->AddComponent<TestShader>(); }},
        {"TestUI",
         [](GameObject* host, GameObject* ui) {
             auto* t = host->AddComponent<TestUI>();
             GridLayoutGroup* grid = MakeGrid(ui, "grid", Place::Center(700, 200), {320, 90}, {20, 20}, 2);
             t->grid = grid->gameObject();
             t->item = MakeButton(grid->gameObject(), "item", Place::Center(320, 90), "")->gameObject();
             // The two lists run in parallel, names[i] labelling structureIds[i], and Click treats
             // index 0 as the factory and index 1 as the shop.
             t->structureIds = {100070, 100090};
             t->names = {"工厂 Factory", "商店 Shop"};
         }},
        {"Testjson", [](GameObject* host, GameObject*) { host->AddComponent<Testjson>(); }},
    };
    return scenes;
}

void BuildTestScene(Scene&) {
    // Comes first, so that the placeholder rules exist before a builder loads a sprite by name.
    RegisterArt();
    SceneSingletonRoot::Place();
    MainCamera();
    Canvas* canvas = MakeCanvas("TestSceneUI", 0);
    const std::string name = Settings::GetString("testscene", "Test");
    // The match is exact and case-sensitive, and an unset setting means "Test". After an unknown
    // name the scene holds just the common objects, and the log lists the valid names.
    for (const auto& [sceneName, build] : Scenes())
        if (sceneName == name) {
            build(GameObject::Create(name), canvas->gameObject());
            Log::Info("testscene: " + name);
            return;
        }
    std::string known;
    for (const auto& [sceneName, build] : Scenes()) known += (known.empty() ? "" : ", ") + sceneName;
    Log::Error("testscene: no test scene \"" + name + "\" (known: " + known + ")");
}

}  // namespace

const std::vector<std::string>& TestSceneNames() {
    // Filled once by a lambda called on the spot, so later calls return the same list without
    // copying the names again.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [name, build] : Scenes()) v.push_back(name);
        return v;
    }();
    return names;
}

void RegisterTestScenes() {
    SceneManager::Register("testscene", BuildTestScene);
    Settings::Declare({"testscene"});
}

}  // namespace devtools
