/*
 * Describes the FFmpeg functions the engine uses as a table of pointers, so that nothing here
 * needs the libraries at link time. One macro list is the source for both sides: it is expanded
 * here into the fields of Api and in the loader into one symbol lookup per field, so the two
 * cannot drift apart. The included headers supply types, constants and signatures, and their major
 * versions choose which library files are opened, since struct layouts must match. Callers go
 * through Load() first, check for null, and use Ff() afterwards.
 */
#pragma once

// The media libraries, opened the first time a video is opened rather than when the app starts:
// they and what they bring in are over a hundred shared libraries, which the dynamic loader would
// otherwise map and relocate before the first frame.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace engine::ffmpeg {

// Every function the engine calls, grouped by the library that exports it.
#define ENGINE_FFMPEG_FUNCTIONS(X)                                                                 \
    /* libavutil */                                                                                \
    X(av_channel_layout_copy)                                                                      \
    X(av_channel_layout_default)                                                                   \
    X(av_channel_layout_uninit)                                                                    \
    X(av_dict_free)                                                                                \
    X(av_dict_set)                                                                                 \
    X(av_frame_alloc)                                                                              \
    X(av_frame_free)                                                                               \
    X(av_frame_move_ref)                                                                           \
    X(av_frame_unref)                                                                              \
    X(av_free)                                                                                     \
    X(av_freep)                                                                                    \
    X(av_log_set_level)                                                                            \
    X(av_malloc)                                                                                   \
    X(av_strerror)                                                                                 \
    /* libswresample */                                                                            \
    X(swr_alloc_set_opts2)                                                                         \
    X(swr_convert)                                                                                 \
    X(swr_free)                                                                                    \
    X(swr_get_out_samples)                                                                         \
    X(swr_init)                                                                                    \
    /* libswscale */                                                                               \
    X(sws_freeContext)                                                                             \
    X(sws_getCoefficients)                                                                         \
    X(sws_getContext)                                                                              \
    X(sws_scale)                                                                                   \
    X(sws_setColorspaceDetails)                                                                    \
    /* libavcodec */                                                                               \
    X(av_packet_alloc)                                                                             \
    X(av_packet_free)                                                                              \
    X(av_packet_unref)                                                                             \
    X(avcodec_alloc_context3)                                                                      \
    X(avcodec_find_decoder)                                                                        \
    X(avcodec_flush_buffers)                                                                       \
    X(avcodec_free_context)                                                                        \
    X(avcodec_get_name)                                                                            \
    X(avcodec_open2)                                                                               \
    X(avcodec_parameters_to_context)                                                               \
    X(avcodec_receive_frame)                                                                       \
    X(avcodec_send_packet)                                                                         \
    /* libavformat */                                                                              \
    X(av_find_best_stream)                                                                         \
    X(av_read_frame)                                                                               \
    X(av_seek_frame)                                                                               \
    X(avformat_alloc_context)                                                                      \
    X(avformat_close_input)                                                                        \
    X(avformat_find_stream_info)                                                                   \
    X(avformat_open_input)                                                                         \
    X(avio_alloc_context)                                                                          \
    X(avio_context_free)

// One pointer per listed function, under the function's own name, so a call reads like the plain C
// call with the table in front: Ff().av_malloc(n). To use another function, add it to the list
// under its library; the field and the lookup follow from that. It has to be a function the
// library really exports, because a macro or a static inline helper from the headers cannot be
// found by name at run time. One entry that cannot be resolved makes the whole load fail, not just
// calls to that function.
struct Api {
// For av_free this yields a field av_free of type void (*)(void*), starting as null. The leading
// :: picks the global FFmpeg declaration rather than the field of the same name. Since decltype
// does not evaluate its operand, naming the function here creates no link-time reference to it,
// and a signature change in the headers carries over to the field by itself.
#define ENGINE_FFMPEG_FIELD(name) decltype(&::name) name = nullptr;
    // No semicolon follows because each expansion ends with its own. The library names inside the
    // list are comments, which are gone before the macro expands, so they add nothing to the
    // struct.
    ENGINE_FFMPEG_FUNCTIONS(ENGINE_FFMPEG_FIELD)
#undef ENGINE_FFMPEG_FIELD
};

// Opens the libraries once (thread-safe); null when one of them or one of its functions is
// missing, with the reason in LoadError().
const Api* Load();
// Also triggers the load if nothing has done so yet. The text is empty after success; otherwise it
// names the first library that would not open or the first function not found. The reference
// points into a static object, so it can be held until static destruction at exit.
const std::string& LoadError();
// The table, for code that runs only once Load() has succeeded (an open media input).
const Api& Ff();

} // namespace engine::ffmpeg
