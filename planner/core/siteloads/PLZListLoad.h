#pragma once
// Loading the German postcode table (TPLZList) for the postcode search: from
// the local data file "cplz.cdb" of the shared data folder, or from the
// product database server online, at once or by the list's loader thread so
// that the load page appears before the table has arrived. The list's
// Loaded() stays false until its items are in place; in a background load the
// items are handed over on the user-interface thread.
//
// The online table decides snow and wind loads: it comes only over the
// checked transport of the online connection, and an answer that is not a
// whole postcode table leaves the list empty with a clear message, never half
// filled. A server that does not answer within the timeout ends the load;
// a page that closes while its loader waits abandons it at once, and the late
// answer is dropped.

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Variant.h"
#include "productstore/DBWlzSlz_.h"

namespace planner {

class MessageSink;

// A postcode table that could not be loaded online; the text says why, and
// is empty when the object store has shown its own.
class EPLZListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PLZListQuellen {
  // Fills the list from the local file; raises with a text naming the file
  // when it is missing, unreadable or of another kind.
  std::function<void(TUniversalList& list)> lokal;
  // The server's answer to `getplzliste`: an object-store Variant. Raises when
  // the server cannot be reached or the call fails there. Runs on a worker
  // thread in a background load.
  std::function<platform::Variant()> online;
  // Runs a closure later on the user-interface thread.
  TPLZList::TPost post;
};

// How long the online table may take (connection and answer).
inline constexpr std::chrono::seconds kPLZVerbindungsTimeout{10};
inline constexpr std::chrono::seconds kPLZAntwortTimeout{60};

// The program's sources: the shared data folder and the configured online
// server (class DBConn), with the timeouts above.
PLZListQuellen StandardPLZListQuellen(TPLZList::TPost post);

// Loads the table:
// - local: from the file; a failure is shown through `sink`, the list stays
//   empty and counts as loaded (the search then shows no line);
// - online without `background`: from the server at once; a failure raises
//   EPLZListError and the list stays empty and not loaded;
// - online with `background`: starts the list's loader and returns. A server
//   that cannot be reached ends the load quietly; an answer that is no
//   postcode table is reported through the platform's message hook. Loaded()
//   stays false in both cases.
void LoadPLZList(TPLZList& list, bool local, bool background, const PLZListQuellen& quellen, MessageSink& sink);

// Reads a server answer into `table`: true when it is a whole postcode table
// (every item of the postcode kind). Otherwise the table is empty and `fehler`
// holds the text to show (empty when the object store has shown its own).
bool LesePLZAntwort(const platform::Variant& antwort, TUniversalList& table, std::string& fehler);

}  // namespace planner
