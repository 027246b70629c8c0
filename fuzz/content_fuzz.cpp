// Feeds bytes to the pack manifest and catalogue readers, and, when they look like a zip
// archive, opens them as a pack (the check every download passes) and reads every entry.
#include "FuzzKit.h"

#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentPack.h"
#include "engine/content/PackManifest.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path PackFile() {
    // Removed when the fuzzer ends.
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("content_fuzz_" + std::to_string(getpid()) + ".zip");
    static const bool removal = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove(PackFile(), ignored);
        });
        return true;
    }();
    (void)removal;
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzkit::Text(data, size);
    std::string error;
    (void)engine::PackManifest::Parse(text, "manifest.json", error);
    (void)engine::ContentCatalog::Parse(text, "catalog.json", error);
    if (size < 4 || text.substr(0, 2) != "PK") {
        return 0;
    }
    {
        std::ofstream out(PackFile(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (auto pack = engine::ContentPack::Open(PackFile(), "fuzz", error)) {
        for (const std::string& name : pack->List()) {
            (void)pack->Read(name);
        }
    }
    return 0;
}
