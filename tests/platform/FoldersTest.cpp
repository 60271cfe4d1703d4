// Where the program finds its data and keeps the player records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Folders.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object, then puts the old value back.
class Environment {
 public:
  // Keeps the pointer and not the text of the name, so the name must outlive the object; the
  // callers pass literals. The old value is copied before the variable is changed, because setenv
  // may invalidate what getenv returned. A value of nullopt removes the variable, which is a
  // different case from setting it to an empty string.
  Environment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~Environment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable did not exist, so that the destructor removes it again and does not
  // leave it set to nothing.
  std::optional<std::string> old_;
};

TEST(FoldersTest, TheUsersDataFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* name;
    std::optional<std::string> xdgDataHome, home;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", "/data/home", "/home/mio", "/data/home/velmora/"},
      {"XDG_DATA_HOME unset", std::nullopt, "/home/mio", "/home/mio/.local/share/velmora/"},
      {"XDG_DATA_HOME empty", "", "/home/mio", "/home/mio/.local/share/velmora/"},
      {"XDG_DATA_HOME relative: ignored", "data", "/home/mio", "/home/mio/.local/share/velmora/"},
  };
  for (const Case& c : cases) {
    // Both objects end with each pass of the loop, so no case sees the variables of the one
    // before.
    const Environment data("XDG_DATA_HOME", c.xdgDataHome);
    const Environment home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.expected) << c.name;
  }
}

TEST(FoldersTest, TheDataFolderIsBesideTheProgramOrInstalledUnderShare) {
  const test::TemporaryFolder prefix("velmora-prefix");
  fs::create_directories(prefix / "bin");
  const std::string bin = (prefix / "bin").string() + "/";
  SetFolders(bin, "", "");
  EXPECT_EQ(DataFolder(), bin) << "a build tree keeps the data beside the program";
  fs::create_directories(prefix / "share/velmora");
  // The same call gives a new answer once share/velmora exists next to bin, so the folder is
  // looked up on each call and not fixed by SetFolders.
  EXPECT_EQ(DataFolder(), (prefix / "share/velmora").string() + "/") << "installed";
  SetFolders("", "", "");
}

}  // namespace
}  // namespace velmora
