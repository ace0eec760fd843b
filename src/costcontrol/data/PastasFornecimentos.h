#pragma once

// Where a work's supplies are kept on disk: under the works folder, the work's direction folder
// (the one holding the work's ".custos" marker) holds "2.fornecimentos", with one folder per
// supply named after it ("07 - Betão Pronto"). Also the work's plan file, stored relative to the
// works folder.

#include <QString>

#include <QStringList>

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

// The supply name a folder's name gives when the user picks it: what follows its last "-",
// without the one blank after a "- " ("07 - Cofragem" and "07-Cofragem" give "Cofragem", a name
// ending in "-" an empty one); none for a name without "-". A path gives its last part's.
std::optional<QString> NomeDaPasta(const QString &pasta);

// The supply folder of a work matched by its supply name at opening: the work found one or two
// levels down, the first folder of its "2.fornecimentos" in name order whose name names the supply,
// letter case and Unicode form aside. Path and the name as the folder spells it; none when the
// works folder, the marker, "2.fornecimentos" or a match is missing.
struct PastaEncontrada
{
    QString pasta;
    QString nome;
};
std::optional<PastaEncontrada> ProcuraPorNome(const QString &pastaObras, const QString &obra, const QString &fornecimento);

// Whether a typed name can be one new folder: one path component, not "." or "..", without the
// characters shared folders refuse or control characters, not ending in a dot or a blank.
bool NomeNovaPastaValido(const QString &nome);

// Copies the template's content into destino, sub-folders included, leaving the files already
// there as they are. The paths that could not be copied; empty when all went well.
QStringList CopiaModelo(const QString &modelo, const QString &destino);

enum class Marcador {
    Criado,
    NaoEDirecaoObra,    // the folder's path does not hold "Direção de Obra"
    SemFornecimentos,   // none of its folders is a supplies folder
    Falhou              // the file could not be written
};
// Creates the empty marker of a work (its code followed by ".custos") in a site's direction
// folder; the file's path in caminho when made.
Marcador CriaMarcador(const QString &pasta, const QString &obra, QString *caminho = nullptr);

} // namespace PastasFornecimentos
