/*
 * Passes read failures upward without showing one twice, and counts reader nesting per thread.
 */
#include "objectstore/StoreReading.h"

namespace {
thread_local int readNesting = 0;
}

void RethrowReadFailure(const std::string& text) {
  try {
    throw;
  } catch (const EKellsetReported&) {
    throw;
  } catch (const EKellsetError& e) {
    if (ShowStoreErrors) throw EKellsetReported(e.what());
    throw EKellsetReadError(e.what());
  } catch (...) {
    ReportReadFailure(text);
  }
}

TReadNestingGuard::TReadNestingGuard() {
  // Checked before counting, because a throwing constructor gets no destructor call to undo the
  // increment.
  if (readNesting >= kMaxReadNesting) throw EStreamReadError(storemsg::StreamReadError);
  ++readNesting;
}

TReadNestingGuard::~TReadNestingGuard() { --readNesting; }
