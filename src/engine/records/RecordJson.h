#pragma once
// Records to and from JSON by their member names: the save file's writer and
// reader, and the strict reader of the data files.
//
// A record declares its members once, in one Visit function. Properties
// (values computed by a getter) and fields may be listed in any mix; the JSON
// always carries every property first and then every field, each group in the
// order of the Visit. A derived record visits its base first.
//
//   struct RoleData {
//       int32_t level = 1;
//       int32_t quality = 1;
//       std::optional<std::string> name;       // null when missing
//       template <class V>
//       void Visit(V& v) {
//           v.Field("level", level);
//           v.Field("quality", quality);
//           v.Field("name", name);
//       }
//   };
//
//   struct HeroData : RoleData {
//       int32_t exp = 0;
//       float upgradeRatio = 0;
//       std::vector<std::shared_ptr<GameItem>> equipIds;  // null elements allowed
//       int32_t ExpMax() const { return (level * 30 + 270) * quality; }
//       template <class V>
//       void Visit(V& v) {
//           RoleData::Visit(v);
//           v.Property("expMax", [&] { return ExpMax(); });  // written; dropped when read
//           v.Field("exp", exp);
//           v.Field("upgradeRatio", upgradeRatio);
//           v.Field("equipIds", equipIds);
//       }
//   };
//
//   std::string text = RecordJson::Write(hero);
//   // {"expMax":600,"level":1,"quality":2,"name":"Ada","exp":0,"upgradeRatio":0.0,"equipIds":[null]}
//   auto back = RecordJson::Read<HeroData>(text);         // RecordResult<HeroData>
//   auto item = RecordJson::ReadStrict<GameItemTemplate>(recordText);  // data files
//
// A writable property is `v.Property("name", getter, setter)`.
// Member types: bool, integers (int32_t in the save), float, double, enums (as
// their number), std::string, std::optional<T> (null when empty),
// std::vector<T>, nested records, std::shared_ptr<R> / std::unique_ptr<R> of
// records (null when empty), and any nesting of these.
//
// Writing follows the save's rules to the byte: no white space, floats widened
// to double with at most 15 significant digits and ".0" on whole values, texts
// escaped with upper-case \u for everything outside 32..126, null for empty
// optionals and pointers. Plain std::string and std::vector members are never
// null; read from null they become empty, and a plain nested record read from
// null becomes a default one.
//
// Reading never throws: a text that is not JSON, or whose top is not the
// record's kind, is an error in the result.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/JsonText.h"
#include "engine/records/RecordJsonReader.h"
#include "engine/records/RecordJsonWriter.h"
#include "engine/records/RecordResult.h"

namespace engine {

class RecordJson {
public:
    // Any supported value: a record, a list ("[12,40]"), a text...
    template <class T>
    static std::string Write(const T& value) {
        std::string out;
        AppendTo(out, value);
        return out;
    }
    template <class T>
    static void AppendTo(std::string& out, const T& value) {
        recorddetail::WriteJsonValue(out, value, nullptr);
    }

    // Save reader: a record made from its defaults with the text's members
    // assigned by name. Missing members keep defaults, unknown ones are
    // ignored, read-only properties dropped, values of the wrong kind logged
    // and kept at their defaults.
    template <class T>
    static RecordResult<T> Read(std::string_view text) {
        return ReadAs<T>(text, false);
    }
    // The save reader that tells what it repaired: one line for each value of the wrong
    // kind it defaulted, each member it ignored and each null it read as empty
    // ("bag: expected an object, found array, read as the default"), and no warnings.
    template <class T>
    static RecordResult<T> Read(std::string_view text, std::vector<std::string>& repairs) {
        return ReadAs<T>(text, false, &repairs);
    }
    // Data-file reader: as Read, but a member the record lacks, a read-only
    // property or a value of the wrong kind fails, naming the member.
    template <class T>
    static RecordResult<T> ReadStrict(std::string_view text) {
        return ReadAs<T>(text, true);
    }
    // Into an existing value (its current members stand as the defaults).
    template <class T>
    static RecordStatus ReadInto(std::string_view text, T& value, bool strict = false) {
        auto tree = Parse(text);
        if (!tree) return RecordStatus::Fail(tree.error());
        return FromTree(*tree, value, strict);
    }
    // From an already parsed tree (for files read as generic JSON first).
    template <class T>
    static RecordStatus FromTree(const nlohmann::ordered_json& tree, T& value, bool strict,
                                 std::vector<std::string>* repairs = nullptr) {
        try {
            recorddetail::ReadContext ctx(strict);
            ctx.CollectRepairs(repairs);
            bool ok;
            if constexpr (Record<T>) {
                if (!tree.is_object()) return RecordStatus::Fail(Expected("an object", tree));
                ok = recorddetail::ReadRecordMembers(tree, value, ctx);
            } else {
                ok = recorddetail::ReadJsonValue(tree, value, ctx);
            }
            return ok ? RecordStatus::Ok() : RecordStatus::Fail(ctx.error());
        } catch (const std::exception& e) {
            return RecordStatus::Fail(std::string("cannot read the record: ") + e.what());
        }
    }

    // Generic JSON tree in member order (duplicate names: the last one stays).
    // A leading byte-order mark is skipped. Never throws.
    static RecordResult<nlohmann::ordered_json> Parse(std::string_view text);

private:
    template <class T>
    static RecordResult<T> ReadAs(std::string_view text, bool strict,
                                  std::vector<std::string>* repairs = nullptr) {
        auto tree = Parse(text);
        if (!tree) return RecordResult<T>::Fail(tree.error());
        try {
            T value{};
            RecordStatus status = FromTree(*tree, value, strict, repairs);
            if (!status) return RecordResult<T>::Fail(status.error());
            return RecordResult<T>::Ok(std::move(value));
        } catch (const std::exception& e) {
            return RecordResult<T>::Fail(std::string("cannot read the record: ") + e.what());
        }
    }
    static std::string Expected(const char* what, const nlohmann::ordered_json& found);
};

}  // namespace engine
