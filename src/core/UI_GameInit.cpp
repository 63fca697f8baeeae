/*
 * Builds the launch screen and drives the launch as a state machine. Update runs the entry of a
 * newly set state and then moves the bar; the entries start routines for the list, the files and
 * the tables, and these report back through SetStatus or Fail. Download routines carry the pass
 * number they began with and compare it with pass_, so whatever a given-up pass still brings in is
 * dropped. The fetched list stays in newFilelistContext and goes to disk only after its files are
 * stored. Fail remembers the state in which the retry button resumes.
 */
#include "core/UI_GameInit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "city/MapBuildingManager.h"
#include "city/PiaoFuXiangZiManager.h"
#include "core/AnalyticsEvents.h"
#include "core/CityScene.h"
#include "core/GameDataManager.h"
#include "core/GameFiles.h"
#include "core/GlobalSetting.h"
#include "core/LaunchArt.h"
#include "core/LogoAnimator.h"
#include "core/NetworkManager.h"
#include "core/ResourcesManager.h"
#include "data/FileTools.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/Application.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SoleInstance.h"
#include "engine/Time.h"
#include "engine/motion/Animator.h"
#include "engine/net/Http.h"
#include "engine/platform/Analytics.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The answer's text as UTF-8 without a byte-order mark.
std::string WithoutBom(std::string text) {
    // With position 0, rfind only tests the start of the text. A mark left in place would stand
    // before the version number and make ListVersion call the first line unreadable.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

// The result points into the caller's text, which must outlive it. The casts matter because
// isspace is undefined for a negative char, which a UTF-8 byte can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The two parts are joined as they are, with no separator added.
std::string LocalListPath() { return GlobalSetting::DataFolder() + GlobalSetting::FILE_DATAFILELIST; }

// The logo comes up out of the dark and settles; its cog turns slowly from the start.
std::shared_ptr<AnimationClip> LogoClip() {
    // The logo as a whole is fully visible after 0.6 s and at full size after 0.7 s; the keys at
    // 1.5 s only hold those values.
    auto clip = std::make_shared<AnimationClip>(LogoAnimator::STATE_NAME, false);
    clip->Track(ClipProperty::Alpha,
                {ClipKey::Alpha(0, 0), ClipKey::Alpha(0.6f, 1, Ease::OutQuad), ClipKey::Alpha(1.5f, 1)});
    clip->Track(ClipProperty::LocalScale, {ClipKey(0, {0.86f, 0.86f, 1}, Ease::OutBack),
                                           ClipKey(0.7f, {1, 1, 1}), ClipKey(1.5f, {1, 1, 1})});
    // The name has its own fade: it stays dark for the first half second and is full at 1.1 s, so
    // it follows the cog. The track finds its node by the name "Name", which Build must keep.
    clip->Track(ClipProperty::Alpha, {ClipKey::Alpha(0, 0), ClipKey::Alpha(0.5f, 0), ClipKey::Alpha(1.1f, 1)},
                "Name");
    return clip;
}

std::shared_ptr<AnimationClip> CogClip() {
    auto clip = std::make_shared<AnimationClip>("cog_turn", true);
    // 360 degrees in 12 s is 30 degrees a second. The last key shows the same position as the
    // first, so a repeat has no visible jump. "Cog" must match the node's name in Build.
    clip->Track(ClipProperty::LocalRotation, {ClipKey(0, {0, 0, 0}), ClipKey(12, {0, 0, -360})}, "Cog");
    return clip;
}

// The text starts empty; the states, or Start for the loading label, fill it in later.
Text* Label(GameObject* parent, const std::string& name, const Place& place, float size, Color color,
            Anchor alignment) {
    Text* t = MakeText(parent, name, place, "", size, color, alignment);
    AddOutline(t);
    return t;
}

}  // namespace

UI_GameInit* UI_GameInit::Instance() { return SoleInstance<UI_GameInit>::Get(); }

// ---------------------------------------------------------------- layout

