#pragma once
// Small helpers for the addresses the HTTP client sends to.
#include <string>
#include <string_view>

namespace engine {

// Percent-encodes everything but letters, digits and "-", "_", ".", "~", so a
// value can stand inside a path segment or a query value ("a b&c" -> "a%20b%26c").
std::string UrlEncode(std::string_view value);

// Whether the client may send to this address: https:// to any host, and plain
// http:// only to the loopback hosts 127.0.0.1, ::1 and localhost. Otherwise
// false with the reason in `error`.
bool CheckRequestUrl(const std::string& url, std::string& error);

// The address without its query and fragment, for log lines (queries carry the player's id).
std::string UrlForLog(std::string_view url);

}  // namespace engine
