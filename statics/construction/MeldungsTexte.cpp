/*
 * Fetches message texts from one process-wide source, guarded by a mutex, in a language kept per
 * thread.
 */
#include "statics/construction/MeldungsTexte.h"

#include <mutex>
#include <utility>

namespace statics {

namespace {

std::mutex& QuellenMutex() {
  static std::mutex m;
  return m;
}

TTextQuelle& Quelle() {
  static TTextQuelle quelle;
  return quelle;
}

thread_local uint8_t tSprache = 0;

}  // namespace

TTextQuelle SetTextQuelle(TTextQuelle quelle) {
  std::lock_guard<std::mutex> lock(QuellenMutex());
  return std::exchange(Quelle(), std::move(quelle));
}

void SetMeldungsSprache(uint8_t sprache) { tSprache = sprache; }

uint8_t GetMeldungsSprache() { return tSprache; }

std::string GetMeldungsText(int32_t id) {
  TTextQuelle quelle;
  {
    // Only the copy is made under the lock; the source is called outside it, so it may itself call
    // SetTextQuelle without a deadlock.
    std::lock_guard<std::mutex> lock(QuellenMutex());
    quelle = Quelle();
  }
  if (!quelle) return {};
  try {
    return quelle(id, tSprache);
  } catch (...) {
    return {};  // a message never fails for want of its text
  }
}

}  // namespace statics
