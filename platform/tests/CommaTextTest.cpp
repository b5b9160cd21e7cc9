#include "platform/CommaText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool ControlOrSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool ControlOrSpaceButNul(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

using Entries = std::vector<std::string>;

// The caller's blank rule decides where an unquoted entry ends; quotes and
// commas work the same under both rules.
TEST(CommaTextTest, TheCallersBlankRuleDecidesWhereAnEntryEnds) {
  const std::string withNul("a\0b, \"c,d\"", 10);
  EXPECT_EQ(platform::SplitCommaText(withNul, ControlOrSpace), (Entries{"a", "b", "c,d"}));
  EXPECT_EQ(platform::SplitCommaText(withNul, ControlOrSpaceButNul), (Entries{std::string("a\0b", 3), "c,d"}));
  EXPECT_EQ(platform::SplitCommaText(" x\t,,\"y\"\"z\",", ControlOrSpace), (Entries{"x", "", "y\"z", ""}));
}

}  // namespace
