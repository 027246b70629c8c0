/*
 * Checks how textures become PNG bytes and come back, and how Texture2D keeps its pixels. Textures
 * store the bottom row first and PNG files the top row first, so encoding and decoding both turn
 * the rows over, and several tests pin down that order. Broken inputs are made by damaging an
 * encoded texture or by assembling chunks by hand; a refusal must leave the target as it was.
 * Deferred textures read the header at creation and decode on first use, with LogCapture showing
 * whether and how often a decode failed.
 */
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/FixtureFiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A 3x2 texture whose every pixel differs.
std::shared_ptr<Texture2D> NumberedTexture() {
    // Pixel (2, 1), for example, is (12, 21, 7, 200). Red follows x and green follows y, so a
    // flipped or swapped axis shows in the values, and the alpha below 255 reveals a decoder that
    // drops it.
    auto texture = Texture2D::Create(3, 2, "numbered");
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            texture->SetPixel32(x, y,
                                Color32(static_cast<std::uint8_t>(10 + x),
                                        static_cast<std::uint8_t>(20 + y),
                                        static_cast<std::uint8_t>(x * 3 + y), 200));
        }
    }
    return texture;
}

// The checksum PNG puts on its chunks: a bitwise CRC-32 that starts from all ones and is inverted
// at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is
            // applied only when the bit shifted out was 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// PNG integers have their highest byte first: 9000, or 0x2328, is written as 00 00 23 28.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length counts the data alone, while the checksum covers the type and the data, which is why
// those two are joined in one buffer first. The type must have at least four characters, as
// exactly four are read.
void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, Crc32(body.data(), body.size()));
}

// A well-formed header claiming the given size (no pixel data follows).
std::vector<std::uint8_t> PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    // The eight signature bytes that open every PNG file.
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    // Eight bits a sample, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(bytes, "IHDR", header);
    // The empty data chunk and the end chunk complete the file's outline with valid checksums, so
    // a refusal of an oversized claim cannot be put down to a broken header.
    PutChunk(bytes, "IDAT", {});
    PutChunk(bytes, "IEND", {});
    return bytes;
}

TEST(PngTest, RoundTripKeepsEveryPixelWhereItWas) {
    auto texture = NumberedTexture();
    const std::vector<std::uint8_t> png = texture->EncodeToPng();
    ASSERT_FALSE(png.empty());

    auto decoded = Texture2D::FromPng(png, "decoded");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_EQ(decoded->Height(), 2);
    EXPECT_EQ(decoded->GetPixels32().size(), 6u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(decoded->GetPixel32(x, y), texture->GetPixel32(x, y)) << x << "," << y;
        }
    }
}

// Uses libpng directly instead of FromPng: if encoder and decoder both forgot to turn the rows
// over, a round trip would still succeed.
TEST(PngTest, FileStoresTheTopRowFirst) {
    auto texture = NumberedTexture();
    const std::vector<std::uint8_t> png = texture->EncodeToPng();

    // Read the file as any PNG reader does, top row first.
    png_image image;
    // libpng requires the structure to be zeroed and its version set before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, here 3 * 4 = 12 bytes each.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr));

    // Row y = 1 is the top one of this two-row texture. Its green is 21 against 20 below, so the
    // green checks tell the rows apart.
    const Color32 topLeft = texture->GetPixel32(0, 1);
    const Color32 bottomLeft = texture->GetPixel32(0, 0);
    EXPECT_EQ(rows[0], topLeft.r);
    EXPECT_EQ(rows[1], topLeft.g);
    const std::size_t secondRow = 3 * 4;
    EXPECT_EQ(rows[secondRow + 1], bottomLeft.g);
    EXPECT_EQ(rows[secondRow + 2], bottomLeft.b);
}

