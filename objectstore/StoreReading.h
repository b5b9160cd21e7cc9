#pragma once
// Failure handling shared by the record readers of number lists and property
// lists, and a guard against records nested deeper than any real data is.

#include <string>

#include "objectstore/StoreBase.h"

// Call from inside a catch block, after the reader has emptied what it was
// filling. A failure already shown (EKellsetReported) travels on unchanged.
// Another store error is not shown again: it travels on as EKellsetReported
// (ShowStoreErrors on) or as EKellsetReadError with its own text. Any other
// failure (a short stream, a damaged size) is reported with `text` through
// ReportReadFailure.
[[noreturn]] void RethrowReadFailure(const std::string& text);

// How deeply property lists may nest inside each other while a stream is read
// (tables in table rows, multi-lists holding objects with properties). Real
// data stays far below; a damaged or hostile stream must not exhaust the stack.
constexpr int kMaxReadNesting = 64;

// Counts the nesting of list readers on this thread; raises EStreamReadError
// when a reader would go deeper than kMaxReadNesting.
class TReadNestingGuard {
 public:
  TReadNestingGuard();
  ~TReadNestingGuard();
  TReadNestingGuard(const TReadNestingGuard&) = delete;
  TReadNestingGuard& operator=(const TReadNestingGuard&) = delete;
};
