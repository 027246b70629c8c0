#pragma once

#include "engine/core/AssetSource.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/JsonGuard.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Strict reading of the clip and controller documents: every key known, every number finite
// and in range, every list bounded. Errors go to the context with their path.
class AnimJson {
public:
    static constexpr std::size_t kMaxDocumentBytes = 4u << 20;
    static constexpr std::size_t kMaxNameLength = 256;
    static constexpr float kMaxSeconds = 3600.0f;

    // The file's text, or an error naming the source and file.
    static std::optional<std::string> ReadText(const AssetSource& source, std::string_view name,
                                               std::string& error);
    static std::optional<Json> Parse(std::string_view text, std::string_view file,
                                     std::vector<std::string>& errors);
    // A context for one document whose asset references load from `source` (may be null).
    static ReadContext MakeContext(std::string_view file, const AssetSource* source);
    // The first few errors in one line, for a loader's error text.
    static std::string JoinErrors(const std::vector<std::string>& errors);
    // Parses a document into a new T (named after the file) with a Reader(context).Read(json, T&).
    template <typename T, typename Reader>
    static std::shared_ptr<T> ParseWith(std::string_view text, std::string_view file,
                                        const AssetSource* source,
                                        std::vector<std::string>& errors) {
        auto document = Parse(text, file, errors);
        if (!document) {
            return nullptr;
        }
        ReadContext context = MakeContext(file, source);
        auto result = std::make_shared<T>();
        result->SetName(std::string(file));
        Reader reader(context);
        const bool read = GuardJson([&] { return reader.Read(*document, *result); },
                                    [&](const std::string& what) {
                                        context.Error("unreadable document: " + what);
                                        return false;
                                    });
        if (!read) {
            errors.insert(errors.end(), context.Errors().begin(), context.Errors().end());
            if (context.Errors().empty()) {
                errors.push_back(std::string(file) + ": the document could not be read");
            }
            return nullptr;
        }
        return result;
    }
    // An Assets loader for a document class with a static Parse(text, file, source, errors).
    template <typename T>
    static std::shared_ptr<Asset> LoadDocument(const AssetSource& source, std::string_view name,
                                               std::string& error) {
        auto text = ReadText(source, name, error);
        if (!text) {
            return nullptr;
        }
        std::vector<std::string> errors;
        auto asset = T::Parse(*text, source.Label() + ":" + std::string(name), &source, errors);
        if (!asset) {
            error = JoinErrors(errors);
        }
        return asset;
    }

    // False (with an error) unless `value` is an object whose keys are all in `allowed`.
    static bool ExpectObject(const Json& value, std::initializer_list<std::string_view> allowed,
                             ReadContext& context);
    // False (with an error) unless `value` is a list of at most `maxCount` entries.
    static bool ExpectList(const Json& value, std::size_t maxCount, ReadContext& context);
    static bool ReadNumber(const Json& value, float min, float max, float& out,
                           ReadContext& context);
    static bool ReadBool(const Json& value, bool& out, ReadContext& context);
    // A non-empty string of bounded length.
    static bool ReadName(const Json& value, std::string& out, ReadContext& context);
    // Checks the list, then calls `readOne(entry)` for each entry under its index; true when
    // every entry was read.
    template <typename Fn>
    static bool ReadEach(const Json& list, std::size_t maxCount, ReadContext& context,
                         Fn&& readOne) {
        if (!ExpectList(list, maxCount, context)) {
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto scope = context.Push(i);
            ok = readOne(list[i]) && ok;
        }
        return ok;
    }
    // Reads `object[key]` with `read` when the key is present; true when absent.
    template <typename Fn>
    static bool Optional(const Json& object, std::string_view key, ReadContext& context,
                         Fn&& read) {
        auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        auto scope = context.Push(std::string(key));
        return read(*it);
    }
    // Like Optional, but a missing key is an error.
    template <typename Fn>
    static bool Required(const Json& object, std::string_view key, ReadContext& context,
                         Fn&& read) {
        if (!object.contains(key)) {
            context.Error("missing \"" + std::string(key) + "\"");
            return false;
        }
        return Optional(object, key, context, std::forward<Fn>(read));
    }
};

} // namespace engine
