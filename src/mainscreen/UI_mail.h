#pragma once
// The mail panel ("UI_mail"): the player's mails ten to a page, one mail in a
// detail view, the items of an attachment mail claimed into the bag, a mail
// deleted after the confirm dialog, a code mail's code copied to the
// clipboard. Opened by the right menu's mail button; it fetches the mail box
// as it opens, and the box refreshes it when the answer arrives.
//
//   UIManager::Instance()->OpenUI(UI_mail::UINAME);   // shows "1 / 1", then the fetched list
//
// Row p of the list is MailList/<p>; the rows keep the mails they were built for.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class MailInstance;
class OnhookGrid;

class UI_mail : public UIBase {
public:
    const char* TypeName() const override { return "UI_mail"; }
    static inline const std::string UINAME = "UI_mail";
    static constexpr int32_t Every_Page_Count = 10;
    // Children of a list row that the panel reads by position.
    static constexpr int kRowTitle = 1, kRowTime = 3;

    static UI_mail* Instance();
    // The template: lays the panel out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    // ---- bound by the layout
    engine::Handle<engine::GameObject> MailList;  // the rows
    engine::Handle<engine::GameObject> listItem;  // the hidden row template
    engine::Handle<engine::ui::ScrollRect> scrollRect;
    engine::Handle<engine::ui::Text> mailAllCount, mailPage_text;
    engine::Handle<engine::ui::Button> left_page, rightPage;
    engine::Handle<engine::ui::Text> txtMailcountLabel, txtMessageTimeLabel, txtMailHint;
    engine::Handle<engine::ui::Button> BtnClose;
    engine::Handle<engine::GameObject> Go_MailInfo;
    engine::Handle<engine::ui::Text> Txt_MailTitle, Txt_MailTime, Txt_MailTimeLabel, Txt_MailContent,
        Txt_MailFrom;
    engine::Handle<engine::ui::Button> BtnCloseMailInfo, Btn_DeleteMail;  // the delete label is its child 0
    engine::Handle<engine::GameObject> GO_RewardItem;
    engine::Handle<engine::GameObject> RewardItem;  // the item slots
    engine::Handle<engine::GameObject> itemIns;     // the hidden slot template
    engine::Handle<engine::ui::ScrollRect> itemScv;
    engine::Handle<engine::ui::Button> Btn_GetRewardItems;  // its label is its child 0
    engine::Handle<engine::GameObject> GO_RewardCDKey;
    engine::Handle<engine::ui::Text> Txt_CDKeyName, Txt_CDKeyContent;
    engine::Handle<engine::ui::Button> Btn_CopyCdkey;

    void Awake() override;

    // Rebuilds the rows of the current page: an empty list when `isInit`, else the mail box.
    void UpdateWindow(bool isInit);
    void OnInitOpenUI();
    void UpdateViewMail(const std::shared_ptr<MailInstance>& mailIns);
    void ClickClose();
    void ClickCloseMailInfo();
    void ClickDeleteMail();
    void EnterDeletMail();
    void ClickGetRewardItems();
    void OnClickPageLeft();
    void OnClickPageRight();
    void ClickCopyCDKey();

    int32_t currPage = 1;
    int32_t maxPage = 1;
    std::shared_ptr<MailInstance> currSelectMailIns;

    // The time a row shows: for a text mail the local time of its sending second plus
    // GameConfig::MailOverTime, for the others the text of "mail_forever".
    static std::string TimeText(const MailInstance& mail);

private:
    void FillRow(engine::GameObject* row, const std::shared_ptr<MailInstance>& mail);
    void ShowAttachments(const MailInstance& mail);
};
