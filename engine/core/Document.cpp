/*
 * Turns JSON text into object trees or data assets, and dumps a live object tree as JSON. Trees
 * are read in two passes: the first builds objects and components, records their ids and queues
 * their field blocks; the second reads those fields, so a reference may name an object that comes
 * later in the document. Errors gather in the reader's context together with their paths, and a
 * single one discards the whole result. Data assets share the field reading but have no ids and no
 * queue. The functions that read from a source fetch the text and pass it to the parsing ones.
 */
#include "engine/core/Document.h"

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonGuard.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"

#include <map>
#include <set>

namespace engine {
namespace {

// Documents are bounded so a hostile file cannot exhaust memory or the stack.
constexpr std::size_t kMaxDocumentBytes = 64u * 1024u * 1024u;
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxObjects = 100000;

// A field block found in the first pass and read in the second. Both pointers are borrowed, so the
// parsed JSON and the object tree must stay alive and in place until ReadAllFields has run.
struct PendingFields {
    Object* target;
    const Json* fields;
    std::string path;
};

// Holds the state of reading one document: the error context, the id table, the queued fields and
// the object count. Use a new reader for each document, since nothing here is reset.
class TreeReader {
public:
    TreeReader(const AssetSource* source, std::string_view file) {
        m_context.file = std::string(file);
        m_context.source = source;
        // The lambda captures this, so the reader must not be copied or moved: the copy's context
        // would still search the first reader's id table.
        m_context.resolveId = [this](std::string_view id) -> Object* {
            auto it = m_ids.find(std::string(id));
            return it == m_ids.end() ? nullptr : it->second;
        };
        m_context.loadAsset = [source](const TypeInfo& type, std::string_view name,
                                       std::string& error) -> std::shared_ptr<Asset> {
            return LoadReferencedAsset(source, type, name, error);
        };
    }

    static std::shared_ptr<Asset> LoadReferencedAsset(const AssetSource* source,
                                                      const TypeInfo& type, std::string_view name,
                                                      std::string& error) {
        // Built-in data assets are named by asset name; others are files of the same source.
        const bool byFileName = name.size() > 5 && name.substr(name.size() - 5) == ".json";
        // For a data asset, "a.json" (6 characters) is a file of the source, while "a" or a bare
        // ".json" (5 characters) is looked up among the built-in ones. That lookup comes before
        // the source check, so it also works without a source. Other asset types go to the source
        // whatever their name.
        if (type.IsA(DataAsset::StaticType()) && !byFileName) {
            auto asset = Resources::Load(type, name);
            if (!asset) {
                error = "no built-in data asset of that name";
            }
            return asset;
        }
        if (!source) {
            error = "the document has no source to load assets from";
            return nullptr;
        }
        return Assets::Load(type, *source, name, error);
    }

    ReadContext& Context() { return m_context; }

    // Builds one object and, by recursion, its subtree. Null means that the object could not be
    // built at all; smaller mistakes, such as an unknown key or a bad tag, are recorded and
    // reading goes on, so one run can report many of them.
    std::unique_ptr<GameObject> ReadObject(const Json& value, int depth) {
        // Roots have depth 0, so 65 nested levels are accepted and an object at depth 65 is
        // refused. The check comes before any work, which bounds the recursion.
        if (depth > kMaxDepth) {
            m_context.Error("objects are nested too deeply");
            return nullptr;
        }
        // The count runs over the whole document, not per parent, and includes entries that later
        // turn out to be invalid.
        if (++m_objectCount > kMaxObjects) {
            m_context.Error("too many objects");
            return nullptr;
        }
        if (!value.is_object()) {
            m_context.Error(std::string("expected an object, got ") + JsonKindName(value));
            return nullptr;
        }
        static const std::set<std::string> kKeys = {"name",          "id",         "tag",
                                                    "layer",         "active",     "transform",
                                                    "rectTransform", "components", "children"};
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!kKeys.count(it.key())) {
                auto scope = m_context.Push(it.key());
                m_context.Error("unknown key '" + it.key() + "' of an object");
            }
        }
        auto nameIt = value.find("name");
        if (nameIt == value.end() || !nameIt->is_string()) {
            m_context.Error("an object needs a \"name\" string");
            return nullptr;
        }
        if (value.contains("transform") && value.contains("rectTransform")) {
            m_context.Error("an object has either \"transform\" or \"rectTransform\", not both");
            return nullptr;
        }
        // The kind of transform is a constructor argument, so it has to be known before the object
        // is made. With neither key the object gets a plain transform and no transform fields are
        // queued.
        const bool rect = value.contains("rectTransform");
        auto object = std::make_unique<GameObject>(
            nameIt->get<std::string>(), rect ? TransformKind::Rect : TransformKind::Plain);
        ReadObjectHeader(value, *object);
        const char* transformKey = rect ? "rectTransform" : "transform";
        // Queued rather than read here because a field may refer to an id that has not been
        // recorded yet. The path is saved as text since the scopes that make it up are closed
        // again by the time the fields are read.
        if (auto t = value.find(transformKey); t != value.end()) {
            m_pending.push_back(
                {&object->GetTransform(), &*t, m_context.Path() + "/" + transformKey});
        }
        if (auto components = value.find("components"); components != value.end()) {
            auto scope = m_context.Push("components");
            ReadComponents(*components, *object);
        }
        if (auto children = value.find("children"); children != value.end()) {
            auto scope = m_context.Push("children");
            if (!children->is_array()) {
                m_context.Error("expected a list of objects");
            } else {
                for (std::size_t i = 0; i < children->size(); ++i) {
                    auto childScope = m_context.Push(i);
                    // A child that fails is left out and its siblings are still read, to collect
                    // their errors too. The tree with the gap never reaches the caller, because
                    // the recorded error discards it.
                    if (auto child = ReadObject((*children)[i], depth + 1)) {
                        object->AdoptChild(std::move(child));
                    }
                }
            }
        }
        return object;
    }

