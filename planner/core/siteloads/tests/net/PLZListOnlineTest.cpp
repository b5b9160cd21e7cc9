// The postcode table of the German load page from the product database
// server online: httpsrvr on loopback serves it, the page loads it in the
// background and hands it over on the user-interface thread; a server that
// never answers leaves the page usable, and closing it returns at once.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "languages/OnlineServer.h"
#include "planner/core/siteloads/LastParameterPresenter.h"
#include "planner/core/siteloads/tests/SiteLoadsTestSupport.h"
#include "statics/model/LastParameterList.h"
#include "testing/productstore/OnlineProductStore.h"

namespace planner::test {
namespace {

using namespace std::chrono_literals;
namespace lp = statics::LastParameterList;

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// A loopback port that takes connections and never answers. It keeps every
// connection it took, so a test can ask whether the client still holds it.
class SilentServer {
 public:
  SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(socket_, 8);
    socklen_t length = sizeof(address);
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
      for (;;) {
        const int connection = ::accept(socket_, nullptr, nullptr);
        if (connection < 0) return;  // the listening socket was shut down
        const std::lock_guard<std::mutex> lock(mutex_);
        connections_.push_back(connection);
      }
    });
  }
  ~SilentServer() {
    ::shutdown(socket_, SHUT_RDWR);
    acceptor_.join();
    ::close(socket_);
    for (const int connection : connections_) ::close(connection);
  }
  int Port() const { return port_; }
  size_t Connections() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return connections_.size();
  }
  // True while the client has closed none of the connections taken.
  bool AllStillOpen() {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const int connection : connections_) {
      char byte = 0;
      const ssize_t got = ::recv(connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
      if (got == 0) return false;  // the client hung up
      if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
      // got > 0: the request waiting to be read, the client still there
    }
    return true;
  }

 private:
  int socket_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<int> connections_;
};

class ScopedOnlineHost {
 public:
  explicit ScopedOnlineHost(const std::string& address) : before_(languages::OnlineServerHost()) {
    languages::SetOnlineServerHost(address);
  }
  ~ScopedOnlineHost() { languages::SetOnlineServerHost(before_); }

 private:
  std::string before_;
};

std::string AddressOf(const std::string& url) {
  return url.substr(0, url.find(platform::remote::kEndpointPath));
}

TEST(PLZListOnline, TheBackgroundTableArrivesFromTheServerAndFindsTheZones) {
  producttest::ScratchDatabase database;
  producttest::OnlineProductStore online{"connection = " + database.ConnectionString() + "\n"};
  TUniversalList table;
  FillPostcodes(table);
  online.Writer().Call("setPLZListe", {table.SaveToVariant(true, "", 0)});
  const ScopedOnlineHost host(AddressOf(online.Reader().Url()));

  GermanProject p;
  ScriptedSink sink;
  UiQueue ui;
  LastParameterPresenter page(sink, GermanTexts());
  page.InitPage(p.Lasten(), /*background=*/true, p.Konfigurationen(), /*local=*/false, p.Haus(),
                StandardPLZListQuellen(ui.Post()));
  EXPECT_FALSE(page.PLZListe().Loaded()) << "the page appears before the table";
  ASSERT_TRUE(WaitUntil([&] { return ui.Size() == 1; })) << online.Log();
  EXPECT_FALSE(page.PLZListe().Loaded());
  ui.RunAll();
  ASSERT_TRUE(page.PLZListe().Loaded());
  EXPECT_EQ(page.PLZListe().Count(), static_cast<int32_t>(SamplePostcodes().size()));
  page.ChoosePostcode = [](const TPLZList&) { return std::optional<std::string>("34117"); };
  page.SearchPLZ();
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 3);
  EXPECT_EQ(lp::GetWindlastzone(p.Lasten()), 1);
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.588897, 1e-6);
  EXPECT_TRUE(sink.Shown().empty());
  EXPECT_EQ(0, online.Stop()) << online.Log();
}

TEST(PLZListOnline, AServerThatNeverAnswersLeavesThePageUsableAndClosingReturnsAtOnce) {
  SilentServer silent;
  const ScopedOnlineHost host("http://127.0.0.1:" + std::to_string(silent.Port()));
  GermanProject p;
  ScriptedSink sink;
  UiQueue ui;
  auto page = std::make_unique<LastParameterPresenter>(sink, GermanTexts());
  page->InitPage(p.Lasten(), /*background=*/true, p.Konfigurationen(), /*local=*/false, p.Haus(),
                 StandardPLZListQuellen(ui.Post()));
  ASSERT_TRUE(WaitUntil([&] { return silent.Connections() >= 1; }));
  // The page works while the table does not come.
  page->ManuellGeklickt();
  page->SchneelastCustomGeaendert(1.1);
  EXPECT_DOUBLE_EQ(lp::GetSchneelast(p.Lasten()), 1.1);
  EXPECT_FALSE(page->PLZListe().Loaded());
  page.reset();
  // Had closing waited for the server, the call would have ended by its
  // timeout and hung up; the abandoned call still holds its connection.
  EXPECT_TRUE(silent.AllStillOpen()) << "closing the page waits for no server";
  ui.RunAll();
  EXPECT_TRUE(sink.Shown().empty()) << "a server that does not answer is no message";
}

}  // namespace
}  // namespace planner::test
