#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Files that outside tools made, committed under tests/fixtures with the script that made them
// (make_fixtures.py) and the tools' own decodes of them.
namespace fixture_files {

// `relative` is a path under tests/fixtures; empty when the file is missing.
inline std::vector<std::uint8_t> Read(const std::string& relative) {
    std::ifstream in(PEMLO_TEST_FIXTURES_DIR "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A JSON document under tests/fixtures; a discarded value when it is missing or broken.
inline nlohmann::json Json(const std::string& relative) {
    std::ifstream in(PEMLO_TEST_FIXTURES_DIR "/" + relative);
    return nlohmann::json::parse(in, nullptr, false);
}

} // namespace fixture_files
