/*
 * Keeps up to kLimite idle prepared statements for the whole cache, grouped by SQL text. take
 * hands back the most recently given one for a text, or null; give keeps a statement unless the
 * cache is full.
 */
#include "data/firebird/StatementCache.h"

namespace fb {

std::unique_ptr<PreparedStatement> StatementCache::take(const QString& sql)
{
    auto it = m_livres.find(sql);
    if (it == m_livres.end() || it->second.empty())
        return nullptr;
    std::unique_ptr<PreparedStatement> p = std::move(it->second.back());
    it->second.pop_back();
    --m_total;
    return p;
}

void StatementCache::give(const QString& sql, std::unique_ptr<PreparedStatement> statement)
{
    if (m_total >= kLimite)
        return;  // freed by its destructor
    m_livres[sql].push_back(std::move(statement));
    ++m_total;
}

void StatementCache::clear()
{
    m_livres.clear();
    m_total = 0;
}

}  // namespace fb
