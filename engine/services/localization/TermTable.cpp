/*
 * Reads, checks and stores term texts. AddFile reads the bytes and hands them to AddJson, which
 * parses the whole table into a temporary list, collecting errors as it goes, and merges into
 * m_terms only when there are none. Lookups then work on m_terms alone. The known languages come
 * from the caller, so the table itself holds no list of them.
 */
#include "engine/services/localization/TermTable.h"

#include "engine/core/AssetSource.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

using Json = nlohmann::json;
using Texts = std::map<std::string, std::string, std::less<>>;

} // namespace

bool TermTable::AddJson(std::string_view json, std::string_view label,
                        const std::vector<std::string>& languages) {
    std::vector<std::string> errors;
    auto error = [&errors, label](const std::string& path, const std::string& message) {
        // Messages stop at 20 so a badly broken table cannot flood the log; the list stays
        // non-empty, so the table is still refused.
        if (errors.size() < 20) {
            errors.push_back(std::string(label) + path + ": " + message);
        }
    };
    Json document;
    // Checked before parsing, so an oversized table costs no parse.
    if (json.size() > kMaxFileBytes) {
        error("", "the table is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    } else {
        // With exceptions off, bad input yields a discarded value instead of a throw.
        document = Json::parse(json.begin(), json.end(), nullptr, false);
        if (document.is_discarded()) {
            error("", "not valid JSON");
        } else if (!document.is_object()) {
            error("", "expected an object with \"terms\"");
        }
    }
    std::vector<std::pair<std::string, Texts>> parsed;
    // Past this test the document is known to be an object; an earlier error skips the walk.
    if (errors.empty()) {
        for (auto it = document.begin(); it != document.end(); ++it) {
            if (it.key() != "terms") {
                error("/" + it.key(), "unknown key");
            }
        }
        const auto terms = document.find("terms");
        if (terms == document.end() || !terms->is_object()) {
            error("/terms", "expected an object of terms");
        } else if (terms->size() > kMaxTerms) {
            error("/terms", "more than " + std::to_string(kMaxTerms) + " terms");
        } else {
            for (auto term = terms->begin(); term != terms->end(); ++term) {
                const std::string path = "/terms/" + term.key();
                if (term.key().empty() || term.key().size() > kMaxTermLength) {
                    error(path, "a term is 1 to " + std::to_string(kMaxTermLength) + " bytes");
                    // Goes on to the next term, so one load can report several mistakes.
                    continue;
                }
                if (!term->is_object()) {
                    error(path, "expected an object of language names to texts");
                    continue;
                }
                Texts texts;
                for (auto text = term->begin(); text != term->end(); ++text) {
                    const std::string textPath = path + "/" + text.key();
                    if (std::find(languages.begin(), languages.end(), text.key()) ==
                        languages.end()) {
                        error(textPath, "unknown language");
                    } else if (!text->is_string()) {
                        // The type is tested before the length, because get_ref throws on a value
                        // that is not a string.
                        error(textPath, "expected a text");
                    } else if (text->get_ref<const std::string&>().size() > kMaxTextLength) {
                        error(textPath,
                              "text longer than " + std::to_string(kMaxTextLength) + " bytes");
                    } else {
                        texts[text.key()] = text->get<std::string>();
                    }
                }
                // Also reached after a bad text; the recorded error keeps the list from being
                // merged.
                parsed.emplace_back(term.key(), std::move(texts));
            }
        }
    }
    if (!errors.empty()) {
        for (const std::string& message : errors) {
            Log::Error("[Localization] " + message);
        }
        return false;
    }
    // The sum is the largest size the merge can reach: 99990 stored and 11 parsed make 100001,
    // over the limit, so the table is refused.
    if (m_terms.size() + parsed.size() > kMaxTerms) {
        Log::ErrorF("[Localization] {}: more than {} terms in all", label, kMaxTerms);
        return false;
    }
    for (auto& [term, texts] : parsed) {
        // Merges language by language: a stored English text survives a later table that has only
        // Spanish for the term. A term with no texts still gets an entry, so HasTerm finds it
        // while Find does not.
        Texts& target = m_terms[term];
        for (auto& [language, text] : texts) {
            target[language] = std::move(text);
        }
    }
    return true;
}

bool TermTable::AddFile(const AssetSource& source, std::string_view name,
                        const std::vector<std::string>& languages) {
    const std::string label = source.Label() + ":" + std::string(name);
    const auto bytes = source.Read(name);
    if (!bytes) {
        Log::ErrorF("[Localization] cannot read term table {}", label);
        return false;
    }
    // A view into `bytes`, which outlives the call; AddJson copies what it keeps.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return AddJson(text, label, languages);
}

bool TermTable::HasTerm(std::string_view term) const {
    return m_terms.find(term) != m_terms.end();
}

std::optional<std::string> TermTable::Find(std::string_view term, std::string_view language) const {
    const auto found = m_terms.find(term);
    if (found == m_terms.end()) {
        return std::nullopt;
    }
    const auto text = found->second.find(language);
    if (text == found->second.end()) {
        return std::nullopt;
    }
    // Answers a copy, so it stays valid when the table changes.
    return text->second;
}

std::vector<std::string> TermTable::Terms() const {
    std::vector<std::string> terms;
    terms.reserve(m_terms.size());
    // The map keeps its keys sorted, so the terms come out in byte order.
    for (const auto& [term, texts] : m_terms) {
        terms.push_back(term);
    }
    return terms;
}

} // namespace engine
