#pragma once
// Runs a function in a child process, as the unprivileged user "nobody" when asked and the suite
// runs as root (root passes every permission check, so permission faults need another user).
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

struct ChildResult {
    bool skipped = false;  // another user was needed and could not be had
    int exitCode = -1;     // -1: killed by a signal
    std::string output;    // what the child wrote to its pipe
};

// `body` gets the pipe's write end and returns the child's exit code.
inline ChildResult runInChild(bool unprivileged, const std::function<int(int fd)>& body) {
    constexpr int kNoUser = 77;
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(fds[0]);
        if (unprivileged && geteuid() == 0) {
            const gid_t nobodyGroup = 65534;
            const uid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(nobodyGroup) != 0 || setuid(nobody) != 0)
                _exit(kNoUser);
        }
        _exit(body(fds[1]));
    }
    close(fds[1]);
    ChildResult r;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) r.output.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.skipped = r.exitCode == kNoUser;
    return r;
}

inline void writeAllTo(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}
