#pragma once
// The developer console of the city ("UIRoot/CheatManager"): a command line
// whose typed commands edit the save while the game runs, a result panel for
// item searches ("btnShow" with "showContent"), a button that shows and hides
// the controls, and a hidden reset of the whole account: seven presses within
// two seconds on the bottom-left 200 x 200 pixels of the screen.
//
//   CheatManager::Instance()->Check("gold 100");   // +100 gold, saved
//   CheatManager::Instance()->CheckEnable();       // the show / hide switch (F1, the head chooser)
//
// Everything depends on the developer switch: the configuration text's
// "CanUseGMTool:true", or the setting "developerConsole=1". With it off, a
// player's game has no controls, no gesture and no F1, and every call does
// nothing. Each command logs what it did or why it did not.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class UIManager;

class CheatManager : public engine::Component {
public:
    const char* TypeName() const override { return "CheatManager"; }
    static constexpr float kGestureSquare = 200;  // pixels, from the bottom-left corner
    static constexpr int32_t kGesturePresses = 7;
    static constexpr float kGestureSeconds = 2;
    static constexpr float kRestartSeconds = 2;  // from the reset's hint to the new login
    static constexpr const char* kResetHint = "重置账号成功，退出重进！";

    // What a command came to.
    enum class Outcome {
        Off,           // the switch is off
        Ran,           // carried out
        Refused,       // understood, but it would change nothing or break a record (logged)
        BadArguments,  // an argument missing or not a whole number: the line keeps its text
        Unknown,       // no such command word
    };

    // The first console made, while it lives.
    static CheatManager* Instance();
    // Finds or makes the console under the UI root (its controls only with the switch on).
    static CheatManager* Place(UIManager* ui);
    // The developer switch.
    static bool Enabled();

    engine::Handle<engine::ui::InputField> inputField;
    engine::Handle<engine::ui::Button> btnOk, btnShow, btnClose;
    engine::Handle<engine::ui::Text> showContent;
    bool isShow = false;
    int32_t clickcount = 0;
    float clicktime = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ClickOK();
    void CheckEnable();
    void ClickClose();
    Outcome Check(const std::string& checkStr);
    void SetFindResult(const std::string& name);
    static bool IsInt(const std::string& value);
    // The words of a command line: each "  " made " " once, then split at every " ".
    static std::vector<std::string> Words(const std::string& line);

    // One press of the hidden square (the gesture); true when it reset the account.
    bool PressSecretSquare();
    // The hidden reset.
    void ResetAccount();
    // A press at that screen point is the gesture's when it lies in the square and no control takes it.
    static bool InSecretSquare(engine::Vector2 screen);

private:
    void BuildControls();
    // After records the running city points at were replaced: the save is written,
    // the city stops, and a little later the game is forgotten and logged in anew.
    void RestartFromTheSave();
    engine::Routine Restart();
    bool restarting_ = false;
};

namespace devtools {
// The console's setting "developerConsole" (0 or 1), known to the command line.
void RegisterDeveloperConsole();
}  // namespace devtools
