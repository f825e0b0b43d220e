#pragma once

#include <QString>

class QWidget;
class Tdtm;

// "Backup" and "Restaurar" of the main window: the file dialogs, the
// overwrite question and the progress window around the core's backup and
// restore. Errors go to the caller (the window's error handling).
class ComandosBancoDados {
public:
    static const QString TituloBackup;
    static const QString TituloRestauracao;

    static void Backup(Tdtm& dtm, QWidget* janela);
    // `arquivo` given (a backup opened from the desktop): no source dialog.
    // True when a database was restored.
    static bool Restaurar(Tdtm& dtm, QWidget* janela, const QString& arquivo = {});
};
