/*
 * Formats each field of a dataset from the dictionary, then gives it its domain's display texts.
 */
#include "data/dic/FormatacaoLista.h"

#include "data/dataset/DataSet.h"
#include "data/dic/TNDBDic.h"

void FormatarCamposLista(ds::DataSet& dataSet, const TNDBDic& dic)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        ds::Field& f = dataSet.field(i);
        // FormatField must come first: AplicarTextoExibicao reads the dictionary field that
        // FormatField leaves in the tag.
        dic.FormatField(f);
        TNDBDic::AplicarTextoExibicao(f);
    }
}
