/*
 * Fetches a JSON object of settings and serves typed values from it. Fetch starts a transfer, Poll
 * drives it, and CompleteFetch picks the source: the remote document, else the cached one, else an
 * empty object. Answer then installs the values and runs the waiting callbacks. All of this works
 * on one shared state without a lock, so the calls belong on the thread that runs Poll. The
 * getters check kind and range and fall back to the caller's default.
 */
#include "engine/services/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileUtil.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/TransferQueue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// 1,048,576 bytes; it limits both the download and the cache file read back later.
constexpr std::int64_t kMaxDocumentBytes = 1 << 20;
constexpr const char* kEnvironmentPlaceholder = "{environment}";

// The state behind all the static methods. A non-null transfer means a fetch is running, and the
// queue must exist whenever it does.
struct RemoteConfigState {
    bool signedIn = false;
    std::string environmentId = "production";
    ConfigOrigin origin = ConfigOrigin::Default;
    nlohmann::json values = nlohmann::json::object();
    std::unique_ptr<TransferQueue> queue;
    std::shared_ptr<Transfer> transfer;
    std::vector<std::function<void(ConfigOrigin)>> waiting;
    // Only its lifetime matters, not the number: Reset replaces the pointer, so weak copies held
    // by older callbacks expire and tell them to stop.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};

RemoteConfigState& State() {
    static RemoteConfigState state;
    return state;
}

// Accepts 1 to 64 ASCII characters. Since '/', '.' and '{' are refused, an id can neither add a
// path segment to the address nor bring the placeholder back in Address.
bool IsEnvironmentId(std::string_view id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The document's values, or empty with a log line naming `origin`.
std::optional<nlohmann::json> ParseValues(std::string_view text, std::string_view origin) {
    // Parsing without exceptions reports bad text as a discarded value, which has to be tested
    // before anything else.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Log::ErrorF("Remote configuration: {} is not valid JSON", origin);
        return std::nullopt;
    }
    if (!document.is_object()) {
        Log::ErrorF("Remote configuration: {} is not a JSON object of keys and values", origin);
        return std::nullopt;
    }
    return document;
}

std::filesystem::path CachePath() {
    return PersistentDataPath() / RemoteConfig::kCacheFile;
}

// The cache goes through the same checks as a remote answer, so a damaged file counts as no cache.
std::optional<nlohmann::json> ReadCache() {
    auto text = FileUtil::ReadText(CachePath(), kMaxDocumentBytes);
    if (!text) {
        return std::nullopt;
    }
    return ParseValues(*text, CachePath().string());
}

void StoreCache(const std::vector<std::uint8_t>& body) {
    std::string error;
    if (!FileUtil::WriteAtomically(CachePath(), body, error)) {
        Log::WarningF("Remote configuration: cannot keep the answer: {}", error);
    }
}

// Origin and values are both set before any callback runs, so a callback can use the getters at
// once.
void Answer(ConfigOrigin origin, nlohmann::json values) {
    RemoteConfigState& state = State();
    state.origin = origin;
    state.values = std::move(values);
    // The environment id is a deployment secret: it is never logged.
    Log::InfoF("Remote configuration: {} values", RemoteConfig::OriginName(origin));
    // The list is taken out first: a callback that calls Fetch adds to a fresh list and waits for
    // the next answer, instead of changing the vector being walked.
    auto waiting = std::exchange(state.waiting, {});
    std::weak_ptr<int> generation = state.generation;
    for (auto& done : waiting) {
        // An earlier callback may have called Reset; the remaining ones then belong to a forgotten
        // state and are dropped.
        if (generation.expired()) {
            return;
        }
        if (done) {
            done(origin);
        }
    }
}

void CompleteFetch(const Transfer& transfer) {
    const std::string address = transfer.Request().url;
    if (transfer.Succeeded()) {
        const auto& body = transfer.Body();
        std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        if (auto values = ParseValues(text, address)) {
            // Stored only after it has parsed, so a broken answer never replaces the last good
            // cache. The body is kept byte for byte.
            StoreCache(body);
            Answer(ConfigOrigin::Remote, std::move(*values));
            return;
        }
    } else {
        Log::WarningF("Remote configuration: cannot read {}: {}", address, transfer.Error());
    }
    // Reached both when the transfer failed and when its document was refused.
    if (auto cached = ReadCache()) {
        Answer(ConfigOrigin::Cached, std::move(*cached));
        return;
    }
    Answer(ConfigOrigin::Default, nlohmann::json::object());
}

// The value of `key` when it has the wanted kind, else empty (and a log line).
const nlohmann::json* Find(std::string_view key, bool (nlohmann::json::*isKind)() const noexcept,
                           std::string_view kindName) {
    // The pointer returned below points into these values and is good only until the next Answer
    // or Reset.
    const nlohmann::json& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) {
        Log::InfoF("Remote configuration: no key '{}'; using the default", key);
        return nullptr;
    }
    if (!((*it).*isKind)()) {
        Log::WarningF("Remote configuration: '{}' is {} where {} was expected; using the default",
                      key, it->type_name(), kindName);
        return nullptr;
    }
    return &*it;
}

