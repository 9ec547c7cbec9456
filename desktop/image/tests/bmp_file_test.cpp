#include "desktop/image/bmp_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The message the save fails with, or "" when it succeeds.
std::string SaveError(const QString& path, const QByteArray& bytes) {
  try {
    risk::SaveBmpFile(path, bytes);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

TEST(SaveBmpFile, CreatesAndReplacesWholeFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("shot.bmp");

  risk::SaveBmpFile(path, QByteArray(1000, 'a'));
  EXPECT_EQ(ReadAll(path), QByteArray(1000, 'a'));

  // A shorter file over a longer one leaves nothing of the old tail.
  risk::SaveBmpFile(path, QByteArray("BMnew"));
  EXPECT_EQ(ReadAll(path), QByteArray("BMnew"));
  EXPECT_EQ(Entries(dir.path()), QStringList{"shot.bmp"});
}

// Paths that cannot be created: the message names the path and the folder is left as it was.
TEST(SaveBmpFile, CannotCreate) {
  struct Case {
    const char* name;
    std::function<QString(QTemporaryDir&)> prepare;  // returns the path to save to
  };
  const Case cases[] = {
      {"missing folder", [](QTemporaryDir& d) { return d.filePath("missing/shot.bmp"); }},
      {"folder target",
       [](QTemporaryDir& d) {
         QDir(d.path()).mkdir("shot.bmp");
         return d.filePath("shot.bmp");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = c.prepare(dir);
    const QStringList before = Entries(dir.path());

    EXPECT_EQ(SaveError(path, QByteArray(100, 'x')), "Cannot create file " + path.toStdString());
    EXPECT_EQ(Entries(dir.path()), before);
    if (QFileInfo(path).isDir()) {
      EXPECT_TRUE(Entries(path).isEmpty());
    }
  }
}

// Without write access to the folder no temporary file can be made; the file there survives.
TEST(SaveBmpFile, ReadOnlyFolderKeepsItsFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("shot.bmp");
  WriteAll(path, "old");
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const std::string error = SaveError(path, QByteArray(100, 'x'));
  QFile::setPermissions(dir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(error, "Cannot create file " + path.toStdString());
  EXPECT_EQ(ReadAll(path), QByteArray("old"));
  EXPECT_EQ(Entries(dir.path()), QStringList{"shot.bmp"});
}

// A write that fails part-way, as on a full disk: the process's file size limit makes the
// kernel refuse the bytes beyond it (EFBIG), which reaches the same write path as ENOSPC.
TEST(SaveBmpFile, WriteFailureKeepsTheOldFileAndLeavesNoTemporary) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("shot.bmp");
  WriteAll(path, "old");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error = SaveError(path, QByteArray(1 << 20, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(error, "Stream write error");
  EXPECT_EQ(ReadAll(path), QByteArray("old"));
  EXPECT_EQ(Entries(dir.path()), QStringList{"shot.bmp"});
}

}  // namespace