    // Needs the complete tree, so that every id is known. The order is that of queueing: an
    // object's transform, then its components, then its children.
    void ReadAllFields() {
        for (const auto& pending : m_pending) {
            ReadFieldsAt(*pending.target, *pending.fields, pending.path);
        }
    }

    // Takes the context as a parameter and is static because data assets call it as well, without
    // queueing. An unknown field is reported and skipped, and the remaining ones are still read.
    static void ReadObjectFields(Object& target, const Json& fields, ReadContext& context) {
        if (!fields.is_object()) {
            context.Error(std::string("expected an object of fields, got ") + JsonKindName(fields));
            return;
        }
        const TypeInfo& type = target.GetType();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            auto scope = context.Push(it.key());
            // A field may be declared by a base type. The read function belongs to that owner, so
            // the object pointer is first converted by the owner's own fromObject and not by that
            // of the object's actual type.
            const TypeInfo* owner = type.FieldOwner(it.key());
            if (!owner) {
                context.Error("unknown field '" + it.key() + "' of " + type.fullName);
                continue;
            }
            owner->FindField(it.key())->read(owner->fromObject(&target), it.value(), context);
        }
    }

private:
    void ReadFieldsAt(Object& target, const Json& fields, const std::string& path) {
        // Re-enter the path the fields were found at, for messages.
        std::vector<std::unique_ptr<ReadContext::Scope>> scopes;
        // Starting at 1 skips the leading slash. For "/objects/0/fields" the slashes at 8 and 10
        // end the first two parts, giving "objects", "0" and "fields"; the last part ends at the
        // end of the string.
        std::size_t start = 1;
        while (start < path.size()) {
            auto end = path.find('/', start);
            if (end == std::string::npos) {
                end = path.size();
            }
            // The scopes are kept in the vector so that they stay open past the loop, until the
            // fields have been read.
            scopes.push_back(
                std::make_unique<ReadContext::Scope>(m_context, path.substr(start, end - start)));
            start = end + 1;
        }
        ReadObjectFields(target, fields, m_context);
    }

    // The id is optional. Objects and components share one table, so an id has to be unique across
    // both kinds within the document.
    void RegisterId(const Json& value, Object& target) {
        auto id = value.find("id");
        if (id == value.end()) {
            return;
        }
        auto scope = m_context.Push("id");
        // The type test must come first: get throws on a value that is not a string.
        if (!id->is_string() || id->get<std::string>().empty()) {
            m_context.Error("an id is a non-empty string");
            return;
        }
        // On a duplicate, emplace leaves the first holder in the table and reports false.
        if (!m_ids.emplace(id->get<std::string>(), &target).second) {
            m_context.Error("duplicate id '" + id->get<std::string>() + "'");
        }
    }

    // Handles the plain settings of an object. Each is optional, and a bad value is reported while
    // the object keeps what it had from construction.
    void ReadObjectHeader(const Json& value, GameObject& object) {
        RegisterId(value, object);
        if (auto tag = value.find("tag"); tag != value.end()) {
            auto scope = m_context.Push("tag");
            if (tag->is_string()) {
                object.SetTag(tag->get<std::string>());
            } else {
                m_context.Error("a tag is a string");
            }
        }
        if (auto layer = value.find("layer"); layer != value.end()) {
            auto scope = m_context.Push("layer");
            if (layer->is_string()) {
                const int index = Layers::NameToLayer(layer->get<std::string>());
                if (index < 0) {
                    m_context.Error("unknown layer '" + layer->get<std::string>() + "'");
                } else {
                    object.SetLayer(index);
                }
            } else if (layer->is_number_integer()) {
                // Read as 64 bits and checked before narrowing, so that 4294967296 is reported as
                // out of range instead of turning into layer 0.
                const auto index = layer->get<std::int64_t>();
                if (index < 0 || index >= Layers::kCount) {
                    m_context.Error("layer index " + std::to_string(index) +
                                    " is out of range 0..31");
                } else {
                    object.SetLayer(static_cast<int>(index));
                }
            } else {
                m_context.Error("a layer is a name or an index");
            }
        }
        if (auto active = value.find("active"); active != value.end()) {
            auto scope = m_context.Push("active");
            if (active->is_boolean()) {
                object.SetActive(active->get<bool>());
            } else {
                m_context.Error("\"active\" is true or false");
            }
        }
    }

    void ReadComponents(const Json& list, GameObject& object) {
        if (!list.is_array()) {
            m_context.Error("expected a list of components");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto scope = m_context.Push(i);
            ReadComponent(list[i], object);
        }
    }

    // The class is checked completely before anything is created, so a refused entry leaves no
    // component behind on the object.
    void ReadComponent(const Json& value, GameObject& object) {
        if (!value.is_object()) {
            m_context.Error("expected a component object");
            return;
        }
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() != "class" && it.key() != "id" && it.key() != "enabled" &&
                it.key() != "fields") {
                auto scope = m_context.Push(it.key());
                m_context.Error("unknown key '" + it.key() + "' of a component");
            }
        }
        auto classIt = value.find("class");
        if (classIt == value.end() || !classIt->is_string()) {
            m_context.Error("a component needs a \"class\" string");
            return;
        }
        const std::string className = classIt->get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(className);
        if (!type) {
            auto scope = m_context.Push("class");
            m_context.Error("unknown class '" + className + "'");
            return;
        }
        // This check is what makes the static_cast to Component below valid. Types without a
        // create function are refused here too, since there would be nothing to call.
        if (!type->IsA(Component::StaticType()) || !type->create) {
            auto scope = m_context.Push("class");
            m_context.Error("class '" + className + "' is not a component that can be created");
            return;
        }
        // The object received its transform when it was constructed, so a transform class in the
        // component list is an error.
        if (type->IsA(Transform::StaticType())) {
            auto scope = m_context.Push("class");
            m_context.Error("the transform is given by \"transform\" or \"rectTransform\"");
            return;
        }
        std::unique_ptr<Object> made = type->create();
        auto* component = static_cast<Component*>(made.release());
        // Ownership moves to the object. The raw pointer is kept for the id, the enabled flag and
        // the queued fields, so the object must go on holding this same instance.
        object.AddComponentInstance(std::unique_ptr<Component>(component));
        RegisterId(value, *component);
        if (auto enabled = value.find("enabled"); enabled != value.end()) {
            auto scope = m_context.Push("enabled");
            if (enabled->is_boolean()) {
                component->SetEnabled(enabled->get<bool>());
            } else {
                m_context.Error("\"enabled\" is true or false");
            }
        }
        if (auto fields = value.find("fields"); fields != value.end()) {
            m_pending.push_back({component, &*fields, m_context.Path() + "/fields"});
        }
    }

    ReadContext m_context;
    // The pointers are borrowed from the tree being built and are good only as long as that tree
    // exists.
    std::map<std::string, Object*> m_ids;
    std::vector<PendingFields> m_pending;
    std::size_t m_objectCount = 0;
};