// Gives a value only if it is a JSON integer within min and max. A number written as 3.0 is a
// float to the parser and is refused as the wrong kind.
std::optional<std::int64_t> FindInteger(std::string_view key, std::int64_t min, std::int64_t max) {
    const nlohmann::json* value = Find(key, &nlohmann::json::is_number_integer, "an integer");
    if (!value) {
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned, so those need only the upper check,
    // made in unsigned arithmetic to avoid wrapping. For GetInt, 3000000000 exceeds 2147483647 and
    // gives the default, while -5 takes the signed branch and fits.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                          : value->get<std::int64_t>() >= min && value->get<std::int64_t>() <= max;
    if (!fits) {
        Log::WarningF("Remote configuration: '{}' is out of range; using the default", key);
        return std::nullopt;
    }
    return value->get<std::int64_t>();
}

} // namespace

void RemoteConfig::SignInAnonymously(std::function<void(bool)> done) {
    // The task holds a weak reference, so a Reset before it runs cancels the sign-in and its
    // callback.
    std::weak_ptr<int> generation = State().generation;
    PlatformServices::Post([generation, done = std::move(done)] {
        if (generation.expired()) {
            return;
        }
        State().signedIn = true;
        Log::Info("Remote configuration: signed in anonymously");
        if (done) {
            done(true);
        }
    });
}

bool RemoteConfig::IsSignedIn() {
    return State().signedIn;
}

bool RemoteConfig::SetEnvironmentId(std::string id) {
    if (!IsEnvironmentId(id)) {
        Log::Error("Remote configuration: refused an environment id that is not letters, digits, "
                   "'-' and '_'");
        return false;
    }
    State().environmentId = std::move(id);
    return true;
}

const std::string& RemoteConfig::EnvironmentId() {
    return State().environmentId;
}

std::string RemoteConfig::Address() {
    std::string address = Settings::Get("remoteconfig.address",
                                        "file://" PEMLO_BUILD_DIR "/content/remote_config.json");
    // Replaces every occurrence: with the id "production", "/{environment}/a.json" becomes
    // "/production/a.json". The loop ends because an accepted id cannot contain a brace.
    for (auto at = address.find(kEnvironmentPlaceholder); at != std::string::npos;
         at = address.find(kEnvironmentPlaceholder)) {
        address.replace(at, std::string_view(kEnvironmentPlaceholder).size(),
                        State().environmentId);
    }
    return address;
}

