/*
 * Answers three groups of HTTP requests on the loopback address: data files, the game's own
 * endpoints, and controls that tests use. Handlers run on pool threads, so stored saves and mail
 * are used under the store's mutex, noted posts under postsMutex_, and the clock through atomics.
 * A game request is counted first, has its id checked where it needs one, then passes through the
 * failure mode, and only then reaches the store. Control handlers first check where the request
 * came from, then change the modes, clock or mail that later game requests see. Bind must succeed
 * before Listen is called.
 */
#include "GameServer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "MailBox.h"

namespace server {
namespace {
// This text becomes part of the file route's regular expression, so a character with a special
// meaning there would need escaping. The usage text in ServerOptions.cpp names the same path.
constexpr const char* DataPrefix = "/veltradodata/quorvane/";
constexpr const char* PlainText = "text/plain; charset=utf-8";
constexpr const char* JsonText = "application/json; charset=utf-8";

// Returns nothing, which lets a handler answer and leave in one statement, `return Answer(...)`.
void Answer(httplib::Response& res, int status, const std::string& text, const char* type = PlainText) {
    res.status = status;
    res.set_content(text, type);
}

// A name directly inside the content folder: no folders, no "..", no hidden files.
bool IsPlainFileName(const std::string& name) {
    // The test for a leading dot covers "." and ".." as well as hidden files.
    if (name.empty() || name.size() > 255 || name[0] == '.') return false;
    // A zero byte is refused because system calls would end the path there and open a different
    // name than the one checked.
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// Goes by the ending alone and minds case: "a.json" is JSON, while "a.JSON" is sent as plain
// bytes.
const char* ContentTypeOf(const std::string& name) {
    auto ends = [&](const char* ext) {
        std::string e(ext);
        // The length is compared first because the subtraction would wrap around for a name
        // shorter than the ending.
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".json")) return JsonText;
    if (ends(".txt") || ends(".xml")) return PlainText;
    return "application/octet-stream";
}

// Takes the whole text or nothing: for "12x" stoll uses 2 of 3 characters, so the result is false.
// Empty text and numbers out of range make stoll throw, which also ends as false. After false,
// `out` may already have been changed and must not be used.
bool ParseLong(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

// The start offset is kept a second time because /control/clock changes clockOffset_ and
// /control/reset has to bring the first value back. All routes are in place before Bind and Listen
// can be called.
GameServer::GameServer(const ServerOptions& options)
    : content_(options.contentDir),
      store_(options.storeDir),
      clockOffset_(options.clockOffsetSeconds),
      startClockOffset_(options.clockOffsetSeconds),
      verbose_(options.verbose) {
    // Held requests (the hang mode) each keep a thread; leave plenty for the rest.
    http_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // The limit is 16777216 bytes; the library refuses a larger body itself, so it never reaches
    // Upload or Mail.
    http_.set_payload_max_length(MaxBodyBytes);
    // Fills in a text only where none was set, such as "HTTP 404" for an unknown path, so the
    // messages written by Answer survive.
    http_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content("HTTP " + std::to_string(res.status), PlainText);
    });
    if (verbose_) {
        http_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "quorvane-server: %s %s -> %d\n", req.method.c_str(), req.target.c_str(),
                         res.status);
        });
    }
    FileRoutes();
    GameRoutes();
    ControlRoutes();
}

// The two library calls report differently: one gives the chosen port or -1, the other only true
// or false. Both are brought to the same form here, so a caller that asked for port 0 learns the
// real port.
int GameServer::Bind(int port) {
    if (port == 0) return http_.bind_to_any_port("127.0.0.1");
    return http_.bind_to_port("127.0.0.1", port) ? port : -1;
}

// Blocks the calling thread while the server runs, so Stop has to come from another thread.
bool GameServer::Listen() { return http_.listen_after_bind(); }

void GameServer::Stop() {
    // Held requests are woken first, because the library waits for its pool threads when it shuts
    // down and a request still held would keep Listen from returning.
    modes_.Stop();
    http_.stop();
}

long long GameServer::NowSeconds() const {
    using namespace std::chrono;
    // The atomic is read once into `held`, so a change between the test and the return cannot let
    // the -1 marker out as a time.
    if (long long held = heldAt_.load(); held >= 0) return held;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + clockOffset_.load();
}

// Follows the same clock as NowSeconds: held at second 1700000000 it gives 1700000000000, and the
// offset, kept in seconds, is scaled by 1000 too.
long long GameServer::NowMilliseconds() const {
    using namespace std::chrono;
    if (long long held = heldAt_.load(); held >= 0) return held * 1000;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() +
           clockOffset_.load() * 1000;
}

