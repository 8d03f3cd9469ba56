// vexlo-explain and vexlo-cases, run as the programs they are, agree on which patterns of
// the case file the engine rejects: vexlo-explain exits with 1 exactly for those.
#include "tools/case_file.h"

#include <gtest/gtest.h>

#include <unicode/ustring.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vexlo {
namespace {

/// UTF-16 to UTF-8; nullopt for a lone surrogate or a NUL, which no argument can carry.
std::optional<std::string> toUtf8(std::u16string_view s) {
    if (s.find(u'\0') != std::u16string_view::npos)
        return std::nullopt;
    std::string out(s.size() * 3, '\0');
    std::int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), std::int32_t(out.size()), &written, s.data(), std::int32_t(s.size()),
                &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(std::size_t(written));
    return out;
}

/// Runs program with one argument, output discarded; its exit status, -1 if it did not exit.
int exitStatus(const char* program, const std::string& argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The ids vexlo-cases reports, with whether it rejected the pattern (not ok, no runaway).
std::map<std::string, bool> rejectedByCases() {
    std::map<std::string, bool> rejected;
    const std::string command = std::string(VEXLO_CASES_TOOL) + " " + VEXLO_REGEX_CASES;
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return rejected;
    char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, out)) {
        const std::string line = buffer;
        const std::string idKey = "{\"id\":\"";
        if (line.rfind(idKey, 0) != 0)
            continue;
        const std::size_t idEnd = line.find('"', idKey.size());
        const std::string id = line.substr(idKey.size(), idEnd - idKey.size());
        rejected[id] = line.find("\"ok\":false", idEnd) != std::string::npos &&
                       line.find("\"runaway\":true", idEnd) == std::string::npos;
    }
    pclose(out);
    return rejected;
}

TEST(ExplainTool, RejectsExactlyWhatTheCaseRunnerRejects) {
    const std::map<std::string, bool> rejected = rejectedByCases();
    ASSERT_FALSE(rejected.empty()) << "vexlo-cases gave no results";
    std::ifstream in(VEXLO_REGEX_CASES, std::ios::binary);
    ASSERT_TRUE(in);
    std::string line, error;
    int compared = 0, rejections = 0;
    while (std::getline(in, line)) {
        const auto c = cases::parseLine(line, error);
        if (!c || !error.empty())
            continue;
        const auto argument = toUtf8(c->pattern);
        if (!argument)
            continue;
        const auto found = rejected.find(c->id);
        ASSERT_NE(found, rejected.end()) << c->id;
        EXPECT_EQ(exitStatus(VEXLO_EXPLAIN_TOOL, *argument), found->second ? 1 : 0) << c->id;
        ++compared;
        rejections += found->second;
    }
    // Both answers must have occurred for the comparison to mean anything.
    EXPECT_GT(rejections, 0);
    EXPECT_LT(rejections, compared);
}

} // namespace
} // namespace vexlo