void UI_GameInit::Build(GameObject& root) {
    launchart::Register();
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>()->Apply(Place::Fill());
    // The handles of this component are bound further down, as the nodes are made. Start skips a
    // handle that is still empty, so it must run after Build or the buttons get no listeners.
    auto* init = root.AddComponent<UI_GameInit>();

    MakeImage(&root, "Backdrop", Place::Fill(), launchart::kBackdrop)->raycastTarget = false;

    // The logo: a turning cog with its gauge, the game's name under it.
    RectTransform* logo = MakeNode(&root, "Logo", Place::At(Anchor::Center, 1000, 640, 0, 120));
    GameObject* l = logo->gameObject();
    // The logo starts at alpha 0 and appears only through the alpha track of LogoClip.
    AddCanvasGroup(l, 0)->blocksRaycasts = false;
    // The cog turns about its own middle.
    Place cogPlace = Place::At(Anchor::Top, 420, 420, 0, -210);
    // With the pivot in the middle, y -210 is half of the 420 height, so the cog's top edge lies
    // on the logo's top edge.
    cogPlace.pivot = {0.5f, 0.5f};
    MakeImage(l, "Cog", cogPlace, launchart::kLogoCog);
    MakeImage(l, "Hub", Place::At(Anchor::Top, 150, 150, 0, -135), launchart::kLogoHub);
    RectTransform* nameNode = MakeNode(l, "Name", Place::At(Anchor::Bottom, 1000, 200, 0, 0));
    // This second group lets the name fade apart from the rest of the logo.
    AddCanvasGroup(nameNode->gameObject(), 0);
    Image* name = MakeImage(nameNode->gameObject(), "Text", Place::Center(900, 180), launchart::kNameEn);
    auto* anim = l->AddComponent<Animator>();
    anim->AddState(LogoAnimator::STATE_NAME, LogoClip(), 0);
    anim->AddState("cog_turn", CogClip(), 1);
    l->AddComponent<LogoAnimator>();
    init->logoTextImg = name;
    // Both language versions are loaded here, because the choice between them falls only in Start.
    init->gameNameEn = Resources::LoadSprite(launchart::kNameEn);
    init->gameNameCn = Resources::LoadSprite(launchart::kNameCn);

    // The bar, its label and the tip line under it.
    RectTransform* progress = MakeNode(&root, "Progress", Place::At(Anchor::Bottom, 1320, 210, 0, 96));
    GameObject* p = progress->gameObject();
    init->loadTxt =
        Label(p, "LoadLabel", Place::At(Anchor::TopLeft, 700, 52, 24, 0), 34, th.parchment, Anchor::Left);
    MakeImage(p, "BarFrame", Place::At(Anchor::Top, 1320, 72, 0, -58), launchart::kBarFrame);
    init->progressBar = MakeFill(p, "BarFill", Place::At(Anchor::Top, 1284, 38, 0, -73), launchart::kBarFill,
                                 Image::FillMethod::Horizontal, 0);
    init->txtTip =
        Label(p, "Tip", Place::At(Anchor::Bottom, 1320, 56, 0, 8), 30, th.textLight, Anchor::Center);
    init->progressObj = p;

    // The two-button dialog over a shade that takes every tap. Child 1 is the heading.
    Image* dialog = MakeImage(&root, "RetryConfirm", Place::Fill(), Color(0.02f, 0.04f, 0.05f, 0.62f));
    GameObject* d = dialog->gameObject();
    Image* window = MakePanel(d, "Window", Place::Center(1000, 520, 0, 40), launchart::kDialog);
    // The ribbon is a child of the window and not of the dialog, so "Title" stays the dialog's
    // second child. ShowWarningPanel finds the heading by that index, so nothing may be inserted
    // before it.
    MakeImage(window->gameObject(), "Ribbon", Place::At(Anchor::Top, 620, 96, 0, 46), launchart::kRibbon)
        ->raycastTarget = false;
    Label(d, "Title", Place::Center(560, 76, 0, 296), th.titleSize, th.brassLight, Anchor::Center);
    Text* message = Label(d, "Message", Place::Center(860, 230, 0, 80), 38, th.parchment, Anchor::Center);
    message->lineSpacing = 1.15f;
    init->warningtxt = message;
    init->btnRetry = MakeButton(d, "BtnRetry", Place::Center(330, 100, -200, -130), "", "ui_button_brass");
    init->btnCancel = MakeButton(d, "BtnCancel", Place::Center(330, 100, 200, -130), "", "ui_button");
    for (Button* b : {init->btnRetry.Get(), init->btnCancel.Get()}) LabelOf(b)->fontSize = 36;
    init->retryConfirm = d;
    d->SetActive(false);  // hidden until a question or a failure
}

