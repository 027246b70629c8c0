/*
 * Tests that drive static service interfaces for saving pictures, opening and sharing links,
 * reading device facts and writing files. The picture and link fixtures extend the shared services
 * fixture, so their SetUp runs the base version first and then redirects the service to a
 * temporary folder or a recording opener. A picture save answers through a callback during a
 * services update, so its helper pumps updates until the answer is there. Refused pictures and
 * links are checked twice, by the answer and by a captured log line.
 */
#include "engine/services/DeviceInfo.h"
#include "engine/services/FileUtil.h"
#include "engine/services/Gallery.h"
#include "engine/services/Links.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/testing/LogCapture.h"

#include <SDL.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The first eight bytes are the standard PNG signature and the last three are filler. A save of
// these bytes has to succeed, so acceptance must not depend on a picture that can be decoded.
const std::vector<std::uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};

class GalleryTest : public testkit::ServicesTest {
protected:
    // Points the gallery below the test's own temporary folder, so saves do not land in the user's
    // real pictures.
    void SetUp() override {
        ServicesTest::SetUp();
        m_settings.Set("gallery.folder", Pictures().string());
    }
    std::filesystem::path Pictures() const { return m_temp.Path() / "Pictures"; }

    struct Answer {
        bool success = false;
        std::string detail;
    };
    // Turns the callback into a return value. The callback writes to a local captured by
    // reference, so Update has to deliver it before this function returns. Without an answer the
    // expectation fails and the caller gets an empty optional, which is why callers assert on it
    // before reading it.
    std::optional<Answer> Save(std::vector<std::uint8_t> bytes, std::string album,
                               std::string name) {
        std::optional<Answer> answer;
        Gallery::SaveImage(std::move(bytes), std::move(album), std::move(name),
                           [&](bool success, const std::string& detail) {
                               answer = Answer{success, detail};
                           });
        // Catches a callback run from inside SaveImage itself, which must not happen even for
        // input that is refused.
        EXPECT_FALSE(answer) << "answered before an Update";
        EXPECT_TRUE(Update([&] { return answer.has_value(); }));
        return answer;
    }
};

TEST_F(GalleryTest, SavesThePictureInItsAlbumAndAnswersAtUpdate) {
    auto answer = Save(kPng, "PemloTrek", "ColoringScreenshot_2024-05-01_10-00-00.png");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->success) << answer->detail;
    const auto file = Pictures() / "PemloTrek" / "ColoringScreenshot_2024-05-01_10-00-00.png";
    // On success the detail is the full path of the written file; on failure the same field is
    // printed as the reason.
    EXPECT_EQ(answer->detail, file.string());
    // Binary mode keeps the "\r\n" bytes unchanged, and istreambuf_iterator does not skip
    // whitespace as istream_iterator would, so the comparison covers each byte.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), kPng);
    EXPECT_EQ(Gallery::PendingCount(), 0u);
}

TEST_F(GalleryTest, AddsTheExtensionWhenItIsMissing) {
    auto answer = Save(kPng, "PemloTrek", "DressUpScreenshot_1");
    ASSERT_TRUE(answer && answer->success);
    EXPECT_TRUE(std::filesystem::exists(Pictures() / "PemloTrek" / "DressUpScreenshot_1.png"));
}

// Each row breaks one rule: a parent step, either kind of slash in the name, a parent step as
// album, an empty album, an empty name, and bytes without the PNG signature.
TEST_F(GalleryTest, RefusesUnsafeNamesAndBytesThatAreNotPng) {
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string album;
        std::string name;
    } cases[] = {
        {kPng, "PemloTrek", "../escape.png"},
        {kPng, "PemloTrek", "sub/pic.png"},
        {kPng, "PemloTrek", "back\\slash.png"},
        {kPng, "..", "pic.png"},
        {kPng, "", "pic.png"},
        {kPng, "PemloTrek", ""},
        {{'G', 'I', 'F', '8'}, "PemloTrek", "pic.png"},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so an error from an earlier row cannot satisfy this one.
        testing::LogCapture log;
        auto answer = Save(c.bytes, c.album, c.name);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->success) << c.album << "/" << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Gallery")) << c.album << "/" << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path() / "escape.png"));
    // The name "sub/pic.png" would have needed this folder, so its absence shows that the refusal
    // came before any folder was made for it.
    EXPECT_FALSE(std::filesystem::exists(Pictures() / "PemloTrek" / "sub"));
}

