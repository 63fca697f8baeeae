#pragma once
// A set of HTTP transfers moved on by polling, never by blocking: the frame
// loop polls the engine's client (Http) once a frame; a test or a tool can
// keep a client of its own and poll it. Any number of requests can be in
// flight; each completes in the poll in which its transfer finished.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

class HttpClient {
public:
    HttpClient();
    // Drops what is still pending (as CancelAll).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request and returns it. An address that is refused (see
    // CheckRequestUrl) or a request sent twice fails at once: it is done with
    // its error before this returns, nothing goes out, and its callback comes
    // with the next poll like every other callback.
    HttpRequestPtr Send(HttpRequestPtr request);
    // Moves the transfers on without waiting, then completes the finished
    // ones: first all of them are marked done, then their callbacks run.
    void Poll();
    // Stops a pending request: it is done as Cancelled and its callback is not
    // called. A request that is already done stays as it is.
    void Cancel(const HttpRequestPtr& request);
    void CancelAll();
    // Requests sent and not yet done.
    size_t pendingCount() const;
    bool polling() const { return polling_; }
    // Blocks up to `maxMilliseconds` until a transfer has something to do:
    // for tests and tools with nothing else to do, never for the frame loop.
    void WaitForActivity(int maxMilliseconds);

private:
    struct Transfer;
    void StartTransfer(const HttpRequestPtr& request);
    void FailAtOnce(const HttpRequestPtr& request, HttpResult result, const std::string& error);
    void FinishTransfer(Transfer& transfer, int curlCode);
    void RemoveTransfer(Transfer* transfer);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<HttpRequestPtr> toComplete_;  // done, callback not yet delivered
    bool polling_ = false;
};

}  // namespace engine
