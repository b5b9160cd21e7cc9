#pragma once
// The overall progress of a setup run: eleven phases, each weighted by a fixed
// share; the overall percentage is the weighted sum over all phases.

#include <functional>
#include <string>
#include <vector>

namespace setupcenter {

class TProgressCollection;

class TProgressItem {
 public:
  std::string Name;
  int Part = 20;
  int Max = 100;
  int Position = 0;
  // Round(Position * Part / Max), halves to even; 0 when Max is 0.
  int Percent() const;
  std::string DisplayName() const { return Name.empty() ? "TProgressItem" : Name; }
};

class TProgressCollection {
 public:
  using ProgressEvent = std::function<void(TProgressCollection& sender, int percent)>;

  explicit TProgressCollection(void* owner = nullptr) : owner_(owner) {}

  TProgressItem& Add();
  TProgressItem& Items(std::size_t index) { return items_.at(index); }
  std::size_t Count() const { return items_.size(); }
  void* GetOwner() const { return owner_; }

  // Reports one phase by name (ASCII letters compared without case); a
  // negative maximum keeps the old one. An unknown name changes nothing.
  void SetProgress(const std::string& name, int position, int maximum);
  int CalcPercent() const;
  void Recalc();
  int Percent() const { return percent_; }

  ProgressEvent OnProgress;

 private:
  void* owner_;
  std::vector<TProgressItem> items_;
  int percent_ = 0;
};

// The eleven phases of a run with their shares, in order.
void AddSetupPhases(TProgressCollection& phases);

}  // namespace setupcenter
