// Arbitrary bytes as a setup container: the check and the extraction must end
// in a result code without writing more than the header promises, and any
// bytes packed into a container must extract back to themselves.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "setupcenter/core/ZlibHandler.h"

namespace {

// Counts what an extraction writes instead of keeping it.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t count = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count += std::size_t(n);
    return n;
  }
  int_type overflow(int_type c) override {
    ++count;
    return c;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace setupcenter;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::istringstream in(bytes);
    TZlibFileInfo info;
    if (CheckContainer(in, info) == kContainerDone) {
      CountingBuffer sink;
      std::ostream out(&sink);
      InflateContainer(in, info, out, 4096);
      if (info.Size >= 0 && sink.count > std::size_t(info.Size)) __builtin_trap();
    }
  }
  {
    std::istringstream in(bytes);
    std::stringstream container;
    TZlibFileInfo info;
    info.Name = "fuzz.bin";
    if (DeflateToContainer(in, container, info, TCompressionLevel::Fastest, 4096) != kContainerDone) __builtin_trap();
    const std::string packed = container.str();
    std::istringstream again(packed);
    TZlibFileInfo read;
    if (CheckContainer(again, read) != kContainerDone) __builtin_trap();
    std::ostringstream out;
    if (InflateContainer(again, read, out, 4096) != kContainerDone || out.str() != bytes) __builtin_trap();
  }
  return 0;
}
