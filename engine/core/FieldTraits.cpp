#include "engine/core/FieldTraits.h"

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

void ReadContext::Error(std::string_view message) {
    std::string text = file.empty() ? std::string("<document>") : file;
    text += ": ";
    text += Path();
    text += ": ";
    text += message;
    m_errors.push_back(std::move(text));
}

std::string ReadContext::Path() const {
    if (m_path.empty()) {
        return "/";
    }
    std::string path;
    for (const auto& segment : m_path) {
        path += '/';
        path += segment;
    }
    return path;
}

const char* JsonKindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "number";
    case Json::value_t::string:
        return "string";
    case Json::value_t::array:
        return "list";
    case Json::value_t::object:
        return "object";
    default:
        return "unsupported value";
    }
}

Object* AdaptReference(Object* target, const TypeInfo& wanted) {
    if (!target) {
        return nullptr;
    }
    if (target->GetType().IsA(wanted)) {
        return target;
    }
    GameObject* object = dynamic_cast<GameObject*>(target);
    if (!object) {
        if (auto* component = dynamic_cast<Component*>(target)) {
            object = component->GameObjectPtr();
        }
    }
    if (!object) {
        return nullptr;
    }
    if (GameObject::StaticType().IsA(wanted)) {
        return object;
    }
    return object->GetComponent(wanted);
}

void ReadRecordFields(const TypeInfo& type, void* self, const Json& value, ReadContext& context) {
    if (!value.is_object()) {
        context.Error("expected object with the fields of " + type.fullName + ", got " +
                      JsonKindName(value));
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        auto scope = context.Push(it.key());
        if (!field) {
            context.Error("unknown field '" + it.key() + "' of " + type.fullName);
            continue;
        }
        field->read(self, it.value(), context);
    }
}

Json WriteRecordFields(const TypeInfo& type, const void* self) {
    Json result = Json::object();
    for (const auto& field : type.fields) {
        result[field.name] = field.write(self);
    }
    return result;
}

void CopyRecordFields(const TypeInfo& type, const void* source, void* target,
                      CopyContext& context) {
    for (const auto& field : type.fields) {
        field.copy(source, target, context);
    }
}

bool ReadNumberArray(const Json& value, std::size_t minCount, std::size_t maxCount, float* out,
                     std::size_t& count, ReadContext& context) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        if (minCount == maxCount) {
            context.Error("expected a list of " + std::to_string(minCount) + " numbers, got " +
                          JsonKindName(value));
        } else {
            context.Error("expected a list of " + std::to_string(minCount) + " to " +
                          std::to_string(maxCount) + " numbers, got " + JsonKindName(value));
        }
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            auto scope = context.Push(i);
            context.Error(std::string("expected number, got ") + JsonKindName(value[i]));
            return false;
        }
        const std::optional<float> number = FiniteNumber<float>(value[i]);
        if (!number) {
            auto scope = context.Push(i);
            context.Error("number " + value[i].dump() + " does not fit a float");
            return false;
        }
        out[i] = *number;
    }
    count = value.size();
    return true;
}

void FieldTraits<Vector2>::Read(const Json& value, Vector2& out, ReadContext& context) {
    float v[2];
    std::size_t n = 0;
    if (ReadNumberArray(value, 2, 2, v, n, context)) {
        out = Vector2(v[0], v[1]);
    }
}

void FieldTraits<Vector3>::Read(const Json& value, Vector3& out, ReadContext& context) {
    float v[3];
    std::size_t n = 0;
    if (ReadNumberArray(value, 2, 3, v, n, context)) {
        out = Vector3(v[0], v[1], n == 3 ? v[2] : 0.0f);
    }
}

void FieldTraits<Vector4>::Read(const Json& value, Vector4& out, ReadContext& context) {
    float v[4];
    std::size_t n = 0;
    if (ReadNumberArray(value, 4, 4, v, n, context)) {
        out = Vector4(v[0], v[1], v[2], v[3]);
    }
}

void FieldTraits<Vector2Int>::Read(const Json& value, Vector2Int& out, ReadContext& context) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        context.Error(std::string("expected a list of 2 integers, got ") + JsonKindName(value));
        return;
    }
    int x = 0;
    int y = 0;
    FieldTraits<int>::Read(value[0], x, context);
    FieldTraits<int>::Read(value[1], y, context);
    out = Vector2Int(x, y);
}

void FieldTraits<Quaternion>::Read(const Json& value, Quaternion& out, ReadContext& context) {
    float v[4];
    std::size_t n = 0;
    if (!ReadNumberArray(value, 3, 4, v, n, context)) {
        return;
    }
    if (n == 3) {
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return;
    }
    Quaternion q(v[0], v[1], v[2], v[3]);
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < 1e-6f) {
        context.Error("quaternion has zero length");
        return;
    }
    out = q.Normalized();
}

Json FieldTraits<Quaternion>::Write(const Quaternion& q) {
    return Json::array({q.x, q.y, q.z, q.w});
}

void FieldTraits<Color>::Read(const Json& value, Color& out, ReadContext& context) {
    if (value.is_string()) {
        auto parsed = Color::FromHex(value.get<std::string>());
        if (!parsed) {
            context.Error("expected colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" +
                          value.get<std::string>() + "\"");
            return;
        }
        out = *parsed;
        return;
    }
    float v[4];
    std::size_t n = 0;
    if (ReadNumberArray(value, 3, 4, v, n, context)) {
        out = Color(v[0], v[1], v[2], n == 4 ? v[3] : 1.0f);
    }
}

void FieldTraits<Rect>::Read(const Json& value, Rect& out, ReadContext& context) {
    float v[4];
    std::size_t n = 0;
    if (ReadNumberArray(value, 4, 4, v, n, context)) {
        out = Rect(v[0], v[1], v[2], v[3]);
    }
}

