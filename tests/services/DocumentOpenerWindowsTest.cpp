// Under Wine the shell's "open" reports a page opened that the Linux desktop never showed;
// the program hears the desktop's opener end there, as on Linux.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/Shell.h"
#include "support/Files.h"

namespace velmora {
namespace {

bool UnderWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

TEST(DocumentOpener, UnderWineTheDesktopsOpenerSaysWhetherItOpenedThePage) {
  if (!UnderWine()) GTEST_SKIP() << "on Windows itself the shell's answer is the whole story";
  const test::TemporaryFolder folder("velmora-opener");
  const auto page = folder / "play.html";
  test::WriteWholeFile(page, "<html></html>");
  struct Case {
    const char* opener;  // a Linux program, standing in for xdg-open
    bool failed;
  };
  for (const Case& c : {Case{"true", false}, Case{"false", true}, Case{"velmora-no-such-opener", true}}) {
    SetDocumentOpener(c.opener);
    bool failed = false;
    OpenDocument(page.string(), [&failed] { failed = true; });
    // It ends in a moment: a second is ample, and longer for the one that succeeds tells nothing.
    for (int i = 0; i < 100 && !failed; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      CheckDocumentOpeners();
    }
    EXPECT_EQ(failed, c.failed) << c.opener;
  }
  SetDocumentOpener("xdg-open");
}

}  // namespace
}  // namespace velmora
