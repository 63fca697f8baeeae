/*
 * Logs the skipped hour, then counts the advert watch if a quest manager exists.
 */
#include "panels/UI_pve_guaji.h"

#include "mainscreen/QuestionManager.h"

void UI_pve_guaji::AbsAction() {
    engine::Log::Info("idle battle: an hour skipped (the idle-battle view is not built yet)");
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddWatchAdsCount(3, 1);
}
