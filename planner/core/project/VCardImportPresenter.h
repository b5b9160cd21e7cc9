#pragma once
// The contact import dialog without widgets: the contacts of a vCard file the
// user picked, shown as rows (name, phone, e-mail) to choose from. A file
// that breaks the format is refused with the line it failed at, through the
// message sink, in German in every language; nothing of it is offered.

#include <vector>

#include "planner/core/common/MessageSink.h"
#include "planner/core/project/Captions.h"
#include "planner/core/project/VCard.h"

namespace planner {

class VCardImportPresenter {
 public:
  explicit VCardImportPresenter(MessageSink& sink) : sink_(sink) {}

  // The form's objectName, its captions and the titles of its three columns.
  static constexpr const char* FormName() { return "TVCardImportForm"; }
  static std::vector<Caption> Captions();
  static std::vector<const char*> ColumnTitles() { return {"Name", "Tel", "EMail"}; }

  // Reads the file into the rows. False when it was refused (the message is
  // shown and the rows are empty).
  bool LoadFile(const std::string& path);

  const std::vector<VCardContact>& Rows() const { return rows_; }

  // The contacts of the chosen rows in row order, each once; rows outside
  // the list are ignored.
  std::vector<VCardContact> Chosen(std::vector<int> rows) const;

 private:
  bool Take(const std::string& path, VCardResult result);

  MessageSink& sink_;
  std::vector<VCardContact> rows_;
};

}  // namespace planner
