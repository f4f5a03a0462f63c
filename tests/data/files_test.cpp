/*
 * Checks CopyFileBytes and DeleteFileIfExists: bytes including a leading NUL survive the copy, a
 * read-only file is still deleted, and deleting a missing file or copying from a missing source
 * throws nothing and leaves no target behind.
 */
#include "data/files.h"
#include "support/clinic_test.h"

#include <QDir>
#include <QFile>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

TEST_F(ClinicTest, FilesAreCopiedAndDeleted)
{
    const QString source = QDir(home()).filePath("source.bin");
    const QString target = QDir(home()).filePath("target.bin");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit length 7 keeps the NUL byte, which would otherwise end the literal.
    file.write(QByteArray("\x00\x01photo", 7));
    file.close();

    CopyFileBytes(source, target);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("\x00\x01photo", 7));
    copy.close();

    QFile::setPermissions(target, QFile::ReadOwner);
    DeleteFileIfExists(target);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_NO_THROW(DeleteFileIfExists(target));
    EXPECT_NO_THROW(CopyFileBytes(QDir(home()).filePath("missing"), target));
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
