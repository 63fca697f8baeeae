/*
 * Fills a paged mail list and a detail view from the mails that MailManager holds. Build creates
 * the nodes and the hidden row and slot templates; Awake claims the sole instance, connects the
 * buttons, draws an empty list and then requests the mails. UpdateWindow turns the current page
 * into rows, and a row's button stores its mail in currSelectMailIns and opens it in the detail
 * view. Claiming, deleting and copying act on that selection. Code that changes a mail or the box
 * calls UpdateWindow(false) afterwards, so that the rows show the new state.
 */
#include "mainscreen/UI_mail.h"

#include <algorithm>

#include "core/GameTools.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/ClipboardTools.h"
#include "mainscreen/MailInstance.h"
#include "mainscreen/MailManager.h"
#include "panels/UI_build_hh_submenu_warm.h"

using namespace engine;
using namespace engine::ui;
using MailState = GameConfig::MailState;
using MailType = GameConfig::MailType;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }
// A text that has no value becomes an empty string, so a label goes blank and the callers need no
// check of their own.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

constexpr float kRowHeight = 62;
constexpr float kSlot = 130;

// The hidden row template: 0 its back, 1 the title, 2 an icon, 3 the time; the open
// button with its text, and the two attachment icons.
GameObject* BuildRowTemplate(GameObject* parent) {
    const Theme& th = Theme::Get();
    // The order in which the children are made fixes their positions. FillRow writes the title and
    // time through kRowTitle (1) and kRowTime (3), so a node inserted before them would shift the
    // texts to the wrong child. The button and the attachment icons are found by name instead.
    RectTransform* row = MakeNode(parent, "listItem", Place::At(Anchor::TopLeft, 860, kRowHeight));
    GameObject* r = Obj(row);
    MakeImage(r, "Back", Place::Fill(), "ui_mail_row")->raycastTarget = false;                         // 0
    MakeText(r, "Title", Place::Fill(70, 0, 420, 0), "", 28, th.textLight, Anchor::Left);              // 1
    MakeImage(r, "Icon", Place::At(Anchor::Left, 44, 44, 14), "ui_mail_icon")->raycastTarget = false;  // 2
    MakeText(r, "Time", Place::At(Anchor::Right, 250, kRowHeight, -170), "", 22, th.parchment,
             Anchor::Right);  // 3
    Button* open =
        MakeButton(r, "Button_inventory", Place::At(Anchor::Right, 130, 50, -14), "", "ui_button_teal");
    // FillRow looks the label up with Find("Text"), so it needs exactly this name.
    Obj(LabelOf(open))->SetName("Text");
    // Both attachment icons take the same spot, 440 from the left. No state that FillRow handles
    // turns on both, so they do not overlap.
    Image* normal = MakeImage(r, "fujian_normal", Place::At(Anchor::Left, 34, 34, 440), "ui_mail_attach");
    normal->raycastTarget = false;
    Image* got = MakeImage(r, "fujian_get", Place::At(Anchor::Left, 34, 34, 440), "ui_mail_attach_got");
    got->raycastTarget = false;
    r->SetActive(false);
    return r;
}

// The hidden slot template: 0 the icon, 1 the quality frames, 2 the name (0) and count (1).
GameObject* BuildSlotTemplate(GameObject* parent) {
    const Theme& th = Theme::Get();
    // The extra 40 of height makes room for the texts while the picture stays square: the icon is
    // 130 - 14 - 14 = 102 wide and 170 - 54 - 14 = 102 high, and the frames are 122 by 122 in the
    // same way.
    RectTransform* slot = MakeNode(parent, "itemIns", Place::At(Anchor::TopLeft, kSlot, kSlot + 40));
    GameObject* s = Obj(slot);
    MakeImage(s, "Icon", Place::Fill(14, 54, 14, 14), "ui_icon_item")->raycastTarget = false;  // 0
    RectTransform* quality = MakeNode(s, "Quality", Place::Fill(4, 44, 4, 4));                 // 1
    // Six frames lie on top of each other, named q1 to q6. ShowAttachments hands their parent to
    // SetQuality together with the item's quality.
    for (int q = 1; q <= 6; ++q)
        MakeImage(Obj(quality), "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
    // Two strips of 22 fill the 44: name above, count below. ShowAttachments addresses them as
    // child 0 and child 1 of this node, so their order matters.
    RectTransform* info = MakeNode(s, "Info", Place::BottomStrip(44));  // 2
    MakeText(Obj(info), "Name", Place::TopStrip(22), "", 20, th.textLight, Anchor::Center);
    Text* count = MakeText(Obj(info), "Count", Place::BottomStrip(22), "", 20, th.parchment, Anchor::Center);
    AddOutline(count);
    s->SetActive(false);
    return s;
}

}  // namespace

