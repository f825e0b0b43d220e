#include "reports/EmpresaRelatorio.h"

#include "data/dataset/Field.h"
#include "data/dataset/TNSimpleDataSet.h"

#include <QFileInfo>
#include <QImageReader>

EmpresaRelatorio EmpresaRelatorio::ler(fb::Connection& con)
{
    TNSimpleDataSet sd(con);
    sd.setCommandText(QStringLiteral("select first 1 Emp_Nome, Emp_Logo from Emp order by Emp_Id"));
    sd.open();
    EmpresaRelatorio e;
    if (sd.isEmpty()) {
        e.nome = QStringLiteral("Kavenor");
        return e;
    }
    e.nome = sd.fieldByName(QStringLiteral("EMP_NOME")).asString().trimmed();
    const QString logo = sd.fieldByName(QStringLiteral("EMP_LOGO")).asString().trimmed();
    // The logo is only ever read as a picture; a file moved away since it
    // was chosen leaves the header without it rather than without a report.
    if (!logo.isEmpty() && QFileInfo(logo).isFile()) {
        QImageReader leitor(logo);
        leitor.setAutoTransform(true);
        e.logo = leitor.read();
    }
    return e;
}
