// The mails the client makes: the bag-full mail's fields and its wire form,
// and the red point it lights at once.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventCenter.h"
#include "data/TextConstant.h"
#include "engine/records/RecordJson.h"
#include "mainscreen/MailManager.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

namespace {

class MailManagerTest : public testsupport::SaveRecordsTest {};

TEST_F(MailManagerTest, ABagFullMailCarriesTheItemsAndWaitsToBeClaimed) {
    std::vector<OnhookGrid> items{{401, 1}, {424, 2}};
    MailInstance mail = MailManager::BagFullMail(items);
    EXPECT_EQ(mail.mailId, "null");
    EXPECT_EQ(mail.mailType, 2);
    EXPECT_EQ(mail.mailState, 2);
    EXPECT_EQ(mail.mailTime, "0");
    EXPECT_FALSE(mail.cdKey);
    EXPECT_EQ(mail.title, TextConstant::mail_BagFull_title().value_or("?"));
    EXPECT_EQ(mail.content, TextConstant::mail_BagFull_content().value_or("?"));
    EXPECT_EQ(mail.sender, TextConstant::mail_BagFull_sender().value_or("?"));
    EXPECT_EQ(mail.name, TextConstant::mail_BagFull_name().value_or("?"));
    EXPECT_FALSE(mail.title.empty());
    std::string json = engine::RecordJson::Write(mail);
    EXPECT_EQ(json.rfind("{\"mailId\":\"null\",\"mailType\":2,\"mailState\":2,\"mailTime\":\"0\","
                         "\"attachmentItems\":[{\"itemId\":401,\"count\":1},{\"itemId\":424,\"count\":2}],"
                         "\"cdKey\":null,\"name\":",
                         0),
              0u)
        << json;

    struct RedPoint {
        std::vector<int> heard;
        void On(int v) { heard.push_back(v); }
    } point;
    EventCenter::AddListener(EventCenter::EventType::MailRedPoint, &point, &RedPoint::On);
    testsupport::LogCapture log;
    MailManager::AddMaillIByBagFull(items);
    EventCenter::RemoveListener(EventCenter::EventType::MailRedPoint, &point, &RedPoint::On);
    EXPECT_EQ(point.heard, std::vector<int>{1});
    EXPECT_TRUE(log.Contains("bag-full mail: " + json));
}

}  // namespace
