// Bytes become a picture file, opened through the function that the file dialog's
// choice leads to, in the corner's fit or (built with RAVNALO_FUZZ_WHOLE_FIT, as
// fuzz_picture_whole) the whole picture's. It must give either a picture of at most
// 638 x 478 in the area's format or the message for the user, never both and never
// neither. Built with RAVNALO_FUZZ_VIEW (fuzz_picture_view), the input's last eight
// bytes also name a view (any offset, a scale from 256 x enlarged to 256 x reduced or
// one that is no number), which an opened picture source reads: the view shown must be
// the one asked for clamped to the picture, the picture the size that view shows, and
// a view at natural size or enlarged read again from what the source keeps the same.

#include "pictures/picture_formats.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_source.h"
#include "pictures/readers/gif_index.h"
#include "pictures/readers/jpeg_sequential.h"
#include "pictures/readers/png_rows.h"
#include "pictures/view_geometry.h"
#include "pictures/view_reader.h"

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace {

#if defined(RAVNALO_FUZZ_WHOLE_FIT)
constexpr ravnalo::PictureFit kFit = ravnalo::PictureFit::Whole;
#elif !defined(RAVNALO_FUZZ_VIEW)
constexpr ravnalo::PictureFit kFit = ravnalo::PictureFit::Corner;
#endif

QString inputPath;

// Decoders warn about every damaged file; only a fatal message matters here.
void dropWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fuzz_picture: Qt fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

void fail(const char* breach, const ravnalo::LoadedPicture& loaded) {
    std::fprintf(stderr, "fuzz_picture: %s (image %dx%d format %d, error \"%s\")\n", breach,
                 loaded.image.width(), loaded.image.height(),
                 static_cast<int>(loaded.image.format()), qPrintable(loaded.error));
    std::abort();
}

// Qt's decoders carry no coverage instrumentation, so the fuzzer would see only this
// file's few branches. A counter per kind of outcome (the format, success and the
// size shown, the size the picture claims) lets it keep inputs that reach a new one;
// libFuzzer clears these counters before every run and reads them as coverage.
constexpr int kFormatKinds = 18;
constexpr int kResultKinds = 37;
constexpr int kClaimKinds = 65;
[[gnu::used, gnu::section("__libfuzzer_extra_counters")]] std::uint8_t
    outcomeCounters[kFormatKinds * kResultKinds * kClaimKinds];

int sizeClass(int pixels) {
    constexpr int kBounds[] = {2, 8, 64, 478, 638};
    int size = 0;
    while (size < 5 && pixels >= kBounds[size]) {
        ++size;
    }
    return size;
}

// 0 for a format the program refuses.
int allowedKind(const QByteArray& format) {
    const auto formats = ravnalo::pictures::acceptedFormats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (format == formats[i].name) {
            return 1 + static_cast<int>(i);
        }
    }
    return 0;
}

// The kind of file by our own list (Qt's reader would decode a header, and some files
// are made to cost it seconds), and the size the picture claims when it opened.
void noteOutcome(const std::uint8_t* data, std::size_t size, const ravnalo::LoadedPicture& loaded) {
    const QByteArrayView head(
        reinterpret_cast<const char*>(data),
        static_cast<qsizetype>(std::min<std::size_t>(size, ravnalo::pictures::kSniffBytes)));
    const ravnalo::pictures::PictureFormat* format = ravnalo::pictures::sniffFormat(head);
    int kind = format == nullptr ? 0 : allowedKind(format->name);
    if (kind == 0 && size > 0) {
        kind = 11 + data[0] % 7;
    }
    int claim = 0;
    if (loaded.fullSize.isValid()) {
        const QSize claimed = loaded.fullSize;
        claim = 1 + std::min(claimed.width() / 4096, 7) * 8 + std::min(claimed.height() / 4096, 7);
    }
    const int result = loaded.image.isNull() ? 0
                                             : 1 + sizeClass(loaded.image.width()) * 6 +
                                                   sizeClass(loaded.image.height());
    outcomeCounters[(kind * kResultKinds + result) * kClaimKinds + claim] = 1;
}

