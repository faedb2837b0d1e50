// The backup archive: round trips, the exact layout, hand-built archives and
// damaged ones, which must leave the Data folder untouched.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "admin/archive.h"
#include "admin/backup_files.h"
#include "store/error.h"

namespace admin {
namespace {

// A missing file reads as "<missing>", so it can never match an expected empty file.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // ASSERT_TRUE in a void helper returns only from put, not from the test.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Little-endian two's complement: int32(5) is 05 00 00 00 and int32(−1) is FF FF FF FF.
QByteArray int32(qint32 v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((static_cast<quint32>(v) >> (8 * i)) & 0xFF);
  return b;
}

// Level 9 gives streams the 78 DA header that the first test checks.
QByteArray zlibStream(const QByteArray& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  QByteArray out(static_cast<qsizetype>(length), '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.constData()),
            static_cast<uLong>(data.size()), 9);
  out.resize(static_cast<qsizetype>(length));
  return out;
}

// One record as the format lays it out, built without our writer.
QByteArray record(const QByteArray& name, const QByteArray& data) {
  // Each record is the name length, the name bytes, the uncompressed size and then the zlib
  // stream.
  return int32(static_cast<qint32>(name.size())) + name + int32(static_cast<qint32>(data.size())) + zlibStream(data);
}

std::map<QString, QByteArray> folderContents(const QString& folder) {
  std::map<QString, QByteArray> files;
  // Only top-level files, hidden ones included, are listed, so Sub/Inner.dbf never appears in a
  // snapshot.
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
    files[name] = readAll(folder + "/" + name);
  return files;
}

class ArchiveTest : public ::testing::Test {
 protected:
  // Five files sit directly in Data, one of them empty, and one more sits in a sub-folder. The
  // archive is kept outside the program folder.
  void SetUp() override {
    program = dir.path() + "/Varnela";
    data = program + "/Data";
    put(data + "/CapNote.dbf", QByteArray(3000, 'c'));
    put(data + "/Gestiuni.dbf", QByteArray::fromHex("03 7e 0c 0a") + QByteArray(50000, 'g'));
    put(data + "/Gestiuni.mdx", QByteArray(4096, '\x01'));
    put(data + "/Varnela2.ini", "[INDEX]\r\nIDCAP=5\r\n");
    put(data + "/Empty.dbf", QByteArray());
    put(data + "/Sub/Inner.dbf", "not stored");
    archive = dir.path() + "/backup.vrz";
  }
  void backup() {
    // Progress reports are ignored.
    saveBackup(archive, backupSources(program), [](int, int) {});
  }
  void restore() {
    restoreBackup(archive, program, [](int, int) {});
  }

