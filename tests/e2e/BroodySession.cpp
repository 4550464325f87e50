/*
 * Keeps one child process alive over two pipes and talks to it line by line, while its standard
 * error goes to a temporary file. send() only fills a buffer; ask() adds its query, writes the
 * whole buffer and reads until a full line has arrived. finish() writes what is left, closes the
 * input so that the child sees the end of its script, drains the output and collects the exit
 * status.
 */
#include "BroodySession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// A driver that neither answers nor exits within this time has hung.
constexpr int kAnswerTimeoutMs = 120000;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

BroodySession::BroodySession(const std::vector<std::string>& env) {
  // A driver that stopped at a bad line closes its end; writing to it must
  // fail with EPIPE instead of killing the test program.
  signal(SIGPIPE, SIG_IGN);
  std::string errTemplate =
      (std::filesystem::temp_directory_path() / "broody-session-XXXXXX").string();
  int errFd = mkstemp(errTemplate.data());
  errPath_ = errTemplate;
  int toChild[2], fromChild[2];
  if (errFd < 0 || pipe(toChild) != 0 || pipe(fromChild) != 0) return;

  // The environment is built before the fork: the child only execs.
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string var = *e;
    bool replaced = false;
    // Names are compared up to and including the '=', so TZ=UTC replaces an inherited TZ=... but
    // leaves TZDIR=... alone.
    for (const std::string& extra : env)
      if (var.substr(0, var.find('=') + 1) == extra.substr(0, extra.find('=') + 1)) replaced = true;
    if (!replaced) vars.push_back(var);
  }
  vars.insert(vars.end(), env.begin(), env.end());
  // These pointers reach into the strings of vars, which must not change or grow from here until
  // the exec.
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = BROODY_EXE, script = "--script", dash = "-";
  char* argv[] = {exe.data(), script.data(), dash.data(), nullptr};

  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    dup2(errFd, 2);
    // The child must drop its copy of toChild[1] above all: holding the write end of its own
    // input, it would never see the end of it.
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], errFd}) close(fd);
    execve(exe.c_str(), argv, envp.data());
    // _exit skips the exit handlers and stdio buffers copied from the test program, which would
    // otherwise run or be written twice.
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  close(errFd);
  in_ = toChild[1];
  out_ = fromChild[0];
  // A child started later by another session must not inherit these ends across its exec, or
  // closing in_ here would not end this child's input.
  fcntl(in_, F_SETFD, FD_CLOEXEC);
  fcntl(out_, F_SETFD, FD_CLOEXEC);
}

BroodySession::~BroodySession() {
  finish();
  if (!errPath_.empty()) std::filesystem::remove(errPath_);
}

void BroodySession::send(const std::string& lines) {
  pending_ += lines;
  if (!lines.empty() && lines.back() != '\n') pending_ += '\n';
}

bool BroodySession::flush() {
  // Recorded before writing, so the transcript also holds the lines the driver did not take.
  transcript_ += pending_;
  size_t done = 0;
  while (done < pending_.size()) {
    ssize_t n = write(in_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      pending_.clear();
      return false;
    }
    done += static_cast<size_t>(n);
  }
  pending_.clear();
  return true;
}

std::string BroodySession::ask(const std::string& query) {
  if (in_ < 0 || out_ < 0) return "";
  send(query);
  if (!flush()) return "";
  while (true) {
    size_t newline = received_.find('\n');
    // One read may bring part of a line or several; what follows the newline stays in received_
    // for the next ask().
    if (newline != std::string::npos) {
      std::string line = received_.substr(0, newline);
      received_.erase(0, newline + 1);
      return line;
    }
    pollfd p{out_, POLLIN, 0};
    int ready = poll(&p, 1, kAnswerTimeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return "";
    char buffer[65536];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    received_.append(buffer, static_cast<size_t>(n));
  }
}

int BroodySession::finish() {
  // A second call, such as the destructor's after a test's own, returns the stored status.
  if (pid_ <= 0) return status_;
  if (in_ >= 0) {
    flush();
    close(in_);
    in_ = -1;
  }
  // Answers nobody asked for are read away, so that the driver never waits
  // on a full pipe while it is waited for.
  if (out_ >= 0) {
    char buffer[65536];
    pollfd p{out_, POLLIN, 0};
    while (poll(&p, 1, kAnswerTimeoutMs) > 0 && read(out_, buffer, sizeof buffer) > 0) {
    }
    close(out_);
    out_ = -1;
  }
  int raw = 0;
  while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  err_ = slurp(errPath_);
  return status_;
}