namespace {

bool ReadWrapMode(const Json& value, AnimationCurve::WrapMode& out, ReadContext& context) {
    static const std::pair<const char*, AnimationCurve::WrapMode> kModes[] = {
        {"Clamp", AnimationCurve::WrapMode::Clamp},
        {"Loop", AnimationCurve::WrapMode::Loop},
        {"PingPong", AnimationCurve::WrapMode::PingPong},
    };
    if (value.is_string()) {
        for (const auto& [name, mode] : kModes) {
            if (value.get<std::string>() == name) {
                out = mode;
                return true;
            }
        }
    }
    context.Error("expected \"Clamp\", \"Loop\" or \"PingPong\"");
    return false;
}

const char* WrapModeName(AnimationCurve::WrapMode mode) {
    switch (mode) {
    case AnimationCurve::WrapMode::Loop:
        return "Loop";
    case AnimationCurve::WrapMode::PingPong:
        return "PingPong";
    default:
        return "Clamp";
    }
}

} // namespace

void FieldTraits<AnimationCurve>::Read(const Json& value, AnimationCurve& out,
                                       ReadContext& context) {
    if (!value.is_object() || !value.contains("keys")) {
        context.Error("expected a curve { \"keys\": [[time, value, in, out], ...] }");
        return;
    }
    std::vector<Keyframe> keys;
    AnimationCurve::WrapMode pre = AnimationCurve::WrapMode::Clamp;
    AnimationCurve::WrapMode post = AnimationCurve::WrapMode::Clamp;
    for (auto it = value.begin(); it != value.end(); ++it) {
        auto scope = context.Push(it.key());
        if (it.key() == "keys") {
            if (!it.value().is_array()) {
                context.Error("expected a list of keys");
                return;
            }
            for (std::size_t i = 0; i < it.value().size(); ++i) {
                auto keyScope = context.Push(i);
                float v[4] = {0, 0, 0, 0};
                std::size_t n = 0;
                if (!ReadNumberArray(it.value()[i], 2, 4, v, n, context)) {
                    return;
                }
                keys.push_back(Keyframe{v[0], v[1], v[2], v[3]});
            }
        } else if (it.key() == "preWrap") {
            ReadWrapMode(it.value(), pre, context);
        } else if (it.key() == "postWrap") {
            ReadWrapMode(it.value(), post, context);
        } else {
            context.Error("unknown curve field '" + it.key() + "'");
        }
    }
    AnimationCurve curve(keys);
    curve.SetPreWrapMode(pre);
    curve.SetPostWrapMode(post);
    out = std::move(curve);
}

Json FieldTraits<AnimationCurve>::Write(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const auto& key : curve.Keys()) {
        keys.push_back(Json::array({key.time, key.value, key.inTangent, key.outTangent}));
    }
    return Json{{"keys", keys},
                {"preWrap", WrapModeName(curve.PreWrapMode())},
                {"postWrap", WrapModeName(curve.PostWrapMode())}};
}

void FieldTraits<ContentRef>::Read(const Json& value, ContentRef& out, ReadContext& context) {
    if (value.is_null()) {
        out = ContentRef{};
        return;
    }
    if (!value.is_object() || !value.contains("address") || !value["address"].is_string() ||
        value.size() != 1) {
        context.Error("expected a content reference { \"address\": \"...\" } or null");
        return;
    }
    out = ContentRef{value["address"].get<std::string>()};
}

Json FieldTraits<ContentRef>::Write(const ContentRef& ref) {
    return ref.IsSet() ? Json{{"address", ref.address}} : Json();
}

void ReadReference(const Json& value, const TypeInfo& wanted, Object*& out, ReadContext& context) {
    out = nullptr;
    if (value.is_null()) {
        return;
    }
    if (!value.is_string() || value.get<std::string>().size() < 2 ||
        value.get<std::string>()[0] != '#') {
        context.Error(std::string("expected a reference \"#id\" or null, got ") +
                      JsonKindName(value));
        return;
    }
    const std::string id = value.get<std::string>().substr(1);
    Object* target = context.resolveId ? context.resolveId(id) : nullptr;
    if (!target) {
        context.Error("dangling reference '#" + id + "': no object or component has this id");
        return;
    }
    out = AdaptReference(target, wanted);
    if (!out) {
        context.Error("reference '#" + id + "' is not a " + wanted.fullName + " and has none");
    }
}

Json WriteReference(const Object* target) {
    if (!target) {
        return Json();
    }
    return "#" + std::to_string(target->InstanceId());
}

std::shared_ptr<Asset> ReadAssetReference(const Json& value, const TypeInfo& wanted,
                                          ReadContext& context) {
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_string() && !value.is_object()) {
        context.Error(std::string("expected an asset name, got ") + JsonKindName(value));
        return nullptr;
    }
    if (!context.loadAsset) {
        context.Error("assets cannot be loaded here");
        return nullptr;
    }
    // An object form (e.g. a sprite cut from an atlas) is handed to the loader as JSON text.
    const std::string name = value.is_string() ? value.get<std::string>() : value.dump();
    std::string error;
    auto asset = context.loadAsset(wanted, name, error);
    if (!asset) {
        context.Error("missing asset '" + name + "' (" + wanted.simpleName + ")" +
                      (error.empty() ? std::string() : ": " + error));
        return nullptr;
    }
    if (!asset->GetType().IsA(wanted)) {
        context.Error("asset '" + name + "' is a " + asset->GetType().fullName + ", not a " +
                      wanted.fullName);
        return nullptr;
    }
    return asset;
}

Json WriteAssetReference(const Asset* asset) {
    return asset ? Json(asset->AssetName()) : Json();
}

} // namespace engine
