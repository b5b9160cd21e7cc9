// The parameter forms' lists online: httpsrvr on loopback serves the product
// database server; the Quarn form reads adapters and sheets with getAdapter
// and getQuarnBleche through the planner's endpoint, and a server that is
// gone ends the step with a message and no change.

#include <gtest/gtest.h>

#include "languages/OnlineServer.h"
#include "planner/core/planning/QuarnParameter.h"
#include "planner/core/planning/tests/ParameterFormsTestSupport.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/ScriptedMessageSink.h"
#include "testing/productstore/OnlineProductStore.h"

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;

// Each test gets its own database and server, filled through the writer connection before the
// planner's host setting is pointed at the reader's address.
class ParameterListenOnlineTest : public ::testing::Test {
 protected:
  ParameterListenOnlineTest() {
    const auto bleche = Bleche({{"Oben IT", btOben, 300, "1", 1, "4"},
                                {"Oben DE", btOben, 200, "1", 1, "3"},
                                {"Unten", btUnten, 150, "1,2", 3},
                                {"Vorn", btOben, 100, "2"}});
    online.Writer().Call("setQuarnBleche", {bleche->SaveToVariant(true, "", 17)});
    online.Writer().Call("setAdapter", {Adapterliste({{"Adapter 1", 1}, {"Adapter 3", 3}})->SaveToVariant(true, "", 17)});
    std::string address = online.Reader().Url();
    // The reader's URL ends with the endpoint path, while the host setting takes only the part
    // before it. Cutting by length relies on that ending.
    address.resize(address.size() - std::string(platform::remote::kEndpointPath).size());
    languages::SetOnlineServerHost(address);
  }
  ~ParameterListenOnlineTest() override {
    // The host setting outlives the fixture, so it is put back before the server stops; later
    // tests would otherwise inherit a dead address.
    languages::SetOnlineServerHost(languages::kDefaultOnlineServerHost);
    // One test has already stopped the server by now, so a repeated `Stop` must also return 0.
    EXPECT_EQ(0, online.Stop()) << online.Log();
  }

  struct Dialog : QuarnParameterDialog {
    int gezeigt = 0;
    void Zeigen(QuarnParameterPresenter&) override { ++gezeigt; }
  };

  QuarnParameterEingabe Italien() {
    QuarnParameterEingabe e;
    e.unterkonstruktion = 2;
    e.land = 3;
    e.modulausrichtung = 1;
    return e;
  }

  // Declared before `online`, whose configuration needs the connection string. Members are
  // destroyed in reverse order, so the server also goes before its database.
  producttest::ScratchDatabase database;
  producttest::OnlineProductStore online{"connection = " + database.ConnectionString() + "\n"};
  // Not local and without a callback, which sends the list requests to the configured server.
  ParameterListenQuelle quelle{false, {}};
  PlanObjekt objekt;
  Dialog dialog;
  testing_support::ScriptedMessageSink sink;
};

// Checks the lists on a presenter first, then runs the whole step, which reads them again and
// stores the preselected adapter.
TEST_F(ParameterListenOnlineTest, TheQuarnStepReadsBothListsFromTheServer) {
  QuarnParameterPresenter p(Italien(), quelle, DeutscherText);
  EXPECT_EQ(p.obereAbdeckung.texte, (std::vector<std::string>{"Keins", "Oben IT"}));
  EXPECT_EQ(p.untereAbdeckung.texte, (std::vector<std::string>{"Keins", "Unten"}));
  EXPECT_EQ(p.mittlereAdapter.texte, std::vector<std::string>{"Adapter 1"});

  QuarnMindestabstaende m;
  ASSERT_TRUE(QuarnParameterSchritt(objekt.plan, Italien(), quelle, DeutscherText, dialog, sink,
                                    QuarnAnlass::FeldPlatzieren, &m));
  EXPECT_TRUE(sink.Shown().empty());
  EXPECT_EQ(m.oben, 1000);
  EXPECT_EQ(m.unten, 1200);
  EXPECT_EQ(TCustomArtikelList::GetItemNo(statics::GetAdapterOben(objekt.plan)), "Adapter 1");
}

TEST_F(ParameterListenOnlineTest, AServerThatIsGoneEndsTheStepWithoutChanges) {
  // Stopped after the fixture has filled it and set the host, so the address is valid but nobody
  // answers.
  ASSERT_EQ(0, online.Stop());
  const auto vorher = objekt.Stream();
  EXPECT_FALSE(QuarnParameterSchritt(objekt.plan, Italien(), quelle, DeutscherText, dialog, sink,
                                     QuarnAnlass::FeldPlatzieren));
  // The lists are read before the dialog opens, so a failed read means the user never sees the
  // form.
  EXPECT_EQ(dialog.gezeigt, 0);
  // The step needs two lists, yet the failure is reported just once.
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_EQ(objekt.Stream(), vorher);
}

}  // namespace
