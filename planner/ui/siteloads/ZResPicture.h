#pragma once
// The planner's compressed picture resources: the zone maps of the load
// pages and the terrain sketches of the exposed-site page, each a zlib stream
// of a complete BMP file, compiled into the library. A picture is
// decompressed only when a page shows it.

#include <cstddef>
#include <span>
#include <stdexcept>

class QImage;
class QString;

namespace planner::ui {

struct ZResource {
  const char* name;  // upper case
  const unsigned char* data;
  size_t size;
};

// Every resource of the library (generated at build time).
std::span<const ZResource> ZResources();

// The resource name is unknown, or its stream or bitmap is damaged.
class EZResError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fills `picture` from the named resource; names are looked up without
// regard to case. Raises EZResError and leaves the picture as it was when the
// name is no resource or its content cannot be read.
void LoadZResPicture(const QString& name, QImage& picture);

}  // namespace planner::ui