  QTemporaryDir dir;
  QString program, data, archive;
};

TEST_F(ArchiveTest, BackupStoresTheDataFilesOnlyWithTheirNames) {
  backup();
  QByteArray bytes = readAll(archive);
  // The count is 5, so the file in the sub-folder is not stored.
  EXPECT_EQ(bytes.left(4), int32(5));
  // Walk the records by hand: name, size, a zlib stream starting 78 DA.
  QStringList names;
  z_stream stream{};
  qsizetype at = 4;
  // After the name, at skips the size field and lands on the stream. inflate stops at the end of
  // that stream, and avail_in tells where the next record starts.
  for (int i = 0; i < 5; ++i) {
    qint32 length = qFromLittleEndian<qint32>(bytes.constData() + at);
    names << QString::fromLatin1(bytes.mid(at + 4, length));
    at += 4 + length + 4;
    EXPECT_EQ(bytes.mid(at, 2), QByteArray::fromHex("78da"));
    inflateInit(&stream);
    // 1 MiB is ample for the largest stored file, 50004 bytes.
    QByteArray sink(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(bytes.data() + at);
    stream.avail_in = static_cast<uInt>(bytes.size() - at);
    stream.next_out = reinterpret_cast<Bytef*>(sink.data());
    stream.avail_out = static_cast<uInt>(sink.size());
    ASSERT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    at = bytes.size() - stream.avail_in;
    inflateEnd(&stream);
  }
  // The last stream ends exactly at the end of the archive.
  EXPECT_EQ(at, bytes.size());
  names.sort();
  EXPECT_EQ(names, QStringList({"Data\\CapNote.dbf", "Data\\Empty.dbf", "Data\\Gestiuni.dbf", "Data\\Gestiuni.mdx",
                                "Data\\Varnela2.ini"}));
}

TEST_F(ArchiveTest, RestoreGivesByteIdenticalFilesAndDropsNewOnes) {
  // When an Arhiva folder exists, the backup also stores its files, and restore brings the deleted
  // one back.
  put(program + "/Arhiva/old.txt", "archived");
  backup();
  auto before = folderContents(data);
  put(data + "/Added.dbf", "after the backup");
  put(data + "/Gestiuni.dbf", "changed");
  QFile::remove(program + "/Arhiva/old.txt");
  restore();
  // Added.dbf is gone and Gestiuni.dbf is back to its archived bytes.
  EXPECT_EQ(folderContents(data), before);
  EXPECT_EQ(readAll(program + "/Arhiva/old.txt"), "archived");
  EXPECT_EQ(readAll(data + "/Empty.dbf"), "");
  EXPECT_EQ(readAll(data + "/Sub/Inner.dbf"), "not stored");  // sub-folders are left alone
  // Restore leaves no other folder, staging included, in the program folder.
  EXPECT_EQ(QDir(program).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Arhiva", "Data"}));
}

TEST_F(ArchiveTest, HandBuiltArchiveRestores) {
  // The ini holds a byte above 0x7F and is compared byte for byte.
  QByteArray ini =
      "[SETARI]\r\nDENUMIRE=\xAA"
      "coala\r\n";
  // Built with record(), so the archive does not depend on saveBackup's writer.
  put(archive, int32(3) + record("Data\\Note.dbf", QByteArray(70000, 'n')) + record("Data\\Varnela2.ini", ini) +
                   record("Arhiva\\vechi.vrz", "x"));
  restore();
  // The files that were in Data before (CapNote.dbf and the rest) are gone, because restore
  // replaces the folder's top-level files with the archive's.
  EXPECT_EQ(folderContents(data),
            (std::map<QString, QByteArray>{{"Note.dbf", QByteArray(70000, 'n')}, {"Varnela2.ini", ini}}));
  EXPECT_EQ(readAll(program + "/Arhiva/vechi.vrz"), "x");  // Arhiva created when missing
}

TEST_F(ArchiveTest, DamagedArchivesLeaveTheDataFolderUntouched) {
  backup();
  const QByteArray good = readAll(archive);
  const qint32 firstNameLength = qFromLittleEndian<qint32>(good.constData() + 4);
  // The offset covers the count, the name length, the name and the size field.
  const qsizetype firstStream = 4 + 4 + firstNameLength + 4;
  QByteArray flipped = good;
  flipped[firstStream + 20] = static_cast<char>(flipped[firstStream + 20] ^ 0x55);
  // The name length 13 matches "Data\\Huge.dbf", and the stream inflates to 4 bytes against
  // 2,000,000,000 declared.
  QByteArray hugeSize = int32(1) + int32(13) + "Data\\Huge.dbf" + int32(2000000000) + zlibStream("tiny");
  // The stream inflates to 4 bytes, but the record declares 5.
  QByteArray wrongSize = int32(1) + int32(12) + "Data\\Bad.dbf" + int32(5) + zlibStream("four");
  struct Case {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"cut in the count", good.left(2)},
      {"cut in a header", good.left(6)},
      {"cut in a name", good.left(10)},
      {"cut in a stream", good.left(firstStream + 10)},
      {"cut after a record", good.left(good.size() - 3)},
      {"flipped byte in a stream", flipped},
      {"dot-dot name", int32(1) + record("Data\\..\\evil.dbf", "x")},
      {"absolute name", int32(1) + record("/etc/evil", "x")},
      {"other prefix", int32(1) + record("Program\\varnela", "x")},
      {"forward slash", int32(1) + record("Data\\sub/evil", "x")},
      {"negative count", int32(-1)},
      {"negative name length", int32(1) + int32(-5)},
      {"huge declared size", hugeSize},
      {"declared size too large", wrongSize},
      {"no files", int32(0)},
  };
  // Every case must throw an ArchiveError that names the archive file, and must leave Data, the
  // program folder and paths outside it unchanged.
  const auto before = folderContents(data);
  for (const auto& c : cases) {
    put(archive, c.bytes);
    try {
      restore();
      ADD_FAILURE() << c.what << ": restored";
    } catch (const ArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find("backup.vrz"), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(folderContents(data), before) << c.what;
    EXPECT_FALSE(QFile::exists(dir.path() + "/etc/evil")) << c.what;
    EXPECT_FALSE(QFile::exists(program + "/evil.dbf")) << c.what;
    // No Arhiva or staging folder may be left behind.
    EXPECT_EQ(QDir(program).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Data"})) << c.what;
  }
}

TEST_F(ArchiveTest, RandomDamageNeverCrashes) {
  backup();
  const QByteArray good = readAll(archive);
  // A fixed seed makes the 300 rounds repeat from run to run.
  QRandomGenerator random(7);
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes = good;
    // One to four random bytes are changed, and then the archive is cut to a random length from 0
    // to its full size.
    for (int flips = 1 + random.bounded(4); flips > 0; --flips) {
      qsizetype at = random.bounded(bytes.size());
      bytes[at] = static_cast<char>(random.bounded(256));
    }
    put(archive, bytes.left(random.bounded(bytes.size() + 1)));
    try {
      restore();
    } catch (const std::exception&) {
    }
  }
}

TEST_F(ArchiveTest, AFailedBackupLeavesNoArchive) {
  put(archive, "the old archive");
  std::vector<ArchiveSource> files = backupSources(program);
  // The source file does not exist, so the backup throws part-way through writing.
  files.push_back({"Data\\Gone.dbf", data + "/Gone.dbf"});
  EXPECT_THROW(saveBackup(archive, files, [](int, int) {}), store::StoreError);
  EXPECT_EQ(readAll(archive), "the old archive");
  // No temporary file is left beside the archive.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"backup.vrz"}));
}

}  // namespace
}  // namespace admin

namespace admin {
namespace {

// A restore stopped after each of its moves, as a crash or power cut would
// stop it: the next start finishes it (or puts the old files back when it
// cannot), and leaves no staging folder behind.
class InterruptedRestoreTest : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    backup();
    // restored is what the archive holds, and old is the changed folder that now includes
    // Added.dbf.
    restored = folderContents(data);
    put(data + "/Gestiuni.dbf", "changed after the backup");
    put(data + "/Added.dbf", "added after the backup");
    old = folderContents(data);
  }
  // Runs the restore in a child process that ends right after move `stop`;
  // true when it got there.
  bool restoreStoppingAfter(int stop) {
    // The child calls _exit, so its copy of the QTemporaryDir never runs its destructor and
    // removes the folder the parent still uses.
    pid_t child = fork();
    if (child == 0) {
      restoreBackup(
          archive, program, [](int, int) {},
          [stop](int move) {
            // Exit 0 means the child stopped after move `stop`. Exit 3 means the restore ran to
            // its end without reaching it.
            if (move == stop) _exit(0);
          });
      _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  QStringList stagingFolders() const {
    return QDir(program).entryList({QString(kStagingPrefix) + "*"}, QDir::Dirs | QDir::NoDotAndDotDot);
  }
  std::map<QString, QByteArray> restored, old;
};

TEST_F(InterruptedRestoreTest, EveryStopIsFinishedAtTheNextStart) {
  int stop = 0;
  // The loop ends at the first stop the restore never reaches.
  for (; restoreStoppingAfter(stop); ++stop) {
    SCOPED_TRACE(stop);
    // Every stop leaves exactly one staging folder for recovery to find.
    ASSERT_EQ(stagingFolders().size(), 1u);
    const RestoreRecovery recovery = recoverInterruptedRestore(program);
    EXPECT_FALSE(recovery.unresolved);
    ASSERT_EQ(recovery.messages.size(), 1);
    EXPECT_TRUE(recovery.messages[0].contains("terminata")) << recovery.messages[0].toStdString();
    EXPECT_EQ(folderContents(data), restored);
    EXPECT_TRUE(stagingFolders().isEmpty());
    // Writing the old files back, Added.dbf included, resets Data for the next round.
    for (const auto& [name, bytes] : old) put(data + "/" + name, bytes);  // the next round starts from the old files
  }
  EXPECT_EQ(stop, 11);  // six files aside, five in
  // The child for the last stop ran the restore to its end, so Data holds the archive's files.
  EXPECT_EQ(folderContents(data), restored);
}

TEST_F(InterruptedRestoreTest, AMissingRestoredFileMeansTheOldFilesGoBack) {
  ASSERT_TRUE(restoreStoppingAfter(7));  // the old files aside, one restored file in
  const QString staging = program + "/" + stagingFolders().at(0);
  // The files still staged after that stop depend on the move order, so three names are tried.
  ASSERT_TRUE(QFile::remove(staging + "/Data/Varnela2.ini") || QFile::remove(staging + "/Data/Gestiuni.dbf") ||
              QFile::remove(staging + "/Data/CapNote.dbf"));
  const RestoreRecovery recovery = recoverInterruptedRestore(program);
  EXPECT_FALSE(recovery.unresolved);
  ASSERT_EQ(recovery.messages.size(), 1);
  EXPECT_TRUE(recovery.messages[0].contains("anulata")) << recovery.messages[0].toStdString();
  // The old files, Added.dbf included, are back.
  EXPECT_EQ(folderContents(data), old);
  EXPECT_TRUE(stagingFolders().isEmpty());
}

TEST_F(InterruptedRestoreTest, StopBeforeTheFirstMoveChangesNothing) {
  // A staging folder with unpacked files only, where nothing has been moved yet.
  put(program + "/" + kStagingPrefix + "abc123/Data/Gestiuni.dbf", "unpacked only");
  const RestoreRecovery recovery = recoverInterruptedRestore(program);
  ASSERT_EQ(recovery.messages.size(), 1);
  EXPECT_TRUE(recovery.messages[0].contains("neschimbate"));
  EXPECT_EQ(folderContents(data), old);
  EXPECT_TRUE(stagingFolders().isEmpty());
}

// A plan whose files are neither where it left them nor where it put them:
// nothing is deleted and the message names the staging folder.
TEST_F(InterruptedRestoreTest, AnUnfinishableRestoreKeepsEveryFile) {
  ASSERT_TRUE(restoreStoppingAfter(7));
  const QString staging = program + "/" + stagingFolders().at(0);
  // A new file where an old one must go back: neither way can be completed.
  QDir kept(staging + "/kept/Data");
  // The name of one old file that was set aside under kept/Data.
  const QString blocked = kept.entryList(QDir::Files).at(0);
  put(data + "/" + blocked, "in the way");
  QDir moveIn(staging + "/Data");
  // Emptying the staged Data folder leaves nothing to move forward.
  for (const QString& name : moveIn.entryList(QDir::Files)) QFile::remove(moveIn.filePath(name));
  const RestoreRecovery recovery = recoverInterruptedRestore(program);
  EXPECT_TRUE(recovery.unresolved);
  ASSERT_EQ(recovery.messages.size(), 1);
  EXPECT_TRUE(recovery.messages[0].contains(QDir::toNativeSeparators(staging))) << recovery.messages[0].toStdString();
  // The set-aside old file is still in the staging folder.
  EXPECT_TRUE(QFileInfo::exists(kept.filePath(blocked)));
}

}  // namespace
}  // namespace admin
