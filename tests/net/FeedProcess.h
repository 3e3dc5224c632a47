#pragma once

// Runs the zorvane-feed program on a free loopback port for the length of a test.

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zorvane::testing {

class FeedProcess {
public:
    explicit FeedProcess(std::vector<std::string> args) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(pipeFds[1], STDOUT_FILENO);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            // The program path becomes argv[0]. Each pointer refers into args, which lives until
            // execv replaces the child.
            args.insert(args.begin(), ZORVANE_FEED);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(ZORVANE_FEED, argv.data());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        // The first line names the address: "zorvane-feed listening on http://127.0.0.1:PORT ..."
        std::string line;
        char c;
        // Reads one byte at a time up to the first newline. If the child exits first, read stops
        // at end of file and the URL stays empty.
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(pipeFds[0]);
        const auto at = line.find("http://");
        if (at != std::string::npos)
            m_url = line.substr(at, line.find(' ', at) - at);
    }
    ~FeedProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    FeedProcess(const FeedProcess&) = delete;
    FeedProcess& operator=(const FeedProcess&) = delete;

    const std::string& url() const { return m_url; }

private:
    pid_t m_pid = -1;
    std::string m_url;
};

} // namespace zorvane::testing
