/*
 * Vets, encodes and shortens addresses for the HTTP client. CheckRequestUrl lets libcurl split the
 * address and judges the parsed scheme and host, not the raw text; its error for an unparsable
 * address passes through UrlForLog, so the query stays out of it.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {
namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One part of a parsed address, or the empty text.
std::string Part(CURLU* url, CURLUPart part) {
    char* out = nullptr;
    // curl allocates the text, so it is copied and then released with curl_free.
    if (curl_url_get(url, part, &out, 0) != CURLUE_OK || !out) return {};
    std::string s(out);
    curl_free(out);
    return s;
}
}  // namespace

std::string UrlEncode(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, three characters for each byte.
    out.reserve(value.size() * 3);
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            // High half first, then low: a space (0x20) gives "%20".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool CheckRequestUrl(const std::string& url, std::string& error) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    // With no flags set, the parser needs a scheme, so "example.com/a" already fails here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "not a valid address: " + UrlForLog(url);
        return false;
    }
    std::string scheme = Lower(Part(parsed.get(), CURLUPART_SCHEME));
    if (scheme == "https") return true;
    if (scheme == "http") {
        std::string host = Lower(Part(parsed.get(), CURLUPART_HOST));
        // Whole names are compared, so "localhost.example.com" does not pass; curl keeps the
        // brackets round an IPv6 host.
        if (host == "127.0.0.1" || host == "[::1]" || host == "localhost") return true;
        error = "refused: plain http:// is only allowed to 127.0.0.1, ::1 or localhost, not to " + host +
                " (use https://)";
        return false;
    }
    error = "refused: only https:// addresses are allowed, not " + (scheme.empty() ? "this" : scheme + "://");
    return false;
}

std::string UrlForLog(std::string_view url) {
    // npos is the largest size_t, so the minimum is the earlier mark, or the whole text if neither
    // occurs.
    size_t cut = std::min(url.find('?'), url.find('#'));
    return std::string(url.substr(0, cut));
}

}  // namespace engine
