/*
 * Builds the list of texture resources. ReadModule empties the list, checks that the requested
 * module is the running program, then walks the Qt resource tree and adds one typed entry per file
 * in path order. The list owns its entries and finds them by a linear search.
 */
#include "cad/scene/ZorResXPlorer.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace cad {

std::uint8_t ResourceTypePosition(std::uint32_t typeNumber) {
  static const std::uint32_t table[21] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22, 23, 24};
  // The table skips 13, 15 and 18, so position is not simply number minus one: 2 gives 1 and 10
  // gives 9, but 14 gives 12, and 13 gives 21 for unknown.
  const auto* it = std::find(std::begin(table), std::end(table), typeNumber);
  return it == std::end(table) ? kResTypeUnknown : static_cast<std::uint8_t>(it - std::begin(table));
}

std::int32_t TZorResourceList::Add(std::unique_ptr<TZorResource> resource) {
  if (!resource) return -1;
  items_.push_back(std::move(resource));
  return Count() - 1;
}

void TZorResourceList::Clear() {
  while (!items_.empty()) items_.pop_back();
}

std::int32_t TZorResourceList::IndexOfName(const std::string& name) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)]->Name() == name) return i;
  return -1;
}

// A name not found gives index -1, which Item turns into nullptr.
TZorResource* TZorResourceList::FindByName(const std::string& name) const { return Item(IndexOfName(name)); }

// The list keeps ownership. The pointer survives later Add calls, since only the unique_ptr moves,
// but not Clear.
TZorResource* TZorResourceList::Item(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

namespace {

bool IsRunningProgram(const std::string& fileName) {
  if (fileName.empty()) return true;
  std::error_code ec;
  // Resolving both paths makes links and relative names compare equal. Where /proc is absent this
  // fails and only the empty name is accepted.
  const auto self = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return false;
  const auto other = std::filesystem::canonical(fileName, ec);
  return !ec && other == self;
}

}  // namespace

void TZorResourceReader::ReadModule(const std::string& fileName) {
  // Cleared before the check, so a refused module leaves an empty list rather than the previous
  // one.
  resources_.Clear();
  if (!IsRunningProgram(fileName)) return;
  QDirIterator it(QStringLiteral(":/textures"), QDir::Files, QDirIterator::Subdirectories);
  std::vector<QString> paths;
  while (it.hasNext()) paths.push_back(it.next());
  // Fixes the order, which matters because a name lookup returns the first match: with wood.bmp
  // and wood.png, both named "wood", the .bmp is found.
  std::sort(paths.begin(), paths.end());
  for (const QString& path : paths) {
    const QFileInfo info(path);
    auto resource = std::make_unique<TZorResource>();
    resource->SetName(info.completeBaseName().trimmed().toStdString());
    const bool bitmap = info.suffix().compare(QStringLiteral("bmp"), Qt::CaseInsensitive) == 0;
    resource->SetResType(ResourceTypePosition(bitmap ? 2 : 10));
    resource->SetPath(path.toStdString());
    resources_.Add(std::move(resource));
  }
}

}  // namespace cad
