// Writes the pixels of pictures as C++ arrays for icon_pixels.h, so that the program shows
// its icons, and the picture Qt's Fusion style frames group boxes with, without reading a
// picture file: reading any makes Qt load and ask every image-format plugin.
// Usage: make_icon_pixels OUTPUT.cpp NAME=FILE ...
// A FILE in Qt's own resources (":/...") also gets NAME + "Stamp", its path, size and time
// stamp, and may be missing: its picture is then empty, and the program does without it.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <cstdio>

namespace {

struct Generated {
    QByteArray arrays;      // in an unnamed namespace
    QByteArray definitions; // what icon_pixels.h declares
};

bool addPicture(Generated& out, const QByteArray& name, const QString& file) {
    const bool fromQt = file.startsWith(u':');
    const QFileInfo info(file);
    QImage image;
    if (fromQt && !info.exists()) {
        std::fprintf(stderr, "make_icon_pixels: warning: Qt has no %s\n", qPrintable(file));
    }
    if ((info.exists() || !fromQt) && !image.load(file)) {
        std::fprintf(stderr, "make_icon_pixels: cannot read %s\n", qPrintable(file));
        return false;
    }
    const bool opaque = !image.hasAlphaChannel();
    image = image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);

    const QByteArray array = "k" + name.left(1).toUpper() + name.mid(1) + "Pixels";
    out.arrays += "// " + file.toUtf8() + "\nconstexpr quint32 " + array + "[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.arrays += (x + y * image.width()) % 8 == 0 ? "\n    " : " ";
            out.arrays += "0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + ",";
        }
    }
    out.arrays += image.isNull() ? "0};\n\n" : "\n};\n\n";

    out.definitions += "const IconPixels " + name + "{" + QByteArray::number(image.width()) + ", " +
                       QByteArray::number(image.height()) + ", " + (opaque ? "true" : "false") +
                       ", " + array + "};\n";
    if (fromQt) {
        const qint64 bytes = info.exists() ? info.size() : -1;
        const qint64 modified = info.exists() ? info.lastModified().toSecsSinceEpoch() : -1;
        out.definitions += "const ResourceStamp " + name + "Stamp{\"" + file.toUtf8() + "\", " +
                           QByteArray::number(bytes) + ", " + QByteArray::number(modified) + "};\n";
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt's own resources come with QtWidgets, which only a use of it links in.
    if (QWidget::staticMetaObject.className() == nullptr) {
        return 1;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp NAME=FILE ...\n", argv[0]);
        return 2;
    }
    Generated generated;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(u'=');
        if (equals <= 0) {
            std::fprintf(stderr, "make_icon_pixels: expected NAME=FILE, got %s\n", argv[i]);
            return 2;
        }
        if (!addPicture(generated, argument.left(equals).toUtf8(), argument.mid(equals + 1))) {
            return 1;
        }
    }
    const QByteArray text = "// Made by make_icon_pixels from the files named below; not to be "
                            "edited.\n#include \"forms/icon_pixels.h\"\n\n"
                            "namespace ravnalo::icon_pixels {\n\nnamespace {\n\n" +
                            generated.arrays + "} // namespace\n\n" + generated.definitions +
                            "\n} // namespace ravnalo::icon_pixels\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() ||
        !out.flush()) {
        std::fprintf(stderr, "make_icon_pixels: cannot write %s\n", argv[1]);
        out.remove();
        return 1;
    }
    return 0;
}