bool GameServer::TakeId(const httplib::Request& req, httplib::Response& res, std::string& id) {
    id = req.get_param_value("id");
    // An id given twice is refused, since only its first value would have been looked at. Every
    // file name in the store is built from an id that passed here.
    if (req.get_param_value_count("id") == 1 && Store::IsPlainId(id)) return true;
    Answer(res, 400, "bad id: letters, digits, '-' and '_' only, at most 64");
    return false;
}

bool GameServer::FromLoopback(const httplib::Request& req, httplib::Response& res) {
    // Both the IPv4 and the IPv6 form of the loopback address count as this machine.
    if (req.remote_addr == "127.0.0.1" || req.remote_addr == "::1") return true;
    Answer(res, 403, "control requests only from this machine");
    return false;
}

// ---------------------------------------------------------------- file server

void GameServer::FileRoutes() {
    http_.Get(std::string(DataPrefix) + "(.*)", [this](const httplib::Request& req, httplib::Response& res) {
        modes_.Count("files");
        // Lives to the end of the handler, so time spent in a slow or hanging mode counts as in
        // flight too.
        FailureModes::InFlight inFlight(modes_, "files");
        std::string name = req.matches[1];
        if (!IsPlainFileName(name)) return Answer(res, 404, "not found");
        if (!modes_.Apply("files", req, res)) return;
        // A link inside the folder may not lead out of it.
        std::error_code fileError, rootError, typeError;
        // Both paths are resolved, so the content folder may itself be a link. A file "a.txt" that
        // links to "/other/a.txt" has the parent "/other", which is not the root, and gets 404.
        // The error_code forms report a missing file without throwing.
        auto real = std::filesystem::canonical(content_ / name, fileError);
        auto root = std::filesystem::canonical(content_, rootError);
        if (fileError || rootError || !std::filesystem::is_regular_file(real, typeError) ||
            real.parent_path() != root)
            return Answer(res, 404, "not found");
        std::ifstream in(real, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // Tests the file stream, not `ss`: an empty file sets the fail flag of `ss` only and is
        // still answered with 200 and an empty body.
        if (!in) return Answer(res, 500, "cannot read " + name);
        Answer(res, 200, ss.str(), ContentTypeOf(name));
        // Has to follow Answer, because it works on the finished body.
        modes_.After("files", res);
    });
}

// ---------------------------------------------------------------- game server

void GameServer::GameRoutes() {
    http_.Get("/gettime", [this](const httplib::Request& req, httplib::Response& res) {
        modes_.Count("gettime");
        if (!modes_.Apply("gettime", req, res)) return;
        Answer(res, 200, std::to_string(NowSeconds()));
    });

    // Answers the two saves joined by "|", with an empty side for one that is missing: a city save
    // "{}" without a player save gives "{}|". With neither stored the text is "fail", still under
    // status 200.
    http_.Get("/login", [this](const httplib::Request& req, httplib::Response& res) {
        modes_.Count("login");
        std::string id;
        if (!TakeId(req, res, id)) return;
        if (!modes_.Apply("login", req, res)) return;
        // Held over both reads, so an upload cannot land between them. It is taken after Apply,
        // since a delayed or hanging request would otherwise block the store for every player.
        std::lock_guard<std::mutex> lock(store_.mutex());
        auto city = store_.Read(id, StoreKind::City);
        auto player = store_.Read(id, StoreKind::Player);
        if (!city && !player) return Answer(res, 200, "fail");
        Answer(res, 200, city.value_or("") + "|" + player.value_or(""));
        modes_.After("login", res);
    });

    http_.Post("/postdata", [this](const httplib::Request& req, httplib::Response& res) {
        Upload(req, res, "postdata", StoreKind::City);
    });
    http_.Post("/postplayer", [this](const httplib::Request& req, httplib::Response& res) {
        Upload(req, res, "postplayer", StoreKind::Player);
    });

    http_.Get("/mail", [this](const httplib::Request& req, httplib::Response& res) { Mail(req, res); });
    http_.Post("/mail", [this](const httplib::Request& req, httplib::Response& res) { Mail(req, res); });
}

// Shared by both save uploads: the endpoint name picks the count and the failure mode, `kind`
// picks the file. The body is stored byte for byte without being parsed. A mode that answers by
// itself returns before the write, so nothing is stored then.
void GameServer::Upload(const httplib::Request& req, httplib::Response& res, const char* endpoint,
                        StoreKind kind) {
    modes_.Count(endpoint);
    std::string id;
    if (!TakeId(req, res, id)) return;
    if (!modes_.Apply(endpoint, req, res)) return;
    std::lock_guard<std::mutex> lock(store_.mutex());
    if (!store_.Write(id, kind, req.body)) return Answer(res, 500, "not stored");
    Answer(res, 200, "ok");
}

// One path serves three requests, told apart by method and "type": list, change a state, add a
// mail. All of them load the whole box; the two posts change it in memory and write it back whole.
void GameServer::Mail(const httplib::Request& req, httplib::Response& res) {
    modes_.Count("mail");
    std::string id;
    if (!TakeId(req, res, id)) return;
    std::string type = req.get_param_value("type");
    bool get = req.method == "GET";
    // The name chosen here serves as both count and mode name. POST with type 1 gives "mailState",
    // while GET with type 1 fits no case and is answered 400.
    const char* kind = type == "2" && get    ? "mailList"
                       : type == "1" && !get ? "mailState"
                       : type == "0" && !get ? "mailNew"
                                             : nullptr;
    if (!kind) return Answer(res, 400, "mail: GET type 2, or POST type 1 or 0");
    modes_.Count(kind);
    // Every post is written down with what it was answered, for the tests to read.
    struct Note {
        GameServer& server;
        const httplib::Request& req;
        httplib::Response& res;
        const std::string& id;
        bool post;
        // Runs on every way out below, after the return statement has filled `res`, so the noted
        // status is the one set last. Because `note` is declared before the store lock, it is
        // destroyed after it, and the two mutexes are never held together here.
        ~Note() {
            if (post) server.NotePost(id, req, res);
        }
    } note{*this, req, res, id, !get};
    // Comes after `note` is set up, so a post that a failure mode answers is written down as well.
    if (!modes_.Apply(kind, req, res)) return;

    nlohmann::json body;
    if (!get) {
        // With exceptions switched off, a bad text comes back as a discarded value and can be
        // answered with 400.
        body = nlohmann::json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return Answer(res, 400, "the body is not a JSON object");
    }
    // Stays empty when no key was sent or the post is not a new mail; the steps below take empty
    // as "no key".
    std::string key;
    if (type == "0" && req.has_header("Idempotency-Key")) {
        key = req.get_header_value("Idempotency-Key");
        if (!MailBox::IsPlainKey(key))
            return Answer(res, 400, "Idempotency-Key: 1 to 128 letters, digits, '-' and '_'");
    }
    // Held from the read to the write, because two posts working on the same old box would
    // otherwise lose one of the changes.
    std::lock_guard<std::mutex> lock(store_.mutex());
    // A player without a mail file starts with an empty box, which is kept apart from a file that
    // is there but cannot be parsed.
    auto stored = store_.Read(id, StoreKind::Mail);
    auto box = stored ? MailBox::Parse(*stored) : std::optional<nlohmann::json>(MailBox::Empty());
    if (!box) {
        // A broken store file is left as it is for someone to look at, never overwritten.
        std::fprintf(stderr, "quorvane-server: the mail box of %s is broken; not touched\n", id.c_str());
        return Answer(res, 500, "the stored mail box is broken");
    }
    if (type == "2") {
        Answer(res, 200, MailBox::Listed(*box).dump(), JsonText);
        modes_.After(kind, res);
        return;
    }

    if (type == "1") {
        // The state is range-checked as a long long before it is narrowed to int: 4294967297 would
        // otherwise turn into 1 and pass.
        auto mailId = body.find("mailid");
        auto state = body.find("state");
        if (mailId == body.end() || !mailId->is_string() || state == body.end() ||
            !state->is_number_integer() || !MailBox::IsPostableState(state->get<long long>()))
            return Answer(res, 400, "a state post needs \"mailid\" (text) and \"state\" (0 to 4, or 9)");
        if (!MailBox::SetState(*box, mailId->get<std::string>(), state->get<int>()))
            return Answer(res, 404, "no such mail");
    } else {
        // A mail sent again under a key it was stored with is not stored twice.
        if (!key.empty() && MailBox::HasKey(*box, key)) return Answer(res, 200, "ok");
        // Mail and key go into the same box and are saved by the one write below, so a failed
        // write keeps neither and the client can send the mail again under its key.
        MailBox::AddNew(*box, body, NowMilliseconds());
        if (!key.empty()) MailBox::AddKey(*box, key);
    }
    if (!store_.Write(id, StoreKind::Mail, box->dump())) return Answer(res, 500, "not stored");
    Answer(res, 200, "ok");
}

void GameServer::NotePost(const std::string& id, const httplib::Request& req, const httplib::Response& res) {
    // A body that is not JSON is noted as plain text, so tests can still see what was sent.
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    // stoi cannot fail here, because Mail sets up its note only once the type of a post is known
    // to be "0" or "1". This matters since the call comes from a destructor, where an exception
    // would end the program.
    nlohmann::json entry{{"type", std::stoi(req.get_param_value("type"))},
                         {"body", body.is_discarded() ? nlohmann::json(req.body) : body},
                         {"status", res.status}};
    if (req.has_header("Idempotency-Key")) entry["key"] = req.get_header_value("Idempotency-Key");
    std::lock_guard<std::mutex> lock(postsMutex_);
    // A new player's entry starts as JSON null, which push_back turns into an array.
    posts_[id].push_back(std::move(entry));
}

// ---------------------------------------------------------------- control

void GameServer::ControlRoutes() {
    http_.Post("/control/mode", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FromLoopback(req, res)) return;
        auto mode = ParseFailureMode(req.get_param_value("mode"));
        // Without a "delay" the value stays 0. The upper limit of ten minutes also makes the cast
        // to int below lossless.
        long long delay = 0;
        if (req.has_param("delay") &&
            (!ParseLong(req.get_param_value("delay"), delay) || delay < 0 || delay > 600000))
            return Answer(res, 400, "delay: milliseconds from 0 to 600000");
        if (!mode)
            return Answer(
                res, 400,
                "mode: normal, slow, error, garbage, hang, close, empty, html, truncate or endless");
        if (!modes_.Set(req.get_param_value("endpoint"), *mode, static_cast<int>(delay)))
            return Answer(
                res, 400,
                "endpoint: gettime, login, postdata, postplayer, mail, mailList, mailState, mailNew, "
                "files or all");
        Answer(res, 200, "ok");
    });

    http_.Get("/control/counts", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FromLoopback(req, res)) return;
        Answer(res, 200, modes_.Counts().dump(), JsonText);
    });

    // The mail posts a player sent since the start or the last reset, in order: type, body, status.
    http_.Get("/control/mailposts", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FromLoopback(req, res)) return;
        std::string id;
        if (!TakeId(req, res, id)) return;
        std::lock_guard<std::mutex> lock(postsMutex_);
        // Looks the id up without creating an entry, so a player who posted nothing gets an empty
        // list.
        auto it = posts_.find(id);
        Answer(res, 200, it == posts_.end() ? "[]" : it->second.dump(), JsonText);
    });

    // Clears modes, counts, noted posts and clock changes; the saves and mail in the store folder
    // stay as they are.
    http_.Post("/control/reset", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FromLoopback(req, res)) return;
        modes_.Reset();
        {
            std::lock_guard<std::mutex> lock(postsMutex_);
            posts_.clear();
        }
        // Goes back to the offset from the command line, not to zero.
        clockOffset_ = startClockOffset_;
        heldAt_ = -1;
        Answer(res, 200, "ok");
    });

    // When both parameters are sent, "at" wins and "offset" is not read.
    http_.Post("/control/clock", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FromLoopback(req, res)) return;
        long long value = 0;
        // at=T holds the clock at Unix second T (runs that must match to the byte); offset=S runs it again.
        if (req.has_param("at")) {
            // Negative seconds are refused because a negative heldAt_ means that the clock runs.
            if (!ParseLong(req.get_param_value("at"), value) || value < 0)
                return Answer(res, 400, "at: whole seconds");
            heldAt_ = value;
            return Answer(res, 200, "ok");
        }
        if (!ParseLong(req.get_param_value("offset"), value))
            return Answer(res, 400, "offset: whole seconds");
        // Replaces the old offset instead of adding to it, so -3600 means one hour behind the
        // system clock. It is set before the hold is released; the other way round, a request in
        // between could see the old offset.
        clockOffset_ = value;
        heldAt_ = -1;
        Answer(res, 200, "ok");
    });

    // Body: one mail (added, keeping a given id and time) or a whole box {"mailbox": [...]} (replaces it).
    http_.Post("/control/mail", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FromLoopback(req, res)) return;
        std::string id;
        if (!TakeId(req, res, id)) return;
        auto body = nlohmann::json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return Answer(res, 400, "the body is not a JSON object");
        std::lock_guard<std::mutex> lock(store_.mutex());
        nlohmann::json box;
        // A body with "mailbox" replaces the box. It is rebuilt from an empty one, so the stored
        // idempotency keys go as well.
        if (body.contains("mailbox")) {
            auto parsed = MailBox::Parse(req.body);
            if (!parsed) return Answer(res, 400, "\"mailbox\" must be an array of mail objects");
            box = MailBox::Empty();
            for (auto& mail : (*parsed)["mailbox"]) MailBox::AddSeeded(box, mail, NowMilliseconds());
        } else {
            auto stored = store_.Read(id, StoreKind::Mail);
            auto current = stored ? MailBox::Parse(*stored) : std::optional<nlohmann::json>(MailBox::Empty());
            // As in Mail, a stored box that cannot be parsed is not overwritten by adding to it.
            if (!current) return Answer(res, 500, "the stored mail box is broken");
            box = *current;
            MailBox::AddSeeded(box, body, NowMilliseconds());
        }
        if (!store_.Write(id, StoreKind::Mail, box.dump())) return Answer(res, 500, "not stored");
        // The answer shows the box after the change, so a test can read the ids and times that
        // were filled in.
        Answer(res, 200, MailBox::Listed(box).dump(), JsonText);
    });
}

}  // namespace server
