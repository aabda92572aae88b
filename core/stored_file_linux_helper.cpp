// The helper process of a change in place. A kill of the program (a logout, an impatient user)
// lets it finish, because it blocks every signal it can; what it cannot survive is a power cut or
// a SIGKILL sent to the helper itself.
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <memory>

#include "stored_file_linux_parts.h"

namespace advent::stored_file::linux_parts {
namespace {

struct HelperCall {
    bool (*change)(void*);
    void* context;
};

int runCall(void* call) {
    const auto& c = *static_cast<const HelperCall*>(call);
    return c.change(c.context) ? 0 : 1;
}

}  // namespace

// The helper shares the program's memory, as posix_spawn's child does (no copy of page tables,
// no copy-on-write afterwards), and the program waits for its answer.
bool runInHelper(bool (*change)(void*), void* context) {
    constexpr std::size_t kStackBytes = std::size_t{64} * 1024;
    const std::unique_ptr<char[]> stack(new char[kStackBytes]);
    HelperCall call{change, context};
    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);  // the helper starts with every signal blocked
    const pid_t helper = ::clone(runCall, stack.get() + kStackBytes, CLONE_VM | CLONE_VFORK | SIGCHLD, &call);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (helper < 0) return change(context);  // no helper to be had
    int status = 0;
    while (::waitpid(helper, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace advent::stored_file::linux_parts
