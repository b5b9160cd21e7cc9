#pragma once
// What the site-load presenter tests share: the German texts, a project with
// a house, a small postcode table, and a queue standing in for the
// user-interface thread of a background load.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "objectstore/UniObject.h"
#include "planner/core/project/Captions.h"
#include "productstore/DBWlzSlz_.h"
#include "statics/model/HausParameterList.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::test {

using ScriptedSink = testing_support::ScriptedMessageSink;

inline TextSource GermanTexts() {
  static const std::map<int32_t, std::string> texts = [] {
    std::map<int32_t, std::string> m;
    for (const languages::TextRow& row : languages::TextTable_DEU()) m[row.id] = std::string(row.text);
    return m;
  }();
  return [](int32_t id) {
    const auto found = texts.find(id);
    return found == texts.end() ? std::string() : found->second;
  };
}

struct PostcodeRow {
  const char* plz;
  const char* slz;
  const char* wlz;
  const char* stadt;
  bool tiefland;
};

// A few rows of our own: zone "2"/"1" inland, the coast, an island, the
// lowlands, a twice listed postcode, and towns holding an 8.
inline const std::vector<PostcodeRow>& SamplePostcodes() {
  static const std::vector<PostcodeRow> rows = {
      {"34117", "2", "1", "Kassel", false},
      {"80331", "1a", "1", "München", false},
      {"18055", "2", "4a", "Rostock", true},
      {"26486", "2", "4b", "Wangerooge", false},
      {"83471", "3", "2", "Berchtesgaden", false},
      {"81929", "1a", "1", "München", false},
      {"04109", "2", "2", "Leipzig 8", false},
      {"34117", "3", "4", "Kassel (zweite Zeile)", false},
      {"10115", "2", "2", "Berlin", true},
  };
  return rows;
}

inline void FillPostcodes(TUniversalList& list, const std::vector<PostcodeRow>& rows = SamplePostcodes()) {
  for (const PostcodeRow& row : rows) {
    TUniversalObject* item = TPLZList::NewItem(list);
    TPLZList::SetPLZ(item, row.plz);
    TPLZList::SetSLZ(item, row.slz);
    TPLZList::SetWLZ(item, row.wlz);
    TPLZList::SetStadt(item, row.stadt);
    TPLZList::SetFussnote3(item, row.tiefland);
  }
}

// A project whose house is a duopitch roof of 30 degrees, 8 m high.
struct GermanProject {
  GermanProject() {
    statics::SetDachform(Haus(), 3);
    statics::SetTraufwinkel(Haus(), 30.0);
    statics::SetGebaeudehoehe(Haus(), 8000.0);
  }
  TUniversalObject* Lasten() const { return project.GetLastparameter(); }
  TUniversalObject* Haus() const { return project.GetHausparameter(); }
  TUniversalObject* Exponiert() const { return project.GetExponierteLage(); }
  TUniversalList* Konfigurationen() const { return project.GetKonfigurationen(); }
  void AddConfiguration() const { Konfigurationen()->Add(nullptr, 1, "Konfiguration"); }

  TProjectData project;
};

// The message sink's messages as pairs of text ids (0 for a text of no id in `ids`).
inline std::vector<std::pair<int32_t, int32_t>> ShownIds(const ScriptedSink& sink, std::initializer_list<int32_t> ids) {
  std::vector<std::pair<int32_t, int32_t>> shown;
  const TextSource texts = GermanTexts();
  for (const Message& m : sink.Shown()) {
    int32_t instruction = 0, text = 0;
    for (int32_t id : ids) {
      if (m.Instruction == texts(id)) instruction = id;
      if (m.Text == texts(id)) text = id;
    }
    shown.emplace_back(instruction, text);
  }
  return shown;
}

// Closures posted to "the user-interface thread", run when the test says.
class UiQueue {
 public:
  TPLZList::TPost Post() {
    return [this](std::function<void()> run) {
      const std::lock_guard<std::mutex> lock(mutex_);
      posted_.push_back(std::move(run));
    };
  }
  size_t Size() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return posted_.size();
  }
  void RunAll() {
    std::vector<std::function<void()>> runs;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      runs.swap(posted_);
    }
    for (auto& run : runs) run();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace planner::test
