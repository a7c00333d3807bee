// The program's arguments, read into what it is to do: a picture to open, help, the
// version, or a refusal with its reason; the picture's name kept byte for byte.

#include "app/command_line.h"

#include "tests/support/test_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ravnalo {
namespace {

using Action = CommandLine::Action;

// Lays the arguments out as main() gets them: the program's name first, a closing null that the
// count leaves out. For {"a.png"} argv holds three entries and the count passed is 2. The pointers
// reach into the strings of arguments, so those must stay alive and unchanged until the parser
// returns.
CommandLine parsed(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"ravnalo"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(argv.size() - 1), argv.data());
}

// One row of the table: the arguments after the program's name and what they must give. A picture
// of std::nullopt means that none was named, which differs from an empty name: no arguments give
// the first, a single "" gives the second.
struct Arguments {
    const char* what;
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> picture;
    const char* textStart; // what the printed text begins with
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its description
// instead of its raw bytes.
void PrintTo(const Arguments& c, std::ostream* out) {
    *out << c.what;
}

// 0xC8 would start a two-byte character, but 0xE6 cannot continue it, and 0xFF occurs nowhere in
// UTF-8, so a parser that decoded and re-encoded the name would change it. It stands above the
// table because objects of one file are initialised in the order they are written, and the table
// copies it.
const std::string kNotUtf8 = "/tmp/karta \xC8\xE6\xFF.png";

// Where help and a wrong option meet, the one given first decides: "-h --nepostojeca" prints help,
// "--nepostojeca -h" is refused. After "--" even "--help" is a picture's name, yet the limit of
// one picture counts names on both sides of it.
const Arguments kArguments[] = {
    {"none", {}, Action::OpenWindow, std::nullopt, ""},
    {"a picture", {"/tmp/obala.png"}, Action::OpenWindow, "/tmp/obala.png", ""},
    {"a relative name", {"slike/obala.png"}, Action::OpenWindow, "slike/obala.png", ""},
    {"a name not in UTF-8", {kNotUtf8}, Action::OpenWindow, kNotUtf8, ""},
    {"an empty name", {""}, Action::OpenWindow, "", ""},
    {"a lone dash", {"-"}, Action::OpenWindow, "-", ""},
    {"a name like an option after --", {"--", "--help"}, Action::OpenWindow, "--help", ""},
    {"-- alone", {"--"}, Action::OpenWindow, std::nullopt, ""},
    {"help",
     {"--help"},
     Action::PrintHelp,
     std::nullopt,
     "Upotreba: ravnalo [SLIKA | VJEŽBA.ravnalo]\n"},
    {"short help",
     {"-h"},
     Action::PrintHelp,
     std::nullopt,
     "Upotreba: ravnalo [SLIKA | VJEŽBA.ravnalo]\n"},
    {"help beside a picture",
     {"obala.png", "--help"},
     Action::PrintHelp,
     std::nullopt,
     "Upotreba:"},
    {"help before a wrong option",
     {"-h", "--nepostojeca"},
     Action::PrintHelp,
     std::nullopt,
     "Upotreba:"},
    {"version", {"--version"}, Action::PrintVersion, std::nullopt, "Ravnalo " RAVNALO_VERSION "\n"},
    {"unknown long option",
     {"--verbose"},
     Action::Refuse,
     std::nullopt,
     "ravnalo: nepoznata opcija „--verbose“\n"},
    {"unknown short option",
     {"-v"},
     Action::Refuse,
     std::nullopt,
     "ravnalo: nepoznata opcija „-v“\n"},
    {"Qt's own option",
     {"-style", "fusion"},
     Action::Refuse,
     std::nullopt,
     "ravnalo: nepoznata opcija „-style“\n"},
    {"an option with a value",
     {"--help=da"},
     Action::Refuse,
     std::nullopt,
     "ravnalo: nepoznata opcija „--help=da“\n"},
    {"a wrong option before help",
     {"--nepostojeca", "-h"},
     Action::Refuse,
     std::nullopt,
     "ravnalo: nepoznata opcija"},
    {"two pictures",
     {"a.png", "b.png"},
     Action::Refuse,
     std::nullopt,
     "ravnalo: zadajte najviše jednu sliku\n"},
    {"two pictures around --",
     {"a.png", "--", "b.png"},
     Action::Refuse,
     std::nullopt,
     "ravnalo: zadajte najviše jednu sliku\n"},
};

// The instantiation below prefixes this suite's name with Table/, so the plain TESTs named
// ReadingArguments form a suite of their own and do not use this fixture.
class ReadingArguments : public ::testing::TestWithParam<Arguments> {};

TEST_P(ReadingArguments, GiveTheirAction) {
    const Arguments& c = GetParam();
    const CommandLine command = parsed(c.arguments);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.picture, c.picture);
    // rfind from position 0 can match only at the start, so 0 means that the text begins with
    // textStart. An empty textStart matches any text: the rows that open the window leave the text
    // unchecked.
    EXPECT_EQ(command.text.rfind(c.textStart, 0), 0U) << command.text;
    if (c.action == Action::Refuse) {
        // Whatever the reason, a refusal closes with the hint to ask for help, newline included.
        EXPECT_TRUE(command.text.ends_with("Za upute upišite: ravnalo --help\n")) << command.text;
    }
}

