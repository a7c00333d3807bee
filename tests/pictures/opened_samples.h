#pragma once
// A fixture for the tests of what a source's preparation builds: sample bytes written to
// a file of their own and opened as the readers take a file.

#include "files/read_only_file.h"
#include "tests/support/sample_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace ravnalo::testing {

class OpenedSamples : public ::testing::Test {
protected:
    explicit OpenedSamples(QString suffix) : suffix_(std::move(suffix)) {}

    // The bytes as a file "karta<n>.<suffix>", opened.
    files::ReadOnlyFile opened(const QByteArray& bytes) {
        const QString name = samples::writtenFile(
            QDir(dir_.path()), QStringLiteral("karta%1.%2").arg(++files_).arg(suffix_), bytes);
        EXPECT_FALSE(name.isEmpty());
        QString reason;
        std::optional<files::ReadOnlyFile> read =
            files::ReadOnlyFile::open(QFile::encodeName(name), reason);
        EXPECT_TRUE(read.has_value()) << reason.toStdString();
        return std::move(*read);
    }

    QTemporaryDir dir_;

private:
    QString suffix_;
    int files_ = 0;
};

} // namespace ravnalo::testing
