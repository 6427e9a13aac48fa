#include "zek/core/File.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <vector>

#include "core_support/LogCapture.h"
#include "platform/Text.h"
#include "process/RunProbe.h"
#include "support/Folders.h"
#include "support/VirtualSlots.h"
#include "support/Wait.h"
#include "zek/core/ArchiveFactory.h"
#include "zek/core/FileSystem.h"

namespace zek {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::UnorderedElementsAre;

class Files : public testing::Test {
 protected:
  WideString path(const wchar_t* name) const {
    return WideString(platform::fromPath(folder_.path())) + L"/" + name;
  }

  void write(const wchar_t* name, std::string_view bytes) const {
    test::writeFile(platform::toPath(path(name).view()), bytes);
  }

  static std::string rest(Archive* archive) {
    std::string bytes(100, '\0');
    bytes.resize(archive->read(bytes.data(), 100));
    return bytes;
  }

 private:
  test::TempFolder folder_;
};

TEST_F(Files, OpenAsTheirFlagsSay) {
  const std::pair<int, const char*> cases[] = {
      {0x102, "xy23"}, {0x302, "xy"}, {0x109, "0123xy"}, {0, "0123"}};
  const Handle<File> file = File::createInstance();
  for (const auto& [flags, after] : cases) {
    write(L"中", "0123");
    ASSERT_TRUE(file->open(path(L"中"), flags, 3));
    file->write("xy", 2);
    ASSERT_TRUE(file->open(file->getFileName(), 0, 3));
    EXPECT_EQ(rest(file), after) << flags;
    file->close();
  }

  test::LogCapture log;
  EXPECT_FALSE(file->open(L"", 0, 3));
  EXPECT_FALSE(file->open(path(L"none"), 0, 3));
  EXPECT_FALSE(file->open(path(L"中"), 0x502, 3));
  EXPECT_EQ(file->available(), -1);
  EXPECT_THAT(log.errors(),
              ElementsAre(StartsWith("Open file error! ENOENT: No such file or directory. File:"),
                          StartsWith("Open file error! EEXIST: File exists. File:")));
}

TEST_F(Files, AndMemoryFilesShareOnePositionForReadingAndWriting) {
  const Handle<Archive> archives[] = {TempFile::createTempFile(),
                                      ArchiveFactory::openArchive(L"memory://")};
  for (Archive* archive : archives) {
    EXPECT_EQ(archive->write("0123456789", 10), 10);
    EXPECT_EQ(archive->setPosition(4), 4);
    char bytes[100];
    EXPECT_EQ(archive->peek(bytes, 100), 6);
    EXPECT_EQ(archive->read(bytes, 1), 1);
    EXPECT_EQ(archive->write("x", 1), 1);
    EXPECT_EQ(archive->available(), 4);
    EXPECT_EQ(archive->getArchiveSize(), 10);

    MD5Checksum digest;
    EXPECT_TRUE(calcArchiveMd5(archive, digest));
    EXPECT_EQ(digest.convertToHex(), L"a04954cfa99e429fc3603f024fe9a968");
    EXPECT_EQ(rest(archive), "6789");
  }
}

/// An archive of a given size that counts how it is read.
class CountedArchive : public Archive {
 public:
  explicit CountedArchive(int size) : size_(size) {}

  int available() const override { return size_ - position_; }
  int peek(void*, int) const override { return -1; }
  int read(void* buffer, int size) override {
    const int count = std::min(size, available());
    std::memset(buffer, 'a', count);
    position_ += count;
    reads.push_back(count);
    return count;
  }
  int write(const void*, int) override { return -1; }
  int getArchiveSize() const override { return size_; }
  int getPosition() const override { return position_; }
  int setPosition(int position) override { return position_ = position; }

  std::vector<int> reads;

