// velmora-help-page OUTPUT_DIR
// The parts of the help page that come from the machine itself: the three reel strips in the
// machine's own symbol pictures, the symbols each reel carries, and each setting's bonus rates
// and payout from the committed table of measured rates (analysis/SettingRates.inc). It reads the
// page (Play/play.html), makes anew what stands between each pair of markers
//   <!-- velmora-help-page: NAME -->  ...  <!-- /velmora-help-page -->
// and writes the page and the symbol pictures into OUTPUT_DIR. The committed Play/ folder is
// exactly this output, so the page cannot drift from the machine.
#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "analysis/SettingRates.h"
#include "app/MachinePictures.h"
#include "machine/ReelStrips.h"
#include "platform/Bitmap.h"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

// The nine symbol pictures, as PictureStrip numbers them: their files beside the page, and
// their names as the page calls them.
struct SymbolPicture {
  const char* File;
  const char* Name;
};
constexpr SymbolPicture Symbols[] = {
    {"symbols/seven.png", "赤7"},        {"symbols/bar.png", "BAR"},
    {"symbols/cherry.png", "チェリー"},  {"symbols/skull.png", "ドクロ"},
    {"symbols/viking.png", "バイキング"}, {"symbols/chest.png", "宝箱"},
    {"symbols/ship.png", "船"},          {"symbols/chest-jac.png", "宝箱（JAC）"},
    {"symbols/ship-jac.png", "船（JAC）"},
};
constexpr int PictureCount = static_cast<int>(std::size(Symbols));
constexpr const char* ReelNames[3] = {"左リール", "中リール", "右リール"};

constexpr std::string_view PartStart = "<!-- velmora-help-page: ";
constexpr std::string_view PartEnd = "<!-- /velmora-help-page -->";

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::string Image(int picture) {
  const SymbolPicture& s = Symbols[picture];
  return std::string("<img src=\"") + s.File + "\" alt=\"" + s.Name + "\" width=\"80\" height=\"48\">";
}

std::string Formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "1/383.8": one in so many normal games, as the data window writes a rate.
std::string Rate(double perGame) { return Formatted("1/%.1f", 1 / perGame); }
// "103.8%", as the data window writes the payout.
std::string Percent(double ratio) { return Formatted("%.1f%%", 100 * ratio); }

// 100000000 as "100,000,000".
std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string Row(const std::string& cells) { return "  <tr>" + cells + "</tr>\n"; }
std::string Cell(const std::string& text) { return "<td>" + text + "</td>"; }
std::string Number(const std::string& text) { return "<td class=\"num\">" + text + "</td>"; }
std::string Heading(const std::string& text) { return "<th>" + text + "</th>"; }

// Top to bottom as a reel shows them in its window.
std::string ReelStrips() {
  std::string table = "<table class=\"strips\">\n" +
                      Row(Heading("コマ") + Heading(ReelNames[0]) + Heading(ReelNames[1]) + Heading(ReelNames[2]));
  for (int i = 0; i < StripLength; ++i) {
    std::string cells = Number(std::to_string(i + 1));
    for (const auto& strip : PictureStrip) cells += Cell(Image(strip[i]));
    table += Row(cells);
  }
  return table + "</table>";
}

std::string SymbolCounts() {
  std::string table = "<table class=\"counts\">\n" +
                      Row(Heading("絵柄") + Heading(ReelNames[0]) + Heading(ReelNames[1]) + Heading(ReelNames[2]));
  for (int picture = 0; picture < PictureCount; ++picture) {
    std::string cells = Cell(Image(picture) + Symbols[picture].Name);
    for (const auto& strip : PictureStrip)
      cells += Number(std::to_string(std::count(std::begin(strip), std::end(strip), picture)));
    table += Row(cells);
  }
  return table + "</table>";
}

std::string SettingRateTable() {
  const SettingRatesTable& measured = MeasuredSettingRates();
  std::string table = "<p>自動実行で設定ごとにレバーを " + Grouped(measured.PullsPerSetting) +
                      " 回引いて数えた値です。確率は通常ゲームあたり、出率は入れたコインに対する払い出しの割合です。</p>\n"
                      "<table class=\"rates\">\n" +
                      Row(Heading("設定") + Heading("BIG") + Heading("REG") + Heading("BIG+REG") + Heading("シングル") +
                          Heading("チェリー") + Heading("出率"));
  for (const SettingRates& s : measured.Settings)
    table += Row(Number(std::to_string(s.Setting)) + Number(Rate(s.Big.PerGame)) + Number(Rate(s.Reg.PerGame)) +
                 Number(Rate(s.Big.PerGame + s.Reg.PerGame)) + Number(Rate(s.Single.PerGame)) +
                 Number(Rate(s.Cherry.PerGame)) + Number(Percent(s.Payout)));
  return table + "</table>";
}

