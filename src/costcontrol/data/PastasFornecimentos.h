#pragma once

// Where a work's supplies are kept on disk: under the works folder, the work's direction folder
// (the one holding the work's ".custos" marker) holds "2.fornecimentos", with one folder per
// supply named after it ("07 - Betão Pronto"). Also the work's plan file, stored relative to the
// works folder.

#include <QString>

#include <optional>

namespace PastasFornecimentos {

enum class Estado {
    Encontrada,         // the supply's folder
    SemCorrespondencia, // no folder of "2.fornecimentos" is the supply's
    SemMarcador,        // no folder holds the work's marker
    CaminhoInvalido     // no works folder, or no "2.fornecimentos" where the marker is
};

struct Resultado
{
    Estado estado = Estado::CaminhoInvalido;
    QString pasta; // the supply's folder when found
};

// The part of a folder's name that names its supply: what follows its last "-" (and the space
// after a "- "), or its last "."; the whole name when it has neither. "12 - Estruturas - Fase 2"
// names "Fase 2".
QString CaudaNome(const QString &nome);

// The folder of the supply of a work: among the folders of its "2.fornecimentos", the last (in
// name order) whose name names the supply, letter case aside. The work's folder is found by its
// marker, two levels down at most; a code that cannot name a file is found nowhere.
Resultado Procura(const QString &pastaObras, const QString &obra, const QString &fornecimento);

// The messages for a search that found no marker, and for one that could not go on.
QString MensagemSemMarcador(const QString &obra);
QString MensagemCaminhoInvalido();

// The full path of a plan stored relative to the works folder; none for a link that climbs out of
// it through "..".
std::optional<QString> CaminhoPlano(const QString &pastaObras, const QString &link);
// Whether a stored link stays within the works folder.
bool LigacaoAceite(const QString &link);

} // namespace PastasFornecimentos
