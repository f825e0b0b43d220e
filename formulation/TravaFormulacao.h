#pragma once

namespace fb {
class Transaction;
}

// Locks the formulation's row until `tr` ends, so that two users changing
// the same formulation go one after the other, never interleaved. Waits for
// a run that holds it; if that run changed the row, the engine raises an
// update conflict and the caller's work is done again. False when the
// formulation does not exist.
bool travarFormulacao(fb::Transaction& tr, int formId);
