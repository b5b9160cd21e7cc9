#pragma once
// Helpers of the setup center's tests: files as bytes, containers in memory,
// and a snapshot of a folder tree to show that nothing in it changed.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/TestSupport.h"
#include "setupcenter/core/ZlibHandler.h"

namespace setupcenter::test {

using Bytes = std::vector<std::uint8_t>;
using platform::test::TempFolder;

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A container of `content` under the header name `name`, built in memory.
inline std::string ContainerOf(const std::string& content, const std::string& name = "data.bin") {
  std::istringstream in(content);
  std::stringstream out;
  TZlibFileInfo info;
  info.Name = name;
  info.Attr = kAttrArchive;
  info.Time = ToDosDateTime(1700000000);
  if (DeflateToContainer(in, out, info) != kContainerDone) throw std::runtime_error("packing failed");
  return out.str();
}

// Every entry below a folder with its kind and content ("L" + target for links).
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
  std::map<std::string, std::string> result;
  if (!std::filesystem::exists(root)) return result;
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::recursive_directory_iterator(); ++it) {
    const auto rel = std::filesystem::relative(it->path(), root).string();
    if (it->is_symlink())
      result[rel] = "L" + std::filesystem::read_symlink(it->path()).string();
    else if (it->is_directory())
      result[rel] = "D";
    else
      result[rel] = "F" + ReadBytes(it->path());
  }
  return result;
}

}  // namespace setupcenter::test
