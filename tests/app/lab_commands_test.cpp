// The built program's lab commands without a window: "--izvjestaj LAB OUT.pdf" writes a PDF
// whose text (read back by poppler's pdftotext) holds the student's name with its Croatian
// letters and the very counts of the CSV, in embedded fonts, with a scale bar true to length
// on paper (measured on the page rendered by pdftoppm); "--razred OUT.csv LAB ..." pools a
// class; a bad lab ends with its reason and status 1, writing nothing.

#include "core/record/lab_record.h"
#include "core/walk/lab_state.h"
#include "labs/file_digest.h"
#include "labs/lab_json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace ravnalo {
namespace {

struct Ran {
    int status = -1;
    QString out;
    QString err;
};

Ran run(const QStringList& arguments, const QString& program = QStringLiteral(RAVNALO_PROGRAM)) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display: the commands must need none.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_RUNTIME_DIR", QStringLiteral(RAVNALO_RUNTIME));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Ran result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// The picture: pale yellow, 1000 x 600, a grey coast across it.
QImage paleCoast() {
    QImage image(1000, 600, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 190));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(160, 160, 160), 3));
    painter.drawLine(0, 300, 1000, 320);
    return image;
}

// A pass of `points` points from x = 5 to 995 along a row.
PassRecord pass(std::int16_t ruler, int points, int y) {
    PassRecord made{ruler, {}, 1.0};
    for (int k = 0; k < points; ++k) {
        made.points.push_back(PicturePixel{5 + 990 * k / (points - 1), y + (k % 3) * 7});
    }
    return made;
}

class LabCommands : public ::testing::Test {
protected:
    // A student's lab over the picture in the test's folder: three passes, a scale of
    // 2.5 m a pixel.
    QString writeLab(const QString& name, const std::string& student, int lastPoints) {
        const QString picture = dir_.filePath("obala.png");
        if (!QFileInfo::exists(picture)) {
            EXPECT_TRUE(paleCoast().save(picture));
        }
        QString reason;
        const std::optional<LabFile> digest = labs::digestFile(QFile::encodeName(picture), reason);
        EXPECT_TRUE(digest) << reason.toStdString();
        LabContents lab;
        lab.student = student;
        lab.saved = "2026-12-24T10:00:00Z";
        lab.current.origin.kind = PictureOrigin::Kind::File;
        lab.current.origin.file = LabFile{"obala.png", digest->bytes, digest->sha256};
        FinishedMeasurement& m = lab.current.record;
        m.picture = MeasuredPicture{"obala.png", 1000, 600, 1};
        m.scale = MapScale{2.5, true};
        m.passes = {pass(200, 6, 250), pass(66, 16, 300), pass(22, lastPoints, 350)};
        lab.walk =
            LabWalk{PassMode::Idle, false, 3, 16, static_cast<std::int16_t>(lastPoints), true, {}};
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(labs::labJson(lab, QStringLiteral("Ravnalo")));
        labs_[name] = lab;
        return path;
    }

    QTemporaryDir dir_;
    std::map<QString, LabContents> labs_;
};

