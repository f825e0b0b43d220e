#include "masterdata/ui/TlstForn.h"

#include "data/Tdtm.h"
#include "masterdata/TfchForn.h"
#include "ui/controls/TNBitBtn.h"

#include <QFrame>

TlstForn::TlstForn(QWidget* parent) : TNdlgLista(Tdtm::instancia()->sqlCon(), parent)
{
    setWindowTitle(TfchFornTipo::CaptionLista);
    setSQL(TfchFornTipo::SqlLista);
    btnRelatorio = new TNBitBtn(QStringLiteral("Relatório"), pnlDBBtn);
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    btnRelatorio->setIcon(QIcon(QStringLiteral(":/icones/BTN_DET.svg")));
    btnRelatorio->setFixedSize(79, 25);
    btnRelatorio->setToolTip(QStringLiteral("Em desenvolvimento"));
    // Enabled with Editar once the supplier report exists.
    btnRelatorio->setEnabled(false);
    adicionarBotao(btnRelatorio);
}
