/*
 * Runs the built program's dig command as a separate process and checks its exit code, its one
 * line of JSON on stdout and its messages on stderr. Dig() writes the input to a temporary folder,
 * runs the command through the shell, and parses the output into a report when the exit code is 0;
 * At() and Json() then pick out and compare parts of that report. Refused input ends with exit
 * code 2 and empty output, whereas an error raised by the ground itself still ends with 0 and is
 * told inside the report.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/content/JsonText.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// The report stays a default value unless the program exited with 0 and its output parsed, so
// tests assert the exit code before they read it.
struct DigRun {
    int exitCode = -1;
    std::string output;  // stdout
    std::string errors;  // stderr
    ContentValue report;
};

// Runs the real program's dig on the input, handed as a file or through stdin.
DigRun Dig(const std::string& input, bool asFile = false) {
    // Must outlive the command and the reads below, since the input and both captured streams lie
    // in it.
    TempDir folder;
    const auto in = folder.Path() / "input.json";
    // The stream is a temporary, closed and flushed at the end of this statement, so the whole
    // input is on disk before the program starts.
    std::ofstream(in, std::ios::binary) << input;
    const std::string out = (folder.Path() / "out").string();
    const std::string err = (folder.Path() / "err").string();
    // Without asFile a "<" goes before the quoted path, so the shell feeds the file to stdin; with
    // it the path becomes the command's own argument. The single quotes let the paths hold spaces.
    const std::string command = std::string(TUNNELFALL_PROGRAM) + " dig " + (asFile ? "" : "< ") +
                                "'" + in.string() + "' > '" + out + "' 2> '" + err + "'";
    const int status = std::system(command.c_str());
    DigRun run;
    // A program ended by a signal has no exit code of its own; -1 keeps a crash apart from both
    // success and a refusal with 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = FileText(out);
    run.errors = FileText(err);
    if (run.exitCode == 0) {
        auto parsed = JsonText::Parse(run.output, "dig output");
        EXPECT_TRUE(parsed.Ok()) << run.output;
        if (parsed.Ok()) {
            run.report = parsed.Value();
        }
    }
    return run;
}

ContentValue Json(const char* text) {
    return JsonText::Parse(text, "expected").Value();
}

// A missing key fails the test but still returns a reference to a static empty value, so the
// remaining checks can run. Otherwise the reference points into the object, which must outlive it.
const ContentValue& At(const ContentValue& object, const char* key) {
    static const ContentValue none;
    const ContentValue* found = object.Find(key);
    EXPECT_NE(found, nullptr) << key;
    return found != nullptr ? *found : none;
}

TEST(DigProbeTest, ACircleDigPrintsRingsOutlineAndMeshOnOneLine) {
    const DigRun run = Dig(R"({"ground": {"size": [2, 1], "position": [5, 5]},
        "ops": [{"circle": {"at": [6, 5.5], "radius": 0.25, "sides": 4}}, {"rebuild": true}]})");

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1);
    const ContentValue& report = run.report;
    // Rings are in grid units, 1024 to one unit of length, measured from the ground's position.
    // The circle at (6, 5.5) on a ground at (5, 5) has its local centre at (1, 0.5), so its first
    // corner is (1.25, 0.5), or [1280, 512].
    EXPECT_TRUE(At(report, "rings") == Json("[[[0,0],[0,1024],[2048,1024],[2048,0]],"
                                            "[[1280,512],[1024,768],[768,512],[1024,256]]]"));
    EXPECT_TRUE(At(report, "outline").Items()[1] ==
                Json("[[1.25,0.5],[1,0.75],[0.75,0.5],[1,0.25]]"))
        << "outline points are local";
    const ContentValue& mesh = At(report, "mesh");
    EXPECT_EQ(At(mesh, "vertices").AsInteger(), 8);
    EXPECT_EQ(At(mesh, "positions").Items().size(), 8u);
    EXPECT_EQ(At(mesh, "indices").Items().size(),
              3u * static_cast<std::size_t>(At(mesh, "triangles").AsInteger()));
    // A four-sided circle of radius r covers 2r², here 0.125, cut from a slab of 2 by 1.
    EXPECT_NEAR(At(mesh, "area").AsNumber(), 2.0 - 0.125, 1e-6);
    EXPECT_TRUE(At(report, "error").IsNull());
}

TEST(DigProbeTest, ADragDigsAPressThenACircleAndBandPerMove) {
    const char* const drag = R"({"ground": {"size": [6, 2]}, "ops": [
        {"drag": {"points": [[1, 1], [3, 1], [5, 1]], "radius": 0.25, "sides": 30}}]})";
    // The same dig spelled out: the press is a circle alone, and each move adds a circle at the
    // new point and a band back to the previous one. The rebuild after each step matters, as the
    // two reports are compared whole.
    const char* const byHand = R"({"ground": {"size": [6, 2]}, "ops": [
        {"circle": {"at": [1, 1], "radius": 0.25, "sides": 30}}, {"rebuild": true},
        {"circle": {"at": [3, 1], "radius": 0.25, "sides": 30}},
        {"line": {"from": [3, 1], "to": [1, 1], "thickness": 0.25}}, {"rebuild": true},
        {"circle": {"at": [5, 1], "radius": 0.25, "sides": 30}},
        {"line": {"from": [5, 1], "to": [3, 1], "thickness": 0.25}}, {"rebuild": true}]})";

    const DigRun dragged = Dig(drag, true);
    const DigRun cut = Dig(byHand);

    ASSERT_EQ(dragged.exitCode, 0) << dragged.errors;
    EXPECT_TRUE(dragged.report == cut.report);
    // The band reaches 0.25 to each side of its line, so it is 0.5 wide over the 4 units from x =
    // 1 to x = 5; the two rounded ends add one full circle.
    const double tunnel = 4.0 * 0.5 + 3.14 * 0.25 * 0.25;
    EXPECT_NEAR(At(At(dragged.report, "mesh"), "area").AsNumber(), 12.0 - tunnel, 0.01);
}

// The first circle removes the whole ground; the second lies far off the grid. The run still exits
// with 0, because the input was well formed and the report can carry the error.
TEST(DigProbeTest, AGroundErrorIsReportedWithTheStateItLeft) {
    const DigRun run = Dig(R"({"ops": [{"circle": {"at": [0.5, 0.5], "radius": 4, "sides": 8}},
        {"rebuild": true}, {"circle": {"at": [1e30, 0], "radius": 1, "sides": 8}},
        {"rebuild": true}]})");

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(At(run.report, "rings").Items().empty()) << "everything dug away";
    EXPECT_TRUE(At(run.report, "outline").Items().empty());
    EXPECT_EQ(At(At(run.report, "mesh"), "vertices").AsInteger(), 0);
    ASSERT_TRUE(At(run.report, "error").IsString());
    EXPECT_NE(At(run.report, "error").AsString().find("outside the grid"), std::string::npos);
}

TEST(DigProbeTest, MalformedInputIsRefusedWithWhatAndWhere) {
    struct Case {
        const char* input;
        const char* message;
    };
    // Messages give the path to the offending member, with array positions counted from 0: a bad
    // second op is ops[1]. The radius 1e300 is valid JSON and fits a double, but not a float.
    const Case cases[] = {
        {R"({"ops": [)", "malformed JSON"},
        {R"([1, 2])", "the input: expected an object"},
        {R"({"ground": {"size": [2]}})", "ground.size: expected a point [x, y]"},
        {R"({"ground": {"resolution": 0}})", "ground.resolution: expected a whole number from 1"},
        {R"({"ground": {"depth": 3}})", "ground: unknown member \"depth\""},
        {R"({"ops": [{"circle": {"at": [1, "x"], "radius": 1}}]})",
         "ops[0].circle.at[1]: expected a number, not a string"},
        {R"({"ops": [{"line": {"from": [0, 0], "to": [1, 1]}}]})",
         "ops[0].line: missing \"thickness\""},
        {R"({"ops": [{"circle": {"at": [0, 0], "radius": 1e300}}]})",
         "ops[0].circle.radius: the number is too large"},
        {R"({"ops": [{"rebuild": true}, {"spiral": {}}]})", "ops[1]: unknown op \"spiral\""},
        {R"({"ops": [{"drag": {"points": [], "radius": 1}}]})",
         "ops[0].drag.points: a drag needs at least one point"},
    };
    for (const Case& c : cases) {
        const DigRun run = Dig(c.input);
        EXPECT_EQ(run.exitCode, 2) << c.input;
        EXPECT_TRUE(run.output.empty()) << c.input;
        EXPECT_NE(run.errors.find(std::string("tunnelfall dig: stdin")), std::string::npos)
            << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

// Counts past the limits would take memory without end (2^31 sides: 17 GB); the limit itself
// still digs.
TEST(DigProbeTest, SideAndPointCountsAreBounded) {
    // Builds a polygon of 65536 points, one more than is accepted. They all coincide, which does
    // not matter, as the count is what gets it refused.
    std::string polygon = R"({"ops": [{"polygon": [)";
    for (int i = 0; i < 65536; ++i) {
        polygon += (i == 0 ? "" : ",") + std::string("[1, 1]");
    }
    polygon += "]}]}";
    struct Case {
        std::string input;
        const char* message;
    };
    const Case cases[] = {
        {R"({"ops": [{"circle": {"at": [0, 0], "radius": 1, "sides": 2147483647}}]})",
         "ops[0].circle.sides: expected a whole number from -2147483648 to 1024, got 2147483647"},
        {R"({"ops": [{"rebuild": true}, {"drag": {"points": [[1, 1]], "radius": 1, "sides": 1025}}]})",
         "ops[1].drag.sides: expected a whole number from -2147483648 to 1024, got 1025"},
        {polygon, "ops[0].polygon: expected at most 65535 points, got 65536"},
    };
    for (const Case& c : cases) {
        const DigRun run = Dig(c.input);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
    // 1024 sides is the highest count accepted, so this guards against a bound that is one too
    // strict.
    const DigRun most = Dig(R"({"ground": {"size": [4, 4]},
        "ops": [{"circle": {"at": [2, 2], "radius": 1, "sides": 1024}}, {"rebuild": true}]})");
    ASSERT_EQ(most.exitCode, 0) << most.errors;
    EXPECT_TRUE(At(most.report, "error").IsNull());
}

TEST(DigProbeTest, AMissingInputFileIsRefused) {
    const int status = std::system(
        (std::string(TUNNELFALL_PROGRAM) + " dig /no/such/dig.json 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace tf::testing