// Returns false with one error added when the text is too large or malformed. The size is tested
// before parsing, so an oversized text is never expanded into a JSON tree; exactly 64 MiB still
// passes.
bool ParseJson(std::string_view file, std::string_view text, Json& out,
               std::vector<std::string>& errors) {
    if (text.size() > kMaxDocumentBytes) {
        errors.push_back(std::string(file) + ": the document is too large");
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        // Also a number too large for a double, which the parser reports as out of range.
        errors.push_back(std::string(file) + ": not valid JSON: " + e.what());
        return false;
    }
}

// An empty result means that the file was not found and an error was added. An empty file is not a
// failure here: it gives an empty string, which the JSON parser then rejects.
std::optional<std::string> ReadText(const AssetSource& source, std::string_view name,
                                    std::vector<std::string>& errors) {
    auto bytes = source.Read(name);
    if (!bytes) {
        errors.push_back(source.Label() + ":" + std::string(name) + ": file not found");
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// Reads a template, with one object under "object", or a scene, with a list under "objects". The
// result holds either the complete roots or errors. A "format" key is accepted, but its value is
// not looked at here.
DocumentTree ParseTree(const AssetSource* source, std::string_view file, std::string_view text,
                       bool isTemplate) {
    DocumentTree result;
    Json root;
    if (!ParseJson(file, text, root, result.errors)) {
        return result;
    }
    TreeReader reader(source, file);
    ReadContext& context = reader.Context();
    const char* key = isTemplate ? "object" : "objects";
    // The key must be known to exist before root[key] is used below, because on a missing key that
    // operator would insert a null into the document.
    if (!root.is_object() || !root.contains(key)) {
        context.Error(std::string("expected an object with \"") + key + "\"");
        result.errors = context.Errors();
        return result;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != key && it.key() != "format") {
            auto scope = context.Push(it.key());
            context.Error("unknown key '" + it.key() + "'");
        }
    }
    {
        auto scope = context.Push(key);
        if (isTemplate) {
            if (auto object = reader.ReadObject(root[key], 0)) {
                result.roots.push_back(std::move(object));
            }
        } else if (!root[key].is_array()) {
            context.Error("expected a list of objects");
        } else {
            for (std::size_t i = 0; i < root[key].size(); ++i) {
                auto itemScope = context.Push(i);
                if (auto object = reader.ReadObject(root[key][i], 0)) {
                    result.roots.push_back(std::move(object));
                }
            }
        }
    }
    // Field errors show up only once the structure is free of errors, since references could not
    // be resolved reliably in a tree with gaps. This has to happen while root is alive, as the
    // queue points into it.
    if (!context.HasErrors()) {
        reader.ReadAllFields();
    }
    // Checked again because reading the fields can add errors of its own. Clearing the roots keeps
    // a caller from using a partly filled tree.
    if (context.HasErrors()) {
        result.errors = context.Errors();
        result.roots.clear();
    }
    return result;
}

std::string Unreadable(std::string_view file, const std::string& what) {
    return std::string(file) + ": unreadable document: " + what;
}

// ParseJson catches only JSON exceptions raised while parsing. This also covers standard
// exceptions thrown later, such as by a field's read function; the partly built tree is released
// as the stack unwinds, and the caller gets an ordinary error.
DocumentTree GuardedParseTree(const AssetSource* source, std::string_view file,
                              std::string_view text, bool isTemplate) {
    try {
        return ParseTree(source, file, text, isTemplate);
    } catch (const std::exception& e) {
        DocumentTree result;
        result.errors.push_back(Unreadable(file, e.what()));
        return result;
    }
}

// Declared ahead because Document::ParseDataAsset calls it before its definition further down.
std::shared_ptr<DataAsset> ParseDataAssetUnguarded(const AssetSource* source, std::string_view file,
                                                   std::string_view text,
                                                   std::vector<std::string>& errors);

} // namespace