// GoogleTest wants parameter names that are unique and free of spaces and dashes, so the
// descriptions go through asTestName. A new row needs a description of its own.
INSTANTIATE_TEST_SUITE_P(Table, ReadingArguments, ::testing::ValuesIn(kArguments),
                         [](const auto& info) { return testing::asTestName(info.param.what); });

// An example of known dimension by its name, in either form of the option; a name that is
// no example's, a missing name, or an example beside a picture is refused.
TEST(ReadingArguments, ExampleByItsName) {
    for (const char* name : {"krug", "kvadrat", "koch", "kvadratni-koch"}) {
        // The two forms reach the parser differently: "--primjer krug" as two arguments,
        // "--primjer=krug" as one. The vector type is spelled out because the loop cannot deduce
        // an element type from bare nested braces.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--primjer", name},
              std::vector<std::string>{std::string("--primjer=") + name}}) {
            const CommandLine command = parsed(arguments);
            EXPECT_EQ(command.action, Action::OpenWindow) << name;
            EXPECT_EQ(command.example, std::optional<std::string>(name));
            EXPECT_EQ(command.picture, std::nullopt);
        }
    }
    // Each reason is only the beginning of the text expected. "--primjer=" gives an empty name,
    // quoted back as unknown, while "--primjer" at the end gives no name at all and has its own
    // reason. Two examples are refused even though both names are known.
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } refused[] = {
        {{"--primjer", "trokut"}, "ravnalo: nepoznat primjer „trokut“"},
        {{"--primjer="}, "ravnalo: nepoznat primjer „“"},
        {{"--primjer"}, "ravnalo: opcija „--primjer“ traži ime primjera"},
        {{"--primjer", "koch", "obala.png"}, "ravnalo: zadajte ili sliku ili primjer"},
        {{"--primjer", "koch", "--primjer", "krug"}, "ravnalo: zadajte najviše jedan primjer"},
    };
    for (const auto& c : refused) {
        const CommandLine command = parsed(c.arguments);
        EXPECT_EQ(command.action, Action::Refuse) << c.reason;
        EXPECT_EQ(command.text.rfind(c.reason, 0), 0U) << command.text;
    }
    // After "--" it is a file's name.
    EXPECT_EQ(parsed({"--", "--primjer"}).picture, std::optional<std::string>("--primjer"));
}

