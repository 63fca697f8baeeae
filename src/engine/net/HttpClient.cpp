#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/net/Url.h"

namespace engine {
namespace {
constexpr double DefaultConnectTimeout = 10;
constexpr double DefaultRequestTimeout = 30;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

const char* MethodName(HttpMethod m) { return m == HttpMethod::Post ? "POST" : "GET"; }

long Milliseconds(double requested, const char* setting, double fallback) {
    double s = requested > 0 ? requested : Settings::GetDouble(setting, fallback);
    // Zero or less would mean "no limit" to the transport: a request must never hang the game.
    if (!(s > 0)) s = fallback;
    return std::max(1L, std::lround(s * 1000));
}

// Loopback never goes through a proxy; other hosts follow the user's proxy settings.
const std::string& NoProxyList() {
    static const std::string list = [] {
        std::string s = "127.0.0.1,localhost,::1";
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            if (const char* v = std::getenv(name); v && *v) {
                s += ",";
                s += v;
                break;
            }
        }
        return s;
    }();
    return list;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<HttpRequest::Header>*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        headers->clear();  // a new answer begins (after a redirect or a "100 Continue")
    } else if (size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
        size_t start = line.find_first_not_of(" \t", colon + 1);
        headers->emplace_back(line.substr(0, colon), start == std::string::npos ? "" : line.substr(start));
    }
    return size * count;
}
}  // namespace

struct HttpClient::Transfer {
    HttpRequestPtr request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string body;
    std::vector<HttpRequest::Header> responseHeaders;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("http: the transfer set could not be made; every request will fail");
}

HttpClient::~HttpClient() {
    CancelAll();
    toComplete_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequestPtr HttpClient::Send(HttpRequestPtr request) {
    if (!request) return request;
    if (request->isSent()) {
        Log::Error(std::string("http: a request was sent twice: ") + UrlForLog(request->url()));
        return request;
    }
    request->MarkSent();
    std::string why;
    if (!CheckRequestUrl(request->url(), why)) {
        Log::Warning(std::string("http: ") + MethodName(request->method()) + " " + why);
        FailAtOnce(request, HttpResult::ConnectionError, why);
        return request;
    }
    StartTransfer(request);
    return request;
}

void HttpClient::FailAtOnce(const HttpRequestPtr& request, HttpResult result, const std::string& error) {
    request->Finish(result, 0, {}, error, {});
    toComplete_.push_back(request);
}

void HttpClient::StartTransfer(const HttpRequestPtr& request) {
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        FailAtOnce(request, HttpResult::ConnectionError, "the transfer could not be set up");
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed to https:// only, so no answer can lead a request off TLS.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyList().c_str());
    curl_easy_setopt(
        easy, CURLOPT_CONNECTTIMEOUT_MS,
        Milliseconds(request->connectTimeoutSeconds, "httpConnectTimeoutSeconds", DefaultConnectTimeout));
    curl_easy_setopt(
        easy, CURLOPT_TIMEOUT_MS,
        Milliseconds(request->timeoutSeconds, "httpRequestTimeoutSeconds", DefaultRequestTimeout));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "quorvane");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t->responseHeaders);

    for (auto& [name, value] : request->headers()) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    if (request->method() == HttpMethod::Post) {
        // The request owns the body and lives as long as the transfer.
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body().size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body().data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        FailAtOnce(request, HttpResult::ConnectionError, "the transfer could not be started");
        return;
    }
    transfers_.push_back(std::move(t));
}

void HttpClient::RemoveTransfer(Transfer* transfer) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    transfers_.erase(
        std::remove_if(transfers_.begin(), transfers_.end(),
                       [transfer](const std::unique_ptr<Transfer>& p) { return p.get() == transfer; }),
        transfers_.end());
}

void HttpClient::FinishTransfer(Transfer& t, int curlCode) {
    HttpRequestPtr request = t.request;
    auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        bool failed = status >= 400;
        request->Finish(failed ? HttpResult::ProtocolError : HttpResult::Success, status, std::move(t.body),
                        failed ? "HTTP " + std::to_string(status) : std::string(),
                        std::move(t.responseHeaders));
        if (failed)
            Log::Info(std::string("http: ") + MethodName(request->method()) + " " +
                      UrlForLog(request->url()) + " answered " + std::to_string(status));
    } else {
        // No usable answer: a half-received body is not handed on as if it were one.
        std::string error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        request->Finish(HttpResult::ConnectionError, 0, {}, error, {});
        Log::Warning(std::string("http: ") + MethodName(request->method()) + " " + UrlForLog(request->url()) +
                     " failed: " + error);
    }
    toComplete_.push_back(request);
    RemoveTransfer(&t);
}

void HttpClient::Poll() {
    if (polling_) return;  // a callback that polls again waits for the outer poll
    polling_ = true;
    if (multi_ && !transfers_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(
                transfers_.begin(), transfers_.end(),
                [easy = msg->easy_handle](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
            if (it != transfers_.end()) FinishTransfer(**it, msg->data.result);
        }
    }
    // Every finished request is done before the first callback runs, so a
    // callback sees the whole batch's outcome.
    std::vector<HttpRequestPtr> batch;
    batch.swap(toComplete_);
    for (auto& request : batch) {
        // Moved out first: the callback runs at most once, and may cancel or drop its own request.
        HttpRequest::Callback callback = std::move(request->onCompleted);
        request->onCompleted = nullptr;
        if (!callback) continue;
        try {
            callback(*request);
        } catch (const std::exception& e) {
            Log::Error(std::string("http: the callback of ") + UrlForLog(request->url()) +
                       " failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("http: the callback of ") + UrlForLog(request->url()) + " failed");
        }
    }
    polling_ = false;
}

void HttpClient::Cancel(const HttpRequestPtr& request) {
    if (!request) return;
    if (request->isDone()) {
        request->onCompleted = nullptr;  // a callback not yet delivered is dropped
        return;
    }
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const std::unique_ptr<Transfer>& t) { return t->request == request; });
    if (it == transfers_.end()) return;
    request->Finish(HttpResult::Cancelled, 0, {}, "cancelled", {});
    request->onCompleted = nullptr;
    RemoveTransfer(it->get());
}

void HttpClient::CancelAll() {
    std::vector<std::unique_ptr<Transfer>> dropped;
    dropped.swap(transfers_);
    for (auto& t : dropped) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        t->request->Finish(HttpResult::Cancelled, 0, {}, "cancelled", {});
        t->request->onCompleted = nullptr;
    }
    for (auto& request : toComplete_) request->onCompleted = nullptr;
}

size_t HttpClient::pendingCount() const { return transfers_.size(); }

void HttpClient::WaitForActivity(int maxMilliseconds) {
    if (!multi_ || transfers_.empty() || !toComplete_.empty() || maxMilliseconds <= 0) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

}  // namespace engine
