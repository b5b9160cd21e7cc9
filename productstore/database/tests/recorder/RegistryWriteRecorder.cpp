// Preloaded into a program under test: every time a registry hive file
// HKCR.json is replaced, a copy of the new content is kept as
// $ROOFPLAN_TEST_HIVE_RECORD_DIR/step-N.json before the replacement, so a
// test can follow the order in which the program changed the registry.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool EndsWith(const char* text, const char* suffix) {
  const size_t n = std::strlen(text);
  const size_t m = std::strlen(suffix);
  return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

void Keep(const char* from, const char* folder) {
  static int step = 0;
  char target[4096];
  std::snprintf(target, sizeof target, "%s/step-%03d.json", folder, ++step);
  const int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  const int out = open(target, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out >= 0) {
    char buffer[65536];
    for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;) {
      if (write(out, buffer, static_cast<size_t>(n)) != n) break;
    }
    close(out);
  }
  close(in);
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  const char* folder = std::getenv("ROOFPLAN_TEST_HIVE_RECORD_DIR");
  if (folder && from && to && EndsWith(to, "/HKCR.json")) Keep(from, folder);
  return real(from, to);
}
