/*
 * Turns the configured gift record into a mail, posts it once and applies the server's answer.
 * IsOffered decides from the player's flag, the record and the loaded game's noviceGiftPosting;
 * Send raises that posting flag, and Answered lowers it and either marks the gift as got or offers
 * it again. An answer counts only while the posting flag is up.
 */
#include "mainscreen/NoviceGift.h"

#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/NetworkManager.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/net/HttpRequest.h"
#include "mainscreen/MailManager.h"

using engine::Log;

const GameItemTemplate* NoviceGift::Record() {
    return GameConfig::noviceGiftId > 0 ? ItemTemplateManager::GetGameItemTemplate(GameConfig::noviceGiftId)
                                        : nullptr;
}

std::vector<NoviceGift::Content> NoviceGift::Contents(const GameItemTemplate& gift) {
    std::vector<Content> out;
    const std::vector<int32_t>& v = gift.useValues;
    // Testing i + 2 keeps the read inside the list: seven values give the triples at 0 and 3, and
    // the seventh is left out. Fewer than three give an empty list.
    for (size_t i = 0; i + 2 < v.size(); i += 3) out.push_back({v[i], v[i + 1], v[i + 2]});
    return out;
}

std::vector<OnhookGrid> NoviceGift::MailItems(const GameItemTemplate& gift) {
    std::vector<OnhookGrid> items;
    for (const Content& c : Contents(gift)) items.emplace_back(c.id, c.count);
    return items;
}

bool NoviceGift::IsOffered() {
    const PlayerData* player = GameMain::player.get();
    const GameItemTemplate* gift = Record();
    // The null tests come before the uses they protect: player before its flag, gift before
    // Contents.
    return player && player->noviceGiftGot == 0 && !LoadedGame::Current().noviceGiftPosting && gift &&
           !Contents(*gift).empty();
}

bool NoviceGift::Send() {
    const GameItemTemplate* gift = Record();
    if (!IsOffered() || !gift) {
        Log::Warning("novice gift: not offered (no gift record with contents, got already or on its way)");
        return false;
    }
    const std::vector<OnhookGrid> items = MailItems(*gift);
    if (const size_t rest = gift->useValues.size() % 3)
        Log::Warning("novice gift " + std::to_string(gift->id) + ": its last " + std::to_string(rest) +
                     " value(s) make no whole triple; left out");
    // Raised before the post goes out, because Answered drops any answer that finds it down, and a
    // second Send is refused while it is up.
    LoadedGame::Current().noviceGiftPosting = true;
    MailManager::AddMaillIByBeginnerGift(items, [](engine::HttpRequest& r) {
        if (!NetworkManager::AnsweredOk(r))
            Log::Warning("novice gift: the server did not take the mail (" +
                         (r.succeeded() ? "answered '" + r.text().substr(0, 120) + "'" : r.error()) + ")");
        Answered(NetworkManager::AnsweredOk(r));
    });
    return true;
}

void NoviceGift::Answered(bool taken) {
    LoadedGame& game = LoadedGame::Current();
    if (!game.noviceGiftPosting) return;  // not this game's post
    // Lowered before either outcome is handled, so that after a failure IsOffered can be true
    // again.
    game.noviceGiftPosting = false;
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    UIManager* ui = UIManager::Instance();
    if (taken) {
        // Set before the save so that the saved data already holds it; a failed post leaves it at
        // 0.
        player->noviceGiftGot = 1;
        GameDataManager::SavePlayerData();
        if (ui) ui->HideNoviceGift();
        return;
    }
    if (ui) {
        ui->ShowRemind(TextConstant::Text("novicegift_sendfailed").value_or(""));
        ui->ShowNoviceGiftOffer();
    }
}
