#pragma once
// TURLDownload fetches URLs with GET and hands the data to its owner through
// events: libcurl's multi interface, driven from the Qt event loop of the
// thread that made the component, so every event runs on that thread (the
// user-interface thread of the setup control). Each Download starts one
// transfer (TURLManager); a watch timer aborts transfers that stay silent for
// longer than TimeOut; AbortAll aborts all running ones. Without the
// asynchronous option Download blocks until the transfer ended.
//
// Safe forms: only http and https are fetched, redirects too, and an https
// transfer is never redirected to http; certificates and host names are
// checked; a transfer that delivers more than MaxBytes (when set) is aborted.
// Client and server errors (status 400 and above) end the transfer without
// delivering the body.

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/HResult.h"

namespace setupcenter {

using platform::com::HRESULT;

// Result codes of transfers (the URL moniker codes the texts know).
inline constexpr HRESULT E_ABORT = platform::com::MakeHResult(0x80004004);
inline constexpr HRESULT MK_S_ASYNCHRONOUS = 0x000401E8;
inline constexpr HRESULT MK_E_SYNTAX = platform::com::MakeHResult(0x800401E4);
inline constexpr HRESULT INET_E_INVALID_URL = platform::com::MakeHResult(0x800C0002);
inline constexpr HRESULT INET_E_CANNOT_CONNECT = platform::com::MakeHResult(0x800C0004);
inline constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = platform::com::MakeHResult(0x800C0005);
inline constexpr HRESULT INET_E_OBJECT_NOT_FOUND = platform::com::MakeHResult(0x800C0006);
inline constexpr HRESULT INET_E_DOWNLOAD_FAILURE = platform::com::MakeHResult(0x800C0008);
inline constexpr HRESULT INET_E_AUTHENTICATION_REQUIRED = platform::com::MakeHResult(0x800C0009);
inline constexpr HRESULT INET_E_CONNECTION_TIMEOUT = platform::com::MakeHResult(0x800C000B);
inline constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = platform::com::MakeHResult(0x800C000D);
inline constexpr HRESULT INET_E_SECURITY_PROBLEM = platform::com::MakeHResult(0x800C000E);
inline constexpr HRESULT INET_E_REDIRECT_FAILED = platform::com::MakeHResult(0x800C0014);

// Binding status codes reported through OnProgress.
enum TBindStatus : std::uint32_t {
  kBindConnecting = 2,
  kBindRedirecting = 3,
  kBindBeginDownloadData = 4,
  kBindDownloadingData = 5,
  kBindEndDownloadData = 6,
  kBindSendingRequest = 11,
};

// Bind option bits (only these change what a transfer does here).
inline constexpr std::uint32_t BINDF_Asynchronous = 0x1;
inline constexpr std::uint32_t BINDF_AsyncStorage = 0x2;
inline constexpr std::uint32_t BINDF_GetNewestVersion = 0x10;
inline constexpr std::uint32_t BINDF_NoWriteCache = 0x20;
inline constexpr std::uint32_t BINDF_PullData = 0x80;
inline constexpr std::uint32_t BINDF_No_UI = 0x800;
inline constexpr std::uint32_t BINDF_Pragma_No_Cache = 0x2000;

struct TURLDownloadRange {
  std::int64_t RangeBegin = 0;
  std::int64_t RangeEnd = 0;
};

class TURLDownload;

// One transfer. The event handlers read its fields through their Sender.
class TURLManager {
 public:
  TURLDownload* Owner = nullptr;
  int Number = 0;
  std::string URL;
  void* UserData = nullptr;
  std::uint64_t BytesRead = 0;
  int ResponseCode = 0;
  std::int64_t RangeBegin = 0;  // dropped to 0 when the server ignores the range
  bool RangeAccepted = false;
  bool Aborted = false, Stopped = false, Redirected = false, IsTimedOut = false;
  std::uint64_t LastActivity = 0;  // 0 while a callback runs

  HRESULT BindingAbort();
  void TimedOut(bool value);

 private:
  friend class TURLDownload;
  void* easy_ = nullptr;
  void* headers_ = nullptr;
  HRESULT failure_ = 0;  // set when the transfer was ended by us
  bool started_ = false, headersDone_ = false, firstData_ = true;
  std::vector<std::string> responseHeaders_;
};

class TURLDownload : public QObject {
 public:
  explicit TURLDownload(QObject* owner = nullptr);
  ~TURLDownload() override;

  // Milliseconds of silence before a transfer is aborted; 0 watches nothing.
  std::uint32_t TimeOut = 0;
  std::uint32_t TimerIntervall = 1000;
  std::uint32_t Options = BINDF_Asynchronous | BINDF_AsyncStorage | BINDF_GetNewestVersion | BINDF_NoWriteCache |
                          BINDF_PullData;
  TURLDownloadRange Range;
  std::vector<std::string> AdditionalHeader{"Content-Type: application/x-www-form-urlencoded"};
  std::string UserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Win32)";
  // Transfers that bring more than this many bytes are aborted; 0: no cap.
  std::uint64_t MaxBytes = 0;
  // A certificate authority file besides the system's; empty: the system's only.
  std::string CAFile;

  std::function<void(TURLManager& sender, std::uint64_t position, std::uint64_t maximum, std::uint32_t status,
                     const std::string& text, HRESULT& result)>
      OnProgress;
  std::function<void(TURLManager& sender, const std::uint8_t* buffer, std::size_t length, HRESULT& result)>
      OnDataAvailable;
  std::function<void(TURLManager& sender, HRESULT& result)> OnComplete;
  std::function<void(TURLManager& sender, const std::string& url, std::string& additionalHeaders, HRESULT& result)>
      OnBeginningTransaction;
  std::function<void(TURLManager& sender, int responseCode, const std::string& responseHeaders, HRESULT& result)>
      OnResponse;

  // Starts a transfer: MK_S_ASYNCHRONOUS when it runs on, the transfer's
  // result when it ran synchronously, a failure when it could not start.
  HRESULT Download(const std::string& url, void* userData = nullptr);
  HRESULT AbortAll();
  int RunningCount() const { return int(running_.size()); }

 private:
  friend class TURLManager;
  void Service();
  void Watch();
  void Finish(const std::shared_ptr<TURLManager>& transfer, int curlCode);
  bool Prepare(TURLManager& transfer);
  static std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* user);
  static std::size_t HeaderCallback(char* data, std::size_t size, std::size_t count, void* user);
  std::size_t OnWrite(TURLManager& t, const char* data, std::size_t length);
  std::size_t OnHeader(TURLManager& t, const char* data, std::size_t length);

  void* multi_ = nullptr;
  QTimer poll_, watch_;
  std::vector<std::shared_ptr<TURLManager>> running_;
  int nextNumber_ = 1;
  bool servicing_ = false;
};

// The request header lines of a transfer: "User-agent: " when the agent is
// not empty, "Range: bytes=B-E" (E left out when 0) when either is not 0, then
// the additional lines.
std::vector<std::string> RequestHeaderLines(const std::string& userAgent, std::int64_t rangeBegin,
                                            std::int64_t rangeEnd, const std::vector<std::string>& additional);

// The transfer result of a libcurl code and HTTP status.
HRESULT TransferResultOf(int curlCode, int httpStatus);

// Milliseconds since an arbitrary start, never 0.
std::uint64_t TickCount();

}  // namespace setupcenter