void RemoteConfig::Fetch(std::function<void(ConfigOrigin)> done) {
    RemoteConfigState& state = State();
    // Queued before the running check, so a joining caller is answered too. It gets the document
    // of the address worked out when the running fetch began, even if the environment id has
    // changed since.
    state.waiting.push_back(std::move(done));
    if (state.transfer) {
        return;
    }
    if (!state.queue) {
        state.queue = std::make_unique<TransferQueue>();
    }
    TransferRequest request;
    request.url = Address();
    request.maxBytes = kMaxDocumentBytes;
    request.connectTimeoutSeconds = Settings::GetInt("remoteconfig.connectTimeout", 10);
    request.stallTimeoutSeconds = Settings::GetInt("remoteconfig.stallTimeout", 15);
    state.transfer = state.queue->Start(std::move(request));
}

bool RemoteConfig::IsFetching() {
    return State().transfer != nullptr;
}

ConfigOrigin RemoteConfig::Origin() {
    return State().origin;
}

std::string_view RemoteConfig::OriginName(ConfigOrigin origin) {
    switch (origin) {
    case ConfigOrigin::Default:
        return "default";
    case ConfigOrigin::Cached:
        return "cached";
    case ConfigOrigin::Remote:
        return "remote";
    }
    return "default";
}

void RemoteConfig::Poll() {
    RemoteConfigState& state = State();
    if (!state.transfer) {
        return;
    }
    state.queue->Poll();
    if (!state.transfer->IsFinished()) {
        return;
    }
    // Cleared before the callbacks run, so one of them can start a new fetch. The local pointer
    // keeps the transfer alive even if a callback calls Reset.
    std::shared_ptr<Transfer> transfer = std::exchange(state.transfer, nullptr);
    CompleteFetch(*transfer);
}

// `origin` is only a label for the log lines here; the recorded origin is Remote.
bool RemoteConfig::TakeAnswer(std::string_view text, std::string_view origin) {
    auto values = ParseValues(text, origin);
    if (!values) {
        return false;
    }
    Answer(ConfigOrigin::Remote, std::move(*values));
    return true;
}

// Tells only that the key exists; a null or a value of another kind counts as well, so a getter
// may still return its fallback.
bool RemoteConfig::HasKey(std::string_view key) {
    return State().values.contains(key);
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view fallback) {
    const nlohmann::json* value = Find(key, &nlohmann::json::is_string, "a string");
    return value ? value->get<std::string>() : std::string(fallback);
}

bool RemoteConfig::GetBool(std::string_view key, bool fallback) {
    const nlohmann::json* value = Find(key, &nlohmann::json::is_boolean, "a boolean");
    return value ? value->get<bool>() : fallback;
}

std::int64_t RemoteConfig::GetLong(std::string_view key, std::int64_t fallback) {
    // With the full signed range only unsigned values above 9223372036854775807 are refused.
    return FindInteger(key, std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max())
        .value_or(fallback);
}

int RemoteConfig::GetInt(std::string_view key, int fallback) {
    auto value = FindInteger(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return value ? static_cast<int>(*value) : fallback;
}

float RemoteConfig::GetFloat(std::string_view key, float fallback) {
    // Accepts integers as well as fractions, so 2 reads as 2.0.
    const nlohmann::json* value = Find(key, &nlohmann::json::is_number, "a number");
    if (!value) {
        return fallback;
    }
    // Converting a double beyond a float's range is undefined, so such values are refused.
    const double number = value->get<double>();
    // A float ends near 3.4e38, so 1e39 gives the default.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Log::WarningF("Remote configuration: '{}' = {} does not fit a float; using the default",
                      key, number);
        return fallback;
    }
    return static_cast<float>(number);
}

void RemoteConfig::Reset() {
    RemoteConfigState& state = State();
    // Transfers are cancelled while the queue still exists. The assignment then drops waiting
    // callbacks without running them, expires the generation and puts the environment id back to
    // its default.
    if (state.queue) {
        state.queue->CancelAll();
    }
    state = RemoteConfigState{};
}

} // namespace engine
