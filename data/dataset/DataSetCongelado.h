#pragma once

#include "data/dataset/DataSet.h"

#include <exception>

namespace ds {

// Views frozen while the object lives; at the end the dataset goes back to
// the row it was on (when that row is still visible) and the views refresh
// once. When an error is leaving, an edit it interrupted is cancelled first.
class DataSetCongelado {
public:
    explicit DataSetCongelado(DataSet& d) : m_d(d), m_atual(d.bookmark()), m_excecoes(std::uncaught_exceptions())
    {
        m_d.disableControls();
    }
    ~DataSetCongelado()
    {
        try {
            if (std::uncaught_exceptions() > m_excecoes && m_d.active() && m_d.state() != DataSetState::Browse)
                m_d.cancel();
            if (m_atual != DataSet::kNoBookmark && m_d.active() && m_d.bookmarkValid(m_atual)
                && m_d.bookmark() != m_atual)
                m_d.gotoBookmark(m_atual);
        } catch (...) {
        }
        m_d.enableControls();
    }
    DataSetCongelado(const DataSetCongelado&) = delete;
    DataSetCongelado& operator=(const DataSetCongelado&) = delete;

private:
    DataSet& m_d;
    DataSet::Bookmark m_atual;
    int m_excecoes;
};

}  // namespace ds
