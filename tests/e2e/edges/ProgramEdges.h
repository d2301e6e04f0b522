#pragma once
// The quonta program run headless in a folder of the test's own, for the tests of its edges:
// what it printed on stderr and how it ended.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quonta::test {

namespace fs = std::filesystem;

struct Outcome {
    bool exited = false;  // false: ended by a signal
    int code = -1;
    std::string err;
};

class ProgramEdges : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "edges" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs the program headless in the test's folder with `args`, after the shell line `before`
    // (a ulimit, say) in the same shell.
    Outcome run(const std::string& args, const std::string& before = "true") {
        const std::string cmd = "cd '" + dir.string() + "' && " + before + " && exec '" QUONTA_GAME_BINARY
                                "' --headless --size 270x480 --data-dir data " + args + " 2> err.txt > out.txt";
        const int rc = std::system(("bash -c \"" + cmd + "\"").c_str());  // bash: ulimit -f counts KB
        Outcome o;
        o.exited = WIFEXITED(rc);
        o.code = o.exited ? WEXITSTATUS(rc) : -1;
        std::ifstream in(dir / "err.txt", std::ios::binary);
        o.err.assign(std::istreambuf_iterator<char>(in), {});
        return o;
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    fs::path dir;
};

inline std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace quonta::test
