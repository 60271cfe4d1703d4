// The sound components over the fake audio device: the shared device and its reference
// count, slots and rotation, looping, re-tuning, the lost-buffer refill, and that every
// failure leaves a silent, released component.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/FakeAudioDevice.h"
#include "sound/DSBuffer.h"
#include "support/Support.h"
#include "WaveImages.h"

namespace velmora::test {
namespace {

// The machine's output settings; class-wide, so every test starts from them.
void UseMachineOutput(TCustomDSBuffer& any) {
  // The setters do nothing on an initialised component, so the one passed here must not hold the
  // device at the time.
  any.SetChannels(chMono);
  any.SetSamplesPerSec(ss22050);
  any.SetBitsPerSample(bs16);
  any.SetSpeakerConfig(scMono);
}

// Public, so the failure table's steps can reach it.
class SoundFixture {
 public:
  // The settings component dies at the end of the constructor, but what it wrote stays, since the
  // output settings belong to the class and not to the object.
  SoundFixture() {
    // The fake goes in before any component is initialised, so the first Init already creates its
    // device through it.
    SetAudioDeviceFactory(audio->Factory());
    TDSBuffer settings(&owner);
    UseMachineOutput(settings);
    // The two files differ in length, 200 and 60 bytes of samples, so the size in a
    // CreateSoundBuffer or Lock entry tells which file was loaded.
    one = folder.Write("one.wav", SimpleWave(samples));
    two = folder.Write("two.wav", SimpleWave(Ramp(60, 3)));
  }
  // The sounds are locals of the test body, so they are gone before this runs. A count above zero
  // here means that a path through Init, Release or the destructor kept its hold on the device,
  // which would carry over into the next test.
  ~SoundFixture() {
    SetAudioDeviceFactory(nullptr);
    EXPECT_EQ(TCustomDSBuffer::ReferenceCount(), 0u);
    EXPECT_EQ(TCustomDSBuffer::GetlpDS(), nullptr);
  }

  // The sound comes back not initialised, so a test can still change its settings, and the calls
  // its Init makes can be logged.
  std::unique_ptr<TDSBuffer> Sound(const std::string& file) {
    auto sound = std::make_unique<TDSBuffer>(&owner);
    sound->SetFileName(file);
    return sound;
  }
  std::unique_ptr<TDSBuffer> Ready(const std::string& file) {
    auto sound = Sound(file);
    EXPECT_TRUE(sound->Init());
    return sound;
  }
  // What the device saw while the action ran.
  std::string LogOf(const std::function<void()>& action) {
    // The log grows through the whole test. Remembering its length first cuts off everything that
    // went before, so the exact comparisons see the action's own calls alone.
    const std::size_t from = audio->Log.size();
    action();
    return audio->LogSince(from);
  }

