/*
 * Checks that a folder source lists files, not folders, by paths relative to its root, and gives
 * the same names for several spellings of that root.
 */
#include "engine/core/FolderSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A scratch folder with files at a few depths, an empty folder and a link to a file.
class FolderSourceList : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        m_root = fs::temp_directory_path() / ("folder_source_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        for (const char* name : {"b.json", "a/x.png", "a/deep/er/y.ogg"}) {
            fs::create_directories((m_root / name).parent_path());
            std::ofstream(m_root / name) << "x";
        }
        fs::create_directories(m_root / "empty");
        fs::create_symlink(m_root / "b.json", m_root / "link.json");
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
};

TEST_F(FolderSourceList, NamesEveryFileRelativeToTheRootHoweverTheRootIsSpelled) {
    // The order is checked too. The empty folder has no entry, and the link counts as a file.
    const std::vector<std::string> expected = {"a/deep/er/y.ogg", "a/x.png", "b.json", "link.json"};
    const fs::path cwd = fs::current_path();
    // The relative spellings resolve only from the parent folder. The old working folder is put
    // back at the end, as the setting belongs to the whole process.
    fs::current_path(m_root.parent_path());
    const fs::path relative = m_root.filename();
    for (const fs::path& root :
         {m_root, m_root / "", relative, fs::path(".") / relative, relative / ""}) {
        SCOPED_TRACE(root.string());
        const FolderSource source(root, "test");
        EXPECT_EQ(source.List(), expected);
        for (const std::string& name : source.List()) {
            EXPECT_TRUE(source.Exists(name)) << name;
        }
    }
    fs::current_path(cwd);
}

TEST_F(FolderSourceList, AMissingRootListsNothing) {
    EXPECT_TRUE(FolderSource(m_root / "nope", "test").List().empty());
}

} // namespace
} // namespace engine::test