 private:
  int size_;
  int position_ = 7;
};

TEST(ArchiveDigest, ReadsInLargePiecesAndLeavesThePositionAlone) {
  CountedArchive archive(40000);
  MD5Checksum digest;
  EXPECT_TRUE(calcArchiveMd5(&archive, digest));
  EXPECT_EQ(digest.convertToHex(), L"15725c9aaac02fda4d458ad5416f6992");
  EXPECT_THAT(archive.reads, ElementsAre(32768, 7232));
  EXPECT_EQ(archive.getPosition(), 7);

  CountedArchive unsized(-1);
  EXPECT_FALSE(calcArchiveMd5(&unsized, digest));
  EXPECT_EQ(unsized.getPosition(), 7);
}

TEST_F(Files, OpenByUrl) {
  write(L"a", "012345");
  const std::pair<WideString, const char*> urls[] = {
      {path(L"a"), "012345"},
      {L"file://" + path(L"a?other=1 position=4"), "45"},
      {L"memory://?position=3<<" + path(L"a"), "345"},
      {L"memory://?position=99<<memory://<<" + path(L"a"), ""},
  };
  for (const auto& [url, bytes] : urls) EXPECT_EQ(rest(ArchiveFactory::openArchive(url)), bytes);
  for (const WideString& url :
       {WideString(), L"FILE://" + path(L"a"), L"memory://<<" + path(L"none")}) {
    EXPECT_TRUE(ArchiveFactory::openArchive(url).isNull());
  }

  ArchiveFactory* builtIn = ArchiveFactory::getArchiveFactory(L"file");
  {
    const ArchiveFactory::Registration<OsFileSystemFactory> later;
    EXPECT_NE(ArchiveFactory::getArchiveFactory(L"file"), builtIn);
    // Registered again, a factory is the newest, and the list still ends.
    EXPECT_TRUE(ArchiveFactory::setUpArchiveFactory(builtIn));
    EXPECT_EQ(ArchiveFactory::getArchiveFactory(L"file"), builtIn);
    EXPECT_TRUE(ArchiveFactory::getArchiveFactory(L"memory"));
    EXPECT_FALSE(ArchiveFactory::getArchiveFactory(L"none"));
  }
  EXPECT_EQ(ArchiveFactory::getArchiveFactory(L"file"), builtIn);
}

TEST(ArchiveFactory, IsLaidOutAsTheFactoriesOfHostsAre) {
  // The scheme, then the link to the next factory; and `open` is its only virtual.
  EXPECT_EQ(sizeof(ArchiveFactory), sizeof(void*) + sizeof(WideString) + sizeof(void*));
  EXPECT_EQ(test::tableEntryOf(&ArchiveFactory::open), 0);
}

TEST_F(Files, AreFoundByExtension) {
  createDirectory(L"x/y/", path(L""));
  for (const wchar_t* name : {L"a.json", L"json", L"x/y/b.JSON", L"x/c.txt"}) write(name, "123");

  std::vector<WideString> folders;
  scanDirectories(path(L""), folders);
  EXPECT_THAT(folders, ElementsAre(L"x"));
  const wchar_t* extensions[] = {L"json", L"Json", nullptr};
  std::list<WideString> found;
  scanFiles(found, path(L""), extensions, true);
  EXPECT_THAT(found, ElementsAre(path(L"a.json"), path(L"a.json"), path(L"x/y/b.JSON"),
                                 path(L"x/y/b.JSON")));
  found.clear();
  scanFiles(found, path(L""), nullptr, false);
  EXPECT_THAT(found, UnorderedElementsAre(path(L"a.json"), path(L"json")));

  int size = 0;
  Time created, modified;
  EXPECT_TRUE(getFileInfo(path(L"json"), size, created, modified));
  EXPECT_EQ(size, 3);
  EXPECT_LT(std::abs((Time::now() - modified).getTotalSeconds()), 600);
  EXPECT_EQ(getFileSize(path(L"none")), -1);
}

TEST_F(Files, AreScannedOnInOtherFoldersAfterARefusal) {
  for (const wchar_t* name : {L"x/a", L"x/b", L"x/deeper/c", L"y/a", L"y/b"}) write(name, "");
  struct Refuser {
    bool see(const WideString& file) {
      seen.push_back(file.getSubString(0, file.getLength() - 1));
      return false;
    }
    std::vector<WideString> seen;
  } refuser;
  scanFiles({&refuser, &Refuser::see}, path(L""), nullptr, true);
  EXPECT_THAT(refuser.seen, UnorderedElementsAre(path(L"x/"), path(L"y/")));
}

TEST(FileMutex, ExcludesAnotherProcessUntilTheHolderDies) {
  using namespace std::chrono_literals;
  const test::TempFolder folder;
  const auto holder = std::async(std::launch::async, [&] {
    test::runProbe("hold-lock", test::temporaryFilesIn(folder.path()));
  });
  ASSERT_TRUE(test::waitUntil([&] { return exists(folder / "held"); }));

  const auto mutex = FileMutex::createInstance(WideString(platform::fromPath(folder / "lock")));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(mutex->lock(100));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 80ms);

  EXPECT_TRUE(test::waitUntil([&] {
    std::error_code stillOpen;
    return remove(folder / "held", stillOpen);
  }));
  EXPECT_TRUE(mutex->lock(60'000));
}

TEST_F(Files, ServeAsLocksAndTemporariesAndThenGo) {
  const Handle<FileMutex> waiter = FileMutex::createInstance(path(L"lock"));
  {
    const Handle<FileMutex> holder = FileMutex::createInstance(path(L"lock"));
    EXPECT_TRUE(holder->lock(0));
    EXPECT_TRUE(holder->lock(0));
    EXPECT_FALSE(waiter->lock(50));
  }
  EXPECT_TRUE(waiter->lock(0));
  waiter->unlock();
  EXPECT_FALSE(isFileExists(path(L"lock")));

  const WideString temporary = TempFile::createTempFile()->getFileName();
  EXPECT_FALSE(temporary.isEmpty());
  EXPECT_FALSE(isFileExists(temporary));
}

}  // namespace
}  // namespace zek