UI_mail* UI_mail::Instance() { return SoleInstance<UI_mail>::Get(); }

void UI_mail::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_mail>();
    // Taps beside the panel close it; none reaches the map.
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    // The backdrop is a button only for the sake of its taps; its empty label is not needed.
    Obj(LabelOf(back))->SetActive(false);
    panel->btnClose_Back = back;

    GameObject* b = Obj(MakePanel(&root, "Body", Place::Center(1600, 900, 0, -30)));
    panel->BtnClose = MakeButton(b, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");

    // The list: a header, ten rows a page, the page buttons and a hint below.
    panel->txtMailcountLabel = MakeText(b, "txtMailcountLabel", Place::At(Anchor::TopLeft, 200, 50, 40, -20),
                                        "", 28, th.parchment, Anchor::Left);
    panel->mailAllCount = MakeText(b, "mailAllCount", Place::At(Anchor::TopLeft, 120, 50, 240, -20), "0", 28,
                                   th.textLight, Anchor::Left);
    panel->txtMessageTimeLabel =
        MakeText(b, "txtMessageTimeLabel", Place::At(Anchor::TopLeft, 250, 50, 470, -20), "", 24,
                 th.parchment, Anchor::Right);
    ScrollRect* list =
        MakeScrollList(b, "scrollRect", Place::Fill(30, 120, 700, 76), true, 8, "ui_panel_dark");
    panel->scrollRect = list;
    // The scroll view's content node itself serves as MailList, so the rows cloned into it scroll
    // with the view.
    GameObject* rows = list->content->gameObject();
    rows->SetName("MailList");
    panel->MailList = rows;
    // The template hangs under the body, not under MailList. UpdateWindow takes child p of
    // MailList as the row of mail p, and a template in there would shift each row by one.
    panel->listItem = BuildRowTemplate(b);

    panel->left_page =
        MakeButton(b, "left_page", Place::At(Anchor::BottomLeft, 90, 64, 230, 40), "<", "ui_round");
    panel->mailPage_text = MakeText(b, "mailPage_text", Place::At(Anchor::BottomLeft, 200, 64, 340, 40),
                                    "1 / 1", 30, th.textLight);
    panel->rightPage =
        MakeButton(b, "rightPage", Place::At(Anchor::BottomLeft, 90, 64, 560, 40), ">", "ui_round");
    panel->txtMailHint = MakeText(b, "txtMailHint", Place::At(Anchor::BottomLeft, 860, 30, 30, 8), "", 22,
                                  th.parchment, Anchor::Center);

    // The detail view at the right.
    GameObject* info =
        Obj(MakePanel(b, "Go_MailInfo", Place::At(Anchor::Right, 640, 840, -30, -10), "ui_panel_dark"));
    panel->Go_MailInfo = info;
    panel->Txt_MailTitle = MakeText(info, "Txt_MailTitle", Place::TopStrip(60, 24, -20), "", th.titleSize,
                                    th.parchment, Anchor::Center);
    panel->Txt_MailTimeLabel =
        MakeText(info, "Txt_MailTimeLabel", Place::At(Anchor::TopLeft, 200, 40, 30, -90), "", 24,
                 th.parchment, Anchor::Left);
    panel->Txt_MailTime = MakeText(info, "Txt_MailTime", Place::At(Anchor::TopLeft, 360, 40, 230, -90), "",
                                   24, th.textLight, Anchor::Left);
    panel->Txt_MailFrom = MakeText(info, "Txt_MailFrom", Place::At(Anchor::TopLeft, 580, 40, 30, -136), "",
                                   26, th.textLight, Anchor::Left);
    // The text ends 420 above the bottom edge, which clears the reward area below it: that strip
    // is 300 high and starts at 110, so it reaches up to 410.
    panel->Txt_MailContent = MakeText(info, "Txt_MailContent", Place::Fill(30, 420, 30, 190), "", 26,
                                      th.textLight, Anchor::TopLeft);

    // Attachments: the slots in a scroll view, the claim button below.
    GameObject* reward = Obj(MakeNode(info, "GO_RewardItem", Place::BottomStrip(300, 20, 110)));
    panel->GO_RewardItem = reward;
    ScrollRect* slots =
        MakeScrollGrid(reward, "itemScv", Place::Fill(0, 90, 0, 0), {kSlot, kSlot + 40}, {10, 10}, 4, "");
    panel->itemScv = slots;
    GameObject* slotList = slots->content->gameObject();
    slotList->SetName("RewardItem");
    panel->RewardItem = slotList;
    // Kept outside RewardItem for the same reason as the row template: ShowAttachments uses the
    // children of RewardItem as slots, counted from 0.
    panel->itemIns = BuildSlotTemplate(reward);
    panel->Btn_GetRewardItems =
        MakeButton(reward, "Btn_GetRewardItems", Place::At(Anchor::Bottom, 260, 76, 0, 6), "", "ui_button");

    // A code: its label, the code, the copy button.
    GameObject* code = Obj(MakeNode(info, "GO_RewardCDKey", Place::BottomStrip(200, 20, 110)));
    panel->GO_RewardCDKey = code;
    panel->Txt_CDKeyName = MakeText(code, "Txt_CDKeyName", Place::At(Anchor::TopLeft, 160, 50, 10, -10), "",
                                    26, th.parchment, Anchor::Left);
    panel->Txt_CDKeyContent =
        MakeText(code, "Txt_CDKeyContent", Place::At(Anchor::TopLeft, 420, 50, 170, -10), "", 30,
                 th.textLight, Anchor::Left);
    panel->Btn_CopyCdkey =
        MakeButton(code, "Btn_CopyCdkey", Place::At(Anchor::Bottom, 96, 76, 0, 6), "", "ui_mail_copy");

    panel->BtnCloseMailInfo =
        MakeButton(info, "BtnCloseMailInfo", Place::At(Anchor::TopRight, 64, 64, 16, 16), "X", "ui_round");
    panel->Btn_DeleteMail = MakeButton(
        info, "Btn_DeleteMail", Place::At(Anchor::BottomRight, 240, 76, -40, 20), "", "ui_mail_delete");
}

