/*
 * Runs an httplib server in a thread of its own and answers GET requests from one folder. A single
 * handler passes each request to Impl::Serve, which logs it, takes a matching fault and hands
 * httplib a content provider that streams the file later. Handlers run on httplib's worker threads
 * while the owner adds faults and reads the log, so both lists are guarded by one lock. Stop
 * raises the stopping flag before it joins the thread, because a stalled provider ends only by
 * that flag or when its client leaves.
 */
#include "setupcenter/tools/StaticFileServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>

namespace setupcenter::tools {

namespace fs = std::filesystem;

struct StaticFileServer::Impl {
  fs::path root;
  std::unique_ptr<httplib::Server> server;
  bool secure = false;
  // Guards faults and requests. The flag stopping is atomic instead, as providers poll it without
  // the lock.
  std::mutex lock;
  std::vector<Fault> faults;
  std::vector<Request> requests;
  std::atomic<bool> stopping{false};

  // The fault that hits this request, used up once.
  std::optional<Fault> TakeFault(const std::string& path) {
    std::lock_guard guard(lock);
    for (auto& fault : faults) {
      if (fault.path != path || fault.times == 0) continue;
      // A negative count is never lowered and so hits every request. A count of 1 drops to 0 here,
      // and the next request passes over the entry. The first usable fault in the order added
      // wins.
      if (fault.times > 0) --fault.times;
      return fault;
    }
    return std::nullopt;
  }

  // The file a request path names, only inside the root.
  std::optional<fs::path> FileOf(const std::string& path) {
    if (path.empty() || path[0] != '/') return std::nullopt;
    // Resolves dots without touching the disk: "/a/../b" becomes "b", while "/../b" keeps its
    // leading "..", the only place where one can remain in a relative path.
    const fs::path relative = fs::path(path.substr(1)).lexically_normal();
    // "//x" leaves the absolute path "/x", and root / "/x" would drop the root altogether. The
    // plain "/" leaves an empty path.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    const fs::path file = root / relative;
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link in place of the file gives no file, just
    // like a folder or a missing name.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return std::nullopt;
    return file;
  }

  void Serve(const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard guard(lock);
      requests.push_back({req.path, req.get_header_value("Range"), req.get_header_value("User-Agent"),
                          req.has_header("User-Agent")});
    }
    // Taken before the file is looked up, so a request for a missing file also uses up a fault.
    const auto fault = TakeFault(req.path);
    const auto file = FileOf(req.path);
    if (!file || (fault && fault->kind == FaultKind::NotFound)) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    std::error_code ec;
    const auto size = std::size_t(fs::file_size(*file, ec));
    res.set_header("Accept-Ranges", "bytes");
    const fs::path path = *file;
    std::optional<Fault> hit = fault;
    // httplib calls the provider after Serve has returned, hence the copies of path and hit. It
    // also evaluates the Range header and passes the matching offset and length.
    res.set_content_provider(size, "application/octet-stream",
                             [this, path, hit](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               std::ifstream in(path, std::ios::binary);
                               in.seekg(std::streamoff(offset));
                               std::size_t end = offset + length;
                               // afterBytes counts from the start of the file, not of the range.
                               // With offset 200000 and afterBytes 120000, max gives 200000 and
                               // nothing is sent; without it end - offset would wrap around.
                               if (hit && hit->afterBytes < end) end = std::max(offset, hit->afterBytes);
                               // The extra byte keeps the buffer from being empty when nothing is
                               // to be sent. 120000 bytes go out as 65537 and 54463.
                               std::vector<char> buffer(std::min<std::size_t>(end - offset, 1 << 16) + 1);
                               std::size_t at = offset;
                               while (at < end) {
                                 const std::size_t n = std::min(buffer.size(), end - at);
                                 in.read(buffer.data(), std::streamsize(n));
                                 // The file may have shrunk since its size was announced; false
                                 // ends the response early.
                                 if (in.gcount() <= 0) return false;
                                 if (!sink.write(buffer.data(), std::size_t(in.gcount()))) return false;
                                 at += std::size_t(in.gcount());
                               }
                               if (hit && hit->kind == FaultKind::Stall) {
                                 // Silence until the client gives up or the server stops.
                                 while (!stopping && sink.is_writable())
                                   std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                 return false;
                               }
                               // The announced length was not reached, so httplib closes the
                               // connection and the client sees a broken transfer.
                               if (hit && hit->kind == FaultKind::Drop) return false;
                               return true;
                             });
  }
};

StaticFileServer::StaticFileServer(fs::path root, std::string certificate, std::string key)
    : impl_(std::make_unique<Impl>()) {
  impl_->root = std::move(root);
  if (!certificate.empty()) {
    impl_->server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
    impl_->secure = true;
  } else {
    impl_->server = std::make_unique<httplib::Server>();
  }
  impl_->server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); });
}

StaticFileServer::~StaticFileServer() { Stop(); }

bool StaticFileServer::Start(int port) {
  // False when the certificate or key could not be loaded.
  if (!impl_->server->is_valid()) return false;
  if (port == 0) {
    // Binding happens before the thread starts, so the port is known when Start returns.
    port_ = impl_->server->bind_to_any_port("127.0.0.1");
  } else {
    port_ = impl_->server->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { impl_->server->listen_after_bind(); });
  // Waits at most 500 times 2 ms, one second, for the thread to accept connections.
  for (int i = 0; i < 500 && !impl_->server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return impl_->server->is_running();
}

void StaticFileServer::Stop() {
  impl_->stopping = true;
  // Makes a second Stop harmless, such as the destructor's after an explicit one, and also a Stop
  // without a Start.
  if (thread_.joinable()) {
    impl_->server->stop();
    thread_.join();
  }
}

std::string StaticFileServer::BaseURL() const {
  return std::string(impl_->secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void StaticFileServer::AddFault(const Fault& fault) {
  std::lock_guard guard(impl_->lock);
  impl_->faults.push_back(fault);
}

std::vector<StaticFileServer::Request> StaticFileServer::Requests() {
  std::lock_guard guard(impl_->lock);
  return impl_->requests;
}

}  // namespace setupcenter::tools
