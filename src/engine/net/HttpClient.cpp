/*
 * Runs HTTP requests side by side on a libcurl multi handle without blocking. Send checks a
 * request and starts a Transfer, which ties together the curl handle, the request and the sink for
 * the answer. Poll moves the transfers on, turns each ended one into a finished request in
 * toComplete_, and then runs the callbacks. Requests that fail before starting join the same
 * queue, so their callbacks also come from Poll and never from inside Send.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
constexpr double DefaultMaxAnswerBytes = 16.0 * 1024 * 1024;

// The one-time guard lets each client call this, while libcurl's global setup runs once per
// process.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

const char* MethodName(HttpMethod m) { return m == HttpMethod::Post ? "POST" : "GET"; }

// A positive value on the request wins, then the setting, then the fallback. The test is written
// as !(s > 0) so that a NaN setting is caught too. Something like 0.0004 s would round to 0 ms and
// is raised to 1.
long Milliseconds(double requested, const char* setting, double fallback) {
    double s = requested > 0 ? requested : Settings::GetDouble(setting, fallback);
    // Zero or less would mean "no limit" to the transport: a request must never hang the game.
    if (!(s > 0)) s = fallback;
    return std::max(1L, std::lround(s * 1000));
}

// Loopback never goes through a proxy; other hosts follow the user's proxy settings.
const std::string& NoProxyList() {
    static const std::string list = [] {
        // Setting the option on a handle replaces libcurl's own reading of the environment, so the
        // user's list has to be added here. The lower-case name is tried first, and the first one
        // with content is the only one used.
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

// The request's own limit wins over the setting. The upper bound keeps the cast in range for a
// huge or infinite setting.
size_t AnswerLimit(size_t requested) {
    if (requested > 0) return requested;
    double bytes = Settings::GetDouble("httpMaxAnswerBytes", DefaultMaxAnswerBytes);
    // No limit would let one endless answer fill the memory.
    if (!(bytes >= 1)) bytes = DefaultMaxAnswerBytes;
    return static_cast<size_t>(std::min(bytes, 1e15));
}

// Where an answer body goes: memory or a file, never more than the limit.
struct BodySink {
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::string body;
    size_t limit = 0;
    size_t received = 0;
    bool tooLarge = false;
    bool dropBom = false;
    bool headDone = false;
    std::string head;  // the first bytes, held back until they cannot be a byte-order mark
    int fd = -1;
    std::string path;
    std::string fileError;

    BodySink() = default;
    BodySink(const BodySink&) = delete;
    BodySink& operator=(const BodySink&) = delete;
    ~BodySink() { Abandon(); }

    // An existing file is emptied at once, so its former content is lost even if the request later
    // fails.
    bool Open(const std::string& file) {
        path = file;
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) fileError = std::string("cannot write ") + file + ": " + std::strerror(errno);
        return fd >= 0;
    }
    bool Put(const char* data, size_t n) {
        // The path, not the fd, decides between memory and file.
        if (path.empty()) {
            body.append(data, n);
            return true;
        }
        // write may take only part of the data, so the loop goes on with the rest. An interrupted
        // call is simply repeated.
        while (n > 0) {
            ssize_t w = ::write(fd, data, n);
            if (w < 0) {
                if (errno == EINTR) continue;
                fileError = std::string("cannot write ") + path + ": " + std::strerror(errno);
                return false;
            }
            data += w;
            n -= static_cast<size_t>(w);
        }
        return true;
    }
    // Writes the held bytes without a leading mark. Bytes that only resemble its beginning are
    // written unchanged.
    bool FlushHead() {
        headDone = true;
        std::string_view v(head);
        if (v.substr(0, kBom.size()) == kBom) v.remove_prefix(kBom.size());
        bool ok = Put(v.data(), v.size());
        head.clear();
        return ok;
    }
    // The transport's write callback: false stops the transfer.
    bool Take(const char* data, size_t n) {
        // received never exceeds limit, so the subtraction cannot wrap. With a limit of 10 and 8
        // received, a chunk of 3 is refused whole and nothing of it is stored. Bytes of a dropped
        // mark count as received.
        if (n > limit - received) {
            tooLarge = true;
            return false;
        }
        received += n;
        if (!dropBom || headDone) return Put(data, n);
        head.append(data, n);
        // Waits only while the bytes so far match the beginning of the mark. A chunk may hold a
        // single byte, so the mark can arrive in pieces.
        if (head.size() < kBom.size() && kBom.substr(0, head.size()) == head) return true;
        return FlushHead();
    }
    // The whole answer is in: the held-back head written, the file flushed to disk and closed.
    bool Complete() {
        // An answer shorter than the mark can end while its bytes are still held back.
        if (dropBom && !headDone && !FlushHead()) return false;
        if (fd < 0) return true;
        bool ok = ::fsync(fd) == 0;
        if (!ok) fileError = std::string("cannot write ") + path + ": " + std::strerror(errno);
        // close can report a late write error as well. An earlier fsync message is kept, being the
        // first cause.
        if (::close(fd) != 0 && ok) {
            ok = false;
            fileError = std::string("cannot write ") + path + ": " + std::strerror(errno);
        }
        // Marks the file as finished. Without this the destructor would close the number again and
        // delete a good file.
        fd = -1;
        if (!ok) ::unlink(path.c_str());
        return ok;
    }
    // A failed or dropped answer leaves no file behind.
    void Abandon() {
        if (fd < 0) return;
        ::close(fd);
        fd = -1;
        ::unlink(path.c_str());
    }
};

// Returning a different count than was offered is how a libcurl write callback aborts the
// transfer; the sink's flags then tell why.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    return static_cast<BodySink*>(user)->Take(data, size * count) ? size * count : 0;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<HttpRequest::Header>*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        // Only the headers of the last answer are kept, so those of a redirect do not mix with the
        // final ones.
        headers->clear();  // a new answer begins (after a redirect or a "100 Continue")
    } else if (size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
        // Blanks after the colon are dropped. A header with nothing after it is kept with an empty
        // value, while a line without a name is skipped.
        size_t start = line.find_first_not_of(" \t", colon + 1);
        headers->emplace_back(line.substr(0, colon), start == std::string::npos ? "" : line.substr(start));
    }
    return size * count;
}
}  // namespace

// libcurl holds pointers to the error buffer, the sink and the header list, so a Transfer must not
// move: it is not copyable and lives behind a unique_ptr. Its share in the request keeps the POST
// body alive.
struct HttpClient::Transfer {
    HttpRequestPtr request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    BodySink sink;
    std::vector<HttpRequest::Header> responseHeaders;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The handle goes in the destructor body, while the members it points to still exist. It must
    // have left the multi handle before this.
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
    // Takes the transfers off the multi handle and destroys them before the handle itself is
    // released.
    CancelAll();
    toComplete_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Returns the same request in each case, even when it has already failed, so the caller can look
// at its state straight away. A null request passes through.
HttpRequestPtr HttpClient::Send(HttpRequestPtr request) {
    if (!request) return request;
    if (request->isSent()) {
        Log::Error(std::string("http: a request was sent twice: ") + UrlForLog(request->url()));
        return request;
    }
    // Marked before the address check, so a refused request counts as used and cannot be sent
    // again.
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

// The request is done on return, but its callback waits for the next round of deliveries in Poll.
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
    // From here the Transfer owns the handle, so the early returns below free it along with the
    // sink and its file.
    t->easy = easy;
    t->sink.limit = AnswerLimit(request->maxBodyBytes);
    t->sink.dropBom = request->dropByteOrderMark;
    if (!request->bodyFile.empty() && !t->sink.Open(request->bodyFile)) {
        std::string why = t->sink.fileError;
        Log::Warning("http: " + why);
        FailAtOnce(request, HttpResult::ConnectionError, why);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    // Time-outs then work without signals, which affect the whole process.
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
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->sink);
    // An answer that says it is too long is refused before its body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->sink.limit));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t->responseHeaders);

    for (auto& [name, value] : request->headers()) {
        // In libcurl a name followed by a semicolon sends a header without a value, whereas a
        // colon with nothing after it would remove the header.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    // Set only after the last append, when the list is complete.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    if (request->method() == HttpMethod::Post) {
        // The request owns the body and lives as long as the transfer.
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes; otherwise libcurl would measure it as
        // a C string.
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

// The handle has to leave the multi handle before erasing destroys it. The Transfer is gone
// afterwards, so callers must not touch it again.
void HttpClient::RemoveTransfer(Transfer* transfer) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    transfers_.erase(
        std::remove_if(transfers_.begin(), transfers_.end(),
                       [transfer](const std::unique_ptr<Transfer>& p) { return p.get() == transfer; }),
        transfers_.end());
}

// Decides the outcome, queues the request and destroys t. The shared pointer taken first keeps the
// request valid past the Transfer's end.
void HttpClient::FinishTransfer(Transfer& t, int curlCode) {
    HttpRequestPtr request = t.request;
    auto code = static_cast<CURLcode>(curlCode);
    // Covers both ways of being too long: the sink refused a chunk, or the announced length was
    // over the limit before the body came.
    bool tooLarge = t.sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    request->SetReceived(t.sink.received, tooLarge);
    // A transfer can succeed while storing it fails, for instance when the disk is full. Changing
    // the code sends that case down the failure branch.
    if (code == CURLE_OK && !t.sink.Complete()) code = CURLE_WRITE_ERROR;
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // Status 404 becomes a ProtocolError with the text "HTTP 404", and a body held in memory
        // is still handed on. Anything below 400 counts as success.
        bool failed = status >= 400;
        // An error page is no file worth keeping.
        if (failed && !t.sink.path.empty()) ::unlink(t.sink.path.c_str());
        request->Finish(failed ? HttpResult::ProtocolError : HttpResult::Success, status,
                        std::move(t.sink.body), failed ? "HTTP " + std::to_string(status) : std::string(),
                        std::move(t.responseHeaders));
        if (failed)
            Log::Info(std::string("http: ") + MethodName(request->method()) + " " +
                      UrlForLog(request->url()) + " answered " + std::to_string(status));
    } else {
        // No usable answer: a half-received body is not handed on as if it were one.
        t.sink.Abandon();
        // The most telling cause comes first: the limit, then the file, then libcurl's detailed
        // message, and its general text for the code only when nothing else is known.
        std::string error = tooLarge ? "the answer is longer than " + std::to_string(t.sink.limit) + " bytes"
                            : !t.sink.fileError.empty() ? t.sink.fileError
                            : t.errorBuffer[0]          ? std::string(t.errorBuffer)
                                                        : std::string(curl_easy_strerror(code));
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
        // Does what can be done now and returns without waiting for the network.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(
                transfers_.begin(), transfers_.end(),
                [easy = msg->easy_handle](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
            // The result is passed by value because FinishTransfer removes the handle, after which
            // msg is no longer valid.
            if (it != transfers_.end()) FinishTransfer(**it, msg->data.result);
        }
    }
    // Every finished request is done before the first callback runs, so a
    // callback sees the whole batch's outcome.
    std::vector<HttpRequestPtr> batch;
    // Callbacks may send requests that fail at once and are queued. Those land in the emptied
    // toComplete_ and wait for the next Poll, so the loop's vector stays unchanged.
    batch.swap(toComplete_);
    for (auto& request : batch) {
        // Moved out first: the callback runs at most once, and may cancel or drop its own request.
        HttpRequest::Callback callback = std::move(request->onCompleted);
        request->onCompleted = nullptr;
        if (!callback) continue;
        // An exception that got out would skip the rest of the batch and leave polling_ set, so
        // that no later Poll would do anything.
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

// A cancelled request ends as done with the result Cancelled, and its callback does not run. One
// that was never sent is not found and stays as it is.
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
    // The list is emptied first, so pendingCount is already 0 while the requests are being
    // finished. The Transfers themselves are freed when dropped goes out of scope.
    dropped.swap(transfers_);
    for (auto& t : dropped) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        t->request->Finish(HttpResult::Cancelled, 0, {}, "cancelled", {});
        t->request->onCompleted = nullptr;
    }
    // Finished requests keep their results and lose only the callback; their entries leave the
    // queue at the next Poll.
    for (auto& request : toComplete_) request->onCompleted = nullptr;
}

// Finished requests still waiting for their callback are not counted.
size_t HttpClient::pendingCount() const { return transfers_.size(); }

void HttpClient::WaitForActivity(int maxMilliseconds) {
    // Waiting makes no sense while callbacks are due, so the caller gets to Poll at once. This
    // call only sleeps until there is activity or the time is up, and completes nothing itself.
    if (!multi_ || transfers_.empty() || !toComplete_.empty() || maxMilliseconds <= 0) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

}  // namespace engine
