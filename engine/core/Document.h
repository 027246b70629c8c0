#pragma once

#include "engine/core/AssetSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataAsset;
class GameObject;

// Result of reading a document: objects detached from every scene, or the errors.
struct DocumentTree {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// Reading scene, template and data asset documents (docs/documents.md). Strict: any error
// refuses the document and names the file and the path inside it.
class Document {
public:
    static DocumentTree ReadScene(const AssetSource& source, std::string_view name);
    static DocumentTree ReadTemplate(const AssetSource& source, std::string_view name);
    static DocumentTree ParseScene(const AssetSource* source, std::string_view file,
                                   std::string_view text);
    static DocumentTree ParseTemplate(const AssetSource* source, std::string_view file,
                                      std::string_view text);
    static std::shared_ptr<DataAsset> ReadDataAsset(const AssetSource& source,
                                                    std::string_view name,
                                                    std::vector<std::string>& errors);
    static std::shared_ptr<DataAsset> ParseDataAsset(const AssetSource* source,
                                                     std::string_view file, std::string_view text,
                                                     std::vector<std::string>& errors);
    // Logs each error.
    static void LogErrors(const std::vector<std::string>& errors);
    // A readable dump of an object tree with its declared fields (debugging).
    static std::string Dump(const GameObject& object);
};

} // namespace engine
