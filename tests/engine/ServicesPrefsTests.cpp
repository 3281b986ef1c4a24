// Preference store: round trip through the file, bad files set aside, values kept, and a
// write-behind writer killed in the middle of saving never leaves a torn file.

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives every test its own empty directory, so a test starts with no preference file and its
// copies and temporaries go away with the directory. The usual path is to write through one store,
// then open a second one on the same path or read the raw text, so that what is checked is what
// reached the disk. Before the file is looked at, the writing store has either been flushed or
// gone out of scope, because Save() alone is not taken as proof that the file is there.
class ServicesPrefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp() replaces the six X characters in place, so it needs a writable buffer, and the
        // string afterwards holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "velmora-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _file = _dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(_dir); }

    void Write(const std::string& text)
    {
        std::ofstream out(_file, std::ios::binary);
        out << text;
    }
    // A missing file comes back as an empty string, the same as an empty file, so a test that
    // cares about the difference has to check fs::exists() as well.
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path _dir, _file;
};


TEST_F(ServicesPrefs, ValuesSurviveSaveAndReload)
{
    {
        Prefs prefs(_file);
        EXPECT_FALSE(prefs.HasKey("ls_current_level"));
        EXPECT_EQ(prefs.GetInt("ls_current_level", 7), 7);
        prefs.SetInt("ls_current_level", 12);
        prefs.SetInt("Turorial", 1);
        // The smallest int, written as a subtraction because 2147483648 does not fit in an int
        // before the minus is applied. The key holds "/" and "~", the two characters JSON Pointer
        // treats specially, and must still be one flat key.
        prefs.SetInt("odd/key~name", -2147483647 - 1);
        prefs.SetInt("gone", 5);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    Prefs again(_file);
    EXPECT_EQ(again.GetInt("ls_current_level"), 12);
    EXPECT_EQ(again.GetInt("Turorial"), 1);
    EXPECT_EQ(again.GetInt("odd/key~name"), -2147483647 - 1);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(fs::exists(_dir / "prefs.json.tmp")); // the temporary was renamed into place

    // Deleting everything has to reach the file too: a fresh store opened on it must no longer
    // find the old key.
    again.DeleteAll();
    ASSERT_TRUE(again.Save());
    ASSERT_TRUE(again.Flush());
    EXPECT_FALSE(Prefs(_file).HasKey("ls_current_level"));

    // Path-less stores live in memory only.
    Prefs memory;
    memory.SetInt("a", 3);
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(memory.GetInt("a"), 3);
    EXPECT_TRUE(memory.InMemory());
}

TEST_F(ServicesPrefs, ASaveOfWhatTheFileHoldsLeavesItAlone)
{
    // Tells a rewrite from an untouched file by its inode number. A save renames a new file over
    // the old one, and as both exist until the rename, their numbers must differ. Zero stands for
    // no file.
    auto inode = [&] {
        struct stat st {};
        return ::stat(_file.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    {
        Prefs prefs(_file);
        prefs.SetInt("ls_current_level", 3);
        ASSERT_TRUE(prefs.Save());
        ASSERT_TRUE(prefs.Flush());
        // Taken only after Flush(), since a write still pending would change the number later and
        // look like a second save.
        const ino_t written = inode();
        ASSERT_NE(written, ino_t(0));
        prefs.SetInt("ls_current_level", 3);
        ASSERT_TRUE(prefs.Save());
        ASSERT_TRUE(prefs.Flush());
        EXPECT_EQ(inode(), written) << "the same values were written again";
    }
    const ino_t before = inode();
    Prefs again(_file);
    ASSERT_TRUE(again.Save()); // as on quitting
    ASSERT_TRUE(again.Flush());
    EXPECT_EQ(inode(), before) << "read and saved unchanged, yet rewritten";
    again.SetInt("ls_current_level", 4);
    ASSERT_TRUE(again.Save());
    ASSERT_TRUE(again.Flush());
    EXPECT_NE(inode(), before);
    EXPECT_EQ(Prefs(_file).GetInt("ls_current_level"), 4);
}

TEST_F(ServicesPrefs, TheFileIsWhatTheJsonLibraryWouldWrite)
{
    // Written without the library, the same text; kept values as they were read, compact.
    const std::vector<std::vector<std::pair<std::string, int>>> stores = {
        {},
        {{"ls_current_level", 3}},
        {{"b", -2147483647 - 1}, {"a", 2147483647}, {"odd/key~name", 0}, {"A", 1}},
        {{"quote\"key", 1}, {"back\\slash", 2}},
        {{"tab\tkey", 1}, {"caf\xc3\xa9", 2}, {"del\x7f", 3}},
    };
    for (const auto& store : stores) {
        // Each store starts without a file, or keys of the previous round would be read back and
        // saved again.
        fs::remove(_file);
        // Must be an explicit object: a default json value is null and would dump as "null", while
        // the store without keys is expected to write "{}" and a newline.
        nlohmann::json expected = nlohmann::json::object();
        {
            Prefs prefs(_file);
            for (const auto& [key, value] : store) {
                prefs.SetInt(key, value);
                expected[key] = value;
            }
            ASSERT_TRUE(prefs.Save());
        }
        EXPECT_EQ(Read(_file), expected.dump(2) + "\n") << expected.dump();
    }
    Write(R"({"kept": [1, "two"], "n": 4})");
    {
        Prefs prefs(_file);
        prefs.SetInt("m", 5);
        ASSERT_TRUE(prefs.Save());
    }
    // Keys come out sorted, so the new "m" lands between "kept" and "n". The array stays on one
    // line, where dump(2) would spread it over several.
    EXPECT_EQ(Read(_file), "{\n  \"kept\": [1,\"two\"],\n  \"m\": 5,\n  \"n\": 4\n}\n");
}

TEST_F(ServicesPrefs, UnusableFileIsSetAsideLoggedAndDefaultsUsed)
{
    const char* cases[] = {
        "{\"ls_current_level\": 4,",   // truncated by a crash of some other writer
        "\x01\x7f garbage \xff",       // not text at all
        "[1, 2, 3]",                   // JSON, but not an object
        "",                            // empty
    };
    int n = 0;
    for (const char* text : cases) {
        SCOPED_TRACE(n);
        Write(text);
        // Has to exist before the store is opened, because opening is what reads the file and
        // logs.
        LogCapture log;
        Prefs prefs(_file);
        ++n;
        // Earlier copies stay in the directory, so the numbers climb with the rounds: the first
        // bad file becomes -1, the fourth -4.
        fs::path aside = _dir / ("prefs.json.corrupt-" + std::to_string(n));
        EXPECT_EQ(prefs.GetInt("ls_current_level", -1), -1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].Text.find(_file.string()), std::string::npos) << log.Lines()[0].Text;
        EXPECT_NE(log.Lines()[0].Text.find(aside.string()), std::string::npos) << log.Lines()[0].Text;
        EXPECT_TRUE(fs::exists(aside));
        EXPECT_EQ(Read(aside), text); // kept as it was, for whoever wants to look
        EXPECT_FALSE(fs::exists(_file));
        // The store still works and writes a good file.
        prefs.SetInt("ls_current_level", 2);
        ASSERT_TRUE(prefs.Save());
        ASSERT_TRUE(prefs.Flush());
        EXPECT_EQ(Prefs(_file).GetInt("ls_current_level"), 2);
    }
}

TEST_F(ServicesPrefs, ValuesOfAnotherTypeAreKeptAsWritten)
{
    struct Case {
        const char* Written;
        std::optional<int> Reads; // as an integer; none: kept, saved back unchanged
        bool Said = false;        // read, with a warning that says as what
    };
    const Case cases[] = {
        {"3", 3}, {"3.0", 3}, {"-2147483648", -2147483647 - 1}, {"12.5", 12, true}, {"\"12\"", 12, true},
        {"-0.5", 0, true}, {"\"12a\"", {}}, {"\"\"", {}}, {"8589934592", {}}, {"{}", {}}, {"null", {}},
        {"[1, {\"a\": true}]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Written);
        Write(std::string(R"({"ls_current_level": )") + c.Written + R"(, "other": 1})");
        LogCapture log;
        {
            Prefs prefs(_file);
            EXPECT_EQ(prefs.HasKey("ls_current_level"), c.Reads.has_value());
            // -7 is none of the expected integers, so getting it back proves that the value was
            // not read.
            EXPECT_EQ(prefs.GetInt("ls_current_level", -7), c.Reads.value_or(-7));
            // "3.0" reads as 3 without a word, "12.5" reads as 12 with one warning, and "{}" is
            // not read and also gives one line.
            EXPECT_EQ(log.Lines().size(), c.Reads && !c.Said ? 0u : 1u);
            if (c.Said) {
                EXPECT_TRUE(log.Contains(_file.string() + ": /ls_current_level: " + c.Written + " read as"));
            } else if (!c.Reads) {
                EXPECT_TRUE(log.Contains(_file.string() + ": /ls_current_level: not a 32-bit integer"));
            }
            prefs.SetInt("other", 2);
            ASSERT_TRUE(prefs.Save()); // a save of the other key must not drop it
        }
        auto saved = nlohmann::json::parse(Read(_file));
        EXPECT_EQ(saved["other"], 2);
        // A value that could be read is saved as its integer, so "12.5" becomes 12; one that could
        // not, such as 8589934592, must come back as it was.
        EXPECT_EQ(saved["ls_current_level"], c.Reads ? nlohmann::json(*c.Reads) : nlohmann::json::parse(c.Written));
        EXPECT_FALSE(fs::exists(_dir / "prefs.json.corrupt-1")); // a readable file is not moved aside
    }
    // Setting the key replaces what was kept.
    Write(R"({"a/b": "x"})");
    Prefs prefs(_file);
    prefs.SetInt("a/b", 4);
    prefs.Save();
    prefs.Flush();
    EXPECT_EQ(Prefs(_file).GetInt("a/b"), 4);
}

TEST_F(ServicesPrefs, OneSpoiltValueCostsOnlyItsOwnKey)
{
    // Each file fails to parse as a whole; every key but the spoilt one is read, and the
    // spoilt one is saved back as it was written.
    struct Case {
        const char* Written;
        const char* Spoilt; // the key's text after a save, or null when the key reads
    };
    // The second case hides a closing brace inside a string, so the end of a value cannot be found
    // by counting brackets alone. The third starts with a UTF-8 byte order mark and has blanks
    // around the colon and a line break. The last repeats a key, which still has to read.
    const Case cases[] = {
        {R"({"x": 1e400, "ls_current_level": 50})", "1e400"},
        {R"({"ls_current_level": 50, "x": [1, -1e999, {"a": "}"}]})", R"([1, -1e999, {"a": "}"}])"},
        {"\xEF\xBB\xBF{\"ls_current_level\" : 50 ,\r\n \"x\":1E+400}", "1E+400"},
        {R"({"x": 1, "ls_current_level": 50, "x": 2})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Written);
        Write(c.Written);
        LogCapture log;
        {
            Prefs prefs(_file);
            EXPECT_EQ(prefs.GetInt("ls_current_level"), 50);
            EXPECT_EQ(prefs.HasKey("x"), c.Spoilt == nullptr);
            EXPECT_TRUE(log.Contains("reading its keys one by one"));
            prefs.SetInt("ls_current_level", 51);
            ASSERT_TRUE(prefs.Save());
            ASSERT_TRUE(prefs.Flush());
        }
        EXPECT_FALSE(fs::exists(_dir / "prefs.json.corrupt-1"));
        const std::string saved = Read(_file);
        EXPECT_NE(saved.find("\"ls_current_level\": 51"), std::string::npos) << saved;
        if (c.Spoilt)
            EXPECT_NE(saved.find(std::string("\"x\": ") + c.Spoilt), std::string::npos) << saved;
        // The spoilt text is still in the saved file, so this reopening goes through the same
        // recovery again.
        EXPECT_EQ(Prefs(_file).GetInt("ls_current_level"), 51);
    }
}

TEST_F(ServicesPrefs, SavesPassStaleTemporariesAndManyOldCorruptCopies)
{
    // A file can be neither opened for writing nor renamed onto from this name while a directory
    // holds it, so the save has to manage with another one.
    fs::create_directories(_dir / "prefs.json.tmp"); // a folder where a temporary once went
    Write("{}");
    fs::copy_file(_file, _dir / "prefs.json.tmp-abcdef"); // left by a save killed half-way
    // Takes the numbers 1 to 9999, so the next copy must be 10000, one digit longer than the rest.
    for (int n = 1; n <= 9999; ++n)
        std::ofstream(_dir / ("prefs.json.corrupt-" + std::to_string(n))) << n;
    Write("{\"ls_current_level\": ");
    {
        Log::SetConsoleEnabled(false);
        Prefs prefs(_file);
        Log::SetConsoleEnabled(true);
        EXPECT_FALSE(fs::exists(_dir / "prefs.json.tmp-abcdef"));
        prefs.SetInt("ls_current_level", 5);
        ASSERT_TRUE(prefs.Save());
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(Prefs(_file).GetInt("ls_current_level"), 5);
    EXPECT_EQ(Read(_dir / "prefs.json.corrupt-10000"), "{\"ls_current_level\": ");
    int copies = 0;
    // Adds one for each name that starts with the prefix; rfind() with position 0 matches only at
    // the start.
    for (const auto& entry : fs::directory_iterator(_dir))
        copies += entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0;
    // Old copies are thinned out to the limit, and the newest, number 10000, is among those kept.
    EXPECT_EQ(copies, Prefs::KeptCorruptCopies);
}

TEST_F(ServicesPrefs, OnlyARegularFileIsRead)
{
    ASSERT_EQ(::mkfifo(_file.c_str(), 0600), 0); // would block a plain open for ever
    LogCapture log;
    Prefs prefs(_file);
    EXPECT_TRUE(log.Contains("not a regular file"));
    EXPECT_TRUE(fs::is_fifo(_dir / "prefs.json.corrupt-1"));
    // Frees the number, so the link below is set aside under the same name.
    fs::remove(_dir / "prefs.json.corrupt-1");
    fs::create_symlink("/dev/zero", _file); // would read for ever
    Prefs again(_file);
    // The link itself is moved, not what it points to.
    EXPECT_TRUE(fs::is_symlink(_dir / "prefs.json.corrupt-1"));
    again.SetInt("a", 1);
    again.Save();
    ASSERT_TRUE(again.Flush());
    EXPECT_EQ(Prefs(_file).GetInt("a"), 1);
}

TEST_F(ServicesPrefs, WriterKilledWhileSavingLeavesOldOrNewFile)
{
    // Two big versions of the store, so that each save takes many writes.
    constexpr int Keys = 4000;
    // Gives all keys the same value, so a file mixed from two saves would show up as keys that
    // disagree.
    auto fill = [&](Prefs& p, int value) {
        for (int k = 0; k < Keys; ++k)
            p.SetInt("key_" + std::to_string(k), value);
    };
    {
        Prefs first(_file);
        fill(first, 1);
        ASSERT_TRUE(first.Save());
    }
    Log::SetConsoleEnabled(false);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The stores hold different values, so alternating their saves keeps changing the
            // contents and a save is not skipped as unchanged. The loop has no exit: the child
            // must never return into the test runner, and ends only by the signal.
            Prefs a(_file), b(_file);
            fill(a, 1);
            fill(b, 2);
            for (;;) {
                a.Save();
                b.Save();
            }
        }
        // The delay grows from 20 ms in the first round to 97 ms in the last, so the kill falls at
        // different points of the saving.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Shows that the child was still running when killed; had it ended by itself, the round
        // would prove nothing. Waiting first also means that nobody is writing when the file is
        // opened.
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        Prefs after(_file);
        // No log line means that the file was read whole, neither set aside nor recovered key by
        // key.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].Text;
        int value = after.GetInt("key_0");
        // Either version is right, as the kill may come before or after a rename; the count below
        // then requires all 4000 keys to agree with it.
        EXPECT_TRUE(value == 1 || value == 2);
        int same = 0;
        for (int k = 0; k < Keys; ++k)
            same += after.GetInt("key_" + std::to_string(k)) == value;
        EXPECT_EQ(same, Keys);
    }
    Log::SetConsoleEnabled(true);
}

} // namespace