// Adds the sources from weakest to strongest and leaves the earlier ones in place, so each step
// proves that the newer one wins: home folder, user-dirs.dirs, XDG_PICTURES_DIR, then the setting.
TEST_F(GalleryTest, FindsThePicturesFolderInOrder) {
    // The fixture has already set this, and it outranks the other sources, so it has to be emptied
    // before they can be seen.
    m_settings.Set("gallery.folder", "");
    const auto home = m_temp.Path() / "home";
    const auto config = m_temp.Path() / "config";
    // An ofstream creates no folders, so this one must exist before user-dirs.dirs is written. The
    // home folder is not created, since only its path is compared.
    std::filesystem::create_directories(config);
    m_environment.Set("HOME", home.string());
    m_environment.Set("XDG_CONFIG_HOME", config.string());
    m_environment.Unset("XDG_PICTURES_DIR");
    EXPECT_EQ(Gallery::PicturesFolder(), home / "Pictures");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. The parser has to pass over the '#' line, strip the quotes and expand $HOME.
    std::ofstream(config / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(Gallery::PicturesFolder(), home / "Bilder");
    m_environment.Set("XDG_PICTURES_DIR", "/srv/pictures");
    EXPECT_EQ(Gallery::PicturesFolder(), "/srv/pictures");
    m_settings.Set("gallery.folder", "/tmp/gallery");
    EXPECT_EQ(Gallery::PicturesFolder(), "/tmp/gallery");
}

class LinksTest : public testkit::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Records the address and reports success, so no browser starts and the tests can count
        // what got through.
        Links::SetOpener([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener captured `this` and is held statically, so it must go before the fixture
        // does.
        Links::SetOpener(nullptr);
        ServicesTest::TearDown();
    }
    std::vector<std::string> m_opened;
};

TEST_F(LinksTest, OpensOnlyHttpsAndMailto) {
    const struct {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://pemlo.org/store", true},
        {"HTTPS://pemlo.org", true},
        {"mailto:help@pemlo.org?subject=Hi%20there", true},
        {"http://pemlo.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///etc", false},
        {"https://pemlo.org/a b", false},
        {"https://pemlo.org/\n--flag", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        m_opened.clear();
        testing::LogCapture log;
        EXPECT_EQ(Links::OpenUrl(c.url), c.opens) << c.url;
        // Shows that a refused address never reaches the opener, rather than reaching it and
        // failing there, and that an accepted one reaches it once.
        EXPECT_EQ(m_opened.size(), c.opens ? 1u : 0u) << c.url;
        if (!c.opens) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused")) << c.url;
        }
    }
}

// Escaping works on bytes, not characters: "é" is the two UTF-8 bytes C3 A9 and becomes "%C3%A9",
// and a newline becomes "%0A".
TEST_F(LinksTest, EscapesEverythingButUnreservedCharacters) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"abc-XYZ_0.9~", "abc-XYZ_0.9~"},  {"a b", "a%20b"}, {"x&y=z?", "x%26y%3Dz%3F"},
        {"1.2.0\nLinux", "1.2.0%0ALinux"}, {"é", "%C3%A9"},  {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Links::EscapeUrl(c.text), c.escaped) << c.text;
    }
}

