/*
 * Starts a program with fork and execve, its output on two pipes, and gathers its text and exit
 * status. One thread drains the error pipe while the calling thread runs the optional callback and
 * then drains the output pipe; the child is waited for after both have ended. The second function
 * builds such a callback, which waits for a file to grow and then sends SIGINT.
 */
#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  // A read of 0 comes only once every write end of the pipe is closed.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) break;
    text.append(buffer, std::size_t(n));
  }
  close(fd);
  return text;
}

// The caller's environment with `settings` in place of the variables they name. Built before
// the fork: the child may only call what is safe there.
std::vector<std::string> environmentWith(const std::vector<std::string>& settings) {
  std::vector<std::string> result;
  const auto nameOf = [](const std::string& s) { return s.substr(0, s.find('=')); };
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& s : settings) replaced = replaced || nameOf(s) == nameOf(entry);
    if (!replaced) result.push_back(entry);
  }
  result.insert(result.end(), settings.begin(), settings.end());
  return result;
}

// The pointers lead into `texts`, which must stay alive and unchanged while they are used. The
// null at the end is how execve finds the end of the list.
std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& t : texts) pointers.push_back(const_cast<char*>(t.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProgramResult runProgram(const std::vector<std::string>& argv,
                         const std::function<void(int pid)>& whileRunning,
                         const std::vector<std::string>& environment, std::uint64_t dataLimit) {
  ProgramResult result;
  const std::vector<std::string> env = environmentWith(environment);
  std::vector<char*> args = pointersTo(argv), envp = pointersTo(env);
  int out[2], err[2];
  // With O_CLOEXEC the pipes' own descriptors close at execve, while the copies made by dup2 stay
  // open as 1 and 2.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return result;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    const rlimit data{dataLimit, dataLimit};
    // Set in the child, so the test itself is not limited. _exit leaves the exit handlers and
    // buffers copied from the parent alone.
    if (dataLimit != 0 && setrlimit(RLIMIT_DATA, &data) != 0) _exit(126);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  // While the parent held a write end, its own reads would never come to an end.
  close(out[1]);
  close(err[1]);
  // Read beside the other pipe, because a child that fills one pipe stops until somebody empties
  // it.
  std::thread errReader([&] { result.err = readAll(err[0]); });
  if (whileRunning && pid > 0) whileRunning(pid);
  result.out = readAll(out[0]);
  errReader.join();
  int status = 0;
  // A child ended by SIGKILL gives 128 + 9 = 137. If fork failed, the status stays -1.
  if (pid > 0 && waitpid(pid, &status, 0) == pid)
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::function<void(int pid)> interruptOnceWritten(const std::filesystem::path& file,
                                                  std::uintmax_t bytes) {
  return [file, bytes](int pid) {
    std::error_code ec;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // The existence check comes first, since the size of a missing file would come back as the
    // largest value and pass for enough.
    while ((!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) < bytes) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(pid, SIGINT);
  };
}
