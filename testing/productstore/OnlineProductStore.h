#pragma once
// The product database server online for a test: ProductStore registered in a
// hermetic registry, httpsrvr on loopback with a write token, and the server
// reading its connection settings from a private settings file.

#include <memory>
#include <string>
#include <vector>

#include "platform/remote/WebConnection.h"
#include "productstore/IDBConn.h"
#include "testing/com/ComTestSupport.h"
#include "testing/net/HttpsrvrProcess.h"
#include "testing/productstore/ProductStoreTestSupport.h"

namespace producttest {

inline constexpr const char* kWriteToken = "Schreib-3f9a7c21d5";

class OnlineProductStore {
 public:
  // `settingsText` is the server's settings file.
  explicit OnlineProductStore(const std::string& settingsText) {
    settingsFile_ = WriteSettingsFile(folder_.Path() / "productstore.conf", settingsText);
    std::string output;
    const int status =
        comtest::RunProgram({ROOFPLAN_REGSVR_PATH, ROOFPLAN_PRODUCTSTORE_PATH}, &output);
    if (status != 0) throw std::runtime_error("regsvr failed: " + output);
    process_ = std::make_unique<nettest::HttpsrvrProcess>(
        root_.Root(), std::vector<std::string>{"--threads", "4"},
        std::vector<std::string>{"ROOFPLAN_PRODUCTDB_SETTINGS=" + settingsFile_.string(),
                                 std::string("ROOFPLAN_HTTPSRVR_WRITE_TOKEN=") + kWriteToken});
  }
  ~OnlineProductStore() { Stop(); }

  // A client without write access, as the planner connects.
  platform::remote::WebConnection Reader() const {
    return platform::remote::WebConnection(process_->Url(), productstore::CLASS_DBConn);
  }
  // A maintenance tool's client that carries the token (or another).
  platform::remote::WebConnection Writer(std::string token = kWriteToken) const {
    platform::remote::WebConnectionOptions options;
    options.writeToken = std::move(token);
    return platform::remote::WebConnection(process_->Url(), productstore::CLASS_DBConn, options);
  }
  int Stop() { return process_ ? process_->Stop() : 0; }
  std::string Log() const { return process_ ? process_->Log() : std::string(); }

 private:
  testsupport::HermeticRoot root_;
  platform::test::TempFolder folder_;
  fs::path settingsFile_;
  std::unique_ptr<nettest::HttpsrvrProcess> process_;
};

}  // namespace producttest