// ---------------------------------------------------------------- lifecycle

void UI_mail::Awake() {
    SoleInstance<UI_mail>::Claim(this);
    // Build leaves the detail view active, so it has to be hidden here; otherwise the panel would
    // open with an empty mail on show.
    SetActive(listItem.Get(), false);
    SetActive(Go_MailInfo.Get(), false);
    SetActive(itemIns.Get(), false);

    // The callbacks hold a handle instead of a plain this pointer. A press that arrives after the
    // panel is gone gets null from Get() and does nothing.
    Handle<UI_mail> self(this);
    auto bind = [self](Button* button, void (UI_mail::*method)()) {
        SetButton(button, [self, method] {
            if (UI_mail* p = self.Get()) (p->*method)();
        });
    };
    bind(Btn_CopyCdkey.Get(), &UI_mail::ClickCopyCDKey);
    bind(Btn_DeleteMail.Get(), &UI_mail::ClickDeleteMail);
    bind(left_page.Get(), &UI_mail::OnClickPageLeft);
    bind(rightPage.Get(), &UI_mail::OnClickPageRight);
    bind(Btn_GetRewardItems.Get(), &UI_mail::ClickGetRewardItems);
    bind(btnClose_Back.Get(), &UI_mail::ClickClose);
    bind(BtnClose.Get(), &UI_mail::ClickClose);
    bind(BtnCloseMailInfo.Get(), &UI_mail::ClickCloseMailInfo);
    currPage = 1;

    SetText(txtMailcountLabel.Get(), Key(TextConstant::mail_state_mailcountlabel()));
    SetText(txtMessageTimeLabel.Get(), Key(TextConstant::mail_statetimelabel()));
    SetText(Txt_MailTimeLabel.Get(), Key(TextConstant::mail_statetimelabel()));
    SetText(txtMailHint.Get(), Key(TextConstant::mail_hint()));
    // The label is written through position 0 below the button, so nothing may be placed before
    // it.
    if (Button* del = Btn_DeleteMail.Get())
        SetText(del->gameObject(), 0, Key(TextConstant::mail_delmailtitle()));
    if (Button* get = Btn_GetRewardItems.Get())
        SetText(get->gameObject(), 0, Key(TextConstant::taskui_btnstate_get()));
    // Comes last because it draws the list, which relies on the hidden template and on currPage
    // being set.
    OnInitOpenUI();
}

