/*
 * Compares a result with the bytes of an expected file and, on a mismatch, runs the system's diff
 * on the two to explain it.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/temp_dir.h"

namespace tintora::testing {
namespace {

std::string Diff(const std::string& expectedPath, const std::string& actual) {
    TempDir dir;
    const std::string actualPath = dir.Write("actual", actual);
    // Standard error joins the output, so a complaint from diff, such as a missing expected file,
    // also reaches the test's message.
    const std::string command = "diff -u '" + expectedPath + "' '" + actualPath + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

}  // namespace

void ExpectMatchesGolden(const std::string& expectedPath, const std::string& actual) {
    // The temporary stream closes at the end of the statement, so the new bytes are on disk before
    // ReadBytes reads them.
    if (std::getenv("UPDATE_GOLDEN"))
        std::ofstream(expectedPath, std::ios::binary) << actual;
    EXPECT_TRUE(actual == ReadBytes(expectedPath)) << Diff(expectedPath, actual);
}

}  // namespace tintora::testing
