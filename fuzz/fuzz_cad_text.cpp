// Formatted texts and streamed text formats come with drawings from anywhere.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cad/core/GLZorTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Any text parses into at least one line, every run holding some text.
  cad::TGLTextLines lines(nullptr);
  cad::TGLTextACTextParser(nullptr).ParseText(std::string(bytes), &lines, 2.5);
  if (lines.Count() < 1) __builtin_trap();
  for (std::int32_t l = 0; l < lines.Count(); ++l)
    for (std::int32_t r = 0; r < lines.GetLine(l)->Count(); ++r)
      if (lines.GetLine(l)->GetItem(r)->Text().empty()) __builtin_trap();

  // A stream that is not read leaves the description as it was; one that is
  // read writes back to what it read.
  cad::TGLTextDescription d;
  const std::string before = d.WriteData();
  const auto result = d.ReadData(bytes);
  if (result != cad::TGLTextDescription::TReadResult::Read) {
    if (d.WriteData() != before) __builtin_trap();
  } else {
    cad::TGLTextDescription again;
    if (again.ReadData(d.WriteData()) != cad::TGLTextDescription::TReadResult::Read) __builtin_trap();
    if (again.WriteData() != d.WriteData()) __builtin_trap();
  }
  return 0;
}
