/*
 * Opens the FFmpeg libraries at run time and fills the function table behind Load(), LoadError()
 * and Ff(). All three read one static result, made on first use by whichever is called first. The
 * first library or function that is missing stops the work and leaves its reason in the error
 * text.
 */
#include "engine/video/Ffmpeg.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::ffmpeg {
namespace {

struct Loaded {
    Api api;
    bool ok = false;
    std::string error;
};

// The sonames of the major versions the headers describe.
std::string Soname(const char* library, int major) {
    return std::string("lib") + library + ".so." + std::to_string(major);
}

Loaded LoadAll() {
    Loaded loaded;
    // avutil comes first because the others build on it, and avformat last because it needs
    // avcodec; a missing base library is thus reported by its own name.
    const std::pair<const char*, int> libraries[] = {{"avutil", LIBAVUTIL_VERSION_MAJOR},
                                                     {"swresample", LIBSWRESAMPLE_VERSION_MAJOR},
                                                     {"swscale", LIBSWSCALE_VERSION_MAJOR},
                                                     {"avcodec", LIBAVCODEC_VERSION_MAJOR},
                                                     {"avformat", LIBAVFORMAT_VERSION_MAJOR}};
    for (const auto& [name, major] : libraries) {
        const std::string soname = Soname(name, major);
        // Kept open for the rest of the process: decoders may run until exit.
        if (dlopen(soname.c_str(), RTLD_NOW | RTLD_GLOBAL) == nullptr) {
            const char* why = dlerror();
            loaded.error = "cannot open " + soname + (why ? std::string(": ") + why : "");
            return loaded;
        }
    }
    // Once a lookup fails, the remaining ones are skipped, so the error names the first missing
    // function. RTLD_DEFAULT finds the symbols because the libraries were opened with RTLD_GLOBAL.
    bool missing = false;
#define ENGINE_FFMPEG_RESOLVE(name)                                                                \
    if (!missing) {                                                                                \
        loaded.api.name = reinterpret_cast<decltype(&::name)>(dlsym(RTLD_DEFAULT, #name));         \
        if (loaded.api.name == nullptr) {                                                          \
            loaded.error = std::string("the media libraries have no ") + #name;                    \
            missing = true;                                                                        \
        }                                                                                          \
    }
    ENGINE_FFMPEG_FUNCTIONS(ENGINE_FFMPEG_RESOLVE)
#undef ENGINE_FFMPEG_RESOLVE
    loaded.ok = !missing;
    return loaded;
}

const Loaded& Libraries() {
    // A function-local static is initialised once even when threads race to it. A failure is kept
    // too, so later calls do not try again.
    static const Loaded loaded = LoadAll();
    return loaded;
}

} // namespace

const Api* Load() {
    return Libraries().ok ? &Libraries().api : nullptr;
}

const std::string& LoadError() {
    return Libraries().error;
}

// Does not check for success: after a failed load some or all entries are null.
const Api& Ff() {
    return Libraries().api;
}

} // namespace engine::ffmpeg
