// velmora-art OUTPUT_DIR [--mock FILE.png]
// Draws every picture of the machine and writes the BMP files, and the
// desktop icons as PNG, into OUTPUT_DIR; the committed files in resources/
// are exactly this output.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "Bmp.h"
#include "Checks.h"
#include "Cursors.h"
#include "Fonts.h"
#include "Geometry.h"
#include "Mock.h"
#include "Pieces.h"
#include "Sheet.h"
#include "Wall.h"

namespace {

void generate(const std::string& outDir, const std::string& mockPath) {
  using namespace art;
  const Pieces pieces = makePieces();
  const Surface sheet = buildSheet(pieces);
  // The sheet is checked before anything is written, so a check that throws here leaves the output
  // folder untouched.
  checkMaskedPictures(sheet);
  checkOverlaysFit(sheet);
  checkSymbols(sheet);

  std::filesystem::create_directories(outDir);
  auto write = [&outDir](const char* file, const Surface& picture) {
    writeFile((std::filesystem::path(outDir) / file).string(), encodeBmp(picture));
  };
  write("BitmapAll.bmp", sheet);
  write("BitmapWall.bmp", wallPicture());
  for (const CursorDesign& design : kCursors) {
    const Surface cursor = cursorPicture(design);
    // Each cursor is checked just before its own file is written; files written earlier stay if a
    // later check throws.
    checkCursor(cursor, design.hotX, design.hotY, design.pointing, design.file);
    write(design.file, cursor);
  }
  for (const int size : kWindowIconSizes)
    writeFile((std::filesystem::path(outDir) / ("Icon" + std::to_string(size) + ".bmp")).string(),
              encodeBmpWithAlpha(desktopIconPicture(size)));
  for (const int size : kDesktopIconSizes)
    writePng(desktopIconPicture(size), (std::filesystem::path(outDir) / ("AppIcon" + std::to_string(size) + ".png")).string(), 1);
  // mockPath is used as given, not placed under outDir; an empty one means no mock was asked for.
  if (!mockPath.empty()) writePng(composeMock(sheet), mockPath, 2);
}

int run(const std::string& outDir, const std::string& mockPath) {
  art::checkRegions();
  art::loadFonts();
  generate(outDir, mockPath);  // every picture is gone before the fonts go
  art::releaseFonts();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, mockPath;
  bool usable = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The argument after --mock is taken whatever it looks like. A --mock in last place fails this
    // test and, as it starts with two dashes, the next one too, so it ends as a usage error. So
    // does a second plain argument.
    if (arg == "--mock" && i + 1 < argc)
      mockPath = argv[++i];
    else if (outDir.empty() && arg.rfind("--", 0) != 0)
      outDir = arg;
    else
      usable = false;
  }
  if (!usable || outDir.empty()) {
    std::cerr << "usage: velmora-art OUTPUT_DIR [--mock FILE.png]\n";
    return 2;
  }
  // Failures thrown as standard exceptions become a message and exit status 1, kept apart from 2
  // for wrong usage.
  try {
    return run(outDir, mockPath);
  } catch (const std::exception& e) {
    std::cerr << "velmora-art: " << e.what() << "\n";
    return 1;
  }
}
