// ravnalo --referenca on vector files: the table and D of a line of known dimension, the
// real coasts beside their published dimension, and a clear refusal of what cannot be
// walked.

#include "app/command_line.h"
#include "app/vector_reference_command.h"
#include "tests/support/vector_samples.h"
#include "vectors/real_coasts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

namespace ravnalo {
namespace {

namespace fs = std::filesystem;

// Runs the reference walk on vector files inside the test process and checks the printed table,
// the dimension and the refusals. run() puts the program name first, parses the arguments and
// hands the result to runVectorReference; dimensionOf() then reads D back from the text. The
// fixture gives its tests a folder for generated files, while the coast test reads the real ones.
// No language option is passed, so the expected texts and the decimal comma are Croatian.
CommandOutput run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "ravnalo");
    std::vector<const char*> argv;
    // The pointers refer to the strings in arguments, which must not change from here until the
    // parsing is done.
    for (const std::string& a : arguments) {
        argv.push_back(a.c_str());
    }
    const CommandLine command = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return.
    EXPECT_EQ(command.action, CommandLine::Action::Reference) << command.text;
    return runVectorReference(command);
}

// Finds the line that begins with "D = " and swaps its decimal comma for a point, which std::stod
// expects in the C locale: "D = 1,2619" gives 1.2619. Without such a line the result is NaN, which
// fails the NEAR, GT and LT checks of the callers.
double dimensionOf(const std::string& table) {
    std::smatch found;
    if (!std::regex_search(table, found, std::regex("\nD = ([0-9]+),([0-9]+)"))) {
        return NAN;
    }
    return std::stod(found[1].str() + "." + found[2].str());
}

class VectorReferenceCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running at the same time out of each other's
        // files. Tests within one process reuse the name, so TearDown has to empty it.
        folder_ = fs::temp_directory_path() / ("ravnalo-referenca-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(VectorReferenceCommand, KochInMetresPrintsItsTableAndDimension) {
    const std::string path = (folder_ / "koch.geojson").string();
    const double width = 81000.0;
    samples::writeText(path, samples::lineGeoJson(samples::kochInMetres(6, width).points, 3765));
    const CommandOutput output = run({"--referenca", path, "--ravnala", "100:27000:6"});
    ASSERT_EQ(output.status, 0) << output.error;
    EXPECT_NE(output.out.find("HTRS96"), std::string::npos) << output.out;
    // 100 m to 27 km by a factor of 3: the curve's own rulers; from its start 4^k steps.
    EXPECT_NE(output.out.find("       27000,0        4   0,000"), std::string::npos) << output.out;
    EXPECT_NEAR(dimensionOf(output.out), std::log(4.0) / std::log(3.0), 0.01) << output.out;
}

TEST_F(VectorReferenceCommand, WhatCannotBeWalkedIsRefusedClearly) {
    const std::string path = (folder_ / "koch.geojson").string();
    samples::writeText(path, samples::lineGeoJson(samples::kochInMetres(2, 900.0).points, 3765));
    const std::string text = (folder_ / "tekst.gpx").string();
    samples::writeText(text, "nije vektor");
    // Each row pairs arguments with a piece of the expected message: unreadable content, a missing
    // file, an unknown layer, an object number past the end, and rulers of 1e7 and more against a
    // curve 900 m wide.
    for (const auto& [arguments, reason] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--referenca", text}, "ne može se izmjeriti"},
             {{"--referenca", (folder_ / "nema.geojson").string()}, "ne postoji"},
             {{"--referenca", path, "--sloj", "drugi"}, "nema sloja „drugi“"},
             {{"--referenca", path, "--objekt", "2"}, "nema objekta 2"},
             {{"--referenca", path, "--ravnala", "1e7:1e8:3"}, "D se ne može procijeniti"}}) {
        const CommandOutput output = run(arguments);
        // The two streams are joined since a walk without a D may say so beside its table rather
        // than as an error.
        const std::string said = output.error + output.out;
        EXPECT_NE(said.find(reason), std::string::npos) << said;
        // This text must stay equal to the last row's reason, or that row would be held to the
        // status and empty output of a plain refusal.
        if (reason != "D se ne može procijeniti") {
            EXPECT_EQ(output.status, 1) << said;
            EXPECT_TRUE(output.out.empty());
        }
    }
    // Refused by the parser alone, before runVectorReference is called: no file, a range running
    // downwards, a zero count, object 0, two files, and a layer without --referenca.
    for (const std::vector<const char*>& wrong :
         {std::vector<const char*>{"ravnalo", "--referenca"},
          {"ravnalo", "--referenca", "a.geojson", "--ravnala", "5:1:3"},
          {"ravnalo", "--referenca", "a.geojson", "--ravnala", "1:5:0"},
          {"ravnalo", "--referenca", "a.geojson", "--objekt", "0"},
          {"ravnalo", "--referenca", "a.geojson", "b.geojson"},
          {"ravnalo", "a.geojson", "--sloj", "x"}}) {
        const CommandLine command = parseCommandLine(static_cast<int>(wrong.size()), wrong.data());
        EXPECT_EQ(command.action, CommandLine::Action::Refuse) << wrong.back();
    }
}

// The real coasts of "Primjeri" over the rulers of their published dimension.
TEST(RealCoasts, MeetThePublishedDimensionWithin005) {
    for (const RealCoast& coast : realCoasts()) {
        for (const std::string& resolution : coast.resolutions) {
            const std::string path = realCoastPath(RAVNALO_COASTS, coast, resolution);
            std::vector<std::string> arguments{"--referenca", path};
            // A published dimension holds for a range of rulers, so the walk is limited to it. The
            // option takes metres: 1.5 km becomes "1500.000000". Other coasts use the command's
            // own rulers.
            if (coast.published) {
                arguments.push_back("--ravnala");
                arguments.push_back(std::to_string(coast.published->smallestKm * 1000.0) + ":" +
                                    std::to_string(coast.published->largestKm * 1000.0) + ":9");
            }
            const CommandOutput output = run(arguments);
            // A failure here ends the whole test, so the coasts after it are not walked.
            ASSERT_EQ(output.status, 0) << path << output.error;
            const double found = dimensionOf(output.out);
            if (coast.published) {
                EXPECT_NEAR(found, coast.published->dimension, 0.05) << path;
            } else {
                // With no published value to meet, D only has to be clearly above a smooth line's
                // 1 and below 1.4.
                EXPECT_GT(found, 1.05) << path;
                EXPECT_LT(found, 1.4) << path;
            }
            std::printf("%-45s D = %.4f\n", path.c_str(), found);
        }
    }
}

} // namespace
} // namespace ravnalo
