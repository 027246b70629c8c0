#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetSource;

// Texts of terms per language, read from JSON tables:
//   { "terms": { "Menu/Play": { "English": "Play", "Spanish": "Jugar" }, ... } }
// Languages must be known ones; a table with any error is refused whole (the errors are logged
// with the file and the path inside it). A later table's text for a term and language replaces
// an earlier one.
class TermTable {
public:
    static constexpr std::size_t kMaxTerms = 100000;
    static constexpr std::size_t kMaxTermLength = 256;
    static constexpr std::size_t kMaxTextLength = 16 * 1024;
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    // False (table unchanged) on any error; `label` names the table in messages.
    bool AddJson(std::string_view json, std::string_view label,
                 const std::vector<std::string>& languages);
    bool AddFile(const AssetSource& source, std::string_view name,
                 const std::vector<std::string>& languages);

    bool HasTerm(std::string_view term) const;
    // The text of a term in a language; nullopt when either is missing.
    std::optional<std::string> Find(std::string_view term, std::string_view language) const;
    std::size_t TermCount() const { return m_terms.size(); }
    std::vector<std::string> Terms() const;
    void Clear() { m_terms.clear(); }

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> m_terms;
};

} // namespace engine
