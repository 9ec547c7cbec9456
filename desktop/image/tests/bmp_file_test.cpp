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
#include <QImage>
#include <QTemporaryDir>

#include "desktop/image/bmp_encoder.h"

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
std::string SaveError(const std::function<void()>& save) {
  try {
    save();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

std::string SaveError(const QString& path, const QByteArray& bytes) {
  return SaveError([&] { risk::SaveBmpFile(path, bytes); });
}

// Every pixel different from its neighbours, so that a row out of place shows.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 13 + x / 3) & 0xFF, (x ^ y) & 0xFF));
  return image;
}

// Both saves, given bytes and given an image, at a path: the failures must be the same.
struct Saver {
  const char* name;
  std::function<void(const QString&)> save;
};
const Saver kSavers[] = {
    {"bytes", [](const QString& path) { risk::SaveBmpFile(path, QByteArray(1 << 20, 'x')); }},
    {"image", [](const QString& path) { risk::SaveBmpFile(path, Pattern(600, 500), 32); }},
};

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
  for (const Saver& saver : kSavers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(saver.name) + ", " + c.name);
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      const QString path = c.prepare(dir);
      const QStringList before = Entries(dir.path());

      EXPECT_EQ(SaveError([&] { saver.save(path); }), "Cannot create file " + path.toStdString());
      EXPECT_EQ(Entries(dir.path()), before);
      if (QFileInfo(path).isDir()) {
        EXPECT_TRUE(Entries(path).isEmpty());
      }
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
  for (const Saver& saver : kSavers) {
    SCOPED_TRACE(saver.name);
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
    const std::string error = SaveError([&] { saver.save(path); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(error, "Stream write error");
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_EQ(Entries(dir.path()), QStringList{"shot.bmp"});
  }
}

// The image's file is EncodeBmp's bytes whatever the block boundaries fall on: rows filling
// many blocks, one row wider than a block, rows that leave part of a block unused.
TEST(SaveBmpFile, ImageFileHoldsTheEncodedBytes) {
  const struct {
    int width, height, bitsPerPixel;
  } cases[] = {
      {792, 573, 32}, {301, 200, 24}, {20000, 3, 32}, {97, 50, 16},
      {97, 50, 8},    {33, 5, 4},     {33, 5, 1},     {1, 1, 32},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("shot.bmp");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                 std::to_string(c.bitsPerPixel));
    const QImage image = Pattern(c.width, c.height);
    risk::SaveBmpFile(path, image, c.bitsPerPixel);
    EXPECT_EQ(ReadAll(path), risk::EncodeBmp(image, c.bitsPerPixel));
    EXPECT_EQ(Entries(dir.path()), QStringList{"shot.bmp"});
  }
}

}  // namespace
