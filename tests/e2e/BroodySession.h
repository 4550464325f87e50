#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A live `broody --script -` child: the test writes script lines as it goes
// and reads the answer of each query before it decides on the next line, as
// a player looks at the screen before the next tap. Lines without an answer
// are buffered and go out with the next query.
//
// Every line sent is kept, so that a failing session can be replayed with
// `broody --script FILE`.
class BroodySession {
 public:
  // `env` holds NAME=value words added to the child's environment.
  explicit BroodySession(const std::vector<std::string>& env = {});
  ~BroodySession();
  BroodySession(const BroodySession&) = delete;
  BroodySession& operator=(const BroodySession&) = delete;

  // Lines that print nothing (one or more, separated by newlines).
  void send(const std::string& lines);
  // One query line; its one answer line, or "" when the driver stopped.
  std::string ask(const std::string& query);
  // Ends the script and waits for the driver: its exit status (-1 when it
  // did not exit normally). Standard error is then in err().
  int finish();

  const std::string& err() const { return err_; }
  // The driver's process, for a soak that kills it at a random moment.
  pid_t pid() const { return pid_; }
  const std::string& transcript() const { return transcript_; }

 private:
  bool flush();

  pid_t pid_ = -1;
  int in_ = -1;   // the child's standard input
  int out_ = -1;  // the child's standard output
  std::string errPath_;
  std::string pending_;
  std::string received_;
  std::string transcript_;
  std::string err_;
  int status_ = -1;
};