// Covers the options that go with "--referenca", first all together, then with an example in the
// picture's place, then the combinations and values that are refused.
TEST(ReadingArguments, TheReferenceWalkWithItsTraceAndRulers) {
    const CommandLine walk = parsed(
        {"--referenca", "obala.png", "--trag", "12.5,40,300,41", "--ravnala", "2:64:6", "--json"});
    // A refusal would leave the fields below without meaning, so the test stops here and shows the
    // refusal's text.
    ASSERT_EQ(walk.action, Action::Reference) << walk.text;
    EXPECT_EQ(walk.picture, std::optional<std::string>("obala.png"));
    // The trace is a flat list of x and y in turn: these four numbers are the points (12.5, 40)
    // and (300, 41). Comparing doubles exactly works because each of them has an exact binary
    // form.
    EXPECT_EQ(walk.trace, (std::vector<double>{12.5, 40, 300, 41}));
    // Must stop the test when it fails, since the next lines dereference rulers. "2:64:6" reads as
    // smallest, largest and count.
    ASSERT_TRUE(walk.rulers.has_value());
    EXPECT_EQ(walk.rulers->smallest, 2.0);
    EXPECT_EQ(walk.rulers->largest, 64.0);
    EXPECT_EQ(walk.rulers->count, 6);
    EXPECT_TRUE(walk.json);
    // an example in the file's place needs no trace; one click is an edge
    const CommandLine example = parsed({"--referenca", "--primjer", "gosper"});
    EXPECT_EQ(example.action, Action::Reference) << example.text;
    EXPECT_EQ(example.example, std::optional<std::string>("gosper"));
    EXPECT_EQ(example.picture, std::nullopt);
    EXPECT_TRUE(example.trace.empty());
    EXPECT_EQ(parsed({"--referenca", "a.png", "--trag", "3,4"}).trace, (std::vector<double>{3, 4}));
    // An example's name may carry a number after a colon; 80 is accepted here and 95 is refused in
    // the table below.
    EXPECT_TRUE(parsed({"--primjer", "cesaro-koch:80"}).example.has_value());
    // The bad traces are an x without its y (three numbers), a wrong separator, a missing value
    // and a number that is not finite. "8:4:3" fails because its smallest ruler is above its
    // largest. "--trag" and "--json" are also refused when "--referenca" is absent, with or
    // without a picture.
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } refused[] = {
        {{"--referenca", "a.png", "--trag", "1,2,3"}, "ravnalo: „--trag“ traži X,Y"},
        {{"--referenca", "a.png", "--trag", "1,2;3"}, "ravnalo: „--trag“ traži X,Y"},
        {{"--referenca", "a.png", "--trag"}, "ravnalo: „--trag“ traži X,Y"},
        {{"--referenca", "a.png", "--trag", "1,inf"}, "ravnalo: „--trag“ traži X,Y"},
        {{"--referenca", "a.png", "--trag", "1,2", "--ravnala", "8:4:3"},
         "ravnalo: „--ravnala“ traži A:B:K"},
        {{"--referenca", "--primjer", "koch", "obala.png"},
         "ravnalo: uz „--referenca --primjer“ zadajte samo ime primjera"},
        {{"a.png", "--trag", "1,2"},
         "ravnalo: „--sloj“, „--objekt“, „--ravnala“, „--trag“ i "
         "„--json“ idu uz „--referenca“"},
        {{"--json"}, "ravnalo: „--sloj“, „--objekt“, „--ravnala“, „--trag“ i „--json“ idu uz"},
        {{"--primjer", "cesaro-koch:95"}, "ravnalo: nepoznat primjer „cesaro-koch:95“"},
    };
    for (const auto& c : refused) {
        const CommandLine command = parsed(c.arguments);
        EXPECT_EQ(command.action, Action::Refuse) << c.reason;
        // Compares only the start, so a reason in the table may stop before the message does, as
        // the one for "--json" alone.
        EXPECT_EQ(command.text.rfind(c.reason, 0), 0U) << command.text;
    }
}

// Looks for each part anywhere in the help, so its order and layout may change freely, but
// renaming or dropping a listed option, example or format fails.
TEST(ReadingArguments, HelpNamesTheOptionsAndTheFormats) {
    const std::string help = parsed({"--help"}).text;
    for (const char* part : {"-h, --help",
                             "--version",
                             "--",
                             "SLIKA",
                             "PNG",
                             "JPEG",
                             "TIFF",
                             "WebP",
                             "PBM/PGM/PPM",
                             "ICO",
                             "povući mišem",
                             "--primjer IME",
                             "krug",
                             "kvadrat",
                             "koch",
                             "kvadratni-koch",
                             "cesaro-koch",
                             "slucajni-koch",
                             "gosper",
                             "zmaj",
                             "minkowski",
                             "sierpinski",
                             "--referenca",
                             "--trag X,Y[,X2,Y2]",
                             "--ravnala A:B:K",
                             "--json"}) {
        // EXPECT rather than ASSERT, so one run lists every missing part by name.
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

} // namespace
} // namespace ravnalo
