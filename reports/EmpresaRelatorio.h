#pragma once

#include <QImage>
#include <QString>

namespace fb {
class Connection;
}

// The company that issues the reports, as "Empresa" records it: its name
// and logo head every page handed to a client.
struct EmpresaRelatorio {
    QString nome;
    QImage logo;  // null when none is recorded or its picture cannot be read

    // The first company recorded; without one, the product's name.
    static EmpresaRelatorio ler(fb::Connection& con);
};
