#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class TRestr;
class TVarList;

// The model listings written beside the model file before every solve, for
// whoever has to find out why a formulation came out as it did:
//   LstVar.txt    name TAB (position):[row - 1, ...]  (0 is the objective)
//   LstRestr.txt  name TAB (position) TAB sign TAB right-hand side
// Lines sorted without regard to letter case, CR LF line ends, 8-bit text.
class ListagemModelo {
public:
    static inline const QString ArqLstVar = QStringLiteral("LstVar.txt");
    static inline const QString ArqLstRestr = QStringLiteral("LstRestr.txt");

    static QStringList LinhasVar(const TVarList& vars);
    // The right-hand side in the locale's general number format.
    static QStringList LinhasRestr(const TRestr& restr, const QLocale& locale = QLocale());

    // Writes both files into `pasta`; raises EUserException when a file
    // cannot be written.
    static void Gravar(const TRestr& restr, const TVarList& vars, const QString& pasta,
                       const QLocale& locale = QLocale());

private:
    static void Ordenar(QStringList& linhas);
    static void GravarArquivo(const QString& arquivo, const QStringList& linhas);
};
