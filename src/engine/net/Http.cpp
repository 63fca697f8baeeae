/*
 * Puts one shared HttpClient behind static calls. Sending makes the client when it is missing,
 * while cancelling, counting and polling do nothing without one. Requests start in Send, and their
 * callbacks run from Poll.
 */
#include "engine/net/Http.h"

#include <utility>

namespace engine {

// Holds the only pointer to the client, so Client can fill it and Shutdown can empty it.
std::unique_ptr<HttpClient>& Http::Instance() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

HttpClient& Http::Client() {
    auto& client = Instance();
    if (!client) client = std::make_unique<HttpClient>();
    return *client;
}

HttpRequestPtr Http::Get(const std::string& url, HttpRequest::Callback onCompleted) {
    auto request = HttpRequest::Get(url);
    // Set before sending, because a refused request is finished inside Send.
    request->onCompleted = std::move(onCompleted);
    return Send(std::move(request));
}

HttpRequestPtr Http::Post(const std::string& url, std::string body, HttpRequest::Callback onCompleted,
                          std::string_view contentType) {
    auto request = HttpRequest::Post(url, std::move(body), contentType);
    request->onCompleted = std::move(onCompleted);
    return Send(std::move(request));
}

HttpRequestPtr Http::Send(HttpRequestPtr request) { return Client().Send(std::move(request)); }

void Http::Cancel(const HttpRequestPtr& request) {
    if (Instance()) Instance()->Cancel(request);
}

void Http::CancelAll() {
    if (Instance()) Instance()->CancelAll();
}

size_t Http::PendingCount() { return Instance() ? Instance()->pendingCount() : 0; }

void Http::Poll() {
    if (Instance()) Instance()->Poll();
}

void Http::Shutdown() {
    auto& client = Instance();
    if (!client) return;
    // From inside one of its callbacks the client cannot go yet: empty it instead.
    if (client->polling()) {
        // The client stays in place here, so a later Send uses it again.
        client->CancelAll();
        return;
    }
    // Its destructor drops what is pending without calling anyone back.
    client.reset();
}

}  // namespace engine
