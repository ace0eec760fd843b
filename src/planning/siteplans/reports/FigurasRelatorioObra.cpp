/*
 * Turns cost sheets, monthly results, plan numbers and week indicators into the plain figures a
 * report prints. FigurasCustosObras fills one entry per work from its cost sheet;
 * CalculaCustosObra calls it for a single work and adds the months of the costs chart;
 * FigurasImpressas then lays the plan and week figures over that result. A cost failure is logged
 * and leaves its part unfilled, so a report can still be printed, while FigurasGraficos and
 * LeMetas let errors through to the caller. The calculation and its announced reads build their
 * request in the same helper, so that both ask for the same thing.
 */
#include "planning/siteplans/reports/FigurasRelatorioObra.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/FolhaCustos.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "firm/Metas.h"

#include <QDebug>

namespace relatoriosobra {

namespace {

// Printed where the costs chart would be.
constexpr int kRelatorioSemCustos = 9950;

// The cost sheets of the reports read the clients as the program's mode in use says.
FolhaCustos::Pedido figurasPedido(const QString &pastaControlo, const TentaAcesso &tentaAcesso)
{
    FolhaCustos::Pedido p;
    p.modoControloCustos = ModoControloCustos;
    p.pastaControlo = pastaControlo;
    p.pastaEmpresa = PastaDadosEmpresa;
    p.tentaAcesso = tentaAcesso;
    return p;
}

} // namespace

TabelaSemanas FigurasGraficos(db::Database &base, const QString &obra, const planocompras::ComprasObra &compras, const QDate &hoje,
                              bool producao)
{
    return CalculaSemanas(LeDadosSemanas(base, obra, compras.compras), hoje, producao);
}

std::vector<ImprimirRelatorioObra::FigurasObra> FigurasCustosObras(const QString &pastaControlo, const QStringList &obras,
                                                                   const TentaAcesso &tentaAcesso)
{
    // The result has its full size from the start, so the early return below still gives an entry
    // per work and callers may index it by the position in obras.
    std::vector<ImprimirRelatorioObra::FigurasObra> figuras(obras.size());
    std::vector<FolhaCustos::FolhaDeObra> folhas;
    try {
        // What is thrown here concerns the whole batch and ends it. The failure of a single work
        // comes back inside its own FolhaDeObra and is dealt with in the loop.
        folhas = FolhaCustos::CalculaVarias(figurasPedido(pastaControlo, tentaAcesso), obras);
    } catch (const std::exception &erro) {
        qWarning() << "site report: the cost sheets of" << obras << "could not be worked out:" << erro.what();
        return figuras;
    }
    for (std::size_t i = 0; i < folhas.size(); ++i) {
        // Rethrowing the stored exception is the way to reach its text. The work then keeps its
        // entry as built and the loop goes on to the next one.
        try {
            if (folhas[i].erro)
                std::rethrow_exception(folhas[i].erro);
        } catch (const std::exception &erro) {
            qWarning() << "site report: the cost sheet of" << obras[int(i)] << "could not be worked out:" << erro.what();
            continue;
        }
        const FolhaCustos::Folha &folha = folhas[i].folha;
        const FolhaCustos::ValoresObra &v = folha.valores;
        ImprimirRelatorioObra::FigurasObra &f = figuras[i];
        f.faturado = folha.totalClientes;
        f.debitos = folha.totalFornecedores;
        f.valorAdjudicacao = v.ValorAdjudicacaoTotal;
        f.custoMaoObra = v.MaoObraTotal;
        f.limiteMaoObra = v.LimiteCustoMaoObra;
        f.custoEquipamentos = v.EquipamentosTotal;
        f.ganhoNegociacao = v.GanhoNegociacaoPercentagem;
        if (v.DataInicioObra.isValid())
            f.inicio = v.DataInicioObra.date();
        if (v.DataFimObra.isValid())
            f.fim = v.DataFimObra.date();
    }
    return figuras;
}

std::vector<db::AheadRead> LeiturasCustosObras(const db::Database &base, const QString &pastaControlo, const QStringList &obras)
{
    // Passes an empty tentaAcesso, because listing the reads has no user to ask. Calling an empty
    // std::function throws.
    return FolhaCustos::LeiturasVarias(base, figurasPedido(pastaControlo, {}), obras);
}

CustosObra CalculaCustosObra(const QString &pastaControlo, const QString &obra, const QDate &hoje, const TentaAcesso &tentaAcesso)
{
    CustosObra c;
    // One work goes in, so entry 0 exists even when the sheet failed. It stands outside the try
    // below: a failed sheet does not stop the months, nor the months the sheet.
    c.figuras = FigurasCustosObras(pastaControlo, {obra}, tentaAcesso)[0];
    try {
        db::Database base = BaseControlo::Abre(pastaControlo);
        const std::unique_ptr<ResultadosMensais::FonteClientes> fonte = ResultadosMensais::Fonte(ModoControloCustos);
        const ResultadosMensais::Resultado r =
            ResultadosMensais::Calcula(base, obra, *fonte, DiferimentoClientes, DiferimentoFornecedores, hoje);
        // MesResultado is filled by position: credits before debits, both doubles, so swapping
        // them would compile and exchange the two lines of the chart.
        std::vector<MesResultado> meses;
        for (const ResultadosMensais::Mes &m : r.meses)
            meses.push_back({m.primeiroDia, m.creditos, m.debitos, m.maoObraAcumulada});
        // A sheet that could not be worked out leaves no labour-cost limit: the chart's line reads 0.
        c.meses = relatoriosobra::CustosDosMeses(meses, c.figuras.limiteMaoObra.value_or(0), hoje);
    } catch (const std::exception &erro) {
        // The months are assigned last in the try, so on failure c.meses is still empty while the
        // cost sheet's figures are kept; semCustos carries the reason in the user's language.
        qWarning() << "site report: the monthly results of" << obra << "could not be worked out:" << erro.what();
        c.semCustos = Linguagens2::Traduz(kRelatorioSemCustos).arg(Linguagens2::CausaTraduzida(erro));
    }
    return c;
}

ImprimirRelatorioObra::FigurasObra FigurasImpressas(const ImprimirRelatorioObra::FigurasObra &custos, const planocompras::NumerosObra &figuras,
                                                    const Indicadores &semanas)
{
    // Starting from a copy keeps the cost fields, which nothing below touches.
    ImprimirRelatorioObra::FigurasObra f = custos;
    f.planoDisponivel = figuras.disponivel;
    f.atrasoConsultasCompras = figuras.compras.atrasoConsultasCompras();
    // A site whose plan could not be read has no delay figures.
    f.percentagemAtraso = figuras.disponivel ? figuras.atrasos.indPercentagemAtraso() : -1;
    f.desvioPlanoActual = figuras.atrasos.indDesvioPlanoActual();
    f.diasParaTerminarPrazo = figuras.atrasos.indDiasParaTerminarPrazo();
    f.ppcMedio = semanas.ppcMedio;
    f.ppcMedio6Semanas = semanas.ppcMedio6Semanas;
    f.percentagemCompras = semanas.percentagemCompras;
    f.percentagemComprasActual = semanas.percentagemComprasActual;
    f.percentagemConsultas = semanas.percentagemConsultas;
    f.percentagemConsultasActual = semanas.percentagemConsultasActual;
    return f;
}


ImprimirRelatorioObra::Metas LeMetas(db::Database &base)
{
    // The goals in the order the database keeps them.
    const std::array<std::optional<double>, 6> okr = ::Metas::CarregaMetasOkr(base);
    // A goal is tied to its field by its index alone. If CarregaMetasOkr returned another order,
    // the reports would mark figures against the wrong goals without any error.
    ImprimirRelatorioObra::Metas m;
    m.valorAdjPropostas = okr[0].value_or(0);
    m.melhoriaClassificacao = okr[1].value_or(0);
    m.ppc6Semanas = okr[2].value_or(0);
    m.atraso = okr[3].value_or(0);
    m.comprasAtrasadas = okr[4].value_or(0);
    m.vgn = okr[5].value_or(0);
    return m;
}

} // namespace relatoriosobra
