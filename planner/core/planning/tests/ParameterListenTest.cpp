// The parameter forms' article lists from the server's answer: only a byte
// array of bounded size that decodes to a list of the expected kind is taken.

#include <gtest/gtest.h>

#include "planner/core/planning/ParameterListen.h"
#include "planner/core/planning/tests/ParameterFormsTestSupport.h"

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;

// The source ignores the member name and gives the same answer to whichever list is requested. The
// lambda holds its own copy of the answer, so the source may outlive the argument.
ParameterListenQuelle Antwort(platform::Variant antwort) {
  ParameterListenQuelle q;
  q.lokal = false;
  q.abruf = [antwort](const std::string&) { return antwort; };
  return q;
}

TEST(ParameterListenTest, AWellFormedAnswerIsLoaded) {
  const platform::Variant antwort = Bleche({{"O1", btOben, 120}, {"U1", btUnten}})->SaveToVariant(true, "", 17);
  TQuarnBleche list;
  LadeQuarnBleche(list, Antwort(antwort));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(TQuarnBleche::GetItemNo(list.At(0)), "O1");
  EXPECT_EQ(TQuarnBleche::GetLength(list.At(0)), 120);
}

TEST(ParameterListenTest, UnusableAnswersAreRefusedAndLeaveTheListEmpty) {
  const platform::Variant gut = Bleche({{"O1", btOben}, {"U1", btUnten}})->SaveToVariant(true, "", 17);
  platform::ByteArray gekuerzt = gut.Bytes();
  gekuerzt.resize(gekuerzt.size() / 2);
  platform::ByteArray verdorben = gut.Bytes();
  // The first eight bytes stay intact and every third byte after them is altered; XOR with a
  // nonzero value changes each byte it touches.
  for (size_t i = 8; i < verdorben.size(); i += 3) verdorben[i] ^= 0x5a;
  // One byte over the limit is the smallest size that has to be refused.
  platform::ByteArray riesig(kMaxParameterListeBytes + 1, 0);
  // This answer is a well-formed list, so its article kind is what must get it refused.
  const platform::Variant adapter = Adapterliste({{"A", 1}})->SaveToVariant(true, "", 17);

  const std::vector<std::pair<const char*, platform::Variant>> faelle{
      {"gekürzt", platform::Variant(gekuerzt)},
      {"verdorben", platform::Variant(verdorben)},
      {"zu groß", platform::Variant(riesig)},
      {"kein Bytefeld", platform::Variant(std::string("Liste"))},
      {"leer", platform::Variant()},
      {"andere Artikelart", adapter},
  };
  for (const auto& [name, antwort] : faelle) {
    SCOPED_TRACE(name);
    TQuarnBleche list;
    // The old entry shows that a refused answer also clears what the list held before, instead of
    // leaving stale articles.
    AddBlech(list, {"alt", btOben});
    EXPECT_THROW(LadeQuarnBleche(list, Antwort(antwort)), EParameterListe);
    EXPECT_EQ(list.Count(), 0);
  }
}

TEST(ParameterListenTest, ATransportErrorBecomesTheListError) {
  ParameterListenQuelle q;
  q.lokal = false;
  // The return type is spelled out because a lambda that only throws would be deduced as void and
  // not fit the callback. The member name in the message lets the test check both which list was
  // requested and that the text arrives unchanged.
  q.abruf = [](const std::string& member) -> platform::Variant { throw std::runtime_error(member + " nicht erreichbar"); };
  TLumoraHooks list;
  try {
    LadeAdapter(list, q);
    FAIL() << "no error";
  } catch (const EParameterListe& e) {
    EXPECT_STREQ(e.what(), "getAdapter nicht erreichbar");
  }
}

}  // namespace