#if defined(RAVNALO_FUZZ_VIEW)
// What the preparation of a file makes (an index of a PNG's or a GIF's decoder states, a
// progressive JPEG's sequential scan), made at any size here, changes nothing a view
// shows: the same pixels, or the same refusal.
void expectTheSameFromWhatPreparationMakes(const ravnalo::PictureView& asked) {
    namespace pictures = ravnalo::pictures;
    QString reason;
    const std::optional<ravnalo::files::ReadOnlyFile> file =
        ravnalo::files::ReadOnlyFile::open(QFile::encodeName(inputPath), reason);
    if (!file) {
        return;
    }
    const auto png = pictures::PngIndex::build(*file, nullptr, 0);
    const auto gif = pictures::GifIndex::build(*file, nullptr, 0);
    const auto jpeg = pictures::JpegSequential::build(*file, nullptr, 0);
    if (!png && !gif && !jpeg) {
        return;
    }
    pictures::ViewRequest request{asked, false, ravnalo::areaOf(asked)};
    request.prepared = {png.get(), gif.get(), jpeg.get(), nullptr};
    const ravnalo::LoadedPicture prepared =
        pictures::readOpenedView(*file, inputPath, request, Qt::white, nullptr);
    const ravnalo::LoadedPicture plain = pictures::readOpenedView(
        *file, inputPath, {asked, false, ravnalo::areaOf(asked)}, Qt::white, nullptr);
    if (prepared.image != plain.image || prepared.error != plain.error) {
        fail("a view read with what preparation made that differs", prepared);
    }
}

// The view the input's last eight bytes name: three bytes of each offset, two of the
// scale, its first few codes for the values at the edges.
ravnalo::PictureView viewOf(const std::uint8_t* data, std::size_t size) {
    if (size < 8) {
        return {};
    }
    const std::uint8_t* v = data + size - 8;
    const auto offset = [](const std::uint8_t* b) { return int(b[0] | b[1] << 8 | b[2] << 16); };
    const int code = v[6] | v[7] << 8;
    constexpr double kEdges[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -1,
                                 0,
                                 1e-300,
                                 1e300,
                                 1,
                                 0.125};
    const double scale = code < 8 ? kEdges[code] : std::exp2((code - 32768) / 4096.0);
    return {offset(v), offset(v + 3), scale};
}
#endif

void removeInput() {
    ::unlink(QFile::encodeName(inputPath).constData());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own limits, not a caller's.
    qunsetenv("QT_IMAGEIO_MAXALLOC");
    qInstallMessageHandler(dropWarnings);
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    static QGuiApplication app(qtArgc, qtArgv);
    inputPath = QDir(QDir::tempPath())
                    .filePath(QStringLiteral("ravnalo-fuzz-picture-%1.png")
                                  .arg(QCoreApplication::applicationPid()));
    std::atexit(removeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray name = QFile::encodeName(inputPath);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size) || ::close(fd) != 0) {
        std::fprintf(stderr, "fuzz_picture: cannot write %s\n", name.constData());
        std::abort();
    }

#if defined(RAVNALO_FUZZ_VIEW)
    const ravnalo::PictureView asked = viewOf(data, size);
    QString error;
    const std::unique_ptr<ravnalo::PictureSource> source =
        ravnalo::PictureSource::open(QFile::encodeName(inputPath), error);
    if (source == nullptr) {
        std::fprintf(stderr, "fuzz_picture: cannot open %s: %s\n", qPrintable(inputPath),
                     qPrintable(error));
        std::abort();
    }
    const ravnalo::LoadedPicture loaded = source->read(asked, Qt::white);
    if (!loaded.image.isNull()) {
        const ravnalo::PictureView want = ravnalo::clampedView(asked, loaded.fullSize);
        if (!(loaded.view == want) || !(loaded.view.scale >= ravnalo::kLeastScale)) {
            fail("a view other than the one asked for, clamped", loaded);
        }
        if (loaded.image.size() != ravnalo::shownSize(loaded.view, loaded.fullSize)) {
            fail("a picture of another size than its view shows", loaded);
        }
        if (loaded.view.scale <= 1) {
            const ravnalo::LoadedPicture again = source->read(asked, Qt::white);
            if (again.image != loaded.image) {
                fail("a view read again that shows other pixels", again);
            }
        }
    }
    expectTheSameFromWhatPreparationMakes(asked);
#else
    const ravnalo::LoadedPicture loaded = ravnalo::readVisiblePicture(inputPath, Qt::white, kFit);
#endif
    noteOutcome(data, size, loaded);
    if (!loaded.image.isNull()) {
        if (!loaded.error.isEmpty()) {
            fail("both a picture and an error", loaded);
        }
        if (loaded.image.width() > ravnalo::kVisibleWidth ||
            loaded.image.height() > ravnalo::kVisibleHeight) {
            fail("a picture larger than the area", loaded);
        }
        if (loaded.image.format() != QImage::Format_RGB32) {
            fail("a picture not in Format_RGB32", loaded);
        }
        return 0;
    }
    const QString head =
        QStringLiteral("Datoteku nije moguće učitati kao sliku:\n") + inputPath + QLatin1Char('\n');
    if (!loaded.error.startsWith(head) || loaded.error.size() == head.size()) {
        fail("neither a picture nor a message with the file name and a reason", loaded);
    }
    return 0;
}