void UI_mail::OnInitOpenUI() {
    // The empty list is drawn before the request goes out. In the other order, an answer that came
    // at once would be wiped by the blank page.
    UpdateWindow(true);
    MailManager::GetAllMaillsByServer();
}

// ---------------------------------------------------------------- the list

std::string UI_mail::TimeText(const MailInstance& mail) {
    if (mail.mailType == EnumValue(MailType::NoAttachment))
        return GetTime3(mail.GetMailTime() + GameConfig::MailOverTime);
    return Key(TextConstant::mail_forever());
}

void UI_mail::UpdateWindow(bool isInit) {
    // Gives the reference below an empty list to bind to in the initial case, so neither branch
    // needs separate handling.
    static const std::vector<std::shared_ptr<MailInstance>> none;
    const auto& mails = isInit ? none : MailManager::GetAllMaillsByLocal();
    const auto count = static_cast<int32_t>(mails.size());
    SetText(mailAllCount.Get(), count);
    GameObject* rows = MailList.Get();
    // Rows are kept and reused rather than destroyed. All are hidden first, and only those of the
    // current page are turned on again by FillRow, so rows of other pages or of mails no longer in
    // the list stay hidden.
    GameTools::ActiveChildren(rows, false);
    if (rows) {
        int shown = 0;
        // The index runs over the whole mail box, not over the page. With 23 mails, page 2 covers
        // 10 to 19, and page 3 starts at 20 and stops after 22 because p reaches count.
        for (int32_t p = (currPage - 1) * Every_Page_Count; p >= 0 && p < count && shown < Every_Page_Count;
             ++p, ++shown) {
            GameObject* row = GameTools::GetChildTrans(rows, p);
            // A new clone has to land at child position p. That works out because paging starts at
            // 1 and moves one page at a time: before page 2 can ask for child 10, page 1 was full
            // and has made children 0 to 9.
            if (!row && listItem) {
                row = GameObject::Instantiate(listItem.Get(), rows);
                row->SetLocalScale({1, 1, 1});
            }
            // Without a row to reuse or a template to clone, the following mails could not be
            // shown either, so the loop ends.
            if (!row) break;
            row->SetName(std::to_string(p));
            FillRow(row, mails[static_cast<size_t>(p)]);
        }
    }
    if (count > 0) {
        // Rounds up so that a partly filled last page counts: 20 mails give 29 / 10 = 2 pages, 21
        // give 30 / 10 = 3.
        maxPage = (count + Every_Page_Count - 1) / Every_Page_Count;
        SetText(mailPage_text.Get(), std::to_string(currPage) + " / " + std::to_string(maxPage));
    } else {
        maxPage = 1;
        SetText(mailPage_text.Get(), "1 / 1");
    }
}

