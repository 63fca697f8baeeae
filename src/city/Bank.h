#pragma once
// The bank: it holds the shops' takings (item TEMPCOINID in its store) up to
// its template's stock, pays them out to the player's gold on a take-out, and
// shows a coin sign over itself whose fill is how full it is. The held coins
// outlive a run in the stored key "TempCoins", which the login's last step
// refills the store from.
//
//   Bank::AddTempCoin(*GameDataManager::GetBank(), coins);   // a shop's sale, on the record
//   bank->TakeOut();                                          // the sign's button, the bank panel
//
// The record rules are static so that the login, the shops and the deliveries
// can pay in on the city's bank record whether its building is shown or not;
// they refresh the building's sign when there is one.
#include <cstdint>

#include "city/Structure.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Bank : public Structure {
public:
    const char* TypeName() const override { return "Bank"; }
    // The coin sign's template and its animator's two states.
    static inline const std::string SIGN_TEMPLATE = "state";
    static inline const std::string SIGN_STOP = "stop";
    static inline const std::string SIGN_GOLD = "state_gold";

    // The sign's template: a fill image (child 0), its button (child 1), and an animator
    // with the two states.
    static void BuildCoinSign(engine::GameObject& root);

    engine::Handle<engine::GameObject> goldcoinhint;  // the coin sign, made on first need
    engine::Vector3 lastHintPos;  // the anchor's scene point when the sign last followed it

    void OpenStructureUI() override;
    // Keeps the depth as the base does, and the sign over its anchor whenever the
    // anchor's screen point moved (a drag of the map, a zoom, a move of the bank).
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void AddTempCoin(int32_t count) { AddTempCoin(Data(), count); }
    void AddOfflineCoin(int32_t count) { AddOfflineCoin(Data(), count); }
    void TakeOut() { TakeOut(Data()); }
    // The coin sign's button.
    void ClickGetCoin() { TakeOut(); }
    // The sign made when missing, its state and its fill from the held coins.
    void RefreshGoldHint();
    // Makes the sign under the interface's overlay parent, over the anchor, its button bound.
    void checkHint();
    // Puts the sign over its anchor once (a cancelled move of the bank).
    void RefreshFlagPos();
    bool IsFull() const { return IsFull(Data()); }
    int32_t TempCoinCount() const { return TempCoinCount(Data()); }
    int32_t limitCoinCount() const { return Data().depot.limitCapacity(); }
    // The sign's fill for n coins of a limit L: n / L below the limit, else full (a
    // limit of 0 or less counts as full).
    static float SignFill(int32_t coins, int32_t limit);

    // ---- the record rules
    // Income (shops, deliveries, a new bank's gift, the console): twice the count while
    // double coins run, up to the template's stock; the run's gold counter and the
    // player's coins-per-second average from the count itself (at least 1 s of play
    // counted); "TempCoins" set to what the store holds.
    static void AddTempCoin(StructureData& bank, int32_t count);
    // The coins earned while away, up to the stock; "TempCoins" written too, so a quit
    // before the next income keeps them. The offline popup shows what went in (nothing
    // went in: no popup).
    static void AddOfflineCoin(StructureData& bank, int32_t count);
    // Every held coin to the player's gold, the shops' takings counters back to 0, the
    // quests told, the game saved. Nothing without coins.
    static void TakeOut(StructureData& bank);
    // The login's refill: the store emptied and given the stored "TempCoins" (0 when
    // missing; a negative value counts as 0, logged).
    static void RefillFromStore(StructureData& bank);
    static int32_t TempCoinCount(const StructureData& bank);
    static bool IsFull(const StructureData& bank);
    // The record's building's sign, when the bank stands on the map.
    static void RefreshGoldHint(StructureData& bank);

private:
    // The anchor's screen point, or false without a camera.
    bool AnchorOnScreen(engine::Vector3& screen) const;
    engine::Vector3 lastHintScreen{-1e9f, -1e9f, 0};
};
