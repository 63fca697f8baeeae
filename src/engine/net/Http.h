#pragma once
// The engine's HTTP client: GET and POST of text bodies, polled once a frame
// on the main thread by HttpSystem (never blocking the frame loop), with
// completion callbacks on the main thread. Requests time out after the
// settings "httpConnectTimeoutSeconds" (connecting) and
// "httpRequestTimeoutSeconds" (the whole request). TLS is always verified;
// plain http:// goes only to loopback hosts (see CheckRequestUrl).
//
//   // a routine:
//   auto list = Http::Get(base + "/veltradodata/quorvane/datafilelist.txt");
//   co_await WaitDone(list);
//   if (list->isNetworkError()) Log::Warning(list->error());
//   else if (list->responseCode() == 200) Use(list->text());
//
//   // a callback:
//   Http::Get(base + "/login?id=" + UrlEncode(id), [](HttpRequest& r) { OnLogin(r.text()); });
//   // fire and forget:
//   Http::Post(base + "/postdata?id=" + UrlEncode(id), cityJson);
//
// Several at once: start them all, then co_await WaitAllDone(requests).
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"

namespace engine {

class Http {
public:
    // Makes and sends a request; the callback (optional) runs when it is done.
    static HttpRequestPtr Get(const std::string& url, HttpRequest::Callback onCompleted = {});
    static HttpRequestPtr Post(const std::string& url, std::string body,
                               HttpRequest::Callback onCompleted = {},
                               std::string_view contentType = HttpRequest::JsonContentType);
    // Sends a request made by the caller (headers, own time-outs).
    static HttpRequestPtr Send(HttpRequestPtr request);
    static void Cancel(const HttpRequestPtr& request);
    static void CancelAll();
    static size_t PendingCount();

    // The client behind these calls; the frame loop polls it (HttpSystem).
    // Without a running engine, call Poll yourself.
    static HttpClient& Client();
    static void Poll();
    // Drops every pending request (no callbacks) and releases the client; the
    // next request makes a new one. Called when the engine shuts down.
    static void Shutdown();

private:
    static std::unique_ptr<HttpClient>& Instance();
};

}  // namespace engine
