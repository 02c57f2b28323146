/*
 * Spawns a program without a shell, with standard input read from a file and standard output and
 * error redirected into two temporary files. It waits for the program to end, reads both files
 * into an SProgramResult and deletes them.
 */
#pragma once
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct SProgramResult {
    // Stays -1 when the child did not exit normally, for example when a signal ended it.
    int nStatus = -1;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::string& path)
{
    // A missing or unreadable file yields an empty string.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs `program` with `args` (no shell), standard input from `inputPath` (or /dev/null),
// and collects its exit status and output.
inline SProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& inputPath = "/dev/null")
{
    char outName[] = "/tmp/ruvara-cli-out-XXXXXX";
    char errName[] = "/tmp/ruvara-cli-err-XXXXXX";
    const int nOut = ::mkstemp(outName);
    const int nErr = ::mkstemp(errName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These descriptor changes apply in the child only. The parent closes its own copies of the
    // temporary files after spawning.
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, nOut, 1);
    posix_spawn_file_actions_adddup2(&actions, nErr, 2);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The child inherits this process's environment. argv[0] is the program path, and the list
    // ends with nullptr as posix_spawn requires.
    const int nSpawn = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(nOut);
    ::close(nErr);
    if (nSpawn != 0)
        throw std::runtime_error("cannot start " + program);
    // waitpid blocks until the child ends, so both output files are complete when they are read.
    int nWait = 0;
    ::waitpid(pid, &nWait, 0);

    SProgramResult result;
    result.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    result.out = ReadWholeFile(outName);
    result.err = ReadWholeFile(errName);
    ::unlink(outName);
    ::unlink(errName);
    return result;
}
