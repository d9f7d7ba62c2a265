// Loaded into edid-decode (LD_PRELOAD) by the row walk's decoder (decodeserver.h) to serve many
// images from one start. Starting edid-decode costs far more than its decoding: the loader maps
// and links its libraries anew each time, and the ending process unmaps them again. With
// VYR_DECODE_SERVER set, this library stands between the C library's start-up code and
// edid-decode's main(), once every library is linked and initialised, and serves requests
// instead: for each image it forks a child that goes on into main() with the image on its
// standard input, as a fresh edid-decode would, and passes back what the child printed on its
// standard output and how it ended. The child ends as soon as main() returns and its output is
// flushed: the destructors and library clean-up of a normal exit would only tidy up a process
// that is about to vanish.
//
// Requests come on the standard input: the image's length (4 bytes, host order) and its bytes.
// Each answer goes to the standard output: the exit code (4 bytes; -1 when the child crashed, -2
// when it was killed after 30 seconds), the length of its output (4 bytes) and the output. The
// server ends when its standard input closes.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

// Moves size bytes through fd (reading into buffer, or writing from it); 0 when fd ended first.
static int moveAll(int fd, void *buffer, size_t size, int writing)
{
    char *at = buffer;
    while (size > 0) {
        const ssize_t n = writing ? write(fd, at, size) : read(fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        at += n;
        size -= (size_t)n;
    }
    return 1;
}

static int readAll(int fd, void *buffer, size_t size)
{
    return moveAll(fd, buffer, size, 0);
}

static int writeAll(int fd, const void *buffer, size_t size)
{
    return moveAll(fd, (void *)buffer, size, 1);
}

// Runs one image through a forked child; answers 0 when the server cannot go on. In the child
// (*child set) it returns at once, with the image on the standard input.
static int serveOne(int requests, int answers, int *child)
{
    uint32_t length = 0;
    if (!readAll(requests, &length, sizeof length) || length > (1u << 20))
        return 0;
    char *image = malloc(length ? length : 1);
    if (!image || !readAll(requests, image, length)) {
        free(image);
        return 0;
    }
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
        free(image);
        return 0;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        free(image);
        return 0;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The child: the image on its standard input, its output to the server, its errors
        // dropped, and on into edid-decode's main().
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
        // No exec follows: the pipes' other ends are closed by hand, or the image's input
        // would never end.
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        close(requests);
        close(answers);
        alarm(30);
        *child = 1;
        free(image);
        return 1;
    }
    close(in[0]);
    close(out[1]);
    if (pid < 0) {
        close(in[1]);
        close(out[0]);
        free(image);
        return 0;
    }
    // An image fits the pipe's buffer (an EDID is at most a few kilobytes): written whole
    // before the output is read.
    writeAll(in[1], image, length);
    close(in[1]);
    free(image);
    size_t size = 0;
    size_t capacity = 1 << 16;
    char *output = malloc(capacity);
    for (;;) {
        if (output && size == capacity) {
            capacity *= 2;
            char *grown = realloc(output, capacity);
            if (!grown) {
                free(output);
                output = NULL;
            } else {
                output = grown;
            }
        }
        if (!output)
            break;
        const ssize_t n = read(out[0], output + size, capacity - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += (size_t)n;
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    int32_t code = WIFEXITED(status)                                    ? WEXITSTATUS(status)
                   : WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? -2
                                                                        : -1;
    const uint32_t sent = output ? (uint32_t)size : 0;
    const int ok = writeAll(answers, &code, sizeof code) && writeAll(answers, &sent, sizeof sent)
                   && writeAll(answers, output, sent);
    free(output);
    return ok;
}

typedef int (*MainFunction)(int, char **, char **);
typedef int (*StartFunction)(MainFunction, int, char **, void (*)(void), void (*)(void),
                             void (*)(void), void *);

// edid-decode's own main().
static MainFunction decoderMain;

// Serves the images; each child goes on into edid-decode's main() and ends right after it.
static int serveImages(int argc, char **argv, char **environment)
{
    unsetenv("VYR_DECODE_SERVER");
    unsetenv("LD_PRELOAD");
    unsetenv("LD_BIND_NOW");
    const int requests = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    const int answers = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (requests < 0 || answers < 0)
        _exit(1);
    for (;;) {
        int child = 0;
        if (!serveOne(requests, answers, &child))
            _exit(0);
        if (child) {
            const int code = decoderMain(argc, argv, environment);
            fflush(stdout);
            _exit(code);
        }
    }
}

// The C library's start-up code, which calls main() once the process is set up: here it calls
// serveImages() in its place when the process is to serve images.
int __libc_start_main(MainFunction main, int argc, char **argv, void (*init)(void),
                      void (*fini)(void), void (*linkerFini)(void), void *stackEnd)
{
    const StartFunction start = (StartFunction)dlsym(RTLD_NEXT, "__libc_start_main");
    if (!start)
        _exit(127);
    decoderMain = main;
    return start(getenv("VYR_DECODE_SERVER") ? serveImages : main, argc, argv, init, fini,
                 linkerFini, stackEnd);
}
