/*
 * Installs validation closures as a field's onValidate, replacing any handler it already had. Each
 * closure lets NULL pass, reads the value with asFloat and throws EUserException naming the
 * field's label.
 */
#include "data/dataset/FaixaValor.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/dataset/Field.h"

void ExigirFaixa(ds::Field& campo, double min, double max)
{
    // Both bounds are inclusive: with min 0 and max 100, 100 passes and 100.5 throws.
    campo.onValidate = [min, max](ds::Field& f) {
        if (f.isNull())
            return;
        const double v = f.asFloat();
        if (v >= min && v <= max)
            return;
        const QString formato = QStringLiteral("#,##0.####");
        throw EUserException(QStringLiteral("O valor de \"%1\" deve ficar entre %2 e %3.")
                                 .arg(f.displayLabel(), FormatarFloat(formato, min), FormatarFloat(formato, max)));
    };
}

void ExigirNaoNegativo(ds::Field& campo)
{
    // Zero passes; only a value below 0 is refused.
    campo.onValidate = [](ds::Field& f) {
        if (!f.isNull() && f.asFloat() < 0)
            throw EUserException(QStringLiteral("O valor de \"%1\" não pode ser negativo.").arg(f.displayLabel()));
    };
}
