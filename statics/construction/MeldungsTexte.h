#pragma once
// The texts of the messages that construction steps show the user, in the
// language of the calculation that runs on the calling thread.
//
// The calculation engine keeps no text dictionary of its own: the process that
// hosts it installs a text source (the server library installs the compiled-in
// language tables), and each calculation thread names its request language.
// Without a source, or without an entry, a text is empty, and the message is
// still shown rather than failing.

#include <cstdint>
#include <functional>
#include <string>

namespace statics {

// (text id, language 0 German .. 4 Italian) -> text, empty when unknown.
using TTextQuelle = std::function<std::string(int32_t id, uint8_t sprache)>;

// Process-wide; an empty function removes the source. Returns the one before.
TTextQuelle SetTextQuelle(TTextQuelle quelle);

// The language of the calculation on this thread (German until set).
void SetMeldungsSprache(uint8_t sprache);
uint8_t GetMeldungsSprache();

// The text of the id in the calling thread's language.
std::string GetMeldungsText(int32_t id);

// Names a request's language on this thread for one call and restores the one
// before when the call ends: a worker thread serves many requests, each in its
// own language. Only the low byte of the language counts.
class TMeldungsSpracheFuerAufruf {
 public:
  explicit TMeldungsSpracheFuerAufruf(int32_t sprache) : vorher_(GetMeldungsSprache()) {
    SetMeldungsSprache(static_cast<uint8_t>(sprache & 0xFF));
  }
  ~TMeldungsSpracheFuerAufruf() { SetMeldungsSprache(vorher_); }
  TMeldungsSpracheFuerAufruf(const TMeldungsSpracheFuerAufruf&) = delete;
  TMeldungsSpracheFuerAufruf& operator=(const TMeldungsSpracheFuerAufruf&) = delete;

 private:
  uint8_t vorher_;
};

}  // namespace statics
