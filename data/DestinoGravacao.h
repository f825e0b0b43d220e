#pragma once

#include <QString>

// Whether a file the program was told to write may take a name. The name
// must hold a regular file or nothing yet: renaming over a device or a fifo
// (as root, /dev/null) would replace the node itself, and writing through
// one gives no file to read back, so both are refused. Nor may it be the
// database this program has open, or one an engine holds: files are
// compared as files (device and inode), so a link, a linked folder or
// another spelling of the path is still the same file.
class DestinoGravacao {
public:
    enum class Tipo {
        Arquivo,  // a report, a spreadsheet, a backup: never over a database
        Banco,  // a restored database, which replaces one on purpose
    };

    // Raises EUserException naming `arquivo` with the reason.
    static void conferir(const QString& arquivo, Tipo tipo = Tipo::Arquivo);
    // Both names reach one file; two missing ones, the same path.
    static bool mesmoArquivo(const QString& a, const QString& b);
};
