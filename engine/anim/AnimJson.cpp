/*
 * Turns the raw text of an animation document into checked values. Text is fetched and parsed
 * under one size limit, then the Expect and Read helpers test a value's kind and range before
 * handing it out. Loading steps report through plain error strings, while the checks report to a
 * ReadContext, whose pushed scopes say where in the document the problem lies. A check that fails
 * returns false and leaves its output untouched, so a caller can carry on and collect further
 * errors.
 */
#include "engine/anim/AnimJson.h"

#include "engine/core/AssetSource.h"
#include "engine/core/Assets.h"

#include <cmath>

namespace engine {

std::optional<std::string> AnimJson::ReadText(const AssetSource& source, std::string_view name,
                                              std::string& error) {
    auto bytes = source.Read(name);
    if (!bytes) {
        error = source.Label() + ":" + std::string(name) + ": file not found";
        return std::nullopt;
    }
    // The limit is 4u << 20, or 4194304 bytes; a document of exactly that size still passes.
    if (bytes->size() > kMaxDocumentBytes) {
        error = source.Label() + ":" + std::string(name) + ": the document is too large";
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::optional<Json> AnimJson::Parse(std::string_view text, std::string_view file,
                                    std::vector<std::string>& errors) {
    // Tested again because callers can pass text that never went through ReadText.
    if (text.size() > kMaxDocumentBytes) {
        errors.push_back(std::string(file) + ": the document is too large");
        return std::nullopt;
    }
    try {
        // Json::parse throws on malformed text. Catching it here means callers only have to handle
        // an empty result and an added error.
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        errors.push_back(std::string(file) + ": not valid JSON: " + e.what());
        return std::nullopt;
    }
}

ReadContext AnimJson::MakeContext(std::string_view file, const AssetSource* source) {
    ReadContext context;
    context.file = std::string(file);
    context.source = source;
    // The lambda keeps the raw source pointer, so the source must outlive any use of the context.
    // A null source becomes an error only when an asset is actually requested.
    context.loadAsset = [source](const TypeInfo& type, std::string_view name,
                                 std::string& error) -> std::shared_ptr<Asset> {
        if (!source) {
            error = "no source to load from";
            return nullptr;
        }
        return Assets::Load(type, *source, name, error);
    };
    return context;
}

std::string AnimJson::JoinErrors(const std::vector<std::string>& errors) {
    constexpr std::size_t kShown = 8;
    std::string text;
    for (std::size_t i = 0; i < errors.size() && i < kShown; ++i) {
        // With ten errors, the first eight are joined by "; " and the text ends in "; and 2 more".
        text += (i ? "; " : "") + errors[i];
    }
    if (errors.size() > kShown) {
        text += "; and " + std::to_string(errors.size() - kShown) + " more";
    }
    return text;
}

bool AnimJson::ExpectObject(const Json& value, std::initializer_list<std::string_view> allowed,
                            ReadContext& context) {
    if (!value.is_object()) {
        context.Error(std::string("expected an object, got ") + JsonKindName(value));
        return false;
    }
    bool ok = true;
    // The loop goes on after an unknown key, so one pass reports all of them.
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool known = false;
        for (std::string_view key : allowed) {
            known = known || key == it.key();
        }
        if (!known) {
            auto scope = context.Push(it.key());
            context.Error("unknown key \"" + it.key() + "\"");
            ok = false;
        }
    }
    return ok;
}

bool AnimJson::ExpectList(const Json& value, std::size_t maxCount, ReadContext& context) {
    if (!value.is_array()) {
        context.Error(std::string("expected a list, got ") + JsonKindName(value));
        return false;
    }
    if (value.size() > maxCount) {
        context.Error("too many entries (" + std::to_string(value.size()) + ", at most " +
                      std::to_string(maxCount) + ")");
        return false;
    }
    return true;
}

bool AnimJson::ReadNumber(const Json& value, float min, float max, float& out,
                          ReadContext& context) {
    if (!value.is_number()) {
        context.Error(std::string("expected a number, got ") + JsonKindName(value));
        return false;
    }
    const double v = value.get<double>();
    // The comparison is made in double, before narrowing. A value such as 1e39 is therefore
    // refused against a float's largest value instead of turning into infinity in the cast.
    if (!std::isfinite(v) || v < min || v > max) {
        context.Error("number " + value.dump() + " is outside " + Json(min).dump() + " to " +
                      Json(max).dump());
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool AnimJson::ReadBool(const Json& value, bool& out, ReadContext& context) {
    if (!value.is_boolean()) {
        context.Error(std::string("expected true or false, got ") + JsonKindName(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool AnimJson::ReadName(const Json& value, std::string& out, ReadContext& context) {
    if (!value.is_string()) {
        context.Error(std::string("expected a name, got ") + JsonKindName(value));
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    // size() counts bytes, so a non-ASCII letter in UTF-8 uses up more than one of the 256.
    if (text.empty() || text.size() > kMaxNameLength) {
        context.Error("a name has 1 to " + std::to_string(kMaxNameLength) + " characters");
        return false;
    }
    out = text;
    return true;
}

} // namespace engine
