/*
 * Turns a week's look-ahead and weekly rows into the table of texts that the printouts read. The
 * two public makers differ in where the rows come from: stored lists or a live board. Both hand
 * fotoMonta a row count and two lookups that answer a row or null; it fills the titles, then the
 * data rows, then works out the last row to print. That last step reads the finished cells, so it
 * has to stay at the end.
 */
#include "planning/print/FotografiaPlanoSemanal.h"

#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"


#include <algorithm>
#include <functional>

namespace planosemanal {

namespace {

// A task as the board shows it: a heading (a text ending in ":") flush left and flagged, any
// other text indented by two blanks. A blank task stays blank.
void fotoTarefa(FotografiaPlanoSemanal::Linha &l, int coluna, int colunaMarca, const QString &descricao)
{
    // Blanks already typed in front are dropped first, so the indent comes out at two however the
    // task was stored: "Cofragem" and "    Cofragem" both become "  Cofragem".
    qsizetype i = 0;
    while (i < descricao.size() && descricao.at(i) == QLatin1Char(' '))
        ++i;
    const QString semEspacos = descricao.mid(i);
    const bool titulo = descricao.endsWith(QLatin1Char(':'));
    if (!semEspacos.trimmed().isEmpty())
        l[std::size_t(coluna)] = titulo ? semEspacos : QStringLiteral("  ") + semEspacos;
    l[std::size_t(colunaMarca)] = titulo ? QStringLiteral("True") : QStringLiteral("False");
}

FotografiaPlanoSemanal fotoMonta(const PerfilQuadro &perfil, const QString &cabecalho, const QDate &segunda,
                             const QString &obra, int semanas, int linhas,
                             const std::function<const LinhaAntevisao *(int)> &antecipacao,
                             const std::function<const LinhaPlanoSemana *(int)> &semana)
{
    FotografiaPlanoSemanal f;
    f.segunda = segunda;
    f.obra = obra;
    f.cabecalho = cabecalho;
    f.semanas = semanas;
    // Two rows at the least, since the titles are written to row 1 whatever count was asked for.
    f.linhas.assign(std::size_t(std::max(linhas, 2)), FotografiaPlanoSemanal::Linha{});

    FotografiaPlanoSemanal::Linha &titulos = f.linhas[1];
    for (int c = 0; c < Coluna::Total; ++c)
        titulos[std::size_t(c)] = perfil.titulos[std::size_t(c)];
    // Week 1 starts on segunda itself. With segunda on 3 March 2025, k = 2 starts on 10 March and
    // its three columns share the title "10/03 14/03", Monday to Friday. The eight weeks are
    // filled whatever semanas says.
    for (int k = 1; k <= 8; ++k) {
        const QDate inicio = segunda.addDays(7 * (k - 1));
        titulos[std::size_t(Coluna::separador(k))] = Linguagens2::FormataDataCurta(inicio);
        const QString datas = inicio.toString(QStringLiteral("dd/MM")) + QLatin1Char(' ')
                              + inicio.addDays(4).toString(QStringLiteral("dd/MM"));
        for (int t = 1; t <= 3; ++t)
            titulos[std::size_t(Coluna::terco(k, t))] = datas;
    }

    // Below the last described look-ahead task the board shows nothing of that plan.
    int ultimaAntecipacao = 0;
    for (int r = 2; r < int(f.linhas.size()); ++r)
        if (const LinhaAntevisao *a = antecipacao(r); a && !a->descricao.trimmed().isEmpty())
            ultimaAntecipacao = r;

    for (int r = 2; r < int(f.linhas.size()); ++r) {
        FotografiaPlanoSemanal::Linha &l = f.linhas[std::size_t(r)];
        // A blank task above that last one keeps its marks and notes; with no described task the
        // limit is 0 and each row gets null.
        const LinhaAntevisao *a = r <= ultimaAntecipacao ? antecipacao(r) : nullptr;
        fotoTarefa(l, Coluna::Tarefa, Coluna::Bold1, a ? a->descricao : QString());
        if (a) {
            for (int k = 1; k <= 8; ++k)
                for (int t = 1; t <= 3; ++t)
                    if (a->marca(k, t))
                        l[std::size_t(Coluna::terco(k, t))] = perfil.marca;
            l[Coluna::Requisitos] = a->observacoes;
        }
        l[Coluna::Divisor] = QStringLiteral(" ");
        const LinhaPlanoSemana *s = semana(r);
        fotoTarefa(l, Coluna::TarefaSemana, Coluna::Bold2, s ? s->descricao : QString());
        l[Coluna::CalculoPpc] = QStringLiteral(" ");
        l[Coluna::Justificacao] = QStringLiteral(" ");
        // The cells set so far keep their blanks without a weekly row; the others stay empty
        // strings.
        if (!s)
            continue;
        l[Coluna::Objetivo] = s->local;
        for (int d = 0; d < 5; ++d)
            if (s->dias[std::size_t(d)])
                l[std::size_t(Coluna::PrimeiroDia + d)] = perfil.marca;
        l[Coluna::Equipa] = s->equipa;
        l[Coluna::RequisitosSemana] = s->observacoes;
        l[Coluna::CalculoPpc] = s->ppc.value_or(QStringLiteral(" "));
        l[Coluna::Justificacao] = s->ppcobs.value_or(QStringLiteral(" "));
    }
    f.ultimaLinha = std::max(f.ultimaPreenchida(Coluna::TarefaSemana), f.ultimaPreenchida(Coluna::Tarefa));
    return f;
}

} // namespace

QString FotografiaPlanoSemanal::texto(int linha, int coluna) const
{
    // Callers may ask past the end: a snapshot of two rows still has 4 as its last row, and rows 2
    // to 4 then read as empty.
    if (linha < 0 || linha >= int(linhas.size()) || coluna < 0 || coluna >= Coluna::Total)
        return QString();
    return linhas[std::size_t(linha)][std::size_t(coluna)];
}

int FotografiaPlanoSemanal::ultimaPreenchida(int coluna) const
{
    for (int r = int(linhas.size()) - 1; r >= 5; --r)
        if (!texto(r, coluna).trimmed().isEmpty())
            return r;
    return 4;
}

FotografiaPlanoSemanal fotografaSemana(const PerfilQuadro &perfil, const LinhasSemana &semana, const QDate &segunda,
                                   const QString &obra, int semanas, int linhasGrelha)
{
    // Entry 0 of either list stands on row 2, hence the 2 added: 3 look-ahead tasks and 40 weekly
    // ones need 42 rows, the last being row 41.
    const int linhas = std::max(linhasGrelha, 2 + int(std::max(semana.antevisao.size(), semana.plano.size())));
    const auto antecipacao = [&semana](int r) -> const LinhaAntevisao * {
        // Row 1 or 0 would wrap to a huge index and answer null. The pointer leads into semana and
        // serves just while fotoMonta copies from it.
        const std::size_t i = std::size_t(r - 2);
        return i < semana.antevisao.size() ? &semana.antevisao[i] : nullptr;
    };
    const auto plano = [&semana](int r) -> const LinhaPlanoSemana * {
        const std::size_t i = std::size_t(r - 2);
        return i < semana.plano.size() ? &semana.plano[i] : nullptr;
    };
    const QString cabecalho = perfil.cabecalho ? perfil.cabecalho(semanas) : QString();
    return fotoMonta(perfil, cabecalho, segunda, obra, semanas, linhas, antecipacao, plano);
}

FotografiaPlanoSemanal fotografaQuadro(const QuadroSemanal &quadro, const QDate &segunda, const QString &obra, int semanas)
{
    return fotoMonta(
        quadro.perfil(), quadro.CabecalhoPlanoSemanal(), segunda, obra, semanas, quadro.MSFG->Rows(),
        [&quadro](int r) { return quadro.linhaAntecipacao(r); }, [&quadro](int r) { return quadro.linhaSemana(r); });
}

} // namespace planosemanal
