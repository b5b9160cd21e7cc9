// Named messages between switches on the Qt event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "setupcenter/run/MessagePump.h"
#include "setupcenter/run/MsgSwitch.h"

namespace setupcenter {
namespace {

// The static locals build one application on the first call and hand the same one back afterwards.
// Qt keeps references to argc and argv for the life of the application, so they are static too and
// not locals that die on return.
QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "setupcenter_core_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

class NamedMessages : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
  std::vector<std::string> received;

  // The returned handler keeps a pointer to the fixture, so it may run only while the test is
  // alive. The name in the record comes from the receiving item, not from the spelling used to
  // post: "form", w 7 and l -1 give "form:VURE_ABORT:7:-1".
  TMsgSwitchItem::Notify Record(const std::string& who) {
    return [this, who](TMsgSwitchItem& item, std::int32_t w, std::int32_t l, std::int32_t&) {
      received.push_back(who + ":" + item.MessageName() + ":" + std::to_string(w) + ":" + std::to_string(l));
    };
  }
};

TEST_F(NamedMessages, PostReachesEveryHandlingSwitchInLoadOrder) {
  TMsgSwitch workflow, form, bystander, unloaded;
  workflow.AddMessage("VURE_ABORT", Record("workflow"));
  form.AddMessage("vure_abort", Record("form"));
  bystander.AddMessage("VURE_LICENSETEXT", Record("bystander"));
  unloaded.AddMessage("VURE_ABORT", Record("unloaded"));
  // The form is loaded before the workflow although it was declared and filled after it, so the
  // expected list can tell load order from order of creation. The fourth switch lists the name too
  // but is not loaded and gets nothing.
  form.Loaded();
  workflow.Loaded();
  bystander.Loaded();
  EXPECT_EQ(form.Messages()[0]->MessageName(), "VURE_ABORT");

  EXPECT_TRUE(workflow.Post("vure_abort", 7, -1));
  EXPECT_TRUE(received.empty()) << "handlers run from the event loop";
  PumpMessages();
  EXPECT_EQ(received, (std::vector<std::string>{"form:VURE_ABORT:7:-1", "workflow:VURE_ABORT:7:-1"}));

  // A name the posting switch does not list posts nothing, even when others list it.
  received.clear();
  EXPECT_FALSE(bystander.Post("VURE_ABORT", 0, 0));
  PumpMessages();
  EXPECT_TRUE(received.empty());
}

TEST_F(NamedMessages, ItemsWithoutHandlerConsumeAndNumbersAreShared) {
  TMsgSwitch poster, silent;
  poster.AddMessage("VURE_MODULES_END");
  silent.AddMessage("VURE_MODULES_END");
  EXPECT_EQ(poster.Messages()[0]->MessageNumber(), RegisterWindowMessage("vure_modules_end"));
  // RegisterWindowMessage hands out numbers from 0xC000 upwards, clear of the ranges for system
  // and private window messages.
  EXPECT_GE(poster.Messages()[0]->MessageNumber(), 0xC000u);
  poster.Loaded();
  silent.Loaded();
  EXPECT_TRUE(poster.Post("VURE_MODULES_END", 1, 2));
  PumpMessages();  // consumed without effect
  TMsgSwitchItem empty(nullptr);
  EXPECT_EQ(empty.DisplayName(), "USER_DEFINED_MESSAGE");
  EXPECT_EQ(SetupMessageNames().size(), 39u);
}

TEST_F(NamedMessages, NoSwitchLoadedPostsNothing) {
  TMsgSwitch lonely;
  lonely.AddMessage("VURE_DOWNLOAD");
  // Listing a name is not enough: without Loaded the switch takes no part, and Post reports false.
  EXPECT_FALSE(lonely.Post("VURE_DOWNLOAD", 0, 0));
}

TEST_F(NamedMessages, HandlersRunInsideADelay) {
  TMsgSwitch a;
  a.AddMessage("VURE_DOWNLOAD_DATA", Record("a"));
  a.Loaded();
  // Post only queues the message, so the record can appear only because the delay below runs the
  // event loop while it waits.
  a.Post("VURE_DOWNLOAD_DATA", 100, 0);
  DelayWithMessages(20);
  EXPECT_EQ(received, (std::vector<std::string>{"a:VURE_DOWNLOAD_DATA:100:0"}));
}

}  // namespace
}  // namespace setupcenter
