#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>

namespace engine {

// Parameter values for the localised text on the same object: its text's {[NAME]} markers are
// replaced by these values ("NUMBER" -> "3").
class LocalizationParams : public Component {
    ENGINE_OBJECT(LocalizationParams, Component, "engine::LocalizationParams")
public:
    LocalizationParams() = default;

    const std::map<std::string, std::string>& Parameters() const { return m_params; }
    std::string GetParameterValue(const std::string& name) const;
    // Sets a value; with `localize` the localised text on the object shows it at once.
    void SetParameterValue(const std::string& name, std::string value, bool localize = true);

private:
    std::map<std::string, std::string> m_params;

    ENGINE_FIELDS(m_params)
};

} // namespace engine