  std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
  TempFolder folder;
  TComponent owner;
  Bytes samples = Ramp(200);
  std::string one, two;
};

class DSBufferTest : public SoundFixture, public ::testing::Test {};

TEST_F(DSBufferTest, FirstInitSetsUpTheDeviceThenLoadsTheFile) {
  auto sound = Sound(one);
  // Buffers are numbered from 1 in the order they are made: the primary is #1 and slot 0, which
  // holds the file's samples, is #2. Most of the tests below rely on these two numbers.
  EXPECT_EQ(LogOf([&] { EXPECT_TRUE(sound->Init()); }),
            "Create device; SetCooperativeLevel 2; GetCaps; SetSpeakerConfig 0x2; CreateSoundBuffer primary -> #1; "
            "#1 SetFormat 1ch 22050Hz 16bit; #1 Play looping; "
            "CreateSoundBuffer 0x100e2 200 -> #2; #2 Lock 0 200; #2 Unlock 200");
  EXPECT_TRUE(sound->Initialized());
  EXPECT_EQ(TCustomDSBuffer::ReferenceCount(), 1u);
  EXPECT_EQ(TCustomDSBuffer::GetDSCaps().Size, 96u);
  const auto& primary = audio->BufferNumber(1);
  // One channel of 16 bits makes a block of 1 * 16 / 8 = 2 bytes, and 22050 blocks a second make
  // the 44100 bytes of the next check.
  EXPECT_EQ(primary.Format.BlockAlign, 2);
  EXPECT_EQ(primary.Format.AvgBytesPerSec, 44100u);
  EXPECT_EQ(primary.Format.ExtraSize, 0);
  const auto& slot0 = audio->BufferNumber(2);
  EXPECT_EQ(*slot0.Bytes, samples);
  EXPECT_EQ(slot0.Format.SamplesPerSec, 22050u);
}

TEST_F(DSBufferTest, OutputSettingsShapeThePrimaryFormatAndSpeakers) {
  struct Row {
    TChannels Channels;
    TSamplesPerSec Rate;
    TBitsPerSample Bits;
    TSpeakerConfig Speakers;
    const char* Format;
    std::uint32_t AvgBytes;
    const char* SpeakerLine;
  };
  // AvgBytes is rate * channels * bits / 8, as in 22050 * 2 * 1 = 44100 for the first row and
  // 44100 * 2 * 2 = 176400 for the fourth. The stereo speaker values share the low word 4, and the
  // width sits in the high word: 0x14 for wide, 0xa for narrow.
  const Row rows[] = {
      {chStereo, ss22050, bs8, scStereo, "2ch 22050Hz 8bit", 44100, "SetSpeakerConfig 0x4"},
      {chMono, ss8000, bs8, scHeadphone, "1ch 8000Hz 8bit", 8000, "SetSpeakerConfig 0x1"},
      {chStereo, ss11025, bs16, scQuad, "2ch 11025Hz 16bit", 44100, "SetSpeakerConfig 0x3"},
      {chStereo, ss44100, bs16, scStereoWide, "2ch 44100Hz 16bit", 176400, "SetSpeakerConfig 0x140004"},
      {chMono, ss44100, bs16, scStereoNarrow, "1ch 44100Hz 16bit", 88200, "SetSpeakerConfig 0xa0004"},
      {chMono, ss22050, bs16, scStereoMin, "1ch 22050Hz 16bit", 44100, "SetSpeakerConfig 0x50004"},
      {chMono, ss22050, bs16, scStereoMax, "1ch 22050Hz 16bit", 44100, "SetSpeakerConfig 0xb40004"},
      {chMono, ss22050, bs16, scSurround, "1ch 22050Hz 16bit", 44100, "SetSpeakerConfig 0x5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Format);
    // The settings must be written before Init, because an initialised component ignores them and
    // the format is set only when the device is created.
    auto sound = Sound(one);
    sound->SetChannels(row.Channels);
    sound->SetSamplesPerSec(row.Rate);
    sound->SetBitsPerSample(row.Bits);
    sound->SetSpeakerConfig(row.Speakers);
    const std::string log = LogOf([&] { sound->Init(); });
    // Init makes the primary and then slot 0, so the primary is the last buffer but one, whatever
    // the earlier rows made.
    EXPECT_NE(log.find(std::string("#") + std::to_string(audio->BufferCount() - 1) + " SetFormat " + row.Format),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(row.SpeakerLine), std::string::npos) << log;
    EXPECT_EQ(audio->BufferNumber(audio->BufferCount() - 1).Format.AvgBytesPerSec, row.AvgBytes);
    // This lets go of the device, so the next row's Init has to create it again and apply that
    // row's settings.
    sound.reset();
  }
  // The settings outlive the sounds that wrote them, so without this the last row's speakers would
  // stay in force for the whole class.
  TDSBuffer settings(&owner);
  UseMachineOutput(settings);
}

TEST_F(DSBufferTest, StickySoundsAskForStickyFocus) {
  auto sound = Sound(one);
  sound->SetSticky(true);
  // The flags differ from those of an ordinary sound, 0x100e2, in the one bit 0x4000, which is
  // DirectSound's sticky focus flag.
  EXPECT_NE(LogOf([&] { sound->Init(); }).find("CreateSoundBuffer 0x140e2 200 -> #2"), std::string::npos);
}

TEST_F(DSBufferTest, ComponentsShareOneDeviceUntilTheLastLetsGo) {
  auto first = Ready(one);
  auto second = Sound(two);
  // The second neither creates a device nor sets the format again.
  EXPECT_EQ(LogOf([&] { EXPECT_TRUE(second->Init()); }), "CreateSoundBuffer 0x100e2 60 -> #3; #3 Lock 0 60; #3 Unlock 60");
  // A component counts from its Init on, not from its construction: the second one joined the
  // count only with the call above.
  EXPECT_EQ(TCustomDSBuffer::ReferenceCount(), 2u);

  // The count falls from 2 to 1, so only the component's own buffer goes. The primary and the
  // device stay for the second one.
  EXPECT_EQ(LogOf([&] { first->Release(); }), "#2 Release");
  EXPECT_EQ(audio->LiveDevices(), 1);
  EXPECT_EQ(TCustomDSBuffer::ReferenceCount(), 1u);
  second->Play();
  EXPECT_TRUE(audio->BufferNumber(3).Playing);

  // The last holder releases its own slot first, then the primary, and the device at the end,
  // after every buffer made from it.
  EXPECT_EQ(LogOf([&] { second->Release(); }), "#3 Release; #1 Release; Release device");
  EXPECT_EQ(audio->LiveDevices(), 0);
  EXPECT_EQ(audio->LiveBuffers(), 0);

  // The next Init sets the device up anew.
  EXPECT_EQ(LogOf([&] { first->Init(); }).rfind("Create device", 0), 0u);
  // Destroying an initialised component gives up its hold as Release does. The second one is still
  // alive but holds nothing, so the device goes.
  first.reset();
  EXPECT_EQ(audio->LiveDevices(), 0);
}

TEST_F(DSBufferTest, InitOnAnInitialisedComponentStartsOver) {
  auto sound = Ready(one);
  // Init on an initialised component releases it first. As this is the only holder, the count
  // reaches zero and the device itself is torn down and built again. The search with position 0
  // asks only that the log begins this way.
  EXPECT_EQ(LogOf([&] { sound->Init(); }).rfind("#2 Release; #1 Release; Release device; Create device", 0), 0u);
  EXPECT_EQ(TCustomDSBuffer::ReferenceCount(), 1u);
  // The new primary and the new slot 0; four would mean that the old pair was still held.
  EXPECT_EQ(audio->LiveBuffers(), 2);
}

TEST_F(DSBufferTest, OutputSettingsWrittenWhileInitialisedAreIgnored) {
  auto sound = Ready(one);
  // The sound is initialised, so both writes are dropped and the getters below still give the
  // machine's values.
  sound->SetBitsPerSample(bs8);
  sound->SetChannels(chStereo);
  EXPECT_EQ(sound->GetBitsPerSample(), bs16);
  EXPECT_EQ(sound->GetChannels(), chMono);

  // Written through a component that is not initialised, they hold for all, but only at the
  // next creation of the device.
  auto other = Sound(two);
  other->SetBitsPerSample(bs8);
  // The first sound reads the new value although it was written through the other one, since they
  // share the setting. The device still runs with the old format.
  EXPECT_EQ(sound->GetBitsPerSample(), bs8);
  EXPECT_EQ(LogOf([&] { other->Init(); }).find("SetFormat"), std::string::npos);
  // Both components have to let go before the device is created again. While either holds it, an
  // Init just joins it and sets no format.
  other.reset();
  sound->Release();
  EXPECT_NE(LogOf([&] { sound->Init(); }).find("SetFormat 1ch 22050Hz 8bit"), std::string::npos);
  // Without this release the sound would still be initialised and the restoring call below would
  // be ignored.
  sound->Release();
  UseMachineOutput(*sound);
}

TEST_F(DSBufferTest, FileNameAndStickyWrittenWhileInitialisedAreIgnored) {
  auto sound = Ready(one);
  sound->SetFileName(two);
  sound->SetSticky(true);
  EXPECT_EQ(sound->FileName(), one);
  EXPECT_FALSE(sound->Sticky());

  sound->Release();
  sound->SetFileName(two);
  sound->SetSticky(true);
  // Both writes count this time: 60 is the length of the second file, and 0x140e2 carries the
  // sticky bit.
  EXPECT_NE(LogOf([&] { sound->Init(); }).find("CreateSoundBuffer 0x140e2 60"), std::string::npos);
}

TEST_F(DSBufferTest, PlayRestartsASoundThatIsStillPlaying) {
  auto sound = Ready(one);
  // Play asks for the status first and rewinds only a buffer that is still playing. An idle one is
  // started straight away.
  EXPECT_EQ(LogOf([&] { sound->Play(); }), "#2 GetStatus; #2 Play");
  EXPECT_EQ(LogOf([&] { sound->Play(); }), "#2 GetStatus; #2 Stop; #2 SetCurrentPosition 0; #2 Play");
  // The fake ends buffer #2 as if it had played to its end, so the next Play finds it idle and
  // neither stops nor rewinds it.
  audio->Finish(2);
  EXPECT_EQ(LogOf([&] { sound->Play(); }), "#2 GetStatus; #2 Play");
  // Looping is a flag of the Play call, so setting it does not touch the buffer already playing.
  // The next Play restarts it with the flag.
  sound->SetLoop(true);
  EXPECT_EQ(LogOf([&] { sound->Play(); }), "#2 GetStatus; #2 Stop; #2 SetCurrentPosition 0; #2 Play looping");
}

TEST_F(DSBufferTest, ThreeCopiesOverlapAndAFourthPlayRestartsTheFirst) {
  auto sound = Ready(one);
  // The count includes the original: three copies are slot 0 and two duplicates, both made from
  // #2.
  EXPECT_EQ(LogOf([&] { sound->SetCount(3); }), "DuplicateSoundBuffer #2 -> #3; DuplicateSoundBuffer #2 -> #4");
  EXPECT_EQ(LogOf([&] {
              sound->Play();
              sound->Play();
              sound->Play();
            }),
            "#2 GetStatus; #2 Play; #3 GetStatus; #3 Play; #4 GetStatus; #4 Play");
  for (int n : {2, 3, 4}) EXPECT_TRUE(audio->BufferNumber(n).Playing) << n;
  // GetBuffer is the copy the next Play uses: the first one again.
  sound->GetBuffer()->SetPan(-123);
  EXPECT_EQ(audio->BufferNumber(2).Pan, -123);
  // The rotation has come round to slot 0, which is still playing, so it is cut off and restarted
  // while the two duplicates play on.
  EXPECT_EQ(LogOf([&] { sound->Play(); }), "#2 GetStatus; #2 Stop; #2 SetCurrentPosition 0; #2 Play");
  // The duplicates share the samples of the original.
  EXPECT_EQ(audio->BufferNumber(4).Bytes, audio->BufferNumber(2).Bytes);
}

TEST_F(DSBufferTest, StopRewindsEveryCopyAndStartsTheRotationOver) {
  auto sound = Ready(one);
  sound->SetCount(3);
  sound->Play();
  sound->Play();
  // Two plays have used #2 and #3, yet #4 is stopped and rewound as well: Stop goes through all
  // the copies without looking at which ones play.
  EXPECT_EQ(LogOf([&] { sound->Stop(); }),
            "#2 Stop; #2 SetCurrentPosition 0; #3 Stop; #3 SetCurrentPosition 0; #4 Stop; #4 SetCurrentPosition 0");
  // Had Stop left the rotation where it was, this Play would have used #4.
  EXPECT_EQ(LogOf([&] { sound->Play(); }), "#2 GetStatus; #2 Play");
}

TEST_F(DSBufferTest, LoopingAndSeveralCopiesExcludeEachOther) {
  struct Row {
    const char* Name;
    std::function<void(TDSBuffer&)> Steps;
    int Count;
    bool Loop;
    int LiveBuffers;  // primary, slot 0 and the duplicates
  };
  // The later call wins: switching looping on cuts the copies down to one, and asking for more
  // than one copy switches looping off. The live buffers are the copies plus the primary, so three
  // copies give 1 + 3 = 4.
  const Row rows[] = {
      {"loop on with four copies keeps one", [](TDSBuffer& s) { s.SetCount(4); s.SetLoop(true); }, 1, true, 2},
      {"two copies switch looping off", [](TDSBuffer& s) { s.SetLoop(true); s.SetCount(2); }, 2, false, 3},
      {"one copy keeps looping", [](TDSBuffer& s) { s.SetLoop(true); s.SetCount(1); }, 1, true, 2},
      {"loop off keeps the copies", [](TDSBuffer& s) { s.SetCount(3); s.SetLoop(false); }, 3, false, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    auto sound = Ready(one);
    row.Steps(*sound);
    EXPECT_EQ(sound->Count(), row.Count);
    EXPECT_EQ(sound->Loop(), row.Loop);
    EXPECT_EQ(audio->LiveBuffers(), row.LiveBuffers);
  }
}

TEST_F(DSBufferTest, CountIsClampedToOneToSixteen) {
  const std::pair<int, int> rows[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {16, 16}, {17, 16}, {40, 16}};
  for (const auto& [given, kept] : rows) {
    SCOPED_TRACE(given);
    // The idle sound shows that the count is clamped when it is written, before there are any
    // buffers. It adds none to the live ones checked below.
    auto idle = Sound(one);
    idle->SetCount(given);
    EXPECT_EQ(idle->Count(), kept);
    auto sound = Ready(one);
    sound->SetCount(given);
    // One primary and the copies kept: a count of 40 becomes 16 and gives 17 live buffers.
    EXPECT_EQ(audio->LiveBuffers(), 1 + kept);
  }
}

TEST_F(DSBufferTest, EnvironmentReachesEveryCopyAndZeroMeansTheFilesRate) {
  auto sound = Ready(one);
  sound->SetCount(2);
  EXPECT_EQ(LogOf([&] { sound->SetAllEnvironment(0, -400, 20000); }),
            "#2 SetPan 0; #2 SetVolume -400; #2 SetFrequency 20000; #3 SetPan 0; #3 SetVolume -400; #3 SetFrequency 20000");
  // The zero is handed on to each copy as it is. DirectSound takes a frequency of 0 as the
  // buffer's original rate.
  sound->SetAllEnvironment(0, 0, 0);
  for (int n : {2, 3}) {
    EXPECT_EQ(audio->BufferNumber(n).Frequency, 0u);
    EXPECT_EQ(audio->BufferNumber(n).Volume, 0);
  }
}

TEST_F(DSBufferTest, AMissingFileGivesASilentComponent) {
  auto sound = Sound(folder.PathOf("missing.wav"));
  EXPECT_FALSE(sound->Init());
  EXPECT_FALSE(sound->Initialized());
  EXPECT_EQ(TCustomDSBuffer::ReferenceCount(), 0u);
  EXPECT_EQ(audio->LiveDevices(), 0);
  // An empty log shows that each of these calls returned before reaching the device, so callers
  // need not check whether Init went well.
  EXPECT_EQ(LogOf([&] {
              sound->Play();
              sound->Stop();
              sound->SetAllEnvironment(0, 0, 20000);
              EXPECT_FALSE(sound->Restore());
              sound->Release();
            }),
            "");
}

TEST_F(DSBufferTest, ALostBufferIsRefilledFromTheFileInSlotZeroOnly) {
  auto sound = Ready(one);
  sound->SetCount(2);
  // The length stays at 200 and only the values change, so the refill fits the existing buffer and
  // can still be told from the first load.
  const Bytes changed = Ramp(200, 50);
  folder.Write("one.wav", SimpleWave(changed));  // proves the file is read again
  audio->Lose(2);
  // The loss shows only in the result of Play, which then runs the restore: the primary's status
  // first, then slot 0 is restored and filled again. There is no second Play, so this one call
  // stays silent.
  EXPECT_EQ(LogOf([&] { sound->Play(); }),
            "#2 GetStatus; #2 Play -> lost; #1 GetStatus; #2 GetStatus; #2 Restore; #2 Lock 0 200; #2 Unlock 200");
  EXPECT_EQ(*audio->BufferNumber(2).Bytes, changed);
  EXPECT_FALSE(audio->BufferNumber(2).Playing);
  EXPECT_TRUE(sound->Initialized());

  // The lost primary comes back too, without being started again.
  sound->Stop();
  audio->Lose(1);
  audio->Lose(2);
  // The Stop above put the rotation back to slot 0, so this Play meets the lost #2 and the restore
  // finds the primary lost too.
  const std::string log = LogOf([&] { sound->Play(); });
  EXPECT_NE(log.find("#1 GetStatus; #1 Restore; #2 GetStatus; #2 Restore"), std::string::npos) << log;
  EXPECT_EQ(log.find("#1 Play"), std::string::npos) << log;
  EXPECT_EQ(log.find("#3 Restore"), std::string::npos) << log;

  // The following plays sound normally.
  sound->SetCount(1);
  // With a single copy the Play must use slot 0, the buffer that was just refilled.
  sound->Play();
  EXPECT_TRUE(audio->BufferNumber(2).Playing);
}

TEST_F(DSBufferTest, SamplesAreWrittenAcrossBothLockedRegions) {
  // A lock can hand back two regions, as at the wrap of a ring buffer. Here 50 bytes lie in the
  // first and the other 150 in the second.
  audio->SplitLocksAt(50);
  auto sound = Sound(one);
  EXPECT_NE(LogOf([&] { sound->Init(); }).find("#2 Lock 0 200; #2 Unlock 50 150"), std::string::npos);
  EXPECT_EQ(*audio->BufferNumber(2).Bytes, samples);
}

TEST_F(DSBufferTest, ACopyTheDeviceRefusesLeavesAnEmptySlotThatIsNeverUsed) {
  auto sound = Ready(one);
  // One duplication goes through and the next one fails, which leaves a hole behind #3.
  audio->Fail("DuplicateSoundBuffer", 1);
  sound->SetCount(3);  // #3 is made, the third slot stays empty
  ASSERT_EQ(audio->LiveBuffers(), 3);
  EXPECT_TRUE(sound->Initialized());
  // These two plays take #2 and #3, so the third one falls on the empty slot.
  sound->Play();
  sound->Play();
  // The empty slot's turn goes to the original.
  EXPECT_EQ(LogOf([&] { sound->Play(); }), "#2 GetStatus; #2 Stop; #2 SetCurrentPosition 0; #2 Play");
  EXPECT_EQ(LogOf([&] { sound->SetAllEnvironment(0, 0, 0); }),
            "#2 SetPan 0; #2 SetVolume 0; #2 SetFrequency 0; #3 SetPan 0; #3 SetVolume 0; #3 SetFrequency 0");
  EXPECT_EQ(LogOf([&] { sound->Stop(); }), "#2 Stop; #2 SetCurrentPosition 0; #3 Stop; #3 SetCurrentPosition 0");
}

TEST_F(DSBufferTest, FailuresOfCallsWhoseResultDoesNotMatterAreIgnored) {
  auto sound = Ready(one);
  // GetStatus is not in the list, because its failure does release the component, as the failure
  // table below shows. A Play that fails in this way is also unlike one that reports a lost
  // buffer, which starts a restore.
  for (const char* op : {"Play", "Stop", "SetCurrentPosition", "SetPan", "SetVolume", "SetFrequency", "Restore"})
    audio->Fail(op);
  sound->Play();
  sound->Play();
  sound->SetAllEnvironment(0, 0, 0);
  sound->Stop();
  EXPECT_TRUE(sound->Initialized());
}

TEST_F(DSBufferTest, DestructionReleasesTheSlotsThenTheDevice) {
  auto sound = Ready(one);
  sound->SetCount(2);
  // The original goes before its duplicate, in slot order, and the primary and the device follow
  // because this was the last holder.
  EXPECT_EQ(LogOf([&] { sound.reset(); }), "#2 Release; #3 Release; #1 Release; Release device");
}

// Every failure releases the component silently: no message box (the fixture fails the test
// on one), nothing held, and later calls do nothing.
class DSBufferFailureTest : public SoundFixture, public HeadlessTest {};

TEST_F(DSBufferFailureTest, EveryFailureReleasesTheComponent) {
  using Step = std::function<void(DSBufferFailureTest&)>;
  struct Row {
    const char* Name;
    Step Arrange;     // before Init
    Step BeforePlay;  // null when Init is the call that fails
  };
  // The second argument is how many calls still succeed before the failure. CreateSoundBuffer with
  // 1 lets the primary through and refuses the secondary. GetStatus with 1 passes the check in
  // Play and fails on the primary in Restore, and with 2 it fails on slot 0.
  const auto fail = [](const char* op, int after = 0) -> Step {
    return [=](DSBufferFailureTest& t) { t.audio->Fail(op, after); };
  };
  // The step points the fixture's own file name at the bad image, so it has to run before the
  // sound is made from that name.
  const auto file = [](const Bytes& image) -> Step {
    return [=](DSBufferFailureTest& t) { t.one = t.folder.Write("bad.wav", image); };
  };
  // Not the same as null: a step that does nothing still says that Init must succeed and that Play
  // is the call to fail.
  const Step nothing = [](DSBufferFailureTest&) {};
  // Slot 0 is the buffer made last.
  const Step lose = [](DSBufferFailureTest& t) { t.audio->Lose(t.audio->BufferCount()); };
  // The rows follow the order of the work: the device, the primary, the file, the secondary
  // buffer, then Play and the restore it starts. A new call that can fail needs a row at its
  // place.
  const Row rows[] = {
      {"creating the device", fail("Create"), nullptr},
      {"setting the cooperative level", fail("SetCooperativeLevel"), nullptr},
      {"reading the capabilities", fail("GetCaps"), nullptr},
      {"setting the speakers", fail("SetSpeakerConfig"), nullptr},
      {"creating the primary buffer", fail("CreateSoundBuffer"), nullptr},
      {"setting the primary format", fail("SetFormat"), nullptr},
      {"reading the file", [](DSBufferFailureTest& t) { t.one = t.folder.PathOf("missing.wav"); }, nullptr},
      {"finding format and samples", file(RiffImage({{"fmt ", FmtBody(3)}, {"data", Ramp(10)}})), nullptr},
      {"creating a buffer for samples without a format", file(RiffImage({{"data", Ramp(10)}, {"fmt ", FmtBody()}})),
       nullptr},
      {"creating the secondary buffer", fail("CreateSoundBuffer", 1), nullptr},
      {"locking", fail("Lock"), nullptr},
      {"unlocking", fail("Unlock"), nullptr},
      {"reading the status in Play", fail("GetStatus"), nothing},
      {"reading the primary status in Restore", fail("GetStatus", 1), lose},
      {"reading slot 0's status in Restore", fail("GetStatus", 2), lose},
      {"re-reading the file in Restore", nothing,
       [](DSBufferFailureTest& t) {
         // Init has already loaded the good file, so the spoilt one is met only when the lost
         // buffer makes Play read it again.
         t.folder.Write("one.wav", Bytes{'n', 'o'});
         t.audio->Lose(t.audio->BufferCount());
       }},
      {"locking in Restore", fail("Lock", 1), lose},
      {"unlocking in Restore", fail("Unlock", 1), lose},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // An earlier row may have overwritten the file or pointed the name elsewhere, so each row
    // starts from a good one.
    one = folder.Write("one.wav", SimpleWave(samples));
    audio->ClearFailures();
    row.Arrange(*this);
    auto sound = Sound(one);
    const bool ready = sound->Init();
    EXPECT_EQ(ready, row.BeforePlay != nullptr);
    if (ready) {
      row.BeforePlay(*this);
      // In the rows that lose slot 0, this Play reports the loss, enters the restore and meets the
      // arranged failure there.
      sound->Play();
    }
    EXPECT_FALSE(sound->Initialized());
    EXPECT_EQ(TCustomDSBuffer::ReferenceCount(), 0u);
    EXPECT_EQ(audio->LiveDevices(), 0);
    EXPECT_EQ(audio->LiveBuffers(), 0);
    EXPECT_EQ(LogOf([&] {
                sound->Play();
                sound->Stop();
                sound->SetAllEnvironment(0, 0, 0);
                EXPECT_FALSE(sound->Restore());
              }),
              "");

    // A device set-up that failed half-way is tried again in full by the next Init.
    audio->ClearFailures();
    // The name may still lead to a bad or missing file. The component takes a new one because the
    // failure left it not initialised.
    one = folder.Write("one.wav", SimpleWave(samples));
    sound->SetFileName(one);
    // Starting with the creation of the device shows that nothing of the failed set-up was kept,
    // even in rows where the device had been made before the failure.
    EXPECT_EQ(LogOf([&] { EXPECT_TRUE(sound->Init()); }).rfind("Create device", 0), 0u);
  }
}

}  // namespace
}  // namespace velmora::test