// ---------------------------------------------------------------- lifecycle

void UI_GameInit::Awake() {
    SoleInstance<UI_GameInit>::Claim(this);
    ReadLoadingTips();
}

void UI_GameInit::ReadLoadingTips() {
    // If the tips cannot be read, the list keeps what it held before.
    if (auto tips = ResourcesManager::LoadText(GameConfig::tipsfile())) {
        GameConfig::loadingTipStr.clear();
        size_t start = 0;
        for (;;) {
            size_t end = tips->find('\n', start);
            // For the last line `end` is npos and substr cuts the length to what is left. Blank
            // lines are kept as entries, and an empty text still gives one entry.
            GameConfig::loadingTipStr.push_back(tips->substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
}

void UI_GameInit::Start() {
    // The device id must be loaded before InitAnalytics below, which hands it over as the user id.
    NetworkManager::LoadUUID();
    if (GameObject* d = retryConfirm.Get()) d->SetActive(false);
    SetBar(0);
    // The listeners hold a handle and not `this`, so a click after the updater is gone finds
    // nothing and does nothing.
    Handle<UI_GameInit> self(this);
    if (Button* b = btnRetry.Get())
        b->onClick.AddListener([self] {
            if (UI_GameInit* g = self.Get()) g->ClickRetry();
        });
    if (Button* b = btnCancel.Get())
        b->onClick.AddListener([self] {
            if (UI_GameInit* g = self.Get()) g->ClickCancel();
        });
    if (Image* img = logoTextImg.Get()) {
        // The order of the array, Chinese first and then English, is what GetSprite chooses by.
        // SetNativeSize then replaces the size Build gave the image with that of the chosen
        // sprite.
        img->sprite =
            LocalizationManager::GetInstance().GetSprite(std::array<SpritePtr, 2>{gameNameCn, gameNameEn});
        img->SetNativeSize();
    }
    SetBar(0);
    if (GameObject* bar = progressObj.Get()) bar->SetActive(false);
    // Written directly and not through SetStatus, because the entry of the logo state moves
    // straight on to the list fetch. The launch therefore stays here until SetStatus is called
    // with this state.
    status = STATE_WAITLOGOANIMATION;
    statusChanged = false;
    if (Text* t = loadTxt.Get()) t->SetText(TextConstant::common_loadinglabel());
    InitAnalytics();
}

void UI_GameInit::Update() {
    // The flag is cleared before the entry runs, so an entry that calls SetStatus raises it again
    // and the loop goes round once more. Clearing it afterwards would lose that change.
    // STATE_UPDATEFINISH relies on this to pass on to STATE_LOADINGSCENE within one frame.
    while (statusChanged) {
        statusChanged = false;
        OnStateFirstEnter();
    }
    // The bar is left alone during the logo. In the states without a case below, such as the error
    // and the question, the fill falls back to 0 each frame.
    if (status != STATE_WAITLOGOANIMATION) {
        float fill = 0;
        switch (status) {
            case STATE_DOWNLOADING: {
                // Paced by time, not bytes: about 10 s to fill.
                Image* bar = progressBar.Get();
                // The image's own fill is the only record of the progress so far. SetBar stops it
                // at 1, so a download longer than the pacing waits with a full bar.
                fill = (bar ? bar->fillAmount : 0) + kDownloadFillPerSecond * Time::deltaTime();
                break;
            }
            case STATE_LOADINGSCENE:
                if (loadScenProgressValue < kLoadingFrames) ++loadScenProgressValue;
                // The load fills the part of the bar from the start ratio to 1. With a ratio of
                // 0.5, frame 50 of 100 gives 0.5 + 0.5 * 0.5 = 0.75; with 0 it gives 0.5.
                fill = loadSceneStartRatio + (1 - loadSceneStartRatio) *
                                                 static_cast<float>(loadScenProgressValue) /
                                                 static_cast<float>(kLoadingFrames);
                break;
            case STATE_GETSERVERTIME:
                fill = 1;
                break;
            default:
                break;
        }
        SetBar(fill);
    }
    // Both the frame count and the data must be ready, whichever comes last. Leaving the state at
    // once keeps this from firing again in the next frame.
    if (status == STATE_LOADINGSCENE && loadScenProgressValue == kLoadingFrames && isLoadTemplateDataFinish)
        SetStatus(STATE_GETSERVERTIME);
}

// ---------------------------------------------------------------- states

void UI_GameInit::SetStatus(int32_t state) {
    // The new state is visible at once, though its entry has yet to run. Of several calls before
    // that, only the last one gets its entry. Setting the current state again runs its entry
    // again, which a retry uses.
    status = state;
    statusChanged = true;
}

void UI_GameInit::OnStateFirstEnter() {
    switch (status) {
        case STATE_WAITLOGOANIMATION:
            // There is no desktop editor here, so the list is always fetched.
            SetStatus(STATE_DOWNLOADFILELIST);
            // Read once, before the list fetch starts: SetStatus above only raises the flag. A
            // Retry goes back to a later state and does not read the version again.
            oldVersion = GetOldVersion();
            Log::Info("oldVersion =============== " + std::to_string(oldVersion));
            break;
        case STATE_DOWNLOADFILELIST:
            Routines::Start(this, StartDownloadFilelist());
            break;
        case STATE_ERROR: {
            std::string message = TextConstant::gameinit_retrytitle();
            if (!errorDetail_.empty()) message += "\n" + errorDetail_;
            ShowWarningPanel(message, TextConstant::gameinit_retrybtn(),
                             TextConstant::gameinit_retrycancel());
            break;
        }
        case STATE_UPDATEFINISH:
            if (GameObject* bar = progressObj.Get()) bar->SetActive(true);
            SetBar(loadSceneStartRatio);
            SetTip(TextConstant::gameinit_loadingtip());
            SetStatus(STATE_LOADINGSCENE);
            break;
        case STATE_UPDATECONFIRM:
            ShowWarningPanel(TextConstant::gameinit_newrestitle(), TextConstant::commonbtn_ok(),
                             TextConstant::commonbtn_cancel());
            break;
        case STATE_DOWNLOADING:
            // A refused name has already set the error state when this returns. The loop in Update
            // then runs that entry in the same frame.
            StartDownloadFiles();
            if (GameObject* bar = progressObj.Get()) bar->SetActive(true);
            SetBar(0);
            break;
        case STATE_LOADINGSCENE:
            // A retried load starts its bar and its frame count over.
            isLoadTemplateDataFinish = false;
            loadScenProgressValue = 0;
            // Only one load routine may run, since the steps fill shared tables. LoadTemplateData
            // clears the flag on both of its ways out.
            if (!loading_) {
                loading_ = true;
                Routines::Start(this, LoadTemplateData());
            }
            AsyncLoadingScene();
            break;
        case STATE_GETSERVERTIME: {
            Handle<UI_GameInit> self(this);
            // Success arrives through the first callback alone; the second does nothing when `ok`
            // is true.
            NetworkManager::GetServerTime(
                [self] {
                    if (UI_GameInit* g = self.Get()) g->GetServerTimeOver();
                },
                [self](bool ok) {
                    // A failed or unreadable answer: ask again after Retry rather than wait forever.
                    if (UI_GameInit* g = self.Get(); g && !ok) g->Fail(STATE_GETSERVERTIME);
                });
            break;
        }
        default:  // STATE_LOADBUILTIN, STATE_CHECKUPDATE, STATE_APPLYING: never entered
            break;
    }
}

void UI_GameInit::Fail(int32_t retryState, std::string detail) {
    // The target is kept apart because `status` itself becomes STATE_ERROR. With several failures
    // the last one decides both target and detail, so one without a detail wipes an earlier one.
    retryStatus_ = retryState;
    errorDetail_ = std::move(detail);
    SetStatus(STATE_ERROR);
}

void UI_GameInit::ShowWarningPanel(const std::string& title, const std::string& okText,
                                   const std::string& cancelText) {
    // One dialog serves both the update question and the failures; only the labels differ.
    // ClickRetry tells the two apart by `status`.
    GameObject* d = retryConfirm.Get();
    if (!d) return;
    if (GameObject* heading = d->GetChild(1))
        if (auto* t = heading->GetComponent<Text>()) t->SetText(TextConstant::gameinit_warningpaneltitle());
    if (Text* t = warningtxt.Get()) t->SetText(title);
    if (Text* t = LabelOf(btnCancel.Get())) t->SetText(cancelText);
    if (Text* t = LabelOf(btnRetry.Get())) t->SetText(okText);
    d->SetActive(true);
}

void UI_GameInit::ClickRetry() {
    // Outside these two states a tap does nothing. SetStatus changes `status` at once, so a second
    // tap right after the first is ignored too.
    if (status == STATE_UPDATECONFIRM) {
        if (GameObject* d = retryConfirm.Get()) d->SetActive(false);
        // The load after an update starts from a half-filled bar. The ratio is not set back, so a
        // later retried load starts there as well.
        loadSceneStartRatio = 0.5f;
        SetTip(TextConstant::gameinit_loadingwarning());
        SetStatus(STATE_DOWNLOADING);
    } else if (status == STATE_ERROR) {
        if (GameObject* d = retryConfirm.Get()) d->SetActive(false);
        errorDetail_.clear();
        ++pass_;  // what is still on its way from the failed pass no longer counts
        SetStatus(retryStatus_);
    }
}

void UI_GameInit::ClickCancel() {
    AnalyticsEvents::TrackExitGame();
    Application::Quit(0);
}

// ---------------------------------------------------------------- the data-file list

std::vector<std::string> UI_GameInit::ListLines(const std::string& listText) {
    // "12\r\na.txt\n" gives "12" and "a.txt", and an empty text gives no lines. Blank lines inside
    // the text are kept, so index 0 is always the version line, even when it is blank.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < listText.size()) {
        size_t end = listText.find('\n', start);
        if (end == std::string::npos) end = listText.size();
        std::string line = listText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<int32_t> UI_GameInit::ListVersion(const std::string& listText, bool& readable) {
    readable = true;
    std::vector<std::string> lines = ListLines(listText);
    // This is a view into lines[0], so `lines` must stay unchanged until the number is read.
    std::string_view first = lines.empty() ? std::string_view() : Trim(lines[0]);
    if (first.empty()) return std::nullopt;
    int32_t v = 0;
    // from_chars must use up the whole line: "12" gives 12, while "12a" stops at the "a" and is
    // refused. So are "+12" and numbers too large for int32_t; "-3" is accepted.
    auto [p, ec] = std::from_chars(first.data(), first.data() + first.size(), v);
    if (ec != std::errc() || p != first.data() + first.size()) {
        readable = false;
        return std::nullopt;
    }
    return v;
}

std::vector<std::string> UI_GameInit::GetUpdateFilelist(const std::string& listText) {
    std::vector<std::string> lines = ListLines(listText);
    std::vector<std::string> names;
    // Names are neither trimmed nor made unique. A name listed twice is fetched twice and also
    // counted twice in the total, so the pass can still complete.
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) names.push_back(lines[i]);
    return names;
}

int32_t UI_GameInit::GetOldVersion() {
    auto text = Files::ReadText(LocalListPath());
    if (!text) return 0;
    bool readable = true;
    std::optional<int32_t> v = ListVersion(*text, readable);
    // An unreadable local list counts as version 0, so it leads to the update question and not to
    // an error.
    if (!readable) Log::Warning(GlobalSetting::FILE_DATAFILELIST + ": the installed version is not a number");
    return v.value_or(0);
}

Routine UI_GameInit::StartDownloadFilelist() {
    std::error_code ec;
    // A folder that already exists is no error. A real failure is only logged here, and the list
    // is fetched all the same.
    std::filesystem::create_directories(GlobalSetting::DataFolder(), ec);
    if (ec) Log::Error("cannot make the data folder " + GlobalSetting::DataFolder() + ": " + ec.message());
    HttpRequestPtr request = Http::Get(GlobalSetting::DataFileURL(GlobalSetting::FILE_DATAFILELIST));
    co_await WaitDone(request);
    if (request->isNetworkError()) {
        Log::Warning(GlobalSetting::FILE_DATAFILELIST + ": " + request->error());
        Fail(STATE_DOWNLOADFILELIST);
        co_return;
    }
    if (request->responseCode() != 200) {
        Log::Warning(GlobalSetting::FILE_DATAFILELIST + ": HTTP " + std::to_string(request->responseCode()));
        Fail(STATE_DOWNLOADFILELIST);
        co_return;
    }
    // Kept in a member because StartDownloadFiles and WriteNewVersion read it again later, after
    // the player has answered.
    newFilelistContext = WithoutBom(request->text());
    bool readable = true;
    std::optional<int32_t> serverVersion = ListVersion(newFilelistContext, readable);
    if (!readable) {
        Log::Error(GlobalSetting::FILE_DATAFILELIST +
                   " from the file server: the first line is not a version number");
        Fail(STATE_DOWNLOADFILELIST);
        co_return;
    }
    // With version 5 installed, a server version of 4 or 5 goes straight to loading and 6 asks
    // first. A list without a version counts as no update.
    if (!serverVersion || oldVersion >= *serverVersion)
        SetStatus(STATE_UPDATEFINISH);
    else
        SetStatus(STATE_UPDATECONFIRM);  // a first install is asked too
}

// ---------------------------------------------------------------- the download pass

bool UI_GameInit::IsDataFileName(const std::string& name) {
    // The data files share their folder with the game's own files: the save and the
    // copies kept aside, the device id, the list, temporary files, the engine's folder.
    return FileTools::DataFilePath(name).has_value() && !GameFiles::IsOwnName(name);
}

int32_t UI_GameInit::MaxDownloadsInFlight() {
    // At least 1: with a limit of 0 the queue would wait for a count below zero and never start a
    // file.
    return std::max(1, Settings::GetInt("downloadsInFlight", kDefaultDownloadsInFlight));
}

size_t UI_GameInit::MaxDataFileBytes() {
    double bytes = Settings::GetDouble("downloadMaxFileBytes", kDefaultMaxDataFileBytes);
    // A setting below 1, or one that is not a number, fails the comparison and gives the default.
    // The cap of 1e15 keeps a huge value within a 64-bit size_t, since converting a double that
    // does not fit is undefined.
    return bytes >= 1 ? static_cast<size_t>(std::min(bytes, 1e15)) : kDefaultMaxDataFileBytes;
}

void UI_GameInit::StartDownloadFiles() {
    std::vector<std::string> names = GetUpdateFilelist(newFilelistContext);
    // From here on, routines of earlier passes see a different number and stop or drop their
    // result.
    ++pass_;
    passFailed_ = false;
    m_TotalDownloadFileCount = static_cast<int32_t>(names.size());
    // downloadsInFlight_ is not reset with these: requests of an earlier pass still lower it when
    // they end, and a reset would take it below zero.
    m_DownloadFileCount = 0;
    // A name from the server becomes a local path: only plain file names may, or the list
    // could write anywhere. One bad name fails the whole pass before anything is fetched.
    for (const std::string& name : names) {
        if (!IsDataFileName(name)) {
            Log::Error(GlobalSetting::FILE_DATAFILELIST + " names \"" + name +
                       "\", which is not a data file name: the update is refused");
            passFailed_ = true;
            Fail(STATE_DOWNLOADFILELIST, "\"" + name + "\"");
            return;
        }
    }
    // `names` is moved away here, which is why the total is taken and the names are checked first.
    Routines::Start(this, DownloadQueue(std::move(names), pass_));
    Routines::Start(this, CheckDownloadFinish(pass_));
}

// The names come by value because the routine lives on after StartDownloadFiles has returned; a
// reference would dangle at the first wait.
Routine UI_GameInit::DownloadQueue(std::vector<std::string> names, int32_t pass) {
    // A few at a time, the rest waiting their turn: a long list must not open a
    // connection per name at once.
    const int32_t most = MaxDownloadsInFlight();
    for (const std::string& name : names) {
        // With a limit of 6 the seventh name waits until one request ends. The wait also ends when
        // the pass is given up or fails, so the same conditions are tested again after it.
        if (downloadsInFlight_ >= most)
            co_await WaitUntil(
                [this, pass, most] { return downloadsInFlight_ < most || pass != pass_ || passFailed_; });
        // A failed or given-up pass starts nothing more.
        if (pass != pass_ || passFailed_) co_return;
        Routines::Start(this, downloadAndWriteFile(GlobalSetting::DataFileURL(name), name, pass));
    }
}

Routine UI_GameInit::downloadAndWriteFile(std::string url, std::string fileName, int32_t pass) {
    Log::Info("downloadFile === " + url);
    std::optional<std::string> path = FileTools::DataFilePath(fileName);
    // The answer streams into a temporary file beside the data file, so neither a long
    // file nor a broken transfer ever sits in memory or replaces the old copy.
    const std::string temp = path ? GlobalSetting::DataFolder() + "." + fileName +
                                        std::string(AtomicFile::kTempMarker) + std::to_string(::getpid()) +
                                        "-d" + std::to_string(++downloadSerial_)
                                  : std::string();
    HttpRequestPtr request = HttpRequest::Get(url);
    // For "a.txt", process 812 and the third download, the name is ".a.txt", the marker and
    // "812-d3". Two passes fetching the same file thus never write to the same temporary file.
    request->bodyFile = temp;
    request->maxBodyBytes = MaxDataFileBytes();
    request->dropByteOrderMark = true;
    // Raised before the first wait, so that DownloadQueue can count this request before it starts
    // another. It is lowered right after the wait, ahead of every return, so a failed download
    // frees its place too.
    ++downloadsInFlight_;
    Http::Send(request);
    co_await WaitDone(request);
    --downloadsInFlight_;
    // Taken after the wait, because a Retry may have raised pass_ in the meantime.
    bool current = pass == pass_;
    // Removes the temporary file in either case, but only a download of the current pass may fail
    // the pass and bring up the dialog.
    auto failed = [&](const std::string& why, std::string detail = "") {
        Log::Warning("download " + fileName + ": " + why);
        Files::Remove(temp);
        // Shown again for every further failure of the pass; a pass given up stays quiet.
        if (current) {
            passFailed_ = true;
            Fail(STATE_DOWNLOADFILELIST, std::move(detail));
        }
    };
    // Tested before the general network error, so that the dialog can name the file and the limit;
    // the other failures show no detail.
    if (request->tooLarge()) {
        failed(request->error(), "\"" + fileName + "\": " + std::to_string(request->receivedBytes()) +
                                     "+ bytes, more than " + std::to_string(request->maxBodyBytes));
        co_return;
    }
    if (request->isNetworkError()) {
        failed(request->error());
        co_return;
    }
    if (request->responseCode() != 200) {
        failed("HTTP " + std::to_string(request->responseCode()));
        co_return;
    }
    // A pass given up by a Retry stores nothing more: its answer may be older than the new pass's.
    if (!current) {
        Files::Remove(temp);
        co_return;
    }
    // `path` is tested first, so an empty one is never dereferenced. The old file is replaced only
    // here, once the answer has passed all the checks above.
    if (!path || !Files::MoveOver(temp, *path)) {
        failed("cannot be stored in " + GlobalSetting::DataFolder());
        co_return;
    }
    // Counted only once the file is in place, since CheckDownloadFinish takes this count as proof
    // that all files are stored.
    ++m_DownloadFileCount;
    AnalyticsEvents::TrackUpdateResources(fileName);
}

Routine UI_GameInit::CheckDownloadFinish(int32_t pass) {
    for (;;) {
        // A pass with a failed file never completes.
        if (pass != pass_ || passFailed_) co_return;
        // A list without names passes at the first check, as 0 >= 0.
        if (m_DownloadFileCount >= m_TotalDownloadFileCount) break;
        co_await WaitFrames(1);
    }
    SetStatus(STATE_LOADINGSCENE);
    // The list is stored after all its files. If the launch breaks off earlier, the old version
    // stays on disk and the next launch offers the update again. No wait lies between these two
    // calls, so the list is written before the loading entry runs.
    WriteNewVersion();
}

void UI_GameInit::WriteNewVersion() {
    bool readable = true;
    std::optional<int32_t> v = ListVersion(newFilelistContext, readable);
    if (!v || *v <= oldVersion) return;
    std::string text;
    // The text is put together again from its lines, so the stored list uses "\n" throughout and
    // ends with a break.
    for (const std::string& line : ListLines(newFilelistContext)) text += line + "\n";
    if (!FileTools::CreateFile(LocalListPath(), std::string_view(text)))
        Log::Error("cannot store the new " + GlobalSetting::FILE_DATAFILELIST +
                   "; the next launch updates again");
}

// ---------------------------------------------------------------- loading

void UI_GameInit::DropLoadedData() {
    // Installed version 0: the next list fetch asks for the whole update again.
    Files::Remove(LocalListPath());
    // The member has to go back to 0 along with the file, because StartDownloadFilelist compares
    // the member and a Retry does not read the file again.
    oldVersion = 0;
    TemplateDataManager::ClearAllTemplateData();
    GameConfig::ResetConfig();
    LocalizationManager::ResetInstance();  // its table is read again from the new file
}

Routine UI_GameInit::LoadTemplateData() {
    // This is the routine's only wait: the steps after it run back to back, and Update adds no bar
    // steps in between.
    co_await WaitEndOfFrame();
    for (const LoadStep& step : LoadSteps()) {
        // Asked here and not while the list is built, because an earlier step loads the
        // configuration that the tutorial's condition reads.
        if (step.when && !step.when()) {
            Log::Info(std::string("load: ") + step.done + " skipped");
            continue;
        }
        RecordStatus s;
        // A loader that throws a standard exception is treated like one that returns a failure, so
        // both reach the retry dialog.
        try {
            s = step.run();
        } catch (const std::exception& e) {
            s = RecordStatus::Fail(std::string("loader failed: ") + e.what());
        }
        if (!s) {
            // A refused data file: say which, and start over from a fresh download on Retry.
            Log::Error("load: " + s.error());
            // Cleared before the failure is reported; otherwise the loading state after a Retry
            // would start no new load and the launch would never finish.
            loading_ = false;
            DropLoadedData();
            Fail(STATE_DOWNLOADFILELIST, s.error());
            co_return;
        }
        AnalyticsEvents::TrackLoadResources(step.done);
    }
    loading_ = false;
    isLoadTemplateDataFinish = true;
}

std::vector<UI_GameInit::LoadStep> UI_GameInit::LoadSteps() {
    using engine::RecordStatus;
    // `map` is itself a reference, so the steps capture the manager and not this local, and may
    // run after the function has returned.
    MapBuildingManager& map = MapBuildingManager::Instance();
    return {
        {"TemplateDataLoadOK", [] { return TemplateDataManager::LoadAllTemplateData(); }},
        {"LoadResourcesOK", [] { return ResourcesManager::LoadResources(); }},
        {"LoadConfigOK", [] { return GameConfig::LoadConfig(); }},
        {"LoadMapInitDataOK", [] { return ResourcesManager::LoadMapInitData(); }},
        {"CreateMapParentOK",
         [&map] {
             // This call has no result to check, so the step reports success unless it throws.
             map.CreateMapParent();
             return RecordStatus::Ok();
         }},
        {"LoadMapEditorDataOK", [&map] { return map.LoadMapEditorData(); }},
        {"GenerateTileMapOK", [&map] { return map.GenerateTileMap(); }},
        {"UpdatePiaoFuBoxListOK",
         [] {
             PiaoFuXiangZiManager::UpdatePiaoFuBoxList();
             return RecordStatus::Ok();
         }},
        // The tutorial's scripts only with the tutorial on (the configuration says, above).
        {"LoadGuideDataOK", [] { return GameDataManager::LoadGuideData(); },
         [] { return GameConfig::OpenGuide; }},
    };
}

void UI_GameInit::AsyncLoadingScene() {
    // One background load for the run: a retried load keeps the one that waits already.
    if (!operation || operation->isDone()) operation = SceneManager::LoadSceneAsync(CityScene::NAME);
    // Set again on each entry, so a load kept from an earlier try stays held back too.
    // GetServerTimeOver is what releases it.
    operation->allowSceneActivation = false;
}

void UI_GameInit::GetServerTimeOver() {
    if (operation) operation->allowSceneActivation = true;
}

void UI_GameInit::InitAnalytics() {
    Analytics::SetDebugMode(false);
    Analytics::SetUserId(NetworkManager::uuid);
    Analytics::Start(Settings::GetString("analyticsAppKey"), "TapTap");
    Log::Info("---------------------MID = " + Analytics::DeviceId());
}

// ---------------------------------------------------------------- helpers

void UI_GameInit::SetBar(float fill) {
    if (Image* bar = progressBar.Get()) bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void UI_GameInit::SetTip(const std::string& text) {
    if (Text* t = txtTip.Get()) t->SetText(text);
}