// One rejected input; `what` also becomes part of the test's name, so it has to be unique within
// the suite.
struct BadPng {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

class PngRejectTest : public ::testing::TestWithParam<BadPng> {};

// Runs each input through both entry points, LoadImage on a filled texture and Png::Decode on a
// plain image, because both promise to leave their target alone on failure.
TEST_P(PngRejectTest, FailsWithAReasonAndLeavesTheTextureAlone) {
    auto texture = NumberedTexture();
    std::string error;
    EXPECT_FALSE(texture->LoadImage(GetParam().bytes, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel32(2, 1), NumberedTexture()->GetPixel32(2, 1));

    PngImage image;
    // An arbitrary marker: a decoder that wrote its output before failing would replace it.
    image.width = 77;
    EXPECT_FALSE(Png::Decode(GetParam().bytes, image, error));
    EXPECT_EQ(image.width, 77) << "a failed decode must not touch its output";
}

std::vector<std::uint8_t> TruncatedPng() {
    auto bytes = NumberedTexture()->EncodeToPng();
    bytes.resize(bytes.size() / 2);
    return bytes;
}

std::vector<std::uint8_t> CorruptedPng() {
    auto bytes = NumberedTexture()->EncodeToPng();
    // A PNG ends with a 12-byte IEND chunk, and the 4 bytes before that are the previous chunk's
    // checksum. Byte size - 20 therefore lies just ahead of that checksum, far from the header,
    // which stays readable. The deferred tests depend on this.
    bytes[bytes.size() - 20] ^= 0xFF;
    return bytes;
}

// The texture-based inputs are encoded while gtest registers the tests, before any test body runs.
// The two size cases differ: 9000 by 1 is few pixels but one long side, while 5000 by 5000 claims
// 25 million pixels, or 100 MB as RGBA.
INSTANTIATE_TEST_SUITE_P(
    Png, PngRejectTest,
    ::testing::Values(BadPng{"empty", {}},
                      BadPng{"text", {'h', 'e', 'l', 'l', 'o', '!', '!', '!', '!'}},
                      BadPng{"truncated", TruncatedPng()}, BadPng{"corrupted", CorruptedPng()},
                      BadPng{"too wide", PngHeaderClaiming(9000, 1)},
                      BadPng{"too many pixels", PngHeaderClaiming(5000, 5000)},
                      BadPng{"zero size", PngHeaderClaiming(0, 4)}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, so "too many pixels"
        // becomes "too_many_pixels".
        std::string name = info.param.what;
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

TEST(PngTest, DecodeHonoursACallersLimit) {
    const auto png = Texture2D::Create(40, 10)->EncodeToPng();
    PngImage image;
    std::string error;
    // The width of 40 breaks the limit of 32 although the height fits. The next call shows that a
    // size equal to the limit is accepted.
    EXPECT_FALSE(Png::Decode(png, image, error, 32, 32));
    EXPECT_TRUE(Png::Decode(png, image, error, 40, 10)) << error;
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 10);
}

// 16-bit files without colour chunks, plain and interlaced, written by ffmpeg and PIL, against
// what PIL reads from them (tests/fixtures/make_fixtures.py): no gamma change, every row right.
TEST(PngFixtures, SixteenBitFilesDecodeAsPilReadsThem) {
    const nlohmann::json references = fixture_files::Json("png/references.json");
    ASSERT_TRUE(references.is_object()) << "missing PNG fixtures";
    // Without a minimum, an empty list would let the loop below pass without checking anything.
    ASSERT_GE(references.size(), 5u);
    for (const auto& [file, expected] : references.items()) {
        SCOPED_TRACE(file);
        PngImage image;
        std::string error;
        ASSERT_TRUE(Png::Decode(fixture_files::Read("png/" + file), image, error)) << error;
        const int width = expected["width"].get<int>();
        const int height = expected["height"].get<int>();
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        const std::vector<std::uint8_t> reference =
            fixture_files::Read("png/" + expected["reference"].get<std::string>());
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(width) * height * 4);
        ASSERT_EQ(image.pixels.size(), reference.size());
        // PIL keeps the high byte of a 16-bit sample; libpng rounds, so one step apart at most.
        int worst = 0;
        int wrongRows = 0;
        for (int y = 0; y < height; ++y) {
            bool rowWrong = false;
            for (int x = 0; x < width * 4; ++x) {
                // Decoded pixels start at the bottom row and the reference at the top, so
                // reference row y is compared with row height - 1 - y.
                const int ours =
                    image.pixels[static_cast<std::size_t>(height - 1 - y) * width * 4 + x];
                const int theirs = reference[static_cast<std::size_t>(y) * width * 4 + x];
                worst = std::max(worst, std::abs(ours - theirs));
                // A row counts as wrong once any channel is off by more than 1. The count tells a
                // few misplaced rows from a picture that is wrong throughout.
                rowWrong = rowWrong || std::abs(ours - theirs) > 1;
            }
            wrongRows += rowWrong ? 1 : 0;
        }
        EXPECT_LE(worst, 1);
        EXPECT_EQ(wrongRows, 0);
        // The top-left pixel is the dark grey 14 that a gamma change read as 68.
        const std::size_t topLeft = static_cast<std::size_t>(height - 1) * width * 4;
        EXPECT_NEAR(image.pixels[topLeft], 14, 1);
    }
}

// Deferred loads: the header now, the pixels at their first use, the same pixels as FromPng.
TEST(Texture2DDeferredTest, ThePixelsArriveAtTheirFirstUseAsAnEagerLoadGivesThem) {
    const auto png = NumberedTexture()->EncodeToPng();
    using Use = std::function<void(Texture2D&)>;
    // Every use gets its own deferred texture below, because the first use ends the pending state
    // for good.
    const std::vector<std::pair<const char*, Use>> firstUses = {
        {"pixel read", [](Texture2D& t) { (void)t.GetPixel32(0, 0); }},
        {"raw bytes", [](Texture2D& t) { (void)t.RawData(); }},
        {"pixel write", [](Texture2D& t) { t.SetPixel32(2, 1, Color32(1, 2, 3, 4)); }},
        {"png encoding", [](Texture2D& t) { (void)t.EncodeToPng(); }},
    };
    for (const auto& [name, use] : firstUses) {
        SCOPED_TRACE(name);
        std::string error;
        auto texture = Texture2D::FromPngDeferred(png, "deferred", &error);
        ASSERT_NE(texture, nullptr) << error;
        EXPECT_EQ(texture->Width(), 3);
        EXPECT_EQ(texture->Height(), 2);
        // Width and Height have just been read, so this also shows that the size comes from the
        // header without decoding.
        EXPECT_TRUE(texture->IsDecodePending());
        use(*texture);
        EXPECT_FALSE(texture->IsDecodePending());
        const auto eager = Texture2D::FromPng(png, "eager");
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // The write must decode first and store afterwards: the other five pixels come
                // from the file, and the new one is not overwritten by it.
                if (std::string(name) == "pixel write" && x == 2 && y == 1) {
                    EXPECT_EQ(texture->GetPixel32(x, y), Color32(1, 2, 3, 4));
                } else {
                    EXPECT_EQ(texture->GetPixel32(x, y), eager->GetPixel32(x, y));
                }
            }
        }
    }
}

