#pragma once

#include <QString>

// The reason of a failed file operation in Portuguese, from errno: the C
// library's texts are English on most systems.
QString TextoErroSistema(int codigo);

// Whether the file system that holds `caminho` has no room left for this
// user: a writer that failed there ran out of disk, whatever it reported.
bool DiscoCheio(const QString& caminho);
