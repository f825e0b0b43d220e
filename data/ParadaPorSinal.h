#pragma once

// SIGINT (Ctrl+C), SIGTERM and SIGHUP end the program the orderly way, with
// exit code 128 + the signal's number and the database closed: nothing half
// written stays, nothing waits for an answer. Once loaded, the embedded
// database engine would otherwise take the first two for itself. A signal
// the program was started to ignore (nohup, a background job) stays ignored.
//
// Call one of these first thing in main, after the application object exists
// and before the database is opened.
namespace ParadaPorSinal {

// The window program: every event loop ends, a dialog's too, and main's
// normal teardown closes the windows and the database.
void encerrarLacoDeEventos();

// The command line: the engine rolls back what is under way and closes the
// database, and the process ends, whatever the main thread is doing.
void encerrarProcesso();

// Called as main returns: when a signal came, waits for encerrarProcesso to
// end the process with that signal's code.
void aguardarParada();

}  // namespace ParadaPorSinal
