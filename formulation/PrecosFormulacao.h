#pragma once

namespace fb {
class Transaction;
}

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
