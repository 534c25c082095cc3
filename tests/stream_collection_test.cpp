// Stream collections: round trips, lookups, and refusal of every kind of damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <unistd.h>
#include <zlib.h>

#include "platform/StreamCollection.h"

namespace ug {
namespace {

// Offsets in a saved collection.
constexpr std::size_t CountAt = 12;
// Records start right after the fixed fields: 8 bytes of magic, a 4-byte version at 8 and the
// 4-byte count at 12 end at 16.
constexpr std::size_t FirstRecordAt = 16;

// Overwrites size bytes in place, lowest byte first, so the string must already reach at + size.
// Writing 3 with size 4 gives 03 00 00 00.
void PutLe(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Recomputes the trailing checksum, so only the checks inside the file can catch a fault.
std::string Resealed(std::string bytes) {
  // The sum covers everything except its own last four bytes. The input needs at least four bytes,
  // or size() - 4 wraps around.
  const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()),
                         static_cast<uInt>(bytes.size() - 4));
  PutLe(bytes, bytes.size() - 4, crc, 4);
  return bytes;
}

std::string AllByteValues() {
  std::string s;
  // The counter is an int because a char could never reach 256 and the loop would not end.
  for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  return s;
}

// Two streams; the first is named "alpha", so its fields sit at known offsets.
std::string SmallCollection() {
  // The damage tests call this again for each case and reuse offsets measured on another call, so
  // it must give the same bytes every time.
  TStreamCollection c;
  c.Add("alpha", "the first stream, packed");
  c.Add("beta", AllByteValues());
  return c.SaveToMemory();
}
// Each record is a 2-byte name size, the name, an 8-byte raw size, an 8-byte packed size, a 4-byte
// checksum and the packed data. For "alpha" that puts the raw size at 16 + 2 + 5 = 23, the packed
// size at 31 and the data at 43. Renaming the first stream to another length moves all three.
constexpr std::size_t AlphaRawSizeAt = FirstRecordAt + 2 + 5;
constexpr std::size_t AlphaPackedSizeAt = AlphaRawSizeAt + 8;
constexpr std::size_t AlphaDataAt = AlphaPackedSizeAt + 8 + 4;

TEST(StreamCollection, RoundTripKeepsNamesOrderAndBytes) {
  // The binary entry gives its length explicitly because the literal holds NUL bytes, which would
  // otherwise end it early. "level one" and "Level One" differ only in case and must stay two
  // separate streams.
  const std::vector<std::pair<std::string, std::string>> streams = {
      {"level one", "VKTA 0.8 Exp\r\n9 9 1 1 1\r\n"},
      {"empty", ""},
      {"binary", AllByteValues() + std::string("\0\0\xFF", 3)},
      {"", "a stream with no name"},
      {"zeros", std::string(4u << 20, '\0')},  // packs about as tightly as zlib can
      {"Level One", "another case"},
  };
  TStreamCollection saved;
  for (const auto& [name, bytes] : streams) saved.Add(name, bytes);

  TStreamCollection loaded;
  // Loading must replace the contents, not add to them, so this stream has to be gone afterwards.
  loaded.Add("left over", "must go");
  std::string error;
  ASSERT_TRUE(loaded.LoadFromMemory(saved.SaveToMemory(), &error)) << error;
  ASSERT_EQ(loaded.Count(), static_cast<int>(streams.size()));
  for (int i = 0; i < loaded.Count(); ++i) {
    const auto& [name, bytes] = streams[static_cast<std::size_t>(i)];
    EXPECT_EQ(loaded.NameAt(i), name);
    EXPECT_TRUE(loaded.Find(name));
    EXPECT_EQ(loaded.Copy(name), bytes) << name;
  }
  EXPECT_FALSE(loaded.Find("left over"));
  EXPECT_FALSE(loaded.Find("LEVEL ONE"));
  // A missing stream gives nullopt, while the stored "empty" stream gives an empty string, so
  // callers can tell the two apart.
  EXPECT_EQ(loaded.Copy("level"), std::nullopt);
  EXPECT_THROW(loaded.NameAt(loaded.Count()), std::out_of_range);

  loaded.Clear();
  EXPECT_EQ(loaded.Count(), 0);
  EXPECT_FALSE(loaded.Find("level one"));
  TStreamCollection none;
  // A file with zero streams is valid and loads as an empty collection. The error argument may be
  // left out.
  ASSERT_TRUE(loaded.LoadFromMemory(none.SaveToMemory()));
  EXPECT_EQ(loaded.Count(), 0);
}

TEST(StreamCollection, RepeatedNamesKeepOrderAndTheFirstWins) {
  TStreamCollection c;
  c.Add("save", "first");
  c.Add("other", "x");
  c.Add("save", "second");
  TStreamCollection loaded;
  ASSERT_TRUE(loaded.LoadFromMemory(c.SaveToMemory()));
  // The same checks run on the built and the reloaded collection. The second "save" is still
  // listed at index 2, though a lookup by name reaches only the first.
  for (const TStreamCollection* each : {&c, &loaded}) {
    ASSERT_EQ(each->Count(), 3);
    EXPECT_EQ(each->NameAt(2), "save");
    EXPECT_EQ(each->Copy("save"), "first");
  }
}

TEST(StreamCollection, AddRefusesWhatCouldNotBeLoadedBack) {
  TStreamCollection c;
  c.Add(std::string(TStreamCollection::MaxNameBytes, 'n'), "longest name");
  // The limit itself is accepted and one byte more throws. The count below shows that the refused
  // call left nothing behind.
  EXPECT_THROW(c.Add(std::string(TStreamCollection::MaxNameBytes + 1, 'n'), "x"),
               std::length_error);
  EXPECT_EQ(c.Count(), 1);
  TStreamCollection loaded;
  ASSERT_TRUE(loaded.LoadFromMemory(c.SaveToMemory()));
  EXPECT_EQ(loaded.Copy(std::string(TStreamCollection::MaxNameBytes, 'n')), "longest name");
}

// One way to spoil a good file. Apply gets its own copy of the bytes, so cases cannot affect each
// other.
struct TDamage {
  const char* What;
  std::function<std::string(std::string)> Apply;
  const char* Reason;  // a word the error names
};

TEST(StreamCollection, RefusesDamagedFilesAndStaysEmpty) {
  auto truncated = [](std::size_t size) {
    return [size](std::string b) { return b.substr(0, size); };
  };
  auto field = [](std::size_t at, std::uint64_t value, int size) {
    // Captures by value because the returned function outlives this call; references to at, value
    // and size would dangle.
    return [=](std::string b) {
      PutLe(b, at, value, size);
      return Resealed(b);
    };
  };
  const std::size_t size = SmallCollection().size();
  // Steps back over the 2-byte name size to where the second record begins. A cut at betaAt + 4
  // then keeps the name size and "be", and one at betaAt + 6 + 8 + 5 stops five bytes into the
  // packed size.
  const std::size_t betaAt = SmallCollection().find("beta") - 2;
  // Cuts are not resealed, so they end wherever the bytes run out; size - 6, for example, loses
  // the file checksum and the last two packed bytes of "beta". Cases made with field() carry a
  // valid file checksum, so the refusal has to come from the check that Reason names.
  const std::vector<TDamage> cases = {
      {"empty file", truncated(0), "magic"},
      {"cut in the magic", truncated(5), "magic"},
      {"cut in the version", truncated(10), "truncated"},
      {"cut in the count", truncated(14), "truncated"},
      {"cut in a name size", truncated(FirstRecordAt + 1), "truncated"},
      {"cut in a name", truncated(FirstRecordAt + 4), "truncated"},
      {"cut in a raw size", truncated(AlphaRawSizeAt + 3), "truncated"},
      {"cut in packed data", truncated(AlphaDataAt + 3), "truncated"},
      {"cut in a later name", truncated(betaAt + 4), "record of stream 1"},
      {"cut in a later packed size", truncated(betaAt + 6 + 8 + 5), "record of stream 1"},
      {"cut in the last stream", truncated(size - 6), "data of stream 1"},
      {"cut in the file checksum", truncated(size - 2), "truncated"},
      {"no file checksum", truncated(size - 4), "truncated"},
      {"a byte after the end", [](std::string b) { return b + 'x'; }, "after"},
      {"wrong magic", [](std::string b) { return Resealed(b.replace(0, 8, "UGSTRM2\0", 8)); },
       "magic"},
      {"version 2", field(8, 2, 4), "version"},
      {"version 0", field(8, 0, 4), "version"},
      {"count 0x7fffffff", field(CountAt, 0x7fffffff, 4), "count"},
      {"count 0xffffffff", field(CountAt, 0xffffffff, 4), "count"},
      {"one stream too many", field(CountAt, 3, 4), "truncated"},
      {"one stream too few", field(CountAt, 1, 4), "after"},
      {"raw size 2 GB", field(AlphaRawSizeAt, 0x80000000u, 8), "too large"},
      {"raw size 2^64 - 1", field(AlphaRawSizeAt, ~std::uint64_t{0}, 8), "too large"},
      {"raw size above what the packed bytes hold", field(AlphaRawSizeAt, 200u << 20, 8),
       "cannot hold"},
      {"raw size one more", field(AlphaRawSizeAt, 25, 8), "unpack"},
      {"raw size one less", field(AlphaRawSizeAt, 23, 8), "unpack"},
      {"packed size 2 GB", field(AlphaPackedSizeAt, 0x80000000u, 8), "truncated"},
      {"packed size 2^64 - 1", field(AlphaPackedSizeAt, ~std::uint64_t{0}, 8), "truncated"},
      {"stream checksum", field(AlphaPackedSizeAt + 8, 0x12345678, 4), "checksum"},
      {"file checksum", [](std::string b) { b.back() ^= 1; return b; }, "checksum"},
  };
  // The cases with raw sizes 25 and 23 are one off only while this text is 24 bytes long.
  ASSERT_EQ(std::string("the first stream, packed").size(), 24u);  // the raw sizes above
  for (const auto& c : cases) {
    TStreamCollection loaded;
    // Something is stored first, so a count of 0 proves that a failed load empties the collection
    // instead of keeping the old contents.
    loaded.Add("before", "old contents");
    std::string error;
    EXPECT_FALSE(loaded.LoadFromMemory(c.Apply(SmallCollection()), &error)) << c.What;
    EXPECT_EQ(loaded.Count(), 0) << c.What;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << c.What << ": " << error;
  }
}

TEST(StreamCollection, EveryChangedByteIsRefused) {
  const std::string good = SmallCollection();
  for (std::size_t at = 0; at < good.size(); ++at) {
    // One mask flips the lowest bit and the other flips all eight. Neither is zero, so the byte
    // really changes each time.
    for (const char mask : {'\x01', '\xFF'}) {
      std::string bad = good;
      bad[at] ^= mask;
      TStreamCollection loaded;
      std::string error;
      EXPECT_FALSE(loaded.LoadFromMemory(bad, &error)) << "byte " << at;
      EXPECT_EQ(loaded.Count(), 0);
      EXPECT_FALSE(error.empty());
    }
  }
}

// With the file checksum recomputed, the checks inside still catch every change to
// anything but a name (and the checksum itself, which resealing restores).
TEST(StreamCollection, ChecksInsideCatchChangesTheFileChecksumWouldMiss) {
  const std::string good = SmallCollection();
  int refused = 0;
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const char mask : {'\x01', '\xFF'}) {
      std::string bad = good;
      bad[at] ^= mask;
      TStreamCollection loaded;
      if (!loaded.LoadFromMemory(Resealed(bad))) {
        EXPECT_EQ(loaded.Count(), 0);
        ++refused;
        continue;
      }
      // Name bytes are 18 to 22 for "alpha" and the four of "beta". A changed name is still a
      // well-formed name, so such a file may load.
      const bool inName = (at >= FirstRecordAt + 2 && at < AlphaRawSizeAt) ||
                          (at >= good.find("beta") && at < good.find("beta") + 4);
      EXPECT_TRUE(inName || at >= good.size() - 4) << "byte " << at << " changed unnoticed";
      ASSERT_EQ(loaded.Count(), 2);
      // Looks streams up by the names just loaded, since a name may be the changed part. The names
      // are 5 and 4 bytes long, so one changed byte cannot make them equal and hide the second
      // stream.
      EXPECT_EQ(loaded.Copy(loaded.NameAt(0)), "the first stream, packed");
      EXPECT_EQ(loaded.Copy(loaded.NameAt(1)), AllByteValues());
    }
  }
  // Guards against a loop that passes because nearly everything loads. Of two tries per byte, at
  // most 2 * (5 + 4 + 4) = 26 may load, so refusals must outnumber the bytes.
  EXPECT_GT(refused, static_cast<int>(good.size()));
}