void UI_mail::FillRow(GameObject* row, const std::shared_ptr<MailInstance>& mail) {
    // Needed for reused rows as well as new ones, since UpdateWindow has just hidden them all.
    row->SetActive(true);
    SetText(row, kRowTitle, mail->title);
    SetText(row, kRowTime, TimeText(*mail));
    GameObject* button = row->Find("Button_inventory");
    GameObject* normal = row->Find("fujian_normal");
    GameObject* got = row->Find("fujian_get");
    // Sets both icons each time, the one to hide as well as the one to show. A reused row may
    // still carry the icon of the state its mail had before, such as the unclaimed icon on a mail
    // that has since been claimed.
    auto look = [&](const std::optional<std::string>& label, bool unclaimed, bool claimed) {
        SetText(button ? button->Find("Text") : nullptr, Key(label));
        SetActive(normal, unclaimed);
        SetActive(got, claimed);
    };
    switch (static_cast<MailState>(mail->mailState)) {
        case MailState::UnRead:
            look(TextConstant::mail_state_view(), false, false);
            break;
        case MailState::Read:
            look(TextConstant::mail_state_readed(), false, false);
            break;
        case MailState::UnReadUnGet:
            look(TextConstant::mail_state_view(), true, false);
            break;
        case MailState::ReadUnGet:
            look(TextConstant::mail_state_readed(), true, false);
            break;
        case MailState::ReadGet:
            look(TextConstant::mail_state_readed(), false, true);
            break;
        default:
            break;  // another state leaves the row as it was
    }
    Handle<UI_mail> self(this);
    // The callback shares ownership of the mail, so the row opens the mail it was filled with and
    // not whatever stands at that index later. The selection is stored first because the buttons
    // of the detail view work on it.
    SetButton(button ? button->GetComponent<Button>() : nullptr, [self, mail] {
        if (UI_mail* p = self.Get()) {
            p->currSelectMailIns = mail;
            p->UpdateViewMail(mail);
        }
    });
}