// The source may be null. Built-in data assets can then still be looked up by name, while any
// other asset lookup fails with a message.
DocumentTree Document::ParseScene(const AssetSource* source, std::string_view file,
                                  std::string_view text) {
    return GuardedParseTree(source, file, text, false);
}

DocumentTree Document::ParseTemplate(const AssetSource* source, std::string_view file,
                                     std::string_view text) {
    return GuardedParseTree(source, file, text, true);
}

DocumentTree Document::ReadScene(const AssetSource& source, std::string_view name) {
    DocumentTree result;
    auto text = ReadText(source, name, result.errors);
    if (!text) {
        return result;
    }
    // The source is passed along so that files named inside the document are looked up in the same
    // place. The label and name serve as the file name in error messages.
    return ParseScene(&source, source.Label() + ":" + std::string(name), *text);
}

DocumentTree Document::ReadTemplate(const AssetSource& source, std::string_view name) {
    DocumentTree result;
    auto text = ReadText(source, name, result.errors);
    if (!text) {
        return result;
    }
    return ParseTemplate(&source, source.Label() + ":" + std::string(name), *text);
}

std::shared_ptr<DataAsset> Document::ReadDataAsset(const AssetSource& source, std::string_view name,
                                                   std::vector<std::string>& errors) {
    auto text = ReadText(source, name, errors);
    return text ? ParseDataAsset(&source, source.Label() + ":" + std::string(name), *text, errors)
                : nullptr;
}

std::shared_ptr<DataAsset> Document::ParseDataAsset(const AssetSource* source,
                                                    std::string_view file, std::string_view text,
                                                    std::vector<std::string>& errors) {
    return GuardJson([&] { return ParseDataAssetUnguarded(source, file, text, errors); },
                     [&](const std::string& what) {
                         errors.push_back(Unreadable(file, what));
                         return std::shared_ptr<DataAsset>();
                     });
}

