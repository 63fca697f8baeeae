/*
 * Writes texts to the clipboard of a headless engine and reads each one back, non-ASCII characters
 * and line breaks included.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clipboard.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class ClipboardTest : public testsupport::EngineTest {};

TEST_F(ClipboardTest, TextRoundTripsHeadless) {
    EXPECT_EQ(Clipboard::GetText(), "");
    for (const std::string text : {"GIFT-2024-ABCD", "礼包码：蒸汽", "two\nlines", ""}) {
        Clipboard::SetText(text);
        EXPECT_EQ(Clipboard::GetText(), text);
    }
}

}  // namespace
