/*
 * Turns a template document into an asset that owns the root of its object tree, with the loader
 * registered during static initialisation.
 */
#include "engine/core/Template.h"

#include "engine/core/Assets.h"
#include "engine/core/Document.h"
#include "engine/core/GameObject.h"

namespace engine {

ENGINE_REGISTER(Template)

Template::Template() = default;
Template::~Template() = default;
Template::Template(std::unique_ptr<GameObject> root) : m_root(std::move(root)) {
    // A template without a root is allowed and keeps its default name.
    if (m_root) {
        SetName(m_root->Name());
    }
}

namespace {

std::shared_ptr<Asset> LoadTemplate(const AssetSource& source, std::string_view name,
                                    std::string& error) {
    DocumentTree tree = Document::ReadTemplate(source, name);
    // All errors are logged, but the caller receives just the first.
    if (!tree.Ok()) {
        Document::LogErrors(tree.errors);
        error = tree.errors.front();
        return nullptr;
    }
    return std::make_shared<Template>(std::move(tree.roots.front()));
}

const bool kLoaderRegistered = Assets::RegisterLoader(Template::StaticType(), LoadTemplate);

} // namespace

} // namespace engine
