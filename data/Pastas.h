#pragma once

#include <QString>
#include <QStringList>

// The application folders, computed once at start-up by Inicializar and read
// everywhere else. Every folder ends with "/".
//
//   DirApp      folder of the executable
//   DirHelp     the HTML help: DirApp + "../share/kavenor/help/" when that
//               folder exists (an installed program in <prefix>/bin/),
//               otherwise DirApp + "../help/" (build trees, unpacked archives)
//   DirDados    the user's Documents + "Kavenor/"
//   DirTemp     DirDados + "temp/"      created at start
//   DirTempProcesso  DirTemp + "proc-<pid>/": this process's own, made on
//               first use, removed when the process ends; folders of
//               processes that no longer exist are removed at start
//   DirLog      DirDados + "Log/"       created at start
//   DirUsuario  DirDados + "usuário/"   created at start
//   DirDB       DirDados + "DB/"        not created (its backup folder is made on demand)
//   DirConfig   ~/.local/share/Kavenor/ created at start, readable by its owner only
//   ArqIni      DirConfig + "kavenor.ini"
//   ModoDebug   true when an argument equals "-debug", in any letter case
class Pastas {
public:
    // `args` as QCoreApplication::arguments(): the first is the program.
    // Raises EUserException when a folder cannot be created.
    static void Inicializar(const QStringList& args);

    static const QString& DirApp() { return s_dirApp; }
    static const QString& DirHelp() { return s_dirHelp; }
    static const QString& DirDados() { return s_dirDados; }
    static const QString& DirTemp() { return s_dirTemp; }
    // Where this process writes its solver files, model listings and report
    // temporaries, so that several processes of one user (two batches, a
    // window and a command) never write over each other's. Empty before
    // Inicializar; raises EUserException when it cannot be created.
    static QString DirTempProcesso();
    static const QString& DirLog() { return s_dirLog; }
    static const QString& DirUsuario() { return s_dirUsuario; }
    static const QString& DirDB() { return s_dirDB; }
    static const QString& DirConfig() { return s_dirConfig; }
    static const QString& ArqIni() { return s_arqIni; }
    static bool ModoDebug() { return s_modoDebug; }

    static bool inicializado() { return !s_arqIni.isEmpty(); }

private:
    static QString pastaDoExecutavel();
    static QString pastaDaAjuda(const QString& dirApp);
    static void criar(const QString& pasta, bool soDoDono = false);
    // Those of processes killed before they could remove theirs.
    static void removerTempsOrfaos();
    static void removerTempProcesso();

    static inline QString s_dirApp;
    static inline QString s_dirHelp;
    static inline QString s_dirDados;
    static inline QString s_dirTemp;
    static inline QString s_dirTempProcesso;
    static inline QString s_dirLog;
    static inline QString s_dirUsuario;
    static inline QString s_dirDB;
    static inline QString s_dirConfig;
    static inline QString s_arqIni;
    static inline bool s_modoDebug = false;
};
