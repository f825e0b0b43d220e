#pragma once

#include "data/firebird/Decimal.h"

#include <QVariant>

namespace fb {
class Transaction;
}

// FORM_PRECO: the raw materials' prices weighted by their proportions; none
// when part of the blend has no price. The window sums its list, a run the
// stored rows; both store it here.
class PrecoTotalFormulacao {
public:
    void Somar(const QVariant& preco, double prop);
    QVariant Valor() const;  // a decimal of the money scale, or empty
    // Stores it in `tr` when it differs from `guardado` (what the record or
    // the database holds now).
    void Gravar(fb::Transaction& tr, int formId, const QVariant& guardado) const;
    bool Igual(const QVariant& guardado) const;

private:
    double m_total = 0;
    bool m_conhecido = true;
};

// The stored sale prices of one formulation: each raw material's
// RELFORMPROD_PRECO by the price rule (PrecoMateriaPrima) from its cost and
// the formulation's margin, increment and rates, and FORM_PRECO, their sum
// weighted by the proportions. Every run that changes what a price depends
// on ends here, so a stored price always follows its data, whichever
// window, batch or command did the change.
class PrecosFormulacao {
public:
    // Rewrites what differs, in `tr`, from what the database holds. The
    // increment in dollars goes at the configured rate, a cost in dollars at
    // the formulation's. A raw material without a cost has no price, and a
    // formulation that uses one has no price either. Raises EUserException
    // for a margin of 100 % or more, or when the configured rate cannot be
    // read: nothing of `tr` may then be committed.
    static void Regravar(fb::Transaction& tr, int formId);
};
