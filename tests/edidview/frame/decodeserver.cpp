/*
 * Sends each image to one long-lived edid-decode child over a Unix socket pair, falling back to an
 * edid-decode run per image. The server starts lazily on the first image; any send or receive
 * failure kills it and sets m_failed, so every later image takes the fallback. Each request is a
 * native-order 32-bit length followed by the image bytes. Each reply is a 32-bit exit code, a
 * 32-bit output size and then the output. Without VYR_DECODE_SERVER_LIB, start always fails.
 */
#include "decodeserver.h"

#include "vyrtestutil.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Needed to copy the test's own environment into the child's.
extern char **environ;

namespace RowJudge {

namespace {

// The edid-decode that serves the images, started on the first image and ended with the test.
class Server
{
public:
    ~Server() { stop(); }

    // False when the server is not there (any more): the caller runs edid-decode itself.
    bool decode(const QByteArray &image, QByteArray *output, int *exitCode)
    {
        // A server that failed once is never restarted.
        if (m_failed || (m_pid < 0 && !start()))
            return false;
        const auto length = std::uint32_t(image.size());
        std::int32_t code = -1;
        std::uint32_t size = 0;
        // One 60-second deadline covers every read of a reply; the sends have no time limit.
        QDeadlineTimer deadline(60000);
        if (!send(&length, sizeof length) || !send(image.constData(), length)
            || !receive(&code, sizeof code, deadline) || !receive(&size, sizeof size, deadline)) {
            fail();
            return false;
        }
        output->resize(int(size));
        if (!receive(output->data(), size, deadline)) {
            fail();
            return false;
        }
        if (code == -2) {
            // Killed after its time: no report, as for an edid-decode of its own.
            output->clear();
            code = -1;
        }
        *exitCode = code;
        return true;
    }

private:
    bool start()
    {
#ifdef VYR_DECODE_SERVER_LIB
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            m_failed = true;
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child reads requests and writes replies on the same socket end through stdin and
        // stdout.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<QByteArray> words;
        // Any inherited LD_PRELOAD and LD_BIND_NOW are dropped, so the child sees only the values
        // set below.
        for (char **at = environ; *at; ++at) {
            if (std::strncmp(*at, "LD_PRELOAD=", 11) != 0
                && std::strncmp(*at, "LD_BIND_NOW=", 12) != 0)
                words.emplace_back(*at);
        }
        words.emplace_back("LD_PRELOAD=" VYR_DECODE_SERVER_LIB);
        words.emplace_back("VYR_DECODE_SERVER=1");
        // Every symbol bound once, before the first fork, not again in each child.
        words.emplace_back("LD_BIND_NOW=1");
        std::vector<char *> env;
        for (QByteArray &word : words)
            env.push_back(word.data());
        env.push_back(nullptr);
        char name[] = "edid-decode";
        char input[] = "-";
        char *argv[] = {name, input, nullptr};
        // posix_spawnp looks up edid-decode on PATH; "-" makes it read standard input.
        const int spawned = posix_spawnp(&m_pid, name, &actions, nullptr, argv, env.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the child's end is closed, so a server that exits gives end-of-file
        // instead of a read that waits.
        close(ends[1]);
        if (spawned != 0) {
            close(ends[0]);
            m_pid = -1;
            m_failed = true;
            return false;
        }
        m_socket = ends[0];
        return true;
#else
        m_failed = true;
        return false;
#endif
    }

    bool send(const void *data, std::size_t size)
    {
        return move(const_cast<void *>(data), size, [this](char *at, std::size_t left) {
            // With MSG_NOSIGNAL, a closed peer gives an error return instead of a SIGPIPE that
            // would end the test.
            return ::send(m_socket, at, left, MSG_NOSIGNAL);
        });
    }

    bool receive(void *data, std::size_t size, const QDeadlineTimer &deadline)
    {
        return move(data, size, [this, &deadline](char *at, std::size_t left) -> ssize_t {
            pollfd ready{m_socket, POLLIN, 0};
            // The remaining time is clamped at zero. A timeout returns 0, which makes move fail;
            // EINTR returns -1, which move retries.
            const int polled = poll(&ready, 1, int(qMax<qint64>(0, deadline.remainingTime())));
            if (polled < 0 && errno == EINTR)
                return -1;
            return polled <= 0 ? 0 : read(m_socket, at, left);
        });
    }

    // Moves size bytes by step (a send or a read of what is left); false when the server ended
    // or the step found nothing in time.
    template <typename Step> static bool move(void *data, std::size_t size, Step step)
    {
        char *at = static_cast<char *>(data);
        while (size > 0) {
            const ssize_t n = step(at, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            at += n;
            size -= std::size_t(n);
        }
        return true;
    }

    void fail()
    {
        // The kill comes before stop, so stop's waitpid does not block on a server that hangs.
        if (m_pid > 0)
            kill(m_pid, SIGKILL);
        stop();
        m_failed = true;
    }

    void stop()
    {
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
        if (m_pid > 0) {
            int status = 0;
            while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_socket = -1;
    bool m_failed = false;
};

} // namespace

QString decoderOutput(const QByteArray &image, int *exitCode)
{
    // Created on the first call; its destructor closes the socket and reaps the child at exit.
    static Server server;
    QByteArray output;
    if (server.decode(image, &output, exitCode))
        return QString::fromUtf8(output);
    // Fallback when the server is absent or failed: edid-decode runs for this image alone.
    return VyrTest::edidDecode(image, {}, exitCode);
}

} // namespace RowJudge