TEST_F(LabCommands, TheReportsTextHoldsTheCsvsCountsAndItsBarIsTrueToLength) {
    const QString lab = writeLab("ana.ravnalo", "Ana Đurđević-Šimić", 48);
    const QString pdf = dir_.filePath("izvjestaj.pdf");
    const Ran report = run({"--izvjestaj", lab, pdf});
    ASSERT_EQ(report.status, 0) << report.err.toStdString();
    EXPECT_TRUE(report.err.isEmpty()) << report.err.toStdString();

    // The text, as a reader of the PDF gets it.
    const Ran text = run({"-layout", pdf, "-"}, QStringLiteral("pdftotext"));
    ASSERT_EQ(text.status, 0) << "pdftotext: " << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QString::fromUtf8("Učenik: Ana Đurđević-Šimić")))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QString::fromUtf8("Richardsonov pravac: D = ")));
    // Each pass's points and segments as the CSV has them.
    const std::vector<MeasurementParts> parts = labMeasurements(labs_["ana.ravnalo"]);
    const QString csv = QString::fromStdString(recordCsv(parts, {}, false, ","));
    const QStringList csvLines = csv.split('\n');
    const qsizetype header =
        csvLines.indexOf(QRegularExpression(QString::fromUtf8("^Prolaz;.*;Točaka;.*")));
    ASSERT_GE(header, 0) << csv.toStdString();
    const QStringList columns = csvLines[header].split(';');
    const qsizetype points = columns.indexOf(QString::fromUtf8("Točaka"));
    const qsizetype segments = columns.indexOf(QStringLiteral("Segmenata N"));
    ASSERT_GE(points, 0) << csvLines[header].toStdString();
    ASSERT_GE(segments, 0);
    int found = 0;
    for (int k = 1; k <= 3; ++k) {
        const QStringList cells = csvLines[header + k].split(';');
        for (const QString& line : text.out.split('\n')) {
            const QStringList words = line.simplified().split(' ');
            // Prolaz, r (px), r (km), Točaka, N, ...
            if (words.size() > 4 && words[0] == QString::number(k) && words[3] == cells[points] &&
                words[4] == cells[segments]) {
                ++found;
                break;
            }
        }
    }
    EXPECT_EQ(found, 3) << text.out.toStdString();

    // Every font embedded.
    const Ran fonts = run({pdf}, QStringLiteral("pdffonts"));
    ASSERT_EQ(fonts.status, 0);
    const QStringList fontLines = fonts.out.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fontLines.isEmpty()) << fonts.out.toStdString();
    for (const QString& line : fontLines) {
        const QStringList words = line.simplified().split(' ');
        // name type encoding emb sub uni object ID: "emb" is the fourth word from the end
        // but three (object, ID and the number).
        ASSERT_GE(words.size(), 6);
        EXPECT_EQ(words[words.size() - 5], "yes") << line.toStdString();
    }

    // The bar measured on the page at 300 dpi: its label and the print's scale as written,
    // the picture's width on paper as drawn.
    const QRegularExpression barText(
        QString::fromUtf8("([0-9]+(?:[.,][0-9]+)?) (km|m) \\(mjerilo ispisa 1 : ([0-9]+)\\)"));
    const QRegularExpressionMatch bar = barText.match(text.out);
    ASSERT_TRUE(bar.hasMatch()) << text.out.toStdString();
    const double barMetres =
        bar.captured(1).replace(',', '.').toDouble() * (bar.captured(2) == "km" ? 1000.0 : 1.0);
    const double printRatio = bar.captured(3).toDouble();
    const QString png = dir_.filePath("stranica");
    ASSERT_EQ(run({"-r", "300", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, png},
                  QStringLiteral("pdftoppm"))
                  .status,
              0);
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    const double mmPerDot = 25.4 / 300.0;
    // The bar is the one black run 1.2 mm thick: the same run on rows one after another
    // (lines of the plot and the table are one dot thin, letters short).
    struct RowRun {
        int start = 0;
        int length = 0;
    };
    std::vector<RowRun> longestOfRow(static_cast<std::size_t>(page.height()));
    int pictureWidth = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        int yellow = 0;
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            run = c.red() < 60 && c.green() < 60 && c.blue() < 60 ? run + 1 : 0;
            if (run > longestOfRow[static_cast<std::size_t>(y)].length) {
                longestOfRow[static_cast<std::size_t>(y)] = RowRun{x - run + 1, run};
            }
            yellow += c.red() > 240 && c.green() > 240 && c.blue() > 170 && c.blue() < 210 ? 1 : 0;
        }
        pictureWidth = std::max(pictureWidth, yellow);
    }
    int longest = 0;
    for (std::size_t y = 0; y + 8 < longestOfRow.size(); ++y) {
        const RowRun first = longestOfRow[y];
        bool thick = first.length > 100;
        for (std::size_t k = 1; k < 8 && thick; ++k) {
            thick = std::abs(longestOfRow[y + k].start - first.start) <= 2 &&
                    std::abs(longestOfRow[y + k].length - first.length) <= 2;
        }
        if (thick) {
            longest = std::max(longest, first.length);
        }
    }
    ASSERT_GT(longest, 0) << "no bar on the page";
    // Along its rows the end ticks, 0.3 mm wide about its ends, stand out 0.15 mm each side.
    const double barMm = longest * mmPerDot - 0.3;
    std::printf("bar: %s, %.2f mm on paper against %.2f mm at 1 : %.0f\n",
                bar.captured(0).toUtf8().constData(), barMm, barMetres * 1000.0 / printRatio,
                printRatio);
    EXPECT_NEAR(barMm, barMetres * 1000.0 / printRatio, 0.5)
        << "the bar does not measure what it says at the print's scale";
    // The picture's 1000 pixels of 2.5 m on paper give the print's scale itself.
    const double pictureMm = pictureWidth * mmPerDot;
    EXPECT_NEAR(1000 * 2500.0 / pictureMm, printRatio, printRatio * 0.01);
    EXPECT_NEAR(barMm, barMetres * 1000.0 * pictureMm / (1000 * 2500.0), 1.0);
}

