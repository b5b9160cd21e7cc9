#pragma once
// Lists the texture resources the running program carries (Qt resources under
// ":/textures"), for the texture lookup of the entities. Reading never loads a
// program or library file: a module other than the running program lists
// nothing.
//
// A resource's name is its file name without the extension; its type is the
// position in the table of resource kinds: 1 (bitmap) for a .bmp file, 9 (raw
// data holding a picture) for any other file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {

// Position of a resource type number (1 cursor, 2 bitmap, 3 icon, …) in the table of 21 kinds;
// 21 for a type not in it.
std::uint8_t ResourceTypePosition(std::uint32_t typeNumber);

inline constexpr std::uint8_t kResTypeBitmap = 1;
inline constexpr std::uint8_t kResTypeRawData = 9;
inline constexpr std::uint8_t kResTypeUnknown = 21;

class TZorResource {
 public:
  const std::string& Name() const { return name_; }
  std::uint8_t ResType() const { return resType_; }
  void SetName(const std::string& v) { name_ = v; }
  void SetResType(std::uint8_t v) { resType_ = v; }
  void Assign(const TZorResource& source) {
    name_ = source.name_;
    resType_ = source.resType_;
  }
  // The resource's path in the program's resources (":/textures/<file>").
  const std::string& Path() const { return path_; }
  void SetPath(const std::string& v) { path_ = v; }

 private:
  std::string name_;
  std::uint8_t resType_ = kResTypeUnknown;
  std::string path_;
};

class TZorResourceList {
 public:
  // Index in the list, or -1 (nothing added) for none.
  std::int32_t Add(std::unique_ptr<TZorResource> resource);
  void Clear();
  // First item whose name equals Name exactly (case-sensitive), else -1.
  std::int32_t IndexOfName(const std::string& name) const;
  TZorResource* FindByName(const std::string& name) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  TZorResource* Item(std::int32_t index) const;

 private:
  std::vector<std::unique_ptr<TZorResource>> items_;
};

class TZorResourceReader {
 public:
  // Clears the list, then lists the texture resources when FileName is empty
  // or names the running program; any other file lists nothing.
  void ReadModule(const std::string& fileName);
  TZorResourceList& Resources() { return resources_; }

 private:
  TZorResourceList resources_;
};

}  // namespace cad