TEST(Texture2DDeferredTest, ABadHeaderIsRefusedAtOnceAndDamagedPixelsReadClearWithAnError) {
    testing::LogCapture log;
    std::string error;
    EXPECT_EQ(Texture2D::FromPngDeferred({'n', 'o', 'p', 'e', 0, 0, 0, 0, 0}, "text", &error),
              nullptr);
    EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;
    auto badHeader = PngHeaderClaiming(4, 4);
    // The height starts at byte 20, after 8 of signature, 4 of length, 4 of type and 4 of width.
    // Changing it leaves the stored checksum out of date.
    badHeader[20] ^= 0x01; // the height, under the header's checksum
    EXPECT_EQ(Texture2D::FromPngDeferred(badHeader, "crc"), nullptr);
    EXPECT_EQ(Texture2D::FromPngDeferred(PngHeaderClaiming(9000, 2), "wide"), nullptr);

    // Damage behind the header cannot show at creation, so a texture is returned and nothing is
    // logged yet. The first read then fails, leaving clear pixels at the size from the header, 3 *
    // 2 * 4 = 24 bytes, and later reads do not log again.
    auto damaged = Texture2D::FromPngDeferred(CorruptedPng(), "damaged", &error);
    ASSERT_NE(damaged, nullptr) << "the header is whole: " << error;
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 0u);
    EXPECT_EQ(damaged->GetPixel32(1, 1), Color32(0, 0, 0, 0));
    EXPECT_EQ(damaged->Width(), 3);
    EXPECT_EQ(damaged->RawData().size(), 3u * 2u * 4u);
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1u) << "logged once, at the first use";
}

