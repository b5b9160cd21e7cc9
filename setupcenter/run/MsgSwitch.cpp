/*
 * Delivers named messages between objects through the Qt event queue. A name becomes a
 * process-wide number, Post queues an event carrying that number for each switch in the shared
 * registry, and the receiving switch finds its item by the number and calls the handler. Names are
 * listed first, then Loaded enters the switch in the registry; until then it can post but receives
 * nothing.
 */
#include "setupcenter/run/MsgSwitch.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/Log.h"

namespace setupcenter {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(std::uint8_t(c)));
  return s;
}

// Raised when a switch posts a name it does not list; caught inside Post.
class EIllegalMessageName : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The static makes Qt hand out the event type once, on first use, so all switches agree on it.
QEvent::Type MessageEventType() {
  static const auto type = QEvent::Type(QEvent::registerEventType());
  return type;
}

class NamedMessageEvent : public QEvent {
 public:
  NamedMessageEvent(std::uint32_t number, std::int32_t w, std::int32_t l)
      : QEvent(MessageEventType()), number(number), wParam(w), lParam(l) {}
  std::uint32_t number;
  std::int32_t wParam, lParam;
};

struct SwitchRegistry {
  std::mutex lock;
  std::vector<TMsgSwitch*> switches;
};

SwitchRegistry& Switches() {
  static SwitchRegistry registry;
  return registry;
}

}  // namespace

// The number is worked out before the insertion: the first name gets 0xC000, the second 0xC001.
// For a name already in the map, emplace changes nothing and the old number is returned.
std::uint32_t RegisterWindowMessage(const std::string& name) {
  static std::mutex lock;
  static std::map<std::string, std::uint32_t> numbers;
  std::lock_guard guard(lock);
  const auto [it, inserted] = numbers.emplace(Upper(name), 0xC000u + std::uint32_t(numbers.size()));
  return it->second;
}

// While designing, only the name is stored and the number stays 0; Loaded registers it once
// Designing is off.
void TMsgSwitchItem::SetMessageName(const std::string& name) {
  name_ = Upper(name);
  if (!name_.empty() && !(owner_ && owner_->Designing)) Register();
}

void TMsgSwitchItem::Register() {
  if (!name_.empty()) number_ = RegisterWindowMessage(name_);
}

TMsgSwitch::TMsgSwitch(QObject* owner) : QObject(owner) {}

// Post holds the same lock while it queues, so after this no event can be posted to the dying
// switch.
TMsgSwitch::~TMsgSwitch() {
  auto& registry = Switches();
  std::lock_guard guard(registry.lock);
  registry.switches.erase(std::remove(registry.switches.begin(), registry.switches.end(), this), registry.switches.end());
}

TMsgSwitchItem& TMsgSwitch::AddMessage(const std::string& name, TMsgSwitchItem::Notify handler) {
  auto item = std::make_unique<TMsgSwitchItem>(this);
  item->SetMessageName(name);
  item->OnReceived = std::move(handler);
  return *messages_.emplace_back(std::move(item));
}

// Call it once: a second entry in the registry would deliver each message twice.
void TMsgSwitch::Loaded() {
  if (Designing) return;
  for (auto& item : messages_) item->Register();
  auto& registry = Switches();
  std::lock_guard guard(registry.lock);
  registry.switches.push_back(this);
  loaded_ = true;
}

// The name is looked up in the sender's own list, not the target's, so either every loaded switch
// gets an event or none does. postEvent takes ownership of the event and only queues it; no
// handler runs inside this call, so a handler may itself post without deadlocking on the registry
// lock.
bool TMsgSwitch::Post(const std::string& name, std::int32_t wParam, std::int32_t lParam) {
  bool result = false;
  auto& registry = Switches();
  std::lock_guard guard(registry.lock);
  const std::string wanted = Upper(name);
  for (TMsgSwitch* target : registry.switches) {
    try {
      const auto it = std::find_if(messages_.begin(), messages_.end(),
                                   [&](const auto& item) { return item->MessageName() == wanted; });
      if (it == messages_.end()) throw EIllegalMessageName("Windowsnachricht " + name + " nicht verfügbar!");
      QCoreApplication::postEvent(target, new NamedMessageEvent((*it)->MessageNumber(), wParam, lParam));
      result = true;
    } catch (const std::exception&) {
      // The name is not this switch's to post; nothing is sent.
    }
  }
  return result;
}

bool TMsgSwitch::event(QEvent* event) {
  if (event->type() != MessageEventType()) return QObject::event(event);
  const auto* message = static_cast<NamedMessageEvent*>(event);
  // The first item with the number takes the message; a later duplicate is not reached. A listed
  // name without a handler still counts as handled.
  for (auto& item : messages_) {
    if (item->MessageNumber() != message->number) continue;
    if (item->OnReceived) {
      std::int32_t result = 0;
      try {
        item->OnReceived(*item, message->wParam, message->lParam, result);
      } catch (const std::exception& e) {
        // Qt does not support exceptions leaving an event handler, so the failure ends here.
        platform::LogLine(std::string("message handler of ") + item->MessageName() + " failed: " + e.what());
      }
    }
    return true;
  }
  return QObject::event(event);
}

const std::vector<std::string>& SetupMessageNames() {
  static const std::vector<std::string> names = {
      "VURE_PROOF_CONNECTION",      "VURE_PROOF_CONNECTION_END",   "VURE_FRMCONNECT_STATE",
      "VURE_FRMCONNECT_ERROR",      "VURE_FRMCONNECT_RESPONSECODE", "VURE_SETALLCOUNT",
      "VURE_SETALLPOSITION",        "VURE_LICENSETEXT",            "VURE_ABORT",
      "VURE_LICENSEDECLINED",       "VURE_LICENSE_END",            "VURE_IEPROGINFO_DOWNLOAD",
      "VURE_IEPROGINFO_PROGRESS",   "VURE_IEPROGINFO_COMPLETE",    "VURE_IEPROGINFO_DOWNLOAD_END",
      "VURE_OPTIONAL_FILES",        "VURE_OPTIONAL_FILES_START",   "VURE_OPTIONAL_FILES_END",
      "VURE_STATUSTEXT",            "VURE_DOWNLOAD",               "VURE_DOWNLOAD_START",
      "VURE_DOWNLOAD_END",          "VURE_DOWNLOAD_PROGRESS",      "VURE_DOWNLOAD_PROGRESSALL",
      "VURE_DOWNLOAD_COMPLETE",     "VURE_DOWNLOAD_DATA",          "VURE_DOWNLOAD_BEGINTRANSACT",
      "VURE_DOWNLOAD_FILE",         "VURE_CANCEL_DOWNLOAD",        "VURE_VERIFICATION_START",
      "VURE_VERIFICATION_END",      "VURE_INSTALLATION_START",     "VURE_INSTALLATION_END",
      "VURE_MODULES_START",         "VURE_MODULES_END",            "VURE_VERIFICATION_PROGRESS",
      "VURE_INSTALLATION_PROGRESS", "VURE_MODULES_PROGRESS",       "VURE_REMOVE_TEMPORARY_FILES"};
  return names;
}

}  // namespace setupcenter
