#pragma once

#include <functional>

namespace fb {

// Runs `trabalho`, which must write all or nothing in a transaction (or
// savepoint) of its own; when another user's concurrent work refused it (see
// Error::conflitoDeConcorrencia), that was rolled back and it runs once
// more. A second refusal, and every other error, reaches the caller.
void repetirUmaVezSeConflito(const std::function<void()>& trabalho);

}  // namespace fb
