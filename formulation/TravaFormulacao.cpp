#include "formulation/TravaFormulacao.h"

#include "data/firebird/FbQuery.h"

#include <QString>

bool travarFormulacao(fb::Transaction& tr, int formId)
{
    fb::Query q(tr, QStringLiteral("select Form_Id from Form where Form_Id = :Form_Id with lock"));
    q.bind(QStringLiteral("Form_Id"), formId);
    q.open();
    // The engine takes the lock as the row is fetched, not when the cursor opens.
    return q.next();
}
