#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVIOContext;

namespace engine {

// A container opened over bytes in memory (packs are read in place, never extracted). Only a
// few container formats are accepted, and the demuxer may open nothing else: no file, no URL.
class MediaInput {
public:
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    // Answers null and sets `error` when the bytes are not a usable container.
    static std::unique_ptr<MediaInput> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                            std::string& error);

    AVFormatContext* Format() const { return m_format; }

    struct CodecContextFree {
        void operator()(AVCodecContext* context) const;
    };
    using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;
    // A decoder for one stream, single-threaded so output order and timing never vary. Only
    // the codecs the app's media use are opened.
    CodecContextPtr OpenDecoder(int stream, std::string& error) const;
    static bool IsAllowedCodec(int codecId);

private:
    MediaInput() = default;
    static int Read(void* user, std::uint8_t* buffer, int size);
    static std::int64_t Seek(void* user, std::int64_t offset, int whence);

    std::shared_ptr<const std::vector<std::uint8_t>> m_bytes;
    std::size_t m_position = 0;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
};

// Text of a libav error code.
std::string AvErrorText(int code);

} // namespace engine