TEST_F(LinksTest, ShareCopiesTheTextAndLogsIt) {
    // SDL's clipboard needs the video subsystem, and this driver provides one without a display.
    // SDL chooses the driver during initialisation, so the variable has to be set first.
    m_environment.Set("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    testing::LogCapture log;
    EXPECT_TRUE(Links::Share("Come and play https://pemlo.org"));
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Come and play https://pemlo.org");
    // SDL hands over ownership of the clipboard text, which has to be released with SDL_free.
    SDL_free(text);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Come and play"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DeviceInfoTest, TellsTheBuildsVersionAndIdentifier) {
    EXPECT_EQ(DeviceInfo::AppVersion(), PEMLO_APP_VERSION);
    EXPECT_EQ(DeviceInfo::AppIdentifier(), PEMLO_APP_IDENTIFIER);
    EXPECT_FALSE(DeviceInfo::DeviceModel().empty());
    EXPECT_FALSE(DeviceInfo::OperatingSystem().empty());
    DeviceInfo::SetKeepScreenAwake(true);
    EXPECT_TRUE(DeviceInfo::KeepScreenAwake());
    // Also leaves this static state switched off for the tests that follow.
    DeviceInfo::SetKeepScreenAwake(false);
    EXPECT_FALSE(DeviceInfo::KeepScreenAwake());
}

// The vendor is not repeated when the product already starts with it, and filler or empty text
// gives "Desktop". Control bytes are dropped but printable ones stay, so "Box\x1b[31m" becomes
// "Box[31m". A product of 300 characters is cut to 128.
TEST(DeviceInfoTest, ReadsTheModelAndSystemNameCarefully) {
    testing::TempFolder folder;
    const struct {
        std::string vendor;
        std::string product;
        std::string expected;
    } cases[] = {
        {"LENOVO", "ThinkPad X1", "LENOVO ThinkPad X1"},
        {"Dell Inc.", "Dell Inc. XPS 13", "Dell Inc. XPS 13"},
        {"ASUS", "To Be Filled By O.E.M.", "Desktop"},
        {"", "", "Desktop"},
        {"Acme\x01", "Box\x1b[31m", "Acme Box[31m"},
        {"V", std::string(300, 'p'), "V " + std::string(128, 'p')},
    };
    for (const auto& c : cases) {
        // Opening an ofstream truncates, so nothing of the previous row remains. The newline
        // written here must not show up in the result.
        std::ofstream(folder.Path() / "sys_vendor") << c.vendor << "\n";
        std::ofstream(folder.Path() / "product_name") << c.product << "\n";
        EXPECT_EQ(DeviceInfo::ReadDeviceModel(folder.Path()), c.expected) << c.product;
    }
    EXPECT_EQ(DeviceInfo::ReadDeviceModel(folder.Path() / "missing"), "Desktop");
    std::ofstream(folder.Path() / "os-release")
        << "NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n";
    EXPECT_EQ(DeviceInfo::ReadDistributionName(folder.Path() / "os-release"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(DeviceInfo::ReadDistributionName(folder.Path() / "none"), "Linux");
}

TEST(FileUtilTest, WritesWholeFilesOnlyAndBoundsReads) {
    testing::TempFolder folder;
    // Nothing creates "sub" beforehand, so the write has to make the parent folder itself.
    const auto file = folder.Path() / "sub" / "state.json";
    std::string error;
    ASSERT_TRUE(FileUtil::WriteAtomically(file, std::string_view("first"), error)) << error;
    ASSERT_TRUE(FileUtil::WriteAtomically(file, std::string_view("second"), error)) << error;
    EXPECT_EQ(FileUtil::ReadText(file, 100), "second");
    // "second" is six bytes, over the limit of three, and must give no result instead of a
    // shortened "sec".
    EXPECT_FALSE(FileUtil::ReadText(file, 3));
    EXPECT_FALSE(FileUtil::ReadText(folder.Path() / "missing", 100));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(file.parent_path())) {
        ++files;
    }
    // After two writes only the target may remain, so any helper file used on the way has to be
    // gone.
    EXPECT_EQ(files, 1u);
    // The parent here is a regular file, so no folder can be made and the write has to report
    // failure.
    EXPECT_FALSE(FileUtil::WriteAtomically(file / "x", std::string_view("x"), error));
}

} // namespace
} // namespace engine
