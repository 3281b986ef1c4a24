// Files the game writes are taken as the files it reads: a regular file or none yet, never
// a FIFO or a device (which would block or swallow the data), never through a link (which
// may point anywhere); a writer that keeps failing says so once; the data folder has one
// owner at a time.

#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ServicesFileWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-writer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path _dir;
};

TEST_F(ServicesFileWriter, OnlyARegularFileIsWrittenAndNeverThroughALink)
{
    struct Case {
        const char* Name;
        std::function<void(const fs::path& file, const fs::path& dir)> Make;
        const char* WhyNot;
    };
    const Case cases[] = {
        {"Fifo", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"LinkToAFile",
         [](const fs::path& f, const fs::path& d) {
             std::ofstream(d / "target.txt") << "precious";
             fs::create_symlink(d / "target.txt", f);
         },
         "a symbolic link"},
        {"LinkToADevice", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/null", f); }, "a symbolic link"},
        {"Folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, "folder"},
    };
    for (const Case& c : cases)
        for (const bool append : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (append ? " append" : " replace"));
            const fs::path file = _dir / c.Name;
            fs::remove_all(file);
            c.Make(file, _dir);
            const fs::file_type before = fs::symlink_status(file).type();
            std::string whyNot;
            const bool ok = append ? FileWriter::AppendFile(file, "data\n", whyNot) : FileWriter::ReplaceFile(file, "data\n", whyNot);
            EXPECT_FALSE(ok);
            EXPECT_NE(whyNot.find(c.WhyNot), std::string::npos) << whyNot;
            EXPECT_EQ(fs::symlink_status(file).type(), before); // left as it was
            if (fs::exists(_dir / "target.txt"))
                EXPECT_EQ(Read(_dir / "target.txt"), "precious");
        }
    // Nothing but the cases' own files is left behind (no temporaries).
    size_t files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(_dir))
        ++files;
    EXPECT_EQ(files, std::size(cases) + 1);
    // A regular file, or none yet, is written.
    std::string whyNot;
    EXPECT_TRUE(FileWriter::ReplaceFile(_dir / "new.json", "{}\n", whyNot)) << whyNot;
    EXPECT_TRUE(FileWriter::AppendFile(_dir / "new.json", "more\n", whyNot)) << whyNot;
    EXPECT_EQ(Read(_dir / "new.json"), "{}\nmore\n");
}

TEST_F(ServicesFileWriter, AWriteThatKeepsFailingIsOneLineUntilOneGetsThrough)
{
    const fs::path file = _dir / "prefs.json";
    fs::create_directory(file); // every save fails, as in a read-only folder
    LogCapture log;
    {
        FileWriter writer(file, FileWriter::Mode::Replace, "preferences");
        for (int i = 0; i < 5; ++i) {
            writer.Request("{\"a\": " + std::to_string(i) + "}\n");
            EXPECT_FALSE(writer.Flush());
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        fs::remove(file);
        writer.Request("{}\n");
        EXPECT_TRUE(writer.Flush());
        fs::remove(file);
        fs::create_directory(file);
        writer.Request("{\"b\": 1}\n");
        EXPECT_FALSE(writer.Flush());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(file.string() + ": cannot write preferences (a folder, not a file)"));
}

TEST_F(ServicesFileWriter, OneOwnerPerDataFolder)
{
    {
        DataFolderLock first(_dir / "data");
        EXPECT_TRUE(first.Owned());
        // flock locks belong to the open file, so a second open in one process meets the
        // first one's lock as another process would.
        DataFolderLock second(_dir / "data");
        EXPECT_FALSE(second.Owned());
        EXPECT_NE(second.WhyNot().find("held by another copy"), std::string::npos);
        // The copy that does not own the folder reads the progress and writes nothing,
        // not even a corrupt file's setting aside or a stale temporary's removal.
        std::ofstream(_dir / "data" / "prefs.json") << R"({"ls_current_level": 12})";
        std::ofstream(_dir / "data" / "prefs.json.tmp-inflight") << "{";
        Prefs prefs(_dir / "data" / "prefs.json", Prefs::Access::ReadOnly);
        EXPECT_EQ(prefs.GetInt("ls_current_level"), 12);
        prefs.SetInt("ls_current_level", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_TRUE(prefs.Flush());
        EXPECT_EQ(Read(_dir / "data" / "prefs.json"), R"({"ls_current_level": 12})");
        EXPECT_TRUE(fs::exists(_dir / "data" / "prefs.json.tmp-inflight"));
        std::ofstream(_dir / "data" / "prefs.json") << "{";
        Prefs spoilt(_dir / "data" / "prefs.json", Prefs::Access::ReadOnly);
        EXPECT_FALSE(fs::exists(_dir / "data" / "prefs.json.corrupt-1"));
    }
    // Once the owner lets go, the next copy owns it.
    DataFolderLock next(_dir / "data");
    EXPECT_TRUE(next.Owned());
}

} // namespace
