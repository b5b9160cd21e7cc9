/*
 * Checks which picture names are accepted, how a picture's address is built, and how pictures are
 * found in a local folder or fetched into a cache. The fetch tests use real HTTP over the loopback
 * interface: LoopbackServer answers from a fixed table on its own thread and records the paths
 * asked for, so a test can prove that no request was made. PictureTest provides a fresh folder
 * tree, and the tests compare its contents with what Fetch returned.
 */
#include "planner/core/results/ArticlePictures.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace planner {
namespace {
namespace fs = std::filesystem;

// A one-thread HTTP server on a free loopback port: answers GET path with a
// fixed status and body, and records the paths asked for.
class LoopbackServer {
 public:
  struct Answer {
    int status;
    std::string body;
  };
  // The address keeps port 0, so bind takes a free port and getsockname reads back which one. The
  // thread starts last, when the socket listens and the members it uses are set up.
  explicit LoopbackServer(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listen_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread usually blocks in accept. Shutting the socket down wakes it with an error and Serve
  // returns; a join before that would wait for a connection that does not come.
  ~LoopbackServer() {
    stop_ = true;
    shutdown(listen_, SHUT_RDWR);
    close(listen_);
    thread_.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> asked;

 private:
  void Serve() {
    while (!stop_) {
      const int client = accept(listen_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      // The path lies between the first two blanks: "GET /images/good.png HTTP/1.1" gives start 4
      // and "/images/good.png". If the client sent nothing, npos + 1 wraps to 0 and the path is
      // empty.
      const size_t start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      asked.push_back(path);
      auto it = answers_.find(path);
      const Answer answer = it == answers_.end() ? Answer{404, "missing"} : it->second;
      const std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Length: " +
                               std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
      const std::string all = head + answer.body;
      size_t sent = 0;
      // send may take less than asked. A client that hangs up at a body over its limit makes send
      // fail, and MSG_NOSIGNAL keeps that from ending the test program with SIGPIPE.
      while (sent < all.size()) {
        const ssize_t n = send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(client);
    }
  }
  std::map<std::string, Answer> answers_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class PictureTest : public ::testing::Test {
 protected:
  // The process id keeps test programs that run at the same time apart; a tree left behind under
  // the same id is removed first.
  PictureTest() : root_(fs::temp_directory_path() / ("res-pictures-" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "cache");
  }
  ~PictureTest() override { fs::remove_all(root_); }
  std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root_;
};

// Two dots in a row are refused even inside a name, as in "x..png", and so are a colon and control
// characters such as 0x7f; a blank is accepted.
TEST(PictureName, OnlyOnePlainPathComponentIsSafe) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"clamp.png", true},   {"Dach haken 1.jpg", true}, {"", false},       {"..", false},
               {"../x.png", false},    {"a/b.png", false},         {"a\\b.png", false}, {"C:x.png", false},
               {"x..png", false},      {"a\nb.png", false},        {"a\x7f.png", false}, {".", false}};
  for (const Case& c : cases) EXPECT_EQ(IsSafePictureName(c.name), c.safe) << c.name;
}

// A bare host gets https, a given scheme stays, and a slash at the end is not doubled.
TEST(PictureName, UrlEncodesTheNameBelowImages) {
  EXPECT_EQ(PictureUrl("shop.example", "Dach haken.png"), "https://shop.example/images/Dach%20haken.png");
  EXPECT_EQ(PictureUrl("http://127.0.0.1:80/", "a+b.png"), "http://127.0.0.1:80/images/a%2Bb.png");
}

TEST_F(PictureTest, LocalPicturesOnlyFromTheSharedImageFolder) {
  const fs::path images = root_ / "Trelmar Shared" / "Image";
  fs::create_directories(images);
  std::ofstream(images / "a.png") << "png";
  // This file exists two levels above the image folder and link.png resolves to it, so both
  // refusals come from where the file lies, not from a missing file.
  std::ofstream(root_ / "secret.txt") << "secret";
  fs::create_symlink(root_ / "secret.txt", images / "link.png");
  EXPECT_EQ(LocalPicturePath(root_.string(), "a.png"), fs::canonical(images / "a.png").string());
  EXPECT_FALSE(LocalPicturePath(root_.string(), "missing.png"));
  EXPECT_FALSE(LocalPicturePath(root_.string(), "../../secret.txt"));
  EXPECT_FALSE(LocalPicturePath(root_.string(), "link.png"));
}

TEST_F(PictureTest, DownloadsIntoTheCacheAndRefusesBadNamesBigBodiesAndErrors) {
  const std::string picture = "\x89PNG fake picture bytes";
  LoopbackServer server({{"/images/good.png", {200, picture}},
                         {"/images/big.png", {200, std::string(4096, 'x')}},
                         {"/images/../secret.png", {200, "secret"}}});
  PictureDownloadOptions options;
  // The limit lies between the 23 bytes of the good picture and the 4096 of the big one.
  options.maxBytes = 1024;
  PictureCache cache((root_ / "cache").string(), server.Address(), options);

  const std::optional<std::string> good = cache.Fetch("good.png");
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, (root_ / "cache" / "good.png").string());
  std::ifstream in(*good, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), picture);

  EXPECT_FALSE(cache.Fetch("../secret.png"));
  EXPECT_FALSE(cache.Fetch("big.png"));
  EXPECT_FALSE(cache.Fetch("gone.png"));  // 404
  // the unsafe name never reached the server; nothing but the good picture was kept
  EXPECT_EQ(server.asked, (std::vector<std::string>{"/images/good.png", "/images/big.png", "/images/gone.png"}));
  EXPECT_EQ(Files(root_ / "cache"), std::vector<std::string>{"good.png"});
  // A file written for "../secret.png" would lie beside the cache folder, so the parent is checked
  // too.
  EXPECT_EQ(Files(root_), std::vector<std::string>{"cache"});
  // a cached picture is served from the cache
  EXPECT_TRUE(cache.Fetch("good.png"));
  EXPECT_EQ(server.asked.size(), 3u);
}

TEST_F(PictureTest, NoServerMeansNoPictureQuickly) {
  PictureDownloadOptions options;
  options.connectTimeout = std::chrono::milliseconds(500);
  options.timeout = std::chrono::milliseconds(1000);
  // Nothing normally listens on port 1, so the connection is refused at once; the timeouts bound
  // the wait otherwise.
  PictureCache cache((root_ / "cache").string(), "http://127.0.0.1:1", options);
  EXPECT_FALSE(cache.Fetch("good.png"));
  EXPECT_TRUE(cache.Unreachable());
  EXPECT_TRUE(Files(root_ / "cache").empty());
}

}  // namespace
}  // namespace planner
