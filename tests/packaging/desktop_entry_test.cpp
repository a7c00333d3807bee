// The desktop entry's MimeType list, which makes file managers offer Ravnalo under "Open
// with", against what the picture loader opens: every listed type must open, and every
// format the loader opens must be listed, judged by content as both the loader and the
// desktop's MIME database judge it. Beside the pictures, the lab file's own type, as the
// package registers it.

#include "labs/lab_json.h"
#include "pictures/picture_loader.h"
#include "tests/support/picture_samples.h"
#include "tests/support/sample_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "tests/support/test_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ravnalo {
namespace {

// The values of the entry's MimeType key.
QStringList listedTypes() {
    QFile entry(QStringLiteral(RAVNALO_DESKTOP_ENTRY));
    // A file that does not open is recorded as a failure, and the loop then ends at once, so the
    // caller gets an empty list.
    EXPECT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << RAVNALO_DESKTOP_ENTRY;
    QStringList types;
    bool inMainGroup = false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            // Each group header sets the flag anew, so a MimeType key under another group is
            // passed over.
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && line.startsWith("MimeType=")) {
            // 9 is the length of "MimeType=". Skipping empty parts allows for a closing semicolon:
            // "a;b;" gives two types, not three.
            types = line.mid(9).split(u';', Qt::SkipEmptyParts);
        }
    }
    return types;
}

// The file name has no extension, so only the content can show the format. The directory is shared
// by all calls and removed when the program ends.
bool loaderOpens(const QByteArray& bytes) {
    static const QTemporaryDir dir;
    const QString path = samples::writtenFile(QDir(dir.path()), QStringLiteral("uzorak"), bytes);
    return !path.isEmpty() && !readVisiblePicture(path).image.isNull();
}

// Only the bytes are handed over, so no file name can influence the answer.
QMimeType typeByContent(const QByteArray& bytes) {
    return QMimeDatabase().mimeTypeForData(bytes);
}

const QImage& picture() {
    static const QImage sample = samples::pattern(24, 16);
    return sample;
}

// The samples are plain functions, so the table can be built before main without encoding a
// picture; that happens when a test calls them.
struct ListedType {
    const char* mime;
    QByteArray (*sample)();
};

// GoogleTest finds this by argument type and prints the MIME name instead of the bytes of the
// struct.
void PrintTo(const ListedType& type, std::ostream* out) {
    *out << type.mime;
}

// One file of each listed type; the Netpbm family as a whole by its plain kind.
const ListedType kListed[] = {
    {"image/png", [] { return samples::encoded(picture(), "png"); }},
    {"image/jpeg", [] { return samples::encoded(picture(), "jpeg"); }},
    {"image/bmp", [] { return samples::encoded(picture(), "bmp"); }},
    {"image/gif", [] { return samples::gif(picture()); }},
    {"image/tiff", [] { return samples::encoded(picture(), "tiff"); }},
    {"image/webp", [] { return samples::encoded(picture(), "webp"); }},
    {"image/x-portable-bitmap", [] { return samples::encoded(picture(), "pbm"); }},
    {"image/x-portable-graymap", [] { return samples::encoded(picture(), "pgm"); }},
    {"image/x-portable-pixmap", [] { return samples::encoded(picture(), "ppm"); }},
    {"image/x-portable-anymap", [] { return samples::plainNetpbm(picture(), '3'); }},
    {"image/vnd.microsoft.icon", [] { return samples::encoded(picture(), "ico"); }},
};

// The lab file's type: no picture, so none of the table's.
constexpr const char* kLabType = "application/x-ravnalo";

TEST(DesktopEntry, ListsEachTypeOfTheTableOnce) {
    const QStringList listed = listedTypes();
    QStringList table{QString::fromLatin1(kLabType)};
    for (const ListedType& type : kListed) {
        table << QString::fromLatin1(type.mime);
    }
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size())
        << listed.join(u';').toStdString();
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
              QSet<QString>(table.begin(), table.end()))
        << listed.join(u';').toStdString();
}

// The package's type definition gives lab files, by the suffix the program saves them with,
// the type the entry lists, with an icon of their own.
TEST(DesktopEntry, TheLabTypeIsRegisteredForTheLabSuffix) {
    QFile xml(QStringLiteral(RAVNALO_MIME_TYPES));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << RAVNALO_MIME_TYPES;
    QXmlStreamReader reader(&xml);
    QString type;
    QStringList globs;
    QString icon;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == u"mime-type") {
            type = reader.attributes().value("type").toString();
        } else if (reader.name() == u"glob") {
            globs << reader.attributes().value("pattern").toString();
        } else if (reader.name() == u"icon") {
            icon = reader.attributes().value("name").toString();
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(type, kLabType);
    EXPECT_EQ(globs, QStringList{QStringLiteral("*.") + labs::kLabSuffix});
    EXPECT_EQ(icon, QString(kLabType).replace(u'/', u'-'));
}

class DesktopEntryType : public ::testing::TestWithParam<ListedType> {};

TEST_P(DesktopEntryType, OpensAndIsThatTypeByContent) {
    const QByteArray bytes = GetParam().sample();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(loaderOpens(bytes));
    const QMimeType type = typeByContent(bytes);
    // The content may be recognised as a more specific type than the listed one: the sample for
    // image/x-portable-anymap is of kind P3, which is a pixmap, and passes because pixmap inherits
    // anymap.
    EXPECT_TRUE(type.inherits(QString::fromLatin1(GetParam().mime))) << type.name().toStdString();
    // A desktop matches the canonical name, not an alias.
    EXPECT_EQ(QMimeDatabase().mimeTypeForName(GetParam().mime).name(), GetParam().mime);
}

// MIME names contain slashes and hyphens, which GoogleTest does not accept in test names, hence
// the conversion.
INSTANTIATE_TEST_SUITE_P(Table, DesktopEntryType, ::testing::ValuesIn(kListed),
                         [](const auto& info) { return testing::asTestName(info.param.mime); });

TEST(DesktopEntry, ListsEveryFormatTheLoaderOpens) {
    QList<QPair<QByteArray, QByteArray>> files; // what, bytes
    // The formats are asked of Qt at run time, so an image plugin added to the installation is
    // covered without a change here.
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        files.append({format, samples::encoded(picture(), format.constData())});
    }
    files.append({"gif", samples::gif(picture())});
    for (const char kind : {'1', '2', '3'}) {
        files.append({QByteArray("plain P") + kind, samples::plainNetpbm(picture(), kind)});
    }
    // Samples that do not depend on Qt's list of writable formats, which need not contain these.
    files.append({"svg", samples::svgDrawing()});
    files.append({"icns", samples::icnsIcon()});

    const QStringList listed = listedTypes();
    int opened = 0;
    for (const auto& [what, bytes] : files) {
        // What could not be encoded, or what the loader refuses, needs no entry in the list and is
        // not counted.
        if (bytes.isEmpty() || !loaderOpens(bytes)) {
            continue;
        }
        ++opened;
        const QMimeType type = typeByContent(bytes);
        // A listed parent type covers its descendants, so the exact type found need not be listed
        // itself.
        const bool covered =
            std::any_of(listed.begin(), listed.end(),
                        [&type](const QString& name) { return type.inherits(name); });
        EXPECT_TRUE(covered) << what.constData() << " opens as " << type.name().toStdString()
                             << ", which the desktop entry does not list";
    }
    // Without this bound the test would pass with every file skipped. At least 11 must open, the
    // number of rows in kListed.
    EXPECT_GE(opened, static_cast<int>(std::size(kListed))) << "the samples stopped opening";
}

} // namespace
} // namespace ravnalo