void UI_mail::OnClickPageLeft() {
    // Nothing is redrawn on the first page, so currPage does not fall below 1 and the start index
    // in UpdateWindow stays at 0 or above.
    if (currPage <= 1) return;
    --currPage;
    UpdateWindow(false);
    if (ScrollRect* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(1);
}

void UI_mail::OnClickPageRight() {
    // The limit is the maxPage left by the last UpdateWindow. It is 1 while the list is still
    // empty, so this button has no effect until mails have been drawn.
    if (currPage >= maxPage) return;
    ++currPage;
    UpdateWindow(false);
    if (ScrollRect* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(1);
}

// ---------------------------------------------------------------- one mail

void UI_mail::UpdateViewMail(const std::shared_ptr<MailInstance>& mailIns) {
    if (!mailIns) return;
    SetActive(Go_MailInfo.Get(), true);
    SetText(Txt_MailTitle.Get(), mailIns->title);
    SetText(Txt_MailTime.Get(), TimeText(*mailIns));
    // Opening a mail marks it as read but keeps what is known about its attachment: UnReadUnGet
    // becomes ReadUnGet, UnRead becomes Read, and other states stay. This must come before
    // ShowAttachments, which offers the claim button only for ReadUnGet; otherwise a mail opened
    // for the first time would show no button.
    if (mailIns->mailState == EnumValue(MailState::UnReadUnGet)) {
        mailIns->SetMailState(EnumValue(MailState::ReadUnGet));
        // Redraws the list so that the row's button text changes from the unread to the read
        // wording.
        UpdateWindow(false);
    } else if (mailIns->mailState == EnumValue(MailState::UnRead)) {
        mailIns->SetMailState(EnumValue(MailState::Read));
        UpdateWindow(false);
    }
    SetText(Txt_MailContent.Get(), mailIns->content);
    SetText(Txt_MailFrom.Get(), mailIns->sender);
    if (mailIns->mailType == EnumValue(MailType::Attachment)) {
        SetActive(GO_RewardItem.Get(), true);
        SetActive(GO_RewardCDKey.Get(), false);
        ShowAttachments(*mailIns);
    } else if (mailIns->mailType == EnumValue(MailType::CdKey)) {
        SetActive(GO_RewardItem.Get(), false);
        SetActive(GO_RewardCDKey.Get(), true);
        SetText(Txt_CDKeyName.Get(), Key(TextConstant::mail_cdklabel()));
        SetText(Txt_CDKeyContent.Get(), mailIns->cdKey.value_or(""));
    } else {
        // A mail of another type has neither items nor a code. Both areas are hidden here because
        // the mail viewed before may have left one of them on.
        SetActive(GO_RewardItem.Get(), false);
        SetActive(GO_RewardCDKey.Get(), false);
    }
}

void UI_mail::ShowAttachments(const MailInstance& mail) {
    GameObject* slots = RewardItem.Get();
    GameTools::ActiveChildren(slots, false);
    // Counts the slots in use, not the items. With counts 5, 0 and 2 the second item is skipped,
    // and the third goes into slot 1 without a gap.
    int32_t i = 0;
    for (const OnhookGrid& item : mail.attachmentItems) {
        if (item.count < 1) continue;  // gives nothing: not shown
        std::string icon, name;
        int32_t quality = 0;
        SpritePtr sprite;
        if (const GameItemTemplate* t = ItemTemplateManager::GetGameItemTemplate(item.itemId)) {
            sprite = ResourcesManager::LoadIconSprite(t->icon);
            name = t->name();
            quality = t->quality;
        }
        // An attachment id may belong to an item or to a piece of equipment, and the item table is
        // tried first. The test is on the picture, so an item record whose icon gives no sprite
        // also leads here, and an equipment record found then replaces its name and quality.
        if (!sprite)
            if (const GameEquipTemplate* e = GameEquipTemplateManager::GetGameEquipTemplate(item.itemId)) {
                sprite = ResourcesManager::LoadIconSprite(e->icon);
                name = e->GetName();
                quality = e->quality;
            }
        GameObject* slot = GameTools::GetChildTrans(slots, i);
        // Slots left from the mail viewed before are reused; a new one is cloned only when this
        // mail needs more than exist so far.
        if (!slot && slots && itemIns) {
            slot = GameObject::Instantiate(itemIns.Get(), slots);
            slot->SetLocalScale({1, 1, 1});
        }
        ++i;
        if (!slot) continue;
        slot->SetName(std::to_string(i - 1));
        // No picture was found in either table. The slot stays hidden but keeps its position,
        // because i has already moved on and the next item takes the following child.
        if (!sprite) {
            slot->SetActive(false);
            continue;
        }
        slot->SetActive(true);
        SetImage(slot, 0, sprite);
        SetQuality(GameTools::GetChildTrans(slot, 1), quality);
        SetText(slot, 2, 0, name);
        SetText(slot, 2, 1, "x " + std::to_string(item.count));
    }
    // Only a read mail with unclaimed items can be claimed. UpdateViewMail has already turned the
    // unread state into this one, and after a claim the button disappears.
    const bool claimable = mail.mailState == EnumValue(MailState::ReadUnGet);
    if (Button* get = Btn_GetRewardItems.Get()) {
        get->gameObject()->SetActive(claimable);
        get->interactable = claimable;
    }
    if (ScrollRect* s = itemScv.Get()) s->SetVerticalNormalizedPosition(1);
}

// ---------------------------------------------------------------- claiming, deleting, copying

void UI_mail::ClickGetRewardItems() {
    // A copy of the pointer keeps the mail alive through the whole claim, even if
    // currSelectMailIns is changed by one of the calls below.
    std::shared_ptr<MailInstance> mail = currSelectMailIns;
    if (!mail) return;
    UIManager* ui = UIManager::Instance();
    auto toast = [ui](const std::optional<std::string>& text) {
        if (ui) ui->ShowRemind(Key(text));
    };
    // CheckClaim decides before anything is given out. Each result other than Ok returns from its
    // case, so GrantMail below is reached only after a passed check.
    switch (MailManager::CheckClaim(*mail)) {
        case MailManager::ClaimCheck::Ok:
            break;
        case MailManager::ClaimCheck::NotClaimable:
            Log::Warning(" 附件不可领取  mailState =" + std::to_string(mail->mailState));
            return;
        case MailManager::ClaimCheck::BagFull:
            toast(TextConstant::BagIsFull());
            return;
        case MailManager::ClaimCheck::UnknownItem:
            Log::Warning("mail " + mail->mailId +
                         ": an attachment is neither an item nor equipment; not claimed");
            toast(TextConstant::mail_cannotclaim());
            return;
        case MailManager::ClaimCheck::NoServerId:
        case MailManager::ClaimCheck::AlreadyGranted:
            Log::Warning("mail '" + mail->mailId +
                         "': its items cannot be claimed (no server id, or granted before)");
            toast(TextConstant::mail_cannotclaim());
            return;
        case MailManager::ClaimCheck::NoPlayer:
            Log::Error("mail claim: no player record");
            return;
    }
    // The grant comes before the redraw, since UpdateWindow reads the local mail box and would
    // otherwise draw it as it was before the claim.
    MailManager::GrantMail(mail);
    SetActive(Go_MailInfo.Get(), false);
    UpdateWindow(false);
    toast(TextConstant::DeletMailSucceed());
}

void UI_mail::ClickDeleteMail() {
    UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance();
    // Deletion always goes through the dialog. If there is none, the request is dropped with a log
    // entry rather than carried out unconfirmed.
    if (!dialog) {
        Log::Error("mail: no confirm dialog in this scene; nothing deleted");
        return;
    }
    Handle<UI_mail> self(this);
    // Nothing is deleted yet. EnterDeletMail runs from the dialog's callback and reads
    // currSelectMailIns at that moment; the handle covers the case that the panel has closed while
    // the dialog was open.
    dialog->Init(
        [self] {
            if (UI_mail* p = self.Get()) p->EnterDeletMail();
        },
        nullptr, Key(TextConstant::mail_delmailtitle()), Key(TextConstant::DeletMail()));
}

void UI_mail::EnterDeletMail() {
    UIManager* ui = UIManager::Instance();
    // The selection is tested first, so the id is read only from an existing mail. With no
    // selection or a refused deletion, the detail view stays open and the failure text appears.
    if (currSelectMailIns && MailManager::DeletMaillIByInsId(currSelectMailIns->mailId)) {
        SetActive(Go_MailInfo.Get(), false);
        UpdateWindow(false);
        if (ui) ui->ShowRemind(Key(TextConstant::DeletMailSucceed()));
    } else if (ui) {
        ui->ShowRemind(Key(TextConstant::DeletMailDefault()));
    }
}

void UI_mail::ClickCopyCDKey() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(TextConstant::CopySuc()));
    if (!currSelectMailIns) return;
    ClipboardTools tools;
    // The code is taken from the selected mail, not from the label on screen. A mail without a
    // code gives an empty string.
    tools.copyTextToClipboard(ClipboardTools::CurrentActivity(), currSelectMailIns->cdKey.value_or(""));
}

void UI_mail::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    // Runs after the close and uses no member of the panel, so it does not matter whether CloseUI
    // has already destroyed it.
    MailManager::CheckIsHasUnReadMail();
}

// Only hides the view. currSelectMailIns keeps its mail until another row is opened.
void UI_mail::ClickCloseMailInfo() { SetActive(Go_MailInfo.Get(), false); }
