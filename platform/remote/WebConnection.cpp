#include "platform/remote/WebConnection.h"

#include <curl/curl.h>

#include <memory>
#include <new>
#include <mutex>

#include "platform/remote/CallEnvelope.h"

namespace platform::remote {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer handle per thread, reset before each call: the handle keeps
// its connection to the server open between calls, so a call does not pay
// for a new connection (and TLS handshake) each time.
CURL* ThreadTransfer() {
  thread_local std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
  if (handle) curl_easy_reset(handle.get());
  return handle.get();
}

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
  void Add(const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (!grown) throw std::bad_alloc();
    list = grown;
  }
};

struct AnswerBuffer {
  std::string bytes;
  size_t limit = 0;
  bool overflow = false;
};

size_t CollectAnswer(char* data, size_t size, size_t count, void* user) {
  auto* buffer = static_cast<AnswerBuffer*>(user);
  const size_t n = size * count;
  if (buffer->bytes.size() + n > buffer->limit) {
    buffer->overflow = true;
    return 0;  // aborts the transfer
  }
  buffer->bytes.append(data, n);
  return n;
}

// The URL without any "user:password@" part, for messages.
std::string UrlForMessages(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t at = url.find('@', start);
  const size_t slash = url.find('/', start);
  if (at == std::string::npos || (slash != std::string::npos && at > slash)) return url;
  return url.substr(0, start) + url.substr(at + 1);
}

// A text answer shortened to one readable line.
std::string ShortText(std::string_view text) {
  std::string s(text.substr(0, 500));
  for (char& c : s) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string EndpointUrl(std::string_view address) {
  while (!address.empty() && address.back() == '/') address.remove_suffix(1);
  if (address.starts_with("http://") || address.starts_with("https://")) {
    return std::string(address) + kEndpointPath;
  }
  return "https://" + std::string(address) + kEndpointPath;
}

WebConnection::WebConnection(std::string url, com::CLSID serverGuid, WebConnectionOptions options)
    : url_(std::move(url)), serverGuid_(serverGuid), options_(std::move(options)) {}

namespace {

// What one HTTP exchange gave: libcurl's code and the answer as received.
struct Exchange {
  CURLcode rc = CURLE_OK;
  std::string error;
  bool overflow = false;
  long status = 0;
  bool isEnvelope = false;
  std::string bytes;
};

// A connection that broke while the call was under way: the answer was cut
// or never came (the server process died or was restarted). Timeouts and
// connections that were never made are not among them.
bool ConnectionBroke(CURLcode rc) {
  return rc == CURLE_PARTIAL_FILE || rc == CURLE_GOT_NOTHING || rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR;
}

}  // namespace

com::CallResult WebConnection::Call(std::string_view member, std::vector<Variant> args, com::InvokeKind kind) const {
  const std::string what = "Online call " + std::string(member) + " at " + UrlForMessages(url_);
  CallRequest request{serverGuid_, std::string(member), kind, std::move(args)};
  std::string body;
  try {
    body = WriteRequest(request);
  } catch (const EnvelopeError& e) {
    throw RemoteTransportError(what + " failed: " + e.what());
  }

  InitCurlOnce();
  CURL* h = ThreadTransfer();
  if (!h) throw RemoteTransportError(what + " failed: cannot create a transfer");

  // One exchange of the request over the thread's connection.
  auto exchange = [&] {
    // The handle outlives this call: it must not keep pointers to this call's
    // buffers (the connection stays open).
    struct ResetAfterCall {
      CURL* h;
      ~ResetAfterCall() { curl_easy_reset(h); }
    } resetAfterCall{h};
    char errors[CURL_ERROR_SIZE] = {};
    AnswerBuffer answer;
    answer.limit = options_.maxAnswerBytes;

    HeaderList headers;
    headers.Add(std::string("Content-Type: ") + kEnvelopeContentType);
    headers.Add("Expect:");
    if (!options_.writeToken.empty()) headers.Add(std::string(kWriteTokenHeader) + ": Bearer " + options_.writeToken);
    curl_easy_setopt(h, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // HTTPS answers only from a server whose certificate and name check out.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.callTimeout.count()));
    curl_easy_setopt(h, CURLOPT_USERAGENT, options_.agent.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectAnswer);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);

    Exchange result;
    result.rc = curl_easy_perform(h);
    result.overflow = answer.overflow;
    result.error = errors[0] ? errors : curl_easy_strerror(result.rc);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    char* contentType = nullptr;
    curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType);
    result.isEnvelope = contentType && std::string_view(contentType).starts_with(kEnvelopeContentType);
    result.bytes = std::move(answer.bytes);
    return result;
  };

  // A call without the write token changes nothing on the server (the
  // server refuses such calls to members that change data), so when the
  // connection broke under it, it is sent again: a proxy passes a cut answer
  // on once it has begun to forward it and cannot send the call elsewhere
  // itself. A call with the token may have been applied before its answer
  // was lost; its caller learns that it failed and decides.
  const int attempts = options_.writeToken.empty() ? 1 + kReadingCallRepeats : 1;
  Exchange sent;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    sent = exchange();
    if (sent.overflow || !ConnectionBroke(sent.rc)) break;
  }
  if (sent.overflow) {
    throw RemoteTransportError(what + " failed: the answer is larger than " +
                               std::to_string(options_.maxAnswerBytes) + " bytes");
  }
  if (sent.rc != CURLE_OK) throw RemoteTransportError(what + " failed: " + sent.error);
  if (!sent.isEnvelope) {
    throw RemoteTransportError(what + " failed: HTTP " + std::to_string(sent.status) +
                               (sent.bytes.empty() ? std::string() : ": " + ShortText(sent.bytes)));
  }
  CallAnswer reply;
  try {
    reply = ReadAnswer(sent.bytes);
  } catch (const EnvelopeError& e) {
    throw RemoteTransportError(what + " failed: unreadable answer (" + e.what() + ")");
  }
  if (!reply.Succeeded()) throw RemoteCallError(reply.code, reply.message);

  com::CallResult result;
  result.result = std::move(reply.result);
  result.args = std::move(request.args);
  for (auto& [position, value] : reply.outArgs) {
    if (position >= result.args.size()) {
      if (position > kMaxVariantCount) throw RemoteTransportError(what + " failed: out argument position");
      result.args.resize(position + 1);
    }
    result.args[position] = std::move(value);
  }
  return result;
}

}  // namespace platform::remote
