/*
 * Holds what an HTTP request sends and, later, its answer. Get and Post build shared requests, and
 * SetHeader edits the outgoing headers before sending. Finish is private and reached through the
 * friend HttpClient; it stores the whole outcome in one go, after which ResponseHeader can look
 * answers up.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
// The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can be.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "in progress";
        case HttpResult::Success:
            return "success";
        case HttpResult::ProtocolError:
            return "protocol error";
        case HttpResult::ConnectionError:
            return "connection error";
        case HttpResult::Cancelled:
            return "cancelled";
    }
    return "?";
}

HttpRequest::HttpRequest(HttpMethod method, std::string url) : method_(method), url_(std::move(url)) {}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::make_shared<HttpRequest>(HttpMethod::Get, std::move(url));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body,
                                               std::string_view contentType) {
    auto request = std::make_shared<HttpRequest>(HttpMethod::Post, std::move(url));
    request->SetBody(std::move(body));
    // An empty content type adds no header at all.
    if (!contentType.empty()) request->SetHeader("Content-Type", std::string(contentType));
    return request;
}

// A replaced header keeps its place and first spelling: setting "content-type" after
// "Content-Type" changes only the value.
void HttpRequest::SetHeader(std::string_view name, std::string value) {
    for (auto& h : headers_) {
        if (SameName(h.first, name)) {
            h.second = std::move(value);
            return;
        }
    }
    headers_.emplace_back(std::string(name), std::move(value));
}

// The first match wins when a name is repeated, and an empty result may also mean a header with an
// empty value.
std::string HttpRequest::ResponseHeader(std::string_view name) const {
    for (auto& h : responseHeaders_)
        if (SameName(h.first, name)) return h.second;
    return {};
}

// Leaves the byte count and the too-large flag alone; SetReceived fills those.
void HttpRequest::Finish(HttpResult result, long code, std::string text, std::string error,
                         std::vector<Header> responseHeaders) {
    result_ = result;
    responseCode_ = code;
    text_ = std::move(text);
    error_ = std::move(error);
    responseHeaders_ = std::move(responseHeaders);
    done_ = true;
}

}  // namespace engine
