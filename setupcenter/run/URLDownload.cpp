/*
 * Runs HTTP GET transfers through libcurl and reports them as events on a Qt event loop. An
 * asynchronous Download only checks the URL and queues a TURLManager; Service later prepares the
 * libcurl handle, drives the multi interface and collects what has ended. While libcurl runs, the
 * static callbacks route headers to OnHeader and body data to OnWrite, which raise the owner's
 * events and can stop the transfer by returning 0. Both modes end in Finish, which settles the
 * result, raises OnComplete and frees the handle. The flags Aborted, Stopped and failure_ on the
 * TURLManager tie these steps together: the reason for a stop is kept in failure_ and outranks
 * libcurl's own code.
 */
#include "setupcenter/run/URLDownload.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <sstream>

namespace setupcenter {

using platform::com::E_FAIL;
using platform::com::E_OUTOFMEMORY;
using platform::com::S_OK;

namespace {

void GlobalInit() {
  // libcurl's global setup must come before its other calls, and several components may be made in
  // one process, so the flag is shared by them.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which plain char can hold for
  // bytes above 127.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Strips only the end of the text. A bare "\r\n" becomes empty, which is how OnHeader recognises
// the end of a header block.
std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The scheme of a URL that libcurl can parse; empty when it cannot.
std::string SchemeOf(const std::string& url, bool& parsed) {
  parsed = false;
  CURLU* handle = curl_url();
  if (!handle) return {};
  std::string scheme;
  // With flags 0 libcurl neither guesses nor adds a scheme, so "host/file" fails here and Download
  // answers MK_E_SYNTAX.
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* part = nullptr;
    if (curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
      scheme = Lower(part);
      parsed = true;
    }
    // The string was allocated by libcurl and must go back through curl_free, which accepts null
    // when the query failed.
    curl_free(part);
  }
  curl_url_cleanup(handle);
  return scheme;
}

}  // namespace

std::uint64_t TickCount() {
  using namespace std::chrono;
  // A steady clock keeps the silence measurement right when the system time is changed.
  static const auto start = steady_clock::now();
  // The added 1 keeps 0 free, because a LastActivity of 0 tells Watch that a callback is running.
  return std::uint64_t(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1;
}

std::vector<std::string> RequestHeaderLines(const std::string& userAgent, std::int64_t rangeBegin,
                                            std::int64_t rangeEnd, const std::vector<std::string>& additional) {
  std::vector<std::string> lines;
  if (!userAgent.empty()) lines.push_back("User-agent: " + userAgent);
  // For example, 500 and 0 give "bytes=500-", 0 and 99 give "bytes=0-99", and 0 and 0 give no
  // Range line at all.
  if (rangeBegin != 0 || rangeEnd != 0) {
    std::string range = "Range: bytes=" + std::to_string(rangeBegin) + "-";
    if (rangeEnd != 0) range += std::to_string(rangeEnd);
    lines.push_back(range);
  }
  for (const auto& line : additional)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

HRESULT TransferResultOf(int curlCode, int httpStatus) {
  // The status goes first: OnHeader stops an error response by returning 0, which libcurl reports
  // as a write error. With a status of 404 the caller still gets INET_E_OBJECT_NOT_FOUND instead
  // of the general download failure.
  if (httpStatus >= 400) {
    if (httpStatus == 404 || httpStatus == 410) return INET_E_OBJECT_NOT_FOUND;
    if (httpStatus == 401 || httpStatus == 407) return INET_E_AUTHENTICATION_REQUIRED;
    return INET_E_DOWNLOAD_FAILURE;
  }
  switch (CURLcode(curlCode)) {
    case CURLE_OK: return S_OK;
    case CURLE_UNSUPPORTED_PROTOCOL: return INET_E_UNKNOWN_PROTOCOL;
    case CURLE_URL_MALFORMAT: return INET_E_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST: return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_COULDNT_CONNECT: return INET_E_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return INET_E_CONNECTION_TIMEOUT;
    case CURLE_TOO_MANY_REDIRECTS: return INET_E_REDIRECT_FAILED;
    case CURLE_OUT_OF_MEMORY: return E_OUTOFMEMORY;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR: return INET_E_AUTHENTICATION_REQUIRED;
    case CURLE_ABORTED_BY_CALLBACK: return E_ABORT;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED: return INET_E_SECURITY_PROBLEM;
    default: return INET_E_DOWNLOAD_FAILURE;
  }
}

// Only marks the transfer and asks for a Service pass; OnComplete follows from there. A second
// call does nothing, and a failure_ that is already set stays as the first reason.
HRESULT TURLManager::BindingAbort() {
  if (!Aborted) {
    Aborted = true;
    if (!failure_) failure_ = IsTimedOut ? INET_E_CONNECTION_TIMEOUT : E_ABORT;
    // Deferred because an abort may come from an event raised inside a libcurl callback, where the
    // handle must not be removed. With Owner as context, Qt drops the call if the component is
    // destroyed first.
    if (Owner) QTimer::singleShot(0, Owner, [owner = Owner] { owner->Service(); });
  }
  return S_OK;
}

void TURLManager::TimedOut(bool value) {
  // Must be set before BindingAbort, which reads it to choose the timeout code over E_ABORT.
  IsTimedOut = value;
  if (value) BindingAbort();
}

TURLDownload::TURLDownload(QObject* owner) : QObject(owner) {
  GlobalInit();
  multi_ = curl_multi_init();
  poll_.setInterval(5);
  QObject::connect(&poll_, &QTimer::timeout, this, [this] { Service(); });
  QObject::connect(&watch_, &QTimer::timeout, this, [this] { Watch(); });
}

// Transfers still running are dropped without OnComplete. Their handles leave the multi handle
// before it is cleaned up, and Owner is cleared so that a TURLManager someone still holds no
// longer reaches this object.
TURLDownload::~TURLDownload() {
  for (auto& t : running_) {
    if (t->easy_) {
      curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(t->easy_));
      curl_easy_cleanup(static_cast<CURL*>(t->easy_));
    }
    curl_slist_free_all(static_cast<curl_slist*>(t->headers_));
    t->Owner = nullptr;
  }
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::size_t TURLDownload::WriteCallback(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<TURLManager*>(user);
  // Returning a count other than the one received makes libcurl end the transfer, so 0 serves as
  // the stop signal.
  return t->Owner ? t->Owner->OnWrite(*t, data, size * count) : 0;
}

std::size_t TURLDownload::HeaderCallback(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<TURLManager*>(user);
  return t->Owner ? t->Owner->OnHeader(*t, data, size * count) : 0;
}

std::size_t TURLDownload::OnHeader(TURLManager& t, const char* data, std::size_t length) {
  if (t.Aborted) return 0;
  const std::string line = Trimmed(std::string(data, length));
  // A status line opens a new response, for instance after a redirect. Starting over here means
  // OnResponse sees only the headers of the final response.
  if (line.rfind("HTTP/", 0) == 0) {
    t.responseHeaders_.clear();
    t.headersDone_ = false;
    t.responseHeaders_.push_back(line);
    return length;
  }
  if (!line.empty()) {
    t.responseHeaders_.push_back(line);
    return length;
  }
  // The end of one response's headers.
  long code = 0;
  curl_easy_getinfo(static_cast<CURL*>(t.easy_), CURLINFO_RESPONSE_CODE, &code);
  // Interim responses such as 100 are skipped, since the real one follows on the same transfer.
  if (code >= 100 && code < 200) return length;
  // Time spent in the event handlers must not count as silence, so the watch is suspended until
  // the handlers return.
  t.LastActivity = 0;
  std::size_t answer = length;
  HRESULT result = S_OK;
  if (code >= 300 && code < 400) {
    t.Redirected = true;
    if (OnProgress) OnProgress(t, 0, 0, kBindRedirecting, t.URL, result);
  } else if (code >= 400) {
    t.ResponseCode = int(code);
    t.failure_ = TransferResultOf(0, int(code));
    answer = 0;
  } else {
    t.ResponseCode = int(code);
    t.headersDone_ = true;
    if (t.RangeBegin != 0) {
      // Only a partial answer continues where the file stopped.
      t.RangeAccepted = code == 206;
      // The server is sending the file from its start. RangeBegin is reset before OnResponse runs,
      // so the handler can tell that earlier data must not be appended to.
      if (!t.RangeAccepted) t.RangeBegin = 0;
    }
    std::string headers;
    for (const auto& h : t.responseHeaders_) headers += h + "\r\n";
    if (OnResponse) OnResponse(t, int(code), headers, result);
    if (result < 0) {
      t.failure_ = result;
      answer = 0;
    } else if (OnProgress) {
      curl_off_t size = -1;
      curl_easy_getinfo(static_cast<CURL*>(t.easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
      HRESULT ignored = S_OK;
      // The length covers only this response, so the offset is added: resuming at 500 with 1500
      // bytes to come reports 500 of 2000. An unknown length is reported as maximum 0.
      OnProgress(t, std::uint64_t(t.RangeBegin), size > 0 ? std::uint64_t(t.RangeBegin + size) : 0,
                 kBindBeginDownloadData, t.URL, ignored);
    }
  }
  t.LastActivity = TickCount();
  return answer;
}

std::size_t TURLDownload::OnWrite(TURLManager& t, const char* data, std::size_t length) {
  if (t.Aborted || !t.headersDone_) return 0;
  // Checked before delivery, so the block that would pass the cap is withheld entirely: with a cap
  // of 1000 and 900 read, a block of 200 is refused. Bytes from before a resumed range are not
  // counted.
  if (MaxBytes != 0 && t.BytesRead + length > MaxBytes) {
    t.failure_ = INET_E_DOWNLOAD_FAILURE;
    return 0;
  }
  t.LastActivity = 0;
  HRESULT result = S_OK;
  if (OnDataAvailable) OnDataAvailable(t, reinterpret_cast<const std::uint8_t*>(data), length, result);
  t.BytesRead += length;
  // The handler can stop the transfer through a negative result or by calling BindingAbort. The
  // block already counts in BytesRead either way.
  if (result < 0 || t.Aborted) {
    if (!t.failure_) t.failure_ = result < 0 ? result : E_ABORT;
    t.LastActivity = TickCount();
    return 0;
  }
  if (OnProgress) {
    curl_off_t size = -1;
    curl_easy_getinfo(static_cast<CURL*>(t.easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    HRESULT ignored = S_OK;
    OnProgress(t, std::uint64_t(t.RangeBegin) + t.BytesRead, size > 0 ? std::uint64_t(t.RangeBegin + size) : 0,
               kBindDownloadingData, t.URL, ignored);
  }
  t.LastActivity = TickCount();
  return length;
}

// Builds the libcurl handle from the component's settings as they stand when the transfer starts.
// On false the caller must still run Finish, which frees whatever was made up to that point.
bool TURLDownload::Prepare(TURLManager& t) {
  CURL* easy = curl_easy_init();
  if (!easy) return false;
  t.easy_ = easy;
  HRESULT result = S_OK;
  std::string additional;
  for (const auto& line : RequestHeaderLines(UserAgent, t.RangeBegin, Range.RangeEnd, AdditionalHeader))
    additional += line + "\r\n";
  // The handler receives the header lines as editable text, so they are split into lines again
  // afterwards.
  if (OnBeginningTransaction) OnBeginningTransaction(t, t.URL, additional, result);
  if (result < 0) {
    t.failure_ = result;
    return false;
  }
  curl_slist* headers = nullptr;
  std::istringstream lines(additional);
  for (std::string line; std::getline(lines, line);) {
    line = Trimmed(line);
    if (!line.empty()) headers = curl_slist_append(headers, line.c_str());
  }
  // libcurl does not copy this list, so it has to outlive the handle; Finish frees it after the
  // handle.
  t.headers_ = headers;
  bool parsed = false;
  const bool secure = SchemeOf(t.URL, parsed) == "https";
  curl_easy_setopt(easy, CURLOPT_URL, t.URL.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // The scheme of the first URL decides: a start on https allows redirects to https only, while a
  // start on http may move to either.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!CAFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, CAFile.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TURLDownload::WriteCallback);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &TURLDownload::HeaderCallback);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  // A blocking transfer keeps the event loop from firing the watch timer, so libcurl has to detect
  // the silence itself.
  if (!(Options & BINDF_Asynchronous) && TimeOut != 0) {
    // Rounds up to whole seconds, so 1500 ms becomes 2 and a short limit such as 200 ms becomes 1
    // and not 0, which would switch the check off.
    const long seconds = long((TimeOut + 999) / 1000);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, seconds);
  }
  if (OnProgress) OnProgress(t, 0, 0, kBindSendingRequest, t.URL, result);
  return true;
}

HRESULT TURLDownload::Download(const std::string& url, void* userData) {
  bool parsed = false;
  const std::string scheme = SchemeOf(url, parsed);
  if (!parsed) return MK_E_SYNTAX;
  if (scheme != "http" && scheme != "https") return INET_E_UNKNOWN_PROTOCOL;
  auto t = std::make_shared<TURLManager>();
  t->Owner = this;
  t->Number = nextNumber_++;
  t->URL = url;
  t->UserData = userData;
  t->RangeBegin = Range.RangeBegin;
  t->LastActivity = TickCount();
  if (!(Options & BINDF_Asynchronous)) {
    HRESULT connecting = S_OK;
    if (OnProgress) OnProgress(*t, 0, 0, kBindConnecting, url, connecting);
    int code = CURLE_OK;
    if (Prepare(*t)) code = curl_easy_perform(static_cast<CURL*>(t->easy_));
    running_.push_back(t);
    Finish(t, code);
    // Finish has stored the final result in failure_. A zero there means success, and the
    // conversion then yields S_OK again.
    HRESULT result = t->failure_ ? t->failure_ : TransferResultOf(code, t->ResponseCode);
    return result;
  }
  running_.push_back(t);
  if (TimeOut != 0) {
    // The lower bound of 1 avoids an interval of 0, with which the timer would fire on every turn
    // of the event loop.
    watch_.start(int(std::max<std::uint32_t>(TimerIntervall, 1)));
  } else {
    watch_.stop();
  }
  poll_.start();
  // Starts the transfer on the next turn of the event loop, so no event is raised before Download
  // has returned.
  QTimer::singleShot(0, this, [this] { Service(); });
  return MK_S_ASYNCHRONOUS;
}

HRESULT TURLDownload::AbortAll() {
  // Works on a copy, newest transfer first. Completion events arrive later, from Service.
  const auto transfers = running_;
  for (auto it = transfers.rbegin(); it != transfers.rend(); ++it) (*it)->BindingAbort();
  return S_OK;
}

void TURLDownload::Watch() {
  if (TimeOut == 0) {
    watch_.stop();
    return;
  }
  const std::uint64_t now = TickCount();
  const auto transfers = running_;
  for (const auto& t : transfers) {
    if (t->Stopped || t->Aborted || t->LastActivity == 0) continue;
    // Aborting only marks the transfer and queues a Service pass, so running_ does not change
    // during this loop.
    if (now - t->LastActivity > TimeOut) t->TimedOut(true);
  }
}

void TURLDownload::Service() {
  // Event handlers run inside this pass and may spin the event loop; the guard keeps a nested call
  // from entering libcurl again.
  if (servicing_) return;
  servicing_ = true;
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::pair<std::shared_ptr<TURLManager>, int>> done;
  // A handler may call Download, which appends to running_. The copy keeps this loop valid, and
  // the new transfer is started in a later pass.
  const auto transfers = running_;
  for (const auto& t : transfers) {
    if (t->Stopped) continue;
    if (!t->started_ && !t->Aborted) {
      t->started_ = true;
      HRESULT result = S_OK;
      if (OnProgress) OnProgress(*t, 0, 0, kBindConnecting, t->URL, result);
      // Aborted is tested on both sides of Prepare because the events raised before and during it
      // can abort the transfer.
      if (!t->Aborted && Prepare(*t) && !t->Aborted) {
        curl_multi_add_handle(multi, static_cast<CURL*>(t->easy_));
        t->LastActivity = TickCount();
      } else {
        if (!t->failure_) t->failure_ = t->Aborted ? E_ABORT : E_FAIL;
        done.emplace_back(t, CURLE_OK);
      }
    } else if (t->Aborted) {
      // The handle has to leave the multi handle before Finish cleans it up.
      if (t->easy_ && t->started_) curl_multi_remove_handle(multi, static_cast<CURL*>(t->easy_));
      done.emplace_back(t, CURLE_ABORTED_BY_CALLBACK);
    }
  }
  int stillRunning = 0;
  curl_multi_perform(multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    const auto it = std::find_if(running_.begin(), running_.end(),
                                 [&](const auto& t) { return t->easy_ == message->easy_handle; });
    curl_multi_remove_handle(multi, message->easy_handle);
    if (it != running_.end()) done.emplace_back(*it, int(message->data.result));
  }
  // Released before the completions run, so that an OnComplete handler that spins the event loop
  // can still have other transfers served.
  servicing_ = false;
  for (auto& [t, code] : done) Finish(t, code);
  // A transfer started from OnComplete is already in running_, so polling goes on for it.
  if (running_.empty()) poll_.stop();
}

// Ends a transfer once; Stopped turns repeated calls away. The caller must pass its own shared_ptr
// and not an element of running_, because the entry is erased here while t is still needed.
void TURLDownload::Finish(const std::shared_ptr<TURLManager>& t, int curlCode) {
  if (t->Stopped) return;
  t->Stopped = true;
  const bool abortedBefore = t->Aborted;
  // Set before the events so that a BindingAbort from their handlers has no effect; the earlier
  // value is kept to judge the result.
  t->Aborted = true;
  HRESULT result = t->failure_ ? t->failure_ : TransferResultOf(curlCode, t->ResponseCode);
  // Without a final response there is no success, even if libcurl reported none of its errors.
  // This covers a synchronous transfer whose handle could not be created.
  if (result >= 0 && t->ResponseCode == 0) result = INET_E_DOWNLOAD_FAILURE;
  if (abortedBefore && result >= 0) result = E_ABORT;
  if (result >= 0 && OnProgress) {
    HRESULT ignored = S_OK;
    // Position and maximum are equal, so a bar reaches its end even when the server gave no
    // length.
    OnProgress(*t, std::uint64_t(t->RangeBegin) + t->BytesRead, std::uint64_t(t->RangeBegin) + t->BytesRead,
               kBindEndDownloadData, t->URL, ignored);
  }
  t->failure_ = result;
  if (OnComplete) OnComplete(*t, result);
  running_.erase(std::remove(running_.begin(), running_.end(), t), running_.end());
  if (t->easy_) curl_easy_cleanup(static_cast<CURL*>(t->easy_));
  t->easy_ = nullptr;
  curl_slist_free_all(static_cast<curl_slist*>(t->headers_));
  t->headers_ = nullptr;
}

}  // namespace setupcenter
