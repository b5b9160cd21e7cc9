/*
 * Two scope guards save global state on construction and put it back on destruction, so a test
 * that returns early or throws still undoes its changes.
 */
#pragma once
// Test helpers: capture the messages the store shows, and restore the
// process-wide switches a test changes.

#include <string>
#include <vector>

#include "objectstore/StoreBase.h"
#include "platform/Locale.h"

class CapturedMessages {
 public:
  CapturedMessages() {
    previous_ = StoreMessageHook;
    // The hook holds this object's address, which is why copying is deleted. Each call gets 1 as
    // its answer, with nothing displayed.
    StoreMessageHook = [this](const std::string& text, platform::DialogType type, unsigned, int) {
      texts.push_back(text);
      types.push_back(type);
      return 1;
    };
  }
  // Nested captures must end in reverse order, or a hook to a dead object is reinstalled.
  ~CapturedMessages() { StoreMessageHook = previous_; }
  CapturedMessages(const CapturedMessages&) = delete;
  CapturedMessages& operator=(const CapturedMessages&) = delete;

  // The part must lie within one message; matches never span two.
  bool Contains(const std::string& part) const {
    for (const auto& t : texts) {
      if (t.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Filled in step with types; clearing only one breaks the index pairing.
  std::vector<std::string> texts;
  std::vector<platform::DialogType> types;

 private:
  TStoreMessageHook previous_;
};

// Restores the store switches and the locale when a test ends.
class SwitchGuard {
 public:
  // Only takes the snapshot; the test sets the switches afterwards.
  SwitchGuard()
      : store_(ShowStoreErrors),
        index_(ShowIndexErrors),
        range_(ShowRangeMessages),
        method_(CompressionMethod),
        limit_(ObjectTypeLimit),
        locale_(platform::CurrentLocale()) {}
  ~SwitchGuard() {
    ShowStoreErrors = store_;
    ShowIndexErrors = index_;
    ShowRangeMessages = range_;
    CompressionMethod = method_;
    ObjectTypeLimit = limit_;
    platform::SetCurrentLocale(locale_);
  }
  SwitchGuard(const SwitchGuard&) = delete;
  SwitchGuard& operator=(const SwitchGuard&) = delete;

 private:
  bool store_, index_, range_;
  uint8_t method_, limit_;
  platform::LocaleSettings locale_;
};
