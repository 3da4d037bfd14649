// Large files read in small parts (fonts) are mapped, not copied: the bytes are the file's, and
// whatever cannot be had whole is refused in one line that names the file.
#include "engine/assets/MappedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(MappedFile, MapsAPlainFileAndRefusesTheRest) {
    TempDir dir;
    // Six letters, a zero byte and five letters make 12; the length is given because a plain C
    // string would end at the zero.
    std::ofstream(dir / "ok.bin", std::ios::binary) << std::string("twelve\0bytes", 12);
    std::ofstream(dir / "big.bin") << std::string(2000, 'b');
    // Opened and closed at once, which leaves a file of no bytes; mmap does not accept a length of
    // zero.
    std::ofstream(dir / "empty.bin");
    fs::create_directories(dir / "folder.bin");
    struct Case {
        fs::path file;
        bool ok;
        const char* says;
    } cases[] = {
        {dir / "ok.bin", true, ""},
        {dir / "big.bin", false, "larger than the 1000 bytes"},
        {dir / "empty.bin", false, "is empty"},
        {dir / "folder.bin", false, "is a folder"},
        {dir / "missing.bin", false, "No such file"},
        {"/dev/zero", false, "not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        eng::MappedFile f;
        std::string error;
        // The limit of 1000 bytes lies between the 12 of ok.bin and the 2000 of big.bin.
        EXPECT_EQ(f.open(c.file, 1000, &error), c.ok);
        if (c.ok) {
            EXPECT_EQ(f.bytes(), std::string_view("twelve\0bytes", 12));
        } else {
            EXPECT_TRUE(f.empty());
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            EXPECT_NE(error.find(c.file.filename().string()), std::string::npos) << error;
        }
    }
}

TEST(MappedFile, AFailedOpenLetsGoOfTheFileBeforeAndAMoveHandsTheMappingOn) {
    TempDir dir;
    std::ofstream(dir / "a.bin") << "first";
    eng::MappedFile f;
    ASSERT_TRUE(f.open(dir / "a.bin", 100));
    // f still holds a.bin here; a refused open must leave it empty, not with the earlier bytes.
    EXPECT_FALSE(f.open(dir / "missing.bin", 100));
    EXPECT_TRUE(f.empty());
    EXPECT_EQ(f.data(), nullptr);

    // Opened again because the failed open emptied f, and the move needs a mapping to hand on.
    ASSERT_TRUE(f.open(dir / "a.bin", 100));
    eng::MappedFile g = std::move(f);
    EXPECT_TRUE(f.empty());  // NOLINT(bugprone-use-after-move): a moved-from file is empty
    EXPECT_EQ(g.bytes(), "first");
    // Assigning an empty file over g must drop the mapping it took from f.
    g = eng::MappedFile{};
    EXPECT_TRUE(g.empty());
}

}  // namespace
