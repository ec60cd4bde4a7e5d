#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/convert/converter_run.h"

// The real quorvin-convert started with arguments of bytes, as a shell passes them: QProcess
// takes text, which cannot carry a file name that is not UTF-8. The program runs while the test
// watches its files or sends it a signal; its output goes to files, read when it has ended.
namespace quorvin::convert::test {

class ConverterProcess {
 public:
  // `fileSizeLimit` (RLIMIT_FSIZE, 0: none) makes writes past it fail as on a full disk.
  explicit ConverterProcess(const std::vector<std::string>& arguments, rlim_t fileSizeLimit = 0);
  ~ConverterProcess();
  ConverterProcess(const ConverterProcess&) = delete;
  ConverterProcess& operator=(const ConverterProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool Ended();  // without waiting

  // Waits for the end. The exit code is -1 when a signal ended it (or it never started).
  ConverterRun Wait();

 private:
  QTemporaryDir outputs_;
  pid_t pid_ = -1;
  int status_ = -1;
};

}  // namespace quorvin::convert::test
