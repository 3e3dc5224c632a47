#pragma once

// A loopback HTTP server (127.0.0.1, a free port) that answers each path with a set text, for
// replies the feed does not make on its own: garbage records, repeated periods, bad digits.

#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zorvane::testing {

class CannedServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string type = "text/html; charset=utf-8";
    };

    CannedServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            const auto it = m_answers.find(request.path);
            if (it == m_answers.end()) {
                response.status = 404;
                return;
            }
            response.status = it->second.status;
            response.set_content(it->second.body, it->second.type);
        };
        m_server.Get(".*", handler);
        m_server.Post(".*", handler);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~CannedServer() {
        m_server.stop();
        m_thread.join();
    }

    void set(const std::string& path, Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
};

} // namespace zorvane::testing
