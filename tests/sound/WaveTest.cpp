// The WAV reader: which images yield a format record and samples, that nothing outside the
// image is ever handed out, and how loading replaces the image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>

#include "sound/Wave.h"
#include "support/Support.h"
#include "WaveImages.h"

namespace velmora::test {
namespace {

// These tests run the WAV reader over images built in memory. A table of hand-made files is
// written to a temporary folder, loaded and walked, and each row states whether the walk succeeds
// and which samples and format it yields. Further tests cover the shipped sounds, the out values
// when nothing is loaded, and how a load, a failed load and a clear change the stored image. The
// last test skips the disk: it puts randomly damaged images straight into the reader and checks
// that the returned pointers stay inside them.
const Bytes Samples100 = Ramp(100);

// One row of the table. The fields after Usable are compared only when Usable is true, so the rows
// for rejected images leave them at their defaults.
struct WalkCase {
  const char* Name;
  Bytes Image;
  bool Usable = false;
  bool HasFormat = false;  // when usable
  Bytes Samples = {};      // when usable: what the sample pointer and count cover
  std::uint16_t Bits = 0;  // when usable with a format
};

// Lengths are computed by RiffImage unless a row overrides them. For example, 4 + 24 as the RIFF
// length covers the form type (4) and the fmt chunk (8 header + 16 body), so the data chunk that
// follows lies outside it. Likewise 101 claims one byte more than the 100 present.
std::vector<WalkCase> WalkCases() {
  const Bytes fmt = FmtBody();
  return {
      {"plain file", SimpleWave(Samples100), true, true, Samples100, 16},
      {"list chunk between fmt and data",
       RiffImage({{"fmt ", fmt}, {"LIST", Bytes{'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 2, 0, 0, 0, 'x', 0}},
                  {"data", Samples100}}),
       true, true, Samples100, 16},
      {"odd chunk followed by its pad byte",
       RiffImage({{"fmt ", fmt}, {"junk", Bytes{9, 9, 9}}, {"data", Samples100}}), true, true, Samples100, 16},
      {"odd data length", RiffImage({{"fmt ", fmt}, {"data", Ramp(7)}}), true, true, Ramp(7), 16},
      {"8-bit format", RiffImage({{"fmt ", FmtBody(1, 1, 22050, 8)}, {"data", Samples100}}), true, true, Samples100, 8},
      {"second fmt chunk ignored",
       RiffImage({{"fmt ", fmt}, {"fmt ", FmtBody(3, 1, 22050, 32)}, {"data", Samples100}}), true, true, Samples100, 16},
      {"data before fmt: samples without a format", RiffImage({{"data", Samples100}, {"fmt ", fmt}}), true, false,
       Samples100, 0},
      {"format tag 3 (floating point)", RiffImage({{"fmt ", FmtBody(3, 1, 22050, 32)}, {"data", Samples100}}), false},
      {"big-endian RIFX", RiffImage({{"fmt ", fmt}, {"data", Samples100}}, "RIFX"), false},
      {"form type not WAVE", RiffImage({{"fmt ", fmt}, {"data", Samples100}}, "RIFF", "AVI "), false},
      {"empty data chunk hides a later one", RiffImage({{"fmt ", fmt}, {"data", {}}, {"data", Samples100}}), false},
      {"fmt body shorter than 14 bytes", RiffImage({{"fmt ", Bytes(fmt.begin(), fmt.begin() + 12)}, {"data", Samples100}}),
       false},
      {"no data chunk", RiffImage({{"fmt ", fmt}, {"LIST", Bytes(10, 1)}}), false},
      {"RIFF length ends before the data chunk", RiffImage({{"fmt ", fmt}, {"data", Samples100}}, "RIFF", "WAVE", 4 + 24),
       false},
      {"data length past the end of the file", RiffImage({{"fmt ", fmt}, {"data", Samples100, 101}}), false},
      {"skipped chunk runs past the end of the file", RiffImage({{"fmt ", fmt}, {"LIST", Bytes(4, 1), 5000}}), false},
      {"RIFF length beyond the file with no data", RiffImage({{"fmt ", fmt}}, "RIFF", "WAVE", 100000), false},
      {"format record cut by the end of the file",
       RiffImage({{"data", {}}, {"fmt ", Bytes(fmt.begin(), fmt.begin() + 14)}}), false},
      {"shorter than the 12-byte header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}, false},
      {"empty file", Bytes{}, false},
  };
}

TEST(WaveTest, WalkFindsFormatAndSamplesOnlyInUsableImages) {
  TempFolder folder;
  for (const WalkCase& c : WalkCases()) {
    SCOPED_TRACE(c.Name);
    TWave wave;
    // Loading must succeed for every row, even the empty file and the wrong form types: a load
    // does not judge the contents, GetWaveData does.
    ASSERT_TRUE(wave.LoadFromFile(folder.Write("case.wav", c.Image)));
    EXPECT_EQ(wave.Size, static_cast<std::int32_t>(c.Image.size()));
    const WaveFormatEx* format = nullptr;
    const std::uint8_t* samples = nullptr;
    std::uint32_t count = 0;
    EXPECT_EQ(wave.GetWaveData(format, samples, count), c.Usable);
    if (!c.Usable) continue;
    // This has to stop the test on a mismatch, because the comparison below reads count bytes from
    // the expected samples too.
    ASSERT_EQ(count, c.Samples.size());
    ASSERT_NE(samples, nullptr);
    // The samples are a view into the loaded image, not a copy, so they are valid only as long as
    // the wave keeps that image.
    ASSERT_GE(samples, wave.Data);
    ASSERT_LE(samples + count, wave.Data + wave.Size);
    EXPECT_TRUE(std::equal(samples, samples + count, c.Samples.begin()));
    // A true result does not promise a format: with data ahead of fmt the samples are returned and
    // format stays null.
    if (c.HasFormat) {
      ASSERT_NE(format, nullptr);
      EXPECT_EQ(format->FormatTag, 1);
      EXPECT_EQ(format->Channels, 1);
      EXPECT_EQ(format->SamplesPerSec, 22050u);
      // In the row with two fmt chunks the second says 32 bits, so 16 here shows that the first
      // one was kept.
      EXPECT_EQ(format->BitsPerSample, c.Bits);
    } else {
      EXPECT_EQ(format, nullptr);
    }
  }
}

TEST(WaveTest, ShippedSoundsAreMono16BitAt22050) {
  for (const char* name : {"big1.wav", "big2.wav", "chance.wav", "jacgame.wav", "reg.wav", "single.wav", "payout.wav",
                           "sin.wav", "window.wav", "stop.wav", "start.wav", "bet.wav", "auto.wav"}) {
    SCOPED_TRACE(name);
    TWave wave(std::string(VELMORA_SOURCE_DIR) + "/resources/" + name);
    const WaveFormatEx* format = nullptr;
    const std::uint8_t* samples = nullptr;
    std::uint32_t count = 0;
    // The constructor reports no failure itself; a file that did not load shows up here, as
    // GetWaveData returns false without an image.
    ASSERT_TRUE(wave.GetWaveData(format, samples, count));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Channels, 1);
    EXPECT_EQ(format->BitsPerSample, 16);
    EXPECT_EQ(format->SamplesPerSec, 22050u);
    EXPECT_GT(count, 0u);
    // The count is in bytes and a mono 16-bit sample takes two, so an odd count would mean half a
    // sample.
    EXPECT_EQ(count % 2, 0u);
  }
}

TEST(WaveTest, NothingLoadedLeavesTheOutValuesAlone) {
  TWave wave;
  // The out values start as recognisable non-null addresses and a non-zero count, so even a reset
  // to null or 0 would be noticed.
  const WaveFormatEx sentinel{};
  const WaveFormatEx* format = &sentinel;
  const std::uint8_t marker = 0;
  const std::uint8_t* samples = &marker;
  std::uint32_t count = 77;
  EXPECT_FALSE(wave.GetWaveData(format, samples, count));
  EXPECT_EQ(format, &sentinel);
  EXPECT_EQ(samples, &marker);
  EXPECT_EQ(count, 77u);
}

class WaveLoadTest : public HeadlessTest {
 protected:
  TempFolder folder;
};

// The fixture fails the test on any message box.
TEST_F(WaveLoadTest, UnreadableFilesGiveFalseWithoutAMessage) {
  const std::string missing = folder.PathOf("missing.wav");
  TWave byName(missing);
  EXPECT_FALSE(byName.IsLoaded());
  // The second name is the temporary folder itself: a path that exists but is not a file.
  for (const std::string& name : {missing, folder.PathOf("")}) {
    SCOPED_TRACE(name);
    TWave wave;
    EXPECT_FALSE(wave.LoadFromFile(name));
    EXPECT_FALSE(wave.IsLoaded());
    EXPECT_EQ(wave.Data, nullptr);
    EXPECT_EQ(wave.Size, 0);
  }
}

TEST_F(WaveLoadTest, ALoadReplacesTheImageAndAFailedOneLeavesNothing) {
  // The images differ in size (344 and 84 bytes) and in content, so leftovers of the first would
  // show after the second load.
  const Bytes first = SimpleWave(Ramp(300, 5));
  const Bytes second = SimpleWave(Ramp(40, 9));
  TWave wave(folder.Write("first.wav", first));
  ASSERT_TRUE(wave.IsLoaded());
  ASSERT_TRUE(wave.LoadFromFile(folder.Write("second.wav", second)));
  // The sanitizer build reports the first image if it was not freed.
  ASSERT_EQ(wave.Size, static_cast<std::int32_t>(second.size()));
  EXPECT_TRUE(std::equal(second.begin(), second.end(), wave.Data));

  // A failed load also drops the image loaded before it; the old sound is not kept as a fallback.
  EXPECT_FALSE(wave.LoadFromFile(folder.PathOf("missing.wav")));
  EXPECT_FALSE(wave.IsLoaded());
  EXPECT_EQ(wave.Size, 0);

  // The file written at the start is still in the folder, so this also shows that a wave can be
  // loaded again after a failure.
  ASSERT_TRUE(wave.LoadFromFile(folder.PathOf("first.wav")));
  wave.Clear();
  EXPECT_EQ(wave.Data, nullptr);
  EXPECT_EQ(wave.Size, 0);
}

// Random damage to valid images, each copied into an allocation of exactly its size so the
// sanitizer build catches any read past it; whatever the walk hands out must lie inside.
TEST(WaveTest, DamagedImagesNeverYieldAnythingOutsideTheImage) {
  const Bytes fmt = FmtBody();
  // The seeds start from different outcomes: the third is usable but has no format, and the fourth
  // is unusable until damage changes it, because its empty data chunk hides the later one.
  const std::vector<Bytes> seeds = {
      SimpleWave(Ramp(64)),
      RiffImage({{"fmt ", fmt}, {"LIST", Ramp(9)}, {"data", Ramp(33)}}),
      RiffImage({{"data", Ramp(20)}, {"fmt ", fmt}}),
      RiffImage({{"fmt ", Bytes(fmt.begin(), fmt.begin() + 14)}, {"data", {}}, {"data", Ramp(6)}}),
  };
  // Values around the 14-byte minimum of a fmt body, around the sign bit, and close enough to the
  // 32-bit maximum that adding an offset would wrap.
  const std::uint32_t interesting[] = {0, 1, 2, 7, 8, 13, 14, 15, 16, 18, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF0, 0xFFFFFFFF};
  // The fixed seed repeats the same damage on each run with the same standard library, so a
  // reported round number can be reproduced.
  std::mt19937 random(20240601);
  // Gives 0 to n - 1. Zero is handled apart because n - 1 would wrap to the largest size.
  const auto below = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  int usable = 0, unusable = 0;

  for (int round = 0; round < 100000; ++round) {
    Bytes image = seeds[below(seeds.size())];
    const int mutations = 1 + static_cast<int>(below(4));
    for (int m = 0; m < mutations; ++m) {
      switch (below(5)) {
        case 0:  // one random byte
          // An image emptied by an earlier mutation must be skipped, since below(0) returns 0 and
          // there is no byte 0.
          if (!image.empty()) image[below(image.size())] = static_cast<std::uint8_t>(random());
          break;
        case 1:  // a length-like field
          if (image.size() >= 4) {
            // The last possible start is size - 4, so all four bytes fit; a 4-byte image always
            // gives 0.
            const std::size_t at = below(image.size() - 3);
            const std::uint32_t v = below(2) ? interesting[below(std::size(interesting))] : static_cast<std::uint32_t>(random());
            for (int i = 0; i < 4; ++i) image[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
          }
          break;
        case 2:  // cut short
          // The + 1 lets the new size be anything from 0 to the present one, so an image can end
          // up empty or unchanged.
          image.resize(below(image.size() + 1));
          break;
        case 3:  // grown by a few bytes
          for (std::size_t n = below(8); n > 0; --n) image.push_back(static_cast<std::uint8_t>(random()));
          break;
        default:  // a chunk id turned into "fmt " or "data"
          if (image.size() >= 4) std::memcpy(&image[below(image.size() - 3)], below(2) ? "fmt " : "data", 4);
          break;
      }
    }

    TWave wave;
    // The array is handed over to the wave, and nothing in the test deletes it. For an empty image
    // this is still a non-null pointer, with Size 0.
    wave.Data = new std::uint8_t[image.size()];
    std::copy(image.begin(), image.end(), wave.Data);
    wave.Size = static_cast<std::int32_t>(image.size());
    const WaveFormatEx* format = nullptr;
    const std::uint8_t* samples = nullptr;
    std::uint32_t count = 0;
    if (!wave.GetWaveData(format, samples, count)) {
      ++unusable;
      continue;
    }
    ++usable;
    const std::uint8_t* end = wave.Data + wave.Size;
    ASSERT_NE(samples, nullptr) << "round " << round;
    ASSERT_TRUE(samples >= wave.Data && count <= static_cast<std::size_t>(end - samples)) << "round " << round;
    // Null is a legitimate result here, for samples found without a format before them.
    if (format != nullptr) {
      const auto* record = reinterpret_cast<const std::uint8_t*>(format);
      ASSERT_TRUE(record >= wave.Data && sizeof(WaveFormatEx) <= static_cast<std::size_t>(end - record)) << "round " << round;
      // Damage may change the tag in the image, but then the record must not be handed out.
      ASSERT_EQ(format->FormatTag, 1) << "round " << round;
    }
  }
  // Both outcomes must be well exercised, or the damage is too mild or too harsh to mean much.
  EXPECT_GT(usable, 5000);
  // Each completed round raises exactly one counter, so each outcome needs more than 5% of the
  // 100000 rounds.
  EXPECT_GT(unusable, 5000);
}

}  // namespace
}  // namespace velmora::test
