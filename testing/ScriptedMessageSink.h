#pragma once
// A message sink for tests: records every message and answers each with the
// next result of its script; once the script is used up it answers the
// default button of the message (OK, else Yes, else the first present).

#include <deque>
#include <initializer_list>
#include <vector>

#include "planner/core/common/MessageSink.h"

namespace testing_support {

class ScriptedMessageSink : public planner::MessageSink {
 public:
  ScriptedMessageSink() = default;
  explicit ScriptedMessageSink(std::initializer_list<int> answers) : script_(answers) {}

  void Answer(int result) { script_.push_back(result); }

  int ShowMessage(const planner::Message& message) override {
    shown_.push_back(message);
    if (script_.empty()) return platform::DefaultResultFor(message.Buttons);
    const int result = script_.front();
    script_.pop_front();
    return result;
  }

  const std::vector<planner::Message>& Shown() const { return shown_; }
  // Answers still waiting in the script.
  size_t Unanswered() const { return script_.size(); }

 private:
  std::deque<int> script_;
  std::vector<planner::Message> shown_;
};

}  // namespace testing_support
