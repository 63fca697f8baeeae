#pragma once
// The launch's one updater object. It loads the device id, starts analytics,
// waits for the logo, brings the downloaded data files up to the file
// server's version, loads every data table and the map while the city scene
// loads in the background with its activation held back, asks the game
// server for the time, and then lets the city scene in.
//
//   9 logo --> 7 fetch the list --+--> 5 nothing new --> 6 load --> 8 time --> city
//                                 +--> 2 ask --> 3 download --^
//   a failed request or load: -1, the retry dialog (Retry: 7, or 8 after a failed
//   time answer; Cancel quits)
//
// A state change only sets `statusChanged`; the new state's entry runs at the
// start of the updater's next frame, and entries that change the state again
// run in the same frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Async.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "engine/records/RecordResult.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_GameInit : public engine::Component {
public:
    const char* TypeName() const override { return "UI_GameInit"; }

    static constexpr int32_t STATE_ERROR = -1;
    static constexpr int32_t STATE_LOADBUILTIN = 0;
    static constexpr int32_t STATE_CHECKUPDATE = 1;
    static constexpr int32_t STATE_UPDATECONFIRM = 2;
    static constexpr int32_t STATE_DOWNLOADING = 3;
    static constexpr int32_t STATE_APPLYING = 4;
    static constexpr int32_t STATE_UPDATEFINISH = 5;
    static constexpr int32_t STATE_LOADINGSCENE = 6;
    static constexpr int32_t STATE_DOWNLOADFILELIST = 7;
    static constexpr int32_t STATE_GETSERVERTIME = 8;
    static constexpr int32_t STATE_WAITLOGOANIMATION = 9;

    // Frames the loading state lasts at least (one bar step each).
    static constexpr int32_t kLoadingFrames = 100;
    // Bar fill per second while downloading, whatever the real progress.
    static constexpr float kDownloadFillPerSecond = 0.1f;
    // Data files fetched at once (setting "downloadsInFlight"), and the largest one taken
    // (setting "downloadMaxFileBytes"); a larger one fails the pass.
    static constexpr int32_t kDefaultDownloadsInFlight = 6;
    static constexpr size_t kDefaultMaxDataFileBytes = 64u * 1024 * 1024;
    static int32_t MaxDownloadsInFlight();
    static size_t MaxDataFileBytes();

    // The first updater made, while it lives.
    static UI_GameInit* Instance();
    // Lays the launch screen out on `root` and binds the fields (the launch scene's builder).
    static void Build(engine::GameObject& root);

    // ---- scene-bound
    engine::Handle<engine::ui::Image> progressBar;
    engine::Handle<engine::GameObject> progressObj;
    engine::Handle<engine::ui::Text> loadTxt;
    engine::Handle<engine::ui::Text> txtTip;
    engine::Handle<engine::GameObject> retryConfirm;  // child 1: the heading
    engine::Handle<engine::ui::Text> warningtxt;
    engine::Handle<engine::ui::Button> btnRetry;
    engine::Handle<engine::ui::Button> btnCancel;
    engine::Handle<engine::ui::Image> logoTextImg;
    engine::SpritePtr gameNameCn;
    engine::SpritePtr gameNameEn;

    // ---- state
    int32_t status = STATE_WAITLOGOANIMATION;
    bool statusChanged = false;
    int32_t oldVersion = 0;
    std::string newFilelistContext;
    int32_t m_TotalDownloadFileCount = 0;
    int32_t m_DownloadFileCount = 0;
    float loadSceneStartRatio = 0;
    int32_t loadScenProgressValue = 0;
    bool isLoadTemplateDataFinish = false;
    engine::AsyncOperationPtr operation;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Sets the state; its entry runs at the start of the next frame (or in the running entry loop).
    void SetStatus(int32_t state);
    void OnStateFirstEnter();
    void ShowWarningPanel(const std::string& title, const std::string& okText, const std::string& cancelText);
    void ClickRetry();
    void ClickCancel();

    // The installed version: 0 without a local list or with an empty or unreadable first line.
    static int32_t GetOldVersion();
    // The version of a list text's first line; nullopt when it is missing or empty (no update),
    // and `readable` false when it is there but not a decimal integer.
    static std::optional<int32_t> ListVersion(const std::string& listText, bool& readable);
    // The data-file names of a list text: every non-empty line after the first, in order.
    static std::vector<std::string> GetUpdateFilelist(const std::string& listText);
    // The lines of a list text (a line break may be "\n" or "\r\n"; a final break ends the last line).
    static std::vector<std::string> ListLines(const std::string& listText);
    // Whether a name from the downloaded list may be stored: a plain file name that can
    // be none of the game's own files in the data folder (GameFiles::IsOwnName).
    static bool IsDataFileName(const std::string& name);

    engine::Routine StartDownloadFilelist();
    void StartDownloadFiles();
    // Starts the pass's downloads in list order, never more than MaxDownloadsInFlight at once.
    engine::Routine DownloadQueue(std::vector<std::string> names, int32_t pass);
    engine::Routine downloadAndWriteFile(std::string url, std::string fileName, int32_t pass);
    engine::Routine CheckDownloadFinish(int32_t pass);
    // Replaces the local list with the fetched one when that is newer than the installed version.
    void WriteNewVersion();
    engine::Routine LoadTemplateData();

    // One load of the launch, named as analytics reports it once done.
    struct LoadStep {
        const char* done;
        std::function<engine::RecordStatus()> run;
        std::function<bool()> when = nullptr;  // asked as the step comes up; none: always
    };
    // The launch's loads over the data folder, in their order: the data tables, the built-in
    // tiles, trees, roads and walls, the configuration, the map file, the map root, its layers
    // and tiles, the floating boxes, and the tutorial's scripts when the tutorial is on.
    static std::vector<LoadStep> LoadSteps();
    // The loading tips of the chosen language, one a line, for the whole run.
    static void ReadLoadingTips();
    void AsyncLoadingScene();
    void GetServerTimeOver();
    void InitAnalytics();

    // Why the last failure happened, shown under the retry message (a data file the loader refused).
    const std::string& errorDetail() const { return errorDetail_; }

private:
    // A request or load failed: the retry dialog, and where Retry goes from there.
    void Fail(int32_t retryState, std::string detail = "");
    // A data file was refused: forget the installed version and every loaded table, so
    // Retry downloads and loads everything afresh.
    void DropLoadedData();
    void SetBar(float fill);
    void SetTip(const std::string& text);

    int32_t retryStatus_ = STATE_DOWNLOADFILELIST;
    std::string errorDetail_;
    // The current download pass: older ones (given up by a Retry) neither count nor fail it.
    int32_t pass_ = 0;
    bool passFailed_ = false;
    int32_t downloadsInFlight_ = 0;  // of every pass, a given-up one's included
    int32_t downloadSerial_ = 0;     // makes each download's temporary file its own
    bool loading_ = false;           // the load routine is running
};
