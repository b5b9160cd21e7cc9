#pragma once
// Helpers of the calculation server tests: registering the library, building
// request and configuration Variants, and a small postcode file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/Variant.h"
#include "productstore/DBWlzSlz_.h"
#include "testing/com/ComTestSupport.h"

namespace calctest {

inline bool RunRegsvr(bool unregister, const std::string& library = ROOFPLAN_STATICSENGINE_PATH) {
  std::vector<std::string> argv{ROOFPLAN_REGSVR_PATH};
  if (unregister) argv.push_back("-u");
  argv.push_back(library);
  std::string output;
  const bool ok = comtest::RunProgram(argv, &output) == 0;
  EXPECT_TRUE(ok) << output;
  return ok;
}

// A request list with the four sections; only their names and ids matter here.
inline platform::Variant RequestVariant() {
  TUniversalList request;
  request.Add(nullptr, 90000, "Haus");
  request.Add(nullptr, 80000, "Lasten");
  request.Add(nullptr, 100000, "Planung");
  request.Add(nullptr, 70000, "Exponiert");
  return request.SaveToVariant(true, "", 0);
}

// A configurations list of `count` configurations named "K1", "K2", ...
inline platform::Variant ConfigurationsVariant(int count) {
  TUniversalList list;
  for (int i = 1; i <= count; ++i) {
    TUniversalObject* k = list.Add(nullptr, 20013, "K" + std::to_string(i));
    k->SetShortDouble(0.25 * i, 10058);
  }
  return list.SaveToVariant(true, "", 0);
}

// Bytes that are no object-store Variant.
inline platform::Variant MalformedVariant() { return platform::Variant(platform::ByteArray{1, 2, 3, 4, 5, 6, 7, 8}); }

// Writes a postcode file: "26123" snow 2 / wind 4a in the lowlands,
// "80331" snow 3 / wind 1 outside them.
inline void WritePostcodeFile(const std::filesystem::path& path) {
  TPLZList list;
  auto add = [&](const char* plz, const char* slz, const char* wlz, bool tief) {
    TUniversalObject* item = TPLZList::NewItem(list);
    TPLZList::SetPLZ(item, plz);
    TPLZList::SetSLZ(item, slz);
    TPLZList::SetWLZ(item, wlz);
    TPLZList::SetFussnote3(item, tief);
  };
  add("26123", "2", "4a", true);
  add("80331", "3", "1", false);
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(list.SaveToFile(path.string(), true, "", false, 0));
}

}  // namespace calctest
