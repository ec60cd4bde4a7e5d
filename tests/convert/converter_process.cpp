/*
 * Starts the converter with fork and execve so that its arguments stay raw bytes, and sends its
 * standard output and error to two files in the object's temporary folder. Everything that
 * allocates, such as the argument and environment arrays and the file descriptors, is prepared
 * before fork. Ended polls and Wait blocks, and both store the raw status in status_, so the child
 * is reaped once and later calls reuse that status. Wait then reads both files, and the destructor
 * kills and reaps a child that is still running.
 */
#include "tests/convert/converter_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace quorvin::convert::test {

namespace {

// The test's environment with English messages, made before fork: after it only calls that are
// safe in a child of a process with threads.
std::vector<std::string> Environment() {
  // LANG=C.UTF-8 comes first, and the inherited LANG, LC_ALL and LC_MESSAGES are dropped so that
  // nothing overrides it.
  std::vector<std::string> variables = {"LANG=C.UTF-8"};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = *variable;
    // An entry without '=' gives npos here, so the whole entry is taken as its name.
    const std::string name = text.substr(0, text.find('='));
    if (name != "LANG" && name != "LC_ALL" && name != "LC_MESSAGES") variables.push_back(text);
  }
  return variables;
}

// The pointers point into the strings themselves, so the vector must outlive them and must not
// change size. The final null ends the list, as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& string : strings) pointers.push_back(string.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: the signals as a new program expects them, the limit, the output files, the
// program.
[[noreturn]] void Exec(char* const* argv, char* const* envp, int out, int err, rlim_t limit) {
  // The signal mask survives execve, so a signal blocked in the test would stay blocked in the
  // program.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // A signal the test ignores would stay ignored after execve. Restoring the defaults lets the
  // test end the program with these signals.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
  if (limit != 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    const rlimit small{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  // The original descriptors carry O_CLOEXEC and close at execve, while their copies on 1 and 2
  // stay open. Exit status 127 reports a failed dup2 or execve.
  if (::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(127);
  ::execve(argv[0], argv, envp);
  ::_exit(127);
}

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

ConverterProcess::ConverterProcess(const std::vector<std::string>& arguments, rlim_t limit) {
  std::vector<std::string> command = {QUORVIN_CONVERT_PATH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = Environment();
  const std::vector<char*> argv = Pointers(command);
  const std::vector<char*> envp = Pointers(environment);
  const int out = ::open(QFile::encodeName(outputs_.filePath("out")).constData(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err = ::open(QFile::encodeName(outputs_.filePath("err")).constData(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // When either file cannot be opened, no child is made. pid_ stays -1, and Wait then reports exit
  // code -1.
  if (out >= 0 && err >= 0) {
    pid_ = ::fork();
    if (pid_ == 0) Exec(argv.data(), envp.data(), out, err, limit);
  }
  if (out >= 0) ::close(out);
  if (err >= 0) ::close(err);
}

ConverterProcess::~ConverterProcess() {
  if (pid_ > 0 && !Ended()) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

bool ConverterProcess::Ended() {
  // True when the child was never started or has already been reaped.
  if (pid_ <= 0 || status_ != -1) return true;
  int status = 0;
  // waitpid returns 0 while the child runs and -1 on error, and both count as not ended.
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
  status_ = status;
  return true;
}

ConverterRun ConverterProcess::Wait() {
  if (pid_ > 0 && status_ == -1) {
    int status = 0;
    // The wait is retried only when a signal interrupts it.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = status;
  }
  ConverterRun run;
  // A child ended by a signal leaves exitCode at -1.
  if (pid_ > 0 && WIFEXITED(status_)) run.exitCode = WEXITSTATUS(status_);
  run.out = ReadText(outputs_.filePath("out"));
  run.err = ReadText(outputs_.filePath("err"));
  return run;
}

}  // namespace quorvin::convert::test
