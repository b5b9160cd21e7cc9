#pragma once
// A calculation service for the planner's tests: answers from a script and
// records every call. The Pendix enumeration answers `configurations`
// unchecked configurations; the single check marks its configuration checked
// (proof state 1) and numbers it with the service object that checked it.
// A configuration whose property kFailHere is set makes the check raise.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "planner/core/shell/CalcService.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/ObjectListVariant.h"
#include "statics/model/PlanungsParameter.h"

namespace testing_support {

class FakeCalculation {
 public:
  static constexpr int32_t kIndex = 5900;        // the configuration's index in the answer
  static constexpr int32_t kCheckedBy = 5901;    // the service object that checked it
  static constexpr int32_t kFailHere = 5902;     // the check of this configuration raises

  struct Call {
    std::string method;
    planner::CalcArguments args;
    platform::Variant request;
  };

  // Configurations the enumeration and calcAllPosibilities answer.
  int configurations = 3;
  // Proof state of the configurations calcAllPosibilities answers.
  int32_t calculatedState = 1;
  // Non-empty: every call of these two raises with this text.
  std::string failure;
  // Non-empty: the raw answer of both (for unreadable answers).
  platform::Variant rawAnswer;
  // Indices whose single check raises with "Prüfung abgebrochen".
  std::vector<int32_t> failingChecks;
  // Runs on the worker thread before a configuration is checked (its index).
  std::function<void(int32_t)> beforeCheck;

  planner::CalculationFactory Factory() {
    return [this](bool local) -> std::unique_ptr<planner::CalculationService> {
      const int number = ++objects;
      {
        const std::lock_guard<std::mutex> lock(mutex);
        locals.push_back(local);
      }
      return std::make_unique<Service>(*this, local, number);
    };
  }

  std::vector<Call> Calls() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return calls;
  }
  int CallsOf(const std::string& method) const {
    int n = 0;
    for (const Call& c : Calls()) n += c.method == method;
    return n;
  }

  std::atomic<int> objects{0};
  std::vector<bool> locals;  // the mode of every object made, guarded by `mutex`

 private:
  class Service final : public planner::CalculationService {
   public:
    Service(FakeCalculation& owner, bool, int number) : owner_(owner), number_(number) {}

    platform::Variant calcAllPosibilities(const platform::Variant& request, const planner::CalcArguments& a) override {
      owner_.Record("calcAllPosibilities", a, request);
      return owner_.Answer(owner_.calculatedState);
    }
    platform::Variant createAllPendixPosibilities(const platform::Variant& request,
                                                  const planner::CalcArguments& a) override {
      owner_.Record("createAllPendixPosibilities", a, request);
      return owner_.Answer(0);
    }
    platform::Variant CalcSingleConfiguration(const platform::Variant& request, const platform::Variant& list,
                                              const planner::CalcArguments& a) override {
      owner_.Record("CalcSingleConfiguration", a, request);
      std::unique_ptr<TUniversalList> one = statics::LoadObjectList(list);
      if (one->Count() != 1) throw std::runtime_error("nicht genau eine Konfiguration");
      TUniversalObject* k = one->At(0);
      int32_t index = -1;
      k->GetShortLongInt(kIndex, index);
      if (owner_.beforeCheck) owner_.beforeCheck(index);
      for (int32_t failing : owner_.failingChecks) {
        if (failing == index) throw std::runtime_error("Prüfung abgebrochen");
      }
      statics::SetNachgewiesen(k, 1);
      k->SetShortLongInt(number_, kCheckedBy);
      return statics::SaveObjectList(*one);
    }

   private:
    FakeCalculation& owner_;
    int number_;
  };

  void Record(const char* method, const planner::CalcArguments& a, const platform::Variant& request) {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      calls.push_back({method, a, request});
    }
  }

  platform::Variant Answer(int32_t state) {
    if (!failure.empty()) throw std::runtime_error(failure);
    if (!rawAnswer.IsEmpty()) return rawAnswer;
    statics::TKonfigurationen list;
    for (int i = 0; i < configurations; ++i) {
      TUniversalObject* k = list.AddKonfiguration();
      k->SetShortLongInt(i, kIndex);
      statics::SetNachgewiesen(k, state);
      // A module row, so a copy that drops children shows.
      k->ProvideChildren()->Add(nullptr, 5000, "Modulkoords");
    }
    return statics::SaveObjectList(list);
  }

  mutable std::mutex mutex;
  std::vector<Call> calls;
};

}  // namespace testing_support
