/*
 * Builds the whole solution text in memory and hands it to TextFile::Replace in a single write. A
 * header gives the status, both objectives and the model sizes. Tabela then lays out two aligned
 * tables, one for variables and one for rows. Each table pads its names to the longest one, and
 * each value column is a fixed 26 characters wide.
 */
#include "solver/internal/SolutionFileWriter.h"

#include "solver/internal/NumberText.h"
#include "solver/internal/TextFile.h"

#include <algorithm>
#include <sstream>

namespace {

// Pads to largura. Text that is already as wide or wider is written whole, so a long value just
// pushes the next column over.
void Coluna(std::ostringstream& out, const std::string& texto, std::size_t largura)
{
    out << texto;
    if (texto.size() < largura)
        out << std::string(largura - texto.size(), ' ');
}

void Tabela(std::ostringstream& out, const std::string& titulo, const std::string& cab1, const std::string& cab2,
            const std::vector<std::string>& nomes, const std::vector<double>& v1, const std::vector<double>& v2)
{
    std::size_t largura = std::string("Nome").size();
    for (const auto& nome : nomes)
        largura = std::max(largura, nome.size());
    // The name column is as wide as the longest name or "Nome", plus two spaces of gap.
    largura += 2;
    constexpr std::size_t LarguraNumero = 26;
    out << "\n" << titulo << "\n";
    Coluna(out, "Nome", largura);
    Coluna(out, cab1, LarguraNumero);
    out << cab2 << "\n";
    for (std::size_t k = 0; k < nomes.size(); ++k) {
        Coluna(out, nomes[k], largura);
        // A vector shorter than the names (empty after a run with no values) shows "-" for each
        // missing entry.
        Coluna(out, k < v1.size() ? NumberText(v1[k]) : "-", LarguraNumero);
        out << (k < v2.size() ? NumberText(v2[k]) : "-") << "\n";
    }
}

}  // namespace

bool SolutionFileWriter::Write(const ModelData& d, const SolveOutcome& r, const std::string& arquivo)
{
    std::ostringstream out;
    out << "Solução do modelo\n";
    out << "Situação: " << r.situacao << "\n";
    out << "Objetivo primal: " << NumberText(r.objPrimal) << "\n";
    out << "Objetivo dual: " << NumberText(r.objDual) << "\n";
    out << "Variáveis: " << d.numCols << "  Restrições: " << d.numRows << "\n";
    Tabela(out, "VARIÁVEIS", "Valor", "Custo reduzido", d.colNames, r.x, r.reducedCost);
    Tabela(out, "RESTRIÇÕES", "Atividade", "Dual", d.rowNames, r.rowActivity, r.rowDual);

    return TextFile::Replace(arquivo, out.str());
}
