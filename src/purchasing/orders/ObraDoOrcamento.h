#pragma once

// The work a budget belongs to: its folder holds an empty marker file named after the work's code
// with the extension ".custos"; the work's name and owner stand in the cost-control database.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ObraDoOrcamento {

// The codes of the markers in the budget's folder (extension matched ignoring case), sorted.
QStringList Marcadores(const QString &caminhoOrcamento);

struct Obra
{
    enum class Resultado {
        Encontrada,
        SemMarcador,   // the budget's folder holds no marker
        Cancelada,     // several markers, and the user chose none
        NaoRegistada,  // the code has no row in Obras
        SemBase,       // the cost-control database could not be opened or read
    };
    Resultado resultado = Resultado::SemMarcador;
    QString codigo, nome, dono;
    QString erro; // SemBase: the layer's reason
};

// Chooses one of several codes; nothing when the user cancelled.
using Escolha = std::function<std::optional<QString>(const QStringList &codigos)>;

// The work of the budget at caminhoOrcamento: its one marker, or the one chosen among several,
// read from Obras of the cost-control database ficheiroControlo (the code a bound value).
Obra Procura(const QString &caminhoOrcamento, const QString &ficheiroControlo, const Escolha &escolha);

} // namespace ObraDoOrcamento
