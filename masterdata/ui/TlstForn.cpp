/*
 * Lists suppliers through the shared connection, with a row command that opens the report of the
 * current supplier.
 */
#include "masterdata/ui/TlstForn.h"

#include "data/Tdtm.h"
#include "masterdata/TfchForn.h"
#include "reports/ui/TdlgRptForn.h"
#include "ui/controls/TNBitBtn.h"

TlstForn::TlstForn(QWidget* parent) : TNdlgLista(Tdtm::instancia()->sqlCon(), parent)
{
    setWindowTitle(TfchFornTipo::CaptionLista);
    setSQL(TfchFornTipo::SqlLista);
    btnRelatorio = adicionarComandoDaLinha(QStringLiteral("Relatório"), QStringLiteral("btnRelatorio"));
    btnRelatorio->setIcon(QIcon(QStringLiteral(":/icones/BTN_DET.svg")));
    connect(btnRelatorio, &QAbstractButton::clicked, this, [this] {
        // On an empty list there is no current FORN_ID, so the click does nothing.
        if (!cdsMestre().isEmpty())
            TdlgRptForn::exbRelatorio(true, cdsMestre().fieldByName(QStringLiteral("FORN_ID")).asInteger());
    });
}
