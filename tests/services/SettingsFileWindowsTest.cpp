// The claim on the settings file between processes on Windows, where a hard link (NTFS has
// them) is another name of the same records: a second copy is kept out by whichever name it
// comes, before and after the first copy's saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menu/SettingsFile.h"
#include "platform/Paths.h"
#include "services/ChildProcessWindows.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;

class SettingsFileWindowsTest : public ::testing::Test {
 protected:
  SettingsFileWindowsTest() {
    fs::create_directories(records.parent_path());
    test::WriteWholeFile(records, "[Member1]\r\nName=Hana\r\nSet=1\r\n");
    link = LinkIn("other");
  }
  // Another user data folder whose Velmora.ini is a hard link to the records as they are now.
  fs::path LinkIn(const std::string& folder) const {
    const fs::path name = temporary.path() / folder / "Velmora" / "Velmora.ini";
    fs::create_directories(name.parent_path());
    fs::create_hard_link(records, name);
    return name;
  }
  bool RefusedThrough(const fs::path& name) const {
    return SettingsFileClaim(Utf8Of(name), Utf8Of(temporary.path() / "none")).HeldElsewhere();
  }

  const test::TemporaryFolder temporary{"velmora-claim"};
  const fs::path records = temporary.path() / "first" / "Velmora" / "Velmora.ini";
  fs::path link;
};

TEST_F(SettingsFileWindowsTest, AnotherProcessIsKeptOutByEveryNameBeforeAndAfterTheSaves) {
  {
    ChildProcess first({"claim", Utf8Of(records)});
    ASSERT_EQ(first.Read(), 'H');
    EXPECT_TRUE(RefusedThrough(link));
    ASSERT_TRUE(first.Write('s'));
    ASSERT_EQ(first.Read(), 's');
    ASSERT_FALSE(fs::equivalent(records, link)) << "the save renamed a new file into place";
    const fs::path later = LinkIn("later");  // to the file the save made
    for (const fs::path& name : {records, link, later}) {
      SCOPED_TRACE(Utf8Of(name));
      EXPECT_TRUE(RefusedThrough(name));
    }
    ASSERT_TRUE(first.Terminate());
  }
  EXPECT_FALSE(RefusedThrough(link)) << "the claim goes with its process, however it ends";
  EXPECT_FALSE(RefusedThrough(records));

  // The other way round: this process holds the file through a link, a child is kept out.
  const SettingsFileClaim mine(Utf8Of(LinkIn("mine")), Utf8Of(temporary.path() / "none"));
  ASSERT_FALSE(mine.HeldElsewhere());
  ChildProcess second({"claim", Utf8Of(records)});
  EXPECT_EQ(second.Read(), 'E');
}

}  // namespace
}  // namespace velmora
