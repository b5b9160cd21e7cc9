#pragma once
// Named messages: every step of a setup run, every progress report and every
// user action is a message with a name ("VURE_" + step) and two 32-bit
// arguments that one component posts and every switch of the process
// receives. A switch lists the names it posts or handles and binds a handler
// to those it handles; a post reaches every loaded switch, each runs its own
// handler on the thread the switch lives on, from the Qt event loop.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace setupcenter {

class TMsgSwitch;

class TMsgSwitchItem {
 public:
  using Notify = std::function<void(TMsgSwitchItem& sender, std::int32_t wParam, std::int32_t lParam, std::int32_t& result)>;

  explicit TMsgSwitchItem(TMsgSwitch* owner) : owner_(owner) {}

  const std::string& MessageName() const { return name_; }
  // Stored in upper case; a name is registered at once unless the switch is being designed.
  void SetMessageName(const std::string& name);
  std::uint32_t MessageNumber() const { return number_; }
  std::string DisplayName() const { return name_.empty() ? "USER_DEFINED_MESSAGE" : name_; }
  void Register();

  Notify OnReceived;

 private:
  TMsgSwitch* owner_;
  std::string name_;
  std::uint32_t number_ = 0;
};

class TMsgSwitch : public QObject {
 public:
  explicit TMsgSwitch(QObject* owner = nullptr);
  ~TMsgSwitch() override;

  // The Messages collection.
  TMsgSwitchItem& AddMessage(const std::string& name, TMsgSwitchItem::Notify handler = {});
  std::vector<std::unique_ptr<TMsgSwitchItem>>& Messages() { return messages_; }

  // Registers the names and enters the switch in the process's registry; only
  // a loaded switch receives.
  void Loaded();
  bool Designing = false;

  // Posts to every loaded switch a name this switch lists (letter case
  // ignored). A name it does not list posts nothing and gives false. True when
  // the last post succeeded. Callable from any thread.
  bool Post(const std::string& name, std::int32_t wParam, std::int32_t lParam);

 protected:
  bool event(QEvent* event) override;

 private:
  std::vector<std::unique_ptr<TMsgSwitchItem>> messages_;
  bool loaded_ = false;
};

// The process-wide number of a message name (letter case ignored), from
// 0xC000 on, the same for equal names as long as the process lives.
std::uint32_t RegisterWindowMessage(const std::string& name);

// The names of the setup center's messages, in the order the workflow lists them.
const std::vector<std::string>& SetupMessageNames();

}  // namespace setupcenter
