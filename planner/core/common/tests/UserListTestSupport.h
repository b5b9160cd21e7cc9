/*
 * Gives a test a temporary root folder and records the text of each message shown while the
 * fixture lives, answering OK so that the test runs on without a user.
 */
#pragma once
// A hermetic application-data folder and the messages shown while a test runs.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/UiHook.h"
#include "platform/tests/TestSupport.h"

namespace planner::test {

class UserListFixture {
 public:
  UserListFixture() {
    previous_ = platform::SetMessageHandler([this](const std::string& text, platform::DialogType, unsigned, int) {
      messages_.push_back(text);
      return platform::ResultOK;
    });
  }
  ~UserListFixture() { platform::SetMessageHandler(previous_); }
  // The handler captures this, so a copy would not receive messages and would restore the earlier
  // handler twice.
  UserListFixture(const UserListFixture&) = delete;
  UserListFixture& operator=(const UserListFixture&) = delete;

  // Where the user's lists live: <root>/home/AppData/Trelmar.
  std::filesystem::path TrelmarFolder() const { return temp_.Path() / "home" / "AppData" / "Trelmar"; }
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  platform::test::TempFolder temp_;
  // Must stay below temp_, whose path it reads while the members are initialised.
  platform::test::ScopedEnvironment root_{"ROOFPLAN_ROOT", temp_.Path().string()};
  platform::MessageHandler previous_;
  std::vector<std::string> messages_;
};

}  // namespace planner::test