const std::map<std::string, std::function<std::string()>, std::less<>> Parts = {
    {"reel-strips", ReelStrips},
    {"symbol-counts", SymbolCounts},
    {"setting-rates", SettingRateTable},
};

// Each line of the part indented as its start marker is.
std::string Indented(const std::string& text, const std::string& indent) {
  std::istringstream lines(text);
  std::string out, line;
  while (std::getline(lines, line)) out += indent + line + "\n";
  return out;
}

// The page with every part made anew; every part must be there, once.
std::string WithParts(const std::string& page) {
  std::string out;
  std::set<std::string, std::less<>> made;
  std::size_t from = 0;
  for (std::size_t start; (start = page.find(PartStart, from)) != std::string::npos;) {
    const std::size_t nameFrom = start + PartStart.size();
    const std::size_t nameEnd = page.find(" -->", nameFrom);
    const std::size_t end = page.find(PartEnd, nameFrom);
    if (nameEnd == std::string::npos || end == std::string::npos) throw std::runtime_error("a part has no end marker");
    const std::string name = page.substr(nameFrom, nameEnd - nameFrom);
    const auto part = Parts.find(name);
    if (part == Parts.end()) throw std::runtime_error("the page asks for a part this tool does not make: " + name);
    if (!made.insert(name).second) throw std::runtime_error("the page holds the part " + name + " twice");
    const std::size_t lineStart = page.rfind('\n', start) + 1;
    const std::string indent = page.substr(lineStart, start - lineStart);
    out += page.substr(from, nameEnd + 4 - from) + "\n" + Indented(part->second(), indent) + indent;
    from = end;
  }
  if (made.size() != Parts.size()) throw std::runtime_error("the page lacks a part this tool makes");
  return out + page.substr(from);
}

// Every picture the page shows is one of the symbol pictures written beside it.
void CheckPictures(const std::string& page) {
  constexpr std::string_view Source = "src=\"";
  for (std::size_t at = page.find(Source); at != std::string::npos; at = page.find(Source, at + 1)) {
    const std::size_t from = at + Source.size();
    const std::string file = page.substr(from, page.find('"', from) - from);
    if (std::none_of(std::begin(Symbols), std::end(Symbols), [&](const SymbolPicture& s) { return file == s.File; }))
      throw std::runtime_error("the page shows a picture this tool does not make: " + file);
  }
}

void WritePng(const TBitmap& picture, const fs::path& file) {
  SDL_Surface* pixels = picture.Canvas()->Surface();
  // The pictures are 32-bit x-R-G-B words, as cairo's RGB24 is.
  cairo_surface_t* image = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels->pixels),
                                                               CAIRO_FORMAT_RGB24, pixels->w, pixels->h, pixels->pitch);
  const cairo_status_t status = cairo_surface_write_to_png(image, file.string().c_str());
  cairo_surface_destroy(image);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

// The lit symbols, cut from the sheet the program carries, where the machine cuts them.
void WriteSymbolPictures(const fs::path& output) {
  TBitmap sheet;
  sheet.LoadFromResourceName("BitmapAll");
  for (int picture = 0; picture < PictureCount; ++picture) {
    const TRect cell = SymbolOnSheet(picture, 0);
    TBitmap symbol(cell.Width(), cell.Height());
    symbol.Canvas()->CopyRect(Rect(0, 0, cell.Width(), cell.Height()), *sheet.Canvas(), cell);
    const fs::path file = output / Symbols[picture].File;
    fs::create_directories(file.parent_path());
    WritePng(symbol, file);
  }
}

void Generate(const fs::path& output) {
  const std::string page = WithParts(ReadFile(fs::path(VELMORA_SOURCE_DIR) / "Play" / "play.html"));
  CheckPictures(page);
  fs::create_directories(output);
  WriteSymbolPictures(output);
  WriteFile(output / "play.html", page);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora-help-page OUTPUT_DIR\n";
    return 2;
  }
  try {
    Generate(argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "velmora-help-page: " << e.what() << "\n";
    return 1;
  }
}
