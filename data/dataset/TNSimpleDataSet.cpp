#include "data/dataset/TNSimpleDataSet.h"

TNSimpleDataSet::TNSimpleDataSet(fb::Connection& connection, QObject* parent)
    : ds::DataSet(parent), m_provider(connection)
{
    setProvider(&m_provider);
}

TNSimpleDataSet::~TNSimpleDataSet()
{
    // The provider goes before the base class: the dataset must not reach it
    // then. A record going away stores nothing it was not told to.
    closeDiscarding();
    setProvider(nullptr);
}

void TNSimpleDataSet::reabrir(std::initializer_list<std::pair<QString, QVariant>> parametros)
{
    close();
    for (const auto& [nome, valor] : parametros)
        setParam(nome, valor);
    open();
}