// Gives each test its own empty folder, named after the process and the test, so tests running in
// parallel processes do not share files.
class StreamCollectionFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = std::filesystem::temp_directory_path() /
             ("ugstreams-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process number may have left; a folder that
    // does not exist is no error.
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  // Directory order is unspecified, so comparing the result with a list is reliable only for a
  // single entry, as the tests here do.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Folder)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

  std::filesystem::path Folder;
};

TEST_F(StreamCollectionFile, SaveReplacesTheFileAndLeavesNoTemporary) {
  const std::string path = (Folder / "save.dat").string();
  // The temporary stream closes at the end of this statement, so the old file is complete on disk
  // before the save replaces it.
  std::ofstream(path, std::ios::binary) << "an older, longer file that must disappear entirely";
  TStreamCollection c;
  c.Add("slot 1", "progress");
  ASSERT_TRUE(c.SaveToFile(path));
  EXPECT_EQ(Files(), std::vector<std::string>{"save.dat"});

  TStreamCollection loaded;
  std::string error;
  ASSERT_TRUE(loaded.LoadFromFile(path, &error)) << error;
  EXPECT_EQ(loaded.Copy("slot 1"), "progress");
  // Equal sizes show that no bytes of the old file remain after the new contents.
  EXPECT_EQ(std::filesystem::file_size(path), c.SaveToMemory().size());

  // Saving into a missing folder must fail without creating that folder or leaving a partial file
  // beside save.dat.
  EXPECT_FALSE(c.SaveToFile((Folder / "no such folder" / "save.dat").string()));
  EXPECT_EQ(Files(), std::vector<std::string>{"save.dat"});
}

TEST_F(StreamCollectionFile, LoadRefusesMissingAndDamagedFiles) {
  TStreamCollection loaded;
  loaded.Add("before", "old");
  std::string error;
  EXPECT_FALSE(loaded.LoadFromFile((Folder / "missing.dat").string(), &error));
  EXPECT_NE(error.find("missing.dat"), std::string::npos) << error;
  EXPECT_EQ(loaded.Count(), 0);

  const std::string path = (Folder / "cut.dat").string();
  // Thirty bytes end inside the first record, after seven of the eight raw size bytes that start
  // at 23.
  std::ofstream(path, std::ios::binary) << SmallCollection().substr(0, 30);
  // The failed load above emptied the collection, so it is filled again to make the last count
  // meaningful.
  loaded.Add("before", "old");
  EXPECT_FALSE(loaded.LoadFromFile(path, &error));
  EXPECT_NE(error.find("cut.dat"), std::string::npos) << error;
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
  EXPECT_EQ(loaded.Count(), 0);
}

}  // namespace
}  // namespace ug