// The damaged file acts as a detector: any attempt to decode it would log an error, so a quiet log
// shows that the replaced pixels were not read from it.
TEST(Texture2DDeferredTest, ReplacingThePixelsBeforeTheirUseNeverDecodesTheFile) {
    testing::LogCapture log;
    auto resized = Texture2D::FromPngDeferred(CorruptedPng(), "resized");
    ASSERT_NE(resized, nullptr);
    EXPECT_FALSE(resized->Reinitialize(0, 5)) << "a refused size keeps the deferred picture";
    EXPECT_TRUE(resized->IsDecodePending());
    ASSERT_TRUE(resized->Reinitialize(5, 4));
    EXPECT_FALSE(resized->IsDecodePending());
    EXPECT_EQ(resized->GetPixel32(4, 3), Color32(0, 0, 0, 0));

    auto reloaded = Texture2D::FromPngDeferred(CorruptedPng(), "reloaded");
    ASSERT_TRUE(reloaded->LoadImage(Texture2D::Create(2, 2)->EncodeToPng()));
    EXPECT_EQ(reloaded->Width(), 2);
    auto destroyed = Texture2D::FromPngDeferred(CorruptedPng(), "destroyed");
    destroyed->Destroy();
    EXPECT_TRUE(destroyed->RawData().empty());
    // Searching for part of the message instead of a texture name covers all three textures at
    // once.
    EXPECT_EQ(log.Count(LogLevel::Error, "drawn transparent"), 0u) << log.Text(LogLevel::Error);
}

TEST(Texture2DTest, RawBytesAreRowMajorBottomRowFirst) {
    auto texture = Texture2D::Create(4, 3);
    texture->SetPixel32(1, 2, Color32(1, 2, 3, 4));
    const auto raw = texture->RawData();
    // Pixel (1, 2) in rows of 4 is number 1 + 2 * 4 = 9, so its bytes start at 36, with alpha at
    // 39.
    const std::size_t at = (1 + 2 * 4) * 4;
    EXPECT_EQ(raw[at], 1);
    EXPECT_EQ(raw[at + 3], 4);

    std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    bytes[0] = 99; // pixel (0, 0), the bottom-left one
    ASSERT_TRUE(texture->LoadRawData(bytes));
    EXPECT_EQ(texture->GetPixel32(0, 0).r, 99);
}

