/*
 * Keeps the contacts of one vCard file as rows and hands out copies of the chosen ones; every load
 * replaces the rows, and a refused file leaves them empty.
 */
#include "planner/core/project/VCardImportPresenter.h"

#include <algorithm>
#include <utility>

namespace planner {

std::vector<Caption> VCardImportPresenter::Captions() {
  return {{FormName(), 0, "vCard-Kontakte"}, {"btnImport", 0, "Importieren"}, {"btnCancel", 1100007}};
}

bool VCardImportPresenter::LoadFile(const std::string& path) { return Take(path, ReadVCardFile(path)); }

bool VCardImportPresenter::Take(const std::string& path, VCardResult result) {
  rows_.clear();
  if (!result.Ok()) {
    sink_.ShowMessage({platform::DialogType::Custom, platform::ButtonOK, "", VCardErrorMessage(path, result)});
    return false;
  }
  rows_ = std::move(result.contacts);
  return true;
}

std::vector<VCardContact> VCardImportPresenter::Chosen(std::vector<int> rows) const {
  // std::unique drops only neighbouring repeats, so the sort must come first: {1, 7, 0, 1, -1}
  // becomes {-1, 0, 1, 7}, of which two loaded rows leave 0 and 1.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<VCardContact> chosen;
  for (int row : rows) {
    if (row >= 0 && static_cast<size_t>(row) < rows_.size()) chosen.push_back(rows_[static_cast<size_t>(row)]);
  }
  return chosen;
}

}  // namespace planner
