// quorvane-server: the local game and file server, a test peer and the
// development default. Prints "listening on 127.0.0.1:PORT" as its first
// line on stdout and serves until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "GameServer.h"
#include "ServerOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = server::ParseServerOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorvane-server: %s\n%s", error.c_str(), server::ServerUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(server::ServerUsage(), stdout);
        return 0;
    }
    std::error_code ec;
    std::filesystem::create_directories(options->storeDir, ec);
    if (!std::filesystem::is_directory(options->storeDir)) {
        std::fprintf(stderr, "quorvane-server: cannot make the store folder %s\n", options->storeDir.c_str());
        return 1;
    }

    // Writes to a connection the client has closed must not end the program.
    signal(SIGPIPE, SIG_IGN);
    // SIGINT and SIGTERM are taken by one thread, which stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::GameServer gameServer(*options);
    int port = gameServer.Bind(options->port);
    if (port <= 0) {
        std::fprintf(stderr, "quorvane-server: cannot listen on 127.0.0.1:%d\n", options->port);
        return 1;
    }
    std::atomic<bool> signalled{false};
    std::thread stopper([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        signalled = true;
        gameServer.Stop();
    });
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    // Only after that line: whoever started us reads it first.
    if (!std::filesystem::is_directory(options->contentDir))
        std::fprintf(stderr, "quorvane-server: the content folder %s does not exist; every file is 404\n",
                     options->contentDir.c_str());
    bool ok = gameServer.Listen();
    // Listen also ends on its own failure: wake the stopper so it can be joined.
    if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return ok ? 0 : 1;
}