namespace {

// Returns null on failure. Errors from parsing the JSON are appended to the list, but later ones
// replace its contents, so a caller that wants to keep earlier messages should pass a separate
// list.
std::shared_ptr<DataAsset> ParseDataAssetUnguarded(const AssetSource* source, std::string_view file,
                                                   std::string_view text,
                                                   std::vector<std::string>& errors) {
    Json root;
    if (!ParseJson(file, text, root, errors)) {
        return nullptr;
    }
    TreeReader reader(source, file);
    ReadContext& context = reader.Context();
    context.resolveId = nullptr; // data assets hold no object references
    if (!root.is_object()) {
        context.Error("expected a data asset object");
        errors = context.Errors();
        return nullptr;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "class" && it.key() != "name" && it.key() != "fields" &&
            it.key() != "format") {
            auto scope = context.Push(it.key());
            context.Error("unknown key '" + it.key() + "'");
        }
    }
    auto classIt = root.find("class");
    auto nameIt = root.find("name");
    // Stays null until a class is found. The branches below stop at the first problem with the
    // class, while the name is checked on its own, so both mistakes can be reported in one run.
    const TypeInfo* type = nullptr;
    if (classIt == root.end() || !classIt->is_string()) {
        context.Error("a data asset needs a \"class\" string");
    } else if (!(type = TypeRegistry::Find(classIt->get<std::string>()))) {
        auto scope = context.Push("class");
        context.Error("unknown class '" + classIt->get<std::string>() + "'");
    } else if (!type->IsA(DataAsset::StaticType()) || !type->create) {
        auto scope = context.Push("class");
        context.Error("class '" + type->fullName + "' is not a data asset that can be created");
        type = nullptr;
    }
    if (nameIt == root.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        context.Error("a data asset needs a non-empty \"name\"");
    }
    // Nothing is created until class, name and top-level keys have all passed.
    if (context.HasErrors() || !type) {
        errors = context.Errors();
        return nullptr;
    }
    std::unique_ptr<Object> made = type->create();
    // The cast relies on the IsA check above. From here the shared pointer owns the asset, so the
    // error return below also frees it.
    std::shared_ptr<DataAsset> asset(static_cast<DataAsset*>(made.release()));
    asset->SetName(nameIt->get<std::string>());
    asset->SetAssetName(nameIt->get<std::string>());
    if (auto fields = root.find("fields"); fields != root.end()) {
        auto scope = context.Push("fields");
        // Read at once instead of being queued, as there are no ids to wait for.
        TreeReader::ReadObjectFields(*asset, *fields, context);
    }
    if (context.HasErrors()) {
        errors = context.Errors();
        return nullptr;
    }
    // Comes last, after the error check, so the hook sees only an asset with its name set and its
    // given fields read without errors.
    asset->OnLoaded();
    return asset;
}

} // namespace

void Document::LogErrors(const std::vector<std::string>& errors) {
    for (const auto& error : errors) {
        Log::Error(error);
    }
}

namespace {

// Describes an object and, by recursion, its children. The result lacks the "object" or "objects"
// wrapper that the tree parser requires, so it cannot be read back as it stands.
Json DumpObject(const GameObject& object) {
    Json result;
    result["name"] = object.Name();
    result["id"] = object.InstanceId();
    result["tag"] = object.Tag();
    result["layer"] = Layers::LayerToName(object.Layer());
    result["active"] = object.ActiveSelf();
    // Made an array explicitly, because an untouched JSON value is null and an object without
    // components would otherwise not show an empty list. The same holds for the children and for
    // the fields object below.
    Json components = Json::array();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* component = object.ComponentAt(i);
        Json entry;
        entry["class"] = component->GetType().fullName;
        entry["id"] = component->InstanceId();
        entry["enabled"] = component->Enabled();
        Json fields = Json::object();
        // The callback gets each field with the type that owns it, and that type converts the
        // component pointer, mirroring how fields are read.
        component->GetType().ForEachField([&](const TypeInfo& owner, const FieldInfo& field) {
            fields[field.name] = field.write(owner.fromConstObject(component));
        });
        entry["fields"] = fields;
        components.push_back(entry);
    }
    result["components"] = components;
    Json children = Json::array();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        children.push_back(DumpObject(*object.Child(i)));
    }
    result["children"] = children;
    return result;
}

} // namespace

std::string Document::Dump(const GameObject& object) {
    return DumpObject(object).dump(2);
}

} // namespace engine
