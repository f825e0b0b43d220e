#pragma once

#include <QString>

#include <vector>

// One export format of a report: the text of the save dialog, the file
// extension (no dot) and the output device that writes it.
struct TRecTipoArq {
    QString texto;
    QString ext;
    QString DeviceType;

    // "texto (*.ext)|*.ext"
    QString AsFilter() const;
    // "texto (*.ext)", as a Qt file dialog lists it.
    QString filtroQt() const { return texto + QStringLiteral(" (*.") + ext + QLatin1Char(')'); }

    // The ten formats, in the order the save dialog offers them. The Word and
    // Excel entries write the current formats (docx, xlsx).
    static const std::vector<TRecTipoArq>& tipos();
    // The save dialog's filter: every AsFilter joined by "|".
    static QString filtro();
    // A format by its device name or its extension, case ignored (the first
    // entry of the extension wins); null when there is none.
    static const TRecTipoArq* porNome(const QString& nome);
};
