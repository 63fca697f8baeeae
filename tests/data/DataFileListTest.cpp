// The shipped data-file list and the content folder stay in step: the list
// names every data file the game downloads, and only files that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kContent = QUORVANE_DEFAULT_CONTENT_DIR;

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(DataFileListTest, TheListHasAVersionAndNamesExactlyTheDataFilesOfTheContentFolder) {
    std::vector<std::string> lines = Lines(kContent / "datafilelist.txt");
    ASSERT_FALSE(lines.empty());
    size_t used = 0;
    int version = std::stoi(lines[0], &used);
    EXPECT_EQ(used, lines[0].size()) << "the first line is a plain decimal version: " << lines[0];
    EXPECT_GT(version, 0);

    std::set<std::string> listed;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& name = lines[i];
        if (name.empty()) continue;
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << "a plain file name: " << name;
        EXPECT_TRUE(listed.insert(name).second) << "listed twice: " << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(kContent / name)) << "listed but missing: " << name;
    }
    std::set<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(kContent))
        if (entry.is_regular_file() && entry.path().filename() != "datafilelist.txt")
            present.insert(entry.path().filename().string());
    for (const std::string& name : present)
        EXPECT_TRUE(listed.count(name)) << "in content/ but not listed: " << name;
    // The kinds of files the game downloads: keyed records, texts, languages, the map and the
    // tutorial's scripts in the three languages.
    for (const char* needed :
         {"item.json", "gameconfig.txt", "heronames.txt", "Chinese.txt", "English.txt",
          "ChineseTraditional.txt", "map.xml", "guides.xml", "guides_en.xml", "guides_ct.xml"})
        EXPECT_TRUE(listed.count(needed)) << needed;
}

}  // namespace
