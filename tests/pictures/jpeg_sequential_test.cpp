// A progressive JPEG's parts read from its coefficients written again as one sequential
// scan show exactly what a reading of the file itself shows, at natural size, enlarged
// and reduced, for every sampling and scan layout; files whose decode it would change,
// and files it cannot help, get none.

#include "files/read_only_file.h"
#include "pictures/read_control.h"
#include "pictures/readers/jpeg_sequential.h"
#include "pictures/view_reader.h"
#include "tests/pictures/opened_samples.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"


#include <gtest/gtest.h>

namespace ravnalo::testing {
namespace {

using pictures::JpegSequential;
using pictures::ViewRequest;

// Each comparison sends the same request down two paths that differ only in the prepared pointer,
// so a differing pixel can come only from the sequential form. The form is built once per sample
// from the opened file, then serves many views of it; the refusal test calls the build alone and
// expects null.
class JpegSequentialForm : public OpenedSamples {
protected:
    JpegSequentialForm() : OpenedSamples(QStringLiteral("jpg")) {}
    // A null sequential reads the part from the file itself. A failed reading is reported without
    // stopping the test, and the image is still returned.
    static QImage view(const files::ReadOnlyFile& file, const PictureView& view, QSize area,
                       const JpegSequential* sequential) {
        ViewRequest request{view, false, area};
        // The request holds a plain pointer, so the caller must keep the form alive until the
        // reading returns.
        request.prepared.jpeg = sequential;
        const LoadedPicture loaded =
            pictures::readOpenedView(file, QStringLiteral("karta"), request, Qt::white, nullptr);
        EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        return loaded.image;
    }
};

// Most sizes are no multiple of 8 or 16, so the last blocks are only partly filled: 701 is 87
// blocks of 8 and 5 pixels over. The 640 x 800 sample fills its blocks exactly and adds restart
// intervals.
TEST_F(JpegSequentialForm, APartFromItIsThePartFromTheFile) {
    const samples::JpegRecipe recipes[] = {
        {.width = 701, .height = 933, .progressive = true},
        {.width = 640, .height = 901, .lumaH = 2, .lumaV = 1, .progressive = true},
        {.width = 517, .height = 610, .lumaH = 1, .lumaV = 1, .progressive = true},
        {.width = 613, .height = 811, .colours = samples::JpegColours::Grey, .progressive = true},
        {.width = 600, .height = 777, .scanPerComponent = true},
        {.width = 333, .height = 444, .lumaH = 1, .lumaV = 2, .scanPerCoefficient = true},
        {.width = 640, .height = 800, .progressive = true, .restartRows = 2},
    };
    for (const samples::JpegRecipe& recipe : recipes) {
        SCOPED_TRACE(::testing::Message() << recipe.width << " x " << recipe.height);
        const files::ReadOnlyFile file = opened(samples::jpegFile(recipe));
        // The 0 lifts the size threshold, which would otherwise leave samples this small without a
        // form.
        const std::shared_ptr<const JpegSequential> sequential =
            JpegSequential::build(file, nullptr, 0);
        ASSERT_NE(sequential, nullptr);
        EXPECT_LE(sequential->bytes().size(), JpegSequential::kMostBytes);
        const int w = recipe.width;
        const int h = recipe.height;
        // Scale counts picture pixels per area pixel: at 0.25 an area of 160 x 120 shows 40 x 30
        // pixels, at 3 one of 100 x 90 spans 300 x 270. The second case ends exactly at the bottom
        // right corner, starting at (468, 722) in the 701 x 933 sample.
        const struct {
            PictureView view;
            QSize area;
        } cases[] = {
            {{0, 0, 1}, {200, 100}},
            {{w - 233, h - 211, 1}, {233, 211}},
            {{101, h / 2 - 3, 1}, {97, 1}},
            {{w - 1, 0, 1}, {1, h}},
            {{w / 3, h / 3, 0.25}, {160, 120}},
            {{w / 5, h / 2, 3}, {100, 90}},
            {{0, 0, 9.5}, {60, 80}},
        };
        for (const auto& c : cases) {
            const QImage fromSequential = view(file, c.view, c.area, sequential.get());
            // Two null images compare equal, so without this check a failure on both paths would
            // pass as a match.
            ASSERT_FALSE(fromSequential.isNull());
            // No tolerance is allowed: the same coefficients must decode to the same pixels.
            EXPECT_EQ(fromSequential, view(file, c.view, c.area, nullptr))
                << c.view.left << ", " << c.view.top << " at " << c.view.scale;
        }
    }
}

TEST_F(JpegSequentialForm, NoneOfFilesItWouldChangeOrCannotHelp) {
    const QByteArray progressive =
        samples::jpegFile({.width = 600, .height = 600, .progressive = true});
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"baseline", samples::jpegFile({.width = 600, .height = 600})},
        {"colour not in YCbCr", samples::jpegFile({.width = 600,
                                                   .height = 600,
                                                   .colours = samples::JpegColours::Rgb,
                                                   .progressive = true})},
        {"CMYK", samples::jpegFile({.width = 600,
                                    .height = 600,
                                    .colours = samples::JpegColours::Cmyk,
                                    .progressive = true})},
        // libjpeg smooths the blocks of unfinished coefficients, and warns of a file cut short.
        {"unfinished DC", samples::jpegFile({.width = 600, .height = 600, .unrefinedDc = true})},
        {"cut short", progressive.left(progressive.size() * 2 / 3)},
        {"no JPEG", samples::encoded(samples::pattern(600, 600), "png")},
    };
    // With the threshold at 0, a null here is owed to the file's content and not to its size.
    for (const auto& c : cases) {
        EXPECT_EQ(JpegSequential::build(opened(c.bytes), nullptr, 0), nullptr) << c.what;
    }
    // A small picture is decoded down to any part fast enough as it is.
    EXPECT_EQ(JpegSequential::build(opened(progressive), nullptr), nullptr);
    // Cancelled before the build starts, so the outcome does not depend on timing.
    ReadControl cancelled;
    cancelled.cancel();
    EXPECT_EQ(JpegSequential::build(opened(progressive), &cancelled, 0), nullptr);
    // The same bytes do give a form, so the two nulls before it come from the default threshold
    // and the cancelling.
    EXPECT_NE(JpegSequential::build(opened(progressive), nullptr, 0), nullptr);
}

} // namespace
} // namespace ravnalo::testing
