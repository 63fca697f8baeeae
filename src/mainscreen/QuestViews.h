#pragma once
// What a quest tells the screen that shows it: its row in the quest panel
// (daily and growing quests) and the panel's main item (main quests). The
// quest holds them as weak references to the components that implement these.
#include <cstdint>

class QuestRowView {
public:
    // The progress text again.
    virtual void Modify(int32_t id, int32_t amount) = 0;
    // The claim button drawn for the quest's state.
    virtual void Finish(int32_t isFinish) = 0;
    // Everything filled again (after a reset).
    virtual void SetQuestPanelInfo() = 0;
    // The row moves to the top of its list (the quest became claimable).
    virtual void MoveToTop() = 0;

protected:
    ~QuestRowView() = default;
};

class QuestMainView {
public:
    // Every goal row's amount text again.
    virtual void Modify(int32_t id, int32_t amount) = 0;
    // The state button of goal `index` drawn again.
    virtual void SetChildItemState(int32_t index) = 0;
    // The claim-all button drawn for the quest's state.
    virtual void Finish(int32_t isFinish) = 0;

protected:
    ~QuestMainView() = default;
};
