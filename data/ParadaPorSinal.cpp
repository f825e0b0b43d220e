#include "data/ParadaPorSinal.h"

#include "data/ArquivosParciais.h"
#include "data/firebird/FbConnection.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

int g_tubo[2] = {-1, -1};
// Read by the main thread while the handler may run on any other.
std::atomic<int> g_recebido{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free atomics");

// All a signal handler may safely do: note the signal and put its number
// into a pipe.
void aoSinal(int sinal)
{
    g_recebido = sinal;
    const int salvo = errno;
    const auto byte = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t escrito = ::write(g_tubo[1], &byte, 1);
    errno = salvo;
}

// False when the pipe cannot be made: the signals then keep their defaults.
bool instalar()
{
    if (g_tubo[0] >= 0)
        return true;
    if (::pipe2(g_tubo, O_CLOEXEC) != 0)
        return false;
    // A burst of signals must never block the handler.
    ::fcntl(g_tubo[1], F_SETFL, O_NONBLOCK);
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction antes {};
        if (::sigaction(sinal, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sinal, &acao, nullptr);
    }
    fb::leaveStopSignalsToProgram();
    return true;
}

int lerSinal()
{
    unsigned char byte = 0;
    ssize_t lido;
    do
        lido = ::read(g_tubo[0], &byte, 1);
    while (lido < 0 && errno == EINTR);
    return lido == 1 ? byte : SIGTERM;
}

}  // namespace

void ParadaPorSinal::encerrarLacoDeEventos()
{
    if (!instalar())
        return;
    auto* aviso = new QSocketNotifier(g_tubo[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] {
        const int codigo = 128 + lerSinal();
        // exit() ends the loops running now; the timer ends the main loop
        // when the signal came during a dialog shown before it started.
        QCoreApplication::exit(codigo);
        QTimer::singleShot(0, QCoreApplication::instance(), [codigo] { QCoreApplication::exit(codigo); });
    });
}

void ParadaPorSinal::encerrarProcesso()
{
    if (!instalar())
        return;
    std::thread([] {
        const int sinal = lerSinal();
        std::fputs("Interrompido: o que estava em andamento foi desfeito.\n", stderr);
        std::fflush(stderr);
        // What the main thread then says of its calls failing under the
        // shutdown is no news to the user.
        const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nulo >= 0)
            ::dup2(nulo, STDERR_FILENO);
        const auto terminar = [sinal] {
            ArquivosParciais::removerTodos();
            std::_Exit(128 + sinal);
        };
        ArquivosParciais::removerTodos();
        // The engine's shutdown waits for the calls under way, and one waiting
        // for a server that never answers would hold the stop for minutes.
        // Past this, the process ends as if killed, which the database
        // survives: what was under way is undone when it is next opened.
        std::thread([terminar] {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            terminar();
        }).detach();
        fb::shutdownEngine();
        terminar();
    }).detach();
}

void ParadaPorSinal::aguardarParada()
{
    // The engine's shutdown makes the main thread's calls fail; the stop
    // under way gives the exit code, not those failures.
    while (g_recebido != 0)
        ::pause();
}
