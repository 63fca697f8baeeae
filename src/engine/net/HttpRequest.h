#pragma once
// One HTTP request and, once it is done, its answer. Made with Get or Post,
// sent through Http::Send (or an HttpClient of one's own), then polled or
// awaited on the main thread:
//
//   auto request = Http::Get(url);
//   co_await WaitDone(request);
//   if (request->succeeded()) Use(request->text());
//
// Everything here is touched on the main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// How a request ended.
enum class HttpResult {
    InProgress,       // not sent yet, or on its way
    Success,          // an answer with a status below 400
    ProtocolError,    // an answer with a status of 400 or above
    ConnectionError,  // no answer: no connection or name, a broken transfer, a time-out, a refused address
    Cancelled,        // cancelled by its owner, or dropped when the engine shut down
};

const char* HttpResultName(HttpResult result);

class HttpRequest {
public:
    using Header = std::pair<std::string, std::string>;
    using Callback = std::function<void(HttpRequest&)>;
    static constexpr const char* JsonContentType = "application/json;charset=utf-8";

    HttpRequest(HttpMethod method, std::string url);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    static std::shared_ptr<HttpRequest> Get(std::string url);
    // A POST of a text body; the content type goes into the "Content-Type" header.
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body,
                                             std::string_view contentType = JsonContentType);

    // ---- what is sent (set before sending)
    HttpMethod method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& body() const { return body_; }
    void SetBody(std::string body) { body_ = std::move(body); }
    // Sets a request header, replacing one of the same name (names compare without case).
    void SetHeader(std::string_view name, std::string value);
    const std::vector<Header>& headers() const { return headers_; }
    // Limits of this request in seconds; 0 takes the settings "httpConnectTimeoutSeconds"
    // and "httpRequestTimeoutSeconds" at the time it is sent.
    double connectTimeoutSeconds = 0;
    double timeoutSeconds = 0;
    // The largest answer body taken, in bytes; 0 takes the setting "httpMaxAnswerBytes"
    // (16 MiB) at the time it is sent. A longer answer stops the transfer there: the
    // request fails without an answer and tooLarge() says why.
    size_t maxBodyBytes = 0;
    // When set, the answer body streams into this file (made anew, flushed to disk once
    // complete) instead of memory, and text() stays empty. A failed request removes it.
    std::string bodyFile;
    // Drops a UTF-8 byte-order mark at the start of the answer body.
    bool dropByteOrderMark = false;
    // Called once on the main thread, in the poll that completes the request
    // (not for a cancelled or dropped one). The request is done by then.
    Callback onCompleted;

    // ---- the outcome
    bool isSent() const { return sent_; }
    bool isDone() const { return done_; }
    HttpResult result() const { return result_; }
    // Done with an answer whose status is below 400.
    bool succeeded() const { return result_ == HttpResult::Success; }
    // Done without an answer (connection error, refused address, cancelled).
    bool isNetworkError() const {
        return result_ == HttpResult::ConnectionError || result_ == HttpResult::Cancelled;
    }
    // The answer's HTTP status; 0 without an answer.
    long responseCode() const { return responseCode_; }
    // The answer's body as received (bytes, usually UTF-8 text).
    const std::string& text() const { return text_; }
    // Why it failed, for logs: the transport's message, "HTTP 404", "cancelled"; empty on success.
    const std::string& error() const { return error_; }
    // The answer was longer than maxBodyBytes (it failed as a connection error).
    bool tooLarge() const { return tooLarge_; }
    // Bytes of the answer body received (also of one that was cut off or streamed to a file).
    size_t receivedBytes() const { return receivedBytes_; }
    // A header of the answer (name without case), or the empty text.
    std::string ResponseHeader(std::string_view name) const;
    const std::vector<Header>& responseHeaders() const { return responseHeaders_; }

private:
    friend class HttpClient;
    void MarkSent() { sent_ = true; }
    void Finish(HttpResult result, long code, std::string text, std::string error,
                std::vector<Header> responseHeaders);
    void SetReceived(size_t bytes, bool tooLarge) {
        receivedBytes_ = bytes;
        tooLarge_ = tooLarge;
    }

    HttpMethod method_;
    std::string url_;
    std::string body_;
    std::vector<Header> headers_;
    bool sent_ = false;
    bool done_ = false;
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
    std::vector<Header> responseHeaders_;
    bool tooLarge_ = false;
    size_t receivedBytes_ = 0;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace engine
