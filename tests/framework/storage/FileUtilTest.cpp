/*
 * Exercises saving, loading, deleting and path checking of record files on a real folder. The
 * fixture gives each test its own temporary folder, points the persistent data path at its "data"
 * subfolder and collects every logged error. Tests act through FileUtil, then judge by the
 * returned value, the collected errors and the files actually on disk. A parameterised suite
 * repeats the four file operations over paths that must be refused, and the last test counts
 * resources from a list of names in memory.
 */
#include "framework/storage/FileUtil.h"

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "tests/framework/storage/StorageTestRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace StorageTests {

// Has no member table: the storage must refuse it.
struct NotStorable {
    int value = 0;
};

namespace {

using Kavri::FileUtil;
namespace fs = std::filesystem;

// SetUp and TearDown change process-wide state, the data path and the log sinks, so whatever one
// sets the other must undo.
class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kavri-storage-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters in place, so it needs the
        // string's own writable buffer, and pattern holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        engine::SetPersistentDataPath(m_folder / "data");
        engine::PersistentDataPath();
        // The sink captures this, so it must be removed before the fixture is destroyed. Levels
        // other than Error are dropped, which lets tests compare m_errors.size() exactly.
        m_sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) {
                m_errors.emplace_back(message);
            }
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(m_sink);
        engine::ResetPersistentDataPath();
        std::error_code ignored;
        // The error_code overload does not throw on a file system error, so a failed clean-up does
        // not fail the test.
        fs::remove_all(m_folder, ignored);
    }

    std::string PathOf(const std::string& name) const {
        // Relies on the folder ending in a slash: "Keep.sav" becomes "<m_folder>/data/Keep.sav".
        return FileUtil::GetGameFolder(false) + name;
    }
    // Looks for a part of the message in all errors since SetUp; the list is not cleared between
    // steps of a test.
    bool Logged(const std::string& part) const {
        for (const std::string& error : m_errors) {
            if (error.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> FilesInDataFolder() const {
        std::vector<std::string> names;
        // directory_iterator throws if the folder is missing, so the data folder must exist even
        // in tests that save nothing.
        for (const auto& entry : fs::directory_iterator(m_folder / "data")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path m_folder;
    std::vector<std::string> m_errors;
    int m_sink = 0;
};

TEST_F(FileUtilTest, GameFolderIsTheDataFolderWithASlash) {
    EXPECT_EQ(FileUtil::GetGameFolder(false), (m_folder / "data").string() + "/");
}

TEST_F(FileUtilTest, EditorFolderIsCreatedBesideTheWorkingFolder) {
    const fs::path previous = fs::current_path();
    // The working folder belongs to the whole process. The checks below are EXPECT, so a failed
    // one still reaches the line that restores it, which must run before TearDown deletes
    // m_folder.
    fs::current_path(m_folder);
    EXPECT_EQ(FileUtil::GetGameFolder(true), "SaveData/");
    EXPECT_TRUE(fs::is_directory(m_folder / "SaveData"));
    EXPECT_TRUE(FileUtil::SaveData("SaveData/record.sav", MakeSticker(1)));
    EXPECT_EQ(FileUtil::LoadData<Sticker>("SaveData/record.sav"), MakeSticker(1));
    fs::current_path(previous);
}

TEST_F(FileUtilTest, SavedRecordLoadsBack) {
    const std::string path = PathOf("AllKinds.sav");
    EXPECT_FALSE(FileUtil::FileExists(path));
    ASSERT_TRUE(FileUtil::SaveData(path, FullRecord()));
    EXPECT_TRUE(FileUtil::FileExists(path));
    EXPECT_EQ(FileUtil::LoadData<AllKinds>(path), FullRecord());

    std::optional<AllKinds> handedBack;
    // The second form of LoadData answers through its optional argument instead of a return value;
    // both must give the same record.
    FileUtil::LoadData(path, handedBack);
    EXPECT_EQ(handedBack, FullRecord());
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(FileUtilTest, SmallerRecordOverALargerFileReadsAsTheSmallerOne) {
    const std::string path = PathOf("Stickers.sav");
    AllKinds larger = FullRecord();
    // 500 long strings make the first file far larger than the default record that replaces it, so
    // any leftover tail would show in the file size.
    larger.words.assign(500, "a long word to make the first file large");
    ASSERT_TRUE(FileUtil::SaveData(path, larger));
    const AllKinds smaller;
    ASSERT_TRUE(FileUtil::SaveData(path, smaller));

    EXPECT_EQ(FileUtil::LoadData<AllKinds>(path), smaller);
    // Nothing of the old stream is left behind the new one, and no temporary file remains.
    EXPECT_EQ(fs::file_size(m_folder / "data" / "Stickers.sav"),
              Kavri::NrbfSerializer::Write(smaller).size());
    EXPECT_EQ(FilesInDataFolder(), std::vector<std::string>{"Stickers.sav"});
}

TEST_F(FileUtilTest, FailedWriteKeepsThePreviousFile) {
    const std::string path = PathOf("Keep.sav");
    ASSERT_TRUE(FileUtil::SaveData(path, MakeSticker(1)));
    // The temporary name is taken by a folder, so the new stream cannot be written.
    fs::create_directory(m_folder / "data" / "Keep.sav.tmp");

    EXPECT_FALSE(FileUtil::SaveData(path, MakeSticker(2)));
    EXPECT_TRUE(Logged("Could not save '" + path + "'"));
    // The new stream goes to the temporary name first and replaces the record only by a rename, so
    // a failure before that leaves sticker 1 readable.
    EXPECT_EQ(FileUtil::LoadData<Sticker>(path), MakeSticker(1));
}

// A save killed before its rename leaves "<name>.tmp"; the next touch of that record clears it.
TEST_F(FileUtilTest, StaleTemporaryFileIsRemovedWhenTheRecordIsNextReadWrittenOrDeleted) {
    // One way of touching a record. run returns whether the operation itself gave the expected
    // result; the loop checks the temporary files. The lambdas capture nothing, so they convert to
    // plain function pointers.
    struct Touch {
        const char* name;
        bool (*run)(const std::string& path);
    };
    const Touch touches[] = {
        {"read",
         [](const std::string& path) {
             return FileUtil::LoadData<Sticker>(path) == MakeSticker(1);
         }},
        {"written",
         [](const std::string& path) { return FileUtil::SaveData(path, MakeSticker(2)); }},
        {"deleted",
         [](const std::string& path) {
             FileUtil::DeleteFile(path);
             return !FileUtil::FileExists(path);
         }},
    };
    for (const Touch& touch : touches) {
        // All three cases share the checks below, so the trace tells which one failed.
        SCOPED_TRACE(touch.name);
        const std::string path = PathOf("Killed.sav");
        ASSERT_TRUE(FileUtil::SaveData(path, MakeSticker(1)));
        // The unnamed stream is closed at the end of the statement, so the text is in the file
        // before the record is touched.
        std::ofstream(m_folder / "data" / "Killed.sav.tmp") << "half a stream";
        // Another record's temporary file is not this record's business.
        std::ofstream(m_folder / "data" / "Other.sav.tmp") << "half a stream";
        EXPECT_TRUE(touch.run(path));
        EXPECT_FALSE(fs::exists(m_folder / "data" / "Killed.sav.tmp"));
        EXPECT_TRUE(fs::exists(m_folder / "data" / "Other.sav.tmp"));
        // In the "deleted" case the file is already gone; fs::remove then returns false and does
        // not throw.
        fs::remove(m_folder / "data" / "Killed.sav");
    }
    // Clearing a stale temporary file is silent: none of the three operations logs an error.
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(FileUtilTest, LoadingAMissingFileAnswersNothingAndLeavesAnEmptyFile) {
    const std::string path = PathOf("Missing.sav");
    // The load itself creates the file and then finds it empty, which is why the message speaks of
    // an empty file and FileExists is true afterwards.
    EXPECT_EQ(FileUtil::LoadData<Sticker>(path), std::nullopt);
    EXPECT_TRUE(Logged("Could not read '" + path + "': the file is empty"));
    EXPECT_TRUE(FileUtil::FileExists(path));
    EXPECT_EQ(fs::file_size(m_folder / "data" / "Missing.sav"), 0U);
}

TEST_F(FileUtilTest, DamagedFileOrAnotherClassAnswersNothing) {
    const std::string damaged = PathOf("Damaged.sav");
    std::ofstream(m_folder / "data" / "Damaged.sav") << "not a save file at all";
    EXPECT_EQ(FileUtil::LoadData<Sticker>(damaged), std::nullopt);
    EXPECT_TRUE(Logged("Could not read '" + damaged + "'"));

    const std::string other = PathOf("Other.sav");
    // A well-formed stream of the wrong class: it fails on the class name, not on the format, and
    // the message gives both names.
    ASSERT_TRUE(FileUtil::SaveData(other, SPoint{1.0f, 2.0f}));
    EXPECT_EQ(FileUtil::LoadData<Sticker>(other), std::nullopt);
    EXPECT_TRUE(Logged("expected class Pemlo.ColoringGame.ColoringStickersData, found class "
                       "Pemlo.SPoint"));
}

TEST_F(FileUtilTest, OversizedFileIsRefusedUnread) {
    const std::string path = PathOf("Huge.sav");
    fs::create_directories(m_folder / "data");
    { std::ofstream(m_folder / "data" / "Huge.sav") << "x"; }
    // Grows the one-byte file to one byte above the limit without writing the content. The stream
    // above sits in its own block so that it is closed before the resize.
    fs::resize_file(m_folder / "data" / "Huge.sav", FileUtil::kMaxFileSize + 1);
    EXPECT_EQ(FileUtil::LoadData<Sticker>(path), std::nullopt);
    EXPECT_TRUE(Logged("is larger than a save file can be"));
}

TEST_F(FileUtilTest, NonSerialisableTypesAreRefusedWithTheirName) {
    const std::string path = PathOf("Plain.sav");
    EXPECT_FALSE(FileUtil::SaveData(path, NotStorable{}));
    // The type is reported with its namespace.
    EXPECT_EQ(m_errors.back(), "Error saving Non-serializable datas. filepath: '" + path +
                                   "', datatype: 'StorageTests::NotStorable'");
    EXPECT_FALSE(FileUtil::LoadData<NotStorable>(path));
    EXPECT_EQ(m_errors.size(), 2U);
    // The type is refused before the file is touched: unlike loading a missing record, this leaves
    // no empty file.
    EXPECT_FALSE(FileUtil::FileExists(path));
}

TEST_F(FileUtilTest, DeleteRemovesTheFileAndReportsAMissingOne) {
    const std::string path = PathOf("Gone.sav");
    ASSERT_TRUE(FileUtil::SaveData(path, MakeSticker(1)));
    FileUtil::DeleteFile(path);
    EXPECT_FALSE(FileUtil::FileExists(path));
    EXPECT_TRUE(m_errors.empty());

    FileUtil::DeleteFile(path);
    // The first delete logged nothing, so the single error belongs to the second one.
    ASSERT_EQ(m_errors.size(), 1U);
    EXPECT_EQ(m_errors[0], "File '" + path + "' does not exists");
}

TEST_F(FileUtilTest, PlainNameIsTakenInTheDataFolder) {
    ASSERT_TRUE(FileUtil::SaveData("Plain.sav", MakeSticker(4)));
    EXPECT_TRUE(fs::is_regular_file(m_folder / "data" / "Plain.sav"));
    // Read back through the full path, to show that both spellings mean the same file.
    EXPECT_EQ(FileUtil::LoadData<Sticker>(PathOf("Plain.sav")), MakeSticker(4));
}

class FileUtilRefusedPath : public FileUtilTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(FileUtilRefusedPath, IsNeitherWrittenNorReadNorCreated) {
    // The temporary folder is not known when the parameter list is built, so "<data>" stands for
    // it and is replaced here, after SetUp.
    const std::string path = GetParam() == "<data>/../escape.sav"
                                 ? FileUtil::GetGameFolder(false) + "../escape.sav"
                                 : GetParam();
    EXPECT_FALSE(FileUtil::SaveData(path, MakeSticker(1)));
    EXPECT_FALSE(FileUtil::LoadData<Sticker>(path));
    EXPECT_FALSE(FileUtil::FileExists(path));
    FileUtil::DeleteFile(path);
    // One error from each of the four calls: save, load, exists and delete.
    EXPECT_EQ(m_errors.size(), 4U);
    EXPECT_TRUE(Logged("Refused file path '" + path + "'"));
    // This is where a path climbing one level out of the data folder would land.
    EXPECT_FALSE(fs::exists(m_folder / "escape.sav"));
    EXPECT_TRUE(FilesInDataFolder().empty());
}

// The list covers empty and dot names, a climb out of the folder, a subfolder, an absolute path, a
// folder without a file name, a backslash and a control character. The last one starts with the
// allowed SaveData folder but leaves it again.
INSTANTIATE_TEST_SUITE_P(Names, FileUtilRefusedPath,
                         ::testing::Values("", ".", "..", "../escape.sav", "<data>/../escape.sav",
                                           "sub/record.sav", "/tmp/record.sav", "SaveData/",
                                           "back\\slash.sav", std::string("bell\a.sav"),
                                           "SaveData/../../escape.sav"));

// An asset source that can only list names. Exists and Read always answer that there is nothing,
// so a count can come from the names alone.
class MemorySource : public engine::AssetSource {
public:
    explicit MemorySource(std::vector<std::string> names) : m_names(std::move(names)) {}
    std::string Label() const override { return "memory"; }
    bool Exists(std::string_view) const override { return false; }
    std::optional<std::vector<std::uint8_t>> Read(std::string_view) const override {
        return std::nullopt;
    }
    std::vector<std::string> List() const override { return m_names; }

private:
    std::vector<std::string> m_names;
};

TEST(FileUtilResources, CountsTheTextAssetsUnderTheXmlFolder) {
    const MemorySource source({"Xml/Levels/a.xml", "Xml/Levels/b.txt", "Xml/Levels/c.png",
                               "Xml/Levels/deeper/d.json", "Xml/Other/e.xml", "Levels/f.xml"});
    // a.xml, b.txt and deeper/d.json count, which gives 3. c.png is not text, and the other two
    // names lie outside Xml/Levels/.
    EXPECT_EQ(FileUtil::GetTotalOfFiles(source, "Levels"), 3);
    EXPECT_EQ(FileUtil::GetTotalOfFiles(source, "Levels/"), 3);
    EXPECT_EQ(FileUtil::GetTotalOfFiles(source, "Missing"), 0);
}

} // namespace
} // namespace StorageTests