TEST_F(LabCommands, AClassPoolsAndABadLabEndsWithItsReasonAndWritesNothing) {
    QStringList labs;
    for (int k = 0; k < 30; ++k) {
        labs << writeLab(QStringLiteral("ucenik-%1.ravnalo").arg(k), "Učenik " + std::to_string(k),
                         40 + k % 9);
    }
    // A lab given twice counts once.
    labs << labs.first();
    const QString csv = dir_.filePath("razred.csv");
    const Ran pooled = run(QStringList{"--razred", csv} + labs);
    ASSERT_EQ(pooled.status, 0) << pooled.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split('\n');
    EXPECT_EQ(lines.filter(QRegularExpression(QString::fromUtf8("^\"Učenik [0-9]+\";"))).size(),
              30);
    EXPECT_TRUE(lines.contains("Mjerenja s D;30"));
    // The same through the folder.
    EXPECT_EQ(run({"--razred", dir_.filePath("mapa.csv"), dir_.path()}).status, 0);

    // A damaged lab among them: its reason, status 1, no file.
    const QString bad = dir_.filePath("lose.ravnalo");
    QFile damaged(bad);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(R"({"format":"ravnalo-lab","version":1,"cur)");
    damaged.close();
    const QString notWritten = dir_.filePath("nije.csv");
    const Ran refused = run(QStringList{"--razred", notWritten, labs[1], bad});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(
        refused.err.contains(QString::fromUtf8("lose.ravnalo: Datoteka vježbe nije cijela")))
        << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(notWritten));
    const Ran badReport = run({"--izvjestaj", bad, dir_.filePath("x.pdf")});
    EXPECT_EQ(badReport.status, 1);
    EXPECT_TRUE(badReport.err.contains("ravnalo: ")) << badReport.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("x.pdf")));
    const Ran missing = run({"--izvjestaj", dir_.filePath("nema.ravnalo"), dir_.filePath("y.pdf")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(missing.err.isEmpty());
}

// The report and the class's table in English: no Croatian word of the program's own left
// (the student's name and the picture's are the user's), numbers with the decimal point.
TEST_F(LabCommands, TheReportAndTheClassSpeakEnglishWhenAsked) {
    const QString lab = writeLab("ana.ravnalo", "Ana", 48);
    const QString pdf = dir_.filePath("report.pdf");
    const Ran report = run({"--lang", "en", "--izvjestaj", lab, pdf});
    ASSERT_EQ(report.status, 0) << report.err.toStdString();
    EXPECT_TRUE(report.out.startsWith("The report was written to ")) << report.out.toStdString();
    const Ran text = run({"-layout", pdf, "-"}, QStringLiteral("pdftotext"));
    ASSERT_EQ(text.status, 0) << "pdftotext: " << text.err.toStdString();
    const QRegularExpression croatian(
        QString::fromUtf8("[čćđšžČĆĐŠŽ]|\\b(Učenik|Slika|Mjerilo|iteracij\\w*|prolaz\\w*|"
                          "ravnal\\w*|pravac|Vježba|nije|izvještaj\\w*)\\b"));
    QString shown = text.out;
    shown.remove(QStringLiteral("obala.png")).remove(QStringLiteral("ana.ravnalo"));
    shown.remove(QStringLiteral("Ravnalo"));
    EXPECT_FALSE(croatian.match(shown).hasMatch())
        << croatian.match(shown).captured(0).toStdString() << "\n"
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Student: Ana"))) << text.out.toStdString();
    EXPECT_TRUE(
        text.out.contains(QRegularExpression(QStringLiteral("Richardson line: D = 1\\.\\d"))))
        << text.out.toStdString();

    const QString csv = dir_.filePath("class.csv");
    const Ran pooled = run({"--lang", "en", "--razred", csv, lab});
    ASSERT_EQ(pooled.status, 0) << pooled.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith("Student;Lab;Measurement;Picture;Passes;"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines.contains("Measurements with D;1")) << lines.join('\n').toStdString();
}

} // namespace
} // namespace ravnalo

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
