#pragma once

// Data the example firm has none of, at the edges the printouts of the weekly plan's family and
// of the site purchases must hold: shared by their focused tests and the printout walk.

#include "planning/print/ImprimirCompras.h"
#include "planning/print/ImprimirCompras2.h"
#include "planning/print/FotografiaPlanoSemanal.h"

#include <QDate>
#include <QString>

#include <algorithm>

namespace gerados {

// A board in its 53 columns: titles in row 1, the week's tasks from row 2.
inline planosemanal::FotografiaPlanoSemanal quadro(const QString &obra, int linhas = 26, int semanas = 5)
{
    return planosemanal::fotografaSemana(planosemanal::PerfilQuadro::obra(), {}, QDate(2025, 3, 10), obra, semanas, linhas);
}

inline void tarefa(planosemanal::FotografiaPlanoSemanal &f, int linha, const QString &texto, const QString &resultado = QStringLiteral(" "))
{
    namespace Col = planosemanal::Coluna;
    auto &l = f.linhas[std::size_t(linha)];
    l[Col::TarefaSemana] = texto;
    l[Col::Objetivo] = QStringLiteral("Obj %1").arg(linha);
    l[Col::PrimeiroDia] = QStringLiteral("\u2718");
    l[Col::Equipa] = QStringLiteral("Eq %1").arg(linha);
    l[Col::CalculoPpc] = resultado;
    l[Col::Bold2] = QStringLiteral("False");
    f.ultimaLinha = std::max(f.ultimaLinha, linha);
}

inline void actividade(planosemanal::FotografiaPlanoSemanal &f, int linha, const QString &texto)
{
    namespace Col = planosemanal::Coluna;
    auto &l = f.linhas[std::size_t(linha)];
    l[Col::Tarefa] = texto;
    l[std::size_t(Col::terco(1, 1))] = QStringLiteral("\u2718");
    l[Col::Requisitos] = QStringLiteral("Req %1").arg(linha);
    f.ultimaLinha = std::max(f.ultimaLinha, linha);
}

// Some `tamanho` characters of words, each stretch with a number of its own, so that a word lost
// on the paper is told from the others.
inline QString textoLongo(int tamanho)
{
    QString longo;
    for (int k = 1; longo.size() < tamanho; ++k)
        longo += QStringLiteral("Fornecimento e aplicação de betão pronto C30/37 nas lajes do troço t%1 ").arg(k);
    return longo;
}

// A site's purchase list of that many purchases.
inline ImprimirCompras::Obra listaCompras(int compras, const QString &obra = QStringLiteral("A1"), const QString &director = QStringLiteral("Ana"))
{
    ImprimirCompras::Obra o{obra, director, 72.0, -1.0, {}};
    for (int i = 0; i < compras; ++i)
        o.compras.push_back({QStringLiteral("Compra %1").arg(i), QStringLiteral("01/12/2026"), QStringLiteral("10/12/2026"),
                             QStringLiteral("05/01/2027"), false, false, false});
    return o;
}

// A site's purchase plan of its title row and that many rows.
inline ImprimirCompras2::Obra planoCompras(int linhas, const QString &obra = QStringLiteral("A1"), const QString &director = QStringLiteral("Ana"))
{
    ImprimirCompras2::Obra o{obra, director, 80.0, 50.0, {}};
    o.linhas.push_back({QStringLiteral("Tarefa"), QStringLiteral("Estado"), QStringLiteral("Início"), QStringLiteral("Fim"),
                        QStringLiteral("Obs"), false, false, false});
    for (int i = 0; i < linhas; ++i)
        o.linhas.push_back({QStringLiteral("+Betonagem %1").arg(i), QStringLiteral("2"), QStringLiteral("05/01/2027"), QString(),
                            QStringLiteral("Obs %1").arg(i), false, false, false});
    return o;
}

} // namespace gerados
