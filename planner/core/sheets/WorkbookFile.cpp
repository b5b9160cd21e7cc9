#include "planner/core/sheets/WorkbookFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace planner::sheets {

WorkbookFile::WorkbookFile(std::string path) : path_(std::move(path)) {
  // mkstemp reserves a fresh name in the target's folder, so the final rename
  // stays on one file system and replaces the target in one step.
  std::string pattern = path_ + ".XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) Fail(std::strerror(errno));
  // mkstemp makes the file private; the workbook gets the rights of any new file.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  ::close(fd);
  temporary_ = pattern;
  lxw_workbook_options options{};
  options.constant_memory = 0;
  book_ = workbook_new_opt(temporary_.c_str(), &options);
  if (book_ != nullptr) sheet_ = workbook_add_worksheet(book_, nullptr);
  if (sheet_ == nullptr) {
    // The destructor does not run for a constructor that fails.
    if (book_ != nullptr) workbook_close(book_);
    book_ = nullptr;
    std::remove(temporary_.c_str());
    Fail("Die Arbeitsmappe konnte nicht angelegt werden.");
  }
}

WorkbookFile::~WorkbookFile() {
  if (book_ != nullptr) {
    // libxlsxwriter frees a workbook only through closing it; its file is the
    // temporary one, removed below.
    workbook_close(book_);
  }
  if (!temporary_.empty()) std::remove(temporary_.c_str());
}

void WorkbookFile::Fail(const std::string& why) const {
  throw EWorkbookWriteError("Die Datei \"" + path_ + "\" konnte nicht geschrieben werden: " + why);
}

lxw_format* WorkbookFile::NewFormat() {
  lxw_format* format = workbook_add_format(book_);
  if (format == nullptr) Fail("zu wenig Speicher");
  return format;
}

void WorkbookFile::Check(lxw_error error) const {
  if (error != LXW_NO_ERROR) Fail(lxw_strerror(error));
}

void WorkbookFile::Close() {
  lxw_workbook* book = book_;
  book_ = nullptr;
  const lxw_error error = workbook_close(book);
  if (error != LXW_NO_ERROR) Fail(lxw_strerror(error));
  std::error_code ec;
  std::filesystem::rename(temporary_, path_, ec);
  if (ec) Fail(ec.message());
  temporary_.clear();
}

size_t TextWidth(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace planner::sheets