// A 4x4 texture needs 64 raw bytes or 16 colours, so 15 of either is refused. The rectangle calls
// pass the right count of 4 but reach outside the texture.
TEST(Texture2DTest, MisfitSizesAreRefusedWithoutWriting) {
    testing::LogCapture log;
    auto texture = Texture2D::Create(4, 4);
    texture->Fill(Color32(5, 5, 5, 5));
    EXPECT_FALSE(texture->LoadRawData(std::vector<std::uint8_t>(15)));
    EXPECT_FALSE(texture->SetPixels(std::vector<Color>(15, Color::Red())));
    EXPECT_FALSE(texture->SetPixels32({3, 3, 2, 2}, std::vector<Color32>(4)));
    EXPECT_FALSE(texture->SetPixels({-1, 0, 2, 2}, std::vector<Color>(4)));
    // This is the one pixel that the rectangle at (3, 3) shares with the texture, so a write
    // clipped to fit would show here.
    EXPECT_EQ(texture->GetPixel32(3, 3), Color32(5, 5, 5, 5));
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST(Texture2DTest, OutOfRangePixelsReadClearAndAreNotWritten) {
    auto texture = Texture2D::Create(2, 2);
    texture->Fill(Color32(9, 9, 9, 9));
    // In a plain row-major index, (2, 0) would land on pixel (0, 1). The loop at the end looks for
    // such a wrapped write.
    texture->SetPixel32(2, 0, Color32(1, 1, 1, 1));
    texture->SetPixel32(0, -1, Color32(1, 1, 1, 1));
    EXPECT_EQ(texture->GetPixel32(2, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(texture->GetPixel32(-1, 1), Color32(0, 0, 0, 0));
    for (const Color32 c : texture->GetPixels32()) {
        EXPECT_EQ(c, Color32(9, 9, 9, 9));
    }
}

TEST(Texture2DTest, FloatPixelsConvertWithClampingAndRounding) {
    auto texture = Texture2D::Create(2, 1);
    texture->SetPixels(
        std::vector<Color>{Color(0.5f, 2.0f, -1.0f, 1.0f), Color(0.2f, 0.4f, 0.6f, 0.8f)});
    // 0.5 * 255 is 127.5 and rounds up to 128; 2 and -1 are clamped to 255 and 0.
    EXPECT_EQ(texture->GetPixel32(0, 0), Color32(128, 255, 0, 255));
    const Color back = texture->GetPixel(1, 0);
    EXPECT_NEAR(back.g, 0.4f, 1.0f / 255.0f);
    EXPECT_EQ(texture->GetPixels({1, 0, 1, 1}).size(), 1u);
    // Columns 1 and 2 are asked for but the texture ends at 1; the result is empty, not cut down
    // to the part that fits.
    EXPECT_TRUE(texture->GetPixels({1, 0, 2, 1}).empty());
}

TEST(Texture2DTest, ChangedRectangleGrowsUntilApplied) {
    auto texture = Texture2D::Create(64, 64);
    // Clears whatever creation left pending, so the rectangle below comes from the two writes
    // alone.
    texture->Apply();
    EXPECT_TRUE(texture->PendingRect().Empty());
    texture->SetPixel32(3, 4, Color32(1, 1, 1, 1));
    texture->SetPixel32(10, 20, Color32(1, 1, 1, 1));
    // The smallest rectangle around (3, 4) and (10, 20), both included: 10 - 3 + 1 = 8 wide and 20
    // - 4 + 1 = 17 high.
    EXPECT_EQ(texture->PendingRect(), PixelRect(3, 4, 8, 17));
    texture->Apply();
    EXPECT_TRUE(texture->PendingRect().Empty());
    (void)texture->MutableRawData();
    // Writes through the raw bytes cannot be tracked one by one, so asking for them marks the
    // whole texture.
    EXPECT_EQ(texture->PendingRect(), PixelRect(0, 0, 64, 64));
}

TEST(Texture2DTest, SizesOutOfRangeGiveNoTexture) {
    testing::LogCapture log;
    EXPECT_FALSE(Texture2D::Create(0, 5));
    EXPECT_FALSE(Texture2D::Create(Texture::kMaxSize + 1, 1));
    EXPECT_FALSE(Texture2D::Create(5000, 5000));
    EXPECT_TRUE(Texture2D::Create(Texture::kMaxSize, 16));
    auto texture = Texture2D::Create(2, 2);
    // A refused resize returns false and keeps the old size.
    EXPECT_FALSE(texture->Reinitialize(-3, 2));
    EXPECT_EQ(texture->Width(), 2);
}

// Destroy empties the texture while shared pointers may still hold the object, so every later call
// has to cope with having no pixels.
TEST(Texture2DTest, DestroyedTextureIsEmptyAndHarmless) {
    auto texture = Texture2D::Create(8, 8);
    texture->Destroy();
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_EQ(texture->Width(), 0);
    EXPECT_TRUE(texture->RawData().empty());
    texture->SetPixel32(0, 0, Color32(1, 1, 1, 1));
    texture->Apply();
    EXPECT_EQ(texture->GetPixel32(0, 0), Color32(0, 0, 0, 0));
    EXPECT_TRUE(texture->EncodeToPng().empty());
}

} // namespace
} // namespace engine
