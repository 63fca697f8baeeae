#pragma once
// The novice gift: one item record (GameConfig::noviceGiftId) whose use
// values list the contents as (kind, id, count) triples, handed over once as
// a gift mail. The main screen's gift button shows on entering the running
// game while the player has not got the gift and no post of it is on its way;
// the flag is set and saved only once the server has taken the mail, and a
// failed post shows the button again with a toast.
//
//   if (NoviceGift::IsOffered()) ui->NoviceGiftGo->gameObject()->SetActive(true);
//   NoviceGift::Send();    // the gift panel's Claim
#include <cstdint>
#include <vector>

#include "army/OnhookGrid.h"

class GameItemTemplate;

class NoviceGift {
public:
    NoviceGift() = delete;
    static constexpr int32_t kKindItem = 0, kKindEquip = 1;
    struct Content {
        int32_t kind = 0, id = 0, count = 0;
    };

    // The configured gift's item record, or null.
    static const GameItemTemplate* Record();
    // The whole triples of the record's use values, in order (an incomplete last one left out).
    static std::vector<Content> Contents(const GameItemTemplate& gift);
    // What the mail carries: (id, count) of every whole triple, the kind not consulted.
    static std::vector<OnhookGrid> MailItems(const GameItemTemplate& gift);
    // A gift record with contents, a player who has not got it and no post on its way.
    static bool IsOffered();
    // Posts the gift mail; false (nothing posted) when the gift is not offered.
    static bool Send();
    // The server's answer to the post: taken sets the flag and saves; anything else
    // (a failure, garbage) shows the gift button again with a toast. Dropped when no
    // post of this game is waiting.
    static void Answered(bool taken);
};
